/*
 * Merges a fetched cloud map into the local tracked entries and returns the entries it changed.
 * Selection rules first pick a winning side. If the cloud wins, its values replace local ones,
 * except for entries under a combination rule and keys linked to another entry. Combination rules
 * then run whichever side won, and a linked key follows its parent entry. A value has to pass
 * Accept before it is written, and the conflicts and rejections gathered on the way are reported
 * in one analytics event before both stores are saved.
 */
#include "Tamber/CloudSync/CloudDataMerge.h"

#include <algorithm>
#include <charconv>
#include <typeinfo>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/CloudSync/DataCombinators.h"
#include "Tamber/CloudSync/UserDataErrors.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Crypto/Utf8.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Persistence/PersistentData.h"

namespace Kovrin::Tamber::Core {

using GameData::EventParam;
using Tools::JsonMap;
using Tools::JsonObject;

namespace {

// These sizes count UTF-16 units, as Truncate and PackConflictChunks do. One event carries at most
// 16 chunks of up to 95 units, as parameters c0 to c15.
constexpr std::size_t ValueTextLimit = 20;
constexpr std::size_t ChunkChars = 95;
constexpr std::size_t MaxChunks = 16;

// typeid on the reference yields the thrown object's own type, so a derived exception is reported
// under its own name and not as std::exception.
std::string ErrorText(const std::exception& e) { return Engine::DemangledName(typeid(e)) + ": " + e.what(); }

}  // namespace

CloudDataMerge::CloudDataMerge(const CloudSyncRules& rules, const TypeOperatorSet& prefsOperators,
                               const TypeOperatorSet& persistentDataOperators)
    : _rules(rules), _prefs(prefsOperators), _persistent(persistentDataOperators) {}

// A null op means the entry can't be merged: either no config matches the key or the chosen set
// has no operator for its data type. Callers test op before anything else, since a set op also
// guarantees the config that Accept dereferences.
CloudDataMerge::Entry CloudDataMerge::Resolve(const std::string& entryKey) const {
    Entry entry;
    entry.config = _rules.FindConfig(entryKey);
    if (!entry.config) return entry;
    const EntryKeyParts parts = TryGetDomainAndKey(entryKey);
    // A key that splits into domain and key belongs to persistent data; any other key is a
    // preference.
    const TypeOperatorSet& set = parts.found ? _persistent : _prefs;
    auto it = set.find(entry.config->dataType);
    entry.op = it == set.end() ? nullptr : it->second.get();
    entry.key = parts.key;
    entry.domain = parts.domain;
    return entry;
}

// Gives the text used in conflict reports. For a float entry, 0.1 held as a double is
// 0.10000000149011612; it equals its own single-precision value, so it prints as 0.1. A double
// that would lose digits as a float is printed in full.
std::string CloudDataMerge::ValueText(const JsonObject& value, bool isFloat) {
    if (value.IsFloat()) {
        // The shortest form of a double takes at most 24 characters, so to_chars can't run out of
        // room and its error code needs no check.
        char buffer[64];
        const double number = *value.FloatIf();
        // A float entry's own value reads back as its single-precision text.
        const auto result = isFloat && static_cast<double>(static_cast<float>(number)) == number
                                ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(number))
                                : std::to_chars(buffer, buffer + sizeof buffer, number);
        return std::string(buffer, result.ptr);
    }
    return value.ToString();
}

// Requires an entry with a config. The same key can be checked twice in one merge, for instance by
// a selection rule and again by a combination rule; each check returns false, but the rejection is
// logged and listed once.
bool CloudDataMerge::Accept(const std::string& entryKey, const Entry& entry, const JsonObject& value) {
    const std::string reason = CheckCloudValue(entryKey, *entry.config, value);
    if (reason.empty()) return true;
    if (std::find(_rejected.begin(), _rejected.end(), entryKey) == _rejected.end()) {
        _rejected.push_back(entryKey);
        _conflicts.push_back(entryKey + ":rejected:" + reason);
        Log::Warning(Internal::Tag::CLOUD, "Cloud value of '" + entryKey + "' rejected (" + reason + "); local value kept");
    }
    return false;
}

// Returns 1 when the cloud value is superior and 0 when the two are level; callers read other
// results as a win for the local side, which is also the answer when there is no operator.
int CloudDataMerge::Comparison(const std::string& entryKey, ComparisonType comparison, const JsonObject& fetched) {
    const Entry entry = Resolve(entryKey);
    if (!entry.op) return -1;
    return entry.op->CheckIfSuperior(entry.key, entry.domain, fetched, comparison);
}

