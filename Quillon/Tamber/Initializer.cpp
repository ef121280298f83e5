/*
 * Registers the start-up hold's interface and placeholder through static objects, supplies the
 * placeholder's behaviour and resolves the facade's wrapper on first use.
 */
#include "Quillon/Tamber/Initializer.h"

#include "Quillon/Kernel/SafeListenerExtensions.h"
#include "Quillon/Tamber/FacadeDiscovery.h"

namespace {
// Both types sit at global scope, so their registered names carry no namespace, unlike the
// wrapper's name below.
const Engine::TypeRegistrar<IInitializerWrapper> regInterface{"IInitializerWrapper", "Quillon",
                                                              Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<InitializerPlaceholder, IInitializerWrapper> regPlaceholder{"InitializerPlaceholder",
                                                                                        "Quillon"};
}  // namespace

void InitializerPlaceholder::AddLoaderHoldCompletedListener(const Callback& callback) {
    if (!callback) return;
    // Nothing is stored: the callback has finished before the adding call returns.
    Kovrin::Quillon::SafeListenerExtensions::SafeInvoke(callback);
}

namespace Kovrin::Quillon::Tamber {

IInitializerWrapper& Initializer::Wrapper() {
    return detail::WrapperOf<IInitializerWrapper, InitializerPlaceholder>("Kovrin.Quillon.Tamber.InitializerWrapper");
}

}  // namespace Kovrin::Quillon::Tamber
