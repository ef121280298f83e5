/*
 * Puts scripted answers behind the hooks of DevelopmentMonitoringEngine, so that a test decides
 * what the telemetry reads by assigning to the fixture's fields. SetUp installs the hooks, and the
 * code under test then calls back into the two scripted providers, which also count the calls for
 * the assertions. TearDown first releases the consumers a test left behind and only then resets
 * the hooks.
 */
#pragma once
// Scripted providers and engine facts for the development-monitoring tests: a player on the manual clock, the
// battery level and status set by hand, a power/thermal provider and a processor provider that answer what the test
// says and count their calls.

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/Build.h"
#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringTelemetry.h"
#include "tests/support/TestDriver.h"

namespace MonitoringTest {

using namespace Kovrin::Tamber::Admin;

struct ScriptedBattery : Kovrin::Tamber::Core::Internal::BaseBatteryTelemetryProvider {
    DevelopmentMonitoringPowerSnapshot power;
    DevelopmentMonitoringThermalSnapshot thermal;
    int refreshes = 0;
    int disposals = 0;
    void Refresh() override { ++refreshes; }
    DevelopmentMonitoringPowerSnapshot GetPowerSnapshot() override { return power; }
    DevelopmentMonitoringThermalSnapshot GetThermalSnapshot() override { return thermal; }
    void Dispose() override { ++disposals; }
};

struct ScriptedCpu : Kovrin::Tamber::Core::Internal::BaseCpuUtilizationProvider {
    bool available = false;
    float percent = 0;
    int resets = 0;
    int asks = 0;
    void Reset() override { ++resets; }
    bool TryGetCpuUtilization(float& value) override {
        ++asks;
        // Overwrites the caller's value with 0 while unavailable, so setting percent alone has no
        // effect until available is true.
        value = available ? percent : 0;
        return available;
    }
};

class MonitoringFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::BuildInfo::Current() = Engine::BuildInfo{};
        DevelopmentMonitoringEngine::Reset();
        // The hooks capture this and read the fields when called, so a later assignment in a test
        // counts without installing them again. They must not be called once the fixture is gone.
        DevelopmentMonitoringEngine::BatteryProvider = [this] { return battery; };
        DevelopmentMonitoringEngine::CpuProvider = [this] { return cpu; };
        DevelopmentMonitoringEngine::BatteryLevel = [this] { return level; };
        DevelopmentMonitoringEngine::BatteryStatus = [this] { return status; };
    }
    void TearDown() override {
        // The consumer count is static and outlives a test. A panel still enabled at the end holds
        // one, which would leak into the next test's counts.
        while (DevelopmentMonitoringTelemetryCoordinator::ConsumerCount() > 0) {
            DevelopmentMonitoringTelemetryCoordinator::ReleaseConsumer();
        }
        DevelopmentMonitoringEngine::Reset();
        Engine::BuildInfo::Current() = Engine::BuildInfo{};
    }

    Engine::Testing::TestDriver driver;
    std::shared_ptr<ScriptedBattery> battery = std::make_shared<ScriptedBattery>();
    std::shared_ptr<ScriptedCpu> cpu = std::make_shared<ScriptedCpu>();
    // A negative level means that no battery level is known.
    float level = -1;
    DevelopmentMonitoringBatteryStatus status = DevelopmentMonitoringBatteryStatus::Unknown;
};

}  // namespace MonitoringTest