// An unreadable local value looks the same as an absent one. The merge uses this result for
// conflict reports, so a read error here costs a report detail and doesn't stop the merge.
std::optional<JsonObject> CloudDataMerge::GetLocalValue(const std::string& entryKey) {
    try {
        const Entry entry = Resolve(entryKey);
        if (!entry.op || !entry.op->Has(entry.key, entry.domain)) return std::nullopt;
        return entry.op->GetPrefsUntyped(entry.key, entry.domain);
    } catch (...) {
        return std::nullopt;
    }
}

// Missing or empty text becomes "_", so a report field is never blank. The two dots count towards
// the limit: with max 20, a text of 25 units keeps its first 18 and ends in "..".
std::string CloudDataMerge::Truncate(const std::optional<std::string>& text, std::size_t max) {
    if (!text || text->empty()) return "_";
    const std::u16string units = Tools::Utf8::ToUtf16(*text);
    if (units.size() <= max) return *text;
    // The test on max keeps the unsigned subtraction from wrapping round to a huge length.
    return Tools::Utf8::FromUtf16(std::u16string_view(units).substr(0, max >= 2 ? max - 2 : 0)) + "..";
}

// Reads the local value at the time of the call, so call it before the entry is overwritten. Local
// 12 against cloud 40 gives ":L=12:C=40"; with no local value it gives ":L=_:C=40".
std::string CloudDataMerge::ConflictValueSuffix(const std::string& entryKey, const JsonObject& cloudValue) {
    const Entry entry = Resolve(entryKey);
    const bool isFloat = entry.config && entry.config->dataType == DataType::Float;
    const std::optional<JsonObject> local = GetLocalValue(entryKey);
    const std::optional<std::string> localText =
        local ? std::optional<std::string>(ValueText(*local, isFloat)) : std::nullopt;
    return ":L=" + Truncate(localText, ValueTextLimit) + ":C=" + Truncate(ValueText(cloudValue, isFloat), ValueTextLimit);
}

// Joins items with ';' in their given order, without splitting an item across chunks. An item
// longer than a whole chunk is truncated first.
std::vector<std::string> CloudDataMerge::PackConflictChunks(const std::vector<std::string>& items,
                                                           std::size_t maxChars, std::size_t maxChunks) {
    std::vector<std::string> chunks;
    if (items.empty()) return chunks;
    std::string buffer;
    const auto length = [](const std::string& s) { return Tools::Utf8::ToUtf16(s).size(); };
    for (const std::string& raw : items) {
        const std::string item = length(raw) > maxChars ? Truncate(raw, maxChars) : raw;
        // The extra 1 is the separator. With a limit of 95, a buffer of 60 still takes an item of
        // 34 (60 + 34 + 1 = 95), while one of 35 starts a new chunk.
        if (!buffer.empty() && length(buffer) + length(item) + 1 > maxChars) {
            chunks.push_back(std::move(buffer));
            // A moved-from string has unspecified content, so it is cleared before it is filled
            // again.
            buffer.clear();
            // Once the chunk limit is reached, the current item and all later ones are dropped.
            if (chunks.size() >= maxChunks) return chunks;
        }
        if (!buffer.empty()) buffer += ';';
        buffer += item;
    }
    if (!buffer.empty() && chunks.size() < maxChunks) chunks.push_back(std::move(buffer));
    return chunks;
}

