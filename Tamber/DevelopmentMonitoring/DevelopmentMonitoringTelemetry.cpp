/*
 * Gathers frame, processor, battery, power and thermal readings into one snapshot and shares it
 * between consumers. The coordinator owns a single source while at least one consumer is
 * registered, and the source combines the frame sampler, battery telemetry and processor
 * telemetry. Engine access goes through replaceable static hooks; those that supply a provider
 * must be set before the first consumer is acquired, since providers are picked when the source is
 * built. A consumer acquires, requests frame timings, reads the latest snapshot with its version,
 * and releases. The shared state has no lock, so the calls belong on one thread.
 */
#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringTelemetry.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "Engine/Runtime/Time.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/DevelopmentMonitoring/LinuxProviders.h"

namespace Kovrin::Tamber::Admin {

using Core::Internal::BaseBatteryTelemetryProvider;
using Core::Internal::BaseCpuUtilizationProvider;

const char* BatteryStatusName(DevelopmentMonitoringBatteryStatus status) {
    switch (status) {
        case DevelopmentMonitoringBatteryStatus::Charging:
            return "Charging";
        case DevelopmentMonitoringBatteryStatus::Discharging:
            return "Discharging";
        case DevelopmentMonitoringBatteryStatus::NotCharging:
            return "NotCharging";
        case DevelopmentMonitoringBatteryStatus::Full:
            return "Full";
        default:
            return "Unknown";
    }
}

const char* RuntimePlatformName(Engine::RuntimePlatform platform) {
    switch (platform) {
        case Engine::RuntimePlatform::Android:
            return "Android";
        case Engine::RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case Engine::RuntimePlatform::Editor:
            return "Editor";
        default:
            return "LinuxPlayer";
    }
}

// ---- engine hooks ----

decltype(DevelopmentMonitoringEngine::StartRecorder) DevelopmentMonitoringEngine::StartRecorder;
decltype(DevelopmentMonitoringEngine::CaptureFrameTimings) DevelopmentMonitoringEngine::CaptureFrameTimings;
decltype(DevelopmentMonitoringEngine::GetLatestTimings) DevelopmentMonitoringEngine::GetLatestTimings;
decltype(DevelopmentMonitoringEngine::TargetFrameRate) DevelopmentMonitoringEngine::TargetFrameRate;
decltype(DevelopmentMonitoringEngine::DisplayRefreshRate) DevelopmentMonitoringEngine::DisplayRefreshRate;
// This hook and BatteryStatus are called without a test for emptiness, so a replacement must be
// callable; the others may be empty.
decltype(DevelopmentMonitoringEngine::BatteryLevel) DevelopmentMonitoringEngine::BatteryLevel;
decltype(DevelopmentMonitoringEngine::BatteryStatus) DevelopmentMonitoringEngine::BatteryStatus;
decltype(DevelopmentMonitoringEngine::BatteryProvider) DevelopmentMonitoringEngine::BatteryProvider;
decltype(DevelopmentMonitoringEngine::CpuProvider) DevelopmentMonitoringEngine::CpuProvider;

// The defaults supply no counters, frame timings or refresh rate: null recorders and a timing
// count of 0 send Capture to its later fallbacks, and null provider hooks send MakeProvider to
// ReflectionHelper.
void DevelopmentMonitoringEngine::Reset() {
    StartRecorder = [](std::string_view, std::string_view, int) {
        return std::unique_ptr<IDevelopmentMonitoringProfilerRecorder>();
    };
    CaptureFrameTimings = [] {};
    GetLatestTimings = [](DevelopmentMonitoringFrameTiming*, int) { return 0; };
    TargetFrameRate = [] { return Engine::Time::TargetFrameRate(); };
    DisplayRefreshRate = [] { return 0.0; };
    BatteryLevel = [] { return PowerSupplyReader::System().ReadBattery().Level; };
    BatteryStatus = [] { return PowerSupplyReader::System().ReadBattery().Status; };
    BatteryProvider = nullptr;
    CpuProvider = nullptr;
}

namespace {
// Fills the hooks during static initialization. Objects in one source file are initialized in
// order of definition, so this has to stay below the hooks; above them, it would assign to objects
// not yet constructed.
const bool hooksSet = (DevelopmentMonitoringEngine::Reset(), true);

bool ApproximatelyEqual(float a, float b) {
    // The tolerance is relative, one millionth of the larger value, so 0.5 and 0.5000001 are equal
    // while 0.50 and 0.49 are not. The tiny lower limit is needed because the comparison is
    // strict: with a tolerance of 0, two zeros would count as different.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}
}  // namespace

// ---- frame sampler ----

std::unique_ptr<IDevelopmentMonitoringProfilerRecorder> DevelopmentMonitoringFrameTelemetrySampler::StartRecorder(
    std::string_view category, std::string_view statName) {
    try {
        if (DevelopmentMonitoringEngine::StartRecorder) {
            return DevelopmentMonitoringEngine::StartRecorder(category, statName, RecorderCapacity);
        }
    } catch (const std::exception&) {
        // A counter that cannot be started leaves its value unavailable.
    }
    // Null is an ordinary result: TryGetRecorderAverage reports no value for it, and
    // EnsureRecorders tries again at the next capture.
    return nullptr;
}

bool DevelopmentMonitoringFrameTelemetrySampler::TryGetRecorderAverage(
    const IDevelopmentMonitoringProfilerRecorder* recorder, double& average) {
    average = 0;
    if (!recorder || !recorder->Valid()) return false;
    const int count = recorder->Count();
    if (count <= 0) return false;
    double total = 0;
    for (int i = 0; i < count; ++i) total += recorder->Sample(i);
    average = total / count;
    return true;
}

double DevelopmentMonitoringFrameTelemetrySampler::GetRecorderAverageMilliseconds(
    const IDevelopmentMonitoringProfilerRecorder* recorder) {
    double average = 0;
    // Samples are taken as nanoseconds, so an average of 16,700,000 becomes 16.7 ms. A missing
    // recorder gives 0, which Capture reads as the cue to fall back.
    return TryGetRecorderAverage(recorder, average) ? average * 1e-6 : 0;
}

float DevelopmentMonitoringFrameTelemetrySampler::GetTargetFrameRate() {
    // Each step here accepts only a rate above 0, which Capture needs as a divisor; 60 is the last
    // resort.
    const int configured = DevelopmentMonitoringEngine::TargetFrameRate ? DevelopmentMonitoringEngine::TargetFrameRate() : 0;
    if (configured > 0) return static_cast<float>(configured);
    const double refresh = DevelopmentMonitoringEngine::DisplayRefreshRate ? DevelopmentMonitoringEngine::DisplayRefreshRate() : 0;
    if (refresh > 0) return static_cast<float>(refresh);
    return 60;
}

void DevelopmentMonitoringFrameTelemetrySampler::EnsureRecorders() {
    if (!_cpuRecorder || !_cpuRecorder->Valid()) _cpuRecorder = StartRecorder("Internal", "Main Thread");
    if (!_gpuRecorder || !_gpuRecorder->Valid()) _gpuRecorder = StartRecorder("Render", "GPU Frame Time");
    if (!_drawCallsRecorder || !_drawCallsRecorder->Valid()) {
        _drawCallsRecorder = StartRecorder("Render", "Draw Calls Count");
    }
}

void DevelopmentMonitoringFrameTelemetrySampler::Reset() {
    Dispose();
    EnsureRecorders();
}

void DevelopmentMonitoringFrameTelemetrySampler::Dispose() {
    _cpuRecorder.reset();
    _gpuRecorder.reset();
    _drawCallsRecorder.reset();
}

DevelopmentMonitoringFrameTelemetrySnapshot DevelopmentMonitoringFrameTelemetrySampler::Capture() {
    EnsureRecorders();
    double cpuMs = GetRecorderAverageMilliseconds(_cpuRecorder.get());
    double gpuMs = GetRecorderAverageMilliseconds(_gpuRecorder.get());
    // Recorder averages are preferred; the first frame timing replaces only the one of the two
    // that is missing. The CPU time then falls back to the unscaled frame duration, while a GPU
    // time still missing stays 0, which the panel shows as unavailable.
    if ((cpuMs <= 0 || gpuMs <= 0) && DevelopmentMonitoringEngine::GetLatestTimings) {
        const int count = DevelopmentMonitoringEngine::GetLatestTimings(_frameTimings, FrameTimingCount);
        if (count > 0) {
            if (cpuMs <= 0) cpuMs = _frameTimings[0].CpuFrameTime;
            if (gpuMs <= 0) gpuMs = _frameTimings[0].GpuFrameTime;
        }
    }
    if (cpuMs <= 0) cpuMs = static_cast<double>(Engine::Time::UnscaledDeltaTime()) * 1000.0;

    const float target = GetTargetFrameRate();
    DevelopmentMonitoringFrameTelemetrySnapshot snapshot;
    snapshot.TargetFrameRate = target;
    snapshot.FrameBudgetMs = 1000.0f / target;
    snapshot.CpuFrameMs = static_cast<float>(cpuMs);
    snapshot.GpuFrameMs = static_cast<float>(std::max(gpuMs, 0.0));
    double drawCalls = 0;
    snapshot.HasDrawCalls = TryGetRecorderAverage(_drawCallsRecorder.get(), drawCalls);
    // The cast truncates, so an average of 120.7 calls is reported as 120.
    snapshot.DrawCalls = snapshot.HasDrawCalls ? static_cast<std::int64_t>(drawCalls) : 0;
    return snapshot;
}

// ---- battery ----

namespace {
template <class Base, class Hook>
std::shared_ptr<Base> MakeProvider(const Hook& hook) {
    // A hook may decline by returning null, and then the service lookup decides. The owner keeps
    // the result for its lifetime and tests it for null before each use.
    if (hook) {
        if (auto provider = hook()) return provider;
    }
    return Core::Internal::ReflectionHelper::GetServiceInstance<Base>();
}
}  // namespace

DevelopmentMonitoringBatteryTelemetry::DevelopmentMonitoringBatteryTelemetry()
    : _platformProvider(MakeProvider<BaseBatteryTelemetryProvider>(DevelopmentMonitoringEngine::BatteryProvider)) {}

void DevelopmentMonitoringBatteryTelemetry::Reset() {
    // A sample time of -1 marks that no baseline exists yet.
    _lastBatteryLevel = -1;
    _lastBatterySampleTime = -1;
    _batteryDischargeRatePerHour = 0;
    _hasBatteryDischargeRate = false;
}

void DevelopmentMonitoringBatteryTelemetry::UpdateDischargeRate() {
    const float level = DevelopmentMonitoringEngine::BatteryLevel();
    // An unknown level withdraws the rate but leaves the baseline alone, so a later drop is still
    // measured from the last known level.
    if (Engine::BuildInfo::Current().isEditor || level < 0) {
        _hasBatteryDischargeRate = false;
        return;
    }
    const double now = Engine::Time::RealtimeSinceStartup();
    const DevelopmentMonitoringBatteryStatus status = DevelopmentMonitoringEngine::BatteryStatus();
    const auto takeBaseline = [&] {
        _lastBatteryLevel = level;
        _lastBatterySampleTime = now;
    };
    // While charging or full, the baseline follows the level, so the rate after unplugging is
    // measured from the last charging sample and not across the charge.
    if (status == DevelopmentMonitoringBatteryStatus::Full || status == DevelopmentMonitoringBatteryStatus::Charging) {
        takeBaseline();
        _hasBatteryDischargeRate = false;
        return;
    }
    if (_lastBatterySampleTime < 0) {
        takeBaseline();
        return;
    }
    // An unchanged level must not move the baseline: the elapsed time has to keep growing until
    // the level next drops, or the rate would come out too high. A rate already found stays on
    // show meanwhile.
    if (ApproximatelyEqual(level, _lastBatteryLevel)) return;
    if (level > _lastBatteryLevel) {
        takeBaseline();
        _hasBatteryDischargeRate = false;
        return;
    }
    // A fall from 0.80 to 0.79 in 360 s gives 0.01 * 100 * 3600 / 360 = 10 per cent per hour. The
    // time test keeps the divisor above 0, and the new baseline makes the next rate cover only the
    // next drop.
    if (now > _lastBatterySampleTime) {
        _batteryDischargeRatePerHour = static_cast<float>((_lastBatteryLevel - level) * 100.0 * 3600.0 /
                                                          (now - _lastBatterySampleTime));
        _hasBatteryDischargeRate = true;
        takeBaseline();
    }
}

DevelopmentMonitoringBatterySnapshot DevelopmentMonitoringBatteryTelemetry::CaptureBatterySnapshot() const {
    DevelopmentMonitoringBatterySnapshot snapshot;
    // The status is filled in whether or not a level is known, since the panel prints it alone
    // when there is none.
    snapshot.StatusText = BatteryStatusName(DevelopmentMonitoringEngine::BatteryStatus());
    const float level = DevelopmentMonitoringEngine::BatteryLevel();
    if (level >= 0) {
        snapshot.IsAvailable = true;
        snapshot.LevelPercent = level * 100;
        snapshot.HasDischargeRate = _hasBatteryDischargeRate;
        snapshot.DischargeRatePerHour = _hasBatteryDischargeRate ? _batteryDischargeRatePerHour : 0;
    }
    return snapshot;
}

DevelopmentMonitoringPowerSnapshot DevelopmentMonitoringBatteryTelemetry::CapturePowerSnapshot() {
    return _platformProvider ? _platformProvider->GetPowerSnapshot() : DevelopmentMonitoringPowerSnapshot{};
}

DevelopmentMonitoringThermalSnapshot DevelopmentMonitoringBatteryTelemetry::CaptureThermalSnapshot() {
    return _platformProvider ? _platformProvider->GetThermalSnapshot() : DevelopmentMonitoringThermalSnapshot{};
}

void DevelopmentMonitoringBatteryTelemetry::RefreshEnvironmentSnapshots() {
    if (_platformProvider) _platformProvider->Refresh();
}

void DevelopmentMonitoringBatteryTelemetry::Dispose() {
    if (_platformProvider) _platformProvider->Dispose();
}

// ---- processor ----

DevelopmentMonitoringCpuTelemetry::DevelopmentMonitoringCpuTelemetry()
    : _provider(MakeProvider<BaseCpuUtilizationProvider>(DevelopmentMonitoringEngine::CpuProvider)) {}

void DevelopmentMonitoringCpuTelemetry::Reset() {
    if (_provider) _provider->Reset();
}

bool DevelopmentMonitoringCpuTelemetry::TryGetCpuUtilization(float& percent) {
    percent = 0;
    return _provider && _provider->TryGetCpuUtilization(percent);
}

void DevelopmentMonitoringCpuTelemetry::Dispose() {
    if (_provider) _provider->Dispose();
}

// ---- source ----

void DevelopmentMonitoringTelemetrySource::Reset() {
    _cachedEnvironmentSnapshot = DevelopmentMonitoringEnvironmentSnapshot{};
    _frameSampler.Reset();
    _batteryTelemetry.Reset();
    _cpuTelemetry.Reset();
}

DevelopmentMonitoringTelemetrySnapshot DevelopmentMonitoringTelemetrySource::CaptureSnapshot(bool refreshEnvironment) {
    const DevelopmentMonitoringFrameTelemetrySnapshot frame = _frameSampler.Capture();
    // The order matters: the discharge rate is updated before the battery snapshot that reports
    // it, and the provider is refreshed before its power and thermal readings are taken. Without a
    // refresh the cached readings are reused, while frame and processor values are read on each
    // call.
    if (refreshEnvironment) {
        _batteryTelemetry.UpdateDischargeRate();
        _batteryTelemetry.RefreshEnvironmentSnapshots();
        _cachedEnvironmentSnapshot.Battery = _batteryTelemetry.CaptureBatterySnapshot();
        _cachedEnvironmentSnapshot.Power = _batteryTelemetry.CapturePowerSnapshot();
        _cachedEnvironmentSnapshot.Thermal = _batteryTelemetry.CaptureThermalSnapshot();
    }
    const Engine::BuildInfo& build = Engine::BuildInfo::Current();
    DevelopmentMonitoringTelemetrySnapshot snapshot;
    snapshot.Platform = build.platform;
    snapshot.IsEditor = build.isEditor;
    snapshot.TargetFrameRate = frame.TargetFrameRate;
    snapshot.FrameBudgetMs = frame.FrameBudgetMs;
    snapshot.CpuFrameMs = frame.CpuFrameMs;
    snapshot.GpuFrameMs = frame.GpuFrameMs;
    snapshot.HasDrawCalls = frame.HasDrawCalls;
    snapshot.DrawCalls = frame.DrawCalls;
    snapshot.HasCpuUtilization = _cpuTelemetry.TryGetCpuUtilization(snapshot.CpuUtilizationPercent);
    snapshot.Environment = _cachedEnvironmentSnapshot;
    return snapshot;
}

void DevelopmentMonitoringTelemetrySource::Dispose() {
    _frameSampler.Dispose();
    _cpuTelemetry.Dispose();
    _batteryTelemetry.Dispose();
}

// ---- coordinator ----

namespace {
struct CoordinatorState {
    std::unique_ptr<DevelopmentMonitoringTelemetrySource> source;
    DevelopmentMonitoringTelemetrySnapshot latestSnapshot;
    int consumerCount = 0;
    int version = 0;
    std::int64_t lastCapturedFrameCount = -1;
    double nextRefreshTime = 0;
    double nextEnvironmentRefreshTime = 0;
};
CoordinatorState& State() {
    static CoordinatorState state;
    return state;
}
}  // namespace

// The consumer count and the source are left to the callers. Version 0 means that nothing has been
// captured since the clear.
void DevelopmentMonitoringTelemetryCoordinator::ClearState() {
    CoordinatorState& s = State();
    s.latestSnapshot = DevelopmentMonitoringTelemetrySnapshot{};
    s.version = 0;
    s.nextRefreshTime = 0;
    s.nextEnvironmentRefreshTime = 0;
    s.lastCapturedFrameCount = -1;
}

void DevelopmentMonitoringTelemetryCoordinator::AcquireConsumer() {
    CoordinatorState& s = State();
    // Only the step from 0 to 1 builds the source; later consumers join it and its timers. Each
    // call needs one ReleaseConsumer, or the source stays alive.
    if (++s.consumerCount == 1) {
        s.source = std::make_unique<DevelopmentMonitoringTelemetrySource>();
        s.source->Reset();
        ClearState();
    }
}

void DevelopmentMonitoringTelemetryCoordinator::ReleaseConsumer() {
    CoordinatorState& s = State();
    // A surplus release is ignored, so the count cannot go negative and keep the next acquire from
    // building a source.
    if (s.consumerCount <= 0) return;
    if (--s.consumerCount == 0) {
        if (s.source) s.source->Dispose();
        s.source.reset();
        ClearState();
    }
}

int DevelopmentMonitoringTelemetryCoordinator::ConsumerCount() { return State().consumerCount; }

void DevelopmentMonitoringTelemetryCoordinator::CaptureFrameTimingsForCurrentFrame() {
    CoordinatorState& s = State();
    if (!s.source) return;
    const std::int64_t frame = Engine::Time::FrameCount();
    // The docked panel and its pinned copy may both ask within one frame; only the first request
    // reaches the engine.
    if (frame == s.lastCapturedFrameCount) return;
    s.lastCapturedFrameCount = frame;
    if (DevelopmentMonitoringEngine::CaptureFrameTimings) DevelopmentMonitoringEngine::CaptureFrameTimings();
}

const DevelopmentMonitoringTelemetrySnapshot& DevelopmentMonitoringTelemetryCoordinator::GetLatestSnapshot(
    int& version) {
    CoordinatorState& s = State();
    const double now = Engine::Time::UnscaledTime();
    if (s.source && now >= s.nextRefreshTime) {
        // Both deadlines are counted from now, not from the previous deadline, so a long pause is
        // followed by one capture instead of a burst. The environment is considered only inside a
        // due refresh, so its new readings arrive together with a new version. After ClearState
        // both deadlines are 0, which makes the first call capture everything.
        s.nextRefreshTime = now + RefreshInterval;
        const bool environmentDue = now >= s.nextEnvironmentRefreshTime;
        if (environmentDue) s.nextEnvironmentRefreshTime = now + EnvironmentRefreshInterval;
        s.latestSnapshot = s.source->CaptureSnapshot(environmentDue);
        ++s.version;
    }
    version = s.version;
    // The reference points at shared state that the next refresh or the last release overwrites; a
    // caller that keeps readings must copy them.
    return s.latestSnapshot;
}

DevelopmentMonitoringTelemetrySnapshot DevelopmentMonitoringTelemetryCoordinator::CaptureImmediateSnapshot() {
    CoordinatorState& s = State();
    // Bypasses the timers: version and latestSnapshot stay as they are, and the environment part
    // comes from the source's cache.
    return s.source ? s.source->CaptureSnapshot(false) : s.latestSnapshot;
}

}  // namespace Kovrin::Tamber::Admin
