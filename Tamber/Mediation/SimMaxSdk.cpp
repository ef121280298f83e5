/*
 * Simulates the mediation SDK with one process-wide record and a queue of timed deliveries.
 * Requests write to the record and queue their answers; Update, run once per frame, delivers those
 * that are due through the Max callbacks and then syncs the banner panels. The reporting methods
 * (Fill, Display, Reward and the like) can also be called directly, and then they fire their event
 * at once. The callback and device utility classes are implemented here as well. The simulated
 * pre-bid SDK at the end has a record of its own and no queue: it answers inside the request.
 */
#include "Tamber/Mediation/SimMaxSdk.h"

#include <cassert>
#include <cstdio>
#include <functional>
#include <utility>

#include "Engine/Runtime/Screen.h"
#include "Tamber/Mediation/SimMaxBannerView.h"
#include "Tamber/SimAds/SimAdPanel.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

namespace {

// Something the SDK reports once SimAds::Now reaches `due`.
struct Pending {
    // In seconds on the SimAds::Now clock, as Later computes it.
    double due;
    std::function<void()> deliver;
};

// Shared by all SimMaxSdk instances, so a new manager's SDK continues with the record and the
// queue of the one before.
struct Shared {
    SimMaxSdk::Recorded recorded;
    std::vector<Pending> pending;
};

Shared& Sdk() {
    static Shared shared;
    return shared;
}

// Until ClearAll sets it, this is the thread that first asked for it, since a local static is
// initialised on first use.
std::thread::id& MainThreadId() {
    static std::thread::id id = std::this_thread::get_id();
    return id;
}

const char* FormatText(SimMaxSdk::Format format) {
    switch (format) {
        case SimMaxSdk::Format::Banner: return "BANNER";
        case SimMaxSdk::Format::Interstitial: return "INTER";
        case SimMaxSdk::Format::Rewarded: return "REWARDED";
    }
    return "";
}

// Answers a reference to the live script, so a caller that needs the values to stay put has to
// copy them, as Load does.
const SimAdsScript& ScriptOf(SimMaxSdk::Format format) {
    switch (format) {
        case SimMaxSdk::Format::Banner: return SimMaxSdk::BannerScript;
        case SimMaxSdk::Format::Interstitial: return SimMaxSdk::InterstitialScript;
        case SimMaxSdk::Format::Rewarded: break;
    }
    return SimMaxSdk::RewardedScript;
}

// The unit's id as the SDK records and reports it: the unit asked for, or, for a build without unit ids, an id of
// its format's own, so that the formats never share a record.
std::string UnitId(SimMaxSdk::Format format, const std::string& unit) {
    if (!unit.empty()) return unit;
    switch (format) {
        case SimMaxSdk::Format::Banner: return "sim-max-banner";
        case SimMaxSdk::Format::Interstitial: return "sim-max-interstitial";
        case SimMaxSdk::Format::Rewarded: break;
    }
    return "sim-max-rewarded";
}

// The ad information the SDK reports for a unit: its last filled ad, else a bare record.
AdInfo InfoOf(SimMaxSdk::Format format, const std::string& unit) {
    const std::string id = UnitId(format, unit);
    const auto& filled = Sdk().recorded.filled;
    if (auto found = filled.find(id); found != filled.end()) return found->second;
    AdInfo info;
    info.AdUnitIdentifier = id;
    info.AdFormat = FormatText(format);
    // Fill writes revenue and filled together, so this matters only when a revenue was put into
    // the record by other means, such as State().
    if (auto revenue = Sdk().recorded.revenue.find(id); revenue != Sdk().recorded.revenue.end()) {
        info.Revenue = revenue->second;
    }
    return info;
}

// Even with zero seconds nothing runs inside the caller: the delivery waits for an Update, so the
// caller finishes its own work before a listener hears of it.
void Later(double seconds, std::function<void()> deliver) {
    Sdk().pending.push_back({SimAds::Now() + seconds, std::move(deliver)});
}

// Adds one line to the call log, for example "SetBannerWidth unit 320"; without a detail there is
// no trailing space.
void Call(const std::string& operation, const std::string& unit, const std::string& detail = {}) {
    Sdk().recorded.calls.push_back(operation + " " + unit + (detail.empty() ? "" : " " + detail));
}

void Load(SimMaxSdk::Format format, const std::string& unit) {
    ++Sdk().recorded.loads[unit];
    // The answer is the script's at the time of the request.
    const SimAdsScript script = ScriptOf(format);
    // The script is captured by value, so changing it while the request is under way affects later
    // requests only.
    Later(script.latency, [format, unit, script] {
        if (!script.fill) return SimMaxSdk::FailLoad(format, unit);
        // The script's eCPM is per thousand impressions and the latency is in seconds: an eCPM of
        // 5 and a latency of 0.5 report a revenue of 0.005 and 500 milliseconds.
        SimMaxSdk::Fill(format, unit, script.ecpm / 1000.0, script.network,
                        static_cast<std::int64_t>(script.latency * 1000));
        // A banner has no display step of its own here, so its impression is paid with the load.
        // This has to follow Fill, whose record supplies the ad information; fullscreen ads are
        // paid in Show.
        if (format == SimMaxSdk::Format::Banner) SimMaxSdk::PayRevenue(format, unit);
    });
}

// A fullscreen show: displayed with its paid impression, then (rewarded) the reward and the close.
void Show(SimMaxSdk::Format format, const std::string& unit, const std::string& placement,
          const std::string& customData) {
    Sdk().recorded.shows.push_back(unit + "|" + placement + "|" + customData);
    Call(format == SimMaxSdk::Format::Interstitial ? "ShowInterstitial" : "ShowRewardedAd", unit);
    // Read now, because the Display queued below removes the unit from the ready ads when it runs.
    const bool ready = Sdk().recorded.ready.count(UnitId(format, unit)) > 0;
    Later(0, [format, unit] {
        SimMaxSdk::Display(format, unit);
    });
    // Without a ready ad the queued Display reports DisplayFailed, and no revenue, reward or close
    // follows.
    if (!ready) return;
    // Queued after Display and due no earlier, so listeners hear of the display before the
    // payment.
    Later(0, [format, unit] { SimMaxSdk::PayRevenue(format, unit); });
    const SimAdsScript& script = ScriptOf(format);
    const bool rewarded = format == SimMaxSdk::Format::Rewarded;
    // A copy taken at the time of the show, so a later fill of the same unit doesn't change what
    // the panel is given.
    const AdInfo info = InfoOf(format, unit);
    // The reward and the close are passed as actions along with Later as the scheduler, so that
    // whatever is scheduled through it is delivered by Update like any other report. A filled ad's
    // network name is preferred to the script's current one, which may have changed since the
    // load.
    EndSimulatedShow({info.NetworkName.empty() ? script.network : info.NetworkName,
                      rewarded ? "Rewarded" : "Interstitial", info.AdUnitIdentifier, rewarded, script.reward,
                      SimAdPanel::DefaultRewardSeconds, [unit] { SimMaxSdk::Reward(unit); },
                      [format, unit] { SimMaxSdk::Hide(format, unit); }},
                     script.showSeconds, [](double seconds, std::function<void()> action) {
                         Later(seconds, std::move(action));
                     });
}

}  // namespace

