#pragma once
// Factories: context services that make a new object each time they are asked and have their owner context inject
// and initialise it before handing it out. The caller owns what it gets; the factory keeps no list of it.
//
//   Factory<TFactoryModel>                     Build(model): keeps the owner context
//   Factory<TItem, TFactoryModel>              Spawn()        -> CreateInternal()
//   Factory<TItem, TModel, TFactoryModel>      Spawn(model)   -> CreateInternal(model)
//
// Plain classes are handed out as std::shared_ptr, engine objects (components, game objects) as raw pointers.

#include <type_traits>

#include "Quillon/Factories/FactoryItem.h"
#include "Quillon/Factories/FactoryModels.h"
#include "Quillon/Factories/Injection.h"

namespace Kovrin::Quillon::Factory {

template <class... TArgs>
class Factory;

template <class TFactoryModel>
class Factory<TFactoryModel> {
    static_assert(std::is_base_of_v<Models::FactoryModel, TFactoryModel>, "a factory is built from a FactoryModel");

public:
    Factory() = default;
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;
    virtual ~Factory() = default;

    // Called once by the factory's builder, before any spawn.
    virtual void Build(const TFactoryModel& model) { ownerContext = model.OwnerContext; }

    ServiceLocator::Context* OwnerContext() const { return ownerContext; }

protected:
    ServiceLocator::Context* ownerContext = nullptr;
};

template <class TItem, class TFactoryModel>
class Factory<TItem, TFactoryModel> : public Factory<TFactoryModel> {
public:
    using Item = ItemPtr<TItem>;

    // A new object, injected and initialised by the owner context.
    virtual Item Spawn() {
        Item item = CreateInternal();
        if (item) detail::FulfillDependencies(this->ownerContext, RawOf<TItem>(item));
        return item;
    }

protected:
    virtual Item CreateInternal() = 0;
};

template <class TItem, class TModel, class TFactoryModel>
class Factory<TItem, TModel, TFactoryModel> : public Factory<TFactoryModel> {
public:
    using Item = ItemPtr<TItem>;

    virtual Item Spawn(const TModel& model) {
        Item item = CreateInternal(model);
        if (item) detail::FulfillDependencies(this->ownerContext, RawOf<TItem>(item));
        return item;
    }

protected:
    virtual Item CreateInternal(const TModel& model) = 0;
};

}  // namespace Kovrin::Quillon::Factory
