/*
 * Builds the hint button's whole object tree in code and hands it over as a template that runs its
 * lambda each time a view is made. The helpers in the unnamed namespace place a centred box and
 * put a flat image, a rounded image or a bold label on it. The lambda collects the pieces in one
 * parts struct, gives that struct to the button component once it is complete, and then passes the
 * button and the root's canvas group to the view.
 */
#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "_Game/HintGameplay/Press/HintButtonView.h"
#include "_Game/Themes/PlaceThemes.h"

namespace Lexaline::Gameplay::Hint {

using Engine::Color;
using Engine::RectTransform;

namespace {

// Both anchors sit at the parent's centre, so the position is an offset from that centre and the
// size is absolute, whatever size the parent has.
RectTransform* Box(const char* name, RectTransform* parent, Engine::Vector2 position, Engine::Vector2 size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// Raycasts are off unless asked for, so a decorative image laid over the button does not take its
// taps.
Engine::Image* Fill(RectTransform* rect, Color color, bool raycast = false) {
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

// A rounded (or round, at radius 0.5) image: the rounded-rectangle material, with an optional border.
Engine::Image* Rounded(RectTransform* rect, Color color, float radius, bool raycast = false, float border = 0,
                       Color borderColor = Color::White()) {
    Engine::Image* image = Fill(rect, color, raycast);
    image->SetMaterial(Engine::RoundedRectMaterial(radius, border, borderColor));
    return image;
}

Engine::Text* Label(RectTransform* rect, const std::string& text, int size, Color color) {
    auto* label = rect->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetFontStyle(Engine::FontStyle::Bold);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

Engine::TemplatePtr View::CreateTemplate() {
    return Engine::MakeTemplate("HintView", [](Engine::GameObject* parent) {
        // A side button at the right end of the level's top bar, in line with the settings and reset buttons, so that
        // it covers neither the board nor the coin bar on any screen.
        RectTransform* root = RectTransform::Create("HintView", parent ? RectTransform::Ensure(parent) : nullptr);
        // Equal anchors make a point rather than a stretch: in a 1000 by 2000 parent it lies at
        // (900, 1900), and the 60-unit root spans x 870 to 930.
        root->SetAnchors({0.9f, 0.95f}, {0.9f, 0.95f});
        root->SetPivot({0.5f, 0.5f});
        root->SetSizeDelta({60, 60});
        root->SetAnchoredPosition({0, 0});
        auto* group = root->GetGameObject()->AddComponent<Engine::CanvasGroup>();

        RectTransform* buttonRect = Box("HintButton", root, {0, 0}, {52, 52});
        HintButton::Parts parts;
        // The background asks for raycasts, unlike the other rounded images here, so it is the
        // surface that receives the press.
        parts.bgImage = Rounded(buttonRect, Color{0.99f, 0.78f, 0.25f, 1}, 0.28f, true);
        // A little below and left of the centre, clear of the count's badge on the top-right corner.
        parts.buttonImage = Engine::Icons::Add(Box("Icon", buttonRect, {-1, -2}, {26, 26})->GetGameObject(),
                                               Engine::Icon::Hint, 26);
        RectTransform* highlight = Box("Highlight", buttonRect, {0, 0}, {60, 60});
        Rounded(highlight, Color{1, 0.95f, 0.55f, 0.9f}, 0.3f);
        parts.highlightButtonObject = highlight->GetGameObject();
        parts.rewardedVideoIconImage = Engine::Icons::Add(Box("RewardedIcon", buttonRect, {16, -16}, {14, 14})->GetGameObject(),
                                                          Engine::Icon::Video, 14);
        // Border, badge and count hang under this one container, so switching it off hides all
        // three together.
        RectTransform* counter = Box("HintCounter", buttonRect, {20, 20}, {22, 22});
        parts.hintCounterContainer = counter->GetGameObject();
        // The border is 24 wide and the badge 20, which leaves a white ring 2 units thick around
        // the badge.
        parts.hintCountBorderImage = Rounded(Box("BadgeBorder", counter, {0, 0}, {24, 24}), Color::White(), 0.5f);
        RectTransform* badge = Box("Badge", counter, {0, 0}, {20, 20});
        parts.hintIndicatorImage = Rounded(badge, Color{0.86f, 0.2f, 0.25f, 1}, 0.5f);
        parts.hintCountText = Label(Box("Count", counter, {0, 0}, {44, 20}), "0", 12, Color::White());
        parts.coinIconImage = Engine::Icons::Add(Box("CoinIcon", buttonRect, {-10, -16}, {13, 13})->GetGameObject(),
                                                 Engine::Icon::Coin, 13, Color{1, 0.84f, 0.1f, 1});
        parts.coinPriceText = Label(Box("CoinPrice", buttonRect, {7, -16}, {28, 14}), "0", 11, Color::White());
        // This label spans x -24 to 24 on the row that also holds the coin icon and price, so
        // showing them together would overlap them.
        RectTransform* free = Box("FreeLabel", buttonRect, {0, -16}, {48, 14});
        Label(free, "FREE", 11, Color::White());
        parts.freeLabel = free->GetGameObject();
        // The icon's lower edge is at y -15 and the price row's upper edge at -9, an overlap of 6,
        // the same amount as this offset.
        parts.iconYOffsetWhenPriceVisible = 6;
        parts.backgroundColors = Themes::Same(Color{0.99f, 0.78f, 0.25f, 1});
        parts.iconColors = Themes::Same(Color{0.55f, 0.3f, 0.05f, 1});

        // The engine button must exist first, because the hint button takes its pointer on
        // construction.
        auto* engineButton = buttonRect->GetGameObject()->AddComponent<Engine::Button>();
        auto* button = buttonRect->GetGameObject()->AddComponent<HintButton>(engineButton);
        button->SetParts(std::move(parts));

        auto* view = root->GetGameObject()->AddComponent<View>();
        view->SetParts(button, nullptr, group);
        return root->GetGameObject();
    });
}

}  // namespace Lexaline::Gameplay::Hint
