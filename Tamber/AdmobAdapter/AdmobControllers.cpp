/*
 * Connects SDK ad objects to the base controllers, which hold the general ad logic. SDK events may
 * arrive on any thread, so each handler captures the record and unit of its own ad and posts the
 * base controller's callback to the main thread. The banner keeps one view and reloads it, so its
 * record sits in a locked slot that changes with each load; a fullscreen ad is a single-use object
 * with a fixed record, replaced by the next load and destroyed once closed or failed. One template
 * serves interstitial and rewarded ads, told apart by a kind object and compile-time branches.
 */
#include "Tamber/AdmobAdapter/AdmobControllers.h"

#include <utility>

#include "Tamber/Ads/Ads.h"
#include "Tamber/BottomArea/BannerConfig.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Monetization::Internal::Admob {

using Core::MainThreadDispatcher;
using Core::TamberData;

namespace {

constexpr const char* Mediation = "AdMob mediation";

// A failure can come without an error object, for instance a load that returns neither ad nor
// error, so there is a fallback text.
std::string MessageOf(const MaybeGmaAdError& error) { return error ? error->message : "Unknown error"; }

// Work for a controller, run on the main thread only while the controller lives.
void PostFor(const std::shared_ptr<bool>& alive, std::function<void()> work) {
    // The queue holds the token weakly, so waiting work does not prolong it. If the token has
    // expired when the entry's turn comes, the work is dropped without being called.
    MainThreadDispatcher::Enqueue([alive = std::weak_ptr<bool>(alive), work = std::move(work)] {
        if (alive.lock()) work();
    });
}

Tools::Listener<>::Function InitializationCallback(std::function<void()> onInitialized) {
    return Tools::Listener<>::Function::Lambda(std::move(onInitialized), "OnInitialized");
}

// The flag is read at each call, so a changed mediation setting is picked up the next time the
// unit is asked for.
std::string InterstitialUnit() {
    return Ads::InterstitialMultipleMediation ? TamberData::GetAdMobInterstitialMultiMediationAdUnit()
                                              : TamberData::GetAdMobInterstitialAdUnit();
}

std::string RewardedUnit() {
    return Ads::RewardedMultipleMediation ? TamberData::GetAdMobRewardedMultiMediationAdUnit()
                                          : TamberData::GetAdMobRewardedAdUnit();
}

// Each kind pairs the SDK's load method with the function that picks the ad unit, which lets the
// template below share one request path.
const AdmobFullscreenKind InterstitialKind{&IGmaSdk::LoadInterstitial, &InterstitialUnit};
const AdmobFullscreenKind RewardedKind{&IGmaSdk::LoadRewarded, &RewardedUnit};

}  // namespace

// Adaptive wins over tablet: a tablet with adaptive banners on gets the full-width size, and
// 728x90 only with them off.
GmaBannerSize ChooseBannerSize(bool adaptive, bool tablet, IGmaSdk& sdk) {
    if (adaptive) return sdk.AnchoredAdaptiveFullWidthSize();
    if (tablet) return {GmaBannerSize::Kind::Leaderboard, 728, 90};
    return {GmaBannerSize::Kind::Standard, 320, 50};
}

// ---- banner ----

AdmobBannerController::AdmobBannerController(std::shared_ptr<IGmaSdk> sdk) : _sdk(std::move(sdk)) {
    RefreshAdUnitIds();
}

AdmobBannerController::~AdmobBannerController() {
    // The handlers hold a raw pointer to this controller, so they are detached before it goes
    // away.
    if (_bannerView) _bannerView->ClearEvents();
}

// Changes the stored id only. A view already made keeps the unit it was created with, and its
// handlers keep their copy, so a new id takes effect at the next CreateInternal.
void AdmobBannerController::RefreshAdUnitIds() {
    _adUnitId = Ads::BannerMultipleMediation ? TamberData::GetAdMobBannerMultiMediationAdUnit()
                                             : TamberData::GetAdMobBannerAdUnit();
}

void AdmobBannerController::SetInitializationEventInternal(std::function<void()> onInitialized) {
    AdmobAdManager::AddSdkInitializedListener(InitializationCallback(std::move(onInitialized)));
}

