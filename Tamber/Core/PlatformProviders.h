#pragma once
// The platform services of the SDK core: the device's auto-rotate setting and the development monitoring's battery
// and processor readings, each with the placeholder that is safe everywhere.

#include "Tamber/Core/DevelopmentMonitoringRecords.h"

namespace Kovrin::Tamber::Core {
using Admin::DevelopmentMonitoringPowerMode;
using Admin::DevelopmentMonitoringPowerSnapshot;
using Admin::DevelopmentMonitoringThermalMode;
using Admin::DevelopmentMonitoringThermalSnapshot;
}  // namespace Kovrin::Tamber::Core

namespace Kovrin::Tamber::Core::Internal {

class BaseAutoRotationDetector {
public:
    virtual ~BaseAutoRotationDetector() = default;
    // The device's system auto-rotate setting is on.
    virtual bool AutoRotationEnabled() const = 0;
};

class AutoRotationDetectorPlaceholder : public BaseAutoRotationDetector {
public:
    bool AutoRotationEnabled() const override { return true; }
};

class BaseBatteryTelemetryProvider {
public:
    virtual ~BaseBatteryTelemetryProvider() = default;
    virtual void Refresh() = 0;
    virtual DevelopmentMonitoringPowerSnapshot GetPowerSnapshot() = 0;
    virtual DevelopmentMonitoringThermalSnapshot GetThermalSnapshot() = 0;
    virtual void Dispose() {}
};

// No readings: both snapshots say "unavailable" ("editor unavailable" inside the editor), every number 0.
class BatteryTelemetryProviderPlaceholder : public BaseBatteryTelemetryProvider {
public:
    void Refresh() override {}
    DevelopmentMonitoringPowerSnapshot GetPowerSnapshot() override;
    DevelopmentMonitoringThermalSnapshot GetThermalSnapshot() override;
};

class BaseCpuUtilizationProvider {
public:
    virtual ~BaseCpuUtilizationProvider() = default;
    virtual void Reset() = 0;
    // True and the utilisation in per cent when a reading is available.
    virtual bool TryGetCpuUtilization(float& cpuPercent) = 0;
    virtual void Dispose() {}
};

class CpuUtilizationProviderPlaceholder : public BaseCpuUtilizationProvider {
public:
    void Reset() override {}
    bool TryGetCpuUtilization(float& cpuPercent) override {
        cpuPercent = 0;
        return false;
    }
};

}  // namespace Kovrin::Tamber::Core::Internal