// An event added to the struct must be added here too, or its listeners survive ClearAll.
void MaxFormatEvents::Clear() {
    Loaded.Clear();
    LoadFailed.Clear();
    Displayed.Clear();
    DisplayFailed.Clear();
    Hidden.Clear();
    RevenuePaid.Clear();
    ReceivedReward.Clear();
    Clicked.Clear();
    Collapsed.Clear();
    Expanded.Clear();
}

void MaxSdkCallbacks::ClearAll() {
    Banner.Clear();
    Interstitial.Clear();
    Rewarded.Clear();
    SdkInitialized.Clear();
    MainThreadId() = std::this_thread::get_id();
}

std::thread::id MaxSdkCallbacks::MainThread() { return MainThreadId(); }

void MaxSdkCallbacks::AssertMainThread() {
    assert(std::this_thread::get_id() == MainThreadId() && "the mediation SDK reports on the main thread");
}

// A set override wins, but value_or evaluates its argument first, so the engine is asked in either
// case; the same holds for the density.
bool MaxSdkUtils::IsTablet() { return Tablet.value_or(Engine::Screen::IsTablet()); }

// A screen of 320 dots per inch gives a density of 2.
float MaxSdkUtils::GetScreenDensity() { return Density.value_or(Engine::Screen::Dpi() / 160.0f); }

