#include "Tamber/CloudSync/CloudSyncRules.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Tamber/CloudSync/UserDataErrors.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"

namespace Kovrin::Tamber::Core {

CloudSyncRules::CloudSyncRules(bool selectByIAPAmount) : trackedKeyConfigs(GetTamberPrefConfigs()) {
    for (const auto& [key, type] : GetTamberCombinationRules()) combination[key] = type;
    for (const auto& [key, type] : GetTamberSelectionRules(selectByIAPAmount)) selection[key] = type;
}

void CloudSyncRules::PrepareDataEntryRules(const CloudPrefsConfig& config) {
    for (const auto& [key, keyConfig] : config.TrackedPrefKeys) {
        if (!trackedKeyConfigs.contains(key)) trackedKeyConfigs[key] = keyConfig;
    }
    for (const auto& [domain, keys] : config.TrackedPersistentDataKeys) {
        KeyConfigDict& tracked = trackedDomainConfigs[domain];
        for (const auto& [key, keyConfig] : keys) {
            if (!tracked.contains(key)) tracked[key] = keyConfig;
        }
    }
    for (const KeyComparisonInfo& rule : config.CombinationRules) {
        if (!IsConfigTracked(rule) || combination.contains(rule.key)) continue;
        if (rule.comparisonType != ComparisonType::Custom) {
            combination[rule.key] = rule.comparisonType;
            if (!rule.linkedKeys.empty()) {
                linkedKeysMap[rule.key] = rule.linkedKeys;
                for (const std::string& linked : rule.linkedKeys) {
                    if (!linked.empty()) linkedKeysSet.insert(linked);
                }
            }
        } else if (IsCustomRuleEligible(rule)) {
            combination[rule.key] = ComparisonType::Custom;
            customCombinatorTypeRefs[rule.key] = rule.combinatorTypeRef;
        }
    }
    for (const KeyComparisonInfo& rule : config.SelectionRules) {
        if (!IsConfigTracked(rule)) continue;
        if (rule.comparisonType != ComparisonType::Higher && rule.comparisonType != ComparisonType::Lower) {
            LogUserDataError(UserDataErrorReason::UnsupportedSelectionRule,
                             "Selection rule for key '" + rule.key + "' uses unsupported comparisonType " +
                                 ToString(rule.comparisonType) + " (selection rules only allow Higher/Lower)");
            continue;
        }
        if (!selection.contains(rule.key)) selection[rule.key] = rule.comparisonType;
    }
}

const KeyConfig* CloudSyncRules::FindConfig(const std::string& entryKey) const {
    const EntryKeyParts parts = TryGetDomainAndKey(entryKey);
    if (parts.found) {
        auto domain = trackedDomainConfigs.find(parts.domain);
        if (domain == trackedDomainConfigs.end()) return nullptr;
        auto key = domain->second.find(parts.key);
        return key == domain->second.end() ? nullptr : &key->second;
    }
    auto key = trackedKeyConfigs.find(entryKey);
    return key == trackedKeyConfigs.end() ? nullptr : &key->second;
}

bool CloudSyncRules::IsTracked(const std::string& entryKey) const { return FindConfig(entryKey) != nullptr; }

bool CloudSyncRules::IsConfigTracked(const KeyComparisonInfo& rule) const { return IsTracked(rule.key); }

bool CloudSyncRules::IsCustomRuleEligible(const KeyComparisonInfo& rule) const {
    if (rule.combinatorTypeRef.empty()) {
        Log::Error(Internal::Tag::CLOUD,
                   "Custom rule for key '" + rule.key + "' has no combinator type assigned; rule skipped");
        return false;
    }
    const KeyConfig* config = FindConfig(rule.key);
    if (config && config->dataType == DataType::String) return true;
    Log::Error(Internal::Tag::CLOUD, "Custom rule for key '" + rule.key +
                                         "' requires DataType=String but tracked DataType is " +
                                         ToString(config ? config->dataType : DataType::String) + "; rule skipped");
    return false;
}

// ---- the check of cloud values ----

namespace {

bool IsDigits(std::string_view text, std::size_t from, std::size_t count) {
    if (from + count > text.size()) return false;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// "MM/dd/yyyy HH:mm:ss", as the user-data service writes its dates.
bool IsStoredDate(std::string_view text) {
    return text.size() == 19 && IsDigits(text, 0, 2) && text[2] == '/' && IsDigits(text, 3, 2) && text[5] == '/' &&
           IsDigits(text, 6, 4) && text[10] == ' ' && IsDigits(text, 11, 2) && text[13] == ':' &&
           IsDigits(text, 14, 2) && text[16] == ':' && IsDigits(text, 17, 2);
}

// The temporary no-ads right: empty, or its end date, optionally followed by "|" and the grant's reason number.
bool IsTempNoAdsText(std::string_view text) {
    if (text.empty()) return true;
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos) return IsStoredDate(text);
    const std::string_view reason = text.substr(bar + 1);
    if (!IsStoredDate(text.substr(0, bar)) || reason.empty() || reason.size() > 9) return false;
    const std::size_t first = reason[0] == '-' ? 1 : 0;
    return reason.size() > first && IsDigits(reason, first, reason.size() - first);
}

bool IsSdkCounter(const std::string& key) {
    return key.rfind("DUZ.ImpressionCount.", 0) == 0 || key == "DUZ.IAP.PurchaseCount" || key == "DUZ.SessionCount" ||
           key == "DUZ.ActiveDayCount" || key == "DUZ.LastUserDay" || key == "DUZ.Progress";
}

bool IsSdkRevenue(const std::string& key) {
    return key.rfind("DUZ.AdRevenue.", 0) == 0 || key == "DUZ.TotalMoneySpent";
}

}  // namespace

std::string CheckCloudValue(const std::string& entryKey, const KeyConfig& config, const Tools::JsonObject& value) {
    switch (config.dataType) {
        case DataType::Int: {
            if (!value.IsInteger()) return "not an integer";
            const std::int64_t n = *value.IntegerIf();
            if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
                return "out of range";
            }
            if (IsSdkCounter(entryKey) && (n < 0 || n > MaxCloudCounter)) return "out of range";
            if (entryKey == "DUZ.Group" && (n < 0 || n > 99)) return "out of range";
            return {};
        }
        case DataType::Float: {
            if (!value.IsInteger() && !value.IsFloat()) return "not a number";
            const double n = value.DoubleValue();
            if (!std::isfinite(n) || std::fabs(n) > std::numeric_limits<float>::max()) return "not finite";
            if (IsSdkRevenue(entryKey) && (n < 0 || n > MaxCloudRevenue)) return "out of range";
            return {};
        }
        case DataType::String: {
            if (!value.IsString()) return "not a text";
            const std::string& text = std::string(*value.TextIf());
            if (entryKey == "DUZ.TempNoAds" && !IsTempNoAdsText(text)) return "malformed right";
            if (entryKey == "DUZ.TmpPro" && !(text.empty() || IsStoredDate(text))) return "malformed right";
            return {};
        }
    }
    return "unknown data type";
}

}  // namespace Kovrin::Tamber::Core
