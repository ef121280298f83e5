#pragma once
// Totals of one app session (the session tracker's: a new one begins after 1800 s away): ad and purchase revenue,
// seconds in interstitial and rewarded ads (an ad counts at most 120 s, respectively 180 s), seconds in finished
// levels (the "dur" of each sent "level_advanced"), and the frame-rate figures last copied from the frame-rate
// tracker. When the next session starts they are reported and reset: the analytics event "Session_Summary" with 13
// parameters and, 5 s of real time later, the attribution event of that name with "af_revenue" (the ad revenue,
// rounded to 5 decimals) and "af_currency" "USD". The first session of an install is never reported.
//
// The totals live in preference entries ("DUZ.Session." keys, and "Duz.Session.RewardedDuration"), so a session
// ended by killing the app is reported at the next start. Static, main thread only.

#include <string>
#include <vector>

#include "Tamber/Lifecycle/PauseReason.h"

namespace Kovrin::Tamber::GameData {
enum class RevenueType : int;
struct EventParam;
}  // namespace Kovrin::Tamber::GameData

namespace Kovrin::Tamber::GameData::Internal {

class SessionSummarizer {
public:
    SessionSummarizer() = delete;

    static constexpr const char* FIRST_LEVEL_KEY = "DUZ.Session.FirstLevel";
    static constexpr const char* AD_REVENUE_KEY = "DUZ.Session.AdRevenue";
    static constexpr const char* IAP_REVENUE_KEY = "DUZ.Session.IAPRevenue";
    static constexpr const char* INTERSTITIAL_DURATION_KEY = "DUZ.Session.InterDuration";
    static constexpr const char* REWARDED_DURATION_KEY = "Duz.Session.RewardedDuration";
    static constexpr const char* LEVEL_DURATION_KEY = "DUZ.Session.LevelDuration";
    static constexpr const char* AVERAGE_FPS_KEY = "DUZ.Session.AverageFPS";
    static constexpr const char* SPIKE_COUNT_KEY = "DUZ.Session.SpikeCount";
    static constexpr const char* UNSTABLE_DURATION_KEY = "DUZ.Session.UnstableDuration";
    static constexpr float MAX_INTERSTITIAL_SECONDS = 120;
    static constexpr float MAX_REWARDED_SECONDS = 180;
    static constexpr float ATTRIBUTION_DELAY_SECONDS = 5;

    // Late start-up step.
    static void Init();
    // Reports and resets the totals (nothing in the first session of the install).
    static void LogSummary();

    static void AddSessionRevenue(RevenueType type, float revenue);
    static void CalculateAdDuration(Core::PauseReason reason, bool added);
    static void AddLevelDuration(const std::vector<EventParam>& parameters);
    static void SavePerformanceMetrics(bool stable);

    static std::string GetServiceLog();

    // The value rounded to five decimals, ties to even.
    static double RoundToFiveDecimals(double value);

    // Listeners removed. For tests (the stored entries stay).
    static void ResetForTesting();
};

}  // namespace Kovrin::Tamber::GameData::Internal
