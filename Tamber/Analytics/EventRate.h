#pragma once
// Event sampling: whether this installation sends an event, from percent rates of the remote configuration compared
// with the installation's fixed user group (0-99). Three tables: analytics events, attribution events, and rates for
// particular parameter values. An exact entry is found with one look-up; otherwise the first matching wildcard
// entry decides, then "default" (100 when absent). A missing or unreadable remote value keeps the previous table.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Tamber/Analytics/EventParam.h"

namespace Kovrin::Tamber::GameData::Internal {

class EventRate {
public:
    struct ParamRate {
        std::string value;
        int rate = 0;
    };
    // Entries in their remote order, with an index of exact names.
    struct RateTable {
        std::vector<std::pair<std::string, int>> entries;
        std::unordered_map<std::string, int> exact;
    };
    using ParamRates = std::vector<std::pair<std::string, std::vector<ParamRate>>>;  // by parameter key

    static constexpr const char* FIREBASE_RATE_KEY = "DUZ_event_sample_rate";
    static constexpr const char* APPSFLYER_RATE_KEY = "DUZ_af_event_sample_rate";
    static constexpr const char* PARAM_RATE_KEY = "DUZ_event_param_rate_test_config";

    static void Init();
    static void SetRates();
    static bool CheckFirebaseEvent(std::string_view eventName, const std::vector<EventParam>* parameters);
    static bool CheckAppsflyerEvent(std::string_view eventName);
    static bool CheckEventParams(std::string_view eventName, const std::vector<EventParam>* parameters);
    // '*' is the only wildcard; a pattern without one never matches. See the header of EventRate.cpp.
    static bool CheckMatch(std::string_view name, std::string_view pattern);

    static void ResetForTesting();

private:
    static bool Decide(const RateTable& table, std::string_view eventName);
    static inline RateTable _FirebaseRateDict;
    static inline RateTable _AppsflyerRateDict;
    static inline std::unordered_map<std::string, ParamRates> _ParamRateDict;
};

}  // namespace Kovrin::Tamber::GameData::Internal
