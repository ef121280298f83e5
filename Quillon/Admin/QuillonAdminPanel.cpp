/*
 * Builds the admin menu from the slash-separated paths in the value and method registries. Awake
 * makes the fixed frame of two pages, Start fills the root page and follows context changes, and
 * NavigateToPath refills the path page for the path it is given. An edit goes from the widget's
 * handler to the registry, and RefreshFieldValues then reads the values back into the page's
 * editors and the pin strip. _fields maps the open page's labels to its editors and is emptied
 * together with them. The second component hides its own object while both registries are empty.
 */
#include "Quillon/Admin/QuillonAdminPanel.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Time.h"
#include "Quillon/Admin/AdminLayout.h"
#include "Quillon/Admin/PinnedAdminValues.h"
#include "Quillon/ServiceLocator/Context.h"

namespace Kovrin::Quillon::Admin {

namespace {

using ServiceLocator::Context;

const Engine::TypeRegistrar<QuillonAdminPanel, Engine::Component> regPanel{
    "Kovrin.Quillon.Admin.QuillonAdminPanel", "Quillon", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<AdminEmptyChecker, Engine::Component> regChecker{
    "Kovrin.Quillon.Admin.AdminEmptyChecker", "Quillon", Engine::TypeFlags::Component};

constexpr Engine::Color RootButtonColor{0.25f, 0.27f, 0.33f, 1};
constexpr Engine::Color RootButtonTextColor{0.95f, 0.95f, 0.95f, 1};

Engine::RectTransform* Stretch(const std::string& name, Engine::GameObject* parent) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// Destruction is left to the end of the frame, so the old children are hidden first and don't show
// beside the new ones. It also lets a directory button clear the grid that holds it from inside
// its own click.
void HideAndDestroyChildren(Engine::GameObject* parent) {
    for (Engine::GameObject* child : parent->Children()) {
        child->SetActive(false);
        Engine::Object::Destroy(child);
    }
}

// Children waiting for destruction are still listed under the parent for the rest of the frame, so
// they are filtered out here.
std::vector<Engine::Button*> ActiveButtons(Engine::GameObject* parent) {
    std::vector<Engine::Button*> out;
    for (Engine::GameObject* child : parent->Children()) {
        if (!child->ActiveSelf() || child->IsMarkedForDestroy()) continue;
        if (auto* button = child->GetComponent<Engine::Button>()) out.push_back(button);
    }
    return out;
}

std::string Label(const std::string& path) { return PinnedAdminValues::GetAfterLastSlash(path); }

void AddDistinct(std::vector<std::string>& list, std::string item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(std::move(item));
}

}  // namespace

// ---- building ----

void QuillonAdminPanel::Awake() {
    Engine::GameObject* root = GetGameObject();
    // The root page.
    Engine::RectTransform* rootPage = Stretch("RootPage", root);
    _buttonScrollRect = rootPage->GetGameObject()->AddComponent<Engine::ScrollRect>();
    _buttonScrollRect->SetHorizontal(false);
    _buttonScrollRect->SetViewport(rootPage);
    _buttonGridLayoutGroup = MakeAdminGrid("RootButtons", rootPage->GetGameObject(), AdminButtonSize, 2);
    _buttonPanel = AdminGridObject(_buttonGridLayoutGroup);
    Engine::RectTransform* buttonRect = Engine::RectTransform::Of(_buttonPanel);
    buttonRect->SetPivot({0.5f, 1});
    buttonRect->SetAnchoredPosition({0, -40});
    buttonRect->SetSizeDelta({buttonRect->SizeDelta().x, 1200});
    _buttonScrollRect->SetContent(buttonRect);

    // The path page: a back button and the title at the top, the editors, then the methods and sub-menus.
    Engine::RectTransform* pathPage = Stretch("PathPage", root);
    _inputScrollView = pathPage->GetGameObject();
    auto* scroll = _inputScrollView->AddComponent<Engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetViewport(pathPage);
    _inputPanel = Engine::RectTransform::Create("Content", _inputScrollView);
    // Anchor and pivot at the top edge let Layout change the height while the content grows
    // downwards.
    _inputPanel->SetAnchors({0, 1}, {1, 1});
    _inputPanel->SetPivot({0.5f, 1});
    _inputPanel->SetSizeDelta({0, 1000});
    scroll->SetContent(_inputPanel);

    _backButton = MakeAdminButton("Back", _inputPanel->GetGameObject(), "< Back", {240, 100}, RootButtonColor,
                                  RootButtonTextColor);
    Engine::RectTransform* back = Engine::RectTransform::Of(_backButton->GetGameObject());
    back->SetAnchors({0, 1}, {0, 1});
    back->SetPivot({0, 1});
    back->SetAnchoredPosition({30, -30});
    Engine::RectTransform* titleRect = Engine::RectTransform::Create("Title", _inputPanel->GetGameObject());
    titleRect->SetAnchors({0, 1}, {1, 1});
    titleRect->SetPivot({0.5f, 1});
    // The title starts 30 to the right of the back button, which ends at 30 + 240 = 270, and spans
    // the same band, from 30 to 130 below the top.
    titleRect->SetOffsetMin({300, -130});
    titleRect->SetOffsetMax({-30, -30});
    _title = titleRect->GetGameObject()->AddComponent<Engine::Text>();
    _title->SetFontSize(AdminFontSize);
    _title->SetAlignment(Engine::TextAnchor::MiddleLeft);
    _title->SetColor({1, 1, 1, 1});
    _title->SetRaycastTarget(false);
    _inputGridLayoutGroup = MakeAdminGrid("Editors", _inputPanel->GetGameObject(), AdminEditorSize, 1);
    _methodGridLayoutGroup = MakeAdminGrid("Methods", _inputPanel->GetGameObject(), AdminButtonSize, 2);
}

void QuillonAdminPanel::Start() {
    _inputScrollView->SetActive(false);
    ConstructQuillonAdminPanel();
    _buttonScrollRect->SetVerticalNormalizedPosition(1);
    // Followed after the first build, which already reflects the registries as they stand. The
    // flag keeps the handler from being added twice and tells the destructor whether there is one
    // to remove.
    if (!_following) {
        Context::OnContextChange.Follow(ENGINE_CALLBACK(this, QuillonAdminPanel, HandleContextChange));
        _following = true;
    }
    // Set last: OnEnable can run before Start, when there is no page to refresh.
    _started = true;
}

void QuillonAdminPanel::OnEnable() {
    if (_started && IsPathOpen()) RefreshFieldValues(_selectedPath, nullptr);
}

QuillonAdminPanel::~QuillonAdminPanel() {
    if (_following) Context::OnContextChange.Unfollow(ENGINE_CALLBACK(this, QuillonAdminPanel, HandleContextChange));
}

bool QuillonAdminPanel::IsPathOpen() const { return _inputScrollView && _inputScrollView->ActiveSelf(); }

// ---- paths ----

std::string QuillonAdminPanel::GetRootPath(const std::string& fullPath) {
    const std::size_t slash = fullPath.find('/');
    return slash == std::string::npos ? fullPath : fullPath.substr(0, slash);
}

// "Game/Enemies/Speed" gives "Game/Enemies". A path without a slash comes back unchanged, as its
// own parent, so callers that need to tell a root apart test for the slash themselves.
std::string QuillonAdminPanel::GetParentPath(const std::string& fullPath) {
    const std::size_t slash = fullPath.rfind('/');
    return slash == std::string::npos ? fullPath : fullPath.substr(0, slash);
}

// Several entries may share a root: "Game/Speed" and "Game/Enemies/Count" give one "Game". Roots
// known from values come before those that have methods alone.
std::vector<std::string> QuillonAdminPanel::GetPathNames() const {
    std::vector<std::string> roots;
    for (const auto& [member, data] : AdminValueRegistry::MemberData()) AddDistinct(roots, GetRootPath(data.Path));
    for (const auto& [path, data] : AdminMethodRegistry::MethodData()) AddDistinct(roots, GetRootPath(path));
    return roots;
}

std::vector<std::string> QuillonAdminPanel::GetInputFieldNames(const std::string& pathName) const {
    std::vector<std::string> names;
    for (const auto& [member, data] : AdminValueRegistry::MemberData()) {
        // The slash test keeps a value registered as plain "Speed" off the page "Speed":
        // GetParentPath returns such a path itself, and the callers, who rebuild the full path
        // from page and name, would look for "Speed/Speed".
        if (data.Path.find('/') != std::string::npos && GetParentPath(data.Path) == pathName) {
            names.push_back(Label(data.Path));
        }
    }
    return names;
}

std::vector<std::string> QuillonAdminPanel::GetMethodsWithAdminMethodAttribute(const std::string& pathName) const {
    std::vector<std::string> paths;
    for (const auto& [path, data] : AdminMethodRegistry::MethodData()) {
        // There is no slash test here, so a method registered as plain "Reset" appears on its own
        // root page "Reset". Full paths are returned, as methods are called by path.
        if (GetParentPath(path) == pathName) paths.push_back(path);
    }
    return paths;
}

// Finds the next level below `pathName`. From "Game", the entry "Game/Enemies/Boss/Speed" yields
// "Game/Enemies", while "Game/Speed" has no further slash and belongs to the page itself.
std::vector<std::string> QuillonAdminPanel::GetChildDirectories(const std::string& pathName) const {
    std::vector<std::string> directories;
    // The slash belongs to the prefix so that "Gameplay/Speed" isn't taken for a part of "Game".
    const std::string prefix = pathName + "/";
    auto tryAdd = [&](const std::string& fullPath) {
        if (fullPath.compare(0, prefix.size(), prefix) != 0) return;
        const std::size_t next = fullPath.find('/', prefix.size());
        if (next == std::string::npos) return;
        AddDistinct(directories, fullPath.substr(0, next));
    };
    for (const auto& [member, data] : AdminValueRegistry::MemberData()) tryAdd(data.Path);
    for (const auto& [path, data] : AdminMethodRegistry::MethodData()) tryAdd(path);
    return directories;
}

// ---- pages ----

void QuillonAdminPanel::ConstructQuillonAdminPanel() {
    for (const std::string& root : GetPathNames()) AddButton(root);
}

void QuillonAdminPanel::AddButton(const std::string& pathName) {
    Engine::Button* button =
        MakeAdminButton(pathName, _buttonPanel, pathName, AdminButtonSize, RootButtonColor, RootButtonTextColor);
    Engine::WeakHandle<QuillonAdminPanel> self(this);
    button->onClick.AddLambda([self, pathName] {
        if (self) self->NavigateToPath(pathName);
    });
}

void QuillonAdminPanel::NavigateToPath(const std::string& pathName) {
    _selectedPath = pathName;
    ClearInputFields();
    _inputScrollView->SetActive(true);
    _buttonScrollRect->GetGameObject()->SetActive(false);
    _title->SetText(pathName);
    for (const std::string& name : GetInputFieldNames(pathName)) {
        const std::string fullPath = pathName + "/" + name;
        if (const AdminMemberInfo* member = AdminValueRegistry::GetMemberByPath(fullPath)) {
            AddEditor(member, name, fullPath);
        }
    }
    for (const std::string& path : GetMethodsWithAdminMethodAttribute(pathName)) AddMethodButton(path);
    for (const std::string& directory : GetChildDirectories(pathName)) AddDirectoryButton(directory);
    // Runs after the grids are filled, since their heights depend on what they hold.
    Layout();

    _backButton->onClick.Clear();
    Engine::WeakHandle<QuillonAdminPanel> self(this);
    if (pathName.find('/') != std::string::npos) {
        const std::string parent = GetParentPath(pathName);
        _backButton->onClick.AddLambda([self, parent] {
            if (self) self->NavigateToPath(parent);
        });
    } else {
        _backButton->onClick.AddLambda([self] {
            if (self) self->ShowButtons();
        });
    }
}

// Stacks the two grids below the back button and fits the content height to them; y grows upwards,
// so positions are negative. The half heights place a grid by its middle. With the button's lower
// edge b = -30 - 100 = -130, h1 = 400 and h2 = 200, the editors sit at -430 (from -230 to -630),
// the methods at -810 (from -710 to -910), and the content becomes 810 + 100 + 100 = 1010 high.
void QuillonAdminPanel::Layout() {
    const Engine::RectTransform* back = Engine::RectTransform::Of(_backButton->GetGameObject());
    const float b = back->AnchoredPosition().y - back->SizeDelta().y;
    const float h1 = AdminGridHeight(_inputGridLayoutGroup, AdminEditorSize, 1);
    const float h2 = AdminGridHeight(_methodGridLayoutGroup, AdminButtonSize, 2);
    Engine::RectTransform* editors = Engine::RectTransform::Of(AdminGridObject(_inputGridLayoutGroup));
    Engine::RectTransform* methods = Engine::RectTransform::Of(AdminGridObject(_methodGridLayoutGroup));
    editors->SetSizeDelta({editors->SizeDelta().x, h1});
    methods->SetSizeDelta({methods->SizeDelta().x, h2});
    editors->SetAnchoredPositionY(b - 100 - h1 * 0.5f);
    const float methodsY = b - h1 - 180 - h2 * 0.5f;
    methods->SetAnchoredPositionY(methodsY);
    _inputPanel->SetSizeDelta({_inputPanel->SizeDelta().x, std::fabs(methodsY) + h2 * 0.5f + 100});
}

void QuillonAdminPanel::ShowButtons() {
    ClearInputFields();
    _inputScrollView->SetActive(false);
    _buttonScrollRect->GetGameObject()->SetActive(true);
}

void QuillonAdminPanel::ClearInputFields() {
    HideAndDestroyChildren(AdminGridObject(_inputGridLayoutGroup));
    HideAndDestroyChildren(AdminGridObject(_methodGridLayoutGroup));
    // Two pages may use the same label, and a hidden editor lives on until the end of the frame,
    // so a stale entry could be mistaken for the new page's editor.
    _fields.clear();
}

// The editor's kind follows the value held at present, unlike KindFor in the pin strip, which asks
// the declared type; a member without a value and without choices gets a text input. Inputs and
// dropdowns get their start value without notice, so opening a page writes nothing back.
void QuillonAdminPanel::AddEditor(const AdminMemberInfo* member, const std::string& paramName,
                                  const std::string& fullPath) {
    const std::optional<AdminValue> value = AdminValueRegistry::GetInstance(member);
    const std::string text = value ? AdminValueText(*value) : std::string();
    const AdminChoices* choices = AdminValueRegistry::GetChoices(member);
    const bool isBool = value && std::holds_alternative<bool>(*value);
    const bool isEnum = value && std::holds_alternative<AdminEnumValue>(*value);
    const AdminEditorKind kind =
        choices ? AdminEditorKind::Dropdown
                : isBool ? AdminEditorKind::Bool : isEnum ? AdminEditorKind::Dropdown : AdminEditorKind::Text;
    AdminEditor* editor = MakeAdminEditor(kind, AdminGridObject(_inputGridLayoutGroup), paramName, AdminEditorSize);
    Engine::WeakHandle<QuillonAdminPanel> self(this);
    const std::string pathName = _selectedPath;
    // The edited member is left out of the update so that its editor isn't rewritten from within
    // its own handler, while other values that depend on it are shown afresh.
    auto refresh = [self, pathName, member] {
        if (self) self->RefreshFieldValues(pathName, member);
    };
    if (editor->dropdown) {
        std::vector<std::string> options;
        if (choices) {
            for (const AdminValue& choice : **choices) options.push_back(AdminValueText(choice));
        } else {
            // Without choices a dropdown was picked because isEnum held, so the value is present
            // and is an enumeration.
            options = std::get<AdminEnumValue>(*value).type->NamesInValueOrder();
        }
        editor->dropdown->AddOptions(options);
        const auto found = std::find(options.begin(), options.end(), text);
        // -1 leaves the dropdown without a selection when the value isn't among the options,
        // instead of showing a wrong one.
        editor->dropdown->SetValueWithoutNotify(found == options.end() ? -1
                                                                       : static_cast<int>(found - options.begin()));
        Engine::WeakHandle<Engine::Dropdown> dropdown(editor->dropdown);
        editor->dropdown->onValueChanged.AddLambda([member, dropdown, refresh](int index) {
            if (!dropdown || index < 0) return;
            AdminValueRegistry::TrySetValue(member, dropdown->Options()[static_cast<std::size_t>(index)].text);
            refresh();
        });
    } else if (kind == AdminEditorKind::Bool) {
        editor->multiselect.SetButtons(std::get<bool>(*value));
        Engine::WeakHandle<AdminEditor> handle(editor);
        for (bool side : {true, false}) {
            Engine::Button* button = (side ? editor->multiselect.trueButton : editor->multiselect.falseButton).Get();
            button->onClick.AddLambda([member, handle, refresh, side] {
                AdminValueRegistry::TrySetValue(member, side);
                // Done here because the refresh passes over this member.
                if (handle) handle->multiselect.SetButtons(side);
                refresh();
            });
        }
    } else {
        if (member->type.IsIntegral()) editor->input->SetContentType(Engine::InputField::ContentType::IntegerNumber);
        editor->input->SetTextWithoutNotify(text);
        editor->input->onEndEdit.AddLambda([member, refresh](const std::string& typed) {
            AdminValueRegistry::TrySetValue(member, typed);
            refresh();
        });
    }
    _fields[paramName] = editor;
    AddButtonToText(editor, fullPath);
}

void QuillonAdminPanel::AddButtonToText(AdminEditor* editor, const std::string& pathName) {
    // The colour is set when the page is built, so a pin made earlier still shows after the user
    // returns.
    editor->label->SetColor(IsPinned(pathName) ? HighlightedTextColor : NormalTextColor);
    Engine::WeakHandle<QuillonAdminPanel> self(this);
    Engine::WeakHandle<AdminEditor> handle(editor);
    editor->labelButton->onClick.AddLambda([self, handle, pathName] {
        if (self && handle) self->TextButtonClicked(handle.Get(), pathName);
    });
}

bool QuillonAdminPanel::IsPinned(const std::string& path) {
    const auto& pinned = PinnedAdminValues::PinnedPaths();
    // Free slots hold empty paths, so an empty `path` would match one of them.
    return !path.empty() && std::find(pinned.begin(), pinned.end(), path) != pinned.end();
}

// The label toggles the pin. The colour changes after the strip has accepted it: with three slots
// taken AddPinnedField returns false and the label stays as it was.
void QuillonAdminPanel::TextButtonClicked(AdminEditor* editor, const std::string& path) {
    if (IsPinned(path)) {
        PinnedAdminValues::RemovePinnedField(path);
        editor->label->SetColor(NormalTextColor);
    } else if (PinnedAdminValues::AddPinnedField(AdminValueRegistry::GetMemberByPath(path), path, editor,
                                                 AdminPinPosition::None)) {
        editor->label->SetColor(HighlightedTextColor);
    }
}

// Tells a tap from a hold: press notes the time, release compares it with the threshold, and the
// click that follows acts on the flag. This needs the release to be raised before the click.
void QuillonAdminPanel::AddMethodButton(const std::string& path) {
    Engine::Button* button = MakeAdminButton(path, AdminGridObject(_methodGridLayoutGroup), Label(path),
                                             AdminButtonSize, NormalButtonColor, NormalButtonTextColor);
    SetButtonColor(button, IsPinned(path));
    auto* relay = button->GetGameObject()->AddComponent<AdminPressRelay>();
    Engine::WeakHandle<QuillonAdminPanel> self(this);
    relay->onDown = [self] {
        if (!self) return;
        // A hold released without a click would leave the flag set; clearing it on press keeps it
        // from turning the next tap into a hold.
        self->_isButtonHeldTooLong = false;
        self->_buttonDownTime = Engine::Time::ScaledTime();
    };
    relay->onUp = [self] {
        if (self && Engine::Time::ScaledTime() - self->_buttonDownTime > HoldThreshold) {
            self->_isButtonHeldTooLong = true;
        }
    };
    Engine::WeakHandle<Engine::Button> handle(button);
    button->onClick.AddLambda([self, path, handle] {
        if (self && handle) self->OnMethodTapped(path, handle.Get());
    });
}

// A hold toggles the pin and doesn't call the method; a tap calls it. The flag is used up first,
// so one hold counts once.
void QuillonAdminPanel::OnMethodTapped(const std::string& path, Engine::Button* button) {
    const bool held = _isButtonHeldTooLong;
    _isButtonHeldTooLong = false;
    if (held) {
        if (IsPinned(path)) {
            PinnedAdminValues::RemovePinnedButton(path);
            SetButtonColor(button, false);
        } else if (PinnedAdminValues::AddPinnedButton(path, AdminPinPosition::None)) {
            SetButtonColor(button, true);
        }
        return;
    }
    AdminMethodRegistry::CallMethod(path);
    // A method may change more than one value, so no member is exempt.
    RefreshFieldValues(GetParentPath(path), nullptr);
}

void QuillonAdminPanel::SetButtonColor(Engine::Button* button, bool isHighlighted) {
    if (Engine::Graphic* image = button->TargetGraphic()) {
        image->SetColor(isHighlighted ? HighlightedButtonColor : NormalButtonColor);
    }
    if (auto* text = button->GetGameObject()->GetComponentInChildren<Engine::Text>()) {
        text->SetColor(isHighlighted ? HighlightedButtonTextColor : NormalButtonTextColor);
    }
}

// Sub-menus share the grid with the methods and come after them. The label shows the last part
// while the click uses the full path: "Enemies" opens "Game/Enemies".
void QuillonAdminPanel::AddDirectoryButton(const std::string& path) {
    Engine::Button* button = MakeAdminButton(path, AdminGridObject(_methodGridLayoutGroup), Label(path),
                                             AdminButtonSize, NormalButtonColor, NormalButtonTextColor);
    Engine::WeakHandle<QuillonAdminPanel> self(this);
    button->onClick.AddLambda([self, path] {
        if (self) self->NavigateToPath(path);
    });
}

// Reads the registry into the editors of `pathName`, passing over `exceptionMemberInfo`; null
// exempts none. Inputs and dropdowns are set without notice, so a refresh doesn't set off another
// write through them. A name whose editor has gone, or was not made, is skipped.
void QuillonAdminPanel::RefreshFieldValues(const std::string& pathName, const AdminMemberInfo* exceptionMemberInfo) {
    // The pin strip gets no exception, so a pinned copy of the edited member follows the page.
    PinnedAdminValues::RefreshPinnedFields();
    for (const std::string& name : GetInputFieldNames(pathName)) {
        const AdminMemberInfo* member = AdminValueRegistry::GetMemberByPath(pathName + "/" + name);
        if (!member || member == exceptionMemberInfo) continue;
        auto it = _fields.find(name);
        AdminEditor* editor = it == _fields.end() ? nullptr : it->second.Get();
        if (!editor) continue;
        const std::optional<AdminValue> value = AdminValueRegistry::GetInstance(member);
        const std::string text = value ? AdminValueText(*value) : std::string();
        if (editor->input) {
            editor->input->SetTextWithoutNotify(text);
        } else if (editor->kind == AdminEditorKind::Bool) {
            editor->multiselect.SetButtons(text == "True");
        } else if (editor->dropdown) {
            const auto& options = editor->dropdown->Options();
            auto found = std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.text == text; });
            editor->dropdown->SetValueWithoutNotify(found == options.end() ? -1
                                                                           : static_cast<int>(found - options.begin()));
        }
    }
}

