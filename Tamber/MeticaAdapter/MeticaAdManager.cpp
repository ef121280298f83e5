/*
 * Starts the ad-optimisation SDK for the process and turns its paid impressions into analytics
 * events. Control runs from InitializeSDKInternal, which passes on the privacy choices and asks
 * for the start, to OnInitialized, which handles the SDK's answer. The started flag and the list
 * of waiting listeners are static, so all managers share them, and the controllers the Activate
 * methods create read them through this class. The revenue handlers hold no manager and keep
 * working after the one that started the SDK is gone.
 */
#include "Tamber/MeticaAdapter/MeticaAdManager.h"

#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Mediation/SimMaxSdk.h"
#include "Tamber/MeticaAdapter/MeticaControllers.h"
#include "Tamber/MeticaAdapter/MeticaModule.h"
#include "Tamber/Privacy/GdprManager.h"
#include "Tamber/Settings/TamberData.h"

namespace Kovrin::Tamber::Monetization::Internal::Metica {

using Core::Log;
using Core::TamberData;
using Core::Internal::Tag;
using GameData::Analytics;
using GameData::EventParam;

namespace {

const Core::StaticStateReset meticaAdManagerReset{&MeticaAdManager::ResetForTesting};

enum class RevenueFormat { Banner, Interstitial, Rewarded };

void LogRevenue(RevenueFormat format, const MaybeMeticaAd& ad) {
    // The event can arrive without an ad; then neither the analytics event nor the social
    // impression is sent.
    if (!ad) return;
    Log::InfoSilent(Tag::ADS, "Tracked impression with placement name: " + ad->placementTag);
    const char* adFormat = "Banner";
    // Interstitials and rewarded interstitials share one SDK event, so the type last shown tells
    // them apart. It is read when the revenue arrives, not when the ad is shown.
    if (format == RevenueFormat::Interstitial) {
        adFormat = Ads::LastShownFullscreenAdType == GameData::AdType::RewardedInter ? "RewardedInter" : "Fullscreen";
    } else if (format == RevenueFormat::Rewarded) {
        adFormat = "Rewarded Ad";
    }
    // The revenue goes in as the optional itself, so an absent amount stays without a value here,
    // while the social impression below needs a number and takes 0.
    std::vector<EventParam> parameters{{"ad_platform", "Max"},          {"ad_source", ad->networkName},
                                       {"ad_unit_name", ad->adUnitId}, {"ad_format", adFormat},
                                       {"value", ad->revenue},         {"currency", "USD"}};
    if (format == RevenueFormat::Interstitial) {
        parameters.emplace_back("screen", BaseInterstitialController::ScreenName);
        parameters.emplace_back("reason", BaseInterstitialController::Reason);
    } else if (format == RevenueFormat::Rewarded) {
        parameters.emplace_back("screen", BaseRewardedController::ScreenName);
        parameters.emplace_back("reason", BaseRewardedController::Reason);
    }
    parameters.emplace_back("creative_id", ad->creativeId.value_or("null"));
    Analytics::LogEvent("Ad_Revenue", parameters);
    GameData::FacebookSDK::LogAdImpression(static_cast<float>(ad->revenue.value_or(0)));
}

// Any group other than HOLDOUT is reported as TRIAL.
const char* GroupName(SmartFloorsGroup group) { return group == SmartFloorsGroup::HOLDOUT ? "HOLDOUT" : "TRIAL"; }

}  // namespace

MeticaAdManager::MeticaAdManager()
    : MeticaAdManager(MeticaModule::Sdk(), std::make_shared<Max::SimMaxSdk>(), std::make_shared<SimAmazonSdk>()) {}

// The MAX and pre-bid interpreters go to the base manager; only the ad-optimisation SDK is held
// here, shared with the controllers.
MeticaAdManager::MeticaAdManager(std::shared_ptr<IMeticaSdk> metica, std::shared_ptr<Max::BaseMaxInterpreter> max,
                                 std::shared_ptr<BaseAmazonInterpreter> amazon)
    : MaxAdManager(std::move(max), std::move(amazon)), _metica(std::move(metica)) {}

bool MeticaAdManager::ActivateBannerComponent() {
    SetBannerComponent(std::make_shared<MeticaBannerController>(_metica, amazonInstance));
    return true;
}

bool MeticaAdManager::ActivateInterstitialComponent() {
    SetInterstitialComponent(std::make_shared<MeticaInterstitialController>(_metica, amazonInstance));
    return true;
}

bool MeticaAdManager::ActivateRewardedVideoComponent() {
    SetRewardedVideoComponent(std::make_shared<MeticaRewardedController>(_metica, amazonInstance));
    return true;
}

bool MeticaAdManager::OptedOutOfSale(const std::string& usPrivacy) {
    // The length test comes first, so an empty or short string counts as not opted out. "1NYN" has
    // 'Y' at index 2 and gives true; "1YNN" has 'N' there and gives false.
    return usPrivacy.size() >= 3 && (usPrivacy[2] == 'Y' || usPrivacy[2] == 'y');
}

void MeticaAdManager::InitializeSDKInternal() {
    // The MAX SDK raises its own revenue callback for every impression the ad-optimisation SDK reports.
    RevenueReportedElsewhere = true;
    // Consent and do-not-sell are set before Initialize, so the SDK has both when it starts.
    _metica->SetHasUserConsent(Privacy::GdprManager::GetStatus() != Privacy::ConsentStatus::Denied);
    _metica->SetDoNotSell(OptedOutOfSale(Engine::PlayerPrefs::GetString(Privacy::GdprManager::CCPA_STRING_KEY, "")));
    _metica->SetLogEnabled(true);
    const MeticaInitConfig config{TamberData::GetMeticaAPIKey(), TamberData::GetMeticaAppId(), std::nullopt};
    const MeticaMediationInfo mediation{MeticaMediationType::MAX, TamberData::GetApplovinSDKKey()};
    // The manager may be gone by the time the SDK answers; what the answer sets up lives on the SDK.
    // The SDK keeps the callback, so it holds the SDK weakly.
    _metica->Initialize(config, mediation, [weak = std::weak_ptr<IMeticaSdk>(_metica)](const MeticaInitResponse& response) {
        // Once the SDK object is destroyed, lock() gives null and the answer is dropped: the flag
        // stays false and the listeners keep waiting. Otherwise the locked pointer keeps the SDK
        // alive until OnInitialized returns.
        if (const auto metica = weak.lock()) OnInitialized(*metica, response);
    });
}

void MeticaAdManager::OnInitialized(IMeticaSdk& metica, const MeticaInitResponse& response) {
    const auto& floors = response.smartFloors;
    std::vector<EventParam> parameters;
    if (floors) {
        parameters.emplace_back("user_group", GroupName(floors->userGroup));
    } else {
        parameters.emplace_back("user_group", nullptr);
    }
    // The holdout flag is optional inside an optional record, so both are tested before it is
    // read. The event carries the same three parameters in the same order whichever values are
    // absent.
    if (floors && floors->isForcedHoldout) {
        parameters.emplace_back("is_forced_holdout", *floors->isForcedHoldout);
    } else {
        parameters.emplace_back("is_forced_holdout", nullptr);
    }
    parameters.emplace_back("user_id", response.userId);
    Analytics::LogEvent("metica_initialized", parameters);

    // Set before the listeners run, so one that checks Initialized sees true, and one that adds
    // another listener has it run at once instead of changing the list during the call.
    _Initialized = true;
    Tools::Internal::ListenerControlExtensions::SafeInvoke(_sdkInitializedEvent);

    // These handlers capture nothing and are not removed here. Each call of this method adds one
    // more set, so an impression is logged once only as long as the start is answered once.
    metica.BannerEvents().RevenuePaid.Add([](const MaybeMeticaAd& ad) { LogRevenue(RevenueFormat::Banner, ad); });
    metica.InterstitialEvents().RevenuePaid.Add(
        [](const MaybeMeticaAd& ad) { LogRevenue(RevenueFormat::Interstitial, ad); });
    metica.RewardedEvents().RevenuePaid.Add(
        [](const MaybeMeticaAd& ad) { LogRevenue(RevenueFormat::Rewarded, ad); });

    const std::string holdout = floors && floors->isForcedHoldout ? (*floors->isForcedHoldout ? "True" : "False") : "";
    Log::Info(Tag::ADS, std::string("Current user is part of ") + (floors ? GroupName(floors->userGroup) : ""));
    Log::Info(Tag::ADS, "Metica forced holdout: " + holdout);
    Log::Info(Tag::ADS, "Metica user ID: " + response.userId);
    Log::Info(Tag::ADS, "Metica SDK initialized successfully");
}

void MeticaAdManager::AddSDKInitalizedListener(const Tools::Listener<>::Function& onInitialized) {
    if (_Initialized) {
        // Wrapping the late function in a temporary Listener gives it the same guarded call as the
        // waiting ones. It is not stored, so there is nothing to remove later.
        Tools::Internal::ListenerControlExtensions::SafeInvoke(Tools::Listener<>(onInitialized));
        return;
    }
    _sdkInitializedEvent += onInitialized;
}

void MeticaAdManager::RemoveSDKInitializedListener(const Tools::Listener<>::Function& onInitialized) {
    _sdkInitializedEvent -= onInitialized;
}

// Returns the flag and the list to their state before the start. The revenue handlers belong to
// the SDK object and are not touched here.
void MeticaAdManager::ResetForTesting() {
    _Initialized = false;
    _sdkInitializedEvent = {};
}

}  // namespace Kovrin::Tamber::Monetization::Internal::Metica
