/*
 * Turns the text of the mediation rules into a config, and each rule into a wrapper that knows
 * when it applies. Parse reads the rule lists through ReadRules and ReadRule, drops a rule when
 * ParseInterval rejects one of its ranges, and stores the double-ad-unit values in statics shared
 * by the whole process. AdTypeWrapper parses the same ranges again into plain bounds, which
 * IsActive compares with the user's current progress and days. The logging helpers and GuardedLoad
 * serve the selection and reload templates of the header.
 */
#include "Tamber/Ads/MediationRules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <sstream>

#include "Tamber/Ads/Ads.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Tools/DeviceClassifier.h"

namespace Kovrin::Tamber::Monetization::Internal {

namespace {
using Core::Log;
using Core::Internal::Tag;
using Tools::JsonMap;
using Tools::JsonObject;

constexpr int kOpenLow = std::numeric_limits<int>::min();
constexpr int kOpenHigh = std::numeric_limits<int>::max();

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for a negative char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The member under the alias, else under the field name; none when neither is there.
const JsonObject* Member(const JsonMap& map, const char* alias, const char* name) {
    // The alias wins as soon as it is present, even with a value of the wrong type. The result
    // points into the map and must not outlive it.
    if (auto it = map.find(alias); it != map.end()) return &it->second;
    if (auto it = map.find(name); it != map.end()) return &it->second;
    return nullptr;
}

// The whole part must be one number: "50" gives 50, while "50x", " 50" and 3000000000, which does
// not fit an int, fail. An empty part is no failure and yields the given limit.
std::optional<int> ParseBound(std::string_view part, int open) {
    if (part.empty()) return open;
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

LogicalExpression ReadLogic(const JsonObject& value) {
    if (value.IsInteger()) return value.LongValue() == 0 ? LogicalExpression::AND : LogicalExpression::OR;
    return ParseLogicalExpression(value.ToString());
}

// A rule of a JSON map; none for a null entry (or anything that is not a map).
std::optional<MediationRule> ReadRule(const JsonObject& value) {
    if (!value.IsMap()) return std::nullopt;
    const JsonMap& map = value.DictValue();
    MediationRule rule;
    // A field that is missing or has the wrong type keeps its default, so a multiplier given as
    // text leaves 1.
    if (const auto* v = Member(map, "n", "mediationName"); v && v->IsString()) rule.mediationName = v->ToString();
    if (const auto* v = Member(map, "m", "multiplier"); v && (v->IsFloat() || v->IsInteger())) {
        rule.multiplier = v->FloatValue();
    }
    if (const auto* v = Member(map, "l", "levelInterval"); v && v->IsString()) rule.levelInterval = v->ToString();
    if (const auto* v = Member(map, "c", "constraintLogic")) rule.constraintLogic = ReadLogic(*v);
    if (const auto* v = Member(map, "d", "daysInterval"); v && v->IsString()) rule.daysInterval = v->ToString();
    return rule;
}

std::optional<MediationRule::List> ReadRules(const JsonMap& map, const char* alias, const char* name) {
    const JsonObject* value = Member(map, alias, name);
    // A missing list stays distinct from an empty one: ToJson leaves out the first and writes the
    // second as [].
    if (!value || !value->IsArray()) return std::nullopt;
    MediationRule::List rules;
    for (const JsonObject& entry : value->ArrayValue()) {
        std::optional<MediationRule> rule = ReadRule(entry);
        // A null entry skips this check and is stored as none. For a real rule, one bad bound in
        // either range drops all of it.
        if (rule && (!ParseInterval(rule->levelInterval) || !ParseInterval(rule->daysInterval))) {
            Log::Warning(Tag::ADS, "Mediation rule dropped, a range bound is not an integer: " + rule->mediationName +
                                       " | Level Interval: " + rule->levelInterval +
                                       " Days Interval: " + rule->daysInterval);
            continue;
        }
        rules.push_back(std::move(rule));
    }
    return rules;
}

void WriteRules(std::ostringstream& out, const char* key, const std::optional<MediationRule::List>& rules) {
    // Each list written ends with its own comma, so the caller must write another member after it;
    // ToJson does so with "dmt".
    if (!rules) return;
    out << "\"" << key << "\":[";
    bool first = true;
    for (const auto& rule : *rules) {
        if (!first) out << ",";
        first = false;
        if (!rule) {
            out << "null";
            continue;
        }
        out << "{\"n\":" << Tools::TamberJson::Serialize(rule->mediationName) << ",\"m\":" << rule->multiplier
            << ",\"l\":" << Tools::TamberJson::Serialize(rule->levelInterval)
            << ",\"c\":" << static_cast<int>(rule->constraintLogic)
            << ",\"d\":" << Tools::TamberJson::Serialize(rule->daysInterval) << "}";
    }
    out << "],";
}

MediationRule Rule(const std::string& name, const char* level, float multiplier) {
    MediationRule rule;
    rule.mediationName = name;
    rule.levelInterval = level;
    rule.multiplier = multiplier;
    return rule;
}
}  // namespace

std::optional<std::pair<int, int>> ParseInterval(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the last character to close the final part: "301-" yields "301" and an
    // empty part.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '-') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // Since every "-" splits, a negative bound cannot be written: "-5-10" makes three parts and
    // leaves both ends open, as does "10" with one part. "-50" makes two and means up to 50.
    if (parts.size() != 2) return std::pair{kOpenLow, kOpenHigh};
    const auto low = ParseBound(parts[0], kOpenLow);
    const auto high = ParseBound(parts[1], kOpenHigh);
    if (!low || !high) return std::nullopt;
    return std::pair{*low, *high};
}

bool MediationRule::IsUnlimitedRange(std::string_view text) {
    // Judges the text alone, without parsing: "0-" counts as unlimited although ParseInterval
    // gives it a lower bound of 0, while "1-" and "-50" do not.
    return text.empty() || (text.ends_with("-") && (text.starts_with("-") || text.starts_with("0-")));
}

bool MediationRule::IsUnlimited() const { return IsUnlimitedRange(levelInterval) && IsUnlimitedRange(daysInterval); }

const MediationRule* MediationRule::GetMainRule(const List& rules) {
    for (const auto& rule : rules) {
        // The pointer refers into the given list, so that list must stay alive and unchanged while
        // the result is used.
        if (rule && rule->IsUnlimited()) return &*rule;
    }
    return nullptr;
}

std::vector<std::string> MediationRule::GetUniqueMediations(const List& rules) {
    std::vector<std::string> names;
    for (const auto& rule : rules) {
        if (!rule) continue;
        std::string name = Lower(rule->mediationName);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

std::optional<MediationConfig> MediationConfig::Parse(std::string_view text) {
    const JsonObject tree = Tools::TamberJson::Deserialize(text);
    if (!tree.IsMap()) return std::nullopt;
    const JsonMap& map = tree.DictValue();
    MediationConfig config;
    config.BannerRules = ReadRules(map, "b", "BannerRules");
    config.InterstitialRules = ReadRules(map, "i", "InterstitialRules");
    config.RewardedRules = ReadRules(map, "r", "RewardedRules");
    // These values go to the statics, not to config, so they change for the whole process even if
    // the caller discards the result.
    if (const auto* v = Member(map, "dmt", "DoubleAdUnitMaxDeviceTier")) DoubleAdUnitMaxDeviceTier = v->IntValue();
    if (const auto* v = Member(map, "drt", "DoubleAdUnitRequestThreshold")) DoubleAdUnitRequestThreshold = v->IntValue();
    if (const auto* v = Member(map, "dcw", "DoubleAdUnitComparisonWindow")) DoubleAdUnitComparisonWindow = v->IntValue();
    if (const auto* v = Member(map, "dxm", "DoubleAdUnitMultipliers"); v && v->IsArray()) {
        DoubleAdUnitMultipliers.clear();
        for (const JsonObject& m : v->ArrayValue()) DoubleAdUnitMultipliers.push_back(m.FloatValue());
    }
    // Must follow the reads above, which may have stored an empty list or a value below 1.
    NormaliseDoubleAdUnitValues();
    return config;
}

std::string MediationConfig::ToJson() const {
    std::ostringstream out;
    out << "{";
    WriteRules(out, "b", BannerRules);
    WriteRules(out, "i", InterstitialRules);
    WriteRules(out, "r", RewardedRules);
    out << "\"dmt\":" << DoubleAdUnitMaxDeviceTier << ",\"drt\":" << DoubleAdUnitRequestThreshold
        << ",\"dcw\":" << DoubleAdUnitComparisonWindow << ",\"dxm\":[";
    for (std::size_t i = 0; i < DoubleAdUnitMultipliers.size(); ++i) {
        out << (i ? "," : "") << DoubleAdUnitMultipliers[i];
    }
    out << "]}";
    return out.str();
}

void MediationConfig::NormaliseDoubleAdUnitValues() {
    // The double-unit controllers index the multipliers by their bid-floor requests and count requests against the
    // threshold: an empty list or a count below 1 would read outside the list or request on every call.
    if (DoubleAdUnitMultipliers.empty()) {
        DoubleAdUnitMultipliers = {1.5f, 1.25f, 1.1f};
        Log::Warning(Tag::ADS, "Double ad unit multipliers empty, the defaults 1.5, 1.25, 1.1 apply");
    }
    // The pairs hold pointers, so the loop changes the shared values themselves: 0 or -3 becomes
    // 1, while 1 and above stay.
    for (auto [value, name] : {std::pair{&DoubleAdUnitRequestThreshold, "request threshold"},
                               std::pair{&DoubleAdUnitComparisonWindow, "comparison window"}}) {
        if (*value >= 1) continue;
        Log::Warning(Tag::ADS, std::string("Double ad unit ") + name + " " + std::to_string(*value) + " raised to 1");
        *value = 1;
    }
}

bool MediationConfig::DoubleAdUnitDisabled() {
    // The comparison is strict: a tier of 2 disables double units for device class 3 but not for
    // class 2.
    return DoubleAdUnitMaxDeviceTier < static_cast<int>(Tools::DeviceClassifier::GetDeviceType());
}

MediationConfig MediationConfig::GetSingleMediationConfig(const std::string& mediationName) {
    MediationRule rule;
    rule.mediationName = mediationName;
    // Both ranges stay empty, so this one rule is active at any progress and on any day.
    const MediationRule::List rules{rule};
    MediationConfig config;
    config.BannerRules = config.InterstitialRules = config.RewardedRules = rules;
    return config;
}

MediationConfig MediationConfig::GetSampleMediationConfig(const std::string& primaryMediation,
                                                          const std::string& secondaryMediation) {
    // The primary's rule is always active, and the secondary's four ranges meet without gap or
    // overlap, so exactly one of them is active beside it. At progress 40 a secondary eCPM of 3
    // counts as 15 and beats a primary eCPM of 10; at progress 200 it counts as 4.5 and loses.
    const MediationRule::List rules{Rule(primaryMediation, "", 1), Rule(secondaryMediation, "-50", 5),
                                    Rule(secondaryMediation, "51-150", 2), Rule(secondaryMediation, "151-300", 1.5f),
                                    Rule(secondaryMediation, "301-", 1.1f)};
    MediationConfig config;
    config.BannerRules = config.InterstitialRules = config.RewardedRules = rules;
    return config;
}

void MediationConfig::ResetSharedValuesForTesting() {
    // These repeat the initial values in the header, so the two places must change together.
    DoubleAdUnitMaxDeviceTier = 100;
    DoubleAdUnitRequestThreshold = 5;
    DoubleAdUnitComparisonWindow = 5;
    DoubleAdUnitMultipliers = {1.5f, 1.25f, 1.1f};
}

std::string ManagerWord(const IAdManager* manager) {
    if (!manager) return "null";
    std::string name = manager->TypeName();
    for (const std::string_view word : {"AdManager"}) {
        if (const auto at = name.find(word); at != std::string::npos) name.erase(at, word.size());
    }
    return name;
}

// Keeps the typeWord pointer, not a copy, so the text must outlive the wrapper; the derived
// wrappers pass string literals.
AdTypeWrapper::AdTypeWrapper(const MediationRule& rule, const char* typeWord)
    : adManager(Ads::GetAdManager(rule.mediationName)), multiplier(rule.multiplier), _typeWord(typeWord) {
    // Parse has already dropped rules with an invalid range; in a rule built in code such a range
    // falls back to open at both ends.
    const auto level = ParseInterval(rule.levelInterval).value_or(std::pair{kOpenLow, kOpenHigh});
    const auto days = ParseInterval(rule.daysInterval).value_or(std::pair{kOpenLow, kOpenHigh});
    std::tie(_minLevel, _maxLevel) = level;
    std::tie(_minDays, _maxDays) = days;
    _logic = rule.constraintLogic;
    if (Log::CompareLevel(Core::LogLevel::Verbose)) {
        Log::Verbose(Tag::ADS, std::string(typeWord) + " rule is set for " + ManagerWord(adManager) +
                                   " | Level Interval: " + std::to_string(_minLevel) + " - " +
                                   std::to_string(_maxLevel) + " " + ToString(_logic) + " Days Interval: " +
                                   std::to_string(_minDays) + " - " + std::to_string(_maxDays));
    }
}

// Reads the user's values on each call, so a rule can start or stop applying as the player
// progresses. Under OR an open range is always met: levels "51-150" with empty days are then
// active at progress 10 too, while under AND they need a progress from 51 to 150.
bool AdTypeWrapper::IsActive() const {
    const int progress = Ads::User.Progress();
    const int days = Ads::User.DaysSinceFirstOpen();
    const bool levelOk = _minLevel <= progress && progress <= _maxLevel;
    const bool daysOk = _minDays <= days && days <= _maxDays;
    return _logic == LogicalExpression::AND ? (levelOk && daysOk) : (levelOk || daysOk);
}

void LogBestAlternative(const AdTypeWrapper* best, double effective, const char* typeWord) {
    if (!Log::CompareLevel(Core::LogLevel::Verbose)) return;
    // Works the loaded eCPM back out of the multiplied one: 15 with multiplier 5 gives 3. A
    // multiplier of 0 shows 0 instead of dividing by zero.
    const double m = best ? best->Multiplier() : 1.0;
    std::ostringstream line;
    line << "Best " << typeWord << " eCPM: " << (m != 0 ? effective / m : 0.0) << " from "
         << ManagerWord(best ? best->AdManager() : nullptr) << " (multiplier: " << m << " multiplied: " << effective
         << ")";
    Log::Verbose(Tag::ADS, line.str());
}

void LogNoActiveAlternative(const char* typeWord) {
    Log::Error(Tag::ADS, std::string("No active ") + typeWord + " configurations found!");
}

void GuardedLoad(const std::function<void()>& load) {
    // Catches everything, so one throwing load check cannot end the loop in ReloadAllControllers
    // before the remaining managers had theirs.
    try {
        load();
    } catch (...) {
        Log::Exception(Tag::ADS, std::current_exception());
    }
}

}  // namespace Kovrin::Tamber::Monetization::Internal
