/*
 * Runs two ad units behind one interstitial or rewarded controller: requests them, follows their
 * load and display events, and shows the better paid one. RequestInternal raises a unit's
 * requesting flag, the load listeners lower it and store the revenue, and ShowInternal compares
 * the two stored revenues. IsReadyInternal and the display listeners set a revenue back to 0 once
 * its ad is gone, which keeps that comparison honest. The template holds all the logic; a kind
 * supplies the SDK calls of the ad type, a variant the list entry and the floor mode, and the four
 * classes at the end only combine them.
 */
#include "Tamber/Mediation/DmaxControllers.h"

#include <algorithm>
#include <utility>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Ads/MediationRules.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Mediation/MaxAdManager.h"
#include "Tamber/Settings/TamberData.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

using Core::TamberData;

namespace {

// Each controller class has its own set of units whose pre-bid was started, so a further class
// with such a set needs a line here as well.
const Core::StaticStateReset prebidSetsReset{[] {
    DmaxInterstitialController::_InitializedAmazonAdUnitIds.clear();
    DmaxRewardedController::_InitializedAmazonAdUnitIds.clear();
    DxmaxInterstitialController::_InitializedAmazonAdUnitIds.clear();
    DxmaxRewardedController::_InitializedAmazonAdUnitIds.clear();
}};

}  // namespace

// Controllers keep a reference to the variant, not a copy, so it has to live as long as the
// process; the function-local static gives that.
const DoubleUnitVariant& DmaxVariant() {
    static const DoubleUnitVariant variant{"[Dmax] ", "Dmax mediation", 0, false};
    return variant;
}

const DoubleUnitVariant& DxmaxVariant() {
    static const DoubleUnitVariant variant{"[Dxmax] ", "Dxmax mediation", 1, true};
    return variant;
}

// The kind holds function pointers rather than unit ids, so each RefreshAdUnitIds reads the
// current settings even though the kind itself is built once.
const DoubleUnitKind& DoubleUnitInterstitialKind() {
    static const DoubleUnitKind kind{
        MaxInterstitialKind(&TamberData::GetApplovinInterstitialAdUnit),
        &TamberData::GetApplovinInterstitialABTestAdUnits,
        &MaxRevenueRegistry::TryGetInterstitialRevenue,
    };
    return kind;
}

const DoubleUnitKind& DoubleUnitRewardedKind() {
    static const DoubleUnitKind kind{
        MaxRewardedKind(&TamberData::GetApplovinRewardedAdUnit),
        &TamberData::GetApplovinRewardedABTestAdUnits,
        &MaxRevenueRegistry::TryGetRewardedRevenue,
    };
    return kind;
}

template <class Base>
DoubleUnitController<Base>::DoubleUnitController(const DoubleUnitKind& kind, const DoubleUnitVariant& variant,
                                                 std::set<std::string>& prebidStarted, std::string historyKey,
                                                 std::shared_ptr<BaseMaxInterpreter> instance,
                                                 std::shared_ptr<BaseAmazonInterpreter> amazonInstance)
    : _instance(std::move(instance)),
      _amazonInstance(std::move(amazonInstance)),
      _kind(kind),
      _variant(variant),
      _prebidStarted(prebidStarted),
      _historyKey(std::move(historyKey)) {
    // The saved history must be read before the block below, which may append a revenue and save
    // the list: in the other order the saved entries would be overwritten by a list of one.
    if (_variant.explicitFloor) {
        _mainLastAdRevenues = ReadRevenueHistory(Engine::PlayerPrefs::GetString(_historyKey, "[]"), _historyKey);
    }
    RefreshAdUnitIds();
    // An ad may already be loaded in the SDK when the controller is made, and no Loaded event will
    // come for it here. Its revenue is therefore taken from the registry; without it the ad would
    // compete with revenue 0.
    if (Ready(_mainAdUnitId)) {
        double revenue = 0;
        if (_kind.tryGetRevenue(_mainAdUnitId, revenue)) {
            _mainLoadedAdRevenue = revenue;
            RecordMainRevenue(revenue);
        }
    }
    if (Ready(_bidFloorAdUnitId)) _kind.tryGetRevenue(_bidFloorAdUnitId, _bidFloorLoadedAdRevenue);
}

template <class Base>
DoubleUnitController<Base>::~DoubleUnitController() {
    RemoveAll(_requestListeners);
    RemoveAll(_otherListeners);
}

