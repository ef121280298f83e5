#pragma once
// The admin overrides of remote values and the admin page that edits them. Overrides are the top layer of every
// remote-configuration look-up (RemoteConfigManager::Values): a key overridden here reads the override, whatever was
// fetched. They are stored as value-set text in the super-user store, so they survive restarts while admin mode stays
// on, and they are loaded when admin mode is configured, each only when it differs from the value in force then.
//
// The value in force of a key is the look-up with the key's own override taken out. An override equal to it is never
// kept: an edit back to the value in force removes the override and its row. The value field shows what the chosen
// key reads now (its override included), indented; an edited text is compacted before it is compared and kept.
//
// RemoteConfigPanel holds the page's logic (the key list with its category titles and search filter, the value field,
// the rows of overridden keys, the buttons); what it shows goes through IRemoteConfigPanelView, which a thin engine
// view implements (RemoteConfigPanelView.h) and tests fake. One panel is registered per run: the first created, or the
// one that AddUpdatedParameter finds under the admin panel object.
//
//   RemoteConfigPanel::AddUpdatedParameter("DUZ_active_mediations", "[\"max\"]");   // from another admin page
//   RemoteConfigPanel::RemoveUpdatedParameter("DUZ_active_mediations");
//
// Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kovrin::Tamber::Admin {

// What the page shows; the presenter calls these, never the other way round except through its operations.
class IRemoteConfigPanelView {
public:
    virtual ~IRemoteConfigPanelView() = default;
    // Replaces the key list's entries.
    virtual void SetOptions(const std::vector<std::string>& options) = 0;
    // Chooses an entry of the key list without telling the presenter.
    virtual void SelectOption(int index) = 0;
    virtual void SetValueText(const std::string& text) = 0;
    virtual void AddRow(const std::string& key) = 0;
    virtual void RemoveRow(const std::string& key) = 0;
    // The labels of the SDK-keys and unused-keys switches ("SHOW" or "HIDE").
    virtual void SetSwitchLabels(const std::string& tamberParams, const std::string& unusedParams) = 0;
    // The entries of the opened list that cannot be chosen (the titles).
    virtual void SetNonInteractiveEntries(const std::vector<int>& indices) = 0;
};

class RemoteConfigPanel {
public:
    static constexpr const char* SDK_PREFIX = "DUZ_";
    static constexpr const char* TAMBER_TITLE = "TAMBER";
    static constexpr const char* UNUSED_TITLE = "UNUSED";
    static constexpr const char* OTHERS_CATEGORY = "Others";
    static constexpr const char* OBSOLETE_CATEGORY = "Obsolete";
    static constexpr const char* SHOW = "SHOW";
    static constexpr const char* HIDE = "HIDE";

    explicit RemoteConfigPanel(IRemoteConfigPanelView& view);
    ~RemoteConfigPanel();
    RemoteConfigPanel(const RemoteConfigPanel&) = delete;
    RemoteConfigPanel& operator=(const RemoteConfigPanel&) = delete;

    // ---- shared operations ----

    // Loads the stored overrides, keeping those that differ from the value in force now.
    static void ParseCustomRemoteConfigParams();
    // Sets (or, with the value in force, clears) an override from another admin page; builds the registered panel
    // first when none is, and refuses with an error line when there is no panel at all. Tells no listener.
    static void AddUpdatedParameter(const std::string& paramName, const std::string& value);
    // Clears an override (and its row, when a panel is registered); nothing when the key has none.
    static void RemoveUpdatedParameter(const std::string& paramName);
    // Writes the overrides to the super-user store (empty text for none).
    static void SaveRemotePanelValues();
    // The registered panel, or null.
    static RemoteConfigPanel* Instance();
    // The value in force of a key: the look-up without the key's own override; empty text when no layer has one.
    static std::string ValueInForce(std::string_view key);
    // Finds the panel under the admin panel object, inactive ones included (the view module sets it; tests replace
    // it). Null result: there is none.
    static inline std::function<RemoteConfigPanel*()> PanelLocator;

    // ---- the page ----

    // The page became active for the first time: registers it unless a panel is registered, notes whether it has a
    // search field, and builds it.
    void Create(bool withSearchField);
    // Builds the page: one row per override, then the key list.
    void Build();

    void Fetch();
    void SetDefaults();
    void ResetAll();
    void SwitchTamberParams();
    void SwitchUnusedParams();
    void OnSearchChanged(const std::string& text);
    void DropdownValueChanged(int index);
    void InputFieldValueChanged(const std::string& text);
    void SelectModifiedValue(const std::string& key);
    void RemoveModifiedValue(const std::string& key);
    void DisableCategorySeparators();

    // What the page holds (tests and the view).
    const std::vector<std::string>& Rows() const { return _rows; }
    const std::vector<std::string>& ShownOptions() const { return _shownOptions; }
    const std::vector<int>& TitleIndices() const { return _titleIndices; }
    int SelectedIndex() const { return _selected; }
    // The selected entry's text, or "" for none.
    std::string Caption() const;
    bool HasSearchField() const { return _hasSearchField; }

    // No registered panel, the fetch listener forgotten. The overrides are the remote configuration's.
    static void ResetForTesting();

private:
    static void RevisitRowsAfterFetch();

    void RefreshDropdown();
    void ApplySearchFilter();
    void Select(int index);
    void ShowValueOf(std::string_view key);
    void AddRowFor(const std::string& key);
    void RemoveRowFor(const std::string& key);
    bool IsTitle(int shownIndex) const;

    IRemoteConfigPanelView& _view;
    std::vector<std::string> _rows;
    bool _showTamberParams = false;
    bool _showUnusedParams = false;
    bool _hasSearchField = false;
    std::string _searchText;
    std::vector<std::string> _allOptions;
    std::vector<int> _allTitleIndices;
    std::vector<std::string> _shownOptions;
    std::vector<int> _titleIndices;
    int _selected = -1;
};

}  // namespace Kovrin::Tamber::Admin