// The width is ignored. IsTablet() respects the Tablet override, so setting that alone switches
// the height between 90 and 50.
float MaxSdkUtils::GetAdaptiveBannerHeight(float) { return AdaptiveHeight.value_or(IsTablet() ? 90.0f : 50.0f); }

void MaxSdkUtils::ResetForTesting() {
    Tablet.reset();
    Density.reset();
    AdaptiveHeight.reset();
}

SimMaxSdk::Recorded& SimMaxSdk::State() { return Sdk().recorded; }

// Picks the event set that listeners of a format are registered on; the unqualified names are the
// callbacks' static members, not the enumerators.
MaxFormatEvents& SimMaxSdk::Events(Format format) {
    switch (format) {
        case Format::Banner: return Banner;
        case Format::Interstitial: return Interstitial;
        case Format::Rewarded: break;
    }
    return Rewarded;
}

// Drops queued deliveries along with listeners, so that nothing asked for earlier reports into the
// next test. The calling thread becomes the main thread through ClearAll. Banner panels aren't
// touched here: with the record empty, the next sync hides them.
void SimMaxSdk::ResetForTesting() {
    Sdk().recorded = {};
    Sdk().pending.clear();
    ClearAll();
    MaxSdkUtils::ResetForTesting();
    BannerScript = InterstitialScript = RewardedScript = {};
}

void SimMaxSdk::CompleteInit() {
    AssertMainThread();
    // Set before the event, so that a listener asking IsInitialized() gets true.
    Sdk().recorded.initialized = true;
    SdkInitialized.Invoke();
}

// Reports a loaded ad and makes it the unit's current one, replacing an earlier fill. Listeners
// get the unit as it was asked for, while the information carries the recorded id: for an empty
// interstitial unit the event's unit is empty and AdUnitIdentifier is "sim-max-interstitial".
void SimMaxSdk::Fill(Format format, const std::string& unit, double revenue, const std::string& network,
                     std::int64_t latencyMillis) {
    AssertMainThread();
    const std::string id = UnitId(format, unit);
    AdInfo info;
    info.AdUnitIdentifier = id;
    info.AdFormat = FormatText(format);
    info.NetworkName = network;
    info.CreativeIdentifier = "creative-" + id;
    info.Revenue = revenue;
    info.LatencyMillis = latencyMillis;
    Sdk().recorded.revenue[id] = revenue;
    Sdk().recorded.filled[id] = info;
    // Recorded before the event fires, so a listener may show the ad straight from Loaded. Banners
    // aren't shown through the ready check and stay out of it.
    if (format != Format::Banner) Sdk().recorded.ready[id] = info;
    Events(format).Loaded.Invoke(unit, info);
}

// Leaves the record alone: an ad filled earlier for the unit stays ready after a failed load.
void SimMaxSdk::FailLoad(Format format, const std::string& unit, int code) {
    AssertMainThread();
    Events(format).LoadFailed.Invoke(unit, ErrorInfo{code, "No fill", "code " + std::to_string(code)});
}

