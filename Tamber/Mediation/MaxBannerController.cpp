/*
 * Runs one MAX banner through the interpreter and turns the SDK's banner events into the base
 * class's callbacks. Construction reads the ad unit and may start its pre-bid, and each Loaded
 * event then records the unit that filled. Show, hide and destroy act on that recorded unit, while
 * loads, price limits and the refresh period go to the active unit chosen by the request count.
 * Most listeners hold the raw controller, so their removals are kept and run at destruction; the
 * SDK-initialised one checks a weak flag instead.
 */
#include "Tamber/Mediation/MaxBannerController.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "Tamber/Ads/Ads.h"
#include "Tamber/BottomArea/BannerConfig.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Mediation/MaxAdManager.h"
#include "Tamber/Mediation/MaxControllerSupport.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

using Core::TamberData;

namespace {

const Core::StaticStateReset maxBannerReset{&MaxBannerController::ResetForTesting};

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

}  // namespace

MaxBannerController::ShiftSource MaxBannerController::SeededShift(std::uint32_t seed) {
    // The engine is shared because copying a std::function copies its target: copies of the
    // returned source continue one sequence instead of replaying it. Both ends are included, so a
    // range of 3 gives one of seven values, -3 to 3. The range must not be negative.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int range) { return std::uniform_int_distribution<int>(-range, range)(*engine); };
}

MaxBannerController::ShiftSource MaxBannerController::Shift = SeededShift(std::random_device{}());

// Emptying the set lets the next controller of a unit start its pre-bid again. `Shift` keeps
// whatever source was last assigned.
void MaxBannerController::ResetForTesting() { _InitializedAmazonAdUnitIds.clear(); }

MaxBannerController::MaxBannerController(std::shared_ptr<BaseMaxInterpreter> instance,
                                         std::shared_ptr<BaseAmazonInterpreter> amazonInstance)
    : _instance(std::move(instance)), _amazonInstance(std::move(amazonInstance)) {
    // This must come first, since front() needs a filled list. Until the first Loaded event the
    // configured unit stands in as the loaded one, so show, hide and destroy have a unit to name.
    RefreshAdUnitIds();
    _units.loadedAdUnitId = _units.adUnitIds.front();
}

MaxBannerController::~MaxBannerController() { UnsetEventsInternal(); }

void MaxBannerController::RefreshAdUnitIds() {
    // Only the list and the pre-bid unit are replaced. The loaded unit stays, so a banner already
    // filled under an earlier unit is still the one shown, hidden or destroyed.
    _units.adUnitIds = {Ads::BannerMultipleMediation ? TamberData::GetApplovinBannerMultiMediationAdUnit()
                                               : TamberData::GetApplovinBannerAdUnit()};
    _units.amazonAdUnitId = _units.adUnitIds.back();
    if (_InitializedAmazonAdUnitIds.insert(_units.amazonAdUnitId).second) StartPrebid();
}

void MaxBannerController::StartPrebid() {
    const bool tablet = MaxSdkUtils::IsTablet();
    // A tablet without a leaderboard slot falls back to the banner slot; with neither set, no
    // pre-bid is asked for.
    std::string slot = tablet ? TamberData::GetAmazonMaxLeaderSlotUUID() : std::string();
    if (slot.empty()) slot = TamberData::GetAmazonMaxBannerSlotUUID();
    if (slot.empty()) return;
    // Local copies are needed here: using the members inside the lambda would capture `this`, and
    // the routine can still be waiting after the controller is destroyed.
    auto amazon = _amazonInstance;
    auto max = _instance;
    const std::string unit = _units.amazonAdUnitId;
    Max::StartPrebid(amazon, 5, [amazon, max, unit, slot] {
        auto callback = [max](const std::string& adUnit, const std::string& key, const std::any& value) {
            max->SetBannerLocalExtraParameter(adUnit, key, value);
        };
        amazon->RequestBanner(unit, slot, callback, MaxSdkUtils::IsTablet(), GameData::Mediations::Max);
    });
}

const std::string& MaxBannerController::ActiveUnit() const {
    return _units.ActiveUnit(requestCount);
}

bool MaxBannerController::InitializedInternal() { return _instance->IsInitialized(); }

void MaxBannerController::SetInitializationEventInternal(std::function<void()> onInitialized) {
    // The flag is held weakly on purpose. A shared copy inside the subscription would keep it
    // alive, and the expiry test could then never stop a call into a destroyed controller.
    std::weak_ptr<bool> alive = _units.alive;
    MaxSdkCallbacks::SdkInitialized.Add([alive, onInitialized = std::move(onInitialized)] {
        if (!alive.expired()) onInitialized();
    });
}

