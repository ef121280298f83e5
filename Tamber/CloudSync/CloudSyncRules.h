#pragma once
// The prepared rule maps cloud sync works from, built once per run: the tracked preference keys and persistent-data
// entries with their configs, the selection rules (which copy wins as a whole), the combination rules (entry by
// entry), the linked keys of combination entries and the combinator names of Custom rules. The SDK's built-in keys
// and rules come first and win over the game's; every map keeps insertion order.
//
//   CloudSyncRules rules(config.SelectByIAPAmount);
//   rules.PrepareDataEntryRules(config);

#include <set>
#include <string>
#include <vector>

#include "Tamber/CloudSync/CloudSyncConfig.h"
#include "Tamber/Json/JsonObject.h"
#include "Tamber/Json/OrderedMap.h"

namespace Kovrin::Tamber::Core {

class CloudSyncRules {
public:
    // The built-in tracked keys, combination rules and (with selectByIAPAmount) selection rule.
    explicit CloudSyncRules(bool selectByIAPAmount = false);

    // Adds the record's keys and rules after the built-in ones (built-ins first): repeated keys keep the
    // first config and rule, rules of untracked entries are dropped silently, a selection rule other than Higher or
    // Lower is reported (UnsupportedSelectionRule) and dropped, a Custom rule needs a combinator name and a String
    // entry.
    void PrepareDataEntryRules(const CloudPrefsConfig& config);

    bool IsConfigTracked(const KeyComparisonInfo& rule) const;
    bool IsCustomRuleEligible(const KeyComparisonInfo& rule) const;
    // Whether the entry key names a tracked preference or a tracked entry of a tracked domain.
    bool IsTracked(const std::string& entryKey) const;
    // The entry's config; null for an untracked entry.
    const KeyConfig* FindConfig(const std::string& entryKey) const;

    KeyConfigDict trackedKeyConfigs;
    DomainConfigDict trackedDomainConfigs;
    Tools::OrderedMap<std::string, ComparisonType> combination;
    Tools::OrderedMap<std::string, ComparisonType> selection;
    std::set<std::string> linkedKeysSet;
    Tools::OrderedMap<std::string, std::vector<std::string>> linkedKeysMap;
    Tools::OrderedMap<std::string, std::string> customCombinatorTypeRefs;
};

// The check every cloud value passes before it is written locally (cloud data is outside input): its JSON kind must
// match the entry's data type (an integer for Int, a number for Float, a text for String), Int values must fit
// int32, Float values must be finite; the SDK's counters and revenue totals must not be negative and stay below a
// bound, "DUZ.Group" within 0-99, and the timed-right texts ("DUZ.TempNoAds", "DUZ.TmpPro") must be empty or in
// the form the user-data service writes them. Empty when the value passes, else the reason.
std::string CheckCloudValue(const std::string& entryKey, const KeyConfig& config, const Tools::JsonObject& value);

// The bounds of that check.
inline constexpr std::int64_t MaxCloudCounter = 1'000'000'000;
inline constexpr double MaxCloudRevenue = 10'000'000.0;

}  // namespace Kovrin::Tamber::Core
