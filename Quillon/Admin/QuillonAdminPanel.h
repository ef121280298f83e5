#pragma once
// The framework's admin page: a browsable menu made from the admin registries. The root page has one button per root
// menu (the first path segment of every value, then every method, in registry order). Opening a path shows its title,
// a back button, an editor per value directly under it (a drop-down for values with choices, a true/false switch for
// booleans, a drop-down of names for enumerations, else a text input that takes digits only for integers), a button
// per method directly under it and then a button per sub-menu. Edits are written through the value registry; the
// page's other editors and the pin strip then follow. Tapping a method calls it; holding it longer than 0.75 s of
// game time pins or unpins it instead; tapping an editor's label pins or unpins that value. Any context change
// (a teardown, or a context injecting an object with admin members) returns the page to its root.
//
// A value that does not convert, or a method that throws, leaves the page unrefreshed; the widget's listener list
// reports the failure to the engine log and the page stays usable.

#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Widgets/ScrollRect.h"
#include "Quillon/Admin/AdminEditors.h"
#include "Quillon/Admin/AdminRegistry.h"
#include "Quillon/ServiceLocator/Fwd.h"

namespace Engine {
class GridLayoutGroup;
class Text;
}  // namespace Engine

namespace Kovrin::Quillon::Admin {

class QuillonAdminPanel : public Engine::Component {
public:
    static constexpr float HoldThreshold = 0.75f;
    static constexpr Engine::Color NormalTextColor{0.62f, 0.62f, 0.62f, 1};
    static constexpr Engine::Color HighlightedTextColor{1, 0.92156863f, 0.015686275f, 1};
    static constexpr Engine::Color NormalButtonTextColor{0.75f, 0.75f, 0.75f, 1};
    static constexpr Engine::Color HighlightedButtonTextColor{0, 0, 0, 1};
    static constexpr Engine::Color NormalButtonColor{0.17f, 0.22f, 1, 1};
    static constexpr Engine::Color HighlightedButtonColor{1, 0.92156863f, 0.015686275f, 1};

    ~QuillonAdminPanel() override;

    void ConstructQuillonAdminPanel();
    void NavigateToPath(const std::string& pathName);
    void ShowButtons();
    void ClearInputFields();
    void RefreshFieldValues(const std::string& pathName, const AdminMemberInfo* exceptionMemberInfo);
    void HandleContextChange(ServiceLocator::Context* context);

    // Path rules (ordinal): root = before the first "/", parent = before the last "/", label = after the last "/".
    static std::string GetRootPath(const std::string& fullPath);
    static std::string GetParentPath(const std::string& fullPath);
    std::vector<std::string> GetPathNames() const;
    std::vector<std::string> GetInputFieldNames(const std::string& pathName) const;
    std::vector<std::string> GetMethodsWithAdminMethodAttribute(const std::string& pathName) const;
    std::vector<std::string> GetChildDirectories(const std::string& pathName) const;

    // What tests and the overlay look at.
    const std::string& SelectedPath() const { return _selectedPath; }
    bool IsPathOpen() const;
    Engine::Text* Title() const { return _title; }
    Engine::Button* BackButton() const { return _backButton; }
    // The root buttons, method buttons and sub-menu buttons shown now, by label, in order.
    std::vector<Engine::Button*> RootButtons() const;
    std::vector<Engine::Button*> MethodButtons() const;
    AdminEditor* Editor(const std::string& label) const;
    std::size_t EditorCount() const { return _fields.size(); }
    static std::string ButtonLabel(const Engine::Button* button);

protected:
    // Builds the page's object tree under its own object (a rectangle filling its parent).
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void AddButton(const std::string& pathName);
    void AddDirectoryButton(const std::string& path);
    void AddMethodButton(const std::string& path);
    void AddEditor(const AdminMemberInfo* member, const std::string& paramName, const std::string& fullPath);
    void AddButtonToText(AdminEditor* editor, const std::string& pathName);
    void TextButtonClicked(AdminEditor* editor, const std::string& path);
    void OnMethodTapped(const std::string& path, Engine::Button* button);
    static void SetButtonColor(Engine::Button* button, bool isHighlighted);
    static bool IsPinned(const std::string& path);
    void Layout();

    Engine::GameObject* _inputScrollView = nullptr;
    Engine::RectTransform* _inputPanel = nullptr;
    Engine::GridLayoutGroup* _inputGridLayoutGroup = nullptr;
    Engine::ScrollRect* _buttonScrollRect = nullptr;
    Engine::GridLayoutGroup* _buttonGridLayoutGroup = nullptr;
    Engine::GameObject* _buttonPanel = nullptr;
    Engine::Button* _backButton = nullptr;
    Engine::GridLayoutGroup* _methodGridLayoutGroup = nullptr;
    Engine::Text* _title = nullptr;

    std::string _selectedPath;
    std::map<std::string, Engine::WeakHandle<AdminEditor>> _fields;
    bool _isButtonHeldTooLong = false;
    double _buttonDownTime = 0;
    bool _started = false;
    bool _following = false;
};

// The framework tab's button: active only while something is registered; when it hides itself while the framework
// page shows, the main page comes back.
class AdminEmptyChecker : public Engine::Component {
public:
    static constexpr Engine::Color InactiveColor{0.51f, 0.506f, 0.514f, 1};

    AdminEmptyChecker(Engine::GameObject* mainPanel, Engine::GameObject* qlPanel, Engine::Button* qlButton);
    ~AdminEmptyChecker() override;
    void CheckAndDisableButtonIfEmpty();
    void HandleContextChange(ServiceLocator::Context* context);

protected:
    void Start() override;

private:
    Engine::WeakHandle<Engine::GameObject> _mainPanel;
    Engine::WeakHandle<Engine::GameObject> _qlPanel;
    Engine::WeakHandle<Engine::Button> _qlButton;
    bool _following = false;
};

}  // namespace Kovrin::Quillon::Admin
