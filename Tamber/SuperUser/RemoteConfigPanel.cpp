/*
 * Edits the override layer of the remote configuration and keeps the page's rows, key list and
 * value field in step with it. Most edits follow one path: take the key's override out, compare
 * the new text with the value in force, put an override back or drop its row, then save. The key
 * list is built in two stages, RefreshDropdown gathering the titled sections and ApplySearchFilter
 * deriving the shown entries and choosing one. The static operations reach the page through a
 * single registered pointer, which does not own the panel.
 */
#include "Tamber/SuperUser/RemoteConfigPanel.h"

#include <algorithm>
#include <map>
#include <utility>

#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/RemoteConfig/ConfigText.h"
#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/SuperUser/SuperUser.h"

namespace Kovrin::Tamber::Admin {

namespace {

using Core::BaseRemoteConfigManager;
using Core::ConfigText;
using Core::Log;
using Core::RemoteConfigManager;
using Core::ValueSet;
using Core::ValueSetText;
using Core::Internal::Tag;
using Tools::TamberJson;
using Tools::Internal::ListenerControlExtensions;

// Returns a reference to the pointer, so callers register or clear a panel by assigning to it.
RemoteConfigPanel*& Registered() {
    static RemoteConfigPanel* panel = nullptr;
    return panel;
}

// The live map the look-ups read, not a copy: a change here counts from the next look-up, before
// anything is saved.
ValueSet& Overrides() { return RemoteConfigManager::Values; }

// Takes the key's override out; the text it had, or none.
std::optional<std::string> TakeOverride(std::string_view key) {
    ValueSet& overrides = Overrides();
    const auto it = overrides.find(key);
    if (it == overrides.end()) return std::nullopt;
    std::string text = std::move(it->second);
    overrides.erase(it);
    return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

RemoteConfigPanel::RemoteConfigPanel(IRemoteConfigPanelView& view) : _view(view) {}

RemoteConfigPanel::~RemoteConfigPanel() {
    // A panel that was not the registered one can be destroyed without unregistering the other.
    if (Registered() == this) Registered() = nullptr;
}

RemoteConfigPanel* RemoteConfigPanel::Instance() { return Registered(); }

// Works by removing the override for the length of one look-up. With an override "5" over a
// fetched "3", it takes "5" out, reads "3" and puts "5" back. Because the map changes meanwhile,
// don't call this while iterating over Overrides(). A missing value and an empty one give the same
// result.
std::string RemoteConfigPanel::ValueInForce(std::string_view key) {
    std::optional<std::string> own = TakeOverride(key);
    std::optional<std::string> value = RemoteConfigManager::GetStringValue(key);
    if (own) Overrides().insert_or_assign(std::string(key), std::move(*own));
    return value.value_or(std::string());
}

// ---- shared operations ----

void RemoteConfigPanel::ParseCustomRemoteConfigParams() {
    ValueSet stored;
    try {
        stored = ValueSetText::Read(SuperUser::GetModifiedRemoteConfigString());
    } catch (const std::exception& error) {
        Log::Warning(Tag::ADMIN, std::string("The stored admin overrides do not read and are skipped: ") + error.what());
        return;
    }
    for (auto& [key, text] : stored) {
        // A stored "5" is dropped when the configuration now gives "5" by itself, and becomes an
        // override when it gives "3". No rows are added here; Build makes them from the map.
        if (text != ValueInForce(key)) Overrides().insert_or_assign(key, std::move(text));
    }
}

void RemoteConfigPanel::AddUpdatedParameter(const std::string& paramName, const std::string& value) {
    RemoteConfigPanel* panel = Registered();
    if (!panel) {
        panel = PanelLocator ? PanelLocator() : nullptr;
        if (!panel) {
            Log::Error(Tag::DATA, "Couldn't add custom remote value, super user is not active");
            return;
        }
        Registered() = panel;
        // Must run before the key's override is taken out below: Build adds a row per override
        // present, and the code after it relies on an existing override already having its row.
        panel->Build();
    }
    const bool had = TakeOverride(paramName).has_value();
    if (panel->Caption() == paramName) panel->_view.SetValueText(TamberJson::Prettify(value));
    if (value != ValueInForce(paramName)) {
        if (!had) panel->AddRowFor(paramName);
        Overrides().insert_or_assign(paramName, value);
    } else {
        // The key had no override and needs none, so there is nothing to store.
        if (!had) return;
        panel->RemoveRowFor(paramName);
    }
    SaveRemotePanelValues();
}

void RemoteConfigPanel::RemoveUpdatedParameter(const std::string& paramName) {
    if (!TakeOverride(paramName)) return;
    if (RemoteConfigPanel* panel = Registered()) {
        panel->RemoveRowFor(paramName);
        // The override is already gone, so the field now shows the value that lay beneath it.
        if (panel->Caption() == paramName) panel->ShowValueOf(paramName);
    }
    SaveRemotePanelValues();
}

void RemoteConfigPanel::SaveRemotePanelValues() {
    const ValueSet& overrides = Overrides();
    SuperUser::SetModifiedRemoteConfigString(overrides.empty() ? std::string() : ValueSetText::Write(overrides));
}

void RemoteConfigPanel::RevisitRowsAfterFetch() {
    RemoteConfigPanel* panel = Registered();
    if (!panel) return;
    // A copy, because RemoveRowFor erases from _rows during the loop.
    const std::vector<std::string> rows = panel->_rows;
    for (const std::string& key : rows) {
        std::optional<std::string> own = TakeOverride(key);
        if (!own) continue;
        // The fetch may have caught up with an override. If "5" was set over "3" and the fetch now
        // brings "5", the override stays out and its row goes; if it brings "4", the override is
        // put back.
        if (*own == ValueInForce(key)) {
            panel->RemoveRowFor(key);
        } else {
            Overrides().insert_or_assign(key, std::move(*own));
        }
    }
    SaveRemotePanelValues();
}

// ---- the page ----

void RemoteConfigPanel::Create(bool withSearchField) {
    if (!Registered()) {
        Registered() = this;
        _hasSearchField = withSearchField;
        Build();
    }
}

void RemoteConfigPanel::Build() {
    for (const auto& [key, text] : Overrides()) AddRowFor(key);
    RefreshDropdown();
}

void RemoteConfigPanel::Fetch() {
    RemoteConfigManager::Fetch();
    // One listener for all presses: every later fetch revisits the rows once.
    const Tools::Listener<>::Function revisit = ENGINE_STATIC_CALLBACK(RemoteConfigPanel::RevisitRowsAfterFetch);
    if (!BaseRemoteConfigManager::OnFetchSucceeded.Contains(revisit)) RemoteConfigManager::AddFetchListener(revisit);
}

void RemoteConfigPanel::SetDefaults() {
    // Clears the rows first, so that adding one below does not double a row left from an earlier
    // edit, and the defaults are compared with values free of those edits.
    ResetAll();
    for (const auto& [key, raw] : BaseRemoteConfigManager::_Defaults) {
        // A default already in force needs no override: with default "3", a fetched "5" gets the
        // override "3", while a fetched "3" gets none.
        if (raw == ValueInForce(key)) continue;
        AddRowFor(key);
        Overrides().insert_or_assign(key, raw);
    }
    SaveRemotePanelValues();
}

void RemoteConfigPanel::ResetAll() {
    // A copy, because RemoveModifiedValue shortens _rows. The save after the loop also covers a
    // page without rows.
    const std::vector<std::string> rows = _rows;
    for (const std::string& key : rows) RemoveModifiedValue(key);
    SaveRemotePanelValues();
}

void RemoteConfigPanel::SwitchTamberParams() {
    _showTamberParams = !_showTamberParams;
    // A label names what the next press does, so a section now shown reads HIDE.
    _view.SetSwitchLabels(_showTamberParams ? HIDE : SHOW, _showUnusedParams ? HIDE : SHOW);
    RefreshDropdown();
}

void RemoteConfigPanel::SwitchUnusedParams() {
    _showUnusedParams = !_showUnusedParams;
    _view.SetSwitchLabels(_showTamberParams ? HIDE : SHOW, _showUnusedParams ? HIDE : SHOW);
    RefreshDropdown();
}

void RemoteConfigPanel::OnSearchChanged(const std::string& text) {
    _searchText = text;
    ApplySearchFilter();
}

void RemoteConfigPanel::DropdownValueChanged(int index) {
    // The index counts entries of the filtered list, titles included, not of _allOptions.
    if (index < 0 || index >= static_cast<int>(_shownOptions.size())) return;
    _selected = index;
    ShowValueOf(_shownOptions[static_cast<std::size_t>(index)]);
}

void RemoteConfigPanel::InputFieldValueChanged(const std::string& text) {
    const std::string key = Caption();
    // Compacted before the comparison, so the indentation added for display does not count as a
    // change.
    const std::string value = TamberJson::Uglify(text);
    if (!key.empty()) {
        const bool had = TakeOverride(key).has_value();
        if (value != ValueInForce(key)) {
            // An existing override already has its row; only a new one adds a row.
            if (!had) AddRowFor(key);
            Overrides().insert_or_assign(key, value);
            SaveRemotePanelValues();
        } else if (had) {
            RemoveRowFor(key);
            SaveRemotePanelValues();
        }
    }
    // Features read their keys again at once.
    ListenerControlExtensions::SafeInvoke(BaseRemoteConfigManager::OnFetchCompleted, true);
    ListenerControlExtensions::SafeInvoke(BaseRemoteConfigManager::OnFetchSucceeded);
}

void RemoteConfigPanel::SelectModifiedValue(const std::string& key) {
    // SDK keys are hidden at first. The switch rebuilds _shownOptions, so it has to come before
    // the search below. A key still not listed, for instance one the search filter hides, leaves
    // the selection as it was.
    if (StartsWith(key, SDK_PREFIX) && !_showTamberParams) SwitchTamberParams();
    const auto it = std::find(_shownOptions.begin(), _shownOptions.end(), key);
    if (it != _shownOptions.end()) Select(static_cast<int>(it - _shownOptions.begin()));
}

void RemoteConfigPanel::RemoveModifiedValue(const std::string& key) {
    TakeOverride(key);
    RemoveRowFor(key);
    // Comes after the override is taken out, since ShowValueOf reads through the override layer.
    if (Caption() == key) ShowValueOf(key);
    SaveRemotePanelValues();
}

void RemoteConfigPanel::DisableCategorySeparators() { _view.SetNonInteractiveEntries(_titleIndices); }

std::string RemoteConfigPanel::Caption() const {
    if (_selected < 0 || _selected >= static_cast<int>(_shownOptions.size())) return {};
    return _shownOptions[static_cast<std::size_t>(_selected)];
}

void RemoteConfigPanel::RefreshDropdown() {
    std::vector<std::string> unused;
    std::vector<std::string> sdk;
    std::map<std::string, std::vector<std::string>> categories;
    const auto& all = Core::RC::All();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const Core::RC& record = **it;
        std::string key(record.Key());
        // Tested before the prefix, so an unused SDK key is listed under the unused title and not
        // among the SDK keys.
        if (!record.IsUsed()) {
            unused.push_back(std::move(key));
        } else if (StartsWith(key, SDK_PREFIX)) {
            sdk.push_back(std::move(key));
        } else {
            categories[record.GetCategory()].push_back(std::move(key));
        }
    }
    std::sort(unused.begin(), unused.end());
    std::sort(sdk.begin(), sdk.end());

    _allOptions.clear();
    _allTitleIndices.clear();
    auto section = [this](std::string title, std::vector<std::string> keys) {
        // Recorded before the title is appended, so the index is the title's own. A first section
        // with two keys followed by one with a single key gives title indices 0 and 3 in a list of
        // five entries.
        _allTitleIndices.push_back(static_cast<int>(_allOptions.size()));
        _allOptions.push_back(std::move(title));
        std::sort(keys.begin(), keys.end());
        for (std::string& key : keys) _allOptions.push_back(std::move(key));
    };
    if (_showTamberParams) section(TAMBER_TITLE, sdk);
    for (auto& [name, keys] : categories) {
        // The map yields the categories sorted by name. Others is held back to follow them, and
        // keys of the obsolete category are not listed.
        if (name != OTHERS_CATEGORY && name != OBSOLETE_CATEGORY) section(name, std::move(keys));
    }
    if (const auto others = categories.find(OTHERS_CATEGORY); others != categories.end()) {
        section(OTHERS_CATEGORY, std::move(others->second));
    }
    if (_showUnusedParams) section(UNUSED_TITLE, unused);
    ApplySearchFilter();
}

void RemoteConfigPanel::ApplySearchFilter() {
    const std::string search = _hasSearchField ? ConfigText::ToLower(ConfigText::Trim(_searchText)) : std::string();
    _shownOptions.clear();
    _titleIndices.clear();
    if (search.empty()) {
        _shownOptions = _allOptions;
        _titleIndices = _allTitleIndices;
    } else {
        for (std::size_t t = 0; t < _allTitleIndices.size(); ++t) {
            const auto begin = static_cast<std::size_t>(_allTitleIndices[t]);
            // A section runs up to the next title, or to the end of the list. With titles at 0 and
            // 3 among five entries, the keys are 1 to 2 and then 4.
            const std::size_t end =
                t + 1 < _allTitleIndices.size() ? static_cast<std::size_t>(_allTitleIndices[t + 1]) : _allOptions.size();
            std::vector<std::string> matches;
            for (std::size_t i = begin + 1; i < end; ++i) {
                if (ConfigText::ToLower(_allOptions[i]).find(search) != std::string::npos) {
                    matches.push_back(_allOptions[i]);
                }
            }
            // The search looks at keys, not titles, and a section without a match loses its title
            // too.
            if (matches.empty()) continue;
            // Title positions are counted anew, since the filtered list is shorter than the full
            // one.
            _titleIndices.push_back(static_cast<int>(_shownOptions.size()));
            _shownOptions.push_back(_allOptions[begin]);
            _shownOptions.insert(_shownOptions.end(), matches.begin(), matches.end());
        }
    }
    _view.SetOptions(_shownOptions);
    // Cleared before the early return, so Caption gives empty text when nothing is listed.
    // Otherwise the selection moves to the first key; an earlier choice is not kept.
    _selected = -1;
    if (_shownOptions.empty()) return;
    // Normally entry 0 is a title and the loop stops at the first key after it. In a list of
    // titles alone, 0 remains the choice.
    int first = 0;
    for (int i = 0; i < static_cast<int>(_shownOptions.size()); ++i) {
        if (!IsTitle(i)) {
            first = i;
            break;
        }
    }
    Select(first);
}

// The index must lie within _shownOptions, as it is not checked here. The value is shown
// explicitly because choosing an entry through the view does not call back into
// DropdownValueChanged.
void RemoteConfigPanel::Select(int index) {
    _selected = index;
    _view.SelectOption(index);
    ShowValueOf(_shownOptions[static_cast<std::size_t>(index)]);
}

void RemoteConfigPanel::ShowValueOf(std::string_view key) {
    // What the key reads now, its override included.
    _view.SetValueText(TamberJson::Prettify(RemoteConfigManager::GetStringValue(key).value_or(std::string())));
}

// Does not look for an existing row, so callers first make sure the key has none.
void RemoteConfigPanel::AddRowFor(const std::string& key) {
    _rows.push_back(key);
    _view.AddRow(key);
}

void RemoteConfigPanel::RemoveRowFor(const std::string& key) {
    const auto it = std::find(_rows.begin(), _rows.end(), key);
    // Without a row the view is not told either, so callers may use this for a key that was not
    // overridden.
    if (it == _rows.end()) return;
    _rows.erase(it);
    _view.RemoveRow(key);
}

bool RemoteConfigPanel::IsTitle(int shownIndex) const {
    return std::find(_titleIndices.begin(), _titleIndices.end(), shownIndex) != _titleIndices.end();
}

void RemoteConfigPanel::ResetForTesting() { Registered() = nullptr; }

namespace {
const Core::StaticStateReset resetForTesting{&RemoteConfigPanel::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Admin
