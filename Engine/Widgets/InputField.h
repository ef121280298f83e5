#pragma once
// A one-line text field. Pressing it (or submitting it while selected) starts editing; while editing, the frame's
// typed text is inserted at the caret and Backspace, Delete, Left and Right edit and move it, each key and piece of
// text in the order it came (Input::TypingEvents); Return ends the edit, as does selecting anything else. While
// editing, textComponent shows the caret as a "|" at its place in the text. onValueChanged(text) runs after each change of the text, onEndEdit(text) when an
// edit ends. The text shows in textComponent; the placeholder graphic shows while the text is empty.
//
// Content types filter what may be typed (and, for the number types, what SetText keeps, character by character, as
// if typed):
//   Standard       typing: any character but control characters; SetText keeps any text (line breaks included);
//   IntegerNumber  digits, and a minus sign as the first character;
//   DecimalNumber  digits, one decimal point, and a minus sign as the first character.
// characterLimit (0: none) caps the length. Lengths and the caret count characters (UTF-8 code points), not bytes.

#include <string>

#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Widgets/Selectable.h"

namespace Engine {

class Graphic;
class Text;

class InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 2, DecimalNumber = 3 };

    Notification<const std::string&> onValueChanged;
    Notification<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    // Filtered by the content type and cut to the limit; runs onValueChanged when the text changed.
    void SetText(const std::string& text) { Assign(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Assign(text, false); }

    ContentType GetContentType() const { return _contentType; }
    // Filters the current text again.
    void SetContentType(ContentType type);
    int CharacterLimit() const { return _characterLimit; }
    // Negative values are taken as 0; a shorter limit cuts the text.
    void SetCharacterLimit(int limit);

    Text* TextComponent() const;
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const;
    void SetPlaceholder(Graphic* placeholder);

    // The caret, as a character index 0..length.
    int CaretPosition() const { return _caret; }
    void SetCaretPosition(int position);
    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    // Ends the edit (onEndEdit) when editing.
    void DeactivateInputField();

    // Whether `c` (a code point) may be inserted at character index `position` of `text` under `type`.
    static bool IsValidCharacter(ContentType type, const std::string& text, int position, char32_t c);

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Assign(const std::string& text, bool notify);
    // Inserts `c` at the caret when valid and within the limit; true when inserted.
    bool Insert(char32_t c);
    void Changed();
    void Show();
    std::string ShownWithCaret() const;
    static constexpr char32_t CaretCharacter = U'|';

    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    int _caret = 0;
    bool _focused = false;
    WeakHandle<Text> _textComponent;
    WeakHandle<Graphic> _placeholder;
};

}  // namespace Engine
