/*
 * Registers the device-facts interface and its placeholder of fixed defaults through static
 * objects, and resolves the wrapper each read goes through.
 */
#include "Quillon/Tamber/NativeData.h"

#include "Quillon/Tamber/FacadeDiscovery.h"

namespace Kovrin::Quillon::Tamber {

namespace {
const Engine::TypeRegistrar<INativeDataWrapper> regInterface{"Kovrin.Quillon.Tamber.INativeDataWrapper", "Quillon",
                                                             Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<NativeDataPlaceholder, INativeDataWrapper> regPlaceholder{
    "Kovrin.Quillon.Tamber.NativeDataPlaceholder", "Quillon"};
}  // namespace

INativeDataWrapper& NativeData::Wrapper() {
    // The choice is shared by all facts, so wrapper values and defaults never mix.
    return detail::WrapperOf<INativeDataWrapper, NativeDataPlaceholder>("Kovrin.Quillon.Tamber.NativeDataWrapper");
}

}  // namespace Kovrin::Quillon::Tamber
