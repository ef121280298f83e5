/*
 * Builds the power and thermal snapshots in Refresh(), while the getters hand out only the cached
 * results. Prepare() obtains the service and its constants, ReadIntent() takes one copy of the
 * broadcast, and ReadPower() combines both with the power-supply files; the thermal figures come
 * from the same broadcast copy. Prepare() has to succeed first, because ReadPower() dereferences
 * the property ids and compares against the status constants it fills. Each of these steps catches
 * its own exceptions, so a failed broadcast still leaves the service and the files to be read.
 */
#include "Tamber/Android/BatteryTelemetryProviderAndroid.h"

#include <cmath>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Android/NativeBridgeAndroid.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {

const Engine::TypeRegistrar<BatteryTelemetryProviderAndroid, BaseBatteryTelemetryProvider> androidType{
    BatteryTelemetryProviderAndroid::ClassName, "Tamber.Android"};

constexpr const char* BatteryManagerClass = "android.os.BatteryManager";
void Warn(const char* what, const std::exception& error) {
    Engine::Debug::LogWarning(std::string("[BatteryTelemetryProviderAndroid] ") + what + error.what());
}

}  // namespace

// A file holding 0 still counts as a number and ends the search, so later paths are not tried.
std::optional<double> BatteryTelemetryProviderAndroid::ReadFirst(std::span<const char* const> paths) const {
    for (const char* path : paths) {
        // relative_path() drops the leading slash; joining an absolute path would discard
        // _fileRoot. With the root "/tmp/t", "/sys/a" becomes "/tmp/t/sys/a".
        if (auto value = ReadNumberFile(_fileRoot / std::filesystem::path(path).relative_path())) return value;
    }
    return std::nullopt;
}

// Makes only what is still missing, so it is cheap to call at each refresh. On return, a non-null
// batteryManager means that the class, both property ids and the status constants are ready.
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
        // The flag is set after both reads, so an exception between them causes both to be read
        // again next time.
        if (!batteryStatusConstantsInitialized) {
            batteryStatusCharging = batteryManagerClass->GetStatic<std::int32_t>("BATTERY_STATUS_CHARGING");
            batteryStatusFull = batteryManagerClass->GetStatic<std::int32_t>("BATTERY_STATUS_FULL");
            batteryStatusConstantsInitialized = true;
        }
    } catch (const std::exception& error) {
        Warn("Failed to init BatteryManager: ", error);
        // Without its constants the service cannot be read: prepared again at the next refresh.
        batteryManager.Release();
        // The empty object is what tells Refresh() that preparation failed and tells the next
        // Prepare() to ask for the service again.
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
        // With a null receiver Android returns the current sticky broadcast and registers nothing,
        // so there is nothing to unregister.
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
        // An exception may come after some fields were filled; a new snapshot drops them, so
        // HasIntent is never true for a partial reading.
        return BatteryIntentSnapshot{};
    }
    return snapshot;
}

// Requires a completed Prepare(). The sources are tried from the most direct to the most derived,
// and the first usable one returns.
DevelopmentMonitoringPowerSnapshot BatteryTelemetryProviderAndroid::ReadPower(
    const BatteryIntentSnapshot& intent) const {
    using Mode = DevelopmentMonitoringPowerMode;
    try {
        const bool known = intent.HasIntent && intent.Status >= 0;
        const bool charging = known && (intent.Status == batteryStatusCharging || intent.Status == batteryStatusFull);
        const Mode live = !known ? Mode::LiveReading : charging ? Mode::LiveReadingCharging : Mode::LiveReadingDischarging;

        // The sign is dropped, so -2500000 micro-watts gives 2.5 W. A reading of 0 falls through
        // to the current instead of being reported as no draw.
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
        // Without a current there is nothing to multiply, so the voltage is not looked up and only
        // the charging state is reported.
        if (!milliAmps) {
            const Mode mode = !known ? Mode::Unavailable : charging ? Mode::Charging : Mode::Discharging;
            return {mode, 0, false, 0};
        }

        double milliVolts = 0;
        if (intent.VoltageMillivolts > 0) {
            milliVolts = intent.VoltageMillivolts;
        } else {
            if (const auto file = ReadFirst(BatteryVoltageNowPaths)) milliVolts = VoltageMilliVolts(*file);
            // Catches both a missing file, which leaves the initial 0, and a file that reads 0.
            if (!(milliVolts > 0)) milliVolts = NominalLiIonVoltageMilliVolts;
        }
        // A raw current of -1500000 becomes 1500 mA; at 4000 mV that is 1.5 x 4000 / 1000 = 6 W,
        // and at the nominal 3800 mV it is 5.7 W.
        const float watts = *milliAmps / 1000.0f * static_cast<float>(milliVolts) / 1000.0f;
        return {live, watts, true, *milliAmps};
    } catch (const std::exception& error) {
        Warn("Error reading power: ", error);
        return {};
    }
}

void BatteryTelemetryProviderAndroid::Refresh() {
    Prepare();
    // Both caches are cleared, so readings from an earlier refresh do not pass for current ones.
    if (batteryManager.IsNull()) {
        cachedPowerSnapshot = {};
        cachedThermalSnapshot = {};
        return;
    }
    const BatteryIntentSnapshot intent = ReadIntent();
    cachedPowerSnapshot = ReadPower(intent);
    cachedThermalSnapshot = {};
    // The test also rejects the -1 that stands for a missing extra. A value of 314 becomes 31.4
    // degrees.
    if (intent.HasIntent && intent.TemperatureTenthsCelsius > 0) {
        const float celsius = static_cast<float>(intent.TemperatureTenthsCelsius) / 10.0f;
        cachedThermalSnapshot.Mode = DevelopmentMonitoringThermalMode::DeviceTemperature;
        cachedThermalSnapshot.CpuTemperatureCelsius = celsius;
        cachedThermalSnapshot.GpuTemperatureCelsius = celsius;
    }
}

// The property ids and status constants are plain numbers that need no handle, so they are kept
// for the next Prepare(). The cached snapshots stay too, and the getters go on returning them.
void BatteryTelemetryProviderAndroid::Dispose() {
    batteryManager.Release();
    batteryManager = Java::JObject();
    batteryManagerClass.reset();
}

}  // namespace Kovrin::Tamber::Core::Internal
