#pragma once
// The one step factories and pools share with the container: the owner context injects a new object, registers its
// admin members and initialises it.

#include "Quillon/ServiceLocator/Context.h"

namespace Kovrin::Quillon::Factory::detail {

template <class T>
void FulfillDependencies(ServiceLocator::Context* context, T* obj) {
    context->FulfillDependencies(obj);
}

}  // namespace Kovrin::Quillon::Factory::detail
