/*
 * Turns loaded and shown ads into a reference eCPM, and that reference into a ceiling for the ad
 * network adapter. A fill goes from OnAdLoaded to RegisterFill, which picks the best waiting ad,
 * sends its value or the reset value through SetCeilingECPM, then updates the history of period
 * maxima. SetLatestData and SaveLatestData move history, time and reference between PlayerPrefs
 * and memory on resume and pause. The configuration has to be in place before SetLatestData runs,
 * because that step uses its time limit and ceiling factor.
 */
#include "Tamber/Ads/FlowController.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"

namespace Kovrin::Tamber::Monetization::Internal {

namespace {
using Core::Log;
using Core::RemoteConfigManager;

// The remote record as written: times in minutes.
struct FlowConfigRecord {
    float ceilingFactor = FlowConfig::DEFAULT_CEILING_FACTOR;
    float minimumCeiling = FlowConfig::DEFAULT_MINIMUM_CEILING;
    float outSessionTimeLimit = FlowConfig::DEFAULT_OUT_SESSION_MINUTES;
    float inSessionTimeLimit = FlowConfig::DEFAULT_IN_SESSION_MINUTES;
    std::map<std::string, int> networkHardCaps;
    std::vector<float> floorFactors;
    TAMBER_JSON_RECORD(FlowConfigRecord, TAMBER_JSON_FIELD(ceilingFactor, Tools::JsonAlias("ceiling_factor")),
                       TAMBER_JSON_FIELD(minimumCeiling, Tools::JsonAlias("minimum_ceiling")),
                       TAMBER_JSON_FIELD(outSessionTimeLimit, Tools::JsonAlias("out_session_time_limit")),
                       TAMBER_JSON_FIELD(inSessionTimeLimit, Tools::JsonAlias("in_session_time_limit")),
                       TAMBER_JSON_FIELD(networkHardCaps, Tools::JsonAlias("network_hard_caps")),
                       TAMBER_JSON_FIELD(floorFactors, Tools::JsonAlias("floor_factors")))
};

std::string Lower(std::string text) {
    // Only A to Z change, so the key does not depend on the process locale: 'I' is 73, and 73 - 65
    // + 97 = 105 is 'i'.
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

void GuardedCall(const FlowController::CeilingSetter& setter, double ceiling) {
    if (!setter) return;
    // The lambda holds the setter by reference, which is enough because the listener lives only
    // for this call.
    const Tools::Listener<double> once(Tools::Listener<double>::Function::Lambda(
        [&setter](double value) { setter(value); }, "SetCeilingInternal"));
    Tools::Internal::ListenerControlExtensions::SafeInvoke(once, ceiling);
}
}  // namespace

// --- FlowConfig ----------------------------------------------------------------------------------------------------

std::string FlowConfig::RemoteKey(AdType adType) { return "DUZ_flow_" + Lower(GameData::ToString(adType)); }

std::optional<FlowConfig> FlowConfig::Parse(std::string_view json) {
    try {
        const Tools::JsonObject tree = Tools::TamberJson::Deserialize(json);
        // Valid JSON that is not an object, such as a bare number or a list, is refused like
        // broken text.
        if (!tree.IsMap()) return std::nullopt;
        const auto record = Tools::TamberJson::ConvertTo<FlowConfigRecord>(tree);
        FlowConfig config;
        config._ceilingFactor = record.ceilingFactor;
        config._minimumCeiling = record.minimumCeiling;
        // The record is in minutes and the config in seconds: the default 120 becomes 7200, the
        // default 60 becomes 3600.
        config._outSessionTimeLimit = record.outSessionTimeLimit * 60;
        config._inSessionTimeLimit = record.inSessionTimeLimit * 60;
        config._networkHardCaps = record.networkHardCaps;
        config._floorFactors = record.floorFactors;
        return config;
    } catch (...) {
        // Any exception from parsing or conversion rejects the whole text, so a half-filled config
        // never reaches the caller.
        return std::nullopt;
    }
}

FlowConfig FlowConfig::Read(AdType adType) {
    const std::optional<std::string> text = RemoteConfigManager::GetValue(RemoteKey(adType));
    if (!text) return {};
    return Parse(*text).value_or(FlowConfig{});
}

int FlowConfig::GetNetworkHardCapForNetwork(const std::string& network) const {
    const auto it = _networkHardCaps.find(network);
    return it == _networkHardCaps.end() ? 0 : it->second;
}

float FlowConfig::GetMinimumFloorFactorForIndex(int index) const {
    // A negative index also gives 0; with two factors, indexes 0 and 1 are valid and 2 gives 0.
    if (index < 0 || static_cast<std::size_t>(index) >= _floorFactors.size()) return 0;
    return _floorFactors[static_cast<std::size_t>(index)];
}

// --- FlowController ------------------------------------------------------------------------------------------------

FlowController::FlowController(AdType adType, CeilingSetter ceilingSetter)
    : _adType(adType), _ceilingSetter(std::move(ceilingSetter)) {
    const std::string name = GameData::ToString(adType);
    _logTag = "ADS_FLOW_" + name;
    _ecpmPrefKey = "DUZ.FlowECPM." + name;
    _timePrefKey = "DUZ.FlowTime." + name;
    _maxFillDataPrefKey = "DUZ.FlowFillData." + name;
    // The config and the preference keys must be set before SetLatestData below. That call always
    // pushes a ceiling here, since the reference starts at 1000, so the setter must be callable
    // before construction ends.
    SetFlowConfig(adType);
    // Once a fetch status exists the config just read is current enough, and later changes arrive
    // through the periodic listener.
    if (!RemoteConfigManager::FetchStatus.has_value()) {
        RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(this, FlowController, OnFetchCompleted));
    }
    RemoteConfigManager::AddPeriodicFetchListener(ENGINE_CALLBACK(this, FlowController, OnPeriodicFetch));
    SetLatestData();
    Core::BaseCallbackHost::AddPauseListener(ENGINE_CALLBACK(this, FlowController, OnApplicationPause));
}

FlowController::~FlowController() {
    Core::BaseCallbackHost::RemovePauseListener(ENGINE_CALLBACK(this, FlowController, OnApplicationPause));
    RemoteConfigManager::RemovePeriodicFetchListener(ENGINE_CALLBACK(this, FlowController, OnPeriodicFetch));
    // Runs even if the constructor skipped the matching add, so removal has to accept a listener
    // that was never added.
    RemoteConfigManager::RemoveFetchListener(ENGINE_CALLBACK(this, FlowController, OnFetchCompleted));
}

void FlowController::OnFetchCompleted(bool success) {
    // A failed fetch keeps the configuration already in use.
    if (success) SetFlowConfig(_adType);
}

void FlowController::OnPeriodicFetch() { SetFlowConfig(_adType); }

// Replaces the configuration without pushing a ceiling; a new factor or minimum takes effect at
// the next SetCeilingECPM.
void FlowController::SetFlowConfig(AdType adType) { _flowConfig = FlowConfig::Read(adType); }

void FlowController::OnApplicationPause(bool paused) {
    if (paused) {
        // Saving here matters because the resume clears the history in memory and reloads it from
        // the preferences.
        SaveLatestData();
    } else {
        SetLatestData();
    }
}

std::int64_t FlowController::SecondsSinceEpoch() {
    return static_cast<std::int64_t>(std::floor(Engine::Time::UtcNow().ToUnixSeconds()));
}

std::string FlowController::FormatNumber(double value) {
    char buffer[64];
    // The shortest form of a double needs at most 24 characters, so the buffer cannot run out.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<double> FlowController::ParseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Trailing characters fail the end check ("12abc"), an out-of-range number sets the error
    // code, and "inf" parses but is not finite.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

double FlowController::Average(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

std::string FlowController::JoinHistory(const std::vector<double>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += ',';
        text += FormatNumber(values[i]);
    }
    return text;
}

void FlowController::SetLatestData() {
    const std::int64_t now = SecondsSinceEpoch();

    _maxFillData.clear();
    const std::string historyText = Engine::PlayerPrefs::HasKey(_maxFillDataPrefKey)
                                        ? Engine::PlayerPrefs::GetString(_maxFillDataPrefKey)
                                        : std::string();
    std::vector<double> history;
    bool readable = true;
    // For "1.5,20" the parts start at 0 and 4, then start becomes 7, past the size of 6, and the
    // loop ends. An empty text makes one pass with an empty part, which is skipped.
    for (std::size_t start = 0; start <= historyText.size();) {
        std::size_t comma = historyText.find(',', start);
        if (comma == std::string::npos) comma = historyText.size();
        const std::string_view part(historyText.data() + start, comma - start);
        if (!part.empty()) {
            if (const auto value = ParseNumber(part)) {
                history.push_back(*value);
            } else {
                // One bad part discards the entire history, not just that entry.
                readable = false;
            }
        }
        start = comma + 1;
    }
    if (readable) _maxFillData = std::move(history);
    // With no history the previous average stays, which is 1000 until some history has been
    // loaded.
    if (!_maxFillData.empty()) _averageMaxFillECPM = Average(_maxFillData);

    std::int64_t last = 0;
    {
        const std::string text = Engine::PlayerPrefs::GetString(_timePrefKey, "0");
        std::int64_t value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        // A missing or malformed time leaves last at 0, so elapsed counts from 1970 and a new
        // period begins under any ordinary limit.
        if (result.ec == std::errc() && result.ptr == text.data() + text.size()) last = value;
    }
    const std::int64_t elapsed = now - last;

    // The comparison is strict: with the default limit, 7199 seconds continue the period and 7200
    // start a new one.
    if (static_cast<double>(_flowConfig.GetOutSessionTimeLimit()) > static_cast<double>(elapsed)) {
        // A reference of 999 or less was set by real fills or an average in this run, so it is
        // kept along with its in-session window.
        if (_ceilingReferenceECPM > 999) {
            const auto stored = ParseNumber(Engine::PlayerPrefs::GetString(_ecpmPrefKey, "1000"));
            SetCeilingECPM(stored.value_or(CEILING_ECPM_RESET_VALUE));
            _initTime = now;
        }
        // The next fill now competes with the last history entry instead of adding one.
        _firstFillRegistered = true;
    } else {
        _initTime = now;
        _firstFillRegistered = false;
        // A stored history of 10 and 20 gives a reference of 15, and with the default factor a
        // ceiling of 75.
        SetCeilingECPM(_averageMaxFillECPM);
    }

    Log::Info(_logTag, "Time passed after last impression: " + std::to_string(elapsed / 60) + "mins");
    Log::Info(_logTag, "Max fill ecpms loaded: " + (readable ? historyText : std::string()) +
                           "(avg=" + FormatNumber(_averageMaxFillECPM) + ")");
    Log::Info(_logTag, "Highest fill ecpm loaded: " + FormatNumber(_ceilingReferenceECPM));
}

void FlowController::SaveLatestData() {
    // An empty history is not written, so the text stored earlier survives.
    if (!_maxFillData.empty()) Engine::PlayerPrefs::SetString(_maxFillDataPrefKey, JoinHistory(_maxFillData));
    Engine::PlayerPrefs::SetString(_timePrefKey, std::to_string(_timeStamp));
    Engine::PlayerPrefs::SetString(_ecpmPrefKey, FormatNumber(_ceilingReferenceECPM));
    Log::Info(_logTag, "Latest impression data is saved.");
}

void FlowController::SetCeilingECPM(double ecpm) {
    _ceilingReferenceECPM = ecpm;
    // With the defaults, an eCPM of 2 gives 10, 0.01 gives 0.05 and is raised to 0.25, and the
    // reset value gives 5000. The reference itself is kept without the factor.
    const double ceiling = std::max(static_cast<double>(_flowConfig.GetCeilingFactor()) * ecpm,
                                    static_cast<double>(_flowConfig.GetMinimumCeiling()));
    GuardedCall(_ceilingSetter, ceiling);
    Log::Info(_logTag, "ECPM ceiling is set to " + FormatNumber(ceiling));
}

void FlowController::OnAdLoaded(const std::string& adId, const std::string& network, double revenue) {
    // Revenue is per impression and eCPM per thousand: 0.004 becomes 4.
    RegisterFill(FlowFillData{adId, network, revenue * 1000});
}

void FlowController::RegisterFill(const FlowFillData& fill) {
    const std::int64_t now = SecondsSinceEpoch();
    // A repeated ID replaces its old entry in place, so one ad is never counted twice.
    auto existing = std::find_if(_filledAdData.begin(), _filledAdData.end(),
                                 [&fill](const FlowFillData& f) { return f.ID == fill.ID; });
    if (existing != _filledAdData.end()) {
        *existing = fill;
    } else {
        _filledAdData.push_back(fill);
    }
    _timeStamp = now;

    // The list holds at least the fill just stored, so front() is valid.
    const FlowFillData* best = &_filledAdData.front();
    for (const FlowFillData& f : _filledAdData) {
        if (f.ECPM > best->ECPM) best = &f;
    }
    double used = best->ECPM;
    // With the default limit, 3600 seconds keep the window and 3601 reset it. The reset affects
    // only the ceiling; the fill stays in the list and still reaches the history below.
    if (_flowConfig.GetInSessionTimeLimit() < now - _initTime) {
        _initTime = now;
        Log::Info(_logTag, "Reset max ecpm limits due to in session time limit.");
        used = CEILING_ECPM_RESET_VALUE;
    } else {
        Log::Info(_logTag, "Filled max ecpm is: " + FormatNumber(best->ECPM) + " (" + best->Network + ")");
    }
    SetCeilingECPM(used);

    const double e = fill.ECPM;
    if (_firstFillRegistered && !_maxFillData.empty()) {
        // The last entry is the current period's maximum: with 12 stored, a fill of 9 changes
        // nothing and a fill of 15 replaces it.
        const double old = _maxFillData.back();
        if (old > e) return;
        _maxFillData.back() = e;
        Log::Info(_logTag, "Updated latest max fill ecpm: " + FormatNumber(e) + " vs " + FormatNumber(old));
        Log::Info(_logTag, "New average ecpm of max fills: " + FormatNumber(Average(_maxFillData)));
        return;
    }
    // Reached by the first fill of a period, or when no history exists. A full history of 11 is
    // cut to 10 from the oldest end before the new value is added.
    _firstFillRegistered = true;
    while (_maxFillData.size() > MAX_HISTORY - 1) _maxFillData.erase(_maxFillData.begin());
    _maxFillData.push_back(e);
    Log::Info(_logTag, "Registered a new max fill ecpm: " + FormatNumber(e));
    Log::Info(_logTag, "New max fill ecpm array length: " + std::to_string(_maxFillData.size()));
    Log::Info(_logTag, "New average ecpm of max fills: " + FormatNumber(Average(_maxFillData)));
}

void FlowController::OnAdShown(const std::string& adId) {
    const auto it = std::find_if(_filledAdData.begin(), _filledAdData.end(),
                                 [&adId](const FlowFillData& f) { return f.ID == adId; });
    if (it != _filledAdData.end()) {
        // The ceiling is not recomputed here: after the best ad of 10 is shown, the reference
        // stays until the next fill, failed load or restore changes it.
        _filledAdData.erase(it);
        return;
    }
    // Keyed by ID only for the log text; an unknown ID changes no state.
    std::map<std::string, FlowFillData> registered;
    for (const FlowFillData& f : _filledAdData) registered.emplace(f.ID, f);
    Log::Error(_logTag, "An ad with unregistered ID is being shown: " + adId +
                            ". Registered ad data: " + Tools::TamberJson::Serialize(registered));
}

}  // namespace Kovrin::Tamber::Monetization::Internal