JsonMap CloudDataMerge::SetUserPrefs(const JsonMap& cloudData, std::string_view source) {
    JsonMap changed;
    // Both lists belong to a single merge. A key left in _rejected would silence its warning in
    // the next one.
    _conflicts.clear();
    _rejected.clear();

    // Selection: the first rule whose entry tells the two copies apart decides.
    bool cloudWins = false;
    std::string decidingText = "none";
    for (const auto& [entryKey, rule] : _rules.selection) {
        const Entry entry = Resolve(entryKey);
        // A rule whose entry can't be resolved has no say, and the next rule gets its turn.
        if (!entry.op) continue;
        auto cloud = cloudData.find(entryKey);
        if (cloud != cloudData.end()) {
            if (!Accept(entryKey, entry, cloud->second)) break;  // a forged figure never makes the cloud win
            const int v = Comparison(entryKey, rule, cloud->second);
            // Level copies decide nothing, so the next rule is tried; if no rule decides, the
            // local side wins.
            if (v == 0) continue;
            cloudWins = v == 1;
            decidingText = entryKey + ":" + ToString(rule) + ":" + (cloudWins ? "cloud" : "local") +
                           ConflictValueSuffix(entryKey, cloud->second);
            break;
        }
        // A value that exists locally but not in the cloud settles the choice for the local side,
        // with "sel_rule" left at "none". If neither side has it, the next rule is tried.
        if (entry.op->Has(entry.key, entry.domain)) break;
    }
    _cloudWon = cloudWins;
    Log::Verbose(Internal::Tag::CLOUD,
                 std::string("Using ") + (cloudWins ? "cloud" : "local") + " data based on selection rules");

    // The order matters: this pass leaves combination and linked entries alone, so the rules below
    // still compare against the untouched local values.
    if (cloudWins) ApplyServerDataExceptCombinationEntries(cloudData, changed);
    HandleComparisonRules(cloudData, changed);
    if (Log::CompareLevel(LogLevel::Verbose)) {
        // Keys only: the values are the player's data.
        std::string keys;
        for (const auto& [key, value] : changed) keys += (keys.empty() ? "" : ",") + key;
        Log::Verbose(Internal::Tag::CLOUD, "Changed local keys: " + keys);
    }

    GameData::Analytics::Parameters parameters{
        EventParam("source", std::string(source)),
        EventParam("changed", static_cast<std::int32_t>(changed.size())),
        EventParam("server_keys", static_cast<std::int32_t>(cloudData.size())),
        EventParam("selection_rules", static_cast<std::int32_t>(_rules.selection.size())),
        EventParam("combination_rules", static_cast<std::int32_t>(_rules.combination.size())),
        EventParam("sel_rule", decidingText),
        EventParam("combo_conflict_count", static_cast<std::int32_t>(_conflicts.size())),
    };
    // The chunks may leave out items, but "combo_conflict_count" above holds the full number. It
    // also includes rejections, even those from the selection and overwrite passes.
    const std::vector<std::string> chunks = PackConflictChunks(_conflicts, ChunkChars, MaxChunks);
    for (std::size_t i = 0; i < chunks.size(); ++i) parameters.emplace_back("c" + std::to_string(i), chunks[i]);
    GameData::Analytics::LogUserDataEvent("conflict_resolution", cloudWins ? "cloud_won" : "local_won", parameters);

    // Both stores are saved once per merge, after the last write and even when nothing changed.
    Engine::PlayerPrefs::Save();
    PersistentData::SaveAll();
    return changed;
}

void CloudDataMerge::ApplyServerDataExceptCombinationEntries(const JsonMap& cloud, JsonMap& changed) {
    for (const auto& [entryKey, value] : cloud) {
        // Overwriting these here would defeat their rules. If a rule keeps the higher number and
        // local 50 were replaced by cloud 30, the rule would then compare 30 with 30 and the 50
        // would be lost.
        if (_rules.combination.contains(entryKey) || _rules.linkedKeysSet.contains(entryKey)) continue;
        const Entry entry = Resolve(entryKey);
        if (!entry.op || !Accept(entryKey, entry, value)) continue;
        // An equal value isn't written, so it doesn't appear among the changes.
        if (entry.op->SetPrefsIfDifferent(entry.key, entry.domain, value)) changed.InsertOrAssign(entryKey, value);
    }
}

void CloudDataMerge::HandleComparisonRules(const JsonMap& cloud, JsonMap& changed) {
    for (const auto& [entryKey, rule] : _rules.combination) {
        auto found = cloud.find(entryKey);
        // An entry the cloud doesn't have keeps its local value.
        if (found == cloud.end()) continue;
        const JsonObject& value = found->second;
        const Entry entry = Resolve(entryKey);
        if (!entry.op) continue;
        if (rule == ComparisonType::Custom) {
            // Taken before the rule runs, because the rule may overwrite the value. The check
            // below needs to know whether there was local text to conflict with; filling an empty
            // entry is no conflict.
            const std::optional<JsonObject> before = GetLocalValue(entryKey);
            const std::string beforeText = before ? before->ToString() : std::string();
            std::string reason;
            bool changeHappened = false;
            ApplyCustomRule(entryKey, value, changed, reason, changeHappened);
            if (changeHappened && changed.contains(entryKey) && !beforeText.empty()) {
                _conflicts.push_back(entryKey + ":Custom:applied:" + reason);
            }
            continue;
        }
        if (!Accept(entryKey, entry, value)) continue;
        const int v = Comparison(entryKey, rule, value);
        const std::optional<JsonObject> local = GetLocalValue(entryKey);
        // A win for either side is recorded if a local value existed. This has to come before the
        // write below, or the report would show the new value as the local one.
        if (v != 0 && local && !local->ToString().empty()) {
            _conflicts.push_back(entryKey + ":" + ToString(rule) + ":" + (v == 1 ? "cloud" : "local") +
                                 ConflictValueSuffix(entryKey, value));
        }
        if (entry.op->SetPrefsIfSuperior(entry.key, entry.domain, value, rule)) {
            changed.InsertOrAssign(entryKey, value);
            // Linked keys are taken from the cloud only when their parent was, so values that
            // belong together come from the same side.
            ApplyLinkedKeys(entryKey, cloud, changed);
        }
    }
}

