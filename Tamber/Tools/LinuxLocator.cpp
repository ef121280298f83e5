// The platform locator of the Linux product: the device data's storage facts from the file system, the precise locale
// from the C library's locale settings, the quick actions from the desktop entry's actions (when linked), the battery
// and processor telemetry from the development monitoring's Linux providers (when linked), every other service its
// placeholder. The platform service locator takes it on Linux whenever the program links this module.

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Tools/NativeData.h"
#include "Tamber/Tools/PreciseLocale.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {

class AssemblyLocatorLinux : public AssemblyLocatorPlaceholder {
public:
    const Engine::TypeInfo& NativeData() const override { return Engine::TypeOf<Tools::Internal::NativeDataLinux>(); }
    const Engine::TypeInfo& PreciseLocale() const override { return Engine::TypeOf<Tools::Internal::PreciseLocaleLinux>(); }
    // The desktop entry's actions, when the program links the quick actions.
    const Engine::TypeInfo& QuickActionManager() const override {
        return Linked("Kovrin.Tamber.Tools.Internal.QuickActionManagerLinux",
                      AssemblyLocatorPlaceholder::QuickActionManager());
    }
    // The development monitoring's providers, when the program links that module.
    const Engine::TypeInfo& BatteryTelemetryProvider() const override {
        return Linked("Kovrin.Tamber.Admin.Internal.BatteryTelemetryProviderLinux",
                      AssemblyLocatorPlaceholder::BatteryTelemetryProvider());
    }
    const Engine::TypeInfo& CpuUtilizationProvider() const override {
        return Linked("Kovrin.Tamber.Admin.Internal.CpuUtilizationProviderLinux",
                      AssemblyLocatorPlaceholder::CpuUtilizationProvider());
    }

private:
    static const Engine::TypeInfo& Linked(const char* name, const Engine::TypeInfo& fallback) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().FindByName(name);
        return type ? *type : fallback;
    }
};

const Engine::TypeRegistrar<AssemblyLocatorLinux, BaseAssemblyLocator> linuxLocatorType{
    "Kovrin.Tamber.Core.Internal.AssemblyLocatorLinux", "Tamber.Linux"};

}  // namespace

}  // namespace Kovrin::Tamber::Core::Internal
