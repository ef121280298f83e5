/*
 * Registers the admin-mode interface and its placeholder through static objects, defines the
 * placeholder's inert answers and resolves the facade's wrapper on first use.
 */
#include "Quillon/Tamber/SuperUser.h"

#include <string>

#include "Quillon/Tamber/FacadeDiscovery.h"

namespace Kovrin::Quillon::Tamber {

namespace {
const Engine::TypeRegistrar<ISuperUserWrapper> regInterface{"Kovrin.Quillon.Tamber.ISuperUserWrapper", "Quillon",
                                                            Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<SuperUserPlaceholder, ISuperUserWrapper> regPlaceholder{
    "Kovrin.Quillon.Tamber.SuperUserPlaceholder", "Quillon"};
}  // namespace

bool SuperUserPlaceholder::IsActive() { return false; }
// The listener is dropped, not queued, so removing it later has nothing to undo and is harmless
// for one never added.
void SuperUserPlaceholder::AddAdminActivatedListener(const Listener&) {}
void SuperUserPlaceholder::RemoveAdminActivatedListener(const Listener&) {}

ISuperUserWrapper& SuperUser::Wrapper() {
    return detail::WrapperOf<ISuperUserWrapper, SuperUserPlaceholder>("Kovrin.Quillon.Tamber.SuperUserWrapper");
}

}  // namespace Kovrin::Quillon::Tamber
