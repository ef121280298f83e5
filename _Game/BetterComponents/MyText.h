#pragma once
// The game's text label over an engine text: its text and colour, texts by localisation key through the game's
// localisation front, a language preview, colour tweens and the height its text needs at a width.
//
// LocalizeText() writes the text of the stored key in the current language whatever the localisable flag says, so
// SetTextWithLocalizationKey works on any label; SetTextWithLanguage (the language selector's preview) acts only on a
// localisable label. With both the localisable and the localise-on-start flags, the key's text is put in when the
// component starts. SetColor with a positive duration tweens the colour (the library's default ease, scaled time);
// with 0 or less it stops a running colour tween and sets the colour at once. Without a wrapped label every call does
// nothing (the preferred height is 0). The colour tween has the label as its target and is killed with this
// component. Main thread only.

#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Tween/Tween.h"
#include "Tamber/Tools/Localization.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

namespace Lexaline::BetterComponents {

class MyText : public Engine::Component {
public:
    explicit MyText(Engine::Text* thisText = nullptr);

    // The set-up values (the editor's fields). SetLocalizationKey stores the key only.
    void SetIsLocalizable(bool localizable) { _isLocalizable = localizable; }
    bool IsLocalizable() const { return _isLocalizable; }
    void SetLocalizeOnStart(bool localize) { _localizeOnStart = localize; }
    void SetLocalizationKey(std::string key) { _localizationKey = std::move(key); }
    const std::string& LocalizationKey() const { return _localizationKey; }
    Engine::Text* Label() const { return _thisText.Get(); }

    // The label's text (empty without a label); setting it writes the label.
    std::string Text() const;
    void SetText(std::string text);
    Engine::Color Color() const;
    Engine::RectTransform* RectTransform() const;

    void LocalizeText();
    void SetTextWithLocalizationKey(std::string key);
    void SetTextWithLanguage(Kovrin::Tamber::Tools::Language selectedLanguage);
    float GetPreferredTextHeight(float width) const;
    void Enable();
    void Disable();
    void SetColor(Engine::Color color, float colorChangeDuration);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::WeakHandle<Engine::Text> _thisText;
    bool _isLocalizable = false;
    std::string _localizationKey;
    bool _localizeOnStart = false;
    Engine::Tween _colorTween;
};

}  // namespace Lexaline::BetterComponents
