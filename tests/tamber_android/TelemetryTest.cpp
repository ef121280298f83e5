/*
 * Checks battery, temperature and processor-use readings against fake Java services and a
 * power-supply folder tree in a temporary directory. For the battery, Refresh gathers the sources
 * and the getters return snapshots of what it found, so a test sets up the sources, refreshes and
 * then reads. Processor use is worked out from two successive samples instead. The knobs and
 * switches are shared with the Java stubs, so a change in the middle of a test shows in the next
 * answer.
 */
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "Tamber/Android/AssemblyLocatorAndroid.h"
#include "Tamber/Android/BatteryTelemetryProviderAndroid.h"
#include "Tamber/Android/CpuUtilizationProviderAndroid.h"
#include "Tamber/AndroidJava/DevicePresets.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using namespace Kovrin::Tamber::Core;
using namespace Kovrin::Tamber::Core::Internal;
using Mode = DevelopmentMonitoringPowerMode;

// Android's BatteryManager gives this value for a property the device does not support, so it must
// be taken as no reading and not as a huge current.
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();
// Property ids, used as keys into batteryProperties to say what getIntProperty answers.
constexpr std::int32_t CurrentNow = 2, CurrentAverage = 3;
constexpr std::int32_t Charging = 2, Discharging = 3, Full = 5;

// What the application context answers for the battery: the service (or a throw) and the sticky broadcast (or
// null, or a throw). The broadcast's extras are the device knobs' batteryExtras.
struct BatteryJava {
    std::optional<Java::JavaException> serviceThrows;
    // False makes registerReceiver return null, as when there is no sticky broadcast. The extras
    // stay set but cannot be reached.
    bool broadcast = true;
    std::optional<Java::JavaException> broadcastThrows;
};

class TelemetryTest : public AndroidTest {
protected:
    // The member initialisers run before this body, so the device presets are already installed
    // and the definitions below add to them or replace single methods.
    TelemetryTest() {
        device->batteryExtras = {};
        // A local copy of the shared pointer for the lambdas to capture by value. They share
        // ownership of the switches and do not depend on the fixture's this pointer.
        auto battery = this->battery;
        jvm.DefineClass("android.os.BatteryManager")
            .StaticField("BATTERY_PROPERTY_CURRENT_AVERAGE", CurrentAverage);
        jvm.DefineClass("android.content.IntentFilter").Ctor(1, [](const Java::JRef&, const Java::JArgs&) {});
        jvm.DefineClass(Presets::ContextClass)
            .Method("getSystemService", 1,
                    [battery](const Java::JRef&, const Java::JArgs& args) -> Java::JValue {
                        // Throws a copy, so the failure repeats on each call until the test resets
                        // the switch.
                        if (battery->serviceThrows) throw *battery->serviceThrows;
                        if (std::get<std::string>(args.at(0)) != "batterymanager") return {};
                        return Java::FakeJvm::MakeObject("android.os.BatteryManager");
                    })
            .Method("registerReceiver", 2, [battery](const Java::JRef&, const Java::JArgs& args) -> Java::JValue {
                if (battery->broadcastThrows) throw *battery->broadcastThrows;
                if (!std::holds_alternative<std::monostate>(args.at(0))) return {};  // only the sticky read
                if (!battery->broadcast) return {};
                return Java::FakeJvm::MakeObject(Presets::IntentClass);
            });
        std::filesystem::create_directories(root);
    }
    // The folder name is the same for all tests in one process, so files left behind would be read
    // by the next test.
    ~TelemetryTest() override { std::filesystem::remove_all(root); }