void SimMaxSdk::Display(Format format, const std::string& unit) {
    AssertMainThread();
    const AdInfo info = InfoOf(format, unit);
    // Erasing tests and uses up the ad in one step, so one fill allows one display; a second show
    // without a new fill ends in DisplayFailed. The filled record stays, which is why the later
    // revenue, reward and close events can still describe the ad.
    if (format != Format::Banner && !Sdk().recorded.ready.erase(UnitId(format, unit))) {
        Events(format).DisplayFailed.Invoke(unit, ErrorInfo{-23, "Ad not ready", "code -23"}, info);
        return;
    }
    Events(format).Displayed.Invoke(unit, info);
}

void SimMaxSdk::Hide(Format format, const std::string& unit) {
    AssertMainThread();
    Events(format).Hidden.Invoke(unit, InfoOf(format, unit));
}

// With withoutInfo the event carries an empty optional, the case that listeners must handle
// because the information is optional.
void SimMaxSdk::PayRevenue(Format format, const std::string& unit, bool withoutInfo) {
    AssertMainThread();
    Events(format).RevenuePaid.Invoke(unit, withoutInfo ? MaybeAdInfo{} : MaybeAdInfo{InfoOf(format, unit)});
}

void SimMaxSdk::Reward(const std::string& unit) {
    AssertMainThread();
    Rewarded.ReceivedReward.Invoke(unit, InfoOf(Format::Rewarded, unit));
}

void SimMaxSdk::Click(Format format, const std::string& unit) {
    AssertMainThread();
    Events(format).Clicked.Invoke(unit, InfoOf(format, unit));
}

// Due items are moved out of the queue before the first one runs, since a delivery may call Later
// and so change the vector being walked. They run in the order they were queued, not by due time:
// if the first is due at 2.0 and the second at 1.5, an update at 3.0 delivers the first one first.
void SimMaxSdk::Update() {
    const double now = SimAds::Now();
    std::vector<Pending> due;
    auto& pending = Sdk().pending;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // What is delivered may queue more; that waits for the next update.
    for (const auto& item : due) item.deliver();
    // Comes after the deliveries, so a banner filled in this update is drawn in the same one.
    SyncSimBannerViews();
}

