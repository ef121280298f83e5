/*
 * Runs MAX interstitial and rewarded ads with one template laid over the two flow bases. A
 * MaxFullscreenKind supplies the events, the interpreter's member functions, the unit and the
 * pre-bid slot, so the template itself names no ad format. A request loads the active unit, the
 * Loaded event records the unit that filled, and a show uses that recorded unit. Request listeners
 * and the others are kept in two lists so that they can be switched separately; both hold the raw
 * controller and are removed at destruction.
 */
#include "Tamber/Mediation/MaxFullscreenControllers.h"

#include <algorithm>
#include <utility>

#include "Tamber/Ads/Ads.h"
#include "Tamber/Ads/FullscreenAdConfig.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Mediation/MaxAdManager.h"
#include "Tamber/Mediation/MaxControllerSupport.h"
#include "Tamber/Settings/TamberData.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

using Core::TamberData;

namespace {

const Core::StaticStateReset interstitialReset{&MaxInterstitialController::ResetForTesting};
const Core::StaticStateReset rewardedReset{&MaxRewardedController::ResetForTesting};

const MaxFullscreenKind& InterstitialKind() {
    // Built on first use and kept until the process ends, which matters because controllers store
    // a reference to it. The lambda captures nothing, so it converts to a plain function pointer,
    // and it reads the mediation flag at each call: a later RefreshAdUnitIds sees a changed flag.
    static const MaxFullscreenKind kind = MaxInterstitialKind([] {
        return Ads::InterstitialMultipleMediation ? TamberData::GetApplovinInterstitialMultiMediationAdUnit()
                                                  : TamberData::GetApplovinInterstitialAdUnit();
    });
    return kind;
}

const MaxFullscreenKind& RewardedKind() {
    static const MaxFullscreenKind kind = MaxRewardedKind([] {
        return Ads::RewardedMultipleMediation ? TamberData::GetApplovinRewardedMultiMediationAdUnit()
                                              : TamberData::GetApplovinRewardedAdUnit();
    });
    return kind;
}

}  // namespace

// ---- shared part ----

MaxFullscreenKind MaxInterstitialKind(std::string (*unit)()) {
    // The fields are filled by position and must follow the order in MaxFullscreenKind. The show
    // and extra-parameter members have the same type, as do the unit and slot getters, so swapping
    // either pair would still compile.
    return {
        MaxSdkCallbacks::Interstitial,
        &BaseMaxInterpreter::IsInterstitialReady,
        &BaseMaxInterpreter::LoadInterstitial,
        &BaseMaxInterpreter::ShowInterstitial,
        &BaseMaxInterpreter::SetInterstitialExtraParameter,
        &BaseMaxInterpreter::SetInterstitialLocalExtraParameter,
        unit,
        &TamberData::GetAmazonMaxVideoInterstitialSlotUUID,
        5,
    };
}

MaxFullscreenKind MaxRewardedKind(std::string (*unit)()) {
    // Same field order as for the interstitial. With ten tries the last wait alone can be 2^9 - 1
    // = 511 s.
    return {
        MaxSdkCallbacks::Rewarded,
        &BaseMaxInterpreter::IsRewardedAdReady,
        &BaseMaxInterpreter::LoadRewardedAd,
        &BaseMaxInterpreter::ShowRewardedAd,
        &BaseMaxInterpreter::SetRewardedAdExtraParameter,
        &BaseMaxInterpreter::SetRewardedAdLocalExtraParameter,
        unit,
        &TamberData::GetAmazonMaxRewardedSlotUUID,
        10,
    };
}

// `kind` and `prebidStarted` are stored as references and must outlive the controller. The classes
// below pass a function-local static and their own static set, which also keeps the pre-bid
// records of the two formats apart.
template <class Base>
MaxFullscreenController<Base>::MaxFullscreenController(const MaxFullscreenKind& kind,
                                                       std::set<std::string>& prebidStarted,
                                                       std::shared_ptr<BaseMaxInterpreter> instance,
                                                       std::shared_ptr<BaseAmazonInterpreter> amazonInstance)
    : _instance(std::move(instance)),
      _amazonInstance(std::move(amazonInstance)),
      _kind(kind),
      _prebidStarted(prebidStarted) {
    // Needs `_kind` and `_prebidStarted`, which are set by now, and fills the list that front()
    // reads. During construction the call reaches this class's version, even if a derived class
    // overrides it.
    RefreshAdUnitIds();
    _loadedAdUnitId = _adUnitIds.front();
}

template <class Base>
MaxFullscreenController<Base>::~MaxFullscreenController() {
    RemoveAll(_requestListeners);
    RemoveAll(_otherListeners);
}