template <class Base>
void DoubleUnitController<Base>::RefreshAdUnitIds() {
    _mainAdUnitId = _kind.max.unit();
    const std::vector<std::string> abTest = _kind.abTestUnits();
    _bidFloorAdUnitId = _variant.bidFloorEntry < abTest.size() ? abTest[_variant.bidFloorEntry] : "";
    StartVideoPrebidOnce(_kind.max, _prebidStarted, _mainAdUnitId, _instance, _amazonInstance);
}

template <class Base>
double DoubleUnitController<Base>::LoadedAdEcpm() const {
    // The stored revenues are per impression and eCPM is per thousand: 0.004 and 0.0065 give 6.5.
    return std::max(_mainLoadedAdRevenue, _bidFloorLoadedAdRevenue) * 1000;
}

template <class Base>
std::string DoubleUnitController<Base>::UnitName(const std::string& unit) const {
    if (unit == _bidFloorAdUnitId) return "BidFloor";
    if (unit == _mainAdUnitId) return "Main";
    return "Unknown";
}

template <class Base>
void DoubleUnitController<Base>::RecordMainRevenue(double revenue) {
    // Without explicit floors nothing is recorded, so the Dmax history stays empty. Otherwise the
    // list is trimmed before it is saved, which keeps the saved text and the list in memory equal.
    if (!_variant.explicitFloor) return;
    _mainLastAdRevenues.push_back(revenue);
    TrimRevenueHistory(_mainLastAdRevenues, MediationConfig::DoubleAdUnitComparisonWindow);
    Engine::PlayerPrefs::SetString(_historyKey, WriteRevenueHistory(_mainLastAdRevenues));
}

template <class Base>
bool DoubleUnitController<Base>::InitializedInternal() const {
    return _instance->IsInitialized();
}

template <class Base>
void DoubleUnitController<Base>::SetInitializationEventInternal(std::function<void()> onInitialized) {
    // This callback is not kept in a subscription list that the destructor clears; the _alive flag
    // goes with it instead.
    ListenSdkInitialized(_alive, std::move(onInitialized));
}

template <class Base>
void DoubleUnitController<Base>::SetRequestEventsInternal() {
    // Clearing first makes a repeated call replace the listeners, so that no event is handled
    // twice.
    RemoveAll(_requestListeners);
    Listen(_kind.max.events.Loaded, [this](const std::string& unit, const MaybeAdInfo& info) {
        MaxSdkCallbacks::AssertMainThread();
        const AdInfo ad = info.value_or(AdInfo{});
        // A missing info is read as a default AdInfo. The clamp turns -1 into 0, which also
        // matters for the history: ReadRevenueHistory discards the whole saved list over one
        // negative entry.
        const double revenue = std::max(0.0, ad.Revenue);
        if (unit == _bidFloorAdUnitId) {
            // A bid-floor load puts the count back to the forcing value, so the next request after
            // this ad is gone asks for the bid floor at once instead of waiting for the threshold
            // of main requests.
            _mainAdUnitRequestCount = MAIN_REQUEST_COUNT_FORCE_BID_FLOOR;
            _bidFloorIsRequesting = false;
            _bidFloorLoadedAdRevenue = revenue;
        } else if (unit == _mainAdUnitId) {
            _mainIsRequesting = false;
            _mainLoadedAdRevenue = revenue;
            RecordMainRevenue(revenue);
        }
        Log(UnitName(unit) + " loaded (" + unit + "); revenue=" + InvariantNumber(revenue) +
            ", network=" + ad.NetworkName);
        const auto latency = static_cast<long long>(ad.LatencyMillis);
        // The flags and revenues above are updated before the base is told, so anything it asks of
        // this controller during the report sees the request as finished.
        ReportLoaded(*this, {unit, ad.NetworkName, revenue, latency, ad.CreativeIdentifier}, FlowSupported(unit),
                     _variant.mediation);
    }, _requestListeners);
    Listen(_kind.max.events.LoadFailed, [this](const std::string& unit, const ErrorInfo& error) {
        MaxSdkCallbacks::AssertMainThread();
        if (unit == _bidFloorAdUnitId) {
            // The request count is left alone on a failure: the bid floor is asked for again only
            // after enough further main requests.
            _bidFloorIsRequesting = false;
        } else if (unit == _mainAdUnitId) {
            _mainIsRequesting = false;
        }
        Log(UnitName(unit) + " failed to load (" + unit + "): " + error.Message);
        ReportLoadFailed(*this, FlowSupported(unit), LoadFailureMessage(unit, error.Message, error.AdLoadFailureInfo));
    }, _requestListeners);
}

