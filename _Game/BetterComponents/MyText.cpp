/*
 * Each call looks the label up anew through the weak handle, so a label destroyed in the meantime
 * is treated like one that was never given. Localised text takes one path: a key is stored first,
 * then looked up through the localisation front and written to the label.
 */
#include "_Game/BetterComponents/MyText.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/Core/LocalizationController.h"

namespace Lexaline::BetterComponents {

namespace {
const Engine::TypeRegistrar<MyText, Engine::Component> myTextType{"Lexaline.BetterComponents.MyText", "Lexaline",
                                                                  Engine::TypeFlags::Component};
}  // namespace

MyText::MyText(Engine::Text* thisText) : _thisText(thisText) {}

std::string MyText::Text() const {
    const Engine::Text* label = _thisText.Get();
    return label ? label->GetText() : std::string();
}

void MyText::SetText(std::string text) {
    if (Engine::Text* label = _thisText.Get()) label->SetText(std::move(text));
}

Engine::Color MyText::Color() const {
    const Engine::Text* label = _thisText.Get();
    return label ? label->GetColor() : Engine::Color::White();
}

Engine::RectTransform* MyText::RectTransform() const {
    const Engine::Text* label = _thisText.Get();
    return label ? label->GetRectTransform() : nullptr;
}

void MyText::LocalizeText() {
    if (Engine::Text* label = _thisText.Get()) label->SetText(Core::LocalizationController::GetLocalizedText(_localizationKey));
}

// The key is stored before LocalizeText because that method reads the member. It stays stored even
// without a label, and later language previews use it too.
void MyText::SetTextWithLocalizationKey(std::string key) {
    _localizationKey = std::move(key);
    LocalizeText();
}

// The chosen language is not kept, so the next LocalizeText goes back to the current one.
void MyText::SetTextWithLanguage(Kovrin::Tamber::Tools::Language selectedLanguage) {
    if (!_isLocalizable) return;
    if (Engine::Text* label = _thisText.Get()) {
        label->SetText(Core::LocalizationController::GetLocalizedText(_localizationKey, selectedLanguage));
    }
}

float MyText::GetPreferredTextHeight(float width) const {
    const Engine::Text* label = _thisText.Get();
    return label ? label->PreferredHeightForWidth(width) : 0.0f;
}

void MyText::Enable() {
    if (Engine::Text* label = _thisText.Get()) label->SetEnabled(true);
}

void MyText::Disable() {
    if (Engine::Text* label = _thisText.Get()) label->SetEnabled(false);
}

void MyText::SetColor(Engine::Color color, float colorChangeDuration) {
    Engine::Text* label = _thisText.Get();
    // Killed ahead of both paths: after a 0.5 s tween to red, a call for blue with duration 0 must
    // not be painted over by the red tween's next step.
    _colorTween.Kill();
    if (!label) return;
    if (colorChangeDuration > 0) {
        _colorTween = Engine::TweenColor(label, color, colorChangeDuration);
    } else {
        label->SetColor(color);
    }
}

// The flags are read just this once, so setting them after the start does not localise the label.
void MyText::Start() {
    if (_isLocalizable && _localizeOnStart) LocalizeText();
}

void MyText::OnDestroy() { _colorTween.Kill(); }

}  // namespace Lexaline::BetterComponents
