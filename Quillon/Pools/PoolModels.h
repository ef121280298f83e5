#pragma once
// What a pool builder hands to the pool it makes: filled once by the builder, read once by Build.

#include "Engine/Runtime/GameObject.h"
#include "Quillon/Factories/FactoryModels.h"

namespace Kovrin::Quillon::Models {

struct CollectorModel {
    int MinimumCount = 0;
    int AutoShrinkPeriod = 0;
    ServiceLocator::Context* OwnerContext = nullptr;
};

struct ClassPoolModel : CollectorModel {};

template <class TModel>
struct ArgumentClassPoolModel : CollectorModel {
    // The argument of the objects made ahead of time.
    TModel DefaultModel{};
};

template <class TObject>
struct ObjectPoolModel : CollectorModel {
    TemplateGetterFunction TemplateGetter;
    // Where inactive objects are parked (and made ahead of time); none leaves them where they are.
    Engine::GameObject* ParentTransform = nullptr;
};

}  // namespace Kovrin::Quillon::Models