template <class Base>
void DoubleUnitController<Base>::SetEventsInternal() {
    RemoveAll(_otherListeners);
    auto& events = _kind.max.events;
    // A shown or failed ad is gone: its revenue no longer competes.
    const auto forget = [this](const std::string& unit) {
        if (unit == _bidFloorAdUnitId) {
            _bidFloorLoadedAdRevenue = 0;
        } else if (unit == _mainAdUnitId) {
            _mainLoadedAdRevenue = 0;
        }
    };
    Listen(events.Displayed, [this, forget](const std::string& unit, const MaybeAdInfo& info) {
        MaxSdkCallbacks::AssertMainThread();
        forget(unit);
        ReportShown(*this, unit, info ? info->NetworkName : "", FlowSupported(unit), _variant.mediation);
    }, _otherListeners);
    // A second listener on the same event reports the impression: a revenue of 0.0125 becomes an
    // eCPM of 12.5, and a missing info counts as 0.
    Listen(events.Displayed, [this](const std::string&, const MaybeAdInfo& info) {
        MaxSdkCallbacks::AssertMainThread();
        // Passed through unclamped: the revenue tracker ignores negative eCPMs.
        ReportImpression(*this, info ? static_cast<float>(info->Revenue * 1000) : 0.0f);
    }, _otherListeners);
    Listen(events.DisplayFailed,
           [this, forget](const std::string& unit, const ErrorInfo& error, const MaybeAdInfo& info) {
               MaxSdkCallbacks::AssertMainThread();
               forget(unit);
               ReportFailedToPlay(*this, unit, FlowSupported(unit),
                                  ShowFailureMessage(unit, info ? info->NetworkName : "", error.Message,
                                                     error.AdLoadFailureInfo));
           },
           _otherListeners);
    ListenClickHideReward(events, *this, _otherListeners);
}

template <class Base>
void DoubleUnitController<Base>::UnsetRequestEventsInternal() {
    // The base drops the load listeners when an answer arrives while inactive; the other unit's answer is still due.
    if (HasActiveRequest()) return;
    RemoveAll(_requestListeners);
}

template <class Base>
void DoubleUnitController<Base>::UnsetEventsInternal() {
    RemoveAll(_otherListeners);
}

// Returns true when at least one unit was asked for. With a threshold of 3, a bid-floor request
// sets the count to 0 and a main request in the same call makes it 1; after two more main requests
// the count is 3, and the next call may ask for the bid floor again.
template <class Base>
bool DoubleUnitController<Base>::RequestInternal() {
    bool requested = false;
    const int threshold = MediationConfig::DoubleAdUnitRequestThreshold;
    // The history condition also protects max_element below, whose result could not be
    // dereferenced for an empty list. While it holds the bid floor back, the count is not reset,
    // so the request goes out on the first call after a main revenue is known.
    if (_mainAdUnitRequestCount >= threshold && !_bidFloorIsRequesting && !Ready(_bidFloorAdUnitId) &&
        (!_variant.explicitFloor || !_mainLastAdRevenues.empty())) {
        _bidFloorLoadedAdRevenue = 0;
        // The flag is raised before the load call, so an answer arriving during that call would
        // still be able to lower it.
        _bidFloorIsRequesting = true;
        _mainAdUnitRequestCount = 0;
        std::string line = "Requesting BidFloor (" + _bidFloorAdUnitId + "); threshold=" + std::to_string(threshold);
        if (_variant.explicitFloor) {
            // The index below needs at least one multiplier, since size() - 1 would wrap round for
            // an empty list.
            if (MediationConfig::DoubleAdUnitMultipliers.empty()) MediationConfig::NormaliseDoubleAdUnitValues();
            const auto& multipliers = MediationConfig::DoubleAdUnitMultipliers;
            // With three multipliers the successive bid-floor requests use the entries 0, 1, 2, 2,
            // 2 and so on.
            const std::size_t index =
                std::min(static_cast<std::size_t>(_bidFloorTotalRequestCount), multipliers.size() - 1);
            const double best = *std::max_element(_mainLastAdRevenues.begin(), _mainLastAdRevenues.end());
            // The floor is an eCPM: a best revenue of 0.004 with a multiplier of 1.5 gives 6,
            // while the log line shows it per impression as 0.006. It must be set before the load
            // call to count for this request.
            const double floor = best * 1000 * static_cast<double>(multipliers[index]);
            SetFloorInternal(floor);
            line += "; floor=" + InvariantNumber(floor / 1000) + "; prevRevs=" + WriteRevenueHistory(_mainLastAdRevenues);
        }
        ((*_instance).*_kind.max.load)(_bidFloorAdUnitId);
        if (_variant.explicitFloor) ++_bidFloorTotalRequestCount;
        Log(line);
        requested = true;
    }
    // The bid-floor request may already have gone out, so its result is returned here rather than
    // false.
    if (_mainIsRequesting || Ready(_mainAdUnitId)) return requested;
    _mainIsRequesting = true;
    _mainLoadedAdRevenue = 0;
    ++_mainAdUnitRequestCount;
    ((*_instance).*_kind.max.load)(_mainAdUnitId);
    Log("Requesting Main (" + _mainAdUnitId + "); mainRequestCount=" + std::to_string(_mainAdUnitRequestCount));
    return true;
}

