#pragma once
// The abstract base of every banner controller. A banner exists in the ad network only while no destroying blocker
// is set, and is visible only while the hiding blocker is clear and a banner has loaded. The blockers come from the
// connection (Network), the screen orientation while the banner record says to destroy on rotation (Orientation,
// upright portrait only counts as portrait), the controller's activation (Deactivate) and the game's requests
// (ManualDestroy, ManualHide, carried across controllers by the banner placeholders' shared flags). Every change of
// the blockers first lays out this controller's bottom area: removed while Orientation, Deactivate or ManualDestroy
// is set, else shown with the banner size (728 × 90 on tablets, 320 × 55 elsewhere) and its banner part present
// unless ManualHide is set; Network alone keeps the space reserved.
//
// A network adapter derives from it, supplies the operations whose names end in "Internal" and reports the
// network's events through the On... callbacks, on the main thread. The network refreshes a shown banner itself: the
// controller passes the record's refresh interval, reloads at once after a click when configured, and schedules no
// loads of its own. A blocked create, destroy, show, hide or load is not an error: it logs a line beginning
// "Couldn't invoke " and changes nothing. Log lines go to the SDK log with the tag "BNR", silent info level except
// "Refreshed on click". A new controller starts deactivated and hidden. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Screen.h"
#include "Tamber/Ads/AdContracts.h"

namespace Kovrin::Tamber::Monetization {
class BottomArea;
}

namespace Kovrin::Tamber::Monetization::Internal {

class FlowController;

class BaseBannerController : public IBannerController, public IRealController {
public:
    enum class BannerBlocker : std::int32_t {
        None = 0,
        Network = 1,
        Orientation = 2,
        Deactivate = 4,
        ManualDestroy = 8,
        ManualHide = 16,
        FullscreenAd = 32,
        Destroy = 15,
        NoSafeArea = 14,
        Hide = 16,
        NoBannerArea = 16,
    };

    // The flag names of a set, joined by ", " ("None" for the empty set).
    static std::string ToString(BannerBlocker blockers);

    BaseBannerController();
    ~BaseBannerController() override;
    BaseBannerController(const BaseBannerController&) = delete;
    BaseBannerController& operator=(const BaseBannerController&) = delete;

    // ---- contract ----
    bool OnScreen() const override { return _isOnScreen; }
    void Activate() override;
    void Deactivate() override;
    // 0 while a destroying blocker is set, else the last loaded banner's revenue × 1000.
    double LoadedAdEcpm() const override;
    void Initialize() override;

    // ---- operations, in slot order ----
    virtual bool AutoRefresh() const { return true; }
    virtual bool InitializedInternal() = 0;
    virtual void SetInitializationEventInternal(std::function<void()> onInitialized) = 0;
    virtual void OnInitialized();
    virtual void SetEventsInternal() = 0;
    virtual void UnsetEventsInternal() = 0;
    virtual void CreateInternal() = 0;
    void Create() override;
    // Must be harmless when no banner view exists.
    virtual void DestroyInternal() = 0;
    void Destroy() override;
    virtual void LoadInternal(bool forceLoad) = 0;
    virtual void ShowInternal() = 0;
    void Show() override;
    virtual void HideInternal() = 0;
    void Hide() override;
    virtual void SetCeilingInternal(double ceiling) = 0;
    virtual void SetFloorInternal(double floor) = 0;
    // Seconds: 2 to the power min(load failures in a row, 7), plus 5.
    virtual float GetRetryIntervalInternal() const;
    virtual void SetRefreshRateInternal(int refreshRate) = 0;

    // ---- the adapter's callbacks ----
    void OnBannerShown(const std::string& adID, const std::string& networkName, double revenue,
                       const std::string& creativeId, bool flowSupported, const std::string& message);
    void OnBannerImpressionTracked(float ecpm, std::int64_t latencyMillis);
    void OnBannerFailedToLoad(bool flowSupported, const std::string& message);
    void OnBannerClicked(const std::string& networkName, const std::string& placementName,
                         const std::string& creativeId, double revenue);
    void OnBannerExpanded();
    void OnBannerCollapsed();
    void OnBannerExpired();
    void OnBannerClosed();
    void OnBannerLeavingApplication();

    // ---- state, as the tests and the admin panel read it ----
    BannerBlocker BlockerStatus() const { return _blockerStatus; }
    bool IsActivated() const { return _isActivated; }
    bool IsRequesting() const { return _isRequesting; }
    bool IsLoaded() const { return _isLoaded; }
    int RefreshRate() const { return _refreshRate; }
    int RequestCount() const { return requestCount; }
    BottomArea& GetBottomArea() const { return *_bottomArea; }
    FlowController* GetFlowController() const { return _flowController.get(); }

    // The banner's size in its own units for the layout: 728 × 90 on tablets, else 320 × 55.
    static Engine::Vector2Int BannerSize();

protected:
    int requestCount = 0;

private:
    void OnConnectionChanged(bool connected);
    void OnOrientationChanged(Engine::ScreenOrientation orientation, Engine::Vector2 size);
    void SetRefreshRate();

    void AddDestroyBlocker(BannerBlocker blocker);
    void RemoveDestroyBlocker(BannerBlocker blocker);
    void AddHideBlocker(BannerBlocker blocker);
    void RemoveHideBlocker(BannerBlocker blocker);
    bool Has(BannerBlocker blockers) const;
    bool IsDestroyed() const { return Has(BannerBlocker::Destroy); }

    void SetBannerArea();
    void ExecuteCreate();
    void ExecuteDestroy();
    void ExecuteShow();
    void ExecuteHide();
    void ExecuteLoad(bool forceLoad);
    void LogAdRequest() const;

    std::unique_ptr<BottomArea> _bottomArea;
    std::unique_ptr<FlowController> _flowController;
    bool _isActivated = false;
    bool _isRequesting = false;
    bool _isLoaded = false;
    bool _isOnScreen = false;
    int _refreshRate = 0;
    double _loadedAdRevenue = 0;
    BannerBlocker _blockerStatus = static_cast<BannerBlocker>(20);  // Deactivate + ManualHide
    bool _listening = false;
};

}  // namespace Kovrin::Tamber::Monetization::Internal
