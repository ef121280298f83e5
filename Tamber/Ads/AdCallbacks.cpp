/*
 * Passes ad load and dismissal events on to the hub's static listener lists, running a plain list
 * first and its persistent twin after it. Adding to a plain list also subscribes to the engine's
 * scene-unloaded event, which brings control back here to empty the plain lists. As the lists are
 * static and outlive a test, the test reset has to empty both groups.
 */
#include "Tamber/Ads/AdCallbacks.h"

#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/StaticState.h"

namespace Kovrin::Tamber::Monetization {

namespace {
using Tools::Internal::ListenerControlExtensions;
const Core::StaticStateReset callbacksReset{&AdCallbacks::ResetForTesting};

// The scene argument is ignored, so the unload of an additively loaded scene empties the plain
// lists too.
void OnSceneUnloaded(const Engine::Scene&) { AdCallbacks::ClearPlainLists(); }
}  // namespace

void AdCallbacks::FollowSceneUnload() {
    // Taken out first, so the hub follows exactly once whatever engine the notification list belongs to.
    auto& unloaded = Engine::SceneManager::SceneUnloaded();
    // One listener value serves both calls, so Remove looks for the same callback that Add puts
    // in.
    const auto listener = ENGINE_STATIC_CALLBACK(OnSceneUnloaded);
    unloaded.Remove(listener);
    unloaded.Add(listener);
}

// The lists run one after another, so a listener that sits in both an interstitial and a combined
// list hears a single load twice.
void AdCallbacks::RaiseInterstitialAdLoaded(float revenue) {
    ListenerControlExtensions::SafeInvoke(OnInterstitialAdLoaded, revenue);
    ListenerControlExtensions::SafeInvoke(OnInterstitialAdLoadPersistent, revenue);
    ListenerControlExtensions::SafeInvoke(OnRewardedInterstitialAdLoaded, revenue);
    ListenerControlExtensions::SafeInvoke(OnRewardedInterstitialAdLoadPersistent, revenue);
}

void AdCallbacks::RaiseRewardedAdLoaded(float revenue) {
    ListenerControlExtensions::SafeInvoke(OnRewardedAdLoaded, revenue);
    ListenerControlExtensions::SafeInvoke(OnRewardedAdLoadPersistent, revenue);
    ListenerControlExtensions::SafeInvoke(OnRewardedInterstitialAdLoaded, revenue);
    ListenerControlExtensions::SafeInvoke(OnRewardedInterstitialAdLoadPersistent, revenue);
}

void AdCallbacks::RaiseInterstitialAdDismissed() {
    ListenerControlExtensions::SafeInvoke(OnInterstitialAdDismissed);
    ListenerControlExtensions::SafeInvoke(OnInterstitialAdDismissedPersistent);
}

void AdCallbacks::RaiseRewardedAdDismissed() {
    ListenerControlExtensions::SafeInvoke(OnRewardedAdDismissed);
    ListenerControlExtensions::SafeInvoke(OnRewardedAdDismissedPersistent);
}

void AdCallbacks::RaiseRewardedInterstitialAdDismissed() {
    ListenerControlExtensions::SafeInvoke(OnRewardedInterstitialAdDismissed);
    ListenerControlExtensions::SafeInvoke(OnRewardedInterstitialAdDismissedPersistent);
}

// Assigning an empty value drops a list's listeners at once. The scene-unload subscription is left
// alone, and the next add to a plain list renews it.
void AdCallbacks::ClearPlainLists() {
    OnRewardedAdLoaded = {};
    OnInterstitialAdLoaded = {};
    OnRewardedInterstitialAdLoaded = {};
    OnRewardedAdDismissed = {};
    OnInterstitialAdDismissed = {};
    OnRewardedInterstitialAdDismissed = {};
}

void AdCallbacks::ResetForTesting() {
    ClearPlainLists();
    OnRewardedAdLoadPersistent = {};
    OnInterstitialAdLoadPersistent = {};
    OnRewardedInterstitialAdLoadPersistent = {};
    OnRewardedAdDismissedPersistent = {};
    OnInterstitialAdDismissedPersistent = {};
    OnRewardedInterstitialAdDismissedPersistent = {};
}

}  // namespace Kovrin::Tamber::Monetization
