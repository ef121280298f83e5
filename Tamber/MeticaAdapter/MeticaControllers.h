#pragma once
// The ad-optimisation layer's banner, interstitial and rewarded controllers: the ad flow's bases over the SDK's ad
// facade (MeticaSdk.h), with the manager's pre-bid interpreter and no eCPM flow (FLOW_SUPPORTED false; floors and
// ceilings do nothing). Each has one MAX unit: the MAX multi-mediation unit of its type when the flow serves that
// type by more than one mediation, else the MAX unit of the type. That unit also receives the pre-bid, started once
// per unit and process for each class, whose answer is set on the unit inside the SDK as a local extra parameter
// (banner: the leaderboard slot on a tablet when set, else the banner slot, after at most 5 waits; interstitial: the
// video-interstitial slot, 5 waits; rewarded: the rewarded slot, 10 waits).
//
// A fullscreen request is refused while one is under way; readiness is the loaded unit's, else any other unit's; a
// failed load is retried after 0 s while the failures are not a multiple of the units, else 2^min(k / n, 7) + 5 s.
// The banner is created at the bottom centre; a refresh rate becomes its "ad_refresh_seconds" extra parameter.
//
// SDK events (main thread): load success (revenue below 0 reported as 0), load failed ("<unit> <message>"), revenue
// paid (the impression at revenue x 1000; 0 without a record), clicked, show success, show failed
// ("<unit> <network> <message>"), hidden and (rewarded) the reward. A controller removes its listeners when it is
// destroyed.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tamber/Ads/Banner/BaseBannerController.h"
#include "Tamber/Ads/InterstitialController.h"
#include "Tamber/Ads/RewardedController.h"
#include "Tamber/Mediation/FullscreenReports.h"
#include "Tamber/Mediation/Interpreters.h"
#include "Tamber/Mediation/MaxControllerSupport.h"
#include "Tamber/MeticaAdapter/MeticaSdk.h"

namespace Kovrin::Tamber::Monetization::Internal::Metica {

// What tells the two fullscreen controllers apart.
struct MeticaFullscreenKind {
    MeticaFormatEvents& (IMeticaSdk::*events)();
    void (IMeticaSdk::*load)(const std::string&);
    bool (IMeticaSdk::*isReady)(const std::string&);
    void (IMeticaSdk::*show)(const std::string&);
    void (IMeticaSdk::*setLocalExtra)(const std::string&, const std::string&, const std::any&);
    std::string (*unit)();
    std::string (*prebidSlot)();
    int prebidTries;
    const char* name;
};

template <class Base>
class MeticaFullscreenController : public Base {
public:
    static constexpr bool FLOW_SUPPORTED = false;

    ~MeticaFullscreenController() override;
    void RefreshAdUnitIds() override;
    const std::string& LoadedAdUnitId() const { return _loadedAdUnitId; }

protected:
    MeticaFullscreenController(const MeticaFullscreenKind& kind, std::set<std::string>& prebidStarted,
                               std::shared_ptr<IMeticaSdk> metica, std::shared_ptr<BaseAmazonInterpreter> amazon);

    bool InitializedInternal() const override;
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetRequestEventsInternal() override;
    void SetEventsInternal() override;
    void UnsetRequestEventsInternal() override;
    void UnsetEventsInternal() override;
    bool RequestInternal() override;
    bool IsReadyInternal() const override;
    void ShowInternal() override;
    void SetCeilingInternal(double) override {}
    void SetFloorInternal(double) override {}
    float GetRetryIntervalInternal() const override;

    std::shared_ptr<IMeticaSdk> _metica;
    std::shared_ptr<BaseAmazonInterpreter> _amazonInstance;
    std::vector<std::string> _adUnitIds;
    std::string _loadedAdUnitId;
    std::string _amazonAdUnitId;

private:
    const MeticaFullscreenKind& _kind;
    std::set<std::string>& _prebidStarted;
    Max::Subscriptions _requestListeners, _otherListeners;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class MeticaInterstitialController : public MeticaFullscreenController<BaseInterstitialController> {
public:
    static inline std::set<std::string> _InitializedAmazonAdUnitIds;
    static void ResetForTesting() { _InitializedAmazonAdUnitIds.clear(); }
    MeticaInterstitialController(std::shared_ptr<IMeticaSdk> metica, std::shared_ptr<BaseAmazonInterpreter> amazon);

protected:
    void DelayedCloseInternal(int) override {}
};

class MeticaRewardedController : public MeticaFullscreenController<BaseRewardedController> {
public:
    static inline std::set<std::string> _InitializedAmazonAdUnitIds;
    static void ResetForTesting() { _InitializedAmazonAdUnitIds.clear(); }
    MeticaRewardedController(std::shared_ptr<IMeticaSdk> metica, std::shared_ptr<BaseAmazonInterpreter> amazon);
};

class MeticaBannerController : public BaseBannerController {
public:
    static constexpr bool FLOW_SUPPORTED = false;
    static inline std::set<std::string> _InitializedAmazonAdUnitIds;
    static void ResetForTesting() { _InitializedAmazonAdUnitIds.clear(); }

    MeticaBannerController(std::shared_ptr<IMeticaSdk> metica, std::shared_ptr<BaseAmazonInterpreter> amazon);
    ~MeticaBannerController() override;
    void RefreshAdUnitIds() override;
    const std::string& LoadedAdUnitId() const { return _units.loadedAdUnitId; }

protected:
    bool InitializedInternal() override;
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetEventsInternal() override;
    void UnsetEventsInternal() override;
    void CreateInternal() override;
    void DestroyInternal() override;
    void LoadInternal(bool forceLoad) override;
    void ShowInternal() override;
    void HideInternal() override;
    void SetCeilingInternal(double) override {}
    void SetFloorInternal(double) override {}
    void SetRefreshRateInternal(int seconds) override;

private:
    std::shared_ptr<IMeticaSdk> _metica;
    std::shared_ptr<BaseAmazonInterpreter> _amazonInstance;
    Max::UnitBannerState _units;
    Max::Subscriptions _listeners;
};

extern template class MeticaFullscreenController<BaseInterstitialController>;
extern template class MeticaFullscreenController<BaseRewardedController>;

}  // namespace Kovrin::Tamber::Monetization::Internal::Metica
