#pragma once
// The admin page of remote-value overrides on the engine widgets: a search field, the key drop-down, the value field,
// the buttons (fetch, use defaults, reset all, the SDK-keys and unused-keys switches) and one row per overridden key
// with a select and a delete button. It is built in code under its object and holds no logic of its own: every
// control calls the RemoteConfigPanel presenter it owns, which tells it what to show.
//
//   auto* view = adminPage->AddComponent<RemoteConfigPanelView>();   // built and registered when first enabled
//
// The key drop-down tells the presenter when its list opens, so that the category titles in it cannot be chosen.
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Dropdown.h"
#include "Engine/Widgets/InputField.h"
#include "Tamber/SuperUser/RemoteConfigPanel.h"

namespace Engine {
class Text;
}

namespace Kovrin::Tamber::Admin {

// A drop-down that announces the opening of its list.
class RemoteConfigKeyDropdown : public Engine::Dropdown {
public:
    Engine::Notification<> onOpened;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnSubmit(Engine::BaseEventData& eventData) override;
};

class RemoteConfigPanelView : public Engine::Component, public IRemoteConfigPanelView {
public:
    static constexpr float RowHeight = 90;

    RemoteConfigPanelView();
    ~RemoteConfigPanelView() override;

    // The presenter; made with the view, registered at the first enable (or by AddUpdatedParameter).
    RemoteConfigPanel& Presenter() { return *_presenter; }

    // Widgets (null until built).
    Engine::InputField* SearchField() const { return _search; }
    RemoteConfigKeyDropdown* KeyDropdown() const { return _dropdown; }
    Engine::InputField* ValueField() const { return _value; }
    Engine::Button* FetchButton() const { return _fetch; }
    Engine::Button* UseDefaultsButton() const { return _useDefaults; }
    Engine::Button* ResetAllButton() const { return _resetAll; }
    Engine::Button* TamberParamsButton() const { return _tamberParams; }
    Engine::Button* UnusedParamsButton() const { return _unusedParams; }
    // The row object of an overridden key, or null.
    Engine::GameObject* Row(const std::string& key) const;

    // Builds the widgets (once); with the search field unless asked otherwise.
    void BuildWidgets(bool withSearchField);

    void OnEnable() override;

    // IRemoteConfigPanelView
    void SetOptions(const std::vector<std::string>& options) override;
    void SelectOption(int index) override;
    void SetValueText(const std::string& text) override;
    void AddRow(const std::string& key) override;
    void RemoveRow(const std::string& key) override;
    void SetSwitchLabels(const std::string& tamberParams, const std::string& unusedParams) override;
    void SetNonInteractiveEntries(const std::vector<int>& indices) override;

private:
    std::unique_ptr<RemoteConfigPanel> _presenter;
    bool _built = false;
    Engine::InputField* _search = nullptr;
    RemoteConfigKeyDropdown* _dropdown = nullptr;
    Engine::InputField* _value = nullptr;
    Engine::Button* _fetch = nullptr;
    Engine::Button* _useDefaults = nullptr;
    Engine::Button* _resetAll = nullptr;
    Engine::Button* _tamberParams = nullptr;
    Engine::Button* _unusedParams = nullptr;
    Engine::Text* _tamberParamsText = nullptr;
    Engine::Text* _unusedParamsText = nullptr;
    Engine::GameObject* _rowsContainer = nullptr;
    std::vector<std::pair<std::string, Engine::WeakHandle<Engine::GameObject>>> _rows;
};

}  // namespace Kovrin::Tamber::Admin
