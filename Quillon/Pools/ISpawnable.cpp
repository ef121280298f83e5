/*
 * Registers both pool hook interfaces by name as the namespace's static objects are constructed,
 * without an explicit call.
 */
#include "Quillon/Pools/ISpawnable.h"

#include "Engine/Core/TypeRegistry.h"

namespace {
using namespace Kovrin::Quillon::Pool;
// The name is plain text, so renaming the class leaves it unchanged.
const Engine::TypeRegistrar<ISpawnable> regSpawnable{"Kovrin.Quillon.Pool.ISpawnable", "Quillon",
                                                     Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<IDespawnable> regDespawnable{"Kovrin.Quillon.Pool.IDespawnable", "Quillon",
                                                         Engine::TypeFlags::Interface};
}  // namespace
