#pragma once
// Pools: collectors that make their objects. A hand-out takes the object that has waited longest, or makes a new one
// that the owner context injects and initialises once; every hand-out calls OnSpawn, every take-back OnDespawn.
//
//   Pool<TItem, TPoolModel>            Spawn()             CreateInternal()       ResetInternal(item)
//   Pool<TItem, TModel, TPoolModel>    Spawn(model)        CreateInternal(model)  ResetInternal(item, model)

#include <exception>

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Factories/Injection.h"
#include "Quillon/Pools/Collector.h"

namespace Kovrin::Quillon::Pool {

namespace detail {

// A creation step that made nothing cannot be pooled.
template <class TItem>
void RequireMade(const Factory::ItemPtr<TItem>& obj) {
    if (!obj) {
        throw Engine::NullReferenceException("The pool of " + Engine::TypeOf<TItem>().FullName() + " made no object.");
    }
}

template <class TItem>
void CallOnSpawn(const Factory::ItemPtr<TItem>& obj) {
    TItem* raw = Factory::RawOf<TItem>(obj);
    if (auto* hook = Factory::HookOf<ISpawnable>(raw)) {
        try {
            hook->OnSpawn();
        } catch (...) {
            SafeListenerExtensions::OnCatch(std::current_exception(), &Engine::RuntimeTypeOf(*raw), "Spawn");
        }
    }
}

}  // namespace detail

template <class... TArgs>
class Pool;

template <class TItem, class TPoolModel>
class Pool<TItem, TPoolModel> : public Collector<TItem, TPoolModel> {
public:
    using Item = typename Collector<TItem, TPoolModel>::Item;

    Item Spawn() {
        Item obj = this->TakeInactive();
        if (!obj) {
            obj = CreateInternal();
            detail::RequireMade<TItem>(obj);
            this->AddObject(obj, false);
            Factory::detail::FulfillDependencies(this->ownerContext, Factory::RawOf<TItem>(obj));
        } else {
            ResetInternal(obj);
        }
        detail::CallOnSpawn<TItem>(obj);
        return obj;
    }

    // Makes `count` inactive objects now (injected and initialised, not told OnSpawn).
    void Prespawn(int count) {
        for (int i = 0; i < count; ++i) {
            Item obj = CreateInternal();
            detail::RequireMade<TItem>(obj);
            this->Deactivate(obj);
            this->AddObject(obj, true);
            Factory::detail::FulfillDependencies(this->ownerContext, Factory::RawOf<TItem>(obj));
        }
    }

protected:
    virtual Item CreateInternal() = 0;
    virtual void ResetInternal(const Item& obj) = 0;
};

template <class TItem, class TModel, class TPoolModel>
class Pool<TItem, TModel, TPoolModel> : public Collector<TItem, TPoolModel> {
public:
    using Item = typename Collector<TItem, TPoolModel>::Item;

    Item Spawn(const TModel& model) {
        Item obj = this->TakeInactive();
        if (!obj) {
            obj = CreateInternal(model);
            detail::RequireMade<TItem>(obj);
            this->AddObject(obj, false);
            Factory::detail::FulfillDependencies(this->ownerContext, Factory::RawOf<TItem>(obj));
        } else {
            ResetInternal(obj, model);
        }
        detail::CallOnSpawn<TItem>(obj);
        return obj;
    }

    void Prespawn(int count, const TModel& model) {
        for (int i = 0; i < count; ++i) {
            Item obj = CreateInternal(model);
            detail::RequireMade<TItem>(obj);
            this->Deactivate(obj);
            this->AddObject(obj, true);
            Factory::detail::FulfillDependencies(this->ownerContext, Factory::RawOf<TItem>(obj));
        }
    }

protected:
    virtual Item CreateInternal(const TModel& model) = 0;
    virtual void ResetInternal(const Item& item, const TModel& model) = 0;
};

}  // namespace Kovrin::Quillon::Pool