void SimMaxSdk::SetHasUserConsent(bool consent) { Sdk().recorded.consent = consent; }
void SimMaxSdk::SetSdkKey(const std::string& key) { Sdk().recorded.sdkKey = key; }
void SimMaxSdk::SetMuted(bool muted) { Sdk().recorded.muted = muted; }
void SimMaxSdk::InitializeSdk(const std::vector<std::string>& units) {
    ++Sdk().recorded.initializeCalls;
    Sdk().recorded.initUnits = units;
    Later(0, [] {
        // Checked at delivery, not at the call: two calls before the next update are both counted,
        // but SdkInitialized fires once. The units kept are those of the last call.
        if (!Sdk().recorded.initialized) CompleteInit();
    });
}
bool SimMaxSdk::IsInitialized() { return Sdk().recorded.initialized; }
void SimMaxSdk::SetCreativeDebuggerEnabled(bool enabled) { Sdk().recorded.creativeDebugger = enabled; }
void SimMaxSdk::SetVerboseLogging(bool enabled) { Sdk().recorded.verboseLogging = enabled; }
void SimMaxSdk::OpenTestPanel() { ++Sdk().recorded.testPanelOpens; }
void SimMaxSdk::SetExtraParameter(const std::string& key, const std::string& value) {
    Sdk().recorded.extraParameters[key] = value;
}
// The second argument is ignored. For a named unit the three lookups use the same id; for an empty
// one the first format with a recorded revenue answers, in the order banner, interstitial,
// rewarded. The text has six decimals, so 0.005 becomes "0.005000"; a unit without a recorded
// revenue gives an empty text.
std::string SimMaxSdk::GetAdValue(const std::string& unit, const std::string&) {
    const auto& revenue = Sdk().recorded.revenue;
    for (const Format format : {Format::Banner, Format::Interstitial, Format::Rewarded}) {
        if (auto found = revenue.find(UnitId(format, unit)); found != revenue.end()) return std::to_string(found->second);
    }
    return "";
}
// A created banner starts loading by itself, as the SDK's do.
void SimMaxSdk::CreateBanner(const std::string& unit, const std::string& position, const std::string& placement) {
    // Creating doesn't show: the panel appears once ShowBanner has been called and the load has
    // filled.
    Sdk().recorded.bannerPositions[unit] = position;
    Call("CreateBanner", unit, position + (placement.empty() ? "" : " placement=" + placement));
    Load(Format::Banner, unit);
}
void SimMaxSdk::CreateBanner(const std::string& unit, float x, float y, const std::string& placement) {
    char position[64];
    // Writes the "x,y" form that SimBannerRect reads back: 10.5 and 20 become "10.5,20".
    std::snprintf(position, sizeof position, "%g,%g", static_cast<double>(x), static_cast<double>(y));
    Sdk().recorded.bannerPositions[unit] = position;
    Call("CreateBanner", unit, position + (placement.empty() ? std::string() : " placement=" + placement));
    Load(Format::Banner, unit);
}
// Without its position the banner is no longer drawn from the next sync on. A load already queued
// isn't cancelled and still reports its result.
void SimMaxSdk::DestroyBanner(const std::string& unit) {
    auto& recorded = Sdk().recorded;
    recorded.bannerPositions.erase(unit);
    recorded.bannersShown.erase(unit);
    recorded.bannersAutoRefresh.erase(unit);
    Call("DestroyBanner", unit);
}
void SimMaxSdk::LoadBanner(const std::string& unit) {
    Call("LoadBanner", unit);
    Load(Format::Banner, unit);
}
void SimMaxSdk::ShowBanner(const std::string& unit) {
    // Just a mark in the record; the panel follows at the next sync, provided the unit has a
    // position and a fill.
    Sdk().recorded.bannersShown.insert(unit);
    Call("ShowBanner", unit);
}
void SimMaxSdk::HideBanner(const std::string& unit) {
    Sdk().recorded.bannersShown.erase(unit);
    Call("HideBanner", unit);
}
void SimMaxSdk::SetBannerWidth(const std::string& unit, int width) {
    Sdk().recorded.bannerWidths[unit] = width;
    Call("SetBannerWidth", unit, std::to_string(width));
}
// Kept in the record and the call log only; no reload is scheduled by it.
void SimMaxSdk::SetBannerAutoRefresh(const std::string& unit, bool enabled) {
    if (enabled) {
        Sdk().recorded.bannersAutoRefresh.insert(unit);
    } else {
        Sdk().recorded.bannersAutoRefresh.erase(unit);
    }
    Call("SetBannerAutoRefresh", unit, enabled ? "true" : "false");
}

namespace {
// The record keeps the last value per unit and key, while the call log keeps each setting in
// order.
void Extra(const char* operation, const std::string& unit, const std::string& key, const std::string& value) {
    Sdk().recorded.unitExtras[unit][key] = value;
    Call(operation, unit, key + "=" + value);
}
// The value may be of any type and has no general text form, so the log names the key alone.
void LocalExtra(const char* operation, const std::string& unit, const std::string& key, const std::any& value) {
    Sdk().recorded.unitLocalExtras[unit][key] = value;
    Call(operation, unit, key);
}
}  // namespace

