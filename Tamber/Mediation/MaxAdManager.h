#pragma once
// The ad manager of the MAX family ("max"; the double-ad-unit and ad-optimisation managers derive from it). The
// first family manager whose InitializeSDK runs starts the SDK for the process: consent (true unless the stored
// consent is Denied), the SDK key, the SDK start, mute (the remote "DUZ_max_ads_muted", default true), the
// SDK-wide "enable_autorotate_crash_fix" and, in admin mode, the debugging aids; then the revenue listeners, then the
// pre-bid SDK (an empty app id skips it, a failure is logged) and "Max SDK is initialized.". A later family
// manager only runs PostInitialize.
//
// Every paid impression is reported once: "Ad_Revenue" with its parameters, the social ad impression, the analytics
// ad impression and the attribution revenue with the user's "Country". The revenue listeners are registered once per
// process beside the SDK-started flag, so two live family managers (say one for banners, one for fullscreen ads)
// never report an impression twice; none are registered in a process whose SDK start reports revenue elsewhere
// (RevenueReportedElsewhere). Events without ad information are ignored.
//
// The Activate operations create the MAX banner, interstitial and rewarded controllers over the manager's two
// interpreters and hand them to the base manager, which initialises them.
//
// MaxRevenueRegistry keeps, per ad unit, the revenue (never negative) of the loaded interstitial and rewarded ad
// from its load until it is displayed or fails to display.

#include <map>
#include <memory>
#include <string>

#include "Tamber/Ads/AdManager.h"
#include "Tamber/Mediation/Interpreters.h"
#include "Tamber/Mediation/MaxSdkCallbacks.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

class MaxAdManager : public BaseAdManager {
public:
    static constexpr const char* PRICE_FLOOR_KEY = "jC7Fp";
    static constexpr const char* PRICE_CEILING_KEY = "mCv4b";
    // The SDK has been started in this process by a manager of the family.
    static inline bool MaxInitInvoked = false;
    // Set by a family manager whose own SDK start reports this process's impressions itself (the MAX SDK still raises
    // its revenue callback for each of them): no manager adds the MAX revenue listeners from then on.
    static inline bool RevenueReportedElsewhere = false;

    MaxAdManager();
    // With given interpreters (the simulated SDKs of a development run and of tests).
    MaxAdManager(std::shared_ptr<BaseMaxInterpreter> max, std::shared_ptr<BaseAmazonInterpreter> amazon)
        : instance(std::move(max)), amazonInstance(std::move(amazon)) {}

    void InitializeSDK() override;
    bool ActivateBannerComponent() override;
    bool ActivateInterstitialComponent() override;
    bool ActivateRewardedVideoComponent() override;
    void OpenTestPanel() override { instance->OpenTestPanel(); }
    std::string TypeName() const override { return "MaxAdManager"; }

    // Registers the revenue listeners (once per process, never once RevenueReportedElsewhere is set). Subclasses
    // call it first, then add their own steps.
    virtual void PostInitialize();

    // Forgets the SDK start, the listeners (and every SDK callback) and the registry, as a new process has them.
    static void ResetForTesting();

protected:
    // Starts the SDK with no ad units.
    virtual void InitializeSDKInternal();

    std::shared_ptr<BaseMaxInterpreter> instance;
    std::shared_ptr<BaseAmazonInterpreter> amazonInstance;

private:
    static inline bool RevenueListenersRegistered = false;
};

class MaxRevenueRegistry {
public:
    // Subscribes to the SDK's load and display events, once per process.
    static void Initialize();
    static bool TryGetInterstitialRevenue(const std::string& adUnitId, double& revenue);
    static bool TryGetRewardedRevenue(const std::string& adUnitId, double& revenue);
    static void ResetForTesting();

private:
    static inline bool started = false;
    static inline std::map<std::string, double> interstitials, rewarded;
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