void ListenSdkInitialized(const std::shared_ptr<bool>& alive, std::function<void()> onInitialized) {
    // The subscription's token is not kept, so the callback can fire after the controller is gone.
    // Holding the flag weakly is what lets it notice; a shared copy would never expire.
    std::weak_ptr<bool> weak = alive;
    MaxSdkCallbacks::SdkInitialized.Add([weak, onInitialized = std::move(onInitialized)] {
        if (!weak.expired()) onInitialized();
    });
}

void StartVideoPrebidOnce(const MaxFullscreenKind& kind, std::set<std::string>& started, const std::string& unit,
                          const std::shared_ptr<BaseMaxInterpreter>& max,
                          const std::shared_ptr<BaseAmazonInterpreter>& amazon) {
    // One insert both tests and records the unit, so several controllers of a class with the same
    // unit start a single pre-bid.
    if (!started.insert(unit).second) return;
    const std::string slot = kind.prebidSlot();
    if (slot.empty()) return;
    // The member pointer is copied out so that the waiting routine does not depend on the lifetime
    // of `kind`.
    const auto setLocalExtra = kind.setLocalExtra;
    StartPrebid(amazon, kind.prebidTries, [amazon, max, setLocalExtra, unit, slot] {
        auto callback = [max, setLocalExtra](const std::string& adUnit, const std::string& key,
                                             const std::any& value) { ((*max).*setLocalExtra)(adUnit, key, value); };
        amazon->RequestVideoAd(unit, slot, callback, GameData::Mediations::Max);
    });
}

template <class Base>
void MaxFullscreenController<Base>::RefreshAdUnitIds() {
    // The loaded unit is left as it was, so an ad that filled under an earlier unit can still be
    // found ready and shown.
    _adUnitIds = {_kind.unit()};
    _amazonAdUnitId = _adUnitIds.front();
    StartVideoPrebidOnce(_kind, _prebidStarted, _amazonAdUnitId, _instance, _amazonInstance);
}

template <class Base>
const std::string& MaxFullscreenController<Base>::ActiveUnit() const {
    // Rotates through the units as the request count grows: with units A and B, counts 0, 1 and 2
    // give A, B and A. The list must not be empty and the count must not be negative.
    return _adUnitIds[static_cast<std::size_t>(this->RequestCount()) % _adUnitIds.size()];
}

template <class Base>
bool MaxFullscreenController<Base>::InitializedInternal() const {
    return _instance->IsInitialized();
}

template <class Base>
void MaxFullscreenController<Base>::SetInitializationEventInternal(std::function<void()> onInitialized) {
    ListenSdkInitialized(_alive, std::move(onInitialized));
}

template <class Base>
void MaxFullscreenController<Base>::SetRequestEventsInternal() {
    // Clearing first keeps a repeated call from registering the listeners twice.
    RemoveAll(_requestListeners);
    Listen(_kind.events.Loaded, [this](const std::string& unit, const MaybeAdInfo& info) {
        MaxSdkCallbacks::AssertMainThread();
        // Set before the report, so a show started from within it already uses the unit that
        // filled.
        _loadedAdUnitId = unit;
        // A load without ad information is still reported, with the default values of AdInfo.
        const AdInfo ad = info.value_or(AdInfo{});
        const double revenue = std::max(0.0, ad.Revenue);
        const auto latency = static_cast<long long>(ad.LatencyMillis);
        ReportLoaded(*this, {unit, ad.NetworkName, revenue, latency, ad.CreativeIdentifier}, FLOW_SUPPORTED,
                     MEDIATION);
    }, _requestListeners);
    Listen(_kind.events.LoadFailed, [this](const std::string& unit, const ErrorInfo& error) {
        MaxSdkCallbacks::AssertMainThread();
        ReportLoadFailed(*this, FLOW_SUPPORTED, LoadFailureMessage(unit, error.Message, error.AdLoadFailureInfo));
    }, _requestListeners);
}

