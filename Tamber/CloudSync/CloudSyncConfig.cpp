#include "Tamber/CloudSync/CloudSyncConfig.h"

namespace Kovrin::Tamber::Core {

const char* ToString(DataType type) {
    switch (type) {
        case DataType::String: return "String";
        case DataType::Int: return "Int";
        case DataType::Float: return "Float";
    }
    return "Unknown";
}

const char* ToString(ComparisonType type) {
    switch (type) {
        case ComparisonType::Higher: return "Higher";
        case ComparisonType::Lower: return "Lower";
        case ComparisonType::Latest: return "Latest";
        case ComparisonType::First: return "First";
        case ComparisonType::Custom: return "Custom";
    }
    return "Unknown";
}

EntryKeyParts TryGetDomainAndKey(std::string_view entryKey) {
    const std::size_t slash = entryKey.rfind('/');
    if (slash == std::string_view::npos) return {false, std::string(entryKey), {}};
    return {true, std::string(entryKey.substr(slash + 1)), std::string(entryKey.substr(0, slash))};
}

namespace {

std::vector<std::string> Named(const char* prefix) { return AdFormatKeys(prefix); }

}  // namespace

std::vector<std::string> AdFormatKeys(const char* prefix) {
    // The ad formats whose impression counts and plain revenue totals are written under their names.
    constexpr const char* AdFormats[] = {"Banner", "Inter", "Rewarded"};
    std::vector<std::string> keys;
    for (const char* format : AdFormats) keys.push_back(std::string(prefix) + format);
    return keys;
}

KeyConfigDict GetTamberPrefConfigs() {
    using enum DataType;
    constexpr UpdatePriority P = UpdatePriority::Primary;
    constexpr UpdatePriority S = UpdatePriority::Secondary;
    KeyConfigDict d;
    d["DUZ.UserProperties"] = {String, S};
    d["DUZ.ExtraProperties"] = {String, S};
    for (const std::string& key : Named("DUZ.ImpressionCount.")) d[key] = {Int, S};
    d["DUZ.TotalMoneySpent"] = {Float, S};
    for (const std::string& key : Named("DUZ.AdRevenue.")) d[key] = {Float, S};
    d["DUZ.IAP.LastPurchase"] = {String, P};
    d["DUZ.IAP.PurchaseCount"] = {Int, P};
    d["DUZ.ExpiredSubscriptions"] = {String, P};
    d["DUZ.SessionCount"] = {Int, P};
    d["DUZ.ActiveDayCount"] = {Int, P};
    d["DUZ.LastUserDay"] = {Int, P};
    d["DUZ.FirstOpen"] = {String, S};
    d["DUZ.Group"] = {Int, S};
    d["DUZ.Progress"] = {Int, P};
    d["DUZ.CrossPromotionRewards"] = {String, P};
    d["DUZ.TempNoAds"] = {String, P};
    d["DUZ.TmpPro"] = {String, P};
    d["DUZ.Reengagement.LastSeen"] = {String, P};
    d["DUZ.Reengagement.LastGrant"] = {String, P};
    return d;
}

std::vector<std::pair<std::string, ComparisonType>> GetTamberCombinationRules() {
    using enum ComparisonType;
    std::vector<std::pair<std::string, ComparisonType>> rules;
    for (const std::string& key : Named("DUZ.ImpressionCount.")) rules.emplace_back(key, Higher);
    rules.emplace_back("DUZ.TotalMoneySpent", Higher);
    for (const std::string& key : Named("DUZ.AdRevenue.")) rules.emplace_back(key, Higher);
    for (const char* key : {"DUZ.SessionCount", "DUZ.ActiveDayCount", "DUZ.LastUserDay", "DUZ.Progress"}) {
        rules.emplace_back(key, Higher);
    }
    rules.emplace_back("DUZ.FirstOpen", First);
    rules.emplace_back("DUZ.UserProperties", Latest);
    rules.emplace_back("DUZ.ExtraProperties", Latest);
    rules.emplace_back("DUZ.Group", First);
    rules.emplace_back("DUZ.IAP.PurchaseCount", Higher);
    for (const char* key : {"DUZ.IAP.LastPurchase", "DUZ.ExpiredSubscriptions", "DUZ.CrossPromotionRewards",
                            "DUZ.TempNoAds", "DUZ.TmpPro", "DUZ.Reengagement.LastSeen", "DUZ.Reengagement.LastGrant"}) {
        rules.emplace_back(key, Latest);
    }
    return rules;
}

std::vector<std::pair<std::string, ComparisonType>> GetTamberSelectionRules(bool selectByIAPAmount) {
    if (!selectByIAPAmount) return {};
    return {{"DUZ.TotalMoneySpent", ComparisonType::Higher}};
}

}  // namespace Kovrin::Tamber::Core
