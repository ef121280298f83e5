/*
 * Assembles labels, buttons and value editors from rectangles, images, texts and widgets. Band
 * cuts a parent into horizontal fractions, MakeAdminLabel fills such a piece with text, and
 * MakeAdminEditor combines them: the label takes the left half, the input, the button pair or the
 * drop-down the right half. The AdminEditor on the root records the parts made. Buttons here have
 * no transition of their own, so their colours are those set by code.
 */
#include "Quillon/Admin/AdminEditors.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"

namespace Kovrin::Quillon::Admin {

namespace {

const Engine::TypeRegistrar<AdminEditor, Engine::Component> regEditor{"Kovrin.Quillon.Admin.AdminEditor", "Quillon",
                                                                     Engine::TypeFlags::Component};
const Engine::TypeRegistrar<AdminPressRelay, Engine::Component> regRelay{"Kovrin.Quillon.Admin.AdminPressRelay",
                                                                        "Quillon", Engine::TypeFlags::Component};

constexpr Engine::Color EditorBackground{0.13f, 0.14f, 0.17f, 1};
constexpr Engine::Color InputBackground{0.95f, 0.95f, 0.95f, 1};
constexpr Engine::Color InputText{0.1f, 0.1f, 0.12f, 1};
constexpr Engine::Color LabelColor{0.62f, 0.62f, 0.62f, 1};

// A rectangle of the parent from fraction `minX` to `maxX` of its width, the whole height, inset by `inset`.
Engine::RectTransform* Band(const std::string& name, Engine::GameObject* parent, float minX, float maxX,
                            float inset = 8) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    // The anchors stretch the band with its parent, and the offsets pull each edge inwards. In an
    // editor 1000 wide, the band from 0.5 to 0.75 with the default inset runs from 508 to 742;
    // neighbouring bands end up 16 apart.
    rect->SetAnchors({minX, 0}, {maxX, 1});
    rect->SetOffsetMin({inset, inset});
    rect->SetOffsetMax({-inset, -inset});
    return rect;
}

// Puts the button on the text's own object, so the text is the target graphic and needs no image
// behind it. Unlike the captions of the other buttons, this text must stay a raycast target, or
// the label could not be pressed.
Engine::Button* LabelButton(Engine::Text* label) {
    auto* button = label->GetGameObject()->AddComponent<Engine::Button>();
    // The default transition is ColorTint, which would tint the label on hover and press.
    button->SetTransition(Engine::Selectable::Transition::None);
    button->SetTargetGraphic(label);
    return button;
}

}  // namespace

void AdminBoolMultiselect::Colour(const Engine::WeakHandle<Engine::Button>& selected,
                                  const Engine::WeakHandle<Engine::Button>& other) {
    // Both handles are tested because a default-constructed switch holds none, and a button may be
    // destroyed while the switch still refers to it.
    if (selected && selected->TargetGraphic()) selected->TargetGraphic()->SetColor(HighlightedColor);
    if (other && other->TargetGraphic()) other->TargetGraphic()->SetColor(DisabledColor);
}

Engine::Text* MakeAdminLabel(Engine::GameObject* parent, const std::string& text, Engine::Color colour, int fontSize) {
    // Spans the full width of the parent with an inset of 4, so the label follows the parent's
    // size.
    Engine::RectTransform* rect = Band("Label", parent, 0, 1, 4);
    auto* label = rect->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(colour);
    return label;
}

Engine::Button* MakeAdminButton(const std::string& name, Engine::GameObject* parent, const std::string& label,
                                Engine::Vector2 size, Engine::Color colour, Engine::Color labelColour) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetSizeDelta(size);
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetColor(colour);
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    // Without this the default ColorTint would change the image's colour on hover, press and
    // selection.
    button->SetTransition(Engine::Selectable::Transition::None);
    button->SetTargetGraphic(image);
    // The caption covers the image; with its raycast target off, the pointer reaches the image
    // that belongs to the button.
    MakeAdminLabel(rect->GetGameObject(), label, labelColour)->SetRaycastTarget(false);
    return button;
}

AdminEditor* MakeAdminEditor(AdminEditorKind kind, Engine::GameObject* parent, const std::string& labelText,
                             Engine::Vector2 size) {
    Engine::RectTransform* rect = Engine::RectTransform::Create("AdminEditor", parent);
    rect->SetSizeDelta(size);
    Engine::GameObject* root = rect->GetGameObject();
    root->AddComponent<Engine::Image>()->SetColor(EditorBackground);
    auto* editor = root->AddComponent<AdminEditor>();
    editor->kind = kind;

    Engine::GameObject* labelBand = Band("LabelArea", root, 0, 0.5f)->GetGameObject();
    editor->label = MakeAdminLabel(labelBand, labelText, LabelColor);
    // MakeAdminLabel centres its text; an editor's name is set to the left instead.
    editor->label->SetAlignment(Engine::TextAnchor::MiddleLeft);
    editor->labelButton = LabelButton(editor->label);

    // Each case fills only the members of its own kind. The others stay null, or an empty switch
    // for `multiselect`, so check `kind` or the pointer before using one.
    switch (kind) {
        case AdminEditorKind::Text: {
            Engine::RectTransform* field = Band("Input", root, 0.5f, 1);
            field->GetGameObject()->AddComponent<Engine::Image>()->SetColor(InputBackground);
            editor->input = field->GetGameObject()->AddComponent<Engine::InputField>();
            // Starts empty and is handed to the input field below as the text component it works
            // with.
            Engine::Text* text = MakeAdminLabel(field->GetGameObject(), "", InputText);
            text->SetRaycastTarget(false);
            editor->input->SetTextComponent(text);
            break;
        }
        case AdminEditorKind::Bool: {
            Engine::GameObject* yes = Band("True", root, 0.5f, 0.75f)->GetGameObject();
            Engine::GameObject* no = Band("False", root, 0.75f, 1)->GetGameObject();
            Engine::Button* buttons[2] = {};
            Engine::GameObject* halves[2] = {yes, no};
            const char* names[2] = {"True", "False"};
            // Index 0 is the true half and index 1 the false half; the constructor call after the
            // loop depends on that order.
            for (int i = 0; i < 2; ++i) {
                auto* image = halves[i]->AddComponent<Engine::Image>();
                // Both halves start in the unselected colour. The two-argument constructor used
                // below colours neither, so no value is shown until SetButtons or one of the
                // button actions is called.
                image->SetColor(AdminBoolMultiselect::DisabledColor);
                buttons[i] = halves[i]->AddComponent<Engine::Button>();
                buttons[i]->SetTransition(Engine::Selectable::Transition::None);
                buttons[i]->SetTargetGraphic(image);
                MakeAdminLabel(halves[i], names[i], InputText)->SetRaycastTarget(false);
            }
            editor->multiselect = AdminBoolMultiselect(buttons[0], buttons[1]);
            break;
        }
        case AdminEditorKind::Dropdown: {
            Engine::RectTransform* field = Band("Dropdown", root, 0.5f, 1);
            field->GetGameObject()->AddComponent<Engine::Image>()->SetColor(InputBackground);
            editor->dropdown = field->GetGameObject()->AddComponent<Engine::Dropdown>();
            Engine::Text* caption = MakeAdminLabel(field->GetGameObject(), "", InputText);
            caption->SetRaycastTarget(false);
            editor->dropdown->SetCaptionText(caption);
            // Items are a little lower than the editor: a height of 120 gives items of 96.
            editor->dropdown->SetItemHeight(size.y * 0.8f);
            break;
        }
    }
    return editor;
}

}  // namespace Kovrin::Quillon::Admin
