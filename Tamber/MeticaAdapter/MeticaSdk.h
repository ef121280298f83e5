#pragma once
// The calls and events the ad-optimisation adapter needs from the ad-optimisation SDK, which serves ads over the
// MAX mediation SDK and its MAX units, as an interface the adapter is written against (SimMeticaSdk answers it).
// Events are multicast per ad type, with removal by token, and are delivered on the main thread.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Tamber/Mediation/MaxSdkCallbacks.h"

namespace Kovrin::Tamber::Monetization::Internal::Metica {

using Max::SdkEvent;

// The SDK's ad record. An absent revenue or latency reads as 0 wherever it is used as a number.
struct MeticaAd {
    std::string adUnitId;
    std::optional<double> revenue;
    std::string networkName;
    std::string placementTag;
    std::optional<std::string> creativeId;
    std::optional<std::int64_t> latency;
};
using MaybeMeticaAd = std::optional<MeticaAd>;

struct MeticaError {
    std::string adUnitId;
    std::string message;
};

struct MeticaFormatEvents {
    SdkEvent<const MeticaAd&> LoadSuccess;
    SdkEvent<const MeticaError&> LoadFailed;
    SdkEvent<const MeticaAd&> ShowSuccess;
    SdkEvent<const MeticaAd&, const MeticaError&> ShowFailed;
    SdkEvent<const MeticaAd&> Hidden;
    SdkEvent<const MeticaAd&> Clicked;
    SdkEvent<const MaybeMeticaAd&> RevenuePaid;
    SdkEvent<const MeticaAd&> Rewarded;  // rewarded ads only
};

enum class SmartFloorsGroup { TRIAL = 0, HOLDOUT = 1 };

struct SmartFloors {
    SmartFloorsGroup userGroup = SmartFloorsGroup::TRIAL;
    std::optional<bool> isForcedHoldout;
};

struct MeticaInitResponse {
    std::optional<SmartFloors> smartFloors;
    std::string userId;
};

struct MeticaInitConfig {
    std::string apiKey;
    std::string appId;
    std::optional<std::string> userId;
};

enum class MeticaMediationType { MAX };

struct MeticaMediationInfo {
    MeticaMediationType type = MeticaMediationType::MAX;
    std::string sdkKey;
};

class IMeticaSdk {
public:
    virtual ~IMeticaSdk() = default;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual void Initialize(const MeticaInitConfig& config, const MeticaMediationInfo& mediation,
                            std::function<void(const MeticaInitResponse&)> onInitialized) = 0;

    virtual void CreateBanner(const std::string& unit, const std::string& position) = 0;
    virtual void LoadBanner(const std::string& unit) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;
    virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
    virtual void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                              const std::any& value) = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;
    virtual void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                    const std::any& value) = 0;

    virtual void LoadRewarded(const std::string& unit) = 0;
    virtual bool IsRewardedReady(const std::string& unit) = 0;
    virtual void ShowRewarded(const std::string& unit) = 0;
    virtual void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                                  const std::any& value) = 0;

    virtual MeticaFormatEvents& BannerEvents() = 0;
    virtual MeticaFormatEvents& InterstitialEvents() = 0;
    virtual MeticaFormatEvents& RewardedEvents() = 0;
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Metica
