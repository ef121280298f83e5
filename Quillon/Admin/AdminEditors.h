#pragma once
// The object trees of the admin overlay, made in code: buttons with a label, and the three value editors the admin
// page and the pin strip show (a label with a text input, a label with a true and a false button, a label with a
// drop-down). Each editor's root carries an AdminEditor that names its parts, so that a pinned copy can be made of
// the same kind and bound the same way.

#include <functional>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Dropdown.h"
#include "Engine/Widgets/InputField.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Kovrin::Quillon::Admin {

// A two-button switch: the selected button's graphic gets the highlighted colour, the other the disabled colour.
class AdminBoolMultiselect {
public:
    static constexpr Engine::Color HighlightedColor{0.9f, 0.9f, 0.9f, 1};
    static constexpr Engine::Color DisabledColor{0.5f, 0.5f, 0.5f, 1};

    AdminBoolMultiselect() = default;
    AdminBoolMultiselect(Engine::Button* trueButton, Engine::Button* falseButton)
        : trueButton(trueButton), falseButton(falseButton) {}
    AdminBoolMultiselect(Engine::Button* trueButton, Engine::Button* falseButton, bool value)
        : AdminBoolMultiselect(trueButton, falseButton) {
        SetButtons(value);
    }
    void TrueButtonAction() { Colour(trueButton, falseButton); }
    void FalseButtonAction() { Colour(falseButton, trueButton); }
    void SetButtons(bool value) { value ? TrueButtonAction() : FalseButtonAction(); }

    Engine::WeakHandle<Engine::Button> trueButton;
    Engine::WeakHandle<Engine::Button> falseButton;

private:
    static void Colour(const Engine::WeakHandle<Engine::Button>& selected,
                       const Engine::WeakHandle<Engine::Button>& other);
};

enum class AdminEditorKind { Text, Bool, Dropdown };

// The parts of one editor.
class AdminEditor : public Engine::Component {
public:
    AdminEditorKind kind = AdminEditorKind::Text;
    Engine::Text* label = nullptr;
    Engine::Button* labelButton = nullptr;  // the label made a button (pinning)
    Engine::InputField* input = nullptr;
    Engine::Dropdown* dropdown = nullptr;
    AdminBoolMultiselect multiselect;
};

// Sizes in the overlay canvas's units (1080 wide).
inline constexpr Engine::Vector2 AdminButtonSize{500, 110};
inline constexpr Engine::Vector2 AdminEditorSize{1000, 120};
inline constexpr int AdminFontSize = 40;

// A label filling `parent`.
Engine::Text* MakeAdminLabel(Engine::GameObject* parent, const std::string& text, Engine::Color colour,
                             int fontSize = AdminFontSize);
// A button of `size` with an image of `colour` and a centred label.
Engine::Button* MakeAdminButton(const std::string& name, Engine::GameObject* parent, const std::string& label,
                                Engine::Vector2 size, Engine::Color colour, Engine::Color labelColour);
// An editor of `kind` under `parent`, labelled `label`, of `size`.
AdminEditor* MakeAdminEditor(AdminEditorKind kind, Engine::GameObject* parent, const std::string& label,
                             Engine::Vector2 size);

// Press and release of a pointer on its object (the method buttons' hold-to-pin).
class AdminPressRelay : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    std::function<void()> onDown;
    std::function<void()> onUp;
    void OnPointerDown(Engine::PointerEventData&) override {
        if (onDown) onDown();
    }
    void OnPointerUp(Engine::PointerEventData&) override {
        if (onUp) onUp();
    }
};

}  // namespace Kovrin::Quillon::Admin
