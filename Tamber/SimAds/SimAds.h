#pragma once
// The project's simulated ad network. `SimAdsManager` is an ad manager whose interstitial and rewarded controllers
// derive from the real base controllers and answer the network operations from a script per ad type: whether a
// load fills, the revenue of a filled ad (eCPM / 1000), the load latency, whether a show fails to play, whether
// (rewarded) the reward is granted and whether it is reported before or after the close, and how long an ad stays
// on screen. Every network event reaches the controller through its On... callbacks on the main thread, in a later
// frame than the operation that caused it (as a network's would), on the routine host's real-time clock, so tests
// drive it with the manual clock and nothing waits.
//
// A show reports, in order: shown, the impression (the script's eCPM), then (rewarded) the reward when it comes
// first, the close after `showSeconds`, and a reward that comes after the close `rewardDelay` seconds later. A
// scripted failure reports a display failure instead. With `panel` set, the close (and a rewarded ad's reward) come
// from the buttons of a full-screen panel instead of the clock. The banner (SimBanner.h) follows a script of its own
// and refreshes itself as a network does.
//
// Register() adds it to the manager allow-list under its own mediation name, "simads", which no shipped network
// uses, so mediation rules name it explicitly; RegisterSecond() adds a second network (its own class, so the reload
// walk treats it as another manager type) under "simads2". A test that needs the flow's multi-mediation rules (which
// pair "max" with "admob") passes those names instead. Nothing registers it in the shipped start-up.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Tamber/Ads/AdManager.h"
#include "Tamber/SimAds/SimBanner.h"

namespace Kovrin::Tamber::Monetization::Internal {

struct SimAdsScript {
    bool fill = true;
    double ecpm = 1.0;
    double latency = 0.0;  // seconds
    bool failToShow = false;
    bool reward = true;
    bool rewardBeforeClose = true;
    double rewardDelay = 0.0;  // seconds after the close, for a reward reported after it
    double showSeconds = 0.0;  // from shown to closed
    // A show opens a full-screen panel and the user ends it ("Close"; a rewarded one also has "Grant reward"),
    // for the window run. Headless runs keep the timed script.
    bool panel = false;
    std::string network = "SimAds";
};

class SimAds {
public:
    using Clock = std::function<double()>;
    // Seconds, for scripts that poll (default: real time since start-up).
    static Clock Now;

    static constexpr const char* Name = "simads";
    static constexpr const char* SecondName = "simads2";

    static void Register(std::string_view mediation = Name);
    static void RegisterSecond(std::string_view mediation = SecondName);
    // Removes every name registered above.
    static void Unregister();
};

// What the two fullscreen controllers share: the scripted load and the counters tests read.
struct SimFullscreenState {
    explicit SimFullscreenState(const SimAdsScript& script) : script(script) {}
    const SimAdsScript& script;
    // The open show panel, if any (destroyed when the ad closes).
    Engine::WeakHandle<Engine::GameObject> panel;
    bool loading = false, loaded = false;
    bool requestEvents = false, events = false;
    int requests = 0, shows = 0, refreshes = 0, serial = 0;
    double ceiling = 0;
    std::string adId;
    // The load result is reported only while the same load is outstanding.
    std::shared_ptr<int> generation = std::make_shared<int>(0);
};

// The scripted network operations both fullscreen controllers share.
template <class Base>
class SimFullscreenController : public Base {
public:
    explicit SimFullscreenController(const SimAdsScript& script) : sim(script) {}
    SimFullscreenState sim;
    void RefreshAdUnitIds() override { ++sim.refreshes; }

protected:
    bool InitializedInternal() const override { return true; }
    void SetInitializationEventInternal(std::function<void()> onInitialized) override { onInitialized(); }
    void SetRequestEventsInternal() override { sim.requestEvents = true; }
    void SetEventsInternal() override { sim.events = true; }
    void UnsetRequestEventsInternal() override { sim.requestEvents = false; }
    void UnsetEventsInternal() override { sim.events = false; }
    bool IsReadyInternal() const override { return sim.loaded; }
    void SetCeilingInternal(double ceiling) override { sim.ceiling = ceiling; }
    void SetFloorInternal(double) override {}
};

class SimInterstitial : public SimFullscreenController<BaseInterstitialController> {
public:
    using SimFullscreenController::SimFullscreenController;

protected:
    bool RequestInternal() override;
    void ShowInternal() override;
    void DelayedCloseInternal(int) override {}
};

class SimRewarded : public SimFullscreenController<BaseRewardedController> {
public:
    using SimFullscreenController::SimFullscreenController;

protected:
    bool RequestInternal() override;
    void ShowInternal() override;
};

class SimAdsManager : public BaseAdManager {
public:
    SimAdsScript interstitialScript, rewardedScript;
    SimBannerScript bannerScript;
    std::shared_ptr<SimBanner> banner;
    std::shared_ptr<SimInterstitial> interstitial;
    std::shared_ptr<SimRewarded> rewarded;
    int testPanelOpens = 0;

    void InitializeSDK() override { InitInvoked = true; }
    bool ActivateBannerComponent() override;
    bool ActivateInterstitialComponent() override;
    bool ActivateRewardedVideoComponent() override;
    void OpenTestPanel() override { ++testPanelOpens; }
    std::string TypeName() const override { return "SimAdsAdManager"; }
};

class SimAdsSecondManager : public SimAdsManager {
public:
    std::string TypeName() const override { return "SimAdsSecondAdManager"; }
};

}  // namespace Kovrin::Tamber::Monetization::Internal