    // Writes a power-supply file under the test's root, e.g. File("bms/voltage_now", "3875432\n").
    void File(const std::string& name, const std::string& text) {
        const auto path = root / "sys/class/power_supply" / name;
        // An ofstream does not create missing folders; without this the write would fail silently
        // and the test would see no file.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void Broadcast(std::int32_t status, std::int32_t voltage = -1, std::int32_t temperature = -1) {
        // Replaces the whole map, so a voltage or temperature from an earlier call does not
        // linger. A value of -1 leaves the extra out altogether. The broadcast switch is not
        // touched here.
        device->batteryExtras = {{"status", status}};
        if (voltage != -1) device->batteryExtras["voltage"] = voltage;
        if (temperature != -1) device->batteryExtras["temperature"] = temperature;
    }
    DevelopmentMonitoringPowerSnapshot Power() {
        // Refreshes first, since the getter returns what the last refresh found. Tests then read
        // the thermal snapshot of that same refresh.
        provider.Refresh();
        return provider.GetPowerSnapshot();
    }

    std::shared_ptr<Presets::DeviceKnobs> device = Presets::InstallDevice(jvm);
    std::shared_ptr<BatteryJava> battery = std::make_shared<BatteryJava>();
    // The process id keeps test processes that run side by side out of each other's files. This
    // member must stay declared before provider, which is initialised from it.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("lexaline-battery-" + std::to_string(::getpid()));
    BatteryTelemetryProviderAndroid provider{root};
};

