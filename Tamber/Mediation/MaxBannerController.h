#pragma once
// The MAX module's banner: the ad flow's banner base over the MAX interpreter. It has one ad unit, the MAX banner
// multi-mediation unit when the flow serves banners by more than one mediation, else the MAX banner unit; that unit
// also receives the banner pre-bid, started once per unit and process (the leaderboard slot on a tablet when the
// settings hold one, else the banner slot; `isLeader` is the SDK's tablet test).
//
// Creation: at the SDK's bottom-centre position, or, with the banner shift on and a shift range other than 0, at a
// position in the SDK's density-independent units: W and H the safe area over the screen density, the banner B wide
// (W when adaptive, else 728 on a tablet and 320 elsewhere) and as high as the SDK's adaptive height for W (else 90
// or 50), its width set to nearest(B), x = (W - B) / 2 + nearest(s / density) for a random shift s of -range to
// +range pixels, y = H - height, where nearest goes to the even integer from a half. Then every unit gets
// "adaptive_banner" "true" or "false" (the latter also logs "Adaptive banner disabled").
//
// A forced load (the flow's refresh on click) switches the SDK's manual flow on around the load
// ("disable_auto_retries" and "disable_precache" "true" and auto-refresh stopped), then back. The refresh period goes
// to "ad_refresh_seconds", the flow's ceiling to "mCv4b", a floor to "jC7Fp". The SDK's six banner events map to the
// base's callbacks; they must arrive on the main thread (asserted in debug builds).
//
// The shift is drawn by `Shift`, which tests replace; SeededShift makes a reproducible one.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tamber/Ads/Banner/BaseBannerController.h"
#include "Tamber/Mediation/FullscreenReports.h"
#include "Tamber/Mediation/Interpreters.h"
#include "Tamber/Mediation/MaxControllerSupport.h"
#include "Tamber/Mediation/MaxSdkCallbacks.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

class MaxBannerController : public BaseBannerController {
public:
    static constexpr bool FLOW_SUPPORTED = true;
    static constexpr const char* BottomCenter = "BottomCenter";

    // A uniformly random whole number of pixels from -range to +range.
    using ShiftSource = std::function<int(int range)>;
    static ShiftSource Shift;
    static ShiftSource SeededShift(std::uint32_t seed);

    // The units whose banner pre-bid has started in this process.
    static inline std::set<std::string> _InitializedAmazonAdUnitIds;
    static void ResetForTesting();

    MaxBannerController(std::shared_ptr<BaseMaxInterpreter> instance,
                        std::shared_ptr<BaseAmazonInterpreter> amazonInstance);
    ~MaxBannerController() override;

    void RefreshAdUnitIds() override;
    const std::string& LoadedAdUnitId() const { return _units.loadedAdUnitId; }

protected:
    bool InitializedInternal() override;
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetEventsInternal() override;
    void UnsetEventsInternal() override;
    void CreateInternal() override;
    void DestroyInternal() override;
    void LoadInternal(bool forceLoad) override;
    void ShowInternal() override;
    void HideInternal() override;
    void SetCeilingInternal(double ceiling) override;
    void SetFloorInternal(double floor) override;
    float GetRetryIntervalInternal() const override;
    void SetRefreshRateInternal(int seconds) override;

private:
    const std::string& ActiveUnit() const;
    void SetManualFlow(bool manual);
    void StartPrebid();

    std::shared_ptr<BaseMaxInterpreter> _instance;
    std::shared_ptr<BaseAmazonInterpreter> _amazonInstance;
    // Its alive flag is cleared at destruction: the SDK's initialised event keeps its subscription.
    UnitBannerState _units;
    bool _manualFlow = false;
    Subscriptions _unsubscribe;
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
