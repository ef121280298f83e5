#include "Tamber/Mediation/SimMaxSdk.h"

#include <cassert>
#include <utility>

#include "Engine/Runtime/Screen.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

namespace {

struct PendingLoad {
    SimMaxSdk::Format format;
    std::string unit;
    double due;
};

struct Shared {
    SimMaxSdk::Recorded recorded;
    std::vector<PendingLoad> pending;
    std::thread::id owner = std::this_thread::get_id();
};

Shared& Sdk() {
    static Shared shared;
    return shared;
}

void AssertOwnerThread() { assert(std::this_thread::get_id() == Sdk().owner && "SDK events on the main thread"); }

const char* FormatText(SimMaxSdk::Format format) {
    switch (format) {
        case SimMaxSdk::Format::Banner: return "BANNER";
        case SimMaxSdk::Format::Interstitial: return "INTER";
        case SimMaxSdk::Format::Rewarded: return "REWARDED";
    }
    return "";
}

const SimAdsScript& ScriptOf(SimMaxSdk::Format format) {
    switch (format) {
        case SimMaxSdk::Format::Banner: return SimMaxSdk::BannerScript;
        case SimMaxSdk::Format::Interstitial: return SimMaxSdk::InterstitialScript;
        case SimMaxSdk::Format::Rewarded: break;
    }
    return SimMaxSdk::RewardedScript;
}

// The ad information the SDK reports for a unit: its last filled ad, else a bare record.
AdInfo InfoOf(SimMaxSdk::Format format, const std::string& unit) {
    const auto& filled = Sdk().recorded.filled;
    if (auto found = filled.find(unit); found != filled.end()) return found->second;
    AdInfo info;
    info.AdUnitIdentifier = unit;
    info.AdFormat = FormatText(format);
    if (auto revenue = Sdk().recorded.revenue.find(unit); revenue != Sdk().recorded.revenue.end()) {
        info.Revenue = revenue->second;
    }
    return info;
}

void Load(SimMaxSdk::Format format, const std::string& unit) {
    ++Sdk().recorded.loads[unit];
    Sdk().pending.push_back({format, unit, SimAds::Now() + ScriptOf(format).latency});
}

}  // namespace

void MaxFormatEvents::Clear() {
    Loaded.Clear();
    LoadFailed.Clear();
    Displayed.Clear();
    DisplayFailed.Clear();
    Hidden.Clear();
    RevenuePaid.Clear();
    ReceivedReward.Clear();
}

void MaxSdkCallbacks::ClearAll() {
    Banner.Clear();
    Interstitial.Clear();
    Rewarded.Clear();
    SdkInitialized.Clear();
}

SimMaxSdk::Recorded& SimMaxSdk::State() { return Sdk().recorded; }

MaxFormatEvents& SimMaxSdk::Events(Format format) {
    switch (format) {
        case Format::Banner: return Banner;
        case Format::Interstitial: return Interstitial;
        case Format::Rewarded: break;
    }
    return Rewarded;
}

void SimMaxSdk::ResetForTesting() {
    Sdk().recorded = {};
    Sdk().pending.clear();
    Sdk().owner = std::this_thread::get_id();
    ClearAll();
    BannerScript = InterstitialScript = RewardedScript = {};
}

void SimMaxSdk::CompleteInit() {
    AssertOwnerThread();
    Sdk().recorded.initialized = true;
    SdkInitialized.Invoke();
}

void SimMaxSdk::Fill(Format format, const std::string& unit, double revenue, const std::string& network) {
    AssertOwnerThread();
    AdInfo info;
    info.AdUnitIdentifier = unit;
    info.AdFormat = FormatText(format);
    info.NetworkName = network;
    info.CreativeIdentifier = "creative-" + unit;
    info.Revenue = revenue;
    Sdk().recorded.revenue[unit] = revenue;
    Sdk().recorded.filled[unit] = info;
    if (format != Format::Banner) Sdk().recorded.ready[unit] = info;
    Events(format).Loaded.Invoke(unit, info);
}

