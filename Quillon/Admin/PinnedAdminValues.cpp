/*
 * Puts value editors and method buttons into three overlay slots and keeps them in step with the
 * admin registries. The static calls work on the current strip: a pin picks a slot, clears it,
 * builds the widget under the slot's container and records its path. An editor's handler writes to
 * the value registry, then RecheckAndUpdateFields reads the values back into the other slots
 * through ShowValue. Paths, editors and buttons sit in parallel arrays with one index per slot,
 * and an empty path marks a slot as free, so Clear has to reset them together.
 */
#include "Quillon/Admin/PinnedAdminValues.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"

namespace Kovrin::Quillon::Admin {

namespace {

const Engine::TypeRegistrar<PinnedAdminValues, Engine::Component> regStrip{
    "Kovrin.Quillon.Admin.PinnedAdminValues", "Quillon", Engine::TypeFlags::Component};

// Copies are laid out larger and drawn at this scale. In a slot 350 wide the copy is made 500 by
// 250, and 0.7 of that is 350 by 175, the slot's own size.
constexpr float PinnedScale = 0.7f;
constexpr Engine::Color PinnedButtonColor{0.17f, 0.22f, 1, 1};
constexpr Engine::Color PinnedButtonTextColor{0.75f, 0.75f, 0.75f, 1};

// Held weakly, so a destroyed strip reads as null here and the static calls fall back to doing
// nothing.
Engine::WeakHandle<PinnedAdminValues>& CurrentStrip() {
    static Engine::WeakHandle<PinnedAdminValues> current;
    return current;
}

const std::array<std::string, 3>& NoPaths() {
    static const std::array<std::string, 3> none{};
    return none;
}

// A member without a current value gives an empty text, which ShowValue shows as an empty input or
// as the false side of a switch.
std::string ValueText(const AdminMemberInfo* member) {
    const std::optional<AdminValue> value = AdminValueRegistry::GetInstance(member);
    return value ? AdminValueText(*value) : std::string();
}

// Which editor a member gets: choices, a switch, an enumeration's names, else a text input.
AdminEditorKind KindFor(const AdminMemberInfo* member) {
    // Choices come first, so a boolean or a number with a choice list gets a dropdown. Bind and
    // ShowValue test for choices first too; keep the three alike.
    if (AdminValueRegistry::GetChoices(member)) return AdminEditorKind::Dropdown;
    if (member->type.kind == AdminValueKind::Bool) return AdminEditorKind::Bool;
    if (member->type.kind == AdminValueKind::Enumeration) return AdminEditorKind::Dropdown;
    return AdminEditorKind::Text;
}

}  // namespace

PinnedAdminValues::PinnedAdminValues(Engine::RectTransform* pinnedFields, float slotWidth)
    : _pinnedFieldWidth(slotWidth) {
    CurrentStrip() = this;
    const char* names[3] = {"PinnedFieldLeft", "PinnedFieldMiddle", "PinnedFieldRight"};
    for (int i = 0; i < 3; ++i) {
        Engine::RectTransform* slot = Engine::RectTransform::Create(names[i], pinnedFields);
        slot->SetSizeDelta({slotWidth, slotWidth * 0.5f});
        _pinnedFieldObjects[i] = slot;
    }
}

PinnedAdminValues::~PinnedAdminValues() {
    // A strip made later may already be current; the older one must not unseat it when it goes.
    if (CurrentStrip().Get() == this) CurrentStrip().Reset();
}

PinnedAdminValues* PinnedAdminValues::Current() { return CurrentStrip().Get(); }

const std::array<std::string, 3>& PinnedAdminValues::PinnedPaths() {
    PinnedAdminValues* strip = Current();
    return strip ? strip->_pinnedPaths : NoPaths();
}

AdminPinPosition PinnedAdminValues::GetFirstFreePosition() {
    const auto& paths = PinnedPaths();
    // Without a strip PinnedPaths gives three empty paths, which the loop would take for a free
    // first slot.
    if (!Current()) return AdminPinPosition::None;
    for (int i = 0; i < 3; ++i) {
        // The cast needs the enumeration's values 0 to 2 to follow the order of the slot arrays.
        if (paths[i].empty()) return static_cast<AdminPinPosition>(i);
    }
    return AdminPinPosition::None;
}

// "Game/Enemies/Speed" gives "Speed", and a path without a slash is returned whole.
std::string PinnedAdminValues::GetAfterLastSlash(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A named position is returned even when its slot is taken: the callers clear it first, so the new
// pin replaces the old one. With None the first free slot is used, or -1 comes back when the three
// are full.
int PinnedAdminValues::TakeSlot(AdminPinPosition position) const {
    if (position == AdminPinPosition::None) position = GetFirstFreePosition();
    if (position == AdminPinPosition::None) return -1;
    return static_cast<int>(position);
}

bool PinnedAdminValues::AddPinnedField(const AdminMemberInfo* memberInfo, const std::string& path, AdminEditor* obj,
                                       AdminPinPosition position) {
    PinnedAdminValues* strip = Current();
    if (!strip || !memberInfo) return false;
    const int slot = strip->TakeSlot(position);
    if (slot < 0) return false;
    strip->Clear(slot);
    Engine::RectTransform* container = strip->_pinnedFieldObjects[slot].Get();
    if (!container) return false;
    // The copy: an editor of the same kind and label, sized so that at 0.7 of its size it fills the slot.
    const std::string label = obj && obj->label ? obj->label->GetText() : GetAfterLastSlash(path);
    const float w = strip->_pinnedFieldWidth;
    AdminEditor* copy = MakeAdminEditor(obj ? obj->kind : KindFor(memberInfo), container->GetGameObject(), label,
                                        {w / PinnedScale, w * 0.5f / PinnedScale});
    Engine::RectTransform* rect = Engine::RectTransform::Of(copy->GetGameObject());
    rect->SetLocalScale({PinnedScale, PinnedScale, 1});
    rect->SetAnchoredPosition({0, 0});
    strip->_pinnedObjects[slot] = copy;
    strip->_pinnedPaths[slot] = path;
    strip->Bind(memberInfo, path, copy);
    return true;
}

// Fills the copy's options, hooks its handlers to the registry and shows the present value. The
// handlers keep `member` as a plain pointer, so it has to outlive the editor; the strip and the
// widgets are held weakly, since writing a value may lead to their removal.
void PinnedAdminValues::Bind(const AdminMemberInfo* member, const std::string& path, AdminEditor* copy) {
    Engine::WeakHandle<PinnedAdminValues> self(this);
    auto after = [self, path] {
        // This slot is left out of the update, so the switch handlers below set their own buttons.
        if (self) self->RecheckAndUpdateFields(path);
    };
    const AdminChoices* choices = AdminValueRegistry::GetChoices(member);
    if (choices && copy->dropdown) {
        std::vector<std::string> texts;
        for (const AdminValue& choice : **choices) texts.push_back(AdminValueText(choice));
        copy->dropdown->AddOptions(texts);
        // A copy, so that an index keeps matching the options added above even if the registry's
        // list changes later.
        const std::vector<AdminValue> values = **choices;
        copy->dropdown->onValueChanged.AddLambda([member, values, after](int index) {
            if (index < 0 || index >= static_cast<int>(values.size())) return;
            AdminValueRegistry::TrySetValue(member, values[static_cast<std::size_t>(index)]);
            after();
        });
    } else if (copy->kind == AdminEditorKind::Bool) {
        Engine::WeakHandle<AdminEditor> editor(copy);
        copy->multiselect.trueButton->onClick.AddLambda([member, editor, after] {
            AdminValueRegistry::TrySetValue(member, true);
            if (editor) editor->multiselect.TrueButtonAction();
            after();
        });
        copy->multiselect.falseButton->onClick.AddLambda([member, editor, after] {
            AdminValueRegistry::TrySetValue(member, false);
            if (editor) editor->multiselect.FalseButtonAction();
            after();
        });
    } else if (copy->dropdown && member->type.enumeration) {
        copy->dropdown->AddOptions(member->type.enumeration->NamesInValueOrder());
        Engine::WeakHandle<Engine::Dropdown> dropdown(copy->dropdown);
        copy->dropdown->onValueChanged.AddLambda([member, dropdown, after](int index) {
            if (!dropdown || index < 0) return;
            // The index is a place in the list, not the enumeration's value. With None = -1, A = 0
            // and B = 1 the unsigned order is A, B, None, so index 2 means -1; the name is passed
            // instead.
            AdminValueRegistry::TrySetValue(member, dropdown->Options()[static_cast<std::size_t>(index)].text);
            after();
        });
    } else if (copy->input) {
        if (member->type.IsIntegral()) copy->input->SetContentType(Engine::InputField::ContentType::IntegerNumber);
        copy->input->onEndEdit.AddLambda([member, after](const std::string& text) {
            AdminValueRegistry::TrySetValue(member, text);
            after();
        });
    }
    // Comes last, because a dropdown can't select an option before its options are added.
    ShowValue(member, copy);
}

// Selects the first option whose text equals the value's text; with no match the dropdown stays as
// it was.
void PinnedAdminValues::ShowValue(const AdminMemberInfo* member, AdminEditor* copy) {
    const std::string text = ValueText(member);
    if (const AdminChoices* choices = AdminValueRegistry::GetChoices(member); choices && copy->dropdown) {
        for (std::size_t i = 0; i < (*choices)->size(); ++i) {
            if (AdminValueText((**choices)[i]) == text) {
                copy->dropdown->SetValueWithoutNotify(static_cast<int>(i));
                break;
            }
        }
    } else if (copy->kind == AdminEditorKind::Bool) {
        copy->multiselect.SetButtons(text == "True");
    } else if (copy->dropdown) {
        const auto& options = copy->dropdown->Options();
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (options[i].text == text) {
                copy->dropdown->SetValueWithoutNotify(static_cast<int>(i));
                break;
            }
        }
    } else if (copy->input) {
        copy->input->SetTextWithoutNotify(text);
    }
}

bool PinnedAdminValues::AddPinnedButton(const std::string& path, AdminPinPosition position) {
    PinnedAdminValues* strip = Current();
    if (!strip) return false;
    const int slot = strip->TakeSlot(position);
    if (slot < 0) return false;
    strip->Clear(slot);
    Engine::RectTransform* container = strip->_pinnedFieldObjects[slot].Get();
    if (!container) return false;
    strip->_pinnedPaths[slot] = path;
    Engine::Button* button =
        MakeAdminButton("PinnedMethod", container->GetGameObject(), GetAfterLastSlash(path),
                        {strip->_pinnedFieldWidth, AdminButtonSize.y}, PinnedButtonColor, PinnedButtonTextColor);
    strip->_pinnedButtons[slot] = button;
    Engine::WeakHandle<PinnedAdminValues> self(strip);
    // `path` is the lambda's own copy, because the slot's entry may be cleared while the method
    // runs. The strip is tested after the call for a like reason: the method may have brought it
    // down.
    button->onClick.AddLambda([self, path] {
        AdminMethodRegistry::CallMethod(path);
        if (self) self->RecheckAndUpdateFields(path);
    });
    return true;
}

// The path and the handles are reset at once, before the objects are really gone, so the slot can
// be filled again in the same frame.
void PinnedAdminValues::Clear(int slot) {
    _pinnedPaths[slot].clear();
    _pinnedObjects[slot].Reset();
    _pinnedButtons[slot].Reset();
    if (Engine::RectTransform* container = _pinnedFieldObjects[slot].Get()) {
        // Hidden at once, destroyed at the end of the frame: the pin may be going from inside its own button's tap.
        for (Engine::GameObject* child : container->GetGameObject()->Children()) {
            child->SetActive(false);
            Engine::Object::Destroy(child);
        }
    }
}

void PinnedAdminValues::RemovePinnedField(const std::string& path) {
    PinnedAdminValues* strip = Current();
    if (!strip || path.empty()) return;
    for (int i = 0; i < 3; ++i) {
        if (strip->_pinnedPaths[i] == path) {
            strip->Clear(i);
            return;
        }
    }
}

void PinnedAdminValues::RemovePinnedButton(const std::string& path) { RemovePinnedField(path); }

void PinnedAdminValues::RefreshPinnedFields() {
    if (PinnedAdminValues* strip = Current()) strip->RecheckAndUpdateFields("");
}

void PinnedAdminValues::RecheckAndUpdateFields(const std::string& changedPath) {
    for (int i = 0; i < 3; ++i) {
        const std::string& path = _pinnedPaths[i];
        if (path.empty() || path == changedPath) continue;
        const AdminMemberInfo* member = AdminValueRegistry::GetMemberByPath(path);
        AdminEditor* copy = _pinnedObjects[i].Get();
        // A method slot has a path but no editor, so it drops out here.
        if (!member || !copy) continue;
        ShowValue(member, copy);
    }
}

AdminEditor* PinnedAdminValues::PinnedObject(AdminPinPosition position) const {
    const int i = static_cast<int>(position);
    return i >= 0 && i < 3 ? _pinnedObjects[i].Get() : nullptr;
}

Engine::RectTransform* PinnedAdminValues::Slot(AdminPinPosition position) const {
    const int i = static_cast<int>(position);
    return i >= 0 && i < 3 ? _pinnedFieldObjects[i].Get() : nullptr;
}

Engine::Button* PinnedAdminValues::PinnedButton(AdminPinPosition position) const {
    const int i = static_cast<int>(position);
    return i >= 0 && i < 3 ? _pinnedButtons[i].Get() : nullptr;
}

}  // namespace Kovrin::Quillon::Admin
