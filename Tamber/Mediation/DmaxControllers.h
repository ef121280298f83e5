#pragma once
// The double-ad-unit interstitial and rewarded controllers of the "dmax" and "dxmax" managers. Each keeps one ad of
// two MAX units loaded where it can, the main unit (the plain MAX unit of its type, never the multi-mediation unit)
// and a bid-floor unit (entry 0 of the type's A/B-test list for Dmax, entry 1 for Dxmax), and shows the one whose
// loaded revenue is strictly higher, the main unit on a tie.
//
// A request asks for the bid-floor unit when the main requests since the last bid-floor request reach the remote
// threshold ("drt"), none of it is under way and it holds no ad; the count starts (and returns after every bid-floor
// load) at 1073741823, so the first request asks for both, bid floor first. Then the main unit is asked for unless it
// has an ad or a request under way. Dxmax asks for the bid-floor unit only once it has a main-unit revenue in its
// history and sets the floor "jC7Fp" on it first: max(history) x 1000 x the multiplier of its bid-floor requests so
// far (the last multiplier from then on), the single-precision multiplier widened to double, as shortest round-trip
// text. Dxmax keeps the latest main-unit revenues (at most max(1, "dcw")) in the preferences under its type's key and
// rewrites them after every main-unit load.
//
// Every event is passed to the base with flow = true only for the main unit, so the flow's ceiling ("mCv4b", written
// on the main unit) follows the main unit alone. Revenues below 0 count as 0; a display or failed display of a unit
// sets its revenue to 0. The loaded eCPM is max(main, bid floor) x 1000. A failure of either unit is retried through
// the base after 2^min(k, 7) + 5 s. The load listeners stay while either unit's request is under way, inactive or not. The video pre-bid runs for the main unit only, once per unit and process per
// class. Main thread only; a controller removes its SDK listeners when it is destroyed.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tamber/Ads/InterstitialController.h"
#include "Tamber/Ads/RewardedController.h"
#include "Tamber/Mediation/DmaxHistory.h"
#include "Tamber/Mediation/MaxFullscreenControllers.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

// Dmax or Dxmax.
struct DoubleUnitVariant {
    const char* prefix;     // "[Dmax] "
    const char* mediation;  // "Dmax mediation"
    std::size_t bidFloorEntry;
    bool explicitFloor;  // Dxmax: history and floors
};

// What tells the interstitial from the rewarded double-unit controller.
struct DoubleUnitKind {
    MaxFullscreenKind max;  // its `unit` is the main unit
    std::vector<std::string> (*abTestUnits)();
    bool (*tryGetRevenue)(const std::string&, double&);
};

const DoubleUnitVariant& DmaxVariant();
const DoubleUnitVariant& DxmaxVariant();
const DoubleUnitKind& DoubleUnitInterstitialKind();
const DoubleUnitKind& DoubleUnitRewardedKind();

template <class Base>
class DoubleUnitController : public Base {
public:
    static constexpr int MAIN_REQUEST_COUNT_FORCE_BID_FLOOR = 1073741823;

    ~DoubleUnitController() override;
    void RefreshAdUnitIds() override;
    double LoadedAdEcpm() const override;
    // Only the main unit's events reach the flow.
    bool FlowSupported(const std::string& unit) const { return unit == _mainAdUnitId; }

    const std::string& MainAdUnitId() const { return _mainAdUnitId; }
    const std::string& BidFloorAdUnitId() const { return _bidFloorAdUnitId; }
    int MainAdUnitRequestCount() const { return _mainAdUnitRequestCount; }
    int BidFloorTotalRequestCount() const { return _bidFloorTotalRequestCount; }
    const RevenueHistory& MainLastAdRevenues() const { return _mainLastAdRevenues; }

protected:
    // `historyKey` is the preference key of the history (Dxmax), else empty.
    DoubleUnitController(const DoubleUnitKind& kind, const DoubleUnitVariant& variant,
                         std::set<std::string>& prebidStarted, std::string historyKey,
                         std::shared_ptr<BaseMaxInterpreter> instance,
                         std::shared_ptr<BaseAmazonInterpreter> amazonInstance);

