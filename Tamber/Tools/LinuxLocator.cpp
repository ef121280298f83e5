// The platform locator of the Linux product: the precise locale from the C library's locale settings, every other
// service its placeholder. The platform service locator takes it on Linux whenever the program links this module.

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Tools/PreciseLocale.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {

class AssemblyLocatorLinux : public AssemblyLocatorPlaceholder {
public:
    const Engine::TypeInfo& PreciseLocale() const override { return Engine::TypeOf<Tools::Internal::PreciseLocaleLinux>(); }
};

const Engine::TypeRegistrar<AssemblyLocatorLinux, BaseAssemblyLocator> linuxLocatorType{
    "Kovrin.Tamber.Core.Internal.AssemblyLocatorLinux", "Tamber.Linux"};

}  // namespace

}  // namespace Kovrin::Tamber::Core::Internal
