// CheckMatch splits the pattern at every '*', keeping empty parts. The first part must start the name; each middle
// part must have its first occurrence at position 1 or later (parts are checked independently: order and overlap
// are not); the last part must have its first occurrence exactly at the end. This is the matching the remote
// tables were written against, so "*_end" does not match "x_end_end" and "a*a*" does not match "ab".
#include "Tamber/Analytics/EventRate.h"

#include "Tamber/Analytics/AnalyticsEnvironment.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Json/TamberJson.h"

namespace Kovrin::Tamber::GameData::Internal {

namespace {

const Core::StaticStateReset eventRateReset{&EventRate::ResetForTesting};

bool Includes(int rate) {
    const auto& groupIncludes = AnalyticsEnvironment::Current().GroupIncludes;
    // Without a grouping hook a rate is simply on or off: 1 and 100 both include, 0 and below
    // exclude.
    return groupIncludes ? groupIncludes(rate) : rate > 0;
}

// Gives none when there is no remote source, the text is empty or the JSON is not an object.
// Callers take none as "keep the present table".
std::optional<Tools::JsonMap> RemoteMap(const char* key) {
    const auto& remote = AnalyticsEnvironment::Current().RemoteText;
    if (!remote) return std::nullopt;
    const std::string text = remote(key);
    if (text.empty()) return std::nullopt;
    Tools::JsonObject json = Tools::TamberJson::Deserialize(text);
    if (!json.IsMap()) return std::nullopt;
    return json.DictValue();
}

void ReadTable(const char* key, EventRate::RateTable& table) {
    std::optional<Tools::JsonMap> map = RemoteMap(key);
    if (!map) return;
    EventRate::RateTable next;
    for (const auto& [name, value] : *map) {
        // An entry whose rate is not a number is skipped, and the rest of the table still loads.
        if (!value.IsInteger() && !value.IsFloat()) continue;
        next.entries.emplace_back(name, value.IntValue());
        next.exact.emplace(name, value.IntValue());
    }
    // The new table replaces the old one whole, so names gone from the remote text lose their
    // rates. An empty JSON object therefore clears the table.
    table = std::move(next);
}

}  // namespace

void EventRate::Init() {
    SetRates();
    const auto& addFetchListener = AnalyticsEnvironment::Current().AddFetchListener;
    // The rates are read once straight away and again whenever the listener is called after a
    // fetch.
    if (addFetchListener) addFetchListener([] { SetRates(); });
}

void EventRate::SetRates() {
    ReadTable(FIREBASE_RATE_KEY, _FirebaseRateDict);
    ReadTable(APPSFLYER_RATE_KEY, _AppsflyerRateDict);
    std::optional<Tools::JsonMap> params = RemoteMap(PARAM_RATE_KEY);
    // The tables are independent: without parameter rates the old ones stay, though both event
    // tables above may already have changed.
    if (!params) return;
    std::unordered_map<std::string, ParamRates> next;
    for (const auto& [eventName, byKey] : *params) {
        ParamRates& rates = next[eventName];
        for (const auto& [paramKey, list] : byKey.DictValue()) {
            std::vector<ParamRate> entries;
            for (const Tools::JsonObject& item : list.ArrayValue()) {
                const Tools::JsonMap& fields = item.DictValue();
                ParamRate rate;
                if (auto v = fields.find("value"); v != fields.end()) rate.value = v->second.ToString();
                if (auto r = fields.find("rate"); r != fields.end()) rate.rate = r->second.IntValue();
                entries.push_back(std::move(rate));
            }
            rates.emplace_back(paramKey, std::move(entries));
        }
    }
    // Swapped in after the whole map is built, so the old rates stay in place until then.
    _ParamRateDict = std::move(next);
}

bool EventRate::CheckMatch(std::string_view name, std::string_view pattern) {
    const std::size_t firstStar = pattern.find('*');
    // A pattern without '*' never matches here; callers compare for equality themselves.
    if (firstStar == std::string_view::npos) return false;
    const std::string_view first = pattern.substr(0, firstStar);
    if (!first.empty() && name.find(first) != 0) return false;
    const std::size_t lastStar = pattern.rfind('*');
    // Middle parts, between the first and the last '*', without building the list of parts.
    for (std::size_t start = firstStar + 1; start <= lastStar;) {
        const std::size_t star = pattern.find('*', start);
        const std::string_view middle = pattern.substr(start, star - start);
        if (!middle.empty()) {
            // Tracing "a*b*c" on "aXbYc": "a" is at 0, the middle part "b" at 2, and the last part
            // "c" at 4, which equals 5 - 1, so it matches.
            const std::size_t at = name.find(middle);
            if (at == std::string_view::npos || at < 1) return false;
        }
        start = star + 1;
    }
    const std::string_view last = pattern.substr(lastStar + 1);
    if (last.empty()) return true;
    // Needed because the subtraction below is unsigned. For "ab" and a last part "abc", 2 - 3
    // would wrap to npos, the very value find returns for a missing part, and the name would
    // match.
    if (last.size() > name.size()) return false;
    return name.find(last) == name.size() - last.size();
}

// Tries the exact name, then the patterns in table order, then "default", and finally a rate of
// 100. The first matching pattern wins: with "level_*" ahead of "*_start", level_start takes the
// rate of "level_*".
bool EventRate::Decide(const RateTable& table, std::string_view eventName) {
    if (auto exact = table.exact.find(std::string(eventName)); exact != table.exact.end()) {
        return Includes(exact->second);
    }
    for (const auto& [pattern, rate] : table.entries) {
        if (CheckMatch(eventName, pattern)) return Includes(rate);
    }
    auto fallback = table.exact.find("default");
    return Includes(fallback == table.exact.end() ? 100 : fallback->second);
}

bool EventRate::CheckFirebaseEvent(std::string_view eventName, const std::vector<EventParam>* parameters) {
    // Both checks must pass, so parameter rates can block an event but cannot let through one that
    // the event table excludes.
    return CheckEventParams(eventName, parameters) && Decide(_FirebaseRateDict, eventName);
}

bool EventRate::CheckAppsflyerEvent(std::string_view eventName) { return Decide(_AppsflyerRateDict, eventName); }

// A parameter can only veto. Its first matching rate decides for it, and a parameter with no list
// or no matching value has no say.
bool EventRate::CheckEventParams(std::string_view eventName, const std::vector<EventParam>* parameters) {
    if (!parameters || _ParamRateDict.empty()) return true;
    auto entry = _ParamRateDict.find(std::string(eventName));
    if (entry == _ParamRateDict.end()) return true;
    for (const EventParam& parameter : *parameters) {
        const ParamRates& byKey = entry->second;
        auto list = std::find_if(byKey.begin(), byKey.end(), [&](const auto& e) { return e.first == parameter.Key; });
        if (list == byKey.end()) continue;
        // A parameter without a value is compared as empty text, which the pattern "*" still
        // matches.
        const std::string text = parameter.ValueText();
        for (const ParamRate& rate : list->second) {
            if (rate.value == text || CheckMatch(text, rate.value)) {
                if (!Includes(rate.rate)) return false;
                break;
            }
        }
    }
    return true;
}

// With the tables empty, each event falls back to the rate of 100 until SetRates runs again.
void EventRate::ResetForTesting() {
    _FirebaseRateDict = {};
    _AppsflyerRateDict = {};
    _ParamRateDict.clear();
}

}  // namespace Kovrin::Tamber::GameData::Internal