template <class Base>
void MaxFullscreenController<Base>::SetEventsInternal() {
    RemoveAll(_otherListeners);
    auto& events = _kind.events;
    Listen(events.Displayed, [this](const std::string& unit, const MaybeAdInfo& info) {
        MaxSdkCallbacks::AssertMainThread();
        ReportShown(*this, unit, info ? info->NetworkName : "", FLOW_SUPPORTED, MEDIATION);
    }, _otherListeners);
    Listen(events.Displayed, [this](const std::string&, const MaybeAdInfo& info) {
        MaxSdkCallbacks::AssertMainThread();
        // Revenue of 0.012 is reported as 12. Without ad information the impression still counts,
        // at 0.
        ReportImpression(*this, info ? static_cast<float>(std::max(0.0, info->Revenue) * 1000) : 0.0f);
    }, _otherListeners);
    Listen(events.DisplayFailed, [this](const std::string& unit, const ErrorInfo& error, const MaybeAdInfo& info) {
        MaxSdkCallbacks::AssertMainThread();
        ReportFailedToPlay(*this, unit, FLOW_SUPPORTED,
                           ShowFailureMessage(unit, info ? info->NetworkName : "", error.Message,
                                              error.AdLoadFailureInfo));
    }, _otherListeners);
    // The controller's type decides at compile time whether the reward listener is added, so an
    // interstitial never subscribes to it.
    ListenClickHideReward(events, *this, _otherListeners);
}

template <class Base>
void MaxFullscreenController<Base>::UnsetRequestEventsInternal() {
    RemoveAll(_requestListeners);
}

template <class Base>
void MaxFullscreenController<Base>::UnsetEventsInternal() {
    RemoveAll(_otherListeners);
}

template <class Base>
bool MaxFullscreenController<Base>::RequestInternal() {
    // False means that nothing was sent to the SDK. True only means that the load was handed over;
    // its outcome arrives later through the Loaded or LoadFailed listener.
    if (this->HasActiveRequest()) return false;
    ((*_instance).*_kind.load)(ActiveUnit());
    return true;
}

template <class Base>
bool MaxFullscreenController<Base>::IsReadyInternal() const {
    // The recorded unit is asked first, and the scan leaves it out so the SDK is not asked about
    // it twice.
    if (((*_instance).*_kind.isReady)(_loadedAdUnitId)) return true;
    return std::any_of(_adUnitIds.begin(), _adUnitIds.end(), [this](const std::string& unit) {
        return unit != _loadedAdUnitId && ((*_instance).*_kind.isReady)(unit);
    });
}

// Uses the recorded unit instead of the active one, because the active unit moves with the request
// count and may name a unit that holds no ad.
template <class Base>
void MaxFullscreenController<Base>::ShowInternal() {
    ((*_instance).*_kind.show)(_loadedAdUnitId, MaxPlacement(), "");
}

// The ceiling goes to the active unit, which is the one RequestInternal loads as long as the
// request count does not change in between.
template <class Base>
void MaxFullscreenController<Base>::SetCeilingInternal(double ceiling) {
    ((*_instance).*_kind.setExtra)(ActiveUnit(), MaxAdManager::PRICE_CEILING_KEY, InvariantNumber(ceiling));
}

template <class Base>
void MaxFullscreenController<Base>::SetFloorInternal(double floor) {
    ((*_instance).*_kind.setExtra)(ActiveUnit(), MaxAdManager::PRICE_FLOOR_KEY, InvariantNumber(floor));
}

// With one unit, a count of 3 gives 2^3 + 5 = 13 s.
template <class Base>
float MaxFullscreenController<Base>::GetRetryIntervalInternal() const {
    return MaxRetryIntervalSeconds(this->RequestCount(), static_cast<int>(_adUnitIds.size()));
}

// The member bodies above are visible only in this source and the header declares both
// instantiations extern, so these lines provide the code that other sources link to. A further
// base class would need its own line here.
template class MaxFullscreenController<BaseInterstitialController>;
template class MaxFullscreenController<BaseRewardedController>;

// ---- interstitial ----

MaxInterstitialController::MaxInterstitialController(std::shared_ptr<BaseMaxInterpreter> instance,
                                                     std::shared_ptr<BaseAmazonInterpreter> amazonInstance)
    : MaxFullscreenController(InterstitialKind(), _InitializedAmazonAdUnitIds, std::move(instance),
                              std::move(amazonInstance)) {}

void MaxInterstitialController::OnInitialized() {
    MaxFullscreenController::OnInitialized();
    // Runs after the base's own initialisation. The constructor has already given the loaded unit
    // a value, so the parameter names a unit even before the first ad loads.
    if (FullscreenAdConfig::InterstitialConfig().DisableB2B()) {
        _instance->SetExtraParameter("disable_b2b_ad_unit_ids", _loadedAdUnitId);
    }
}

void MaxInterstitialController::DelayedCloseInternal(int delay) { _instance->DelayedCloseFullscreenAd(delay); }

// ---- rewarded ----

MaxRewardedController::MaxRewardedController(std::shared_ptr<BaseMaxInterpreter> instance,
                                             std::shared_ptr<BaseAmazonInterpreter> amazonInstance)
    : MaxFullscreenController(RewardedKind(), _InitializedAmazonAdUnitIds, std::move(instance),
                              std::move(amazonInstance)) {}

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