// The old view goes first, so there is never more than one. Handlers are attached before Load,
// since an event raised during loading would otherwise find none.
void AdmobBannerController::CreateInternal() {
    DestroyInternal();
    const GmaBannerSize size = ChooseBannerSize(BannerConfig::AdaptiveBanner(), Tools::NativeData::IsTablet(), *_sdk);
    _bannerView = _sdk->CreateBannerView(_adUnitId, size);
    AttachEvents();
    _bannerView->Load();
}

void AdmobBannerController::AttachEvents() {
    // What the handlers read off the main thread: copies and this view's own locked record slot, so that a late
    // event of a destroyed view cannot touch the record of the next.
    _loadInfo = std::make_shared<LoadInfoSlot>();
    const std::string unit = _adUnitId;
    const std::shared_ptr<LoadInfoSlot> slot = _loadInfo;
    // Weak, because the view is given these handlers: a strong pointer inside them would make the
    // view keep itself alive.
    const std::weak_ptr<IGmaBannerView> view = _bannerView;
    const auto post = [alive = _alive](std::function<void()> work) { PostFor(alive, std::move(work)); };
    GmaAdEvents events;
    events.loaded = [this, post, view, slot, unit] {
        // The record is set before the view's next event (its paid impression) can read it.
        const auto shown = view.lock();
        if (!shown) return;
        const MaybeGmaResponseInfo response = shown->GetResponseInfo();
        const auto info = std::make_shared<const AdmobLoadInfo>(AdmobAdManager::ReadLoadInfo(response));
        // Written on the SDK's own thread, not in the posted work. A paid event that follows at
        // once would otherwise find the slot empty and lose its estimate.
        slot->Set(info);
        post([this, view, response, info, unit] {
            AdmobAdManager::LogLoadInfo(response, *info);
            if (view.lock() != _bannerView) return;
            OnBannerShown(unit, info->NetworkName, info->Revenue, info->CreativeId, false, Mediation);
        });
    };
    events.loadFailed = [this, post](const MaybeGmaAdError& error) {
        // The text is taken out here because the error reference may not outlive the callback.
        post([this, message = MessageOf(error)] { OnBannerFailedToLoad(false, message); });
    };
    events.clicked = [this, post, slot] {
        // The slot is read when the click happens, not when the posted work runs, so a reload in
        // between cannot credit the click to the next ad. An empty slot gives the default
        // "unknown" record.
        post([this, info = slot->Get()] {
            const AdmobLoadInfo shown = info ? *info : AdmobLoadInfo{};
            OnBannerClicked(shown.NetworkName, shown.PlacementName, shown.CreativeId, shown.Revenue);
        });
    };
    events.opened = [this, post] { post([this] { OnBannerExpanded(); }); };
    events.closed = [this, post] { post([this] { OnBannerCollapsed(); }); };
    events.paid = [this, post, slot, unit](const MaybeGmaAdValue& value) {
        // Copied at event time for the same reason as in the click handler.
        const LoadInfoPtr info = slot->Get();
        const AdmobLoadInfo paid = info ? *info : AdmobLoadInfo{};
        post([this, value, paid, unit] {
            const PaidImpression impression = ValuePaid(value, paid.Revenue);
            OnBannerImpressionTracked(impression.ecpm, paid.LatencyMillis);
            // The eCPM goes back to the value of one impression: 2.5 is logged as 0.0025. The base
            // controller above gets the eCPM itself.
            AdmobAdManager::LogRevenueEvents(static_cast<double>(impression.ecpm) / 1000, impression.currency,
                                             impression.precision, unit, paid.NetworkName, "Banner", std::nullopt,
                                             std::nullopt);
        });
    };
    _bannerView->SetEvents(std::move(events));
}

// Does nothing without a view, which also protects the last line: the record slot is first made by
// AttachEvents, after a view exists. Events are cleared before Destroy so that tearing the view
// down raises none of them.
void AdmobBannerController::DestroyInternal() {
    if (!_bannerView) return;
    _bannerView->ClearEvents();
    _bannerView->Destroy();
    _bannerView.reset();
    // Handlers may still share this slot; emptied, it gives them the default record instead of the
    // destroyed view's ad.
    _loadInfo->Set(nullptr);
}

void AdmobBannerController::LoadInternal(bool) {
    // CreateInternal ends with its own Load, so returning here avoids a second request. Later
    // loads reuse the view together with its handlers and slot.
    if (!_bannerView) return CreateInternal();
    _bannerView->Load();
}

void AdmobBannerController::ShowInternal() {
    if (_bannerView) _bannerView->Show();
}

