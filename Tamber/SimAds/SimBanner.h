#pragma once
// The simulated network's banner: a banner controller whose network operations follow a script on the simulated
// clock (SimAds::Now). A create or load is a request that, `latency` seconds later, either fills (OnBannerShown with
// the revenue eCPM / 1000, flow supported) or fails (OnBannerFailedToLoad). The network refreshes a created banner by
// itself: a new request every refresh interval (the controller's, else 30 s of its own) after the last answer, shown
// or failed. Nothing happens between calls of Poll(); the banner's view, made with the banner and kept across scene
// loads, polls every frame.
//
// The view stands in for the network's native banner: a plain panel across the bottom of the screen above the safe
// inset, the banner's height (screen width × 55 ÷ 320, or 90 ÷ 728 on tablets), labelled as a simulated ad, on an
// overlay canvas above the bottom area. Tapping it is a click; its close button is the network's close (the view
// goes until the next banner is shown). Main thread only.

#include <optional>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Tamber/Ads/Banner/BaseBannerController.h"

namespace Engine {
class GameObject;
}

namespace Kovrin::Tamber::Monetization::Internal {

struct SimBannerScript {
    bool fill = true;
    double ecpm = 1.0;
    double latency = 0.0;  // seconds
};

class SimBanner;

// Polls its banner every frame and forwards the panel's taps.
class SimBannerView : public Engine::Component {
public:
    SimBanner* owner = nullptr;

    void Update() override;
    void OnPanelClicked();
    void OnCloseClicked();
};

class SimBanner : public BaseBannerController {
public:
    static constexpr int NETWORK_REFRESH_SECONDS = 30;
    static constexpr const char* NETWORK_NAME = "SimAds";

    explicit SimBanner(const SimBannerScript& script) : _script(script) {}
    ~SimBanner() override;

    bool InitializedInternal() override { return true; }
    void SetInitializationEventInternal(std::function<void()> onInitialized) override { onInitialized(); }
    void RefreshAdUnitIds() override { ++refreshes; }
    void SetEventsInternal() override { eventsSet = true; }
    void UnsetEventsInternal() override { eventsSet = false; }
    void CreateInternal() override;
    void DestroyInternal() override;
    void LoadInternal(bool forceLoad) override;
    void ShowInternal() override;
    void HideInternal() override;
    void SetCeilingInternal(double value) override { ceiling = value; }
    void SetFloorInternal(double value) override { floor = value; }
    void SetRefreshRateInternal(int refreshRate) override { networkRefreshRate = refreshRate; }

    // Answers a request whose latency has passed, and starts the network's refresh when it is due.
    void Poll();

    // The network's side, for tests and the view.
    bool viewExists = false;
    bool viewVisible = false;
    bool eventsSet = false;
    int creates = 0, destroys = 0, loads = 0, refreshes = 0;
    double ceiling = 0, floor = 0;
    int networkRefreshRate = 0;  // 0: the network's own
    // The banner panel (shown while the banner is).
    Engine::GameObject* View() const { return _view.Get(); }

private:
    void Request();
    void MakeView();

    const SimBannerScript& _script;
    std::optional<double> _requestedAt;
    std::optional<double> _answeredAt;
    Engine::WeakHandle<Engine::GameObject> _root;  // the canvas, polling every frame
    Engine::WeakHandle<Engine::GameObject> _view;
    int _shownCount = 0;
};

}  // namespace Kovrin::Tamber::Monetization::Internal