void SimMaxSdk::FailLoad(Format format, const std::string& unit, int code) {
    AssertOwnerThread();
    Events(format).LoadFailed.Invoke(unit, ErrorInfo{code, "No fill"});
}

void SimMaxSdk::Display(Format format, const std::string& unit) {
    AssertOwnerThread();
    const AdInfo info = InfoOf(format, unit);
    if (format != Format::Banner && !Sdk().recorded.ready.erase(unit)) {
        Events(format).DisplayFailed.Invoke(unit, ErrorInfo{-23, "Ad not ready"}, info);
        return;
    }
    Events(format).Displayed.Invoke(unit, info);
}

void SimMaxSdk::Hide(Format format, const std::string& unit) {
    AssertOwnerThread();
    Events(format).Hidden.Invoke(unit, InfoOf(format, unit));
}

void SimMaxSdk::PayRevenue(Format format, const std::string& unit, bool withoutInfo) {
    AssertOwnerThread();
    Events(format).RevenuePaid.Invoke(unit, withoutInfo ? MaybeAdInfo{} : MaybeAdInfo{InfoOf(format, unit)});
}

void SimMaxSdk::Reward(const std::string& unit) {
    AssertOwnerThread();
    Rewarded.ReceivedReward.Invoke(unit, InfoOf(Format::Rewarded, unit));
}

void SimMaxSdk::Update() {
    const double now = SimAds::Now();
    std::vector<PendingLoad> due;
    auto& pending = Sdk().pending;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& load : due) {
        const SimAdsScript& script = ScriptOf(load.format);
        if (script.fill) {
            Fill(load.format, load.unit, script.ecpm / 1000.0, script.network);
        } else {
            FailLoad(load.format, load.unit);
        }
    }
}