void QuillonAdminPanel::HandleContextChange(ServiceLocator::Context*) {
    // The open page may show members that are no longer registered, so the panel falls back to the
    // root page and rebuilds it from the registries.
    ClearInputFields();
    _inputScrollView->SetActive(false);
    _buttonScrollRect->GetGameObject()->SetActive(true);
    // ConstructQuillonAdminPanel just adds buttons, so without this the old roots would stay
    // beside the new ones.
    HideAndDestroyChildren(_buttonPanel);
    ConstructQuillonAdminPanel();
}

// ---- what tests look at ----

std::vector<Engine::Button*> QuillonAdminPanel::RootButtons() const { return ActiveButtons(_buttonPanel); }

// Includes the sub-menu buttons, as they live in the same grid.
std::vector<Engine::Button*> QuillonAdminPanel::MethodButtons() const {
    return ActiveButtons(AdminGridObject(_methodGridLayoutGroup));
}

// Finds the open page's editors by label; once ShowButtons has emptied the map the answer is null.
AdminEditor* QuillonAdminPanel::Editor(const std::string& label) const {
    auto it = _fields.find(label);
    return it == _fields.end() ? nullptr : it->second.Get();
}

std::string QuillonAdminPanel::ButtonLabel(const Engine::Button* button) {
    const auto* text = button ? button->GetGameObject()->GetComponentInChildren<Engine::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

// ---- the framework tab ----

AdminEmptyChecker::AdminEmptyChecker(Engine::GameObject* mainPanel, Engine::GameObject* qlPanel,
                                     Engine::Button* qlButton)
    : _mainPanel(mainPanel), _qlPanel(qlPanel), _qlButton(qlButton) {}

AdminEmptyChecker::~AdminEmptyChecker() {
    if (_following) Context::OnContextChange.Unfollow(ENGINE_CALLBACK(this, AdminEmptyChecker, HandleContextChange));
}

void AdminEmptyChecker::Start() {
    CheckAndDisableButtonIfEmpty();
    if (!_following) {
        Context::OnContextChange.Follow(ENGINE_CALLBACK(this, AdminEmptyChecker, HandleContextChange));
        _following = true;
    }
}

// Lets the tab come back: the check may have switched its object off, and a later context change
// runs the check again.
void AdminEmptyChecker::HandleContextChange(ServiceLocator::Context*) { CheckAndDisableButtonIfEmpty(); }

void AdminEmptyChecker::CheckAndDisableButtonIfEmpty() {
    const bool any = !AdminValueRegistry::MemberData().empty() || !AdminMethodRegistry::MethodData().empty();
    GetGameObject()->SetActive(any);
    if (any) return;
    // With its tab gone the framework page would be left open, so the main page takes its place.
    // The switch isn't undone when entries come back; just the tab's own object is shown again.
    if (_qlPanel && _qlPanel->ActiveSelf()) {
        if (_mainPanel) _mainPanel->SetActive(true);
        _qlPanel->SetActive(false);
        if (_qlButton && _qlButton->TargetGraphic()) _qlButton->TargetGraphic()->SetColor(InactiveColor);
    }
}

}  // namespace Kovrin::Quillon::Admin
