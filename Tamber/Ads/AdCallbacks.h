#pragma once
// The static event hub through which any feature learns that an ad has loaded (with its revenue, eCPM / 1000) or has
// been dismissed, without holding a controller. Twelve lists: a plain and a persistent one per event. The plain lists
// are emptied at every scene unload (features of one scene need not unfollow); the persistent ones survive scene
// changes. Adding appends (a listener added twice is called twice), removing takes out its last occurrence.
//
// The controllers raise the events with the Raise operations; each list runs through the guarded invocation, so a
// failing listener is reported and the others still run. An interstitial or rewarded load also raises both
// rewarded-or-interstitial loaded lists; a dismissal raises only its own type's lists.
//
// Also here: `AdConditionModifier`, the per-request record that loosens or tightens the interstitial gates.

#include "Tamber/Core/Listener.h"

namespace Kovrin::Tamber::Monetization {

// Overrides of the interstitial gates for one request; negative numbers keep the configured value.
class AdConditionModifier {
public:
    double MinimumEcpm = -1;  // > 0: the loaded ad's eCPM must reach it
    int MinimumLevel = -1;
    int Cooldown = -1;  // seconds
    bool IgnoreNoAds = false;
    bool ResetCooldown = true;
    int MaxAdsPerSession = -1;  // 0: no cap
};

class AdCallbacks {
public:
    using RevenueListener = Tools::Listener<float>;
    using RevenueFunction = RevenueListener::Function;
    using DismissListener = Tools::Listener<>;
    using DismissFunction = DismissListener::Function;

    // Plain lists (emptied at scene unload).
    static inline RevenueListener OnRewardedAdLoaded;
    static inline RevenueListener OnInterstitialAdLoaded;
    static inline RevenueListener OnRewardedInterstitialAdLoaded;
    static inline DismissListener OnRewardedAdDismissed;
    static inline DismissListener OnInterstitialAdDismissed;
    static inline DismissListener OnRewardedInterstitialAdDismissed;
    // Persistent lists.
    static inline RevenueListener OnRewardedAdLoadPersistent;
    static inline RevenueListener OnInterstitialAdLoadPersistent;
    static inline RevenueListener OnRewardedInterstitialAdLoadPersistent;
    static inline DismissListener OnRewardedAdDismissedPersistent;
    static inline DismissListener OnInterstitialAdDismissedPersistent;
    static inline DismissListener OnRewardedInterstitialAdDismissedPersistent;

    static void AddRewardedAdLoadListener(const RevenueFunction& l) { Plain(OnRewardedAdLoaded) += l; }
    static void RemoveRewardedAdLoadListener(const RevenueFunction& l) { OnRewardedAdLoaded -= l; }
    static void AddPersistentRewardedAdLoadListener(const RevenueFunction& l) { OnRewardedAdLoadPersistent += l; }
    static void RemovePersistentRewardedAdLoadListener(const RevenueFunction& l) { OnRewardedAdLoadPersistent -= l; }
    static void AddPersistentInterstitialAdLoadListener(const RevenueFunction& l) {
        OnInterstitialAdLoadPersistent += l;
    }
    static void RemovePersistentInterstitialAdLoadListener(const RevenueFunction& l) {
        OnInterstitialAdLoadPersistent -= l;
    }
    static void AddRewardedInterAdLoadListener(const RevenueFunction& l) { Plain(OnRewardedInterstitialAdLoaded) += l; }
    static void RemoveRewardedInterAdLoadListener(const RevenueFunction& l) { OnRewardedInterstitialAdLoaded -= l; }
    static void AddPersistentRewardedInterAdLoadListener(const RevenueFunction& l) {
        OnRewardedInterstitialAdLoadPersistent += l;
    }
    static void RemovePersistentRewardedInterAdLoadListener(const RevenueFunction& l) {
        OnRewardedInterstitialAdLoadPersistent -= l;
    }
    static void AddRewardedAdDismissedListener(const DismissFunction& l) { Plain(OnRewardedAdDismissed) += l; }
    static void RemoveRewardedAdDismissedListener(const DismissFunction& l) { OnRewardedAdDismissed -= l; }
    static void AddPersistentRewardedAdDismissedListener(const DismissFunction& l) {
        OnRewardedAdDismissedPersistent += l;
    }
    static void RemovePersistentRewardedAdDismissedListener(const DismissFunction& l) {
        OnRewardedAdDismissedPersistent -= l;
    }
    static void AddInterstitialAdDismissedListener(const DismissFunction& l) { Plain(OnInterstitialAdDismissed) += l; }
    static void RemoveInterstitialAdDismissedListener(const DismissFunction& l) { OnInterstitialAdDismissed -= l; }
    static void AddPersistentInterstitialAdDismissedListener(const DismissFunction& l) {
        OnInterstitialAdDismissedPersistent += l;
    }
    static void RemovePersistentInterstitialAdDismissedListener(const DismissFunction& l) {
        OnInterstitialAdDismissedPersistent -= l;
    }
    static void AddRewardedInterAdDismissedListener(const DismissFunction& l) {
        Plain(OnRewardedInterstitialAdDismissed) += l;
    }
    static void RemoveRewardedInterAdDismissedListener(const DismissFunction& l) {
        OnRewardedInterstitialAdDismissed -= l;
    }
    static void AddPersistentRewardedInterAdDismissedListener(const DismissFunction& l) {
        OnRewardedInterstitialAdDismissedPersistent += l;
    }
    static void RemovePersistentRewardedInterAdDismissedListener(const DismissFunction& l) {
        OnRewardedInterstitialAdDismissedPersistent -= l;
    }

    // Raised by the controllers (and by tests).
    static void RaiseInterstitialAdLoaded(float revenue);
    static void RaiseRewardedAdLoaded(float revenue);
    static void RaiseInterstitialAdDismissed();
    static void RaiseRewardedAdDismissed();
    static void RaiseRewardedInterstitialAdDismissed();

    // Empties the six plain lists (what a scene unload does).
    static void ClearPlainLists();
    static void ResetForTesting();

private:
    // Follows the scene-unloaded notification on first use of a plain list.
    template <class L>
    static L& Plain(L& list) {
        FollowSceneUnload();
        return list;
    }
    static void FollowSceneUnload();
};

}  // namespace Kovrin::Tamber::Monetization
