#pragma once
// The eCPM ceiling of one fullscreen or banner ad controller. The controller reports every ad its network fills
// (OnAdLoaded, with the revenue of one impression), every ad shown (OnAdShown) and every failed load
// (OnAdFailedToLoad); from these the flow keeps a reference eCPM and pushes ceiling = max(factor x reference,
// minimum) to the network adapter through the setter given at construction, each push guarded (an adapter that
// throws is reported and the flow goes on).
//
// While loaded ads wait the reference follows the best of them; a failed load resets it to 1000; a fill that finds
// the in-session window older than its limit resets it to 1000 and restarts the window. Across runs it remembers
// the highest fill of each period of play (at most 11 periods, oldest first), the time of the last fill and the
// reference: a start or resume within the out-session limit of the last fill continues the period (restoring the
// stored reference while the one in memory is still at its reset value); a later one starts a new period from the
// average of the stored maxima.
//
// Stored under "DUZ.FlowECPM.<T>", "DUZ.FlowTime.<T>" and "DUZ.FlowFillData.<T>" (T = Banner, Inter, Rewarded) as
// locale-independent decimal text (shortest round-trip form, "." as separator, history joined by "," without
// spaces). A stored text that does not read as a number, in whole, is treated as absent. Saved at every app pause,
// restored at every resume. The configuration is the remote JSON "DUZ_flow_<t>" (t lower-cased), re-read after the
// first successful fetch and after every periodic fetch; an unreadable value gives the defaults as a whole.
//
//   FlowController flow(AdType::Inter, [this](double ceiling) { SetCeilingInternal(ceiling); });
//   flow.OnAdLoaded(adId, network, revenue);   // ... flow.OnAdShown(adId);
//
// Main thread only. The controller must outlive nothing it registered: it unfollows the pause hub and the remote
// configuration in its destructor.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tamber/Ads/AdTypes.h"
#include "Tamber/Json/JsonAttributes.h"

namespace Kovrin::Tamber::Monetization::Internal {

class FlowConfig {
public:
    static constexpr float DEFAULT_CEILING_FACTOR = 5;
    static constexpr float DEFAULT_MINIMUM_CEILING = 0.25f;
    static constexpr float DEFAULT_OUT_SESSION_MINUTES = 120;
    static constexpr float DEFAULT_IN_SESSION_MINUTES = 60;

    // "DUZ_flow_banner", "DUZ_flow_inter", "DUZ_flow_rewarded".
    static std::string RemoteKey(AdType adType);
    // The remote record for the type; the defaults when it is absent or cannot be read.
    static FlowConfig Read(AdType adType);
    // A JSON object text; none when it cannot be read.
    static std::optional<FlowConfig> Parse(std::string_view json);

    float GetCeilingFactor() const { return _ceilingFactor; }
    float GetMinimumCeiling() const { return _minimumCeiling; }
    // Seconds.
    float GetOutSessionTimeLimit() const { return _outSessionTimeLimit; }
    // Seconds, truncated to whole seconds.
    std::int64_t GetInSessionTimeLimit() const { return static_cast<std::int64_t>(_inSessionTimeLimit); }
    const std::map<std::string, int>& GetNetworkHardCaps() const { return _networkHardCaps; }
    // 0 when the network has no cap.
    int GetNetworkHardCapForNetwork(const std::string& network) const;
    // 0 beyond the array.
    float GetMinimumFloorFactorForIndex(int index) const;

private:
    float _ceilingFactor = DEFAULT_CEILING_FACTOR;
    float _minimumCeiling = DEFAULT_MINIMUM_CEILING;
    float _outSessionTimeLimit = DEFAULT_OUT_SESSION_MINUTES * 60;
    float _inSessionTimeLimit = DEFAULT_IN_SESSION_MINUTES * 60;
    std::map<std::string, int> _networkHardCaps;
    std::vector<float> _floorFactors;
};

// One loaded ad.
struct FlowFillData {
    std::string ID;
    std::string Network;
    double ECPM = 0;
    TAMBER_JSON_RECORD(FlowFillData, TAMBER_JSON_FIELD(ID), TAMBER_JSON_FIELD(Network), TAMBER_JSON_FIELD(ECPM))
};

class FlowController {
public:
    using CeilingSetter = std::function<void(double)>;
    static constexpr int CEILING_ECPM_RESET_VALUE = 1000;
    static constexpr std::size_t MAX_HISTORY = 11;

    FlowController(AdType adType, CeilingSetter ceilingSetter);
    ~FlowController();
    FlowController(const FlowController&) = delete;
    FlowController& operator=(const FlowController&) = delete;

    void OnAdLoaded(const std::string& adId, const std::string& network, double revenue);
    void OnAdShown(const std::string& adId);
    void OnAdFailedToLoad() { SetCeilingECPM(CEILING_ECPM_RESET_VALUE); }
    void SetCeilingECPM(double ecpm);
    double GetCeilingReferenceECPM() const { return _ceilingReferenceECPM; }
    void SetFlowConfig(AdType adType);
    const FlowConfig& Config() const { return _flowConfig; }
    void SetLatestData();
    void SaveLatestData();
    void OnApplicationPause(bool paused);

    // The stored history, oldest first.
    const std::vector<double>& MaxFillHistory() const { return _maxFillData; }
    const std::string& LogTag() const { return _logTag; }
    const std::string& EcpmPrefKey() const { return _ecpmPrefKey; }
    const std::string& TimePrefKey() const { return _timePrefKey; }
    const std::string& MaxFillDataPrefKey() const { return _maxFillDataPrefKey; }

    // Whole seconds from the Unix epoch to now (UTC), on the engine's clock.
    static std::int64_t SecondsSinceEpoch();
    // Shortest round-trip decimal text with "." whatever the process locale; and back, none unless the whole text
    // is one finite number.
    static std::string FormatNumber(double value);
    static std::optional<double> ParseNumber(std::string_view text);

private:
    void RegisterFill(const FlowFillData& fill);
    void OnFetchCompleted(bool success);
    void OnPeriodicFetch();
    static double Average(const std::vector<double>& values);
    static std::string JoinHistory(const std::vector<double>& values);

    AdType _adType;
    FlowConfig _flowConfig;
    std::int64_t _timeStamp = 0;
    std::int64_t _initTime = 0;
    double _averageMaxFillECPM = CEILING_ECPM_RESET_VALUE;
    double _ceilingReferenceECPM = CEILING_ECPM_RESET_VALUE;
    bool _firstFillRegistered = false;
    std::vector<double> _maxFillData;
    // Insertion order, so the first of equal fills is the one met first.
    std::vector<FlowFillData> _filledAdData;
    std::string _logTag;
    std::string _ecpmPrefKey, _timePrefKey, _maxFillDataPrefKey;
    CeilingSetter _ceilingSetter;
};

}  // namespace Kovrin::Tamber::Monetization::Internal
