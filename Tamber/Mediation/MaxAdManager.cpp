/*
 * Starts the MAX SDK once per process, hands its interpreters to the banner, interstitial and
 * rewarded controllers, and turns the SDK's callbacks into revenue reports. The first manager to
 * run InitializeSDK configures the SDK, while later managers only pass through PostInitialize.
 * Separately, the revenue registry listens to the same callbacks and remembers what each loaded
 * fullscreen ad is worth until it is displayed or fails to display. The guarding flags and the
 * callback lists are shared by all managers, so they have to be reset together.
 */
#include "Tamber/Mediation/MaxAdManager.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "Tamber/Ads/Ads.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Mediation/Locators.h"
#include "Tamber/Mediation/MaxBannerController.h"
#include "Tamber/Mediation/MaxFullscreenControllers.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/Privacy/GdprManager.h"
#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/SuperUser/SuperUser.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

using Core::Log;
using Core::Internal::Tag;
using GameData::Analytics;
using GameData::EventParam;

namespace {

enum class RevenueFormat { Banner, Interstitial, Rewarded };

// Sends one "Ad_Revenue" event and one Facebook impression per paid callback; a callback without
// ad info is dropped. Screen and reason are added for fullscreen formats only, read from the
// controllers' static fields when the callback arrives, not when the ad was requested.
void LogRevenue(RevenueFormat format, const std::string& unit, const MaybeAdInfo& info) {
    if (!info) return;
    Log::Info(Tag::ADS, "Tracked impression with placement name: " + info->Placement);
    std::vector<EventParam> parameters{
        {"ad_platform", "Max"}, {"ad_source", info->NetworkName}, {"ad_unit_name", unit}};
    const char* adFormat = "Banner";
    if (format == RevenueFormat::Interstitial) {
        // Two ad types share the interstitial callbacks, and only the type last shown tells them
        // apart: RewardedInter is reported as "RewardedInter", any other value as "Fullscreen".
        adFormat = Ads::LastShownFullscreenAdType == AdType::RewardedInter ? "RewardedInter" : "Fullscreen";
    } else if (format == RevenueFormat::Rewarded) {
        adFormat = "Rewarded Ad";
    }
    parameters.emplace_back("ad_format", adFormat);
    parameters.emplace_back("value", info->Revenue);
    parameters.emplace_back("currency", "USD");
    parameters.emplace_back("precision", info->RevenuePrecision);
    if (format == RevenueFormat::Interstitial) {
        parameters.emplace_back("screen", BaseInterstitialController::ScreenName);
        parameters.emplace_back("reason", BaseInterstitialController::Reason);
    } else if (format == RevenueFormat::Rewarded) {
        parameters.emplace_back("screen", BaseRewardedController::ScreenName);
        parameters.emplace_back("reason", BaseRewardedController::Reason);
    }
    parameters.emplace_back("creative_id", info->CreativeIdentifier);
    Analytics::LogEvent("Ad_Revenue", parameters);
    GameData::FacebookSDK::LogAdImpression(static_cast<float>(info->Revenue));
}

// Second listener on the same paid callback, feeding the ad impression event and AppsFlyer. It
// needs no format argument because the ad info carries its own.
void LogImpression(const std::string& unit, const MaybeAdInfo& info) {
    if (!info) return;
    Analytics::LogAdImpressionEvent("AppLovin", info->NetworkName, unit, info->AdFormat, info->Revenue, "USD");
    GameData::AppsFlyer::LogAdRevenue(info->NetworkName, GameData::Mediations::Max, info->Revenue, "USD",
                                      {{"Country", Tools::GeoLocation::GetLocationData().CountryCode}});
}

void ListenRevenue(MaxFormatEvents& events, RevenueFormat format) {
    events.RevenuePaid.Add(
        [format](const std::string& unit, const MaybeAdInfo& info) { LogRevenue(format, unit, info); });
    events.RevenuePaid.Add(LogImpression);
}

// The listeners hold the map by reference and outlive this call, so the map must live as long as
// the callback lists; the registry passes its static maps.
void Keep(MaxFormatEvents& events, std::map<std::string, double>& revenues) {
    events.Loaded.Add([&revenues](const std::string& unit, const MaybeAdInfo& info) {
        // A negative revenue or missing info is stored as 0, so -1 becomes 0 while 0.02 stays
        // 0.02. Loading the unit again overwrites its value.
        revenues[unit] = std::max(0.0, info ? info->Revenue : 0.0);
    });
    auto forget = [&revenues](const std::string& unit) { revenues.erase(unit); };
    events.Displayed.Add([forget](const std::string& unit, const MaybeAdInfo&) { forget(unit); });
    events.DisplayFailed.Add([forget](const std::string& unit, const ErrorInfo&, const MaybeAdInfo&) { forget(unit); });
}

// On false, the caller's revenue is left untouched. True with 0 means an ad did load but no
// positive revenue was reported.
bool TryGet(const std::map<std::string, double>& revenues, const std::string& unit, double& revenue) {
    auto found = revenues.find(unit);
    if (found == revenues.end()) return false;
    revenue = found->second;
    return true;
}

const Core::StaticStateReset maxAdManagerReset{&MaxAdManager::ResetForTesting};

}  // namespace

