/*
 * Runs banners, interstitials and rewarded ads on the ad-optimisation SDK and translates its
 * events into the reports of the shared base controllers. One template serves both fullscreen
 * formats: a kind record of member pointers and settings readers supplies what differs, while the
 * banner has its own class. Each controller picks its ad unit from the settings, starts the
 * pre-bid for a unit not yet marked as started, and then works with the unit that last loaded.
 * Whether the SDK has started is asked of MeticaAdManager. The event listeners capture the
 * controller, so the destructors must remove them.
 */
#include "Tamber/MeticaAdapter/MeticaControllers.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "Tamber/Ads/Ads.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Mediation/MaxSdkCallbacks.h"
#include "Tamber/MeticaAdapter/MeticaAdManager.h"
#include "Tamber/Settings/TamberData.h"

namespace Kovrin::Tamber::Monetization::Internal::Metica {

using Core::Log;
using Core::TamberData;
using Core::Internal::Tag;
using Max::Listen;
using Max::RemoveAll;

namespace {

constexpr const char* Mediation = "Metica mediation";

const Core::StaticStateReset bannerReset{&MeticaBannerController::ResetForTesting};
const Core::StaticStateReset interstitialReset{&MeticaInterstitialController::ResetForTesting};
const Core::StaticStateReset rewardedReset{&MeticaRewardedController::ResetForTesting};

// An absent or negative revenue counts as 0, so load and impression reports never carry a negative
// amount. Click reports pass on the SDK's figure without this lower limit.
double Revenue(const MeticaAd& ad) { return std::max(0.0, ad.revenue.value_or(0)); }
std::int64_t Latency(const MeticaAd& ad) { return ad.latency.value_or(0); }

// The initialisation listener of a controller: the manager keeps its list, so a listener must outlive nothing.
Tools::Listener<>::Function WhileAlive(const std::shared_ptr<bool>& alive, std::function<void()> onInitialized) {
    // Only the lifetime of the token matters; its value is not read. When the controller and its
    // shared pointer are gone, the weak pointer expires, and the listener still in the manager's
    // list does nothing instead of calling into a destroyed object.
    return Tools::Listener<>::Function::Lambda(
        [weak = std::weak_ptr<bool>(alive), onInitialized = std::move(onInitialized)] {
            if (!weak.expired()) onInitialized();
        },
        "OnInitialized");
}

// The record is filled by position, so the entries must keep the field order of
// MeticaFullscreenKind. It is built on the first call and lives until the process ends, so the
// returned reference stays valid. The unit is a function, not a stored string, so the choice
// between the two settings is made anew each time it is asked for.
const MeticaFullscreenKind& InterstitialKind() {
    static const MeticaFullscreenKind kind{
        &IMeticaSdk::InterstitialEvents,
        &IMeticaSdk::LoadInterstitial,
        &IMeticaSdk::IsInterstitialReady,
        &IMeticaSdk::ShowInterstitial,
        &IMeticaSdk::SetInterstitialLocalExtraParameter,
        [] {
            return Ads::InterstitialMultipleMediation ? TamberData::GetApplovinInterstitialMultiMediationAdUnit()
                                                      : TamberData::GetApplovinInterstitialAdUnit();
        },
        &TamberData::GetAmazonMaxVideoInterstitialSlotUUID,
        5,
        "MeticaInterstitialController",
    };
    return kind;
}

// The rewarded counterpart, with the same field order; it allows the pre-bid 10 tries where the
// interstitial allows 5.
const MeticaFullscreenKind& RewardedKind() {
    static const MeticaFullscreenKind kind{
        &IMeticaSdk::RewardedEvents,
        &IMeticaSdk::LoadRewarded,
        &IMeticaSdk::IsRewardedReady,
        &IMeticaSdk::ShowRewarded,
        &IMeticaSdk::SetRewardedAdLocalExtraParameter,
        [] {
            return Ads::RewardedMultipleMediation ? TamberData::GetApplovinRewardedMultiMediationAdUnit()
                                                  : TamberData::GetApplovinRewardedAdUnit();
        },
        &TamberData::GetAmazonMaxRewardedSlotUUID,
        10,
        "MeticaRewardedController",
    };
    return kind;
}

}  // namespace

// ---- fullscreen ----

template <class Base>
MeticaFullscreenController<Base>::MeticaFullscreenController(const MeticaFullscreenKind& kind,
                                                             std::set<std::string>& prebidStarted,
                                                             std::shared_ptr<IMeticaSdk> metica,
                                                             std::shared_ptr<BaseAmazonInterpreter> amazon)
    : _metica(std::move(metica)), _amazonInstance(std::move(amazon)), _kind(kind), _prebidStarted(prebidStarted) {
    // Must come before the next line: it fills the unit list, and front() on an empty vector is
    // undefined. Until a load succeeds, the configured unit stands in as the loaded one.
    RefreshAdUnitIds();
    _loadedAdUnitId = _adUnitIds.front();
    Log::Info(Tag::ADS, std::string(kind.name) + " created");
}

template <class Base>
MeticaFullscreenController<Base>::~MeticaFullscreenController() {
    // The SDK is shared and can outlive this controller, and its events would otherwise call
    // lambdas that hold a dangling this.
    RemoveAll(_requestListeners);
    RemoveAll(_otherListeners);
}

template <class Base>
void MeticaFullscreenController<Base>::RefreshAdUnitIds() {
    _adUnitIds = {_kind.unit()};
    _amazonAdUnitId = _adUnitIds.front();
    // insert gives false for a unit already in the set, and the pre-bid is not started again for
    // it. The unit is marked before the slot is checked, so a unit without a slot is marked too
    // and a later call stops here.
    if (!_prebidStarted.insert(_amazonAdUnitId).second) return;
    const std::string slot = _kind.prebidSlot();
    if (slot.empty()) return;
    // The closure below gets copies of the pointers, the member pointer and the strings instead of
    // this, so the pre-bid can finish after the controller is destroyed.
    auto amazon = _amazonInstance;
    auto metica = _metica;
    const auto setLocalExtra = _kind.setLocalExtra;
    const std::string unit = _amazonAdUnitId;
    Max::StartPrebid(amazon, _kind.prebidTries, [amazon, metica, setLocalExtra, unit, slot] {
        // The pre-bid answer, with a key such as "amazon_ad_response", is handed unchanged to the
        // SDK as a local extra parameter of the ad unit.
        auto callback = [metica, setLocalExtra](const std::string& adUnit, const std::string& key,
                                                const std::any& value) { ((*metica).*setLocalExtra)(adUnit, key, value); };
        amazon->RequestVideoAd(unit, slot, callback, GameData::Mediations::Max);
    });
}

template <class Base>
bool MeticaFullscreenController<Base>::InitializedInternal() const {
    return MeticaAdManager::Initialized();
}

template <class Base>
void MeticaFullscreenController<Base>::SetInitializationEventInternal(std::function<void()> onInitialized) {
    MeticaAdManager::AddSDKInitalizedListener(WhileAlive(_alive, std::move(onInitialized)));
}

template <class Base>
void MeticaFullscreenController<Base>::SetRequestEventsInternal() {
    // Clearing first makes a repeated call harmless: without it each event would be reported
    // twice. Request listeners have a list of their own, so they can be removed while the show
    // listeners stay.
    RemoveAll(_requestListeners);
    MeticaFormatEvents& events = ((*_metica).*_kind.events)();
    Listen(events.LoadSuccess, [this](const MeticaAd& ad) {
        // Later loads, ready checks and shows use the unit the SDK reports here, so it is stored
        // before the load is reported to the base.
        _loadedAdUnitId = ad.adUnitId;
        const std::string creative = ad.creativeId.value_or("");
        Max::ReportLoaded(*this, {ad.adUnitId, ad.networkName, Revenue(ad), Latency(ad), creative}, FLOW_SUPPORTED,
                          Mediation);
    }, _requestListeners);
    Listen(events.LoadFailed, [this](const MeticaError& error) {
        Max::ReportLoadFailed(*this, FLOW_SUPPORTED, error.adUnitId + " " + error.message);
    }, _requestListeners);
}

template <class Base>
void MeticaFullscreenController<Base>::UnsetRequestEventsInternal() {
    RemoveAll(_requestListeners);
}

template <class Base>
void MeticaFullscreenController<Base>::SetEventsInternal() {
    RemoveAll(_otherListeners);
    MeticaFormatEvents& events = ((*_metica).*_kind.events)();
    Listen(events.ShowSuccess, [this](const MeticaAd& ad) {
        Max::ReportShown(*this, ad.adUnitId, ad.networkName, FLOW_SUPPORTED, Mediation);
    }, _otherListeners);
    Listen(events.RevenuePaid, [this](const MaybeMeticaAd& ad) {
        // Converts revenue per impression to revenue per thousand: 0.002 becomes 2.0. An
        // impression without ad details is still reported, with 0.
        Max::ReportImpression(*this, ad ? static_cast<float>(Revenue(*ad) * 1000) : 0.0f);
    }, _otherListeners);
    Listen(events.Clicked, [this](const MeticaAd& ad) {
        Max::ReportClicked(*this, ad.networkName, ad.placementTag, ad.creativeId.value_or(""), ad.revenue.value_or(0));
    }, _otherListeners);
    Listen(events.Hidden, [this](const MeticaAd& ad) { Max::ReportHidden(*this, ad.networkName); }, _otherListeners);
    Listen(events.ShowFailed, [this](const MeticaAd& ad, const MeticaError& error) {
        Max::ReportFailedToPlay(*this, error.adUnitId, FLOW_SUPPORTED,
                                error.adUnitId + " " + ad.networkName + " " + error.message);
    }, _otherListeners);
    // Only the rewarded base has the reward method. With a plain if, the interstitial version of
    // the template would not compile.
    if constexpr (!Max::IsInterstitialController<Base>) {
        Listen(events.Rewarded, [this](const MeticaAd&) { this->OnRewardedVideoReceivedReward(); }, _otherListeners);
    }
}

template <class Base>
void MeticaFullscreenController<Base>::UnsetEventsInternal() {
    RemoveAll(_otherListeners);
}

template <class Base>
bool MeticaFullscreenController<Base>::RequestInternal() {
    // A second load is refused while a request is open. True means only that the load was handed
    // to the SDK; the outcome comes through the LoadSuccess or LoadFailed listener.
    if (this->HasActiveRequest()) return false;
    ((*_metica).*_kind.load)(_loadedAdUnitId);
    return true;
}

template <class Base>
bool MeticaFullscreenController<Base>::IsReadyInternal() const {
    // The last loaded unit is asked first, then the configured ones. The inequality keeps the same
    // unit from being asked twice, so with a single unit that is also the loaded one the search
    // asks nothing more.
    if (((*_metica).*_kind.isReady)(_loadedAdUnitId)) return true;
    return std::any_of(_adUnitIds.begin(), _adUnitIds.end(), [this](const std::string& unit) {
        return unit != _loadedAdUnitId && ((*_metica).*_kind.isReady)(unit);
    });
}

template <class Base>
void MeticaFullscreenController<Base>::ShowInternal() {
    ((*_metica).*_kind.show)(_loadedAdUnitId);
}

template <class Base>
float MeticaFullscreenController<Base>::GetRetryIntervalInternal() const {
    // Worked out on each call from the number of requests and of units; RefreshAdUnitIds puts
    // exactly one unit in the list, so the second argument is 1.
    return Max::MaxRetryIntervalSeconds(this->RequestCount(), static_cast<int>(_adUnitIds.size()));
}

// The template's bodies are in this file, so other files can link only to the versions
// instantiated here. A further base class needs its own line.
template class MeticaFullscreenController<BaseInterstitialController>;
template class MeticaFullscreenController<BaseRewardedController>;

// The base constructor already inserts into the set, before any member of this class is
// constructed, so the set has to be a static one.
MeticaInterstitialController::MeticaInterstitialController(std::shared_ptr<IMeticaSdk> metica,
                                                           std::shared_ptr<BaseAmazonInterpreter> amazon)
    : MeticaFullscreenController(InterstitialKind(), _InitializedAmazonAdUnitIds, std::move(metica), std::move(amazon)) {}

MeticaRewardedController::MeticaRewardedController(std::shared_ptr<IMeticaSdk> metica,
                                                   std::shared_ptr<BaseAmazonInterpreter> amazon)
    : MeticaFullscreenController(RewardedKind(), _InitializedAmazonAdUnitIds, std::move(metica), std::move(amazon)) {}

// ---- banner ----

MeticaBannerController::MeticaBannerController(std::shared_ptr<IMeticaSdk> metica,
                                               std::shared_ptr<BaseAmazonInterpreter> amazon)
    : _metica(std::move(metica)), _amazonInstance(std::move(amazon)) {
    RefreshAdUnitIds();
    _units.loadedAdUnitId = _units.adUnitIds.front();
    Log::Info(Tag::ADS, "MeticaBannerController created");
}

MeticaBannerController::~MeticaBannerController() { RemoveAll(_listeners); }

// Follows the same steps as the fullscreen version: choose the unit, mark it, find a slot, then
// start the pre-bid with copies instead of this.
void MeticaBannerController::RefreshAdUnitIds() {
    _units.adUnitIds = {Ads::BannerMultipleMediation ? TamberData::GetApplovinBannerMultiMediationAdUnit()
                                               : TamberData::GetApplovinBannerAdUnit()};
    _units.amazonAdUnitId = _units.adUnitIds.back();
    if (!_InitializedAmazonAdUnitIds.insert(_units.amazonAdUnitId).second) return;
    const bool tablet = Max::MaxSdkUtils::IsTablet();
    // A tablet takes the leader slot if one is set. A phone, or a tablet whose leader slot is
    // empty, falls to the banner slot; if that is empty too, no pre-bid starts.
    std::string slot = tablet ? TamberData::GetAmazonMaxLeaderSlotUUID() : std::string();
    if (slot.empty()) slot = TamberData::GetAmazonMaxBannerSlotUUID();
    if (slot.empty()) return;
    auto amazon = _amazonInstance;
    auto metica = _metica;
    const std::string unit = _units.amazonAdUnitId;
    Max::StartPrebid(amazon, 5, [amazon, metica, unit, slot, tablet] {
        auto callback = [metica](const std::string& adUnit, const std::string& key, const std::any& value) {
            metica->SetBannerLocalExtraParameter(adUnit, key, value);
        };
        // The tablet flag is captured with the slot, so every try asks for the same slot and size.
        amazon->RequestBanner(unit, slot, callback, tablet, GameData::Mediations::Max);
    });
}

bool MeticaBannerController::InitializedInternal() { return MeticaAdManager::Initialized(); }

void MeticaBannerController::SetInitializationEventInternal(std::function<void()> onInitialized) {
    MeticaAdManager::AddSDKInitalizedListener(WhileAlive(_units.alive, std::move(onInitialized)));
}

void MeticaBannerController::SetEventsInternal() {
    // As with the fullscreen listeners, the old ones go first so that a repeated call does not
    // double the reports.
    RemoveAll(_listeners);
    MeticaFormatEvents& events = _metica->BannerEvents();
    Listen(events.LoadSuccess, [this](const MeticaAd& ad) {
        _units.loadedAdUnitId = ad.adUnitId;
        // A loaded banner is reported as shown, because this controller listens to no separate
        // show event for banners.
        OnBannerShown(ad.adUnitId, ad.networkName, Revenue(ad), ad.creativeId.value_or(""), FLOW_SUPPORTED, Mediation);
    }, _listeners);
    Listen(events.RevenuePaid, [this](const MaybeMeticaAd& ad) {
        // An impression without ad details still counts, with zero revenue and latency. With
        // details, 0.0015 per impression is reported as 1.5 per thousand.
        if (!ad) return OnBannerImpressionTracked(0, 0);
        OnBannerImpressionTracked(static_cast<float>(Revenue(*ad) * 1000), Latency(*ad));
    }, _listeners);
    Listen(events.LoadFailed, [this](const MeticaError& error) {
        OnBannerFailedToLoad(FLOW_SUPPORTED, error.adUnitId + " " + error.message);
    }, _listeners);
    Listen(events.Clicked, [this](const MeticaAd& ad) {
        OnBannerClicked(ad.networkName, ad.placementTag, ad.creativeId.value_or(""), ad.revenue.value_or(0));
    }, _listeners);
}

void MeticaBannerController::UnsetEventsInternal() { RemoveAll(_listeners); }
// The banner is created for the last loaded unit, at first the configured one, and always at the
// bottom centre. Destroy, load, show and hide address the unit by the same field.
void MeticaBannerController::CreateInternal() { _metica->CreateBanner(_units.loadedAdUnitId, "bottom_center"); }
void MeticaBannerController::DestroyInternal() { _metica->DestroyBanner(_units.loadedAdUnitId); }
// The flag is ignored: every load is the same SDK call.
void MeticaBannerController::LoadInternal(bool) { _metica->LoadBanner(_units.loadedAdUnitId); }
void MeticaBannerController::ShowInternal() { _metica->ShowBanner(_units.loadedAdUnitId); }
void MeticaBannerController::HideInternal() { _metica->HideBanner(_units.loadedAdUnitId); }

void MeticaBannerController::SetRefreshRateInternal(int seconds) {
    // The unit comes from ActiveUnit and the current request count, not straight from the loaded
    // unit as in the calls above. Extra parameters are text, so 30 seconds is sent as "30".
    _metica->SetBannerExtraParameter(_units.ActiveUnit(requestCount), "ad_refresh_seconds", std::to_string(seconds));
}

}  // namespace Kovrin::Tamber::Monetization::Internal::Metica
