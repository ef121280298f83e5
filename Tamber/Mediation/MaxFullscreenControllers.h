#pragma once
// The MAX module's interstitial and rewarded controllers: the ad flow's fullscreen bases over the MAX interpreter.
// Each has one ad unit, the MAX multi-mediation unit of its type when the flow serves that type by more than one
// mediation, else the MAX unit of the type; that unit also receives the video pre-bid, started once per unit and
// process for each class (the video-interstitial slot after at most 5 waits, 26 s in all; the rewarded slot after at
// most 10, 1013 s in all).
//
// The active unit (entry requestCount mod units) is loaded by a request, which is refused while one is under way, and
// takes the flow's ceiling ("mCv4b") and a floor ("jC7Fp") as invariant text. Readiness is the loaded unit's, else
// any other unit's. A show uses the app's version as placement. A failed load is retried after 0 s while the failures
// are not a multiple of the units, else 2^min(k / n, 7) + 5 s. After initialisation the interstitial sets the SDK-wide
// "disable_b2b_ad_unit_ids" to its unit when the flow's interstitial record disables back-to-back ads.
//
// SDK events: loaded (revenue below 0 reported as 0) and load failed while the request listeners are on; displayed
// (shown, then the impression at revenue x 1000), clicked, hidden, display failed and (rewarded) the reward while the
// other listeners are on. They must arrive on the main thread (asserted in debug builds). A controller removes its
// listeners when it is destroyed.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "Tamber/Ads/InterstitialController.h"
#include "Tamber/Ads/RewardedController.h"
#include "Tamber/Mediation/FullscreenReports.h"
#include "Tamber/Mediation/Interpreters.h"
#include "Tamber/Mediation/MaxControllerSupport.h"
#include "Tamber/Mediation/MaxSdkCallbacks.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

// What tells the two MAX fullscreen controllers apart.
struct MaxFullscreenKind {
    MaxFormatEvents& events;
    bool (BaseMaxInterpreter::*isReady)(const std::string&);
    void (BaseMaxInterpreter::*load)(const std::string&);
    void (BaseMaxInterpreter::*show)(const std::string&, const std::string&, const std::string&);
    void (BaseMaxInterpreter::*setExtra)(const std::string&, const std::string&, const std::string&);
    void (BaseMaxInterpreter::*setLocalExtra)(const std::string&, const std::string&, const std::any&);
    std::string (*unit)();
    std::string (*prebidSlot)();
    int prebidTries;
};

// The MAX interpreter's interstitial or rewarded entry points and video pre-bid slot (5 or 10 waits) with `unit`.
MaxFullscreenKind MaxInterstitialKind(std::string (*unit)());
MaxFullscreenKind MaxRewardedKind(std::string (*unit)());

// Runs `onInitialized` at the SDK's start unless the controller is gone by then (`alive` expired).
void ListenSdkInitialized(const std::shared_ptr<bool>& alive, std::function<void()> onInitialized);

// Starts the video pre-bid of `unit` in the kind's slot unless `started` (the class's set) already holds the unit.
void StartVideoPrebidOnce(const MaxFullscreenKind& kind, std::set<std::string>& started, const std::string& unit,
                          const std::shared_ptr<BaseMaxInterpreter>& max,
                          const std::shared_ptr<BaseAmazonInterpreter>& amazon);

// The clicked, hidden and (rewarded) reward listeners, alike for every MAX fullscreen controller.
template <class Controller>
void ListenClickHideReward(MaxFormatEvents& events, Controller& controller, Subscriptions& subscriptions) {
    Listen(events.Clicked, [&controller](const std::string&, const MaybeAdInfo& info) {
        MaxSdkCallbacks::AssertMainThread();
        const AdInfo ad = info.value_or(AdInfo{});
        ReportClicked(controller, ad.NetworkName, ad.NetworkPlacement, ad.CreativeIdentifier, ad.Revenue);
    }, subscriptions);
    Listen(events.Hidden, [&controller](const std::string&, const MaybeAdInfo& info) {
        MaxSdkCallbacks::AssertMainThread();
        ReportHidden(controller, info ? info->NetworkName : "");
    }, subscriptions);
    if constexpr (!IsInterstitialController<Controller>) {
        // The reward's label and amount are not used.
        Listen(events.ReceivedReward, [&controller](const std::string&, const MaybeAdInfo&) {
            MaxSdkCallbacks::AssertMainThread();
            controller.OnRewardedVideoReceivedReward();
        }, subscriptions);
    }
}

template <class Base>
class MaxFullscreenController : public Base {
public:
    static constexpr bool FLOW_SUPPORTED = true;
    static constexpr const char* MEDIATION = "Max mediation";

    ~MaxFullscreenController() override;
    void RefreshAdUnitIds() override;
    const std::string& LoadedAdUnitId() const { return _loadedAdUnitId; }

protected:
    MaxFullscreenController(const MaxFullscreenKind& kind, std::set<std::string>& prebidStarted,
                            std::shared_ptr<BaseMaxInterpreter> instance,
                            std::shared_ptr<BaseAmazonInterpreter> amazonInstance);

    bool InitializedInternal() const override;
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetRequestEventsInternal() override;
    void SetEventsInternal() override;
    void UnsetRequestEventsInternal() override;
    void UnsetEventsInternal() override;
    bool RequestInternal() override;
    bool IsReadyInternal() const override;
    void ShowInternal() override;
    void SetCeilingInternal(double ceiling) override;
    void SetFloorInternal(double floor) override;
    float GetRetryIntervalInternal() const override;

    const std::string& ActiveUnit() const;

    std::shared_ptr<BaseMaxInterpreter> _instance;
    std::shared_ptr<BaseAmazonInterpreter> _amazonInstance;
    std::vector<std::string> _adUnitIds;
    std::string _loadedAdUnitId;
    std::string _amazonAdUnitId;

private:
    const MaxFullscreenKind& _kind;
    std::set<std::string>& _prebidStarted;
    Subscriptions _requestListeners, _otherListeners;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class MaxInterstitialController : public MaxFullscreenController<BaseInterstitialController> {
public:
    static inline std::set<std::string> _InitializedAmazonAdUnitIds;
    static void ResetForTesting() { _InitializedAmazonAdUnitIds.clear(); }

    MaxInterstitialController(std::shared_ptr<BaseMaxInterpreter> instance,
                              std::shared_ptr<BaseAmazonInterpreter> amazonInstance);

protected:
    void OnInitialized() override;
    void DelayedCloseInternal(int delay) override;
};

class MaxRewardedController : public MaxFullscreenController<BaseRewardedController> {
public:
    static inline std::set<std::string> _InitializedAmazonAdUnitIds;
    static void ResetForTesting() { _InitializedAmazonAdUnitIds.clear(); }

    MaxRewardedController(std::shared_ptr<BaseMaxInterpreter> instance,
                          std::shared_ptr<BaseAmazonInterpreter> amazonInstance);
};

extern template class MaxFullscreenController<BaseInterstitialController>;
extern template class MaxFullscreenController<BaseRewardedController>;

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
