/*
 * Puts localized texts on labels when their components wake. Application labels may stay
 * registered with Localization for later switches, while SDK labels take one text, pass it through
 * Adjust and remove themselves.
 */
#include "Tamber/Tools/LocalizedText.h"

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/Tools/Localization.h"

namespace Kovrin::Tamber::Tools {

namespace {
bool AutoLocalization() {
    const auto record = Core::DeveloperData::Instance();
    return record ? record->AutoLocalization : true;
}
}  // namespace

void BaseLocalizedText::Awake() {
    SetText(Localization::GetText(key));
    if (!AutoLocalization()) {
        Engine::Object::Destroy(this);
        return;
    }
    // OnDestroy finds the listener by this key, so the key must not change while the component
    // listens.
    Localization::AddListener(key, ENGINE_CALLBACK(this, BaseLocalizedText, SetText));
    _listening = true;
}

void BaseLocalizedText::OnDestroy() {
    if (!_listening) return;
    Localization::RemoveListener(key, ENGINE_CALLBACK(this, BaseLocalizedText, SetText));
    _listening = false;
}

namespace Internal {

// The search resumes behind the inserted text, so a replacement that itself contains "%@" is not
// replaced again and the loop ends.
std::string ReplacePlaceholderMarks(std::string text, const std::string& with) {
    const std::string mark = MissingText;
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size())) {
        text.replace(at, mark.size(), with);
    }
    return text;
}

// A label given to the constructor wins over the object's own Text.
void InternalLocalizedTextBase::Awake() {
    if (!_text && GetGameObject()) _text = GetGameObject()->GetComponent<Engine::Text>();
    if (_text) _text->SetText(Adjust(InternalLocalization::GetText(_key)));
    Engine::Object::Destroy(this);
}

std::string InternalPrivacyLocalizedText::Adjust(std::string text) const { return ReplacePlaceholderMarks(std::move(text), ""); }

// A missing key arrives as "%@" and so shows the publisher name alone; without a record the marks
// are removed.
std::string InternalPubLocalizedText::Adjust(std::string text) const {
    const auto record = Core::TamberData::Instance();
    return ReplacePlaceholderMarks(std::move(text), record ? record->PublisherName : std::string());
}

}  // namespace Internal

}  // namespace Kovrin::Tamber::Tools
