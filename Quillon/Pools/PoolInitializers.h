#pragma once
// The registration builders of pools. Each is an ordinary registration (keys, NonLazy) with the pool's settings;
// when the registry creates the service, CreateInstance constructs the pool and builds it (which makes the minimum
// count of objects ahead of time). The registry then injects and initialises the pool itself.
//
// The shrink period travels to the pool and is kept there; pools never shrink by themselves.

#include <memory>
#include <utility>

#include "Engine/Runtime/GameObject.h"
#include "Quillon/Factories/FactoryInitializers.h"
#include "Quillon/Pools/PoolModels.h"
#include "Quillon/ServiceLocator/ServiceInitializer.h"

namespace Kovrin::Quillon::ServiceLocator {

namespace detail {
// The settings every pool builder shares.
template <class TInitializer, class TPool>
class PoolInitializerBase : public OwnedServiceInitializer<TInitializer, TPool> {
    using Base = OwnedServiceInitializer<TInitializer, TPool>;

public:
    // Objects made ahead of time when the pool is built.
    TInitializer& WithMinimumCount(int count) {
        _minimumCount = count;
        return this->Self();
    }
    TInitializer& WithShrinkPeriod(int period) {
        _autoShrinkPeriod = period;
        return this->Self();
    }

protected:
    PoolInitializerBase(ServiceInitializer<>::Init init, Context* owner) : Base(std::move(init), owner) {}

    // The pool, built with the model completed by the shared settings.
    template <class TModel>
    std::shared_ptr<TPool> BuildPool(TModel& model) const {
        model.MinimumCount = _minimumCount;
        model.AutoShrinkPeriod = _autoShrinkPeriod;
        return this->BuildService(model);
    }

    int _minimumCount = 0;
    int _autoShrinkPeriod = 60;
};
}  // namespace detail

template <class TItem, class TPool>
class ClassPoolInitializer final : public detail::PoolInitializerBase<ClassPoolInitializer<TItem, TPool>, TPool> {
    using Base = detail::PoolInitializerBase<ClassPoolInitializer<TItem, TPool>, TPool>;

public:
    ClassPoolInitializer(ServiceInitializer<>::Init init, Context* owner) : Base(std::move(init), owner) {}

    std::shared_ptr<TPool> CreateInstance() override {
        Models::ClassPoolModel model;
        return this->BuildPool(model);
    }
};

template <class TItem, class TModel, class TPool>
class ArgumentClassPoolInitializer final
    : public detail::PoolInitializerBase<ArgumentClassPoolInitializer<TItem, TModel, TPool>, TPool> {
    using Base = detail::PoolInitializerBase<ArgumentClassPoolInitializer<TItem, TModel, TPool>, TPool>;

public:
    ArgumentClassPoolInitializer(ServiceInitializer<>::Init init, Context* owner, TModel defaultModel)
        : Base(std::move(init), owner), defaultModel(std::move(defaultModel)) {}

    std::shared_ptr<TPool> CreateInstance() override {
        Models::ArgumentClassPoolModel<TModel> model;
        model.DefaultModel = defaultModel;
        return this->BuildPool(model);
    }

private:
    TModel defaultModel;
};

template <class TItem, class TPool>
class ObjectPoolInitializer final : public detail::PoolInitializerBase<ObjectPoolInitializer<TItem, TPool>, TPool>,
                                    protected detail::TemplateGetterSetting {
    using Base = detail::PoolInitializerBase<ObjectPoolInitializer<TItem, TPool>, TPool>;

public:
    ObjectPoolInitializer(ServiceInitializer<>::Init init, Context* owner, Models::TemplateGetterFunction getter,
                          Engine::GameObject* parent)
        : Base(std::move(init), owner), TemplateGetterSetting(std::move(getter)), parentTransform(parent) {}

    // Where inactive objects are parked (the owner context's own object unless set here).
    ObjectPoolInitializer& WithParent(Engine::GameObject* parent) {
        parentTransform = parent;
        return *this;
    }

    std::shared_ptr<TPool> CreateInstance() override {
        Models::ObjectPoolModel<TItem> model;
        FillTemplateGetter(model);
        model.ParentTransform = parentTransform;
        return this->BuildPool(model);
    }

private:
    Engine::GameObject* parentTransform;
};

}  // namespace Kovrin::Quillon::ServiceLocator
