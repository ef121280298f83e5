#pragma once
// The data side of the admin mode's performance monitor. A shared, reference-counted telemetry source (made at the
// first consumer, disposed at the last) samples the frame timing, the process's processor use and the battery,
// power and temperature readings. The coordinator rebuilds its snapshot at most every 0.5 s of unscaled time and the
// environment (battery, power, temperature) at most every 2 s, and captures the frame timings once per frame however
// many consumers ask. Main thread only.
//
// The engine facts this needs and the engine does not have on every platform (profiler counters, per-frame timing
// records, the display's refresh rate, the battery level and status) come through DevelopmentMonitoringEngine's
// hooks: on Linux there is no profiler or GPU counter, so the CPU frame time falls back to the frame delta, and the
// battery level and status are read from the system's power-supply entries.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Tamber/Core/PlatformProviders.h"
#include "Tamber/Core/DevelopmentMonitoringRecords.h"

namespace Kovrin::Tamber::Admin {

enum class DevelopmentMonitoringBatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };
const char* BatteryStatusName(DevelopmentMonitoringBatteryStatus status);
// The engine's name of a running platform ("LinuxPlayer", "Android", "IPhonePlayer", "Editor").
const char* RuntimePlatformName(Engine::RuntimePlatform platform);

// One profiler counter's recorder: up to its capacity of per-frame values (each the sum of the frame's samples),
// the oldest overwritten when full.
class IDevelopmentMonitoringProfilerRecorder {
public:
    virtual ~IDevelopmentMonitoringProfilerRecorder() = default;
    virtual bool Valid() const = 0;
    virtual int Count() const = 0;
    virtual double Sample(int index) const = 0;
};

// One frame's timing record (milliseconds).
struct DevelopmentMonitoringFrameTiming {
    double CpuFrameTime = 0;
    double GpuFrameTime = 0;
};

// The engine facts behind the telemetry. Every hook has a default; tests replace them and call Reset afterwards.
struct DevelopmentMonitoringEngine {
    // Starts a profiler counter's recorder; none (the default: no profiler) leaves the value unavailable. May throw.
    static std::function<std::unique_ptr<IDevelopmentMonitoringProfilerRecorder>(
        std::string_view category, std::string_view statName, int capacity)>
        StartRecorder;
    // Asks the frame-timing manager to capture this frame's timings (default: nothing).
    static std::function<void()> CaptureFrameTimings;
    // Writes up to `count` latest records, newest first, and returns how many (default: 0).
    static std::function<int(DevelopmentMonitoringFrameTiming* buffer, int count)> GetLatestTimings;
    // The engine's configured target frame rate (default Engine::Time::TargetFrameRate()).
    static std::function<int()> TargetFrameRate;
    // The current display mode's refresh rate in Hz, 0 when unknown (the default).
    static std::function<double()> DisplayRefreshRate;
    // The battery level 0-1, negative when unknown, and its status (default: the system's power-supply entries).
    static std::function<float()> BatteryLevel;
    static std::function<DevelopmentMonitoringBatteryStatus()> BatteryStatus;
    // The platform providers; empty (the default) takes them from the platform service locator.
    static std::function<std::shared_ptr<Core::Internal::BaseBatteryTelemetryProvider>()> BatteryProvider;
    static std::function<std::shared_ptr<Core::Internal::BaseCpuUtilizationProvider>()> CpuProvider;

    // Puts every hook back to its default.
    static void Reset();
};

class DevelopmentMonitoringFrameTelemetrySampler {
public:
    static constexpr int FrameTimingCount = 4;
    static constexpr int RecorderCapacity = 15;

    void Reset();
    DevelopmentMonitoringFrameTelemetrySnapshot Capture();
    void Dispose();

    // The configured target when above 0, else the display's refresh rate when above 0, else 60.
    static float GetTargetFrameRate();
    // A recorder, or null when the counter cannot be started (the failure is swallowed).
    static std::unique_ptr<IDevelopmentMonitoringProfilerRecorder> StartRecorder(std::string_view category,
                                                                                std::string_view statName);
    static bool TryGetRecorderAverage(const IDevelopmentMonitoringProfilerRecorder* recorder, double& average);
    // The recorder's mean in nanoseconds as milliseconds, 0 when unavailable.
    static double GetRecorderAverageMilliseconds(const IDevelopmentMonitoringProfilerRecorder* recorder);

private:
    void EnsureRecorders();

    DevelopmentMonitoringFrameTiming _frameTimings[FrameTimingCount]{};
    std::unique_ptr<IDevelopmentMonitoringProfilerRecorder> _cpuRecorder;
    std::unique_ptr<IDevelopmentMonitoringProfilerRecorder> _gpuRecorder;
    std::unique_ptr<IDevelopmentMonitoringProfilerRecorder> _drawCallsRecorder;
};

class DevelopmentMonitoringBatteryTelemetry {
public:
    DevelopmentMonitoringBatteryTelemetry();

    void Reset();
    // At every environment refresh: the discharge rate between two successive falling levels while discharging.
    void UpdateDischargeRate();
    DevelopmentMonitoringBatterySnapshot CaptureBatterySnapshot() const;
    DevelopmentMonitoringPowerSnapshot CapturePowerSnapshot();
    DevelopmentMonitoringThermalSnapshot CaptureThermalSnapshot();
    void RefreshEnvironmentSnapshots();
    void Dispose();

private:
    float _lastBatteryLevel = -1;
    double _lastBatterySampleTime = -1;
    float _batteryDischargeRatePerHour = 0;
    bool _hasBatteryDischargeRate = false;
    std::shared_ptr<Core::Internal::BaseBatteryTelemetryProvider> _platformProvider;
};

class DevelopmentMonitoringCpuTelemetry {
public:
    DevelopmentMonitoringCpuTelemetry();
    void Reset();
    bool TryGetCpuUtilization(float& percent);
    void Dispose();

private:
    std::shared_ptr<Core::Internal::BaseCpuUtilizationProvider> _provider;
};

class DevelopmentMonitoringTelemetrySource {
public:
    void Reset();
    DevelopmentMonitoringTelemetrySnapshot CaptureSnapshot(bool refreshEnvironment);
    void Dispose();

private:
    DevelopmentMonitoringFrameTelemetrySampler _frameSampler;
    DevelopmentMonitoringBatteryTelemetry _batteryTelemetry;
    DevelopmentMonitoringCpuTelemetry _cpuTelemetry;
    DevelopmentMonitoringEnvironmentSnapshot _cachedEnvironmentSnapshot;
};

class DevelopmentMonitoringTelemetryCoordinator {
public:
    static constexpr double RefreshInterval = 0.5;
    static constexpr double EnvironmentRefreshInterval = 2.0;

    static void AcquireConsumer();
    static void ReleaseConsumer();
    static void CaptureFrameTimingsForCurrentFrame();
    // The throttled snapshot; `version` grows by one at every rebuild, so consumers redraw only when it changed.
    static const DevelopmentMonitoringTelemetrySnapshot& GetLatestSnapshot(int& version);
    // A fresh capture with the cached environment; the latest snapshot and the version stay.
    static DevelopmentMonitoringTelemetrySnapshot CaptureImmediateSnapshot();
    static int ConsumerCount();

private:
    static void ClearState();
};

}  // namespace Kovrin::Tamber::Admin
