#include "Tamber/Android/BatteryTelemetryProviderAndroid.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Android/NativeBridgeAndroid.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {

const Engine::TypeRegistrar<BatteryTelemetryProviderAndroid, BaseBatteryTelemetryProvider> androidType{
    BatteryTelemetryProviderAndroid::ClassName, "Tamber.Android"};

constexpr const char* BatteryManagerClass = "android.os.BatteryManager";
// Longer than any kernel attribute; a longer "file" is not one.
constexpr std::uintmax_t MaxFileBytes = 4096;

void Warn(const char* what, const std::exception& error) {
    Engine::Debug::LogWarning(std::string("[BatteryTelemetryProviderAndroid] ") + what + error.what());
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<float> BatteryTelemetryProviderAndroid::CurrentMilliAmps(double raw) {
    if (raw == 0 || raw == static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::nullopt;
    double value = std::fabs(raw);
    if (value >= 10000) value /= 1000;  // micro-amperes
    if (!(value > 0)) return std::nullopt;
    return static_cast<float>(value);
}

double BatteryTelemetryProviderAndroid::VoltageMilliVolts(double raw) {
    double value = std::fabs(raw);
    if (value >= 100000) value /= 1000;  // micro-volts
    return std::nearbyint(value);        // the default rounding mode: half to even
}

std::optional<double> BatteryTelemetryProviderAndroid::ReadNumberFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > MaxFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) return std::nullopt;

    std::size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    if (begin < end && text[begin] == '+') ++begin;
    if (begin == end) return std::nullopt;
    double value = 0;
    const char* last = text.data() + end;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, last, value);
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> BatteryTelemetryProviderAndroid::ReadFirst(std::span<const char* const> paths) const {
    for (const char* path : paths) {
        if (auto value = ReadNumberFile(_fileRoot / std::filesystem::path(path).relative_path())) return value;
    }
    return std::nullopt;
}

void BatteryTelemetryProviderAndroid::Prepare() {
    try {
        if (batteryManager.IsNull()) {
            batteryManager =
                NativeBridgeAndroid::Context().Call<Java::JObject>("getSystemService", {std::string("batterymanager")});
        }
        if (batteryManager.IsNull()) return;
        if (!batteryManagerClass) batteryManagerClass.emplace(BatteryManagerClass);
        if (!batteryPropertyCurrentNow || !batteryPropertyCurrentAvg) {
            batteryPropertyCurrentNow = batteryManagerClass->GetStatic<std::int32_t>("BATTERY_PROPERTY_CURRENT_NOW");
            batteryPropertyCurrentAvg =
                batteryManagerClass->GetStatic<std::int32_t>("BATTERY_PROPERTY_CURRENT_AVERAGE");
        }
        if (!batteryStatusConstantsInitialized) {
            batteryStatusCharging = batteryManagerClass->GetStatic<std::int32_t>("BATTERY_STATUS_CHARGING");
            batteryStatusFull = batteryManagerClass->GetStatic<std::int32_t>("BATTERY_STATUS_FULL");
            batteryStatusConstantsInitialized = true;
        }
    } catch (const std::exception& error) {
        Warn("Failed to init BatteryManager: ", error);
        // Without its constants the service cannot be read: prepared again at the next refresh.
        batteryManager.Release();
        batteryManager = Java::JObject();
        batteryPropertyCurrentNow.reset();
        batteryPropertyCurrentAvg.reset();
    }
}

