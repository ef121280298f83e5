/*
 * Registers three platform services during static initialisation and supplies the battery
 * service's fallback answers. Each service has a base type, a placeholder derived from it, and an
 * entry tying both to one member of the locator. The battery placeholder measures nothing: its
 * snapshots only say that readings are unavailable, and whether that is because the program runs
 * in the editor.
 */
#include "Tamber/Core/PlatformProviders.h"

#include "Engine/Core/Build.h"
#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/ReflectionHelper.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {
// Objects in one file are constructed from top to bottom, so both types of a service are
// registered before the entry that names them. Keep that order when adding a service.
const Engine::TypeRegistrar<BaseAutoRotationDetector> baseAutoRotationType{
    "Kovrin.Tamber.Core.Internal.BaseAutoRotationDetector", "Tamber"};
const Engine::TypeRegistrar<AutoRotationDetectorPlaceholder, BaseAutoRotationDetector> autoRotationType{
    "Kovrin.Tamber.Core.Internal.AutoRotationDetectorPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry autoRotationDetectorService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::AutoRotationDetector,
    Engine::TypeOf<BaseAutoRotationDetector>(), Engine::TypeOf<AutoRotationDetectorPlaceholder>()};
const Engine::TypeRegistrar<BaseBatteryTelemetryProvider> baseBatteryType{
    "Kovrin.Tamber.Core.Internal.BaseBatteryTelemetryProvider", "Tamber"};
const Engine::TypeRegistrar<BatteryTelemetryProviderPlaceholder, BaseBatteryTelemetryProvider> batteryType{
    "Kovrin.Tamber.Core.Internal.BatteryTelemetryProviderPlaceholder", "Tamber"};
// This one service covers both the power and the thermal snapshot defined below.
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry batteryTelemetryProviderService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::BatteryTelemetryProvider,
    Engine::TypeOf<BaseBatteryTelemetryProvider>(), Engine::TypeOf<BatteryTelemetryProviderPlaceholder>()};
const Engine::TypeRegistrar<BaseCpuUtilizationProvider> baseCpuType{
    "Kovrin.Tamber.Core.Internal.BaseCpuUtilizationProvider", "Tamber"};
const Engine::TypeRegistrar<CpuUtilizationProviderPlaceholder, BaseCpuUtilizationProvider> cpuType{
    "Kovrin.Tamber.Core.Internal.CpuUtilizationProviderPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry cpuUtilizationProviderService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::CpuUtilizationProvider,
    Engine::TypeOf<BaseCpuUtilizationProvider>(), Engine::TypeOf<CpuUtilizationProviderPlaceholder>()};
}  // namespace

DevelopmentMonitoringPowerSnapshot BatteryTelemetryProviderPlaceholder::GetPowerSnapshot() {
    DevelopmentMonitoringPowerSnapshot snapshot;
    // Only Mode is assigned; the other fields keep what the snapshot's own construction gives
    // them, so they are not readings. With isEditor true the result is EditorUnavailable,
    // otherwise Unavailable.
    snapshot.Mode = Engine::BuildInfo::Current().isEditor ? DevelopmentMonitoringPowerMode::EditorUnavailable
                                                          : DevelopmentMonitoringPowerMode::Unavailable;
    return snapshot;
}

DevelopmentMonitoringThermalSnapshot BatteryTelemetryProviderPlaceholder::GetThermalSnapshot() {
    DevelopmentMonitoringThermalSnapshot snapshot;
    // The thermal snapshot has its own mode enumeration, so a change to the editor test above has
    // to be repeated here.
    snapshot.Mode = Engine::BuildInfo::Current().isEditor ? DevelopmentMonitoringThermalMode::EditorUnavailable
                                                          : DevelopmentMonitoringThermalMode::Unavailable;
    return snapshot;
}

}  // namespace Kovrin::Tamber::Core::Internal
