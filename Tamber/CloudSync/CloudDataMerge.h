#pragma once
// The merge of fetched cloud data into the device's values. Selection rules decide once, for the whole fetch,
// whether the cloud's copy wins (for example the copy with more money spent); the cloud's copy is then written
// except the entries that have a combination rule or are linked to one. Combination rules then decide entry by
// entry (the higher counter, the first install date, the device's own properties) or hand both texts to a custom
// combinator; linked keys move with their parent. The outcome is written into the preferences store and persistent
// data, returned as the map of changed entries, and summed up in one "user_data_report" of type
// "conflict_resolution" whose conflict texts are packed into chunks "c0", "c1", ... (95 characters, at most 16).
//
// Cloud data is outside input: every value is checked (CheckCloudValue) before it is written. A value that fails
// is skipped, the local value stays, and the conflict report carries "<key>:rejected:<reason>".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tamber/CloudSync/CloudSyncRules.h"
#include "Tamber/CloudSync/TypeOperators.h"
#include "Tamber/Json/JsonObject.h"

namespace Kovrin::Tamber::Core {

class CloudDataMerge {
public:
    CloudDataMerge(const CloudSyncRules& rules, const TypeOperatorSet& prefsOperators,
                   const TypeOperatorSet& persistentDataOperators);

    // The whole merge; `source` goes into the report. Saves the preferences and every persistent-data domain.
    Tools::JsonMap SetUserPrefs(const Tools::JsonMap& cloudData, std::string_view source);

    // The operator's CheckIfSuperior for the entry: 1 the cloud wins, -1 the local value wins, 0 equal.
    int Comparison(const std::string& entryKey, ComparisonType comparison, const Tools::JsonObject& fetchedValue);
    // The local value of a tracked entry that exists locally; none otherwise or when reading fails.
    std::optional<Tools::JsonObject> GetLocalValue(const std::string& entryKey);
    std::string ConflictValueSuffix(const std::string& entryKey, const Tools::JsonObject& cloudValue);

    // "_" for an absent or empty text; longer than max: the first max-2 characters (UTF-16 units) and "..".
    static std::string Truncate(const std::optional<std::string>& text, std::size_t max);
    static std::vector<std::string> PackConflictChunks(const std::vector<std::string>& items, std::size_t maxChars,
                                                       std::size_t maxChunks);

    // What the last SetUserPrefs decided (for tests and the report).
    bool LastCloudWon() const { return _cloudWon; }
    const std::vector<std::string>& LastConflicts() const { return _conflicts; }

private:
    struct Entry {
        TypeOperator* op = nullptr;
        const KeyConfig* config = nullptr;
        std::string key;
        std::string domain;
    };
    // The operator and config of a tracked entry (op null for an untracked one).
    Entry Resolve(const std::string& entryKey) const;
    // The value's text as the conflict texts show it.
    static std::string ValueText(const Tools::JsonObject& value, bool isFloat);
    // False (and the rejection reported once) when the cloud value fails its check.
    bool Accept(const std::string& entryKey, const Entry& entry, const Tools::JsonObject& value);

    void ApplyServerDataExceptCombinationEntries(const Tools::JsonMap& cloud, Tools::JsonMap& changed);
    void HandleComparisonRules(const Tools::JsonMap& cloud, Tools::JsonMap& changed);
    void ApplyLinkedKeys(const std::string& parentKey, const Tools::JsonMap& cloud, Tools::JsonMap& changed);
    void ApplyCustomRule(const std::string& entryKey, const Tools::JsonObject& serverValue, Tools::JsonMap& changed,
                         std::string& reason, bool& changeHappened);

    const CloudSyncRules& _rules;
    TypeOperatorSet _prefs;
    TypeOperatorSet _persistent;
    bool _cloudWon = false;
    std::vector<std::string> _conflicts;
    std::vector<std::string> _rejected;
};

}  // namespace Kovrin::Tamber::Core
