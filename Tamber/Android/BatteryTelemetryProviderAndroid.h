#pragma once
// The development monitor's battery readings on Android: a power snapshot (power draw, current, charging state) and
// a thermal snapshot (the battery temperature), made by Refresh() from the battery service, the sticky battery
// broadcast and the kernel's power-supply files, and cached until the next refresh.
//
// Power, in this order:
// - the charging state comes from the broadcast's "status" (known when the broadcast exists and the status is 0 or
//   more; charging when it is the charging or the full value);
// - a power file (micro-watts) above 0 gives the watts directly;
// - else the current: the service's current-now, then its current-average property (0 and INT_MIN mean "no
//   reading"; absolute value, micro-amperes above 9999 are divided by 1000), then the current files the same way;
//   without any current the snapshot is Charging/Discharging (Unavailable when the state is unknown) at 0 W;
// - the voltage: the broadcast's millivolts when above 0, else a voltage file (micro-volts above 99999 divided by
//   1000, rounded half to even), else the nominal 3800 mV; watts = mA / 1000 x mV / 1000.
// Thermal: the broadcast's "temperature" in tenths of a degree when above 0, for both the CPU and the GPU figure.
//
// The power-supply files are outside input: each is read only when it is a regular file of at most 4 KiB holding one
// finite number (surrounding white space allowed); anything else is skipped like a missing file. Every Java failure
// ends in the Unavailable snapshot of its kind and an engine warning; nothing is thrown to the caller. The files are
// looked up under a root folder ("/" on a device) that tests replace.
//
// Main thread only. Dispose() releases the battery service and class handles; the next Refresh() makes them again.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "Tamber/AndroidJava/JavaBridge.h"
#include "Tamber/Core/PlatformProviders.h"

namespace Kovrin::Tamber::Core::Internal {

class BatteryTelemetryProviderAndroid : public BaseBatteryTelemetryProvider {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Core.Internal.BatteryTelemetryProviderAndroid";
    static constexpr std::int32_t NominalLiIonVoltageMilliVolts = 3800;
    static constexpr const char* BatteryCurrentNowPaths[] = {
        "/sys/class/power_supply/battery/current_now", "/sys/class/power_supply/Battery/current_now",
        "/sys/class/power_supply/bms/current_now", "/sys/class/power_supply/main/current_now"};
    static constexpr const char* BatteryVoltageNowPaths[] = {
        "/sys/class/power_supply/battery/voltage_now", "/sys/class/power_supply/Battery/voltage_now",
        "/sys/class/power_supply/bms/voltage_now", "/sys/class/power_supply/main/voltage_now"};
    static constexpr const char* BatteryPowerNowPaths[] = {"/sys/class/power_supply/battery/power_now",
                                                           "/sys/class/power_supply/Battery/power_now",
                                                           "/sys/class/power_supply/bms/power_now"};

    // The values read from the battery broadcast (-1 where it has none).
    struct BatteryIntentSnapshot {
        bool HasIntent = false;
        std::int32_t VoltageMillivolts = -1;
        std::int32_t Status = -1;
        std::int32_t TemperatureTenthsCelsius = -1;
    };

    BatteryTelemetryProviderAndroid() : BatteryTelemetryProviderAndroid("/") {}
    // The power-supply files are read under `fileRoot`.
    explicit BatteryTelemetryProviderAndroid(std::filesystem::path fileRoot) : _fileRoot(std::move(fileRoot)) {}

    void Dispose() override;
    void Refresh() override;
    DevelopmentMonitoringPowerSnapshot GetPowerSnapshot() override { return cachedPowerSnapshot; }
    DevelopmentMonitoringThermalSnapshot GetThermalSnapshot() override { return cachedThermalSnapshot; }

    // A current reading normalised to milliamperes; none for "no reading" (0 or INT_MIN from the service, or not
    // above 0 after normalising).
    static std::optional<float> CurrentMilliAmps(double raw);
    // A voltage file's reading normalised to whole millivolts (half to even).
    static double VoltageMilliVolts(double raw);
    // A power-supply file's text as a number: one finite decimal number (a leading "+", an exponent and surrounding
    // white space allowed); none for anything else.
    static std::optional<double> ParseNumberText(std::string_view text);
    // One power-supply file's number, none when it is missing, unreadable, too long or not a finite number.
    static std::optional<double> ReadNumberFile(const std::filesystem::path& file);

private:
    void Prepare();
    BatteryIntentSnapshot ReadIntent() const;
    DevelopmentMonitoringPowerSnapshot ReadPower(const BatteryIntentSnapshot& intent) const;
    // The first file of the list (under the root) that holds a number.
    std::optional<double> ReadFirst(std::span<const char* const> paths) const;

    std::filesystem::path _fileRoot;
    Java::JObject batteryManager;
    std::optional<Java::JClass> batteryManagerClass;
    std::optional<std::int32_t> batteryPropertyCurrentNow;
    std::optional<std::int32_t> batteryPropertyCurrentAvg;
    std::int32_t batteryStatusCharging = 0;
    std::int32_t batteryStatusFull = 0;
    bool batteryStatusConstantsInitialized = false;
    DevelopmentMonitoringPowerSnapshot cachedPowerSnapshot;
    DevelopmentMonitoringThermalSnapshot cachedThermalSnapshot;
};

}  // namespace Kovrin::Tamber::Core::Internal
