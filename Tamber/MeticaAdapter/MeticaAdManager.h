#pragma once
// The ad manager of the ad-optimisation layer ("metica"), which serves ads over the MAX mediation SDK. It keeps the
// MAX manager's start and replaces only its SDK start: the first family manager whose InitializeSDK runs starts the
// SDK for the process, and when that is this manager, it starts the ad-optimisation SDK (with the MAX SDK key) in
// place of the MAX SDK. Started after another family manager, it only runs PostInitialize.
//
// The start tells the SDK the user's real choices: consent unless the stored consent status is Denied, and
// do-not-sell when the stored US privacy string says the user opted out of sale ("1NYN"). Logging on; the
// configuration is the API key and app id from the settings with no user id; the mediation is MAX with the MAX SDK
// key. When the SDK reports its start: "metica_initialized" (user_group, is_forced_holdout, user_id; the first two
// without a value when the response has no smart-floors record), Initialized turns true, the waiting listeners run
// (guarded; the list is kept) and the manager's revenue handlers are added to the SDK's three revenue events.
// A listener added afterwards runs at once.
//
// Each paid impression is reported once, by the ad-optimisation SDK's revenue handlers: "Ad_Revenue" with
// ad_platform "Max", ad_source, ad_unit_name, ad_format ("Banner", "RewardedInter" after a chooser show, else
// "Fullscreen", or "Rewarded Ad"), value (none when the SDK gave none), currency "USD", then screen and reason for
// fullscreen ads, and creative_id ("null" when absent): 7 parameters for a banner, 9 for a fullscreen ad, no
// precision. The social ad impression follows (an absent revenue as 0). The MAX SDK raises its own revenue callback
// for the same impression, so a process whose SDK this manager started registers no MAX revenue listeners, whichever
// family manager is post-initialised later (MaxAdManager::RevenueReportedElsewhere).
//
// Main thread only.

#include <memory>
#include <string>

#include "Tamber/Core/Listener.h"
#include "Tamber/Mediation/MaxAdManager.h"
#include "Tamber/MeticaAdapter/MeticaSdk.h"

namespace Kovrin::Tamber::Monetization::Internal::Metica {

class MeticaAdManager : public Max::MaxAdManager {
public:
    // On this build's SDKs: the process's simulated ones (MeticaModule.h).
    MeticaAdManager();
    MeticaAdManager(std::shared_ptr<IMeticaSdk> metica, std::shared_ptr<Max::BaseMaxInterpreter> max,
                    std::shared_ptr<BaseAmazonInterpreter> amazon);

    bool ActivateBannerComponent() override;
    bool ActivateInterstitialComponent() override;
    bool ActivateRewardedVideoComponent() override;
    std::string TypeName() const override { return "MeticaAdManager"; }

    static bool Initialized() { return _Initialized; }
    static void AddSDKInitalizedListener(const Tools::Listener<>::Function& onInitialized);
    static void RemoveSDKInitializedListener(const Tools::Listener<>::Function& onInitialized);
    // The US privacy string says the user opted out of sale (its third character is "Y").
    static bool OptedOutOfSale(const std::string& usPrivacy);

    static void ResetForTesting();

protected:
    void InitializeSDKInternal() override;

private:
    static void OnInitialized(IMeticaSdk& metica, const MeticaInitResponse& response);

    std::shared_ptr<IMeticaSdk> _metica;
    static inline bool _Initialized = false;
    static inline Tools::Listener<> _sdkInitializedEvent;
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Metica