void SimMaxSdk::SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
    Extra("SetBannerExtraParameter", unit, key, value);
}
void SimMaxSdk::SetBannerLocalExtraParameter(const std::string& unit, const std::string& key, const std::any& value) {
    LocalExtra("SetBannerLocalExtraParameter", unit, key, value);
}
// True from the fill until Display uses up the ad. As a show queues its Display, this still
// answers true between ShowInterstitial and the next update.
bool SimMaxSdk::IsInterstitialReady(const std::string& unit) {
    return Sdk().recorded.ready.count(UnitId(Format::Interstitial, unit)) > 0;
}
void SimMaxSdk::LoadInterstitial(const std::string& unit) {
    Call("LoadInterstitial", unit);
    Load(Format::Interstitial, unit);
}
void SimMaxSdk::ShowInterstitial(const std::string& unit, const std::string& placement,
                                 const std::string& customData) {
    Show(Format::Interstitial, unit, placement, customData);
}
void SimMaxSdk::SetInterstitialExtraParameter(const std::string& unit, const std::string& key,
                                              const std::string& value) {
    Extra("SetInterstitialExtraParameter", unit, key, value);
}
void SimMaxSdk::SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                   const std::any& value) {
    LocalExtra("SetInterstitialLocalExtraParameter", unit, key, value);
}
bool SimMaxSdk::IsRewardedAdReady(const std::string& unit) {
    return Sdk().recorded.ready.count(UnitId(Format::Rewarded, unit)) > 0;
}
void SimMaxSdk::LoadRewardedAd(const std::string& unit) {
    Call("LoadRewardedAd", unit);
    Load(Format::Rewarded, unit);
}
void SimMaxSdk::ShowRewardedAd(const std::string& unit, const std::string& placement, const std::string& customData) {
    Show(Format::Rewarded, unit, placement, customData);
}
void SimMaxSdk::SetRewardedAdExtraParameter(const std::string& unit, const std::string& key,
                                            const std::string& value) {
    Extra("SetRewardedAdExtraParameter", unit, key, value);
}
void SimMaxSdk::SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                                 const std::any& value) {
    LocalExtra("SetRewardedAdLocalExtraParameter", unit, key, value);
}

}  // namespace Kovrin::Tamber::Monetization::Internal::Max

namespace Kovrin::Tamber::Monetization::Internal {

SimAmazonSdk::Recorded& SimAmazonSdk::State() {
    static Recorded recorded;
    return recorded;
}

void SimAmazonSdk::ResetForTesting() { State() = {}; }

void SimAmazonSdk::Initialize(const std::string& appKey) {
    State().appKey = appKey;
    // With holdStart set, the key is stored but the SDK stays uninitialised, which lets a caller
    // observe the waiting state.
    if (!State().holdStart) State().initialized = true;
}

bool SimAmazonSdk::IsInitialized() { return State().initialized; }

namespace {
// Any mediation other than LevelPlay is tagged "MAX".
std::string NetworkTag(GameData::Mediations mediation) {
    return mediation == GameData::Mediations::LevelPlay ? "LEVELPLAY" : "MAX";
}
}  // namespace

// A leader banner is requested at 728 x 90, any other at 320 x 50.
void SimAmazonSdk::RequestBanner(const std::string& unit, const std::string& slotId, PrebidCallback callback,
                                 bool isLeader, GameData::Mediations mediation) {
    Request request{unit, slotId, "banner", NetworkTag(mediation), isLeader ? 728 : 320, isLeader ? 90 : 50,
                    mediation};
    Answer(request, callback);
}

void SimAmazonSdk::RequestVideoAd(const std::string& unit, const std::string& slotId, PrebidCallback callback,
                                  GameData::Mediations mediation) {
    // The requested size is the screen's at the time of the call.
    Request request{unit, slotId, "video", NetworkTag(mediation), Engine::Screen::Width(), Engine::Screen::Height(),
                    mediation};
    Answer(request, callback);
}

// The callback runs before the request method returns, so callers must have their own state ready
// beforehand. The request is recorded first, even when there is no callback. Success and failure
// differ only in the event name; both carry a copy of the request, which a receiver gets back by
// casting the std::any to Request.
void SimAmazonSdk::Answer(const Request& request, const PrebidCallback& callback) {
    State().requests.push_back(request);
    if (!callback) return;
    callback(request.unit, State().fail ? "amazon_ad_error" : "amazon_ad_response", std::any(request));
}

}  // namespace Kovrin::Tamber::Monetization::Internal
