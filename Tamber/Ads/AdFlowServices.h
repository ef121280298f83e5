#pragma once
// What the fullscreen ad controllers report to services that sit above the ad flow (the offline-play penalty counts
// watched and missed interstitials; the revenue tracker adds each impression's eCPM). Those modules depend on the ad
// flow, so each sets its hook here beside its own class; an unset hook is skipped. Main thread only.

#include "Tamber/Ads/AdTypes.h"

namespace Kovrin::Tamber::Monetization::Internal {

struct AdFlowServices {
    static inline void (*InterstitialWatched)() = nullptr;
    static inline void (*InterstitialMissed)() = nullptr;
    static inline void (*AddAdRevenue)(float eCPM, AdType adType) = nullptr;

    static void RegisterInterstitialWatched() {
        if (InterstitialWatched) InterstitialWatched();
    }
    static void RegisterInterstitialMissed() {
        if (InterstitialMissed) InterstitialMissed();
    }
    static void AddRevenue(float eCPM, AdType adType) {
        if (AddAdRevenue) AddAdRevenue(eCPM, adType);
    }
};

}  // namespace Kovrin::Tamber::Monetization::Internal
