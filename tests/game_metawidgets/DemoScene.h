#pragma once
// The meta widgets' demo scene, shared by the documentation picture and the window demo: on a 400 x 800 canvas of
// scale 1, an unlocked card (harbour, place 2) and a locked, slightly dimmed card (forest, place 1) side by side, and
// below them the page indicator of eight pages (segments 6 high, spare segments clipped by the indicator's mask).
// Rectangles are placed by their bottom-left corner in pixels from the parent's bottom-left corner.

#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/AnimationConstants/MetaPlaceCardBorderAnimationConstants.h"
#include "_Game/MetaContracts/PlaceDefinition.h"
#include "_Game/MetaWidgets/PageIndicator.h"
#include "_Game/MetaWidgets/PlaceCard.h"

namespace MetaWidgetsDemo {

using Lexaline::Meta::Popup::PageIndicator;
using Lexaline::Meta::Popup::PlaceCard;

inline Engine::RectTransform* Place(Engine::RectTransform* parent, const std::string& name, Engine::Vector2 at,
                                    Engine::Vector2 size) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

inline Engine::Image* Solid(Engine::RectTransform* parent, const std::string& name, Engine::Vector2 at,
                            Engine::Vector2 size, Engine::Color color) {
    auto* image = Place(parent, name, at, size)->GetGameObject()->AddComponent<Engine::Image>();
    image->SetColor(color);
    return image;
}

class DemoScene {
public:
    // Builds the scene under `root`; the indicator is set up but shows no page yet.
    explicit DemoScene(Engine::RectTransform* root) : _root(root) {
        Solid(root, "Backdrop", {0, 0}, {400, 800}, {0.12f, 0.14f, 0.22f, 1});
        Lexaline::MetaContracts::PlaceDefinition harbour;
        harbour.Index = 2;
        harbour.Palette = 2;
        harbour.BackgroundName = "harbour_1";
        harbour.FrameName = "harbour_frame";
        Lexaline::MetaContracts::PlaceDefinition forest = harbour;
        forest.Index = 1;
        forest.Palette = 1;
        forest.BackgroundName = "forest_1";
        forest.FrameName = "forest_frame";
        unlocked = Card({20, 330}, harbour, true);
        locked = Card({210, 330}, forest, false);
        locked->SetDimAmount(0.35f, {0.05f, 0.05f, 0.1f, 1});

        Engine::RectTransform* own = Place(root, "Indicator", {80, 250}, {240, 12});
        own->GetGameObject()->AddComponent<Engine::RectMask2D>();  // the template clips the spare segments
        Engine::RectTransform* container = Place(own, "Container", {0, 0}, {240, 12});
        indicator = own->GetGameObject()->AddComponent<PageIndicator>();
        indicator->SetContainer(container);
        indicator->SetSegmentHeight(6);
        indicator->Setup(8);
    }

    PlaceCard* unlocked = nullptr;
    PlaceCard* locked = nullptr;
    PageIndicator* indicator = nullptr;

private:
    PlaceCard* Card(Engine::Vector2 at, const Lexaline::MetaContracts::PlaceDefinition& place, bool isUnlocked) {
        Engine::RectTransform* cardRect = Place(_root, "Card", at, {170, 250});
        PlaceCard::Parts parts;
        parts.glowImage = Solid(cardRect, "Glow", {-8, -8}, {186, 266}, {1, 1, 1, 0});
        Engine::RectTransform* back = Place(cardRect, "BackgroundContainer", {5, 5}, {160, 240});
        parts.backgroundImage = Solid(back, "BackgroundImage", {0, 0}, {160, 240}, Engine::Color::White());
        parts.frameImage = Solid(back, "FrameImage", {0, 0}, {160, 240}, Engine::Color::White());
        parts.lockedImage = Solid(cardRect, "Locked", {5, 5}, {160, 240}, Engine::Color::White());
        parts.lockedIconImage = Solid(cardRect, "LockedIcon", {55, 95}, {60, 60}, Engine::Color::White());
        parts.inlineBorderImage = Solid(cardRect, "InlineBorder", {0, 0}, {170, 250}, Engine::Color::White());
        parts.inlineBorderMaterial =
            std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::Shader::InlineBorderName));
        parts.cardGlowColors = {{1, {0.95f, 0.75f, 0.35f, 1}}, {2, {0.45f, 0.8f, 0.95f, 1}}};
        parts.borderGradientAColors = {{1, {1, 0.85f, 0.55f, 1}}, {2, {0.45f, 0.8f, 0.95f, 1}}};
        parts.borderGradientBColors = {{1, {0.45f, 0.75f, 0.95f, 1}}, {2, {0.8f, 0.95f, 0.6f, 1}}};
        parts.borderGlowColors = parts.cardGlowColors;
        parts.borderTintColors = {{1, {1, 0.9f, 0.7f, 1}}, {2, {0.8f, 0.95f, 1, 1}}};
        auto* card = cardRect->GetGameObject()->AddComponent<PlaceCard>();
        card->SetParts(parts);
        card->SetupInlineBorder(&_border);
        card->Setup(place, isUnlocked, 0, "anchor");
        card->SetGlowAlpha(0.5f);
        return card;
    }

    Engine::RectTransform* _root;
    Lexaline::AnimationConstants::MetaPlaceCardBorderAnimationConstants _border;
};

}  // namespace MetaWidgetsDemo