void AdmobBannerController::HideInternal() {
    if (_bannerView) _bannerView->Hide();
}

// ---- fullscreen ----

template <class Base>
AdmobFullscreenController<Base>::AdmobFullscreenController(const AdmobFullscreenKind& kind,
                                                           std::shared_ptr<IGmaSdk> sdk)
    : _kind(kind), _sdk(std::move(sdk)) {
    RefreshAdUnitIds();
}

template <class Base>
AdmobFullscreenController<Base>::~AdmobFullscreenController() {
    if (_ad) _ad->ClearEvents();
}

template <class Base>
void AdmobFullscreenController<Base>::SetInitializationEventInternal(std::function<void()> onInitialized) {
    AdmobAdManager::AddSdkInitializedListener(InitializationCallback(std::move(onInitialized)));
}

template <class Base>
bool AdmobFullscreenController<Base>::RequestInternal() {
    // The base class depends on the template parameter, so its members are found only through
    // `this->`. False tells the caller that no new load was started.
    if (this->HasActiveRequest()) return false;
    // The call below goes through the kind's member pointer, so the same lines run
    // LoadInterstitial or LoadRewarded.
    const auto alive = _alive;
    ((*_sdk).*_kind.load)(_adUnitId, [this, alive](std::shared_ptr<IGmaFullscreenAd> ad, const MaybeGmaAdError& error) {
        PostFor(alive, [this, ad = std::move(ad), error] { OnLoadCompleted(ad, error); });
    });
    return true;
}

// A failed load returns before anything is replaced, so an ad that is still held stays usable. On
// success the order matters: the old ad is destroyed, the record is set, the handlers capture it,
// and only then is the base controller told, as it may act on the ad straight away.
template <class Base>
void AdmobFullscreenController<Base>::OnLoadCompleted(std::shared_ptr<IGmaFullscreenAd> ad,
                                                      const MaybeGmaAdError& error) {
    if (!ad || error) {
        // The two bases name their callbacks differently, so the branch must be chosen at compile
        // time; a plain `if` would not compile for either.
        if constexpr (std::is_same_v<Base, BaseInterstitialController>) {
            this->OnInterstitialFailedToLoad(false, MessageOf(error));
        } else {
            this->OnRewardedVideoFailedToLoad(false, MessageOf(error));
        }
        return;
    }
    // Must come before the new record is stored, because for interstitials DestroyAd also clears
    // `_loadInfo`.
    DestroyAd();
    _ad = std::move(ad);
    _loadInfo = std::make_shared<const AdmobLoadInfo>(AdmobAdManager::GetLoadInfoFromResponse(_ad->GetResponseInfo()));
    AttachEvents();
    const AdmobLoadInfo& info = *_loadInfo;
    if constexpr (std::is_same_v<Base, BaseInterstitialController>) {
        this->OnInterstitialLoaded(_adUnitId, info.NetworkName, info.Revenue, info.LatencyMillis, info.CreativeId,
                                   false, Mediation);
    } else {
        this->OnRewardedVideoLoaded(_adUnitId, info.NetworkName, info.Revenue, info.LatencyMillis, info.CreativeId,
                                    false, Mediation);
    }
}

