/*
 * Sends one ad fill to analytics, the crash-report keys and the log, labelled by the caller's
 * FillReport.
 */
#include "Tamber/Ads/FullscreenSupport.h"

#include "Tamber/Ads/FlowController.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/Log.h"

namespace Kovrin::Tamber::Monetization::Internal {

void ReportFill(const FillReport& report, const std::string& networkName, double revenue, long long latencyMillis,
                const std::string& creativeId, const std::string& message) {
    using GameData::Analytics;
    Analytics::LogAdLoadedEvent(report.type, networkName, revenue, static_cast<double>(latencyMillis));
    Analytics::SetCustomKey("last_tamber_event", report.lastEvent);
    Analytics::SetCustomKey(report.keyPrefix, networkName);
    // keyPrefix is a plain char pointer, so it becomes a std::string before joining. For
    // interstitials the key is "last_loaded_inter_creative_id".
    Analytics::SetCustomKey(std::string(report.keyPrefix) + "_creative_id", creativeId);
    Core::Log::InfoSilent(report.tag, "Loaded: " + message + " | Network: " + networkName +
                                          " | Revenue: " + FlowController::FormatNumber(revenue));
}

}  // namespace Kovrin::Tamber::Monetization::Internal