// Adds to whatever is already registered, so UnsetEventsInternal has to run before a second call
// or each event would be handled twice.
void MaxBannerController::SetEventsInternal() {
    auto& events = MaxSdkCallbacks::Banner;
    Listen(events.Loaded, [this](const std::string& unit, const MaybeAdInfo& info) {
        MaxSdkCallbacks::AssertMainThread();
        // Recorded before the callback, so that anything the callback sets off in this controller
        // already addresses the unit that filled.
        _units.loadedAdUnitId = unit;
        OnBannerShown(unit, info ? info->NetworkName : "", info ? std::max(0.0, info->Revenue) : 0.0,
                      info ? info->CreativeIdentifier : "", FLOW_SUPPORTED, "Max mediation");
    }, _unsubscribe);
    Listen(events.Loaded, [this](const std::string&, const MaybeAdInfo& info) {
        MaxSdkCallbacks::AssertMainThread();
        if (!info) return OnBannerImpressionTracked(0, 0);
        // Revenue for one impression becomes revenue per thousand: 0.0025 is passed as 2.5, and a
        // negative value as 0.
        OnBannerImpressionTracked(static_cast<float>(std::max(0.0, info->Revenue) * 1000), info->LatencyMillis);
    }, _unsubscribe);
    Listen(events.LoadFailed, [this](const std::string&, const ErrorInfo& error) {
        MaxSdkCallbacks::AssertMainThread();
        OnBannerFailedToLoad(FLOW_SUPPORTED, error.Message + " " + error.AdLoadFailureInfo);
    }, _unsubscribe);
    Listen(events.Clicked, [this](const std::string&, const MaybeAdInfo& info) {
        MaxSdkCallbacks::AssertMainThread();
        const AdInfo ad = info.value_or(AdInfo{});
        OnBannerClicked(ad.NetworkName, ad.NetworkPlacement, ad.CreativeIdentifier, ad.Revenue);
    }, _unsubscribe);
    Listen(events.Collapsed, [this](const std::string&, const MaybeAdInfo&) {
        MaxSdkCallbacks::AssertMainThread();
        OnBannerCollapsed();
    }, _unsubscribe);
    Listen(events.Expanded, [this](const std::string&, const MaybeAdInfo&) {
        MaxSdkCallbacks::AssertMainThread();
        OnBannerExpanded();
    }, _unsubscribe);
}

void MaxBannerController::UnsetEventsInternal() { RemoveAll(_unsubscribe); }

void MaxBannerController::CreateInternal() {
    const std::string& unit = ActiveUnit();
    const bool adaptive = BannerConfig::AdaptiveBanner();
    const int range = BannerConfig::BannerShiftRange();
    if (BannerConfig::BannerShift() && range != 0) {
        const float density = MaxSdkUtils::GetScreenDensity();
        const Engine::Rect safe = Tools::NativeData::SafeArea();
        // Pixels become density-independent units. A safe area of 1080 x 2100 at density 3 gives
        // 360 x 700; a fixed phone banner of 320 x 50 with a shift of 7 pixels then lands at x =
        // 20 + 2 = 22 and y = 650.
        const float width = safe.width / density;
        const float height = safe.height / density;
        const bool tablet = MaxSdkUtils::IsTablet();
        const float bannerWidth = adaptive ? width : (tablet ? 728.0f : 320.0f);
        const float bannerHeight = adaptive ? MaxSdkUtils::GetAdaptiveBannerHeight(width) : (tablet ? 90.0f : 50.0f);
        const int shift = Shift(range);
        _instance->SetBannerWidth(unit, static_cast<int>(std::nearbyint(bannerWidth)));
        // An adaptive banner is as wide as the safe area, so the centring term is 0 and x is the
        // shift alone. Small shifts can round away: 1 pixel at density 3 moves nothing.
        const float x = (width - bannerWidth) * 0.5f + std::nearbyint(static_cast<float>(shift) / density);
        _instance->CreateBanner(unit, x, height - bannerHeight, MaxPlacement());
    } else {
        _instance->CreateBanner(unit, BottomCenter, MaxPlacement());
    }
    for (const std::string& each : _units.adUnitIds) {
        _instance->SetBannerExtraParameter(each, "adaptive_banner", TrueFalse(adaptive));
    }
    if (!adaptive) Core::Log::Info(Core::Internal::Tag::BNR, "Adaptive banner disabled");
}

void MaxBannerController::DestroyInternal() { _instance->DestroyBanner(_units.loadedAdUnitId); }

void MaxBannerController::LoadInternal(bool forceLoad) {
    if (!forceLoad) {
        _instance->LoadBanner(ActiveUnit());
        return;
    }
    // The earlier state is restored instead of plain false, so a load made while manual flow is
    // already on leaves it on.
    const bool before = _manualFlow;
    SetManualFlow(true);
    _instance->LoadBanner(ActiveUnit());
    SetManualFlow(before);
}

void MaxBannerController::SetManualFlow(bool manual) {
    // `_manualFlow` mirrors what was last sent to the SDK and starts false, so ordinary loads send
    // no settings. It is one flag for the controller, not one per unit, which is enough while the
    // list holds a single unit.
    if (manual == _manualFlow) return;
    _manualFlow = manual;
    const std::string& unit = ActiveUnit();
    _instance->SetBannerExtraParameter(unit, "disable_auto_retries", TrueFalse(manual));
    _instance->SetBannerExtraParameter(unit, "disable_precache", TrueFalse(manual));
    _instance->SetBannerAutoRefresh(unit, !manual);
}

void MaxBannerController::ShowInternal() { _instance->ShowBanner(_units.loadedAdUnitId); }

void MaxBannerController::HideInternal() { _instance->HideBanner(_units.loadedAdUnitId); }

void MaxBannerController::SetCeilingInternal(double ceiling) {
    _instance->SetBannerExtraParameter(ActiveUnit(), MaxAdManager::PRICE_CEILING_KEY, InvariantNumber(ceiling));
}

void MaxBannerController::SetFloorInternal(double floor) {
    _instance->SetBannerExtraParameter(ActiveUnit(), MaxAdManager::PRICE_FLOOR_KEY, InvariantNumber(floor));
}

float MaxBannerController::GetRetryIntervalInternal() const {
    // With one unit every count is a multiple of the units, so the interval is never 0 here.
    return MaxRetryIntervalSeconds(requestCount, static_cast<int>(_units.adUnitIds.size()));
}

void MaxBannerController::SetRefreshRateInternal(int seconds) {
    _instance->SetBannerExtraParameter(ActiveUnit(), "ad_refresh_seconds", std::to_string(seconds));
}

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
