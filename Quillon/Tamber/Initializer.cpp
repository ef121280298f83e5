#include "Quillon/Tamber/Initializer.h"

#include "Quillon/Kernel/SafeListenerExtensions.h"
#include "Quillon/Tamber/FacadeDiscovery.h"

namespace {
const Engine::TypeRegistrar<IInitializerWrapper> regInterface{"IInitializerWrapper", "Quillon",
                                                              Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<InitializerPlaceholder, IInitializerWrapper> regPlaceholder{"InitializerPlaceholder",
                                                                                        "Quillon"};
}  // namespace

void InitializerPlaceholder::AddLoaderHoldCompletedListener(const Callback& callback) {
    if (!callback) return;
    Kovrin::Quillon::SafeListenerExtensions::SafeInvoke(callback);
}

namespace Kovrin::Quillon::Tamber {

IInitializerWrapper& Initializer::Wrapper() {
    static const auto slot = detail::Discover<IInitializerWrapper, InitializerPlaceholder>(
        "Kovrin.Quillon.Tamber.InitializerWrapper, Quillon.Tamber, Version=1.0.0.0, Culture=neutral, "
        "PublicKeyToken=null");
    return detail::Use(slot);
}

}  // namespace Kovrin::Quillon::Tamber