    bool InitializedInternal() const override;
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetRequestEventsInternal() override;
    void SetEventsInternal() override;
    void UnsetRequestEventsInternal() override;
    void UnsetEventsInternal() override;
    bool HasActiveRequest() const override { return _mainIsRequesting || _bidFloorIsRequesting; }
    bool RequestInternal() override;
    bool IsReadyInternal() const override;
    void ShowInternal() override;
    void SetCeilingInternal(double ceiling) override;
    void SetFloorInternal(double floor) override;

    std::shared_ptr<BaseMaxInterpreter> _instance;
    std::shared_ptr<BaseAmazonInterpreter> _amazonInstance;
    std::string _mainAdUnitId;
    std::string _bidFloorAdUnitId;
    // Mutable: a readiness check forgets the revenue of a unit whose ad is gone.
    mutable double _mainLoadedAdRevenue = 0;
    mutable double _bidFloorLoadedAdRevenue = 0;
    bool _mainIsRequesting = false;
    bool _bidFloorIsRequesting = false;
    int _mainAdUnitRequestCount = MAIN_REQUEST_COUNT_FORCE_BID_FLOOR;
    int _bidFloorTotalRequestCount = 0;
    RevenueHistory _mainLastAdRevenues;

private:
    bool Ready(const std::string& unit) const { return ((*_instance).*_kind.max.isReady)(unit); }
    // "Main", "BidFloor" or "Unknown"; the bid-floor unit is tested first.
    std::string UnitName(const std::string& unit) const;
    void Log(const std::string& line) const { this->LogLine(_variant.prefix + line); }
    void RecordMainRevenue(double revenue);

    const DoubleUnitKind& _kind;
    const DoubleUnitVariant& _variant;
    std::set<std::string>& _prebidStarted;
    const std::string _historyKey;
    Subscriptions _requestListeners, _otherListeners;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

extern template class DoubleUnitController<BaseInterstitialController>;
extern template class DoubleUnitController<BaseRewardedController>;

class DmaxInterstitialController : public DoubleUnitController<BaseInterstitialController> {
public:
    static inline std::set<std::string> _InitializedAmazonAdUnitIds;
    DmaxInterstitialController(std::shared_ptr<BaseMaxInterpreter> instance,
                               std::shared_ptr<BaseAmazonInterpreter> amazonInstance);

protected:
    void DelayedCloseInternal(int delay) override { _instance->DelayedCloseFullscreenAd(delay); }
};

class DmaxRewardedController : public DoubleUnitController<BaseRewardedController> {
public:
    static inline std::set<std::string> _InitializedAmazonAdUnitIds;
    DmaxRewardedController(std::shared_ptr<BaseMaxInterpreter> instance,
                           std::shared_ptr<BaseAmazonInterpreter> amazonInstance);
};

class DxmaxInterstitialController : public DoubleUnitController<BaseInterstitialController> {
public:
    static constexpr const char* LAST_AD_REVENUES_KEY = "DUZ.Dxmax.LastRevs.Int";
    static inline std::set<std::string> _InitializedAmazonAdUnitIds;
    DxmaxInterstitialController(std::shared_ptr<BaseMaxInterpreter> instance,
                                std::shared_ptr<BaseAmazonInterpreter> amazonInstance);

protected:
    void DelayedCloseInternal(int delay) override { _instance->DelayedCloseFullscreenAd(delay); }
};

class DxmaxRewardedController : public DoubleUnitController<BaseRewardedController> {
public:
    static constexpr const char* LAST_AD_REVENUES_KEY = "DUZ.Dxmax.LastRevs.Rwd";
    static inline std::set<std::string> _InitializedAmazonAdUnitIds;
    DxmaxRewardedController(std::shared_ptr<BaseMaxInterpreter> instance,
                            std::shared_ptr<BaseAmazonInterpreter> amazonInstance);
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
