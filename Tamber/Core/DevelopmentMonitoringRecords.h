#pragma once
// The value records of the development monitoring: what one telemetry capture holds (frame timing, processor use,
// battery, power and temperature) and what a finished recording sums up. Every record is a plain value, copied by
// value; a missing reading is told by a mode or a Has/IsAvailable flag, never by an error. Header-only and kept in the
// SDK core (below Tamber/DevelopmentMonitoring, which records them), so the core's provider bases name the power and
// thermal records without reaching up into the monitoring module.

#include <cstdint>
#include <string>

#include "Engine/Core/Build.h"

namespace Kovrin::Tamber::Admin {

enum class DevelopmentMonitoringPowerMode : int {
    Unavailable = 0,
    EditorUnavailable = 1,
    Charging = 2,
    Discharging = 3,
    LiveReading = 4,
    LiveReadingCharging = 5,
    LiveReadingDischarging = 6,
};

enum class DevelopmentMonitoringThermalMode : int {
    Unavailable = 0,
    EditorUnavailable = 1,
    DeviceTemperature = 2,
    IosState = 3,
};

struct DevelopmentMonitoringFrameTelemetrySnapshot {
    float TargetFrameRate = 0;
    float FrameBudgetMs = 0;
    float CpuFrameMs = 0;
    float GpuFrameMs = 0;
    bool HasDrawCalls = false;
    std::int64_t DrawCalls = 0;
};

struct DevelopmentMonitoringBatterySnapshot {
    bool IsAvailable = false;
    float LevelPercent = 0;  // 0-100
    std::string StatusText;
    bool HasDischargeRate = false;
    float DischargeRatePerHour = 0;  // per cent of the charge per hour
};

// Modes 4-6 carry a measured Watts; modes 2 and 3 say only which way the charge flows.
struct DevelopmentMonitoringPowerSnapshot {
    DevelopmentMonitoringPowerMode Mode = DevelopmentMonitoringPowerMode::Unavailable;
    float Watts = 0;
    bool HasCurrentMilliAmps = false;
    float CurrentMilliAmps = 0;
};

// Mode 2 carries the two temperatures (degrees Celsius); mode 3 the system's thermal state (0 nominal, 1 fair,
// 2 serious, 3 critical) and the low-power flag.
struct DevelopmentMonitoringThermalSnapshot {
    DevelopmentMonitoringThermalMode Mode = DevelopmentMonitoringThermalMode::Unavailable;
    float CpuTemperatureCelsius = 0;
    float GpuTemperatureCelsius = 0;
    int IosThermalState = 0;
    bool IsLowPowerModeEnabled = false;
};

struct DevelopmentMonitoringEnvironmentSnapshot {
    DevelopmentMonitoringBatterySnapshot Battery;
    DevelopmentMonitoringPowerSnapshot Power;
    DevelopmentMonitoringThermalSnapshot Thermal;
};

struct DevelopmentMonitoringTelemetrySnapshot {
    Engine::RuntimePlatform Platform = Engine::RuntimePlatform::LinuxPlayer;
    bool IsEditor = false;
    float TargetFrameRate = 0;
    float FrameBudgetMs = 0;
    float CpuFrameMs = 0;
    float GpuFrameMs = 0;
    bool HasDrawCalls = false;
    std::int64_t DrawCalls = 0;
    bool HasCpuUtilization = false;
    float CpuUtilizationPercent = 0;
    DevelopmentMonitoringEnvironmentSnapshot Environment;
};

struct DevelopmentMonitoringRecordingResult {
    float DurationSeconds = 0;
    int SampleCount = 0;
    float AvgFps = 0;
    float OnePercentLowFps = 0;
    float AvgCpuFrameMs = 0;
    float MaxCpuFrameMs = 0;
    float AvgGpuFrameMs = 0;
    float MaxGpuFrameMs = 0;
    float AvgPowerWatts = 0;
    float MaxPowerWatts = 0;
    float AvgCpuTemp = 0;
    float MaxCpuTemp = 0;
    std::int64_t AvgDrawCalls = 0;
    std::int64_t MaxDrawCalls = 0;
    float AvgCpuUtilization = 0;
    float MaxCpuUtilization = 0;

    // The report text: duration and sample count, frame rate, CPU and GPU frame time, then the utilisation, draw
    // call, power and temperature lines only when their maximum is above 0. Numbers in fixed point with ".".
    std::string FormatSummary() const;
};

}  // namespace Kovrin::Tamber::Admin
