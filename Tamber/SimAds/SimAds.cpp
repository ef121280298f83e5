#include "Tamber/SimAds/SimAds.h"

#include "Engine/Runtime/Time.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/Core/RoutineManager.h"

namespace Kovrin::Tamber::Monetization::Internal {

SimAds::Clock SimAds::Now = [] { return Engine::Time::RealtimeSinceStartup(); };

void SimAds::Register() {
    Ads::RegisterAdManagerType("Max", [] { return std::make_unique<SimAdsManager>(); });
}
void SimAds::RegisterSecond() {
    Ads::RegisterAdManagerType("Admob", [] { return std::make_unique<SimAdsSecondManager>(); });
}
void SimAds::Unregister() {
    Ads::UnregisterAdManagerType("Max");
    Ads::UnregisterAdManagerType("Admob");
}

namespace {
// Runs the action `seconds` of real time later (at least one frame later), unless the state's controller is gone.
void Later(const SimFullscreenState& sim, double seconds, std::function<void()> action) {
    std::weak_ptr<int> alive = sim.generation;
    auto guarded = [alive, action = std::move(action)] {
        if (!alive.expired()) action();
    };
    if (seconds > 0) {
        Core::RoutineManager::InvokeAfterSecondsRealtime(std::move(guarded), static_cast<float>(seconds));
    } else {
        Core::RoutineManager::InvokeAfterFrames(std::move(guarded), 1);
    }
}

// Starts a load unless one is outstanding; its result reaches `loaded` or `failed` after the latency.
template <class Loaded, class Failed>
bool StartLoad(SimFullscreenState& sim, const char* kind, Loaded loaded, Failed failed) {
    if (sim.loading || sim.loaded) return false;
    sim.loading = true;
    ++sim.requests;
    const int generation = ++*sim.generation;
    SimFullscreenState* state = &sim;
    Later(sim, sim.script.latency, [state, generation, kind, loaded, failed] {
        if (*state->generation != generation || !state->loading) return;
        state->loading = false;
        if (!state->script.fill) return failed();
        state->loaded = true;
        state->adId = std::string("sim-") + kind + "-" + std::to_string(++state->serial);
        loaded();
    });
    return true;
}
}  // namespace

bool SimInterstitial::RequestInternal() {
    return StartLoad(
        sim, "inter",
        [this] {
            OnInterstitialLoaded(sim.adId, sim.script.network, sim.script.ecpm / 1000.0,
                                 static_cast<long long>(sim.script.latency * 1000), "sim-creative", true, "simulated");
        },
        [this] { OnInterstitialFailedToLoad(true, "no fill"); });
}

void SimInterstitial::ShowInternal() {
    ++sim.shows;
    sim.loaded = false;
    const std::string adId = sim.adId;
    if (sim.script.failToShow) {
        Later(sim, 0, [this, adId] { OnInterstitialFailedToPlay(adId, true, "scripted failure"); });
        return;
    }
    Later(sim, 0, [this, adId] {
        OnInterstitialShown(adId, true, "simulated");
        OnInterstitialImpressionTracked(static_cast<float>(sim.script.ecpm));
    });
    Later(sim, sim.script.showSeconds, [this] { OnInterstitialDismissed("simulated"); });
}

bool SimRewarded::RequestInternal() {
    return StartLoad(
        sim, "rewarded",
        [this] {
            OnRewardedVideoLoaded(sim.adId, sim.script.network, sim.script.ecpm / 1000.0,
                                  static_cast<long long>(sim.script.latency * 1000), "sim-creative", true,
                                  "simulated");
        },
        [this] { OnRewardedVideoFailedToLoad(true, "no fill"); });
}

void SimRewarded::ShowInternal() {
    ++sim.shows;
    sim.loaded = false;
    const std::string adId = sim.adId;
    const SimAdsScript& script = sim.script;
    if (script.failToShow) {
        Later(sim, 0, [this, adId] { OnRewardedVideoFailedToPlay(adId, true, "scripted failure"); });
        return;
    }
    Later(sim, 0, [this, adId] {
        OnRewardedVideoShown(adId, sim.script.network, true, "simulated");
        OnRewardedVideoImpressionTracked(static_cast<float>(sim.script.ecpm));
    });
    const bool before = script.reward && script.rewardBeforeClose;
    const bool after = script.reward && !script.rewardBeforeClose;
    Later(sim, script.showSeconds, [this, before] {
        if (before) OnRewardedVideoReceivedReward();
        OnRewardedVideoClosed("simulated");
    });
    if (after) {
        Later(sim, script.showSeconds + script.rewardDelay, [this] { OnRewardedVideoReceivedReward(); });
    }
}

bool SimAdsManager::ActivateBannerComponent() {
    banner = std::make_shared<SimBanner>(bannerScript);
    SetBannerComponent(banner);
    return true;
}

bool SimAdsManager::ActivateInterstitialComponent() {
    interstitial = std::make_shared<SimInterstitial>(interstitialScript);
    SetInterstitialComponent(interstitial);
    return true;
}

bool SimAdsManager::ActivateRewardedVideoComponent() {
    rewarded = std::make_shared<SimRewarded>(rewardedScript);
    SetRewardedVideoComponent(rewarded);
    return true;
}

}  // namespace Kovrin::Tamber::Monetization::Internal
