/*
 * Edits one UTF-8 string under a focus flag and mirrors it into a text component and a
 * placeholder. Whole texts go through Assign, which filters and cuts them; typed keys reach
 * OnUpdateSelected, which edits at the caret and leaves the checks on characters to Insert. Both
 * decode to code points, change the list and encode it back, since the caret is a code point
 * index. Show must follow a change of text, caret or focus to bring the visuals up to date.
 */
#include "Engine/Widgets/InputField.h"

#include <algorithm>

#include "Engine/EventSystem/EventSystem.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Core/Utf8.h"

namespace Engine {

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
}  // namespace

// `text` is the text before the insertion. With "-5" and the caret at 0, a 3 is refused because it
// would give "3-5"; at position 1 it is accepted.
bool InputField::IsValidCharacter(ContentType type, const std::string& text, int position, char32_t c) {
    if (type == ContentType::Standard) return c >= 0x20 && c != 0x7F;
    if (IsDigit(c)) {
        // Nothing goes before a leading minus sign.
        return !(position == 0 && !text.empty() && text.front() == '-');
    }
    if (c == U'-') return position == 0 && (text.empty() || text.front() != '-');
    if (c == U'.' && type == ContentType::DecimalNumber) {
        return text.find('.') == std::string::npos && !(position == 0 && !text.empty() && text.front() == '-');
    }
    return false;
}

// Number types are rebuilt from nothing, each character judged against what was kept before it:
// "1-2.5" as IntegerNumber becomes "125". Standard text skips this test.
void InputField::Assign(const std::string& text, bool notify) {
    std::vector<char32_t> kept;
    if (_contentType == ContentType::Standard) {
        kept = Utf8::Decode(text);
    } else {
        std::string sofar;
        for (char32_t c : Utf8::Decode(text)) {
            if (!IsValidCharacter(_contentType, sofar, static_cast<int>(kept.size()), c)) continue;
            kept.push_back(c);
            Utf8::Append(sofar, c);
        }
    }
    if (_characterLimit > 0 && kept.size() > static_cast<std::size_t>(_characterLimit)) {
        kept.resize(static_cast<std::size_t>(_characterLimit));
    }
    std::string result = Utf8::Encode(kept);
    // A shorter text must pull the caret back, because Insert and Backspace use it as an index
    // without checking its upper bound.
    _caret = std::min(_caret, static_cast<int>(kept.size()));
    if (result == _text) {
        Show();
        return;
    }
    _text = std::move(result);
    Show();
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    Assign(_text, true);
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = std::max(0, limit);
    Assign(_text, true);
}

Text* InputField::TextComponent() const { return _textComponent.Get(); }

void InputField::SetTextComponent(Text* text) {
    _textComponent = WeakHandle<Text>(text);
    Show();
}

Graphic* InputField::Placeholder() const { return _placeholder.Get(); }

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = WeakHandle<Graphic>(placeholder);
    Show();
}

void InputField::SetCaretPosition(int position) {
    const int length = static_cast<int>(Utf8::Decode(_text).size());
    _caret = std::clamp(position, 0, length);
    Show();
}

void InputField::Show() {
    if (Text* t = _textComponent.Get()) t->SetText(_focused ? ShownWithCaret() : _text);
    // The placeholder also hides while an empty field is being edited.
    if (Graphic* p = _placeholder.Get()) p->SetEnabled(_text.empty() && !_focused);
}

std::string InputField::ShownWithCaret() const {
    std::vector<char32_t> chars = Utf8::Decode(_text);
    // The caret goes into a copy and leaves _text alone: "ab" with the caret at 1 shows as "a|b".
    chars.insert(chars.begin() + std::clamp(_caret, 0, static_cast<int>(chars.size())), CaretCharacter);
    return Utf8::Encode(chars);
}

void InputField::ActivateInputField() {
    if (_focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Set before Select, since OnSelect calls this method again and must find the edit already
    // started.
    _focused = true;
    _caret = static_cast<int>(Utf8::Decode(_text).size());
    Show();
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() != GetGameObject()) Select();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before onEndEdit runs, so a further call from a listener or a later deselect does
    // not end the same edit twice.
    _focused = false;
    Show();
    onEndEdit.Invoke(_text);
}

bool InputField::Insert(char32_t c) {
    std::vector<char32_t> chars = Utf8::Decode(_text);
    if (_characterLimit > 0 && chars.size() >= static_cast<std::size_t>(_characterLimit)) return false;
    if (!IsValidCharacter(_contentType, _text, _caret, c)) return false;
    chars.insert(chars.begin() + _caret, c);
    ++_caret;
    _text = Utf8::Encode(chars);
    return true;
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!_focused) return;
    eventData.Use();
    // In the order they came, so that keys pressed quickly (backspaces, then digits, within one frame) each act on
    // the text as the ones before them left it.
    bool changed = false;
    bool ended = false;
    for (const Input::TypingEvent& typed : Input::TypingEvents()) {
        if (!typed.text.empty()) {
            // The |= does not short-circuit, so Insert runs for each character even after one has
            // succeeded; refused ones are dropped singly.
            for (char32_t c : Utf8::Decode(typed.text)) changed |= Insert(c);
            continue;
        }
        std::vector<char32_t> chars = Utf8::Decode(_text);
        const int length = static_cast<int>(chars.size());
        switch (typed.key) {
            case KeyCode::Backspace:
                if (_caret == 0) break;
                chars.erase(chars.begin() + (_caret - 1));
                --_caret;
                _text = Utf8::Encode(chars);
                changed = true;
                break;
            case KeyCode::Delete:
                if (_caret >= length) break;
                chars.erase(chars.begin() + _caret);
                _text = Utf8::Encode(chars);
                changed = true;
                break;
            case KeyCode::LeftArrow: _caret = std::max(0, _caret - 1); break;
            case KeyCode::RightArrow: _caret = std::min(length, _caret + 1); break;
            case KeyCode::Return: ended = true; break;
            default: break;
        }
        // The break inside the switch leaves only the switch; this one drops whatever was typed
        // after Return in the same frame.
        if (ended) break;
    }
    Show();
    // One call covers all edits of the frame, and it comes before onEndEdit.
    if (changed) onValueChanged.Invoke(_text);
    if (ended) DeactivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Restarts an edit that Return ended, since ending an edit does not deselect the field.
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) { ActivateInputField(); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    // Comes first, so that onEndEdit still runs when the field is disabled in mid-edit.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace Engine
