#pragma once
// The two ad-SDK contracts of the mediation adapters and their placeholders. Adapters never call an ad SDK
// directly: they call a BaseMaxInterpreter (the mediation SDK, 31 operations in slot order) or a
// BaseAmazonInterpreter (the header-bidding SDK, 4 operations). Interpreters hold no state of their own.
// The placeholders stand in where a platform has no SDK: they do nothing and answer fixed defaults (initialised,
// never ready, GetAdValue ""), and a placeholder pre-bid request never calls back, so the adapters run unchanged
// and no ad is ever ready.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "Tamber/Analytics/AttributionFacades.h"

namespace Kovrin::Tamber::Monetization::Internal {

// A pre-bid result for a MAX ad unit: (unit, key, native value). Callers pass the MAX interpreter's matching
// local-extra-parameter operation, so the result lands on the unit.
using PrebidCallback = std::function<void(const std::string& unit, const std::string& key, const std::any& value)>;

class BaseAmazonInterpreter {
public:
    virtual ~BaseAmazonInterpreter() = default;
    virtual void Initialize(const std::string& appKey) = 0;
    virtual bool IsInitialized() = 0;
    virtual void RequestBanner(const std::string& unit, const std::string& slotId, PrebidCallback callback,
                               bool isLeader, GameData::Mediations mediation) = 0;
    virtual void RequestVideoAd(const std::string& unit, const std::string& slotId, PrebidCallback callback,
                                GameData::Mediations mediation) = 0;
};

class AmazonInterpreterPlaceholder : public BaseAmazonInterpreter {
public:
    void Initialize(const std::string&) override {}
    bool IsInitialized() override { return true; }
    void RequestBanner(const std::string&, const std::string&, PrebidCallback, bool, GameData::Mediations) override {}
    void RequestVideoAd(const std::string&, const std::string&, PrebidCallback, GameData::Mediations) override {}
};

}  // namespace Kovrin::Tamber::Monetization::Internal

namespace Kovrin::Tamber::Monetization::Internal::Max {

class BaseMaxInterpreter {
public:
    virtual ~BaseMaxInterpreter() = default;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual void InitializeSdk(const std::vector<std::string>& units) = 0;
    virtual bool IsInitialized() = 0;
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void OpenTestPanel() = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    // The unit's "revenue" value, whatever key is passed.
    virtual std::string GetAdValue(const std::string& unit, const std::string& key) = 0;
    // Creates the banner at a named position; an empty placement sets none.
    virtual void CreateBanner(const std::string& unit, const std::string& position, const std::string& placement) = 0;
    virtual void CreateBanner(const std::string& unit, float x, float y, const std::string& placement) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;
    virtual void LoadBanner(const std::string& unit) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void SetBannerWidth(const std::string& unit, int width) = 0;
    // True starts the unit's auto-refresh, false stops it.
    virtual void SetBannerAutoRefresh(const std::string& unit, bool enabled) = 0;
    virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                              const std::any& value) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) = 0;
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual void ShowInterstitial(const std::string& unit, const std::string& placement,
                                  const std::string& customData) = 0;
    virtual void SetInterstitialExtraParameter(const std::string& unit, const std::string& key,
                                               const std::string& value) = 0;
    virtual void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                    const std::any& value) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual void ShowRewardedAd(const std::string& unit, const std::string& placement,
                                const std::string& customData) = 0;
    virtual void SetRewardedAdExtraParameter(const std::string& unit, const std::string& key,
                                             const std::string& value) = 0;
    virtual void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                                  const std::any& value) = 0;
    // Does nothing on every platform.
    virtual void DelayedCloseFullscreenAd(int delay) = 0;
};

// Silent: initialised at once, never ready, every call a no-op.
class MaxInterpreterPlaceholder : public BaseMaxInterpreter {
public:
    void SetHasUserConsent(bool) override {}
    void SetSdkKey(const std::string&) override {}
    void SetMuted(bool) override {}
    void InitializeSdk(const std::vector<std::string>&) override {}
    bool IsInitialized() override { return true; }
    void SetCreativeDebuggerEnabled(bool) override {}
    void SetVerboseLogging(bool) override {}
    void OpenTestPanel() override {}
    void SetExtraParameter(const std::string&, const std::string&) override {}
    std::string GetAdValue(const std::string&, const std::string&) override { return ""; }
    void CreateBanner(const std::string&, const std::string&, const std::string&) override {}
    void CreateBanner(const std::string&, float, float, const std::string&) override {}
    void DestroyBanner(const std::string&) override {}
    void LoadBanner(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void SetBannerWidth(const std::string&, int) override {}
    void SetBannerAutoRefresh(const std::string&, bool) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerLocalExtraParameter(const std::string&, const std::string&, const std::any&) override {}
    bool IsInterstitialReady(const std::string&) override { return false; }
    void LoadInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&, const std::string&, const std::string&) override {}
    void SetInterstitialExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetInterstitialLocalExtraParameter(const std::string&, const std::string&, const std::any&) override {}
    bool IsRewardedAdReady(const std::string&) override { return false; }
    void LoadRewardedAd(const std::string&) override {}
    void ShowRewardedAd(const std::string&, const std::string&, const std::string&) override {}
    void SetRewardedAdExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetRewardedAdLocalExtraParameter(const std::string&, const std::string&, const std::any&) override {}
    void DelayedCloseFullscreenAd(int) override {}
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
