/*
 * Small building blocks for view templates made in code: they create rectangles, add labels,
 * tiles, pictures and buttons to an object, colour them by place, and fade lines of text.
 * Templates normally create a rectangle first and pass its object to the other helpers. The
 * objects own the components they are given; the returned pointers are for further setup.
 */
#include "_Game/MainMenu/_Context/TemplateParts.h"
#include "_Game/Themes/PlaceThemes.h"

#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Widgets/Button.h"

namespace Lexaline::MainMenu::Templates {

// Anchors on opposite corners with no size difference make the rectangle follow its parent's size.
Engine::RectTransform* Stretched(const std::string& name, Engine::GameObject* parent) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// Using the anchor as pivot makes the offset count from the matching point of the parent. With
// anchor {1, 1}, size {40, 40} and offset {-10, -10}, the box lies between 10 and 50 units in from
// the top and right edges.
Engine::RectTransform* Anchored(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchor,
                                Engine::Vector2 size, Engine::Vector2 offset) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

BetterComponents::MyText* Label(Engine::GameObject* on, const std::string& text, int fontSize, Engine::FontStyle style,
                                Engine::Color color) {
    auto* label = on->AddComponent<Engine::Text>();
    label->SetFontSize(fontSize);
    label->SetFontStyle(style);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // Keeps the text from catching taps meant for what lies behind it.
    label->SetRaycastTarget(false);
    auto* myText = on->AddComponent<BetterComponents::MyText>(label);
    myText->SetColor(color, 0);
    myText->SetText(text);
    return myText;
}

// A border width above 0 gives an outline with a clear inside; 0 gives a filled tile. The material
// holds only white and clear, and the actual colour is set on the image. Each call makes its own
// material, so one tile's radius does not alter another's.
Engine::Image* RoundedTile(Engine::GameObject* on, Engine::Color color, float cornerRadius, float borderWidth) {
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::Shader::RoundedRectName));
    const Engine::Color clear{1, 1, 1, 0};
    material->SetFloat("_CornerRadius", cornerRadius);
    material->SetFloat("_BorderWidth", borderWidth);
    material->SetColor("_FillColor", borderWidth > 0 ? clear : Engine::Color::White());
    material->SetColor("_BorderColor", borderWidth > 0 ? Engine::Color::White() : clear);
    auto* image = on->AddComponent<Engine::Image>();
    image->SetMaterial(material);
    image->SetColor(color);
    return image;
}

// Add the image to the object before calling this: the target graphic is looked up here, and a
// later image would not be linked.
BetterComponents::MyButton* GameButton(Engine::GameObject* on) {
    auto* engineButton = on->AddComponent<Engine::Button>();
    if (auto* image = on->GetComponent<Engine::Image>()) engineButton->SetTargetGraphic(image);
    return on->AddComponent<BetterComponents::MyButton>(engineButton);
}

// For decoration only: unlike RoundedTile, it switches raycasts off.
Engine::Image* Picture(Engine::GameObject* on, Engine::Color color) {
    auto* image = on->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

std::shared_ptr<Art::PlaceIndexColorDict> OneColorForEveryPlace(Engine::Color color) {
    return Themes::SharedSame(color);
}

std::shared_ptr<Art::PlaceIndexColorDict> ThemedForEveryPlace(Themes::Role role, float alpha) {
    return Themes::SharedThemed(role, alpha);
}

// A missing graphic or colour table leaves things as they are, so views can pass optional fields
// unchecked.
void Paint(Engine::Graphic* graphic, const std::shared_ptr<Art::PlaceIndexColorDict>& colors, int place) {
    if (graphic && colors) graphic->SetColor((*colors)[place]);
}

void Paint(BetterComponents::MyText* text, const std::shared_ptr<Art::PlaceIndexColorDict>& colors, int place) {
    if (text && colors) text->SetColor((*colors)[place], 0);
}

// Repeated calls return the same group, so every fade of an object works on one alpha. A null
// component gives null.
Engine::CanvasGroup* GroupOf(Engine::Component* component) {
    if (!component) return nullptr;
    Engine::GameObject* object = component->GetGameObject();
    auto* group = object->GetComponent<Engine::CanvasGroup>();
    return group ? group : object->AddComponent<Engine::CanvasGroup>();
}

// The old tweens are killed first because their handles are overwritten below. Alpha goes to 0 at
// once, which hides a line during its delay. Both delays count from this call: with 0.2 for the
// title and 0.6 for the subtitle, the subtitle starts at 0.6, whether or not the title has
// finished.
void PlayLineFadeIns(Engine::CanvasGroup* title, Engine::CanvasGroup* subtitle,
                     const AnimationConstants::CommunicationAnimationConstants& constants, Engine::Tween& titleFade,
                     Engine::Tween& subtitleFade) {
    titleFade.Kill();
    subtitleFade.Kill();
    if (title) {
        title->SetAlpha(0);
        titleFade = Engine::TweenAlpha(title, 1, constants.TitleFadeDuration())
                        .SetDelay(constants.TitleFadeDelay())
                        .SetEase(constants.TitleFadeEase());
    }
    if (subtitle) {
        subtitle->SetAlpha(0);
        subtitleFade = Engine::TweenAlpha(subtitle, 1, constants.SubtitleFadeDuration())
                           .SetDelay(constants.SubtitleFadeDelay())
                           .SetEase(constants.SubtitleFadeEase());
    }
}

}  // namespace Lexaline::MainMenu::Templates
