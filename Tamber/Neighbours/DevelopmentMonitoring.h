/*
 * Plain value types carrying one power and one thermal reading, each tagged with a mode for the
 * kind of reading. A default-constructed snapshot means "no reading": its mode is Unavailable and
 * its numbers are zero, so check Mode before using a number.
 */
#pragma once
// The readings of the admin mode's development monitoring, as the platform's battery-telemetry providers fill
// them.

namespace Kovrin::Tamber::Core {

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

struct DevelopmentMonitoringPowerSnapshot {
    DevelopmentMonitoringPowerMode Mode = DevelopmentMonitoringPowerMode::Unavailable;
    float Watts = 0;
    // Separates a current of zero from no current reading, as CurrentMilliAmps starts at 0.
    bool HasCurrentMilliAmps = false;
    float CurrentMilliAmps = 0;
};

struct DevelopmentMonitoringThermalSnapshot {
    DevelopmentMonitoringThermalMode Mode = DevelopmentMonitoringThermalMode::Unavailable;
    float CpuTemperatureCelsius = 0;
    float GpuTemperatureCelsius = 0;
    int IosThermalState = 0;
    bool IsLowPowerModeEnabled = false;
};

}  // namespace Kovrin::Tamber::Core