MaxAdManager::MaxAdManager()
    : instance(MaxReflectionHelper::GetServiceInstance<BaseMaxInterpreter>()),
      amazonInstance(MediationModuleReflectionHelper::GetServiceInstance<BaseAmazonInterpreter>()) {}

void MaxAdManager::InitializeSDK() {
    if (InitInvoked) return;
    InitInvoked = true;
    // Another manager has already configured the SDK, so only the listener check remains.
    if (MaxInitInvoked) {
        PostInitialize();
        return;
    }
    MaxInitInvoked = true;
    // The registry subscribes before the SDK starts, so that no load callback can arrive ahead of
    // it. Consent and SDK key are likewise set before initialisation.
    MaxRevenueRegistry::Initialize();
    instance->SetHasUserConsent(Privacy::GdprManager::GetStatus() != Privacy::ConsentStatus::Denied);
    instance->SetSdkKey(Core::TamberData::GetApplovinSDKKey());
    InitializeSDKInternal();
    instance->SetMuted(Core::RemoteConfigManager::GetBoolValue(Core::RC::DUZ_max_ads_muted, true));
    instance->SetExtraParameter("enable_autorotate_crash_fix", "true");
    if (Admin::SuperUser::IsActive()) {
        instance->SetCreativeDebuggerEnabled(true);
        instance->SetVerboseLogging(true);
    }
    PostInitialize();
    const std::string amazonAppId = Core::TamberData::GetAmazonAppId();
    if (!amazonAppId.empty()) {
        // A standard exception from the pre-bid SDK is logged and goes no further, so MAX stays
        // usable without it. An empty app id skips this step.
        try {
            amazonInstance->Initialize(amazonAppId);
        } catch (const std::exception& error) {
            Log::Error(Tag::ADS, std::string("Failed to initialize Amazon Max SDK: ") + error.what());
        }
    }
    Log::Info(Tag::ADS, "Max SDK is initialized.");
}

bool MaxAdManager::ActivateBannerComponent() {
    // The controller shares ownership of this manager's two interpreters, so they stay alive as
    // long as either holds them.
    SetBannerComponent(std::make_shared<MaxBannerController>(instance, amazonInstance));
    return true;
}

bool MaxAdManager::ActivateInterstitialComponent() {
    SetInterstitialComponent(std::make_shared<MaxInterstitialController>(instance, amazonInstance));
    return true;
}

bool MaxAdManager::ActivateRewardedVideoComponent() {
    SetRewardedVideoComponent(std::make_shared<MaxRewardedController>(instance, amazonInstance));
    return true;
}

void MaxAdManager::PostInitialize() {
    // The SDK's callbacks are process-wide: listeners added per manager would report each impression once per live
    // family manager.
    if (RevenueListenersRegistered || RevenueReportedElsewhere) return;
    // Set only when listeners are really added: a call skipped because of RevenueReportedElsewhere
    // leaves it false, and a later call can still register them.
    RevenueListenersRegistered = true;
    ListenRevenue(MaxSdkCallbacks::Banner, RevenueFormat::Banner);
    ListenRevenue(MaxSdkCallbacks::Interstitial, RevenueFormat::Interstitial);
    ListenRevenue(MaxSdkCallbacks::Rewarded, RevenueFormat::Rewarded);
}

void MaxAdManager::InitializeSDKInternal() { instance->InitializeSdk({}); }

void MaxAdManager::ResetForTesting() {
    MaxInitInvoked = false;
    RevenueReportedElsewhere = false;
    RevenueListenersRegistered = false;
    // Clearing the callbacks goes with resetting the flags: with the flags alone, the next
    // InitializeSDK would add second listeners and report each impression twice.
    MaxSdkCallbacks::ClearAll();
    MaxRevenueRegistry::ResetForTesting();
}

void MaxRevenueRegistry::Initialize() {
    // A second pass would add duplicate listeners to both formats.
    if (started) return;
    started = true;
    Keep(MaxSdkCallbacks::Interstitial, interstitials);
    Keep(MaxSdkCallbacks::Rewarded, rewarded);
}

bool MaxRevenueRegistry::TryGetInterstitialRevenue(const std::string& adUnitId, double& revenue) {
    return TryGet(interstitials, adUnitId, revenue);
}

bool MaxRevenueRegistry::TryGetRewardedRevenue(const std::string& adUnitId, double& revenue) {
    return TryGet(rewarded, adUnitId, revenue);
}

void MaxRevenueRegistry::ResetForTesting() {
    started = false;
    interstitials.clear();
    rewarded.clear();
}

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
