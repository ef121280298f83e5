/*
 * Registers the log interface and its silent placeholder through static objects, and resolves the
 * wrapper that every log call goes through.
 */
#include "Quillon/Tamber/Log.h"

#include "Quillon/Tamber/FacadeDiscovery.h"

namespace Kovrin::Quillon::Tamber {

namespace {
const Engine::TypeRegistrar<ILogWrapper> regInterface{"Kovrin.Quillon.Tamber.ILogWrapper", "Quillon",
                                                      Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<LogPlaceholder, ILogWrapper> regPlaceholder{"Kovrin.Quillon.Tamber.LogPlaceholder",
                                                                        "Quillon"};
}  // namespace

ILogWrapper& Log::Wrapper() {
    // A log wrapper registered after the first line was logged is not picked up.
    return detail::WrapperOf<ILogWrapper, LogPlaceholder>("Kovrin.Quillon.Tamber.LogWrapper");
}

}  // namespace Kovrin::Quillon::Tamber
