#pragma once
// What a factory builder hands to the factory it makes: filled once by the builder, read once by Build.

#include "Engine/Core/Callback.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Fwd.h"

namespace Kovrin::Quillon::Models {

// The getter of a factory's or pool's template. It is called through the guarded invocation, so a failure is
// reported under the getter's own class and method name.
using TemplateGetterFunction = Engine::Callback<Engine::TemplatePtr()>;

struct FactoryModel {
    ServiceLocator::Context* OwnerContext = nullptr;
};

struct NoArgFactoryModel : FactoryModel {};

// TObject is the item type the template yields: a component type, or the game object itself.
template <class TObject>
struct ObjectFactoryModel : FactoryModel {
    TemplateGetterFunction TemplateGetter;
};

}  // namespace Kovrin::Quillon::Models
