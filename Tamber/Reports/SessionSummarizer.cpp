/*
 * Adds up the figures of a session directly in preference entries and turns them into one report
 * when the next session starts. Listeners subscribed in Init feed the entries: revenue, ad time
 * and level time are added up, while frame-rate figures overwrite the previous ones. LogSummary
 * copies every entry, resets them and then sends the copies. No total is kept in memory, so the
 * entries are the only state the methods share.
 */
#include "Tamber/Reports/SessionSummarizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Core/LogText.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Performance/FPSTracker.h"
#include "Tamber/Revenue/RevenueTracker.h"
#include "Tamber/UserData/SessionTracker.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::GameData::Internal {

namespace {

using Engine::PlayerPrefs;

// An absent entry counts as 0, so the first addition needs no set-up.
void AddToFloat(const char* key, float amount) { PlayerPrefs::SetFloat(key, PlayerPrefs::GetFloat(key, 0) + amount); }

}  // namespace

void SessionSummarizer::Init() {
    // A stored 0 looks the same as an absent entry, so both are replaced by the current progress.
    // This comes before the possible LogSummary below, which reads the entry.
    if (PlayerPrefs::GetInt(FIRST_LEVEL_KEY, 0) == 0)
        PlayerPrefs::SetInt(FIRST_LEVEL_KEY, Core::UserData::GetProgress());
    RevenueTracker::AddRevenueAddedListener(ENGINE_STATIC_CALLBACK(SessionSummarizer::AddSessionRevenue));
    Core::AppPauseTracker::AddPersistentPauseReasonChangedListener(
        ENGINE_STATIC_CALLBACK(SessionSummarizer::CalculateAdDuration));
    FPSTracker::AddStabilityChangedListener(ENGINE_STATIC_CALLBACK(SessionSummarizer::SavePerformanceMetrics));
    Analytics::AddEventSentListener("level_advanced", ENGINE_STATIC_CALLBACK(SessionSummarizer::AddLevelDuration));
    Core::SessionTracker::AddSessionStartListener(ENGINE_STATIC_CALLBACK(SessionSummarizer::LogSummary));
    // A session that began before the listener was added would otherwise pass without a report of
    // the one before it.
    if (Core::SessionTracker::IsNewSession()) LogSummary();
}

void SessionSummarizer::LogSummary() {
    using Core::SessionTracker;
    // Returning here leaves the entries untouched, so their contents wait for the next call that
    // gets past this check.
    if (SessionTracker::IsFirstSessionEver()) return;
    // This one value is both the last level of the ended session and the first of the new one.
    // With a stored first level of 12 and a progress of 15, the event carries 12 and 15, and the
    // entry restarts at 15.
    const int progress = Core::UserData::GetProgress();
    const int activeDays = SessionTracker::GetActiveDayCount();
    const int firstLevel = PlayerPrefs::GetInt(FIRST_LEVEL_KEY, 0);
    const float adRevenue = PlayerPrefs::GetFloat(AD_REVENUE_KEY, 0);
    const float iapRevenue = PlayerPrefs::GetFloat(IAP_REVENUE_KEY, 0);
    const float interDuration = PlayerPrefs::GetFloat(INTERSTITIAL_DURATION_KEY, 0);
    const float rewardedDuration = PlayerPrefs::GetFloat(REWARDED_DURATION_KEY, 0);
    const float levelDuration = PlayerPrefs::GetFloat(LEVEL_DURATION_KEY, 0);
    const float fps = PlayerPrefs::GetFloat(AVERAGE_FPS_KEY, 0);
    const int spikes = PlayerPrefs::GetInt(SPIKE_COUNT_KEY, 0);
    const float unstable = PlayerPrefs::GetFloat(UNSTABLE_DURATION_KEY, 0);
    const float sessionLength = SessionTracker::PreviousSessionLength();

    // The reset must follow all the reads above, or the event would carry zeros. A new float total
    // needs its key in this list, or it would run on into the next session.
    for (const char* key : {LEVEL_DURATION_KEY, INTERSTITIAL_DURATION_KEY, REWARDED_DURATION_KEY, AD_REVENUE_KEY,
                            IAP_REVENUE_KEY, AVERAGE_FPS_KEY, UNSTABLE_DURATION_KEY}) {
        PlayerPrefs::SetFloat(key, 0);
    }
    PlayerPrefs::SetInt(SPIKE_COUNT_KEY, 0);
    PlayerPrefs::SetInt(FIRST_LEVEL_KEY, progress);

    Analytics::LogEvent(
        "Session_Summary",
        {EventParam("value", adRevenue), EventParam("value_iap", iapRevenue), EventParam("currency", "USD"),
         EventParam("dur", sessionLength), EventParam("f_lvl", static_cast<std::int32_t>(firstLevel)),
         EventParam("l_lvl", static_cast<std::int32_t>(progress)),
         EventParam("uday", static_cast<std::int32_t>(activeDays)), EventParam("inter_dur", interDuration),
         EventParam("rewarded_dur", rewardedDuration), EventParam("level_dur", levelDuration), EventParam("fps", fps),
         EventParam("spike", static_cast<std::int32_t>(spikes)), EventParam("unstable_dur", unstable)});
    // Widening a float exposes its error: 0.1 becomes about 0.1000000015, and the rounding brings
    // it back to 0.1.
    const double revenue = RoundToFiveDecimals(static_cast<double>(adRevenue));
    // The delayed call carries its own copy of the revenue, because by then the entry has been
    // reset and may already hold revenue of the new session.
    Core::RoutineManager::InvokeAfterSecondsRealtime(
        [revenue] {
            AppsFlyer::LogEvent("Session_Summary",
                                {EventParam("af_revenue", revenue), EventParam("af_currency", "USD")});
        },
        ATTRIBUTION_DELAY_SECONDS);
}

