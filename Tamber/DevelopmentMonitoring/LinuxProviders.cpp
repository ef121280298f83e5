/*
 * Turns the kernel's power-supply files and the process clocks into the telemetry the monitor
 * shows. Two helpers read one line or one number from a file and answer with an empty optional on
 * failure, and the reader assembles a battery reading from them. The battery provider converts
 * that reading into cached power and thermal snapshots, which stay unchanged until the next
 * Refresh. The processor provider keeps the previous pair of clock readings, so each result covers
 * the time since the reading kept as its base.
 */
#include "Tamber/DevelopmentMonitoring/LinuxProviders.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Tamber::Admin {

namespace {

std::optional<std::string> ReadLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// The whole line must be one number: "12 mA" is rejected because parsing stops before the end.
// from_chars ignores the locale but accepts "inf" and "nan", hence the finite check.
std::optional<double> ReadNumber(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadLine(file);
    if (!text || text->empty()) return std::nullopt;
    double value = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

PowerSupplyReading PowerSupplyReader::ReadBattery() const {
    PowerSupplyReading reading;
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(_root, error)) entries.push_back(entry.path());
    // Set when the folder cannot be opened; the iterator then equals the end, the loop adds
    // nothing, and the reading goes back with Present false.
    if (error) return reading;
    // Directory order is unspecified, so sorting keeps the choice stable when there are several
    // batteries: BAT0 is taken before BAT1.
    std::sort(entries.begin(), entries.end());
    for (const std::filesystem::path& entry : entries) {
        if (ReadLine(entry / "type").value_or("") != "Battery") continue;
        reading.Present = true;
        // A capacity of 87 gives 0.87 and 104 is capped to 1. A missing or negative value leaves
        // the level at -1, meaning unknown.
        if (const auto capacity = ReadNumber(entry / "capacity"); capacity && *capacity >= 0) {
            reading.Level = static_cast<float>(std::min(*capacity, 100.0) / 100.0);
        }
        if (const auto status = ReadLine(entry / "status")) {
            // HasStatus ends up true only for the four exact spellings below; the last branch
            // clears it for other text.
            reading.HasStatus = *status != "Unknown" && !status->empty();
            if (*status == "Charging") reading.Status = DevelopmentMonitoringBatteryStatus::Charging;
            else if (*status == "Discharging") reading.Status = DevelopmentMonitoringBatteryStatus::Discharging;
            else if (*status == "Not charging") reading.Status = DevelopmentMonitoringBatteryStatus::NotCharging;
            else if (*status == "Full") reading.Status = DevelopmentMonitoringBatteryStatus::Full;
            else reading.HasStatus = false;
        }
        // Each of these files may be absent on its own, so each value stays an independent
        // optional.
        reading.CurrentMicroAmps = ReadNumber(entry / "current_now");
        reading.VoltageMicroVolts = ReadNumber(entry / "voltage_now");
        reading.PowerMicroWatts = ReadNumber(entry / "power_now");
        reading.TemperatureTenths = ReadNumber(entry / "temp");
        break;
    }
    return reading;
}

const PowerSupplyReader& PowerSupplyReader::System() {
    static const PowerSupplyReader reader("/sys/class/power_supply");
    return reader;
}

namespace Internal {

namespace {
const Engine::TypeRegistrar<BatteryTelemetryProviderLinux, Core::Internal::BaseBatteryTelemetryProvider> batteryType{
    "Kovrin.Tamber.Admin.Internal.BatteryTelemetryProviderLinux", "Tamber.Linux"};
const Engine::TypeRegistrar<CpuUtilizationProviderLinux, Core::Internal::BaseCpuUtilizationProvider> cpuType{
    "Kovrin.Tamber.Admin.Internal.CpuUtilizationProviderLinux", "Tamber.Linux"};

// Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2500. A failed
// clock call reads as 0.
double ClockMilliseconds(clockid_t clock) {
    timespec now{};
    if (clock_gettime(clock, &now) != 0) return 0;
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}
}  // namespace

BatteryTelemetryProviderLinux::BatteryTelemetryProviderLinux() : _reader(PowerSupplyReader::System()) {}
BatteryTelemetryProviderLinux::BatteryTelemetryProviderLinux(std::filesystem::path root) : _reader(std::move(root)) {}

void BatteryTelemetryProviderLinux::Refresh() {
    const PowerSupplyReading reading = _reader.ReadBattery();
    // Both snapshots are cleared before the presence check, so values from a battery that has gone
    // do not linger.
    _power = DevelopmentMonitoringPowerSnapshot{};
    _thermal = DevelopmentMonitoringThermalSnapshot{};
    if (!reading.Present) return;

    // Full counts as charging. With a known status, the rest, "Not charging" included, takes the
    // discharging modes below.
    const bool charging = reading.Status == DevelopmentMonitoringBatteryStatus::Charging ||
                          reading.Status == DevelopmentMonitoringBatteryStatus::Full;
    if (reading.CurrentMicroAmps || reading.PowerMicroWatts) {
        // Some batteries report only the power, some only the current (negative while discharging on a few).
        _power.Mode = !reading.HasStatus ? DevelopmentMonitoringPowerMode::LiveReading
                      : charging         ? DevelopmentMonitoringPowerMode::LiveReadingCharging
                                         : DevelopmentMonitoringPowerMode::LiveReadingDischarging;
        if (reading.CurrentMicroAmps) {
            _power.HasCurrentMilliAmps = true;
            _power.CurrentMilliAmps = static_cast<float>(std::fabs(*reading.CurrentMicroAmps) / 1000.0);
        }
        if (reading.PowerMicroWatts) {
            _power.Watts = static_cast<float>(std::fabs(*reading.PowerMicroWatts) / 1e6);
        } else {
            // Milliamps times millivolts is microwatts, hence the division by 1e6: 500 mA at the
            // nominal 3800 mV gives 1.9 W. A missing or zero voltage also uses the nominal one.
            const double milliVolts = reading.VoltageMicroVolts && *reading.VoltageMicroVolts > 0
                                          ? *reading.VoltageMicroVolts / 1000.0
                                          : NominalMilliVolts;
            _power.Watts = static_cast<float>(_power.CurrentMilliAmps * milliVolts / 1e6);
        }
    } else if (reading.HasStatus) {
        _power.Mode = charging ? DevelopmentMonitoringPowerMode::Charging : DevelopmentMonitoringPowerMode::Discharging;
    }
    // The single battery sensor fills both temperatures: 312 becomes 31.2 degrees. Zero or below
    // counts as no reading.
    if (reading.TemperatureTenths && *reading.TemperatureTenths > 0) {
        _thermal.Mode = DevelopmentMonitoringThermalMode::DeviceTemperature;
        _thermal.CpuTemperatureCelsius = static_cast<float>(*reading.TemperatureTenths / 10.0);
        _thermal.GpuTemperatureCelsius = _thermal.CpuTemperatureCelsius;
    }
}

CpuUtilizationProviderLinux::CpuUtilizationProviderLinux()
    : CpuUtilizationProviderLinux([] { return ClockMilliseconds(CLOCK_PROCESS_CPUTIME_ID); },
                                  [] { return ClockMilliseconds(CLOCK_MONOTONIC); },
                                  static_cast<int>(std::thread::hardware_concurrency())) {}

CpuUtilizationProviderLinux::CpuUtilizationProviderLinux(Clock cpuMilliseconds, Clock realMilliseconds, int cores)
    : _cpuMilliseconds(std::move(cpuMilliseconds)), _realMilliseconds(std::move(realMilliseconds)), _cores(cores) {}

// The first call after construction or Reset only stores the base and returns false with 0
// percent.
bool CpuUtilizationProviderLinux::TryGetCpuUtilization(float& cpuPercent) {
    const double cpu = _cpuMilliseconds();
    const double real = _realMilliseconds();
    cpuPercent = 0;
    const bool hadSample = _hasSample;
    const double cpuDelta = cpu - _lastCpu;
    const double realDelta = real - _lastReal;
    if (hadSample && realDelta <= 0) {
        // No real time passed (two captures in one clock tick): the last value, and the earlier reading stays the base.
        cpuPercent = _lastPercent;
        return _hasPercent;
    }
    _hasSample = true;
    _lastCpu = cpu;
    _lastReal = real;
    if (!hadSample) return false;
    // The process clock adds up the time of all threads, so the real time is multiplied by the
    // cores: 200 ms of CPU time over 500 ms on 4 cores is 10 percent. The core count can be 0 when
    // the library cannot tell, and max keeps the divisor above zero.
    const double percent = cpuDelta / (realDelta * std::max(_cores, 1)) * 100.0;
    _lastPercent = cpuPercent = static_cast<float>(std::clamp(percent, 0.0, 100.0));
    _hasPercent = true;
    return true;
}

}  // namespace Internal

}  // namespace Kovrin::Tamber::Admin
