#pragma once
// The double-ad-unit MAX managers: "dmax" (DmaxAdManager, bid-floor unit = entry 0 of the type's A/B-test list) and
// "dxmax" (DxmaxAdManager, entry 1, explicit floors from its revenue history). Everything but the fullscreen choice
// and the post-initialisation is MaxAdManager's, its banner included.
//
// Choice per fullscreen type: the double-unit controller when the device class is at most the remote "dmt", the
// A/B-test list holds the bid-floor entry and that entry is not the main unit itself (a store whose list holds only
// the main unit would otherwise have every event of the unit taken as a bid-floor event and the main request left
// outstanding for ever); else the plain MAX controller.
//
// Post-initialisation (after MaxAdManager's, whether or not the mode applies): each type's bid-floor unit that the
// same tests (the device class aside) admit gets the type's extra parameter "disable_auto_retries" = "true", and the
// SDK-wide "disable_b2b_ad_unit_ids" becomes the list of them joined with "," (the empty text when there is none). A
// plain interstitial controller whose flow disables back-to-back ads writes its own value later, over this one.

#include <memory>
#include <string>

#include "Tamber/Mediation/DmaxControllers.h"
#include "Tamber/Mediation/MaxAdManager.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

class DoubleUnitAdManager : public MaxAdManager {
public:
    bool ActivateInterstitialComponent() override;
    bool ActivateRewardedVideoComponent() override;
    void PostInitialize() override;

    // The type's bid-floor unit when its list holds it and it is not the main unit; else empty.
    std::string InterstitialBidFloorUnit() const;
    std::string RewardedBidFloorUnit() const;

    using MaxAdManager::MaxAdManager;

protected:
    virtual const DoubleUnitVariant& Variant() const = 0;
    virtual std::shared_ptr<IInterstitialController> MakeInterstitial() = 0;
    virtual std::shared_ptr<IRewardedController> MakeRewarded() = 0;
};

class DmaxAdManager : public DoubleUnitAdManager {
public:
    using DoubleUnitAdManager::DoubleUnitAdManager;
    std::string TypeName() const override { return "DmaxAdManager"; }

protected:
    const DoubleUnitVariant& Variant() const override { return DmaxVariant(); }
    std::shared_ptr<IInterstitialController> MakeInterstitial() override;
    std::shared_ptr<IRewardedController> MakeRewarded() override;
};

class DxmaxAdManager : public DoubleUnitAdManager {
public:
    using DoubleUnitAdManager::DoubleUnitAdManager;
    std::string TypeName() const override { return "DxmaxAdManager"; }

protected:
    const DoubleUnitVariant& Variant() const override { return DxmaxVariant(); }
    std::shared_ptr<IInterstitialController> MakeInterstitial() override;
    std::shared_ptr<IRewardedController> MakeRewarded() override;
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
