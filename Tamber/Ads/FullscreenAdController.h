#pragma once
// The part of an interstitial or rewarded controller that does not depend on which of the two it is: initialization
// once the network is ready (the eCPM flow is made, then the controller activates), activation with the connection
// listener and the adapter's events, the request with its analytics event, readiness and the loaded ad's eCPM, and
// the fill, failed-load, shown, click and failed-to-play reports with the retry after a failed load
// (RetryIntervalSeconds of the failures in a row, real time, only while active).
//
// FullscreenAdController<IContract> implements IContract's Activate, Deactivate, IsReady, LoadedAdEcpm and
// TimeSinceLastImpression and IRealController's Initialize; the type's base derives from it, names its kind (ad type,
// log tag, fill report, impression counter) and adds the hooks it needs: OnFirstActivation runs in OnInitialized just
// before the first Activate, OnActivated / OnDeactivated at the start of every activation and deactivation (before
// the connection listener is followed or unfollowed). A network adapter supplies the operations whose names end in
// "Internal". Main thread only; the destructor unfollows the connection listener.

#include <functional>
#include <memory>
#include <string>

#include "Tamber/Ads/AdContracts.h"
#include "Tamber/Ads/FlowController.h"
#include "Tamber/Ads/FullscreenSupport.h"

namespace Kovrin::Tamber::Monetization::Internal {

// What tells an interstitial from a rewarded controller in the shared part.
struct FullscreenKind {
    AdType type;
    const char* tag;
    FillReport fill;
    // The admin page's impression counter of the type.
    int* impressionCount;
};

template <class IContract>
class FullscreenAdController : public IContract, public IRealController {
public:
    explicit FullscreenAdController(const FullscreenKind& kind) : _kind(kind) {}
    ~FullscreenAdController() override;
    FullscreenAdController(const FullscreenAdController&) = delete;
    FullscreenAdController& operator=(const FullscreenAdController&) = delete;

    bool IsReady() const override;
    float TimeSinceLastImpression() const override { return RealtimeNow() - _lastImpressionTime; }
    void Activate() override;
    void Deactivate() override;
    double LoadedAdEcpm() const override;
    void Initialize() override;

    bool IsActivated() const { return _isActivated; }
    int RequestCount() const { return requestCount; }
    int FillCount() const { return _fillCount; }
    FlowController* Flow() const { return _flowController.get(); }

protected:
    virtual bool InitializedInternal() const = 0;
    virtual void SetInitializationEventInternal(std::function<void()> onInitialized) = 0;
    // An override calls the base first.
    virtual void OnInitialized();
    virtual void SetRequestEventsInternal() = 0;
    virtual void SetEventsInternal() = 0;
    virtual void UnsetRequestEventsInternal() = 0;
    virtual void UnsetEventsInternal() = 0;
    virtual bool HasActiveRequest() const { return _isRequesting; }
    // Starts a load unless one is outstanding; true when one was started.
    virtual bool RequestInternal() = 0;
    virtual bool IsReadyInternal() const = 0;
    virtual void ShowInternal() = 0;
    virtual void SetCeilingInternal(double ceiling) = 0;
    virtual void SetFloorInternal(double floor) = 0;
    virtual float GetRetryIntervalInternal() const { return RetryIntervalSeconds(requestCount); }

    void Request();
    void LogLine(const std::string& message) const;

    // The shared halves of the adapter callbacks.
    void HandleLoaded(const std::string& adID, const std::string& networkName, double revenue, long long latencyMillis,
                      const std::string& creativeId, bool flowSupported, const std::string& message);
    void HandleFailedToLoad(bool flowSupported, const std::string& message);
    void HandleShown(const std::string& adID, bool flowSupported, const std::string& message);
    void HandleImpression(float ecpm, const std::string& screenName, const std::string& reason) const;
    void HandleClicked(const std::string& networkName, const std::string& placementName,
                       const std::string& creativeId, double revenue) const;
    // A failed show: the flow counts it, the next ad is requested and, once per show, another ready ad plays at once
    // (true). Otherwise false, and the caller ends the show.
    bool RetryAfterFailedToPlay(const std::string& adID, bool flowSupported);

    bool _isActivated = false;
    int _fillCount = 0;
    float _lastImpressionTime = -1000;
    double _lastLoadedAdRevenue = 0;
    OwnerLifetime _lifetime;

private:
    virtual void OnFirstActivation() {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    void Toggle(bool connected);

    const FullscreenKind _kind;
    std::unique_ptr<FlowController> _flowController;
    bool _isRequesting = false;
    bool _retriedAfterFailedToPlay = false;
    bool _initialized = false;
    int requestCount = 0;
};

extern template class FullscreenAdController<IInterstitialController>;
extern template class FullscreenAdController<IRewardedController>;

}  // namespace Kovrin::Tamber::Monetization::Internal