BatteryTelemetryProviderAndroid::BatteryIntentSnapshot BatteryTelemetryProviderAndroid::ReadIntent() const {
    BatteryIntentSnapshot snapshot;
    try {
        const Java::JObject filter =
            Java::JObject::New("android.content.IntentFilter", {std::string("android.intent.action.BATTERY_CHANGED")});
        const Java::JObject intent =
            NativeBridgeAndroid::Context().Call<Java::JObject>("registerReceiver", {Java::JValue{}, filter.Value()});
        if (intent.IsNull()) return snapshot;
        const auto extra = [&intent](const char* name) {
            return intent.Call<std::int32_t>("getIntExtra", {std::string(name), std::int32_t{-1}});
        };
        snapshot.VoltageMillivolts = extra("voltage");
        snapshot.Status = extra("status");
        snapshot.TemperatureTenthsCelsius = extra("temperature");
        snapshot.HasIntent = true;
    } catch (const std::exception& error) {
        Warn("Error reading battery intent: ", error);
        return BatteryIntentSnapshot{};
    }
    return snapshot;
}

DevelopmentMonitoringPowerSnapshot BatteryTelemetryProviderAndroid::ReadPower(
    const BatteryIntentSnapshot& intent) const {
    using Mode = DevelopmentMonitoringPowerMode;
    try {
        const bool known = intent.HasIntent && intent.Status >= 0;
        const bool charging = known && (intent.Status == batteryStatusCharging || intent.Status == batteryStatusFull);
        const Mode live = !known ? Mode::LiveReading : charging ? Mode::LiveReadingCharging : Mode::LiveReadingDischarging;

        if (const auto microWatts = ReadFirst(BatteryPowerNowPaths)) {
            const double watts = std::fabs(*microWatts) / 1'000'000.0;
            if (watts > 0) return {live, static_cast<float>(watts), false, 0};
        }

        const std::int32_t now = batteryManager.Call<std::int32_t>("getIntProperty", {*batteryPropertyCurrentNow});
        const std::int32_t average = batteryManager.Call<std::int32_t>("getIntProperty", {*batteryPropertyCurrentAvg});
        std::optional<float> milliAmps = CurrentMilliAmps(now);
        if (!milliAmps) milliAmps = CurrentMilliAmps(average);
        if (!milliAmps) {
            if (const auto file = ReadFirst(BatteryCurrentNowPaths)) milliAmps = CurrentMilliAmps(*file);
        }
        if (!milliAmps) {
            const Mode mode = !known ? Mode::Unavailable : charging ? Mode::Charging : Mode::Discharging;
            return {mode, 0, false, 0};
        }

        double milliVolts = 0;
        if (intent.VoltageMillivolts > 0) {
            milliVolts = intent.VoltageMillivolts;
        } else {
            if (const auto file = ReadFirst(BatteryVoltageNowPaths)) milliVolts = VoltageMilliVolts(*file);
            if (!(milliVolts > 0)) milliVolts = NominalLiIonVoltageMilliVolts;
        }
        const float watts = *milliAmps / 1000.0f * static_cast<float>(milliVolts) / 1000.0f;
        return {live, watts, true, *milliAmps};
    } catch (const std::exception& error) {
        Warn("Error reading power: ", error);
        return {};
    }
}

void BatteryTelemetryProviderAndroid::Refresh() {
    Prepare();
    if (batteryManager.IsNull()) {
        cachedPowerSnapshot = {};
        cachedThermalSnapshot = {};
        return;
    }
    const BatteryIntentSnapshot intent = ReadIntent();
    cachedPowerSnapshot = ReadPower(intent);
    cachedThermalSnapshot = {};
    if (intent.HasIntent && intent.TemperatureTenthsCelsius > 0) {
        const float celsius = static_cast<float>(intent.TemperatureTenthsCelsius) / 10.0f;
        cachedThermalSnapshot.Mode = DevelopmentMonitoringThermalMode::DeviceTemperature;
        cachedThermalSnapshot.CpuTemperatureCelsius = celsius;
        cachedThermalSnapshot.GpuTemperatureCelsius = celsius;
    }
}

void BatteryTelemetryProviderAndroid::Dispose() {
    batteryManager.Release();
    batteryManager = Java::JObject();
    batteryManagerClass.reset();
}

}  // namespace Kovrin::Tamber::Core::Internal