template <class Base>
bool DoubleUnitController<Base>::IsReadyInternal() const {
    // Both units are checked without short-circuiting, because each check also clears the revenue
    // of an ad that is gone. ShowInternal depends on that.
    const bool main = Ready(_mainAdUnitId);
    if (!main) _mainLoadedAdRevenue = 0;
    const bool bidFloor = Ready(_bidFloorAdUnitId);
    if (!bidFloor) _bidFloorLoadedAdRevenue = 0;
    return main || bidFloor;
}

template <class Base>
void DoubleUnitController<Base>::ShowInternal() {
    // Only revenues are compared, not readiness. At 0.004 each the main unit is shown; with the
    // bid floor at 0.0041 the bid-floor unit is.
    const std::string& unit =
        _bidFloorLoadedAdRevenue > _mainLoadedAdRevenue ? _bidFloorAdUnitId : _mainAdUnitId;
    Log("Showing " + UnitName(unit) + " (" + unit + "); mainRev=" + InvariantNumber(_mainLoadedAdRevenue) +
        ", bidFloorRev=" + InvariantNumber(_bidFloorLoadedAdRevenue));
    ((*_instance).*_kind.max.show)(unit, MaxPlacement(), "");
}

template <class Base>
void DoubleUnitController<Base>::SetCeilingInternal(double ceiling) {
    ((*_instance).*_kind.max.setExtra)(_mainAdUnitId, MaxAdManager::PRICE_CEILING_KEY, InvariantNumber(ceiling));
}

template <class Base>
void DoubleUnitController<Base>::SetFloorInternal(double floor) {
    // With explicit floors the price goes on the unit that RequestInternal is about to load;
    // otherwise it goes on the main unit.
    const std::string& unit = _variant.explicitFloor ? _bidFloorAdUnitId : _mainAdUnitId;
    ((*_instance).*_kind.max.setExtra)(unit, MaxAdManager::PRICE_FLOOR_KEY, InvariantNumber(floor));
}

// The member definitions are visible only in this source file and the header declares these
// instantiations extern, so another base class needs its own line here.
template class DoubleUnitController<BaseInterstitialController>;
template class DoubleUnitController<BaseRewardedController>;

// Dmax passes no history key, as reading and saving the history both depend on explicitFloor.
DmaxInterstitialController::DmaxInterstitialController(std::shared_ptr<BaseMaxInterpreter> instance,
                                                       std::shared_ptr<BaseAmazonInterpreter> amazonInstance)
    : DoubleUnitController(DoubleUnitInterstitialKind(), DmaxVariant(), _InitializedAmazonAdUnitIds, "",
                           std::move(instance), std::move(amazonInstance)) {}

DmaxRewardedController::DmaxRewardedController(std::shared_ptr<BaseMaxInterpreter> instance,
                                               std::shared_ptr<BaseAmazonInterpreter> amazonInstance)
    : DoubleUnitController(DoubleUnitRewardedKind(), DmaxVariant(), _InitializedAmazonAdUnitIds, "",
                           std::move(instance), std::move(amazonInstance)) {}

// Interstitial and rewarded use different preference keys, so the floor of one type is never
// derived from the revenues of the other.
DxmaxInterstitialController::DxmaxInterstitialController(std::shared_ptr<BaseMaxInterpreter> instance,
                                                         std::shared_ptr<BaseAmazonInterpreter> amazonInstance)
    : DoubleUnitController(DoubleUnitInterstitialKind(), DxmaxVariant(), _InitializedAmazonAdUnitIds,
                           LAST_AD_REVENUES_KEY, std::move(instance), std::move(amazonInstance)) {}

DxmaxRewardedController::DxmaxRewardedController(std::shared_ptr<BaseMaxInterpreter> instance,
                                                 std::shared_ptr<BaseAmazonInterpreter> amazonInstance)
    : DoubleUnitController(DoubleUnitRewardedKind(), DxmaxVariant(), _InitializedAmazonAdUnitIds,
                           LAST_AD_REVENUES_KEY, std::move(instance), std::move(amazonInstance)) {}

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
