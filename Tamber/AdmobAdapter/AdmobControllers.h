#pragma once
// The second ad network's banner, interstitial and rewarded controllers: the ad flow's bases over the SDK seam
// (GmaSdk.h). Each reads its ad unit when built and again when re-activated: the network's multi-mediation unit of
// its type when the flow serves that type by more than one mediation, else the network's unit of the type. None takes
// part in the eCPM flow (every callback passes flowSupported false; floors, ceilings and refresh rates do nothing).
//
// Banner: a create destroys any view, picks the size (ChooseBannerSize), makes a view at the bottom of the screen,
// wires its six events and loads it; a load reloads the view (creating it when there is none). Fullscreen: a request
// (refused while one is under way) loads an ad; a completed load replaces the previous ad and wires the new one's
// five events. A close or failed show destroys the ad.
//
// Threads. The SDK may call back on any thread. Every handler only copies what it needs at that moment and posts the
// rest to MainThreadDispatcher, so the base callbacks, analytics and logging run on the main thread, in the order the
// SDK called; work posted for a controller that has since been destroyed is dropped. A fullscreen ad's events carry
// the load record and unit captured on the main thread when they were wired, so a paid impression is credited to the
// ad that earned it even while a newer ad loads. A banner view keeps loading new ads, so its record sits in a locked
// slot that the main thread replaces at each load and the paid handler reads.

#include <memory>
#include <mutex>
#include <string>

#include "Tamber/Ads/Banner/BaseBannerController.h"
#include "Tamber/Ads/InterstitialController.h"
#include "Tamber/Ads/RewardedController.h"
#include "Tamber/AdmobAdapter/AdmobAdManager.h"
#include "Tamber/AdmobAdapter/GmaSdk.h"

namespace Kovrin::Tamber::Monetization::Internal::Admob {

// Adaptive anchored at full width when adaptive banners are on; else a leaderboard (728 x 90) on a tablet; else the
// standard banner (320 x 50).
GmaBannerSize ChooseBannerSize(bool adaptive, bool tablet, IGmaSdk& sdk);

// A load record shared between the main thread (which replaces it) and the SDK's threads (which read it).
class LoadInfoSlot {
public:
    LoadInfoPtr Get() const {
        std::lock_guard lock(_mutex);
        return _info;
    }
    void Set(LoadInfoPtr info) {
        std::lock_guard lock(_mutex);
        _info = std::move(info);
    }

private:
    mutable std::mutex _mutex;
    LoadInfoPtr _info;
};

class AdmobBannerController : public BaseBannerController {
public:
    explicit AdmobBannerController(std::shared_ptr<IGmaSdk> sdk);
    ~AdmobBannerController() override;
    void RefreshAdUnitIds() override;
    const std::string& AdUnitId() const { return _adUnitId; }
    LoadInfoPtr LoadInfo() const { return _loadInfo->Get(); }

protected:
    bool InitializedInternal() override { return AdmobAdManager::IsInitialized(); }
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetEventsInternal() override {}
    void UnsetEventsInternal() override {}
    void CreateInternal() override;
    void DestroyInternal() override;
    void LoadInternal(bool forceLoad) override;
    void ShowInternal() override;
    void HideInternal() override;
    void SetCeilingInternal(double) override {}
    void SetFloorInternal(double) override {}
    void SetRefreshRateInternal(int) override {}

private:
    void AttachEvents();

    std::shared_ptr<IGmaSdk> _sdk;
    std::string _adUnitId;
    std::shared_ptr<IGmaBannerView> _bannerView;
    std::shared_ptr<LoadInfoSlot> _loadInfo = std::make_shared<LoadInfoSlot>();
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// What tells the two fullscreen controllers apart.
struct AdmobFullscreenKind {
    void (IGmaSdk::*load)(const std::string&, IGmaSdk::LoadCompletion);
    std::string (*unit)();
};

template <class Base>
class AdmobFullscreenController : public Base {
public:
    static constexpr bool FLOW_SUPPORTED = false;

    ~AdmobFullscreenController() override;
    void RefreshAdUnitIds() override { _adUnitId = _kind.unit(); }
    const std::string& AdUnitId() const { return _adUnitId; }
    const LoadInfoPtr& LoadInfo() const { return _loadInfo; }

protected:
    AdmobFullscreenController(const AdmobFullscreenKind& kind, std::shared_ptr<IGmaSdk> sdk);

    bool InitializedInternal() const override { return AdmobAdManager::IsInitialized(); }
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetRequestEventsInternal() override {}
    void SetEventsInternal() override {}
    void UnsetRequestEventsInternal() override {}
    void UnsetEventsInternal() override {}
    bool RequestInternal() override;
    bool IsReadyInternal() const override { return _ad && _ad->CanShowAd(); }
    void ShowInternal() override;
    void SetCeilingInternal(double) override {}
    void SetFloorInternal(double) override {}

    void DestroyAd();
    void OnLoadCompleted(std::shared_ptr<IGmaFullscreenAd> ad, const MaybeGmaAdError& error);
    void AttachEvents();

    const AdmobFullscreenKind& _kind;
    std::shared_ptr<IGmaSdk> _sdk;
    std::string _adUnitId;
    std::shared_ptr<IGmaFullscreenAd> _ad;
    LoadInfoPtr _loadInfo;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class AdmobInterstitialController : public AdmobFullscreenController<BaseInterstitialController> {
public:
    explicit AdmobInterstitialController(std::shared_ptr<IGmaSdk> sdk);

protected:
    void DelayedCloseInternal(int) override {}
};

class AdmobRewardedController : public AdmobFullscreenController<BaseRewardedController> {
public:
    explicit AdmobRewardedController(std::shared_ptr<IGmaSdk> sdk);
};

extern template class AdmobFullscreenController<BaseInterstitialController>;
extern template class AdmobFullscreenController<BaseRewardedController>;

}  // namespace Kovrin::Tamber::Monetization::Internal::Admob
