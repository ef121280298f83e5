#pragma once
// The per-network object behind a mediation name. For each ad type a manager holds the component `Ads` hands out now:
// the network's real controller, or a placeholder while a gate holds or the network gives none. `BaseAdManager`
// implements the gates and the swapping once for all networks; a network module subclasses it and only starts its
// SDK (`InitializeSDK`, once) and creates its controllers (the three Activate operations, which install the
// controller through the Set...Component writes and return true, or return false when they cannot).
//
// Swap rule, for a write of V: the first real controller ever written (one that derives from its type's base
// controller) becomes the stored controller for the life of the manager; writing anything else while the stored one
// is active calls its Deactivate; writing the stored one back while something else is active calls its Activate.
// A placeholder class is installed only when the active component is not already exactly of that class, so a gate
// that holds across checks keeps its placeholder instance.
//
// Checks: banner — forced ads (admin) on: real, off: VIP; a no-ads right that is not a pure re-engagement grant: VIP;
// otherwise the level/day gate (AND, or OR by the banner config) or the days / low-level placeholder. Interstitial —
// forced ads either way: real (unless first session with the skip on); a re-engagement grant: -912; first session
// with the skip on: -98; otherwise the gate with the level one early (or the low-level preparation) or the days / low
// level placeholder. Rewarded — always real. Activating the real component reinstates a stored controller (and
// refreshes its ad units), else asks the subclass and initialises what it installed, else installs the generic
// placeholder. Main thread only.

#include <memory>
#include <string>
#include <typeinfo>

#include "Tamber/Ads/Banner/BaseBannerController.h"
#include "Tamber/Ads/InterstitialController.h"
#include "Tamber/Ads/Placeholders.h"
#include "Tamber/Ads/RewardedController.h"

namespace Kovrin::Tamber::Monetization::Internal {

class IAdManager {
public:
    virtual ~IAdManager() = default;
    virtual std::shared_ptr<IBannerController> Banner() const = 0;
    virtual std::shared_ptr<IInterstitialController> Interstitial() const = 0;
    virtual std::shared_ptr<IRewardedController> RewardedVideo() const = 0;
    virtual void LoadBannerComponent() = 0;
    virtual void LoadInterstitialComponent() = 0;
    virtual void LoadRewardedComponent() = 0;
    virtual void DeactivateBannerComponent() = 0;
    virtual void DeactivateInterstitialComponent() = 0;
    virtual void DeactivateRewardedComponent() = 0;
    virtual void InitializeSDK() = 0;
    virtual bool ActivateBannerComponent() = 0;
    virtual bool ActivateInterstitialComponent() = 0;
    virtual bool ActivateRewardedVideoComponent() = 0;
    virtual void OpenTestPanel() = 0;
    // The class name ("MaxAdManager", "AdManagerPlaceholder"), for log lines.
    virtual std::string TypeName() const = 0;
};

// One ad type's active and stored component with the swap rule.
template <class Contract, class Base>
class ComponentSlot {
public:
    const std::shared_ptr<Contract>& Active() const { return _active; }
    const std::shared_ptr<Base>& Stored() const { return _stored; }

    void Set(const std::shared_ptr<Contract>& value) {
        const std::shared_ptr<Contract> stored = _stored;
        if (!stored) {
            if (auto real = std::dynamic_pointer_cast<Base>(value)) _stored = real;
            _active = value;
        } else if (value != stored && _active == stored) {
            _stored->Deactivate();
            _active = value;
        } else if (value == stored && _active != stored) {
            _stored->Activate();
            _active = stored;
        } else {
            _active = value;
        }
    }

    // Writes a new P unless the active component is already exactly a P.
    template <class P>
    void Install() {
        if (_active && typeid(*_active) == typeid(P)) return;
        Set(std::make_shared<P>());
    }

private:
    std::shared_ptr<Contract> _active;
    std::shared_ptr<Base> _stored;
};

class BaseAdManager : public IAdManager {
public:
    bool InitInvoked = false;

    std::shared_ptr<IBannerController> Banner() const final { return _banner.Active(); }
    std::shared_ptr<IInterstitialController> Interstitial() const final { return _interstitial.Active(); }
    std::shared_ptr<IRewardedController> RewardedVideo() const final { return _rewarded.Active(); }
    void LoadBannerComponent() final { CheckBannerComponent(); }
    void LoadInterstitialComponent() final { CheckInterstitialComponent(); }
    void LoadRewardedComponent() final { CheckRewardedVideoComponent(); }
    void DeactivateBannerComponent() final;
    void DeactivateInterstitialComponent() final;
    void DeactivateRewardedComponent() final;

    // The user's temporary no-ads right is a re-engagement grant and nothing else removes ads.
    static bool IsReengagementNoAds();

    // The component writes (the swap rule).
    void SetBannerComponent(const std::shared_ptr<IBannerController>& value) { _banner.Set(value); }
    void SetInterstitialComponent(const std::shared_ptr<IInterstitialController>& value) { _interstitial.Set(value); }
    void SetRewardedVideoComponent(const std::shared_ptr<IRewardedController>& value) { _rewarded.Set(value); }

protected:
    bool CheckBannerComponent();
    bool CheckInterstitialComponent();
    bool CheckRewardedVideoComponent();

private:
    bool ActivateBannerComponentInternal();
    bool ActivateInterstitialComponentInternal();
    bool ActivateRewardedVideoComponentInternal();
    template <class Slot, class Placeholder>
    bool ActivateInternal(Slot& slot, bool (BaseAdManager::*activate)());

    ComponentSlot<IBannerController, BaseBannerController> _banner;
    ComponentSlot<IInterstitialController, BaseInterstitialController> _interstitial;
    ComponentSlot<IRewardedController, BaseRewardedController> _rewarded;
};

// The built-in manager: used before the remote rules are read and as the last fallback. When its gates pass it hands
// out the generic placeholders.
class AdManagerPlaceholder : public BaseAdManager {
public:
    void InitializeSDK() override;
    bool ActivateBannerComponent() override;
    bool ActivateInterstitialComponent() override;
    bool ActivateRewardedVideoComponent() override;
    void OpenTestPanel() override {}
    std::string TypeName() const override { return "AdManagerPlaceholder"; }
};

}  // namespace Kovrin::Tamber::Monetization::Internal
