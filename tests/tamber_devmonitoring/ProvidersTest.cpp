// The Linux providers: the processor use from scripted clocks, the power-supply folder read into power, thermal and
// battery readings, and the locator's answer on Linux.

#include <gtest/gtest.h>

#include <fstream>

#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/DevelopmentMonitoring/LinuxProviders.h"
#include "tests/support/TestDriver.h"

namespace MonitoringTest {
namespace {

using namespace Kovrin::Tamber::Admin;
using Internal::BatteryTelemetryProviderLinux;
using Internal::CpuUtilizationProviderLinux;

TEST(CpuProviderTest, CpuTimeOverRealTimeAndCores) {
    double cpuMs = 0, realMs = 1000;
    // Both clocks are captured by reference, so raising the two variables is all it takes to move
    // time on.
    CpuUtilizationProviderLinux provider([&] { return cpuMs; }, [&] { return realMs; }, 4);
    // Starts away from 0 so that the check below shows that a failed reading still writes the
    // value.
    float percent = 5;
    EXPECT_FALSE(provider.TryGetCpuUtilization(percent));  // the first reading after a reset
    EXPECT_EQ(percent, 0);
    const struct {
        double cpuDelta, realDelta;
        bool ok;
        float percent;
    } steps[] = {
        {200, 1000, true, 5},     // 200 / (1000 x 4)
        {10, 0, true, 5},         // no real time passed: the last value
        {3990, 1000, true, 100},  // from the reading before (4000 ms over 1000 ms x 4), clamped
        {-10, 1000, true, 0},     // a clock going back reads as 0
        {50, 100, true, 12.5f},   // 50 / (100 x 4)
    };
    // The steps build on each other and cannot be reordered. The 10 ms added while no real time
    // passed are not lost: 10 + 3990 = 4000 ms over 1000 ms x 4 cores is exactly 100%, whereas
    // 3990 alone would give 99.75. After the clock went back, the last step counts from the lower
    // value: 50 / 400 is 12.5%, not 40 / 400.
    for (const auto& step : steps) {
        cpuMs += step.cpuDelta;
        realMs += step.realDelta;
        EXPECT_EQ(provider.TryGetCpuUtilization(percent), step.ok);
        EXPECT_NEAR(percent, step.percent, 1e-4);
    }
    // A reset drops the earlier reading, so the next call has nothing to subtract from and fails
    // like the very first one.
    provider.Reset();
    EXPECT_FALSE(provider.TryGetCpuUtilization(percent));

    // With a core count of 0 the divisor is taken as 1: 10 ms over 100 ms is 10%.
    CpuUtilizationProviderLinux noCores([&] { return cpuMs; }, [&] { return realMs; }, 0);
    noCores.TryGetCpuUtilization(percent);
    cpuMs += 10;
    realMs += 100;
    EXPECT_TRUE(noCores.TryGetCpuUtilization(percent));
    EXPECT_NEAR(percent, 10, 1e-4);  // at least one core
}

// Replaces the whole content and ends it with a newline, which the reader has to cope with. The
// stream is a temporary and closes at the end of the statement, so the next Refresh sees the new
// text.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text << "\n";
}

TEST(BatteryProviderTest, ReadsThePowerSupplyFolder) {
    Engine::Testing::TempDir dir;
    const std::filesystem::path root = dir.String();
    Write(root / "AC" / "type", "Mains");
    Write(root / "AC" / "online", "1");
    BatteryTelemetryProviderLinux provider(root);
    provider.Refresh();
    EXPECT_EQ(provider.GetPowerSnapshot().Mode, DevelopmentMonitoringPowerMode::Unavailable);  // no battery entry
    EXPECT_EQ(provider.GetThermalSnapshot().Mode, DevelopmentMonitoringThermalMode::Unavailable);

    const std::filesystem::path bat = root / "BAT0";
    Write(bat / "type", "Battery");
    Write(bat / "status", "Discharging");
    Write(bat / "capacity", "76");
    // The files hold millionths and tenths: 350400 is 350.4 mA, 4000000 is 4 V, and 0.3504 A x 4 V
    // = 1.4016 W. The temperature 312 stands for 31.2 degrees.
    Write(bat / "current_now", "350400");
    Write(bat / "voltage_now", "4000000");
    Write(bat / "temp", "312");
    provider.Refresh();
    DevelopmentMonitoringPowerSnapshot power = provider.GetPowerSnapshot();
    EXPECT_EQ(power.Mode, DevelopmentMonitoringPowerMode::LiveReadingDischarging);
    EXPECT_TRUE(power.HasCurrentMilliAmps);
    EXPECT_NEAR(power.CurrentMilliAmps, 350.4, 1e-3);
    EXPECT_NEAR(power.Watts, 1.4016, 1e-4);  // current x voltage
    EXPECT_EQ(provider.GetThermalSnapshot().Mode, DevelopmentMonitoringThermalMode::DeviceTemperature);
    EXPECT_NEAR(provider.GetThermalSnapshot().CpuTemperatureCelsius, 31.2, 1e-4);

    // Reads the same folder without the provider, because level and status are not part of its
    // power and thermal snapshots. The capacity of 76 becomes the fraction 0.76.
    const PowerSupplyReading reading = PowerSupplyReader(root).ReadBattery();
    EXPECT_NEAR(reading.Level, 0.76, 1e-6);
    EXPECT_EQ(reading.Status, DevelopmentMonitoringBatteryStatus::Discharging);

    // A full battery is reported with the charging mode. The current is still there, so 2.5 W
    // shows that power_now wins over a value worked out from the current.
    Write(bat / "status", "Full");
    Write(bat / "power_now", "2500000");
    std::filesystem::remove(bat / "voltage_now");
    provider.Refresh();
    power = provider.GetPowerSnapshot();
    EXPECT_EQ(power.Mode, DevelopmentMonitoringPowerMode::LiveReadingCharging);
    EXPECT_NEAR(power.Watts, 2.5, 1e-6);  // a direct power reading first

    std::filesystem::remove(bat / "power_now");
    provider.Refresh();
    // With neither power nor voltage, 3800 mV is assumed: 350.4 mA x 3800 mV / 1e6 = about 1.33 W.
    EXPECT_NEAR(provider.GetPowerSnapshot().Watts, 350.4 * 3800 / 1e6, 1e-4);  // the nominal voltage

    // Without a current or power value there is no live reading, and the status alone chooses the
    // mode. A temperature that is not a number makes the thermal reading unavailable instead of 0
    // degrees.
    std::filesystem::remove(bat / "current_now");
    Write(bat / "status", "Charging");
    Write(bat / "temp", "garbage");
    provider.Refresh();
    EXPECT_EQ(provider.GetPowerSnapshot().Mode, DevelopmentMonitoringPowerMode::Charging);
    EXPECT_EQ(provider.GetThermalSnapshot().Mode, DevelopmentMonitoringThermalMode::Unavailable);
    Write(bat / "status", "Unknown");
    provider.Refresh();
    EXPECT_EQ(provider.GetPowerSnapshot().Mode, DevelopmentMonitoringPowerMode::Unavailable);

    // A folder that does not exist is reported as no battery, not as an error.
    EXPECT_FALSE(PowerSupplyReader(root / "missing").ReadBattery().Present);
}

TEST(LinuxLocatorTest, AnswersTheLinuxProviders) {
    using Kovrin::Tamber::Core::Internal::ReflectionHelper;
    // This test runs without the fixture, so it puts the build facts back to their defaults itself
    // before asking for the services.
    Engine::BuildInfo::Current() = Engine::BuildInfo{};
    auto battery = ReflectionHelper::GetServiceInstance<Kovrin::Tamber::Core::Internal::BaseBatteryTelemetryProvider>();
    auto cpu = ReflectionHelper::GetServiceInstance<Kovrin::Tamber::Core::Internal::BaseCpuUtilizationProvider>();
    EXPECT_NE(dynamic_cast<BatteryTelemetryProviderLinux*>(battery.get()), nullptr);
    EXPECT_NE(dynamic_cast<CpuUtilizationProviderLinux*>(cpu.get()), nullptr);
    float percent = 0;
    EXPECT_FALSE(cpu->TryGetCpuUtilization(percent));  // the process's own clocks: a first reading
}

}  // namespace
}  // namespace MonitoringTest
