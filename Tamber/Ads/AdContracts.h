#pragma once
// The ad controller contracts handed to the game, and the abstract bases every real network controller derives from.
// After the early start-up every getter of `Ads` returns a component, real or placeholder, so callers never test for
// absence. A null condition modifier means the configured gates apply unchanged.
//
// What the managers rely on of a real controller: it derives from its type's base (only then is it stored and
// reused), `Initialize` runs once after its first activation and `RefreshAdUnitIds` each time the stored controller
// is reinstated.

#include <functional>
#include <string>

#include "Tamber/Ads/AdCallbacks.h"
#include "Tamber/Ads/AdTypes.h"
#include "Tamber/Analytics/CommonEvents.h"

namespace Kovrin::Tamber::Monetization::Internal {

using GameData::ScreenInternal;
using InterstitialCallback = std::function<void(AdAttemptResult)>;
using RewardedCallback = std::function<void(RewardedAttemptResult)>;

class IAdComponent {
public:
    virtual ~IAdComponent() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // eCPM of the ad loaded and not yet shown; 0 when none.
    virtual double LoadedAdEcpm() const = 0;
};

class IBannerController : public IAdComponent {
public:
    virtual bool OnScreen() const = 0;
    virtual void Create() = 0;
    virtual void Destroy() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class IInterstitialController : public IAdComponent {
public:
    virtual AdAttemptResult CanShow(const AdConditionModifier* conditionModifier = nullptr) = 0;
    virtual void Show(const ScreenInternal& screenInternal, const std::string& reason, InterstitialCallback callback,
                      const AdConditionModifier* conditionModifier = nullptr) = 0;
    virtual void SkipNextBgInter(bool skip) = 0;
    virtual void SetBGInterScreenActive(bool isActive) = 0;
    virtual bool IsReady() const = 0;
    // Seconds.
    virtual float TimeSinceLastImpression() const = 0;
};

class IRewardedController : public IAdComponent {
public:
    virtual void Show(const ScreenInternal& screenInternal, const std::string& reason, RewardedCallback callback) = 0;
    virtual bool IsReady() const = 0;
    virtual float TimeSinceLastImpression() const = 0;
};

class IRewardedInter {
public:
    virtual ~IRewardedInter() = default;
    virtual void Show(const ScreenInternal& screenInternal, const std::string& reason, RewardedCallback callback) = 0;
    virtual bool IsReady() const = 0;
    virtual float TimeSinceLastImpression() const = 0;
    virtual double LoadedAdEcpm() const = 0;
};

// What the managers call on a real controller besides its contract.
class IRealController {
public:
    virtual ~IRealController() = default;
    virtual void Initialize() = 0;
    virtual void RefreshAdUnitIds() = 0;
};

// The full banner base: Tamber/Ads/Banner/BaseBannerController.h.
class BaseBannerController;
// The full interstitial and rewarded bases: Tamber/Ads/InterstitialController.h, Tamber/Ads/RewardedController.h.
class BaseInterstitialController;
class BaseRewardedController;

}  // namespace Kovrin::Tamber::Monetization::Internal