// Goes one level deep: links of a linked key aren't followed. A linked key that is absent from the
// cloud or rejected is skipped on its own, and the rest still apply.
void CloudDataMerge::ApplyLinkedKeys(const std::string& parentKey, const JsonMap& cloud, JsonMap& changed) {
    auto list = _rules.linkedKeysMap.find(parentKey);
    if (list == _rules.linkedKeysMap.end()) return;
    for (const std::string& key : list->second) {
        auto found = cloud.find(key);
        if (found == cloud.end()) continue;
        const Entry entry = Resolve(key);
        if (!entry.op || !Accept(key, entry, found->second)) continue;
        if (entry.op->SetPrefsIfDifferent(entry.key, entry.domain, found->second)) {
            changed.InsertOrAssign(key, found->second);
        }
    }
}

// Lets a registered combinator build the new value from the cloud and local texts. Each failure is
// reported and returns before the write, so the local value stays. changeHappened repeats the
// combinator's answer and doesn't prove a write, which is why the caller also looks in the changed
// map.
void CloudDataMerge::ApplyCustomRule(const std::string& entryKey, const JsonObject& serverValue, JsonMap& changed,
                                     std::string& reason, bool& changeHappened) {
    reason.clear();
    changeHappened = false;
    auto ref = _rules.customCombinatorTypeRefs.find(entryKey);
    if (ref == _rules.customCombinatorTypeRefs.end() || ref->second.empty()) {
        LogUserDataError(UserDataErrorReason::NoTypeRef,
                         "Custom rule for '" + entryKey + "' has no combinator type assigned at runtime");
        return;
    }
    const std::string& name = ref->second;
    const DataCombinatorRegistry::Factory factory = DataCombinatorRegistry::Find(name);
    if (!factory) {
        LogUserDataError(UserDataErrorReason::TypeNotFound,
                         "Custom rule for '" + entryKey + "': no combinator is registered as '" + name + "'");
        return;
    }
    std::unique_ptr<IDataCombinator> combinator;
    try {
        combinator = factory();
    } catch (const std::exception& e) {
        LogUserDataError(UserDataErrorReason::InstantiationFailed,
                         "Custom rule for '" + entryKey + "': combinator '" + name + "' could not be created (" +
                             ErrorText(e) + ")");
        return;
    }
    if (!combinator) {
        LogUserDataError(UserDataErrorReason::InstantiationFailed,
                         "Custom rule for '" + entryKey + "': combinator '" + name + "' could not be created");
        return;
    }

    // A string is passed as it is, without JSON quotes, other values as JSON text, and a None
    // value as no text at all.
    std::optional<std::string> serverText;
    if (serverValue.IsString()) {
        serverText = std::string(*serverValue.TextIf());
    } else if (!serverValue.IsNone()) {
        try {
            serverText = Tools::TamberJson::Serialize(serverValue);
        } catch (const std::exception& e) {
            LogUserDataError(UserDataErrorReason::SerializeFailed,
                             "Custom rule for '" + entryKey + "': failed to serialize server value to string (" +
                                 ErrorText(e) + ")");
            return;
        }
    }

    const EntryKeyParts parts = TryGetDomainAndKey(entryKey);
    // Combinators work on text, so the String operator reads and writes the entry whatever data
    // type its config names. The set must contain one, since at() throws otherwise.
    TypeOperator& text = *(parts.found ? _persistent : _prefs).at(DataType::String);
    std::string localText;
    try {
        localText = text.GetPrefsUntyped(parts.key, parts.domain).ToString();
    } catch (const std::exception& e) {
        LogUserDataError(UserDataErrorReason::ReadLocalFailed,
                         "Custom rule for '" + entryKey + "': failed to read local value (" + ErrorText(e) + ")");
        return;
    }

    std::optional<std::string> finalValue;
    bool ok = false;
    try {
        ok = combinator->Combine(serverText, localText, finalValue, reason);
    } catch (const std::exception& e) {
        LogUserDataError(UserDataErrorReason::CombineThrew, "Custom rule for '" + entryKey + "': combinator '" +
                                                                name + "' threw " + ErrorText(e) + " during Combine");
        return;
    }
    changeHappened = ok;
    // False means the combinator wants no change, so this isn't reported as an error; true obliges
    // it to supply a value.
    if (!ok) return;
    if (!finalValue) {
        LogUserDataError(UserDataErrorReason::NullFinalValue,
                         "Custom rule for '" + entryKey + "': combinator '" + name + "' returned true with null finalValue");
        return;
    }
    const JsonObject merged(*finalValue);
    // The combined value is checked, not the raw cloud one, because a combinator can produce a
    // result that neither side held.
    if (!Accept(entryKey, Resolve(entryKey), merged)) return;
    if (text.SetPrefsIfDifferent(parts.key, parts.domain, merged)) changed.InsertOrAssign(entryKey, merged);
}

}  // namespace Kovrin::Tamber::Core
