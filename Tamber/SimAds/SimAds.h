#pragma once
// The project's simulated ad network. `SimAdsManager` is an ad manager whose components follow a script per ad type:
// fill or no fill, the eCPM of a filled ad, the load latency, a failure to show, and (rewarded) whether the reward is
// granted. Time comes from an injectable clock (seconds; by default the real time since start-up), so tests drive it
// with a manual clock and nothing waits.
//
// A load starts with Request(); it fills once `latency` seconds have passed on the clock (checked by IsReady,
// LoadedAdEcpm and Poll), raising the type's loaded callbacks once with the revenue (eCPM / 1000). Show answers at once:
// NotReady without a loaded ad, FailedToPlay when scripted, else Success (rewarded: Success with the reward, Aborted
// without), then the dismissed callbacks; the shown ad is used up. Banners only track their visibility.
//
// Register() adds it to the manager allow-list under "Max"; RegisterSecond() adds a second network (its own class, so
// the reload walk treats it as another manager type) under "Admob". Nothing registers it in the shipped start-up.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Tamber/Ads/AdManager.h"

namespace Kovrin::Tamber::Monetization::Internal {

struct SimAdsScript {
    bool fill = true;
    double ecpm = 1.0;
    double latency = 0.0;  // seconds
    bool failToShow = false;
    bool reward = true;
};

class SimAds {
public:
    using Clock = std::function<double()>;
    static Clock Now;  // default: real time since start-up

    static void Register();
    static void RegisterSecond();
    static void Unregister();
};

// A fullscreen ad's load and show state, shared by the interstitial and rewarded components.
class SimFullscreenAd {
public:
    explicit SimFullscreenAd(const SimAdsScript& script) : _script(script) {}
    void Request();
    // True once the requested ad has filled; raises `onLoaded` the first time.
    bool Poll(const std::function<void(float)>& onLoaded);
    bool Loaded() const;
    double Ecpm() const { return Loaded() ? _script.ecpm : 0.0; }
    void UseUp() { _requestedAt.reset(); _announced = false; }
    const SimAdsScript& Script() const { return _script; }
    int requests = 0, shows = 0;

private:
    const SimAdsScript& _script;
    std::optional<double> _requestedAt;
    bool _announced = false;
};

// What the interstitial and rewarded components share: the scripted ad and the impression time.
template <class Base>
class SimFullscreenComponent : public Base {
public:
    explicit SimFullscreenComponent(const SimAdsScript& script) : ad(script) {}
    mutable SimFullscreenAd ad;
    void Request() { ad.Request(); }
    float TimeSinceLastImpression() const override { return static_cast<float>(SimAds::Now() - _lastImpression); }
    void Activate() override {}
    void Deactivate() override {}
    void Initialize() override { Request(); }
    void RefreshAdUnitIds() override {}

protected:
    double _lastImpression = 0;
};

class SimInterstitial : public SimFullscreenComponent<BaseInterstitialController> {
public:
    using SimFullscreenComponent::SimFullscreenComponent;
    AdAttemptResult CanShow(const AdConditionModifier* = nullptr) override;
    void Show(const ScreenInternal&, const std::string&, InterstitialCallback callback,
              const AdConditionModifier* = nullptr) override;
    void SkipNextBgInter(bool) override {}
    void SetBGInterScreenActive(bool) override {}
    bool IsReady() const override;
    double LoadedAdEcpm() const override;
};

class SimRewarded : public SimFullscreenComponent<BaseRewardedController> {
public:
    using SimFullscreenComponent::SimFullscreenComponent;
    void Show(const ScreenInternal&, const std::string&, RewardedCallback callback) override;
    bool IsReady() const override;
    double LoadedAdEcpm() const override;
};

class SimBanner : public BaseBannerController {
public:
    bool OnScreen() const override { return _created && _shown; }
    void Create() override { _created = true; }
    void Destroy() override { _created = false; }
    void Show() override { _shown = true; }
    void Hide() override { _shown = false; }
    // Takes over the game's last wish from the placeholders.
    void Activate() override;
    void Deactivate() override;
    double LoadedAdEcpm() const override { return 0; }
    void Initialize() override { Activate(); }
    void RefreshAdUnitIds() override {}

private:
    bool _created = false, _shown = false;
};

class SimAdsManager : public BaseAdManager {
public:
    SimAdsScript interstitialScript, rewardedScript;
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
