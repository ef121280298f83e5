#include "Tamber/Neighbours/Ads.h"

#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/StaticState.h"

namespace Kovrin::Tamber::Core {

namespace {
using Tools::Internal::ListenerControlExtensions;
const StaticStateReset adsReset{&Ads::ResetForTesting};
}  // namespace

void Ads::ResetForTesting() {
    Calls.clear();
    MediationOrder.clear();
    AdCallbacks::_rewardedLoad = {};
    AdCallbacks::_interLoad = {};
    AdCallbacks::_interDismissed = {};
    AdCallbacks::OnInterstitialAdDismissedPersistent = {};
    AdCallbacks::OnRewardedInterstitialAdDismissedPersistent = {};
    Purchaser::Subscribed = false;
}

void AdCallbacks::RaiseRewardedAdLoaded(float revenue) { ListenerControlExtensions::SafeInvoke(_rewardedLoad, revenue); }
void AdCallbacks::RaiseInterstitialAdLoaded(float revenue) { ListenerControlExtensions::SafeInvoke(_interLoad, revenue); }
void AdCallbacks::RaiseInterstitialAdDismissed() {
    ListenerControlExtensions::SafeInvoke(_interDismissed);
    ListenerControlExtensions::SafeInvoke(OnInterstitialAdDismissedPersistent);
}
void AdCallbacks::RaiseRewardedInterstitialAdDismissed() {
    ListenerControlExtensions::SafeInvoke(OnRewardedInterstitialAdDismissedPersistent);
}

void BottomArea::TriggerVisibilityChanged() {
    Tools::Internal::ListenerControlExtensions::SafeInvoke(_listeners, 0.0f, 0.0f);
}

}  // namespace Kovrin::Tamber::Core