TEST_F(TelemetryTest, PowerComesFromThePowerFileThenTheCurrentPropertiesThenTheCurrentFiles) {
    // Signs are dropped, and large currents are taken as micro-amperes: -450000 becomes 450 mA,
    // and at 3900 mV that is 1.755 W. Small ones are kept as milliamperes: 1200 at 4000 mV is 4.8
    // W, and 9999 is still kept. The current file's -300000 gives 300 mA and 1.2 W. A power file
    // gives watts directly, -2500000 being 2.5 W, and then no current is reported. Without a
    // voltage 3.8 V is used, so 1000 mA is 3.8 W.
    const struct {
        const char* name;
        std::optional<std::int32_t> now, average;
        std::optional<std::int32_t> status;  // none: no broadcast
        std::int32_t voltage;                // broadcast millivolts, -1 none
        const char* currentFile;             // "folder/current_now" or ""
        const char* powerFile;               // "folder/power_now" or ""
        Mode mode;
        bool hasCurrent;
        float milliAmps, watts;
    } cases[] = {
        {"charging, micro-amperes", -450000, {}, Charging, 3900, "", "", Mode::LiveReadingCharging, true, 450, 1.755f},
        {"full counts as charging", 450000, {}, Full, 3900, "", "", Mode::LiveReadingCharging, true, 450, 1.755f},
        {"milliamperes kept", 1200, {}, Discharging, 4000, "", "", Mode::LiveReadingDischarging, true, 1200, 4.8f},
        {"INT_MIN then the average", IntMin, -9999, Discharging, 4000, "", "", Mode::LiveReadingDischarging, true,
         9999, 39.996f},
        {"INT_MIN and 0 reach the file", IntMin, 0, Charging, 4000, "Battery/current_now", "",
         Mode::LiveReadingCharging, true, 300, 1.2f},
        {"no current at all, charging", IntMin, 0, Charging, 4000, "", "", Mode::Charging, false, 0, 0},
        {"no current at all, discharging", 0, 0, Discharging, 4000, "", "", Mode::Discharging, false, 0, 0},
        {"no current, no broadcast", {}, {}, {}, -1, "", "", Mode::Unavailable, false, 0, 0},
        {"unknown status reads live", 500, {}, -1, 4000, "", "", Mode::LiveReading, true, 500, 2.0f},
        {"the power file first", 450000, {}, Charging, 3900, "", "bms/power_now", Mode::LiveReadingCharging, false,
         0, 2.5f},
        {"no voltage: nominal", 1000, {}, Discharging, -1, "", "", Mode::LiveReadingDischarging, true, 1000, 3.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A file from an earlier row would decide later ones: the power file comes first, so it
        // would also answer for the last row, which expects 3.8 W from the current property.
        std::filesystem::remove_all(root / "sys");
        device->batteryProperties.clear();
        if (c.now) device->batteryProperties[CurrentNow] = *c.now;
        if (c.average) device->batteryProperties[CurrentAverage] = *c.average;
        // A row without a status gets no broadcast at all, which differs from the row whose status
        // is -1: there the broadcast arrives but tells neither charging nor discharging.
        battery->broadcast = c.status.has_value();
        if (c.status) Broadcast(*c.status, c.voltage);
        // The first character is tested, so an empty name writes no file. Both texts are negative
        // to show that the magnitude is used, and just one ends in a newline, so both endings are
        // covered.
        if (*c.currentFile) File(c.currentFile, "-300000\n");
        if (*c.powerFile) File(c.powerFile, "-2500000");

        const DevelopmentMonitoringPowerSnapshot power = Power();
        EXPECT_EQ(power.Mode, c.mode);
        EXPECT_EQ(power.HasCurrentMilliAmps, c.hasCurrent);
        EXPECT_FLOAT_EQ(power.CurrentMilliAmps, c.milliAmps);
        EXPECT_FLOAT_EQ(power.Watts, c.watts);
    }
    // Absent properties, files and broadcasts are ordinary on a device, so none of these rows may
    // log a warning.
    EXPECT_TRUE(log.Texts(Engine::LogType::Warning).empty());
}

TEST_F(TelemetryTest, AVoltageFileIsNormalisedToWholeMillivoltsHalfToEven) {
    // 1000 mA, so the watts show the millivolts used.
    device->batteryProperties[CurrentNow] = 1000;
    // No voltage in the broadcast; otherwise the files below would not be consulted.
    Broadcast(Discharging);
    // 3875432 micro-volts is 3875.432 mV and rounds to 3875. The two halves tell the rounding
    // modes apart: 3875.5 goes up to the even 3876 and 3874.5 goes down to the even 3874, where
    // rounding halves up would give 3875. The text -4.2e6 gives 4200 mV.
    const struct {
        const char* file;
        const char* text;
        float watts;
    } cases[] = {
        {"battery/voltage_now", "3875432", 3.875f},  // micro-volts
        {"battery/voltage_now", "3875.5", 3.876f},
        {"battery/voltage_now", "3874.5", 3.874f},
        {"main/voltage_now", " +3899.6 \n", 3.9f},      // the last folder, white space and sign
        {"bms/voltage_now", "-4.2e6", 4.2f},            // absolute value
        {"battery/voltage_now", "0.4", 3.8f},           // rounds to 0: nominal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::filesystem::remove_all(root / "sys");
        File(c.file, c.text);
        EXPECT_FLOAT_EQ(Power().Watts, c.watts);
    }
    // The broadcast's voltage comes before any file.
    Broadcast(Discharging, 4100);
    // The file holding 0.4 is still in place, so 3.8 W here would mean that the broadcast's 4100
    // mV had been passed over.
    EXPECT_FLOAT_EQ(Power().Watts, 4.1f);
}

TEST_F(TelemetryTest, UnreadablePowerSupplyFilesAreSkippedLikeMissingOnes) {
    device->batteryProperties[CurrentNow] = 1000;
    Broadcast(Discharging);
    // The number has to fill the text, so 12abc and the grouped digits are refused instead of
    // being read up to the first odd character. The words nan and inf are not finite, and both
    // 1e400 and the 5000 sevens are beyond the range of a double.
    for (const std::string& text : std::vector<std::string>{"", "abc", "12abc", "3,875,432", "nan", "inf", "1e400",
                                                            "--5", std::string(5000, '7')}) {
        // Keeps the failure message short for the 5000-digit text.
        SCOPED_TRACE(text.substr(0, 12));
        std::filesystem::remove_all(root / "sys");
        File("battery/voltage_now", text);
        // 3.8 W from 1000 mA means the nominal voltage was used, so the file gave nothing.
        EXPECT_FLOAT_EQ(Power().Watts, 3.8f);
        // The next folder in the list is tried.
        File("Battery/voltage_now", "4000000");
        // The bad file is still there under the lower-case folder, so 4.0 W shows that the search
        // went on past it. The two folder names differ in case alone.
        EXPECT_FLOAT_EQ(Power().Watts, 4.0f);
    }
    // A folder where a file should be.
    std::filesystem::remove_all(root / "sys");
    std::filesystem::create_directories(root / "sys/class/power_supply/battery/voltage_now");
    // The path exists but cannot be read as text, so finding it must not end the search or raise
    // an error.
    EXPECT_FLOAT_EQ(Power().Watts, 3.8f);
}

TEST(BatteryReadingsTest, ACurrentTooSmallForSinglePrecisionIsNoReading) {
    // A fuzzed power-supply file: the number reads, but as a float it is 0.
    const std::optional<double> raw = BatteryTelemetryProviderAndroid::ParseNumberText(std::string(34, '\n') + "5E-75");
    // Leading newlines are skipped and the value fits a double. The check stops the test on
    // failure because the next line dereferences the result.
    ASSERT_TRUE(raw.has_value());
    EXPECT_FALSE(BatteryTelemetryProviderAndroid::CurrentMilliAmps(*raw).has_value());
    // The smallest positive float is about 1.4e-45, so 1e-46 becomes 0 in single precision,
    // whatever its sign. 1e-30 still fits and is returned unchanged, without scaling.
    EXPECT_FALSE(BatteryTelemetryProviderAndroid::CurrentMilliAmps(-1e-46).has_value());
    EXPECT_FLOAT_EQ(*BatteryTelemetryProviderAndroid::CurrentMilliAmps(1e-30), 1e-30f);
}

TEST_F(TelemetryTest, TheBroadcastTemperatureGivesBothTemperatures) {
    // The broadcast gives tenths of a degree: 312 is 31.2 degrees Celsius. This one value fills
    // both the CPU and the GPU field.
    Broadcast(Discharging, 3900, 312);
    provider.Refresh();
    DevelopmentMonitoringThermalSnapshot thermal = provider.GetThermalSnapshot();
    EXPECT_EQ(thermal.Mode, DevelopmentMonitoringThermalMode::DeviceTemperature);
    EXPECT_FLOAT_EQ(thermal.CpuTemperatureCelsius, 31.2f);
    EXPECT_FLOAT_EQ(thermal.GpuTemperatureCelsius, 31.2f);

    // A temperature of 0 is handled as no reading, the same as a missing extra.
    Broadcast(Discharging, 3900, 0);
    provider.Refresh();
    EXPECT_EQ(provider.GetThermalSnapshot().Mode, DevelopmentMonitoringThermalMode::Unavailable);
    Broadcast(Discharging, 3900, 312);
    // The extras still hold 312, but with a null intent they must not show up in the snapshot.
    battery->broadcast = false;
    provider.Refresh();
    thermal = provider.GetThermalSnapshot();
    EXPECT_EQ(thermal.Mode, DevelopmentMonitoringThermalMode::Unavailable);
    EXPECT_FLOAT_EQ(thermal.CpuTemperatureCelsius, 0);
}

TEST_F(TelemetryTest, JavaFailuresEndInUnavailableSnapshotsAndWarnings) {
    device->batteryProperties[CurrentNow] = 1000;
    Broadcast(Charging, 4000, 300);

    // No battery service: both unavailable, and the service is asked again at the next refresh.
    battery->serviceThrows = Java::JavaException("java.lang.SecurityException", "denied");
    // The processor of the result is Power(), which refreshes; the thermal check after it reads
    // the same failed refresh. The same provider goes on to recover below, so a failure must not
    // be remembered for good.
    EXPECT_EQ(Power().Mode, Mode::Unavailable);
    EXPECT_EQ(provider.GetThermalSnapshot().Mode, DevelopmentMonitoringThermalMode::Unavailable);
    EXPECT_TRUE(log.Contains("[BatteryTelemetryProviderAndroid] Failed to init BatteryManager: "
                             "java.lang.SecurityException: denied"));
    battery->serviceThrows.reset();
    EXPECT_EQ(Power().Mode, Mode::LiveReadingCharging);

    // The broadcast fails: the state is unknown, the current still reads.
    battery->broadcastThrows = Java::JavaException("java.lang.IllegalStateException", "receiver");
    // The fake extras still say charging, but the broadcast that carries them threw, so the mode
    // names no direction.
    EXPECT_EQ(Power().Mode, Mode::LiveReading);
    EXPECT_EQ(provider.GetThermalSnapshot().Mode, DevelopmentMonitoringThermalMode::Unavailable);
    EXPECT_TRUE(log.Contains("[BatteryTelemetryProviderAndroid] Error reading battery intent: "));
    battery->broadcastThrows.reset();

    // The property read fails: the power is unavailable, the temperature still reads.
    jvm.DefineClass("android.os.BatteryManager")
        .Method("getIntProperty", 1, [](const Java::JRef&, const Java::JArgs&) -> Java::JValue {
            throw Java::JavaException("java.lang.RuntimeException", "dead object");
        });
    const DevelopmentMonitoringPowerSnapshot power = Power();
    // The broadcast says charging here, yet the mode is not the plain Charging that the table
    // expects when no current is found: a property read that throws gives up the whole power
    // reading.
    EXPECT_EQ(power.Mode, Mode::Unavailable);
    EXPECT_FLOAT_EQ(power.Watts, 0);
    EXPECT_EQ(provider.GetThermalSnapshot().Mode, DevelopmentMonitoringThermalMode::DeviceTemperature);
    EXPECT_TRUE(log.Contains("[BatteryTelemetryProviderAndroid] Error reading power: "
                             "java.lang.RuntimeException: dead object"));
}

TEST_F(TelemetryTest, DisposeReleasesTheBatteryHandlesAndTheNextRefreshMakesThemAgain) {
    device->batteryProperties[CurrentNow] = 1000;
    Broadcast(Charging, 4000);
    EXPECT_EQ(Power().Mode, Mode::LiveReadingCharging);
    EXPECT_EQ(jvm.LiveHandles("android.os.BatteryManager"), 2);  // the service and the class
    // The broadcast's intent and the filter are let go within each refresh, while the service and
    // its class are held for the next one.
    EXPECT_EQ(jvm.LiveHandles(Presets::IntentClass), 0);
    EXPECT_EQ(jvm.LiveHandles("android.content.IntentFilter"), 0);
    provider.Dispose();
    EXPECT_EQ(jvm.LiveHandles("android.os.BatteryManager"), 0);
    EXPECT_EQ(Power().Mode, Mode::LiveReadingCharging);
    // One request before Dispose and one after it. The held service is dropped for good and not
    // revived.
    EXPECT_EQ(jvm.Calls(Presets::ContextClass, "getSystemService"), 2);
    // The constants were read once.
    EXPECT_EQ(jvm.Calls("android.os.BatteryManager", "BATTERY_STATUS_CHARGING"), 1);
}

TEST_F(TelemetryTest, ProcessorUseIsCpuTimeOverElapsedTimeAndCores) {
    CpuUtilizationProviderAndroid cpu;
    // The core count is static and depends on the machine. It is fixed at 4 for the sums below and
    // put back at the end, since other tests share it.
    const int cores = CpuUtilizationProviderAndroid::ProcessorCount;
    CpuUtilizationProviderAndroid::ProcessorCount = 4;
    float percent = -1;
    device->elapsedCpuTime = 2000;
    device->elapsedRealtime = 10000;
    cpu.Reset();
    // The first call after Reset has no earlier sample to compare with. It stores one, answers
    // false and overwrites the -1 with 0.
    EXPECT_FALSE(cpu.TryGetCpuUtilization(percent));
    EXPECT_EQ(percent, 0);
    // 500 ms of CPU time in 1000 ms on 4 cores is 500 / 4000, or 12.5 percent. Only the
    // differences matter, not the starting values.
    device->elapsedCpuTime += 500;
    device->elapsedRealtime += 1000;
    EXPECT_TRUE(cpu.TryGetCpuUtilization(percent));
    EXPECT_FLOAT_EQ(percent, 12.5f);

    // No elapsed time: no reading. More CPU than the cores had: 100.
    EXPECT_FALSE(cpu.TryGetCpuUtilization(percent));
    // 9000 ms against the 4000 ms that four cores offer would be 225 percent, so the result is
    // capped.
    device->elapsedCpuTime += 9000;
    device->elapsedRealtime += 1000;
    EXPECT_TRUE(cpu.TryGetCpuUtilization(percent));
    EXPECT_FLOAT_EQ(percent, 100);

    // After Reset the pair starts again; after Dispose fresh handles read on.
    cpu.Reset();
    EXPECT_FALSE(cpu.TryGetCpuUtilization(percent));
    // Dispose releases the Java handles but keeps the last sample, so the next call gives a
    // reading at once, unlike the one after Reset.
    cpu.Dispose();
    EXPECT_EQ(jvm.LiveHandles("android.os.Process"), 0);
    EXPECT_EQ(jvm.LiveHandles("android.os.SystemClock"), 0);
    device->elapsedCpuTime += 100;
    device->elapsedRealtime += 100;
    // 100 ms of CPU time in 100 ms on one core is 100 percent. Used as it stands, 0 would be a
    // division by zero.
    CpuUtilizationProviderAndroid::ProcessorCount = 0;  // counts as one core
    EXPECT_TRUE(cpu.TryGetCpuUtilization(percent));
    EXPECT_FLOAT_EQ(percent, 100);

    // A Java failure answers false and 0 instead of reaching the monitor.
    jvm.DefineClass("android.os.Process").Static("getElapsedCpuTime", 0, [](const Java::JArgs&) -> Java::JValue {
        throw Java::JavaException("java.lang.RuntimeException", "gone");
    });
    EXPECT_FALSE(cpu.TryGetCpuUtilization(percent));
    // The variable held 100 from the reading before, so 0 shows that a failure overwrites it.
    EXPECT_EQ(percent, 0);
    EXPECT_TRUE(log.Contains("[CpuUtilizationProviderAndroid] Error reading CPU time: "));
    // The checks in this test do not stop it when they fail, so this line is still reached and the
    // real core count comes back.
    CpuUtilizationProviderAndroid::ProcessorCount = cores;
}

TEST_F(TelemetryTest, TheAndroidLocatorNamesBothProviders) {
    // The locator is chosen by the platform word and names provider types; it does not hand out
    // instances.
    const auto locator = ReflectionHelper::CreateAssemblyLocator("Android");
    EXPECT_EQ(locator->BatteryTelemetryProvider().FullName(), BatteryTelemetryProviderAndroid::ClassName);
    EXPECT_EQ(locator->CpuUtilizationProvider().FullName(), CpuUtilizationProviderAndroid::ClassName);
    const auto battery = locator->BatteryTelemetryProvider().CreateAs<BaseBatteryTelemetryProvider>();
    // Creates an instance through the locator as well, since matching names alone would not show
    // that the named type can be made.
    EXPECT_NE(dynamic_cast<BatteryTelemetryProviderAndroid*>(battery.get()), nullptr);
    // Any other platform word keeps its own providers.
    const auto other = ReflectionHelper::CreateAssemblyLocator("Placeholder");
    EXPECT_NE(other->BatteryTelemetryProvider().FullName(), BatteryTelemetryProviderAndroid::ClassName);
    EXPECT_NE(other->CpuUtilizationProvider().FullName(), CpuUtilizationProviderAndroid::ClassName);
}

}  // namespace
}  // namespace AndroidTesting
