#pragma once
// The Linux product's telemetry providers. The processor use of the process comes from its CPU clock and the number
// of cores: between two readings, CPU-time delta / (real-time delta x max(cores, 1)) x 100, clamped to 0-100 (two
// readings in one clock tick answer the last value). The battery's level, status, power draw and temperature come from the system's power-supply entries (the first entry
// whose type is "Battery" under /sys/class/power_supply); without one every reading is unavailable. Tests give the
// processor provider scripted clocks and the battery provider a folder of their own.

#include <filesystem>
#include <functional>
#include <optional>

#include "Tamber/Core/PlatformProviders.h"
#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringTelemetry.h"

namespace Kovrin::Tamber::Admin {

// One reading of a power-supply folder. Values are as the kernel gives them: micro-amperes, micro-volts,
// micro-watts, tenths of a degree.
struct PowerSupplyReading {
    bool Present = false;
    float Level = -1;  // 0-1, negative when unknown
    DevelopmentMonitoringBatteryStatus Status = DevelopmentMonitoringBatteryStatus::Unknown;
    bool HasStatus = false;
    std::optional<double> CurrentMicroAmps;
    std::optional<double> VoltageMicroVolts;
    std::optional<double> PowerMicroWatts;
    std::optional<double> TemperatureTenths;
};

class PowerSupplyReader {
public:
    explicit PowerSupplyReader(std::filesystem::path root) : _root(std::move(root)) {}
    // The first battery entry under the root; an absent or unreadable folder reads as not present.
    PowerSupplyReading ReadBattery() const;
    // The reader of /sys/class/power_supply.
    static const PowerSupplyReader& System();

private:
    std::filesystem::path _root;
};

namespace Internal {

class BatteryTelemetryProviderLinux : public Core::Internal::BaseBatteryTelemetryProvider {
public:
    BatteryTelemetryProviderLinux();
    explicit BatteryTelemetryProviderLinux(std::filesystem::path root);

    void Refresh() override;
    DevelopmentMonitoringPowerSnapshot GetPowerSnapshot() override { return _power; }
    DevelopmentMonitoringThermalSnapshot GetThermalSnapshot() override { return _thermal; }

    // The nominal voltage used for a current without a voltage reading.
    static constexpr double NominalMilliVolts = 3800;

private:
    PowerSupplyReader _reader;
    DevelopmentMonitoringPowerSnapshot _power;
    DevelopmentMonitoringThermalSnapshot _thermal;
};

class CpuUtilizationProviderLinux : public Core::Internal::BaseCpuUtilizationProvider {
public:
    // Milliseconds of the process's CPU clock and of the monotonic clock.
    using Clock = std::function<double()>;

    CpuUtilizationProviderLinux();
    CpuUtilizationProviderLinux(Clock cpuMilliseconds, Clock realMilliseconds, int cores);

    void Reset() override { _hasSample = _hasPercent = false; }
    bool TryGetCpuUtilization(float& cpuPercent) override;

private:
    Clock _cpuMilliseconds;
    Clock _realMilliseconds;
    int _cores;
    bool _hasSample = false;
    double _lastCpu = 0;
    double _lastReal = 0;
    bool _hasPercent = false;
    float _lastPercent = 0;
};

}  // namespace Internal

}  // namespace Kovrin::Tamber::Admin
