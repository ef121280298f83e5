#pragma once
// The stand-in components a manager hands out while a gate holds (no-ads right, level, days since first open, first
// session, re-engagement grant) or while the network gives no controller. They answer every call at once, without an
// ad and without failing: interstitial placeholders answer their fixed code (and call back with it on Show, after
// logging the attempt event), the rewarded placeholder reports ready and answers NotReady, banner placeholders record
// the game's last manual wish in the two process-wide flags ManualDestroy / ManualHide, which the real banner applies
// when it is activated. Every eCPM is 0; times since the last impression are the real time since start-up.

#include <string>

#include "Tamber/Ads/AdContracts.h"

namespace Kovrin::Tamber::Monetization::Internal {

class BannerPlaceholder : public IBannerController {
public:
    // The game's last manual banner request, carried across swaps.
    static inline bool ManualDestroy = false;
    static inline bool ManualHide = true;

    bool OnScreen() const override { return false; }
    void Create() override;
    void Destroy() override;
    void Show() override;
    void Hide() override;
    void Activate() override;
    void Deactivate() override;
    double LoadedAdEcpm() const override { return 0; }

    static void ResetForTesting();

protected:
    virtual std::string Message() const { return "Banner component is not initialized"; }
};

class BannerVipPlaceholder : public BannerPlaceholder {
protected:
    std::string Message() const override { return "Banner component is not initialized. (VIP)"; }
};

class BannerLLPlaceholder : public BannerPlaceholder {
protected:
    std::string Message() const override;
};

class BannerInsufficientDaysPlaceholder : public BannerPlaceholder {
protected:
    std::string Message() const override;
};

class InterstitialPlaceholder : public IInterstitialController {
public:
    AdAttemptResult CanShow(const AdConditionModifier* conditionModifier = nullptr) override;
    void Show(const ScreenInternal& screenInternal, const std::string& reason, InterstitialCallback callback,
              const AdConditionModifier* conditionModifier = nullptr) override;
    void SkipNextBgInter(bool skip) override;
    void SetBGInterScreenActive(bool isActive) override;
    bool IsReady() const override { return false; }
    float TimeSinceLastImpression() const override;
    void Activate() override;
    void Deactivate() override;
    double LoadedAdEcpm() const override { return 0; }

protected:
    virtual AdAttemptResult Code() const { return AdAttemptResult::NotReady; }
    virtual std::string ShowMessage() const { return "Component is not initialized"; }
    virtual std::string ShortMessage() const { return ShowMessage(); }
    virtual void OnShow() {}
};

class InterstitialFirstSessionPlaceholder : public InterstitialPlaceholder {
protected:
    AdAttemptResult Code() const override { return AdAttemptResult::NoAdFirstSession; }
    std::string ShowMessage() const override { return "Component is not initialized (First session)"; }
};

class InterstitialReengagementPlaceholder : public InterstitialPlaceholder {
protected:
    AdAttemptResult Code() const override { return AdAttemptResult::Reengagement; }
    std::string ShowMessage() const override { return "Component is not initialized. (Reengagement)"; }
};

class InterstitialLLPlaceholder : public InterstitialPlaceholder {
protected:
    AdAttemptResult Code() const override { return AdAttemptResult::LowLevel; }
    std::string ShowMessage() const override;
    // Counts the low-level attempt in the admin panel's interstitial counters.
    void OnShow() override;
};

class InterstitialInsufficientDaysPlaceholder : public InterstitialPlaceholder {
protected:
    AdAttemptResult Code() const override { return AdAttemptResult::InsufficientDays; }
    std::string ShowMessage() const override;
    std::string ShortMessage() const override {
        return "Component is not initialized. (Insufficient days since first open)";
    }
};

class RewardedPlaceholder : public IRewardedController {
public:
    void Show(const ScreenInternal& screenInternal, const std::string& reason, RewardedCallback callback) override;
    bool IsReady() const override { return true; }
    float TimeSinceLastImpression() const override;
    void Activate() override;
    void Deactivate() override;
    double LoadedAdEcpm() const override { return 0; }
};

}  // namespace Kovrin::Tamber::Monetization::Internal
