/*
 * Runs the load cycle behind a fullscreen ad. Initialize leads to OnInitialized, then Activate,
 * which starts the first Request; the adapter's answer arrives in HandleLoaded or
 * HandleFailedToLoad, and a failure while active schedules the next Request. _isRequesting spans
 * the time from a started load to its answer and decides whether request events are added or
 * removed when the controller is switched on or off.
 */
#include "Tamber/Ads/FullscreenAdController.h"

#include "Tamber/Ads/AdFlowServices.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Lifecycle/ConnectionListener.h"

namespace Kovrin::Tamber::Monetization::Internal {

using GameData::Analytics;

template <class IContract>
FullscreenAdController<IContract>::~FullscreenAdController() {
    // The adapter's Unset hooks cannot run from here, since the derived part is already destroyed.
    // A delayed retry still pending is dropped through _lifetime, whose token dies with this
    // object.
    Core::ConnectionListener::RemovePersistentListener(ENGINE_CALLBACK(this, FullscreenAdController, Toggle));
}

template <class IContract>
void FullscreenAdController<IContract>::LogLine(const std::string& message) const {
    Core::Log::InfoSilent(_kind.tag, message);
}

template <class IContract>
void FullscreenAdController<IContract>::Initialize() {
    // The network may be ready already or report later; both paths reach the virtual
    // OnInitialized, so an override runs either way.
    if (InitializedInternal()) {
        OnInitialized();
    } else {
        SetInitializationEventInternal([this] { OnInitialized(); });
    }
}

template <class IContract>
void FullscreenAdController<IContract>::OnInitialized() {
    // A repeated report of readiness stops here. The guard covers this base part, not what an
    // override does after calling it.
    if (_initialized) return;
    _initialized = true;
    // Made before Activate, because the first Request reads the flow's ceiling for its analytics
    // event and would otherwise log the reset value.
    _flowController = std::make_unique<FlowController>(_kind.type, [this](double c) { SetCeilingInternal(c); });
    OnFirstActivation();
    Activate();
}

template <class IContract>
void FullscreenAdController<IContract>::Activate() {
    if (_isActivated) return;
    _isActivated = true;
    OnActivated();
    Core::ConnectionListener::AddPersistentListener(ENGINE_CALLBACK(this, FullscreenAdController, Toggle));
    // A load that outlived a Deactivate kept its request events, so adding them again would
    // register them twice.
    if (!HasActiveRequest()) SetRequestEventsInternal();
    SetEventsInternal();
    // When offline, the first request waits for Toggle(true).
    if (Core::ConnectionListener::Reachable()) Request();
}

template <class IContract>
void FullscreenAdController<IContract>::Deactivate() {
    if (!_isActivated) return;
    _isActivated = false;
    OnDeactivated();
    Core::ConnectionListener::RemovePersistentListener(ENGINE_CALLBACK(this, FullscreenAdController, Toggle));
    // With a load still outstanding the request events stay, so its answer is received;
    // HandleLoaded or HandleFailedToLoad then removes them if the controller is still inactive.
    if (!HasActiveRequest()) UnsetRequestEventsInternal();
    UnsetEventsInternal();
}

template <class IContract>
void FullscreenAdController<IContract>::Toggle(bool connected) {
    // Losing the connection changes nothing here; an outstanding load ends through its own
    // callback.
    if (connected) Request();
}

template <class IContract>
void FullscreenAdController<IContract>::Request() {
    // The flag and the analytics event belong to a load that really started, so a declined call
    // leaves both alone.
    if (!RequestInternal()) return;
    _isRequesting = true;
    Analytics::LogAdRequestEvent(_kind.type, _flowController ? _flowController->GetCeilingReferenceECPM()
                                                              : FlowController::CEILING_ECPM_RESET_VALUE);
    LogLine("Request is invoked");
}

template <class IContract>
bool FullscreenAdController<IContract>::IsReady() const {
    return _isActivated && Core::ConnectionListener::Reachable() && IsReadyInternal();
}

template <class IContract>
double FullscreenAdController<IContract>::LoadedAdEcpm() const {
    // Revenue is per impression and eCPM per thousand: 0.0125 gives 12.5. The stored revenue
    // outlives its ad, hence the readiness check.
    return IsReadyInternal() ? _lastLoadedAdRevenue * 1000 : 0.0;
}

template <class IContract>
void FullscreenAdController<IContract>::HandleLoaded(const std::string& adID, const std::string& networkName,
                                                     double revenue, long long latencyMillis,
                                                     const std::string& creativeId, bool flowSupported,
                                                     const std::string& message) {
    _isRequesting = false;
    // Ends the run of failures, so the next failure waits 7 seconds again with the default
    // interval.
    requestCount = 0;
    _lastLoadedAdRevenue = revenue;
    ++_fillCount;
    if (flowSupported && _flowController) _flowController->OnAdLoaded(adID, networkName, revenue);
    if (!_isActivated) UnsetRequestEventsInternal();
    ReportFill(_kind.fill, networkName, revenue, latencyMillis, creativeId, message);
}

template <class IContract>
void FullscreenAdController<IContract>::HandleFailedToLoad(bool flowSupported, const std::string& message) {
    _isRequesting = false;
    // Raised before the interval is read: the first failure gives 2^1 + 5 = 7 seconds, the third
    // 13.
    ++requestCount;
    if (flowSupported && _flowController) _flowController->OnAdFailedToLoad();
    if (_isActivated) {
        _lifetime.AfterSecondsRealtime([this] { Request(); }, GetRetryIntervalInternal());
    } else {
        UnsetRequestEventsInternal();
    }
    LogLine("Failed to load: " + message);
}

template <class IContract>
void FullscreenAdController<IContract>::HandleShown(const std::string& adID, bool flowSupported,
                                                    const std::string& message) {
    if (flowSupported && _flowController) _flowController->OnAdShown(adID);
    ++*_kind.impressionCount;
    LogLine("Shown: " + message);
}

template <class IContract>
void FullscreenAdController<IContract>::HandleImpression(float ecpm, const std::string& screenName,
                                                         const std::string& reason) const {
    Analytics::LogFullscreenAdImpressionEvent(_kind.type, ecpm, screenName, reason);
    AdFlowServices::AddRevenue(ecpm, _kind.type);
}

template <class IContract>
void FullscreenAdController<IContract>::HandleClicked(const std::string& networkName,
                                                      const std::string& placementName,
                                                      const std::string& creativeId, double revenue) const {
    LogLine("Clicked on ad");
    Analytics::LogFullscreenAdClickEvent(_kind.type, networkName, placementName, creativeId, revenue);
}

template <class IContract>
bool FullscreenAdController<IContract>::RetryAfterFailedToPlay(const std::string& adID, bool flowSupported) {
    if (flowSupported && _flowController) _flowController->OnAdShown(adID);
    Request();
    // The flag stops failures from looping: a failure with another ad ready sets it and replays,
    // and a further failure clears it and returns false.
    if (!_retriedAfterFailedToPlay && IsReadyInternal()) {
        _retriedAfterFailedToPlay = true;
        ShowInternal();
        return true;
    }
    _retriedAfterFailedToPlay = false;
    return false;
}

// The member definitions live in this .cpp and the header declares these instantiations extern, so
// a further contract needs its own line here and there.
template class FullscreenAdController<IInterstitialController>;
template class FullscreenAdController<IRewardedController>;

}  // namespace Kovrin::Tamber::Monetization::Internal
