#pragma once
// The ad flow, as far as the SDK core calls it until that subsystem is built.
//
// Stand-in behaviour: there are no ads. The Init steps set the analytics custom key "last_tamber_event" as the ad
// flow does and nothing else; the admin hooks are recorded; the persistent ad callbacks run only when a test raises
// them; there is no subscription; no interstitial skips the first session; the bottom area is never shown (its height is
// 0 and its lists run only when told to announce a change); the bottom-area blocker placeholder does nothing.

#include <string>
#include <string_view>
#include <vector>

#include "Tamber/Core/Listener.h"
#include "Tamber/Neighbours/Analytics.h"

namespace Kovrin::Tamber::Core {

class Ads {
public:
    static void EarlyInit() { Analytics::SetCustomKey("last_tamber_event", "ads_early_init"); }
    static void Init() { Analytics::SetCustomKey("last_tamber_event", "ads_init"); }

    // The admin hooks record what they were asked, in order, in Calls (tests read and clear it).
    static void ReloadAdComponents() { Calls.emplace_back("ReloadAdComponents"); }
    static void InitAdManagers() { Calls.emplace_back("InitAdManagers"); }
    static void ShowTestSuite(std::string_view name) { Calls.push_back("ShowTestSuite " + std::string(name)); }
    static inline std::vector<std::string> Calls;
    // The mediation names in order (none: no mediation in this build).
    static inline std::vector<std::string> MediationOrder;

    // No calls, no mediations, no callback listeners, no subscription.
    static void ResetForTesting();
};

// The conditions an interstitial request may override; a negative value means the remote value applies.
struct AdConditionModifier {
    float MinimumEcpm = -1;
    int MinimumLevel = -1;
    float Cooldown = -1;
    int MaxAdsPerSession = -1;
    bool IgnoreNoAds = false;
    bool ResetCooldown = true;
};

// Persistent ad callbacks (they survive scene changes). No ad loads or closes in this build: tests raise them.
class AdCallbacks {
public:
    using RevenueListener = Tools::Listener<float>;

    static void AddPersistentRewardedAdLoadListener(const RevenueListener::Function& l) { _rewardedLoad += l; }
    static void RemovePersistentRewardedAdLoadListener(const RevenueListener::Function& l) { _rewardedLoad -= l; }
    static void AddPersistentInterstitialAdLoadListener(const RevenueListener::Function& l) { _interLoad += l; }
    static void RemovePersistentInterstitialAdLoadListener(const RevenueListener::Function& l) { _interLoad -= l; }
    static void AddPersistentInterstitialAdDismissedListener(const Tools::Listener<>::Function& l) {
        _interDismissed += l;
    }
    // Raised after an interstitial, respectively a rewarded interstitial, is dismissed; handlers go on directly.
    static inline Tools::Listener<> OnInterstitialAdDismissedPersistent;
    static inline Tools::Listener<> OnRewardedInterstitialAdDismissedPersistent;

    // Test seams: an ad loaded with the network's revenue, an interstitial or rewarded interstitial dismissed. The
    // listeners are called one by one, guarded.
    static void RaiseRewardedAdLoaded(float revenue);
    static void RaiseInterstitialAdLoaded(float revenue);
    static void RaiseInterstitialAdDismissed();
    static void RaiseRewardedInterstitialAdDismissed();

private:
    friend class Ads;
    static inline RevenueListener _rewardedLoad;
    static inline RevenueListener _interLoad;
    static inline Tools::Listener<> _interDismissed;
};

// The store purchaser, as far as these services ask it.
class Purchaser {
public:
    // Whether the store reports an active subscription (a test sets it; none in this build).
    static inline bool Subscribed = false;
    static bool IsSubscribed() { return Subscribed; }
};

struct InterstitialAdSettings {
    // No interstitial in the very first session.
    bool FirstSessionSkip = false;
};

struct FullscreenAdConfig {
    static inline InterstitialAdSettings InterstitialConfig;
    static void Refresh() {}
};

// The strip at the bottom of the screen that holds the banner.
class BottomArea {
public:
    using VisibilityListener = Tools::Listener<float, float>;  // (strip fraction, banner-area fraction)

    // The strip's height as a fraction of the screen height; 0 while no bottom area is shown.
    static float RelativeSafeHeight() { return 0; }
    static void AddListener(const VisibilityListener::Function& listener) { _listeners += listener; }
    static void RemoveListener(const VisibilityListener::Function& listener) { _listeners -= listener; }
    static void AddPersistentListener(const VisibilityListener::Function& listener) { _persistent += listener; }
    static void RemovePersistentListener(const VisibilityListener::Function& listener) { _persistent -= listener; }
    static void AddCloseButtonListener(const Tools::Listener<>::Function& listener) { _closeButton += listener; }
    static void RemoveCloseButtonListener(const Tools::Listener<>::Function& listener) { _closeButton -= listener; }
    // Calls the plain (not persistent) visibility listeners with (0, 0), each guarded.
    static void TriggerVisibilityChanged();

private:
    static inline VisibilityListener _listeners;
    static inline VisibilityListener _persistent;
    static inline Tools::Listener<> _closeButton;
};

namespace Internal {

// The native blocker strip at the bottom of the screen.
class BaseBottomAreaBlocker {
public:
    virtual ~BaseBottomAreaBlocker() = default;
    virtual void Create(float height) = 0;
    virtual void Destroy() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class BottomAreaBlockerPlaceholder : public BaseBottomAreaBlocker {
public:
    void Create(float height) override { (void)height; }
    void Destroy() override {}
    void Show() override {}
    void Hide() override {}
};

}  // namespace Internal

}  // namespace Kovrin::Tamber::Core
