#include "Tamber/Core/PlatformProviders.h"

#include "Engine/Core/Build.h"
#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {
const Engine::TypeRegistrar<BaseAutoRotationDetector> baseAutoRotationType{
    "Kovrin.Tamber.Core.Internal.BaseAutoRotationDetector", "Tamber"};
const Engine::TypeRegistrar<AutoRotationDetectorPlaceholder, BaseAutoRotationDetector> autoRotationType{
    "Kovrin.Tamber.Core.Internal.AutoRotationDetectorPlaceholder", "Tamber"};
const Engine::TypeRegistrar<BaseBatteryTelemetryProvider> baseBatteryType{
    "Kovrin.Tamber.Core.Internal.BaseBatteryTelemetryProvider", "Tamber"};
const Engine::TypeRegistrar<BatteryTelemetryProviderPlaceholder, BaseBatteryTelemetryProvider> batteryType{
    "Kovrin.Tamber.Core.Internal.BatteryTelemetryProviderPlaceholder", "Tamber"};
const Engine::TypeRegistrar<BaseCpuUtilizationProvider> baseCpuType{
    "Kovrin.Tamber.Core.Internal.BaseCpuUtilizationProvider", "Tamber"};
const Engine::TypeRegistrar<CpuUtilizationProviderPlaceholder, BaseCpuUtilizationProvider> cpuType{
    "Kovrin.Tamber.Core.Internal.CpuUtilizationProviderPlaceholder", "Tamber"};
}  // namespace

DevelopmentMonitoringPowerSnapshot BatteryTelemetryProviderPlaceholder::GetPowerSnapshot() {
    DevelopmentMonitoringPowerSnapshot snapshot;
    snapshot.Mode = Engine::BuildInfo::Current().isEditor ? DevelopmentMonitoringPowerMode::EditorUnavailable
                                                          : DevelopmentMonitoringPowerMode::Unavailable;
    return snapshot;
}

DevelopmentMonitoringThermalSnapshot BatteryTelemetryProviderPlaceholder::GetThermalSnapshot() {
    DevelopmentMonitoringThermalSnapshot snapshot;
    snapshot.Mode = Engine::BuildInfo::Current().isEditor ? DevelopmentMonitoringThermalMode::EditorUnavailable
                                                          : DevelopmentMonitoringThermalMode::Unavailable;
    return snapshot;
}

}  // namespace Kovrin::Tamber::Core::Internal
