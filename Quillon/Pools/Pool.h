#pragma once
// Pools: collectors that make their objects. A hand-out takes the object that has waited longest, or makes a new one
// that the owner context injects and initialises once; every hand-out calls OnSpawn, every take-back OnDespawn.
//
//   Pool<TItem, TPoolModel>            Spawn()             CreateInternal()       ResetInternal(item)
//   Pool<TItem, TModel, TPoolModel>    Spawn(model)        CreateInternal(model)  ResetInternal(item, model)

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

// The hand-out and the making ahead that both pool forms share; they differ only in the argument passed on to their
// creation and reset steps.
template <class TItem, class TPoolModel>
class PoolCore : public Collector<TItem, TPoolModel> {
public:
    using Item = typename Collector<TItem, TPoolModel>::Item;

protected:
    // The object that has waited longest, reset by `reset`, or else a new one from `make`, entered in the pool and
    // injected and initialised by the owner context; then told OnSpawn.
    template <class Make, class Reset>
    Item HandOut(Make make, Reset reset) {
        Item obj = this->TakeInactive();
        if (!obj) {
            obj = MakeEntered(make, false);
        } else {
            reset(obj);
        }
        CallHook(Factory::RawOf<TItem>(obj), &ISpawnable::OnSpawn, "Spawn");
        return obj;
    }

    // Makes `count` inactive objects now: switched off, queued, injected and initialised, not told OnSpawn.
    template <class Make>
    void MakeAhead(int count, Make make) {
        for (int i = 0; i < count; ++i) MakeEntered(make, true);
    }

private:
    template <class Make>
    Item MakeEntered(Make& make, bool inactive) {
        Item obj = make();
        RequireMade<TItem>(obj);
        if (inactive) this->Deactivate(obj);
        this->AddObject(obj, inactive);
        Factory::detail::FulfillDependencies(this->ownerContext, Factory::RawOf<TItem>(obj));
        return obj;
    }
};

}  // namespace detail

template <class... TArgs>
class Pool;

template <class TItem, class TPoolModel>
class Pool<TItem, TPoolModel> : public detail::PoolCore<TItem, TPoolModel> {
public:
    using Item = typename detail::PoolCore<TItem, TPoolModel>::Item;

    Item Spawn() {
        return this->HandOut([this] { return CreateInternal(); }, [this](const Item& obj) { ResetInternal(obj); });
    }

    // Makes `count` inactive objects now (injected and initialised, not told OnSpawn).
    void Prespawn(int count) {
        this->MakeAhead(count, [this] { return CreateInternal(); });
    }

protected:
    virtual Item CreateInternal() = 0;
    virtual void ResetInternal(const Item& obj) = 0;
};

template <class TItem, class TModel, class TPoolModel>
class Pool<TItem, TModel, TPoolModel> : public detail::PoolCore<TItem, TPoolModel> {
public:
    using Item = typename detail::PoolCore<TItem, TPoolModel>::Item;

    Item Spawn(const TModel& model) {
        return this->HandOut([this, &model] { return CreateInternal(model); },
                             [this, &model](const Item& obj) { ResetInternal(obj, model); });
    }

    void Prespawn(int count, const TModel& model) {
        this->MakeAhead(count, [this, &model] { return CreateInternal(model); });
    }

protected:
    virtual Item CreateInternal(const TModel& model) = 0;
    virtual void ResetInternal(const Item& item, const TModel& model) = 0;
};

}  // namespace Kovrin::Quillon::Pool
