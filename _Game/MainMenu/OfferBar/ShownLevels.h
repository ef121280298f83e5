#pragma once
// What both home offers keep: the saved list of levels at which an offer opened by itself ({"s": [...]} in
// "Default", in the order of opening, without repeats; an unreadable record reads as empty), and the offer's
// configuration record, the built-in resource read as the default of its remote key. Main thread.

#include <string>
#include <vector>

#include "Tamber/Json/TamberJson.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Economy/EconomySupport.h"

namespace Lexaline::MainMenu::OfferBar {

struct ShownLevelsRecord {
    std::vector<int> _shownLevels;
    TAMBER_JSON_RECORD(ShownLevelsRecord, TAMBER_JSON_FIELD(_shownLevels, Kovrin::Tamber::Tools::JsonAlias("s")))
};

class ShownLevels {
public:
    explicit ShownLevels(std::string saveKey) : _saveKey(std::move(saveKey)) {}
    void Load();
    bool Contains(int level) const;
    // Appends the level (once) and saves the record at once.
    void Mark(int level);
    const std::vector<int>& Levels() const { return _record._shownLevels; }

private:
    std::string _saveKey;
    ShownLevelsRecord _record;
};

// The built-in record `resource` read as a TConfig (TConfig{} when it is missing or unreadable).
template <class TConfig>
TConfig ReadLocalConfig(const std::string& resource) {
    return Economy::EconomySupport::ReadResource<TConfig>(resource).value_or(TConfig{});
}

// The remote value of `key` read as a TConfig, with the built-in record as the default.
template <class TConfig, class TKey>
TConfig ReadRemoteConfig(const TKey& key, const std::string& resource) {
    return Kovrin::Tamber::Core::RemoteConfigManager::GetJsonClass<TConfig>(key, ReadLocalConfig<TConfig>(resource));
}

}  // namespace Lexaline::MainMenu::OfferBar