void SimMaxSdk::SetHasUserConsent(bool consent) { Sdk().recorded.consent = consent; }
void SimMaxSdk::SetSdkKey(const std::string& key) { Sdk().recorded.sdkKey = key; }
void SimMaxSdk::SetMuted(bool muted) { Sdk().recorded.muted = muted; }
void SimMaxSdk::InitializeSdk(const std::vector<std::string>& units) {
    ++Sdk().recorded.initializeCalls;
    Sdk().recorded.initUnits = units;
}
bool SimMaxSdk::IsInitialized() { return Sdk().recorded.initialized; }
void SimMaxSdk::SetCreativeDebuggerEnabled(bool enabled) { Sdk().recorded.creativeDebugger = enabled; }
void SimMaxSdk::SetVerboseLogging(bool enabled) { Sdk().recorded.verboseLogging = enabled; }
void SimMaxSdk::OpenTestPanel() { ++Sdk().recorded.testPanelOpens; }
void SimMaxSdk::SetExtraParameter(const std::string& key, const std::string& value) {
    Sdk().recorded.extraParameters[key] = value;
}
std::string SimMaxSdk::GetAdValue(const std::string& unit, const std::string&) {
    const auto& revenue = Sdk().recorded.revenue;
    auto found = revenue.find(unit);
    return found == revenue.end() ? "" : std::to_string(found->second);
}
void SimMaxSdk::CreateBanner(const std::string& unit, const std::string& position, const std::string&) {
    Sdk().recorded.bannerPositions[unit] = position;
}
void SimMaxSdk::CreateBanner(const std::string& unit, float x, float y, const std::string&) {
    Sdk().recorded.bannerPositions[unit] = std::to_string(x) + "," + std::to_string(y);
}
void SimMaxSdk::DestroyBanner(const std::string& unit) {
    auto& recorded = Sdk().recorded;
    recorded.bannerPositions.erase(unit);
    recorded.bannersShown.erase(unit);
    recorded.bannersAutoRefresh.erase(unit);
}
void SimMaxSdk::LoadBanner(const std::string& unit) { Load(Format::Banner, unit); }
void SimMaxSdk::ShowBanner(const std::string& unit) { Sdk().recorded.bannersShown.insert(unit); }
void SimMaxSdk::HideBanner(const std::string& unit) { Sdk().recorded.bannersShown.erase(unit); }
void SimMaxSdk::SetBannerWidth(const std::string& unit, int width) { Sdk().recorded.bannerWidths[unit] = width; }
void SimMaxSdk::SetBannerAutoRefresh(const std::string& unit, bool enabled) {
    if (enabled) {
        Sdk().recorded.bannersAutoRefresh.insert(unit);
    } else {
        Sdk().recorded.bannersAutoRefresh.erase(unit);
    }
}
void SimMaxSdk::SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
    Sdk().recorded.unitExtras[unit][key] = value;
}
void SimMaxSdk::SetBannerLocalExtraParameter(const std::string& unit, const std::string& key, const std::any& value) {
    Sdk().recorded.unitLocalExtras[unit][key] = value;
}
bool SimMaxSdk::IsInterstitialReady(const std::string& unit) { return Sdk().recorded.ready.count(unit) > 0; }
void SimMaxSdk::LoadInterstitial(const std::string& unit) { Load(Format::Interstitial, unit); }
void SimMaxSdk::ShowInterstitial(const std::string& unit, const std::string& placement,
                                 const std::string& customData) {
    Sdk().recorded.shows.push_back(unit + "|" + placement + "|" + customData);
}
void SimMaxSdk::SetInterstitialExtraParameter(const std::string& unit, const std::string& key,
                                              const std::string& value) {
    Sdk().recorded.unitExtras[unit][key] = value;
}
void SimMaxSdk::SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                   const std::any& value) {
    Sdk().recorded.unitLocalExtras[unit][key] = value;
}
bool SimMaxSdk::IsRewardedAdReady(const std::string& unit) { return Sdk().recorded.ready.count(unit) > 0; }
void SimMaxSdk::LoadRewardedAd(const std::string& unit) { Load(Format::Rewarded, unit); }
void SimMaxSdk::ShowRewardedAd(const std::string& unit, const std::string& placement, const std::string& customData) {
    Sdk().recorded.shows.push_back(unit + "|" + placement + "|" + customData);
}
void SimMaxSdk::SetRewardedAdExtraParameter(const std::string& unit, const std::string& key,
                                            const std::string& value) {
    Sdk().recorded.unitExtras[unit][key] = value;
}
void SimMaxSdk::SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                                 const std::any& value) {
    Sdk().recorded.unitLocalExtras[unit][key] = value;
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
    State().initialized = true;
}

bool SimAmazonSdk::IsInitialized() { return State().initialized; }

namespace {
std::string NetworkTag(GameData::Mediations mediation) {
    return mediation == GameData::Mediations::LevelPlay ? "LEVELPLAY" : "MAX";
}
}  // namespace

void SimAmazonSdk::RequestBanner(const std::string& unit, const std::string& slotId, PrebidCallback callback,
                                 bool isLeader, GameData::Mediations mediation) {
    Request request{unit, slotId, "banner", NetworkTag(mediation), isLeader ? 728 : 320, isLeader ? 90 : 50,
                    mediation};
    Answer(request, callback);
}

void SimAmazonSdk::RequestVideoAd(const std::string& unit, const std::string& slotId, PrebidCallback callback,
                                  GameData::Mediations mediation) {
    Request request{unit, slotId, "video", NetworkTag(mediation), Engine::Screen::Width(), Engine::Screen::Height(),
                    mediation};
    Answer(request, callback);
}

void SimAmazonSdk::Answer(const Request& request, const PrebidCallback& callback) {
    State().requests.push_back(request);
    if (!callback) return;
    callback(request.unit, State().fail ? "amazon_ad_error" : "amazon_ad_response", std::any(request));
}

}  // namespace Kovrin::Tamber::Monetization::Internal