// Needs `_ad` and `_loadInfo` to be set already. Unlike the banner there is no slot: the record
// never changes, so the handlers share it directly, and work already posted can still read it
// after DestroyAd has dropped the controller's own reference.
template <class Base>
void AdmobFullscreenController<Base>::AttachEvents() {
    constexpr bool interstitial = std::is_same_v<Base, BaseInterstitialController>;
    // Captured now, on the main thread, for this ad alone.
    const LoadInfoPtr info = _loadInfo;
    const std::string unit = _adUnitId;
    // A strong pointer here would sit in handlers given to the ad itself and keep it alive.
    const std::weak_ptr<IGmaFullscreenAd> ad = _ad;
    // Handlers that end the ad destroy it only while it is still the current one.
    const auto endAd = [this, ad] {
        // A newer ad may have taken the place of this one by the time the work runs; the
        // comparison leaves that one alone. If both are gone, DestroyAd simply returns.
        if (ad.lock() == _ad) DestroyAd();
    };
    const auto post = [alive = _alive](std::function<void()> work) { PostFor(alive, std::move(work)); };
    GmaAdEvents events;
    events.paid = [this, post, info, unit](const MaybeGmaAdValue& value) {
        post([this, info, unit, value] {
            const PaidImpression impression = ValuePaid(value, info->Revenue);
            std::string format = "Rewarded Ad";
            if constexpr (interstitial) {
                this->OnInterstitialImpressionTracked(impression.ecpm);
                // An interstitial can also be shown as "RewardedInter". Which one it was is read
                // from the last shown type when this work runs on the main thread, not when the ad
                // was loaded.
                format = Ads::LastShownFullscreenAdType == AdType::RewardedInter ? "RewardedInter" : "Fullscreen";
            } else {
                this->OnRewardedVideoImpressionTracked(impression.ecpm);
            }
            AdmobAdManager::LogRevenueEvents(static_cast<double>(impression.ecpm) / 1000, impression.currency,
                                             impression.precision, unit, info->NetworkName, format, std::nullopt,
                                             std::nullopt);
        });
    };
    events.clicked = [this, post, info] {
        post([this, info] {
            if constexpr (interstitial) {
                this->OnInterstitialClicked(info->NetworkName, info->PlacementName, info->CreativeId, info->Revenue);
            } else {
                this->OnRewardedVideoClicked(info->NetworkName, info->PlacementName, info->CreativeId, info->Revenue);
            }
        });
    };
    events.opened = [this, post, info, unit] {
        post([this, info, unit] {
            if constexpr (interstitial) {
                this->OnInterstitialShown(unit, false, info->NetworkName);
            } else {
                this->OnRewardedVideoShown(unit, info->NetworkName, false, Mediation);
            }
        });
    };
    events.closed = [this, post, info, endAd] {
        post([this, info, endAd] {
            if constexpr (interstitial) {
                this->OnInterstitialDismissed(info->NetworkName);
            } else {
                this->OnRewardedVideoClosed(info->NetworkName);
            }
            // Last, so that the base controller hears of the closing before the ad is released.
            // The posted work owns its own copy of `endAd`, so clearing the ad's handlers does not
            // destroy the code that is running.
            endAd();
        });
    };
    // A failure to show ends the ad just as closing does, so a later ShowInternal will not try the
    // same one again.
    events.failedToShow = [this, post, unit, endAd](const MaybeGmaAdError& error) {
        post([this, unit, endAd, message = MessageOf(error)] {
            if constexpr (interstitial) {
                this->OnInterstitialFailedToPlay(unit, false, message);
            } else {
                this->OnRewardedVideoFailedToPlay(unit, false, message);
            }
            endAd();
        });
    };
    _ad->SetEvents(std::move(events));
}

// May be called with no ad. Handlers are detached before Destroy so that it cannot lead back into
// them.
template <class Base>
void AdmobFullscreenController<Base>::DestroyAd() {
    if (!_ad) return;
    _ad->ClearEvents();
    _ad->Destroy();
    _ad.reset();
    // The rewarded controller keeps the record of its last ad until the next load.
    if constexpr (std::is_same_v<Base, BaseInterstitialController>) _loadInfo.reset();
}

// Without an ad that can be shown it returns quietly: neither a shown nor a failed callback comes
// from here.
template <class Base>
void AdmobFullscreenController<Base>::ShowInternal() {
    if (!_ad || !_ad->CanShowAd()) return;
    if constexpr (std::is_same_v<Base, BaseInterstitialController>) {
        _ad->Show(nullptr);
    } else {
        const auto alive = _alive;
        // The reward has its own callback, separate from the events set in AttachEvents, and is
        // posted like them so that the base controller is reached on the main thread.
        _ad->Show([this, alive] { PostFor(alive, [this] { this->OnRewardedVideoReceivedReward(); }); });
    }
}

// The member bodies exist only in this source file, so both versions are instantiated here for
// other files to link against. The branches treat any base other than the interstitial one as
// rewarded, so a third kind would need its own cases.
template class AdmobFullscreenController<BaseInterstitialController>;
template class AdmobFullscreenController<BaseRewardedController>;

// The kind object has static storage, so it stays valid for as long as any controller uses it.
AdmobInterstitialController::AdmobInterstitialController(std::shared_ptr<IGmaSdk> sdk)
    : AdmobFullscreenController(InterstitialKind, std::move(sdk)) {}

AdmobRewardedController::AdmobRewardedController(std::shared_ptr<IGmaSdk> sdk)
    : AdmobFullscreenController(RewardedKind, std::move(sdk)) {}

}  // namespace Kovrin::Tamber::Monetization::Internal::Admob