// The three ad formats share one total. Unknown is listed so that the switch covers it, and it
// adds nothing.
void SessionSummarizer::AddSessionRevenue(RevenueType type, float revenue) {
    switch (type) {
        case RevenueType::Banner:
        case RevenueType::Inter:
        case RevenueType::Rewarded: AddToFloat(AD_REVENUE_KEY, revenue); break;
        case RevenueType::IAP: AddToFloat(IAP_REVENUE_KEY, revenue); break;
        case RevenueType::Unknown: break;
    }
}

// The time is taken when a pause reason is removed, since only then is the length of the ad known.
// After 200 s away a rewarded ad adds 180 and an interstitial 120; after 30 s both add 30. Other
// reasons add nothing.
void SessionSummarizer::CalculateAdDuration(Core::PauseReason reason, bool added) {
    if (added) return;
    const float away = Core::AppPauseTracker::TimeSinceLastInternalPause();
    if (reason == Core::PauseReason::RewardedVideo) {
        AddToFloat(REWARDED_DURATION_KEY, std::min(away, MAX_REWARDED_SECONDS));
    } else if (reason == Core::PauseReason::Interstitial) {
        AddToFloat(INTERSTITIAL_DURATION_KEY, std::min(away, MAX_INTERSTITIAL_SECONDS));
    }
}

// The first parameter with the duration key decides. If its value can't be read as a number,
// nothing is added and the search still stops.
void SessionSummarizer::AddLevelDuration(const std::vector<EventParam>& parameters) {
    for (const EventParam& parameter : parameters) {
        if (parameter.Key != Analytics::LEVEL_DURATION_PARAM_KEY) continue;
        const auto seconds = parameter.AsDouble();
        if (seconds) AddToFloat(LEVEL_DURATION_KEY, static_cast<float>(*seconds));
        return;
    }
}

// The flag is ignored, so a change in either direction copies the figures. The entries therefore
// show the state at the last change, and after a reset they stay 0 until the next one.
void SessionSummarizer::SavePerformanceMetrics(bool) {
    PlayerPrefs::SetFloat(AVERAGE_FPS_KEY, static_cast<float>(FPSTracker::AverageFPS()));
    PlayerPrefs::SetInt(SPIKE_COUNT_KEY, FPSTracker::SpikeCount());
    PlayerPrefs::SetFloat(UNSTABLE_DURATION_KEY, static_cast<float>(FPSTracker::TotalUnstableDuration()));
}

// For example, 1.234567 becomes 123456.7, then 123457, then 1.23457.
double SessionSummarizer::RoundToFiveDecimals(double value) { return std::nearbyint(value * 100000.0) / 100000.0; }

std::string SessionSummarizer::GetServiceLog() {
    using Core::ToLogText;
    const auto f = [](const char* key) { return ToLogText(PlayerPrefs::GetFloat(key, 0)); };
    // The ad seconds are added to the tracker's session length, in their capped form: 300 s with
    // 30 s of interstitials and 45 s of rewarded ads shows 375.
    const float sessionLength = Core::SessionTracker::SessionLength() +
                                PlayerPrefs::GetFloat(INTERSTITIAL_DURATION_KEY, 0) +
                                PlayerPrefs::GetFloat(REWARDED_DURATION_KEY, 0);
    return "current level: " + std::to_string(Core::UserData::GetProgress()) +
           "\nactive day count: " + std::to_string(Core::SessionTracker::GetActiveDayCount()) +
           "\nsession length: " + ToLogText(sessionLength) +
           "\nsession first level: " + std::to_string(PlayerPrefs::GetInt(FIRST_LEVEL_KEY, 0)) +
           "\nsession ad revenue: " + f(AD_REVENUE_KEY) + "\nsession iap revenue: " + f(IAP_REVENUE_KEY) +
           "\nsession interstitial duration: " + f(INTERSTITIAL_DURATION_KEY) +
           "\nsession rewarded duration: " + f(REWARDED_DURATION_KEY) +
           "\nsession level duration: " + f(LEVEL_DURATION_KEY) + "\naverage fps: " + f(AVERAGE_FPS_KEY) +
           "\nspike count: " + std::to_string(PlayerPrefs::GetInt(SPIKE_COUNT_KEY, 0)) +
           "\ntotal unstable duration: " + f(UNSTABLE_DURATION_KEY);
}

// Mirrors the five subscriptions of Init; a listener added there needs its removal here.
void SessionSummarizer::ResetForTesting() {
    RevenueTracker::RemoveRevenueAddedListener(ENGINE_STATIC_CALLBACK(SessionSummarizer::AddSessionRevenue));
    Core::AppPauseTracker::RemovePersistentPauseReasonChangedListener(
        ENGINE_STATIC_CALLBACK(SessionSummarizer::CalculateAdDuration));
    FPSTracker::RemoveStabilityChangedListener(ENGINE_STATIC_CALLBACK(SessionSummarizer::SavePerformanceMetrics));
    Analytics::RemoveEventSentListener("level_advanced", ENGINE_STATIC_CALLBACK(SessionSummarizer::AddLevelDuration));
    Core::SessionTracker::RemoveSessionStartListener(ENGINE_STATIC_CALLBACK(SessionSummarizer::LogSummary));
}

namespace {
const Core::StaticStateReset resetForTesting{&SessionSummarizer::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::GameData::Internal
