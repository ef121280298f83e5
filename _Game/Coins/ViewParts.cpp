/*
 * Builds the objects and components that coin view templates are assembled from, halving
 * design-unit sizes and offsets on the way in. A template creates a rectangle first, then hangs a
 * graphic on it, and adds a button after its tile, because the button looks for an image already
 * on the object. Palettes keep graphics and labels next to their colour tables and look the
 * colours up again at each Apply. Fades replace one another through the tween the caller passes
 * in.
 */
#include "_Game/Coins/ViewParts.h"

#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Widgets/Button.h"
#include "Quillon/Views/Viewer.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Themes/PlaceThemes.h"

namespace Lexaline::Coins::Parts {

namespace {
// The highest meta place the game themes; later places take the last colour set.
constexpr int ThemedPlaces = 12;
// The layouts are written on a design twice the width of the 375-unit reference canvas.
constexpr float LayoutScale = 0.5f;
}  // namespace

Engine::RectTransform* Place(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchor,
                             Engine::Vector2 size, Engine::Vector2 offset) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors(anchor, anchor);
    // The pivot sits on the anchor, so a zero offset puts the rectangle flush with that edge or
    // corner. Anchored at {1, 1} with offset {-20, 0}, it ends 10 canvas units inside the parent's
    // right edge.
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size * LayoutScale);
    rect->SetAnchoredPosition(offset * LayoutScale);
    return rect;
}

Engine::RectTransform* Fill(const std::string& name, Engine::GameObject* parent) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    // With the anchors on opposite corners the size delta is the difference from the parent's
    // size, so zero keeps both equal when the parent is resized.
    rect->SetSizeDelta({0, 0});
    return rect;
}

Engine::Text* Icon(Engine::GameObject* on, Engine::Icon icon, int fontSize, Engine::Color color) {
    // The cast drops the fraction: 25 design units give size 12.
    return Engine::Icons::Add(on, icon, static_cast<int>(static_cast<float>(fontSize) * LayoutScale), color);
}

BetterComponents::MyText* Text(Engine::GameObject* on, int fontSize, bool bold) {
    auto* text = on->AddComponent<Engine::Text>();
    text->SetFontSize(static_cast<int>(static_cast<float>(fontSize) * LayoutScale));
    text->SetFontStyle(bold ? Engine::FontStyle::Bold : Engine::FontStyle::Normal);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // A label takes no pointer input, so a press on it can reach the button it lies on.
    text->SetRaycastTarget(false);
    return on->AddComponent<BetterComponents::MyText>(text);
}

Engine::Image* Tile(Engine::GameObject* on, Engine::Color fill, float cornerRadius) {
    // Each tile has its own material, so its corner radius does not change other tiles. The radius
    // goes to the shader as given, without LayoutScale.
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::Shader::RoundedRectName));
    material->SetFloat("_CornerRadius", cornerRadius);
    material->SetFloat("_BorderWidth", 0);
    // The material's fill stays white and the tint is the image's own colour, which is the one
    // Palette repaints.
    material->SetColor("_FillColor", Engine::Color::White());
    auto* image = on->AddComponent<Engine::Image>();
    image->SetMaterial(material);
    image->SetColor(fill);
    return image;
}

BetterComponents::MyButton* Button(Engine::GameObject* on) {
    auto* button = on->AddComponent<Engine::Button>();
    if (auto* image = on->GetComponent<Engine::Image>()) button->SetTargetGraphic(image);
    return on->AddComponent<BetterComponents::MyButton>(button);
}

Engine::CanvasGroup* Group(Engine::GameObject* object) {
    if (!object) return nullptr;
    auto* group = object->GetComponent<Engine::CanvasGroup>();
    return group ? group : object->AddComponent<Engine::CanvasGroup>();
}

std::shared_ptr<Art::PlaceIndexColorDict> Colour(Engine::Color color) {
    return Themes::SharedSame(color);
}

std::shared_ptr<Art::PlaceIndexColorDict> Colour(Themes::Role role, float alpha) { return Themes::SharedThemed(role, alpha); }

void Palette::Add(Engine::Graphic* graphic, std::shared_ptr<Art::PlaceIndexColorDict> colors) {
    // Each entry fills one of the two handles and leaves the other empty, which is why Apply tries
    // both.
    if (graphic) _entries.push_back({Engine::WeakHandle<Engine::Graphic>(graphic), {}, std::move(colors)});
}

void Palette::Add(BetterComponents::MyText* text, std::shared_ptr<Art::PlaceIndexColorDict> colors) {
    if (text) _entries.push_back({{}, Engine::WeakHandle<BetterComponents::MyText>(text), std::move(colors)});
}

void Palette::Apply() const {
    const int place = std::min(MetaContracts::MetaPlaceData::CurrentPlaceIndex, ThemedPlaces);
    for (const Entry& entry : _entries) {
        if (!entry.colors) continue;
        const Engine::Color color = (*entry.colors)[place];
        // The handles are weak, so a part destroyed since it was added is skipped.
        if (Engine::Graphic* graphic = entry.graphic.Get()) graphic->SetColor(color);
        if (BetterComponents::MyText* text = entry.text.Get()) text->SetColor(color, 0);
    }
}

void Fade(Engine::Tween& tween, Engine::CanvasGroup* group, float alpha, float duration, float delay, Engine::Ease ease,
          std::function<void()> onComplete) {
    // Killed before the group is checked, so two tweens never drive the alpha together and a
    // missing group still ends the old fade.
    tween.Kill();
    if (!group) {
        // A missing group counts as already faded: the callback runs before Fade returns, without
        // the delay, so a sequence waiting for it goes on.
        if (onComplete) onComplete();
        return;
    }
    tween = Engine::TweenAlpha(group, alpha, duration).SetDelay(delay).SetEase(ease);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

Engine::TemplatePtr ChildContext(const std::string& name, std::optional<short> sortingOrder,
                                 std::function<void(Engine::GameObject&, Kovrin::Quillon::ServiceLocator::Context&)> fill) {
    // The lambda keeps its own copies because the template is built after this call has returned.
    // Whatever `fill` captures must live that long too.
    return Engine::MakeTemplate(name, [name, sortingOrder, fill](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        // The optional is tested for presence, so a sorting order of 0 still gives the context its
        // own viewer.
        if (sortingOrder) {
            auto* settings = object->AddComponent<Kovrin::Quillon::View::ViewerSettings>();
            settings->properties.overrideSorting = true;
            settings->properties.sortingOrder = *sortingOrder;
        }
        auto* context = object->AddComponent<Kovrin::Quillon::ServiceLocator::Context>(name);
        if (sortingOrder) context->SetHasViewer(true);
        fill(*object, *context);
        return object;
    });
}

}  // namespace Lexaline::Coins::Parts
