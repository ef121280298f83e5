/*
 * Sends two analytics events built from device readings and from counters that other services
 * hold. Each class subscribes one static callback in its Init, and the event goes out from there.
 * A progress value first has to match a configured level before the figures are gathered, while
 * the visual settings are gated by the session tracker. Nothing is remembered between calls, so
 * the same progress value arriving twice reports twice.
 */
#include "Tamber/Reports/ProgressiveReportLogger.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Lifecycle/ConnectionTracker.h"
#include "Tamber/Penalty/PenaltyManager.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/Tools/NativeData.h"
#include "Tamber/UserData/SessionTracker.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::GameData::Internal {

using Tools::NativeData;

void ProgressiveReportLogger::Init() {
    Core::UserData::AddProgressListener(ENGINE_STATIC_CALLBACK(ProgressiveReportLogger::OnProgressAction));
}

// The match is exact. With levels 5 and 10, a jump from 4 to 6 reports nothing, so a level counts
// only when the progress is announced with that very value. Missing settings act like an empty
// list.
void ProgressiveReportLogger::OnProgressAction(int progress) {
    const auto settings = Core::TamberData::Instance();
    if (!settings) return;
    const std::vector<int>& levels = settings->ProgressiveReportLevels;
    if (std::find(levels.begin(), levels.end(), progress) != levels.end()) LogSummary();
}

void ProgressiveReportLogger::LogSummary() {
    const float appSize = NativeData::AppSize();
    const float dataSize = NativeData::DataSize();
    const float cacheSize = NativeData::CacheSize();
    // All three readings must be 0 to stop here. A cache size of 512 with the other two at 0 still
    // goes on and reports the zeros.
    if (appSize == 0 && dataSize == 0 && cacheSize == 0) return;
    const float allPrefsSize = NativeData::AllPrefsFileSize();
    const float prefsSize = NativeData::PrefsFileSize();
    const int prefsCount = NativeData::PrefsCount();
    if (allPrefsSize == 0 && prefsSize == 0 && prefsCount == 0) return;

    // The casts fix the counts as 32-bit integers, whatever integer type their getters return.
    std::vector<EventParam> parameters{
        EventParam("player_prefs_bytes", prefsSize),
        EventParam("all_player_prefs_bytes", allPrefsSize),
        EventParam("player_prefs_count", static_cast<std::int32_t>(prefsCount)),
        EventParam("app_bytes", appSize),
        EventParam("data_bytes", dataSize),
        EventParam("cache_bytes", cacheSize),
        EventParam("watched_inter_ratio", Tools::PenaltyManager::GetWatchedInterstitialRatio()),
        EventParam("active_day_count", static_cast<std::int32_t>(Core::SessionTracker::GetActiveDayCount())),
        EventParam("total_time_spent", Core::SessionTracker::TotalTimeSpent()),
        EventParam("progress", static_cast<std::int32_t>(Core::UserData::GetProgress())),
        EventParam("banner_ad_count", static_cast<std::int32_t>(Analytics::GetImpressionCount(AdType::Banner))),
        EventParam("inter_ad_count", static_cast<std::int32_t>(Analytics::GetImpressionCount(AdType::Inter))),
        EventParam("rewarded_ad_count", static_cast<std::int32_t>(Analytics::GetImpressionCount(AdType::Rewarded))),
        EventParam("no_internet_ratio", Core::ConnectionTracker::GetOfflineRatio()),
    };
    const float substituteSize = NativeData::SubstitutePrefsFileSize();
    const int substituteCount = NativeData::SubstitutePrefsCount();
    // Either figure alone adds both parameters, so they appear as a pair: a size of 0 with a count
    // of 3 sends both.
    if (substituteSize != 0 || substituteCount != 0) {
        parameters.emplace_back("substitute_player_prefs_bytes", substituteSize);
        parameters.emplace_back("substitute_player_prefs_count", static_cast<std::int32_t>(substituteCount));
    }
    Analytics::LogEvent("progressive_report", parameters);
}

void ProgressiveReportLogger::ResetForTesting() {
    Core::UserData::RemoveProgressListener(ENGINE_STATIC_CALLBACK(ProgressiveReportLogger::OnProgressAction));
}

// The direct call covers the session already running, which the listener added after it may not be
// told about.
void NativeDataManager::Init() {
    LogVisualPrefs();
    Core::SessionTracker::AddSessionStartListener(ENGINE_STATIC_CALLBACK(NativeDataManager::LogVisualPrefs));
}

void NativeDataManager::LogVisualPrefs() {
    // Checked on each call, which lets the listener stay subscribed: calls in later sessions end
    // here.
    if (!Core::SessionTracker::IsFirstOpen()) return;
    Analytics::LogEvent("visual_prefs", {EventParam("darkMode", NativeData::IsDarkModeOn() ? "on" : "off"),
                                         EventParam("fontSize", std::to_string(NativeData::FontSize())),
                                         EventParam("displaySize", std::to_string(NativeData::DisplaySize()))});
}

// Removal names the same callback expression as the subscription in Init; the two must stay in
// step.
void NativeDataManager::ResetForTesting() {
    Core::SessionTracker::RemoveSessionStartListener(ENGINE_STATIC_CALLBACK(NativeDataManager::LogVisualPrefs));
}

namespace {
const Core::StaticStateReset progressiveReset{&ProgressiveReportLogger::ResetForTesting};
const Core::StaticStateReset nativeDataReset{&NativeDataManager::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::GameData::Internal
