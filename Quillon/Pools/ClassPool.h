#pragma once
// Pools of plain classes. A derived pool says how an object is made and how a reused one is reset:
//
//   class HintPool : public ClassPool<Hint> {
//       std::shared_ptr<Hint> CreateInstance() override { return std::make_shared<Hint>(); }
//       void ResetInstance(const std::shared_ptr<Hint>& hint) override { hint->Clear(); }
//   };
//
// The argument form passes each hand-out's own argument to CreateInstance or ResetInstance, and the registration's
// default argument to the objects made ahead of time.

#include "Quillon/Pools/Pool.h"

namespace Kovrin::Quillon::Pool {

template <class TItem, class... TModel>
class ClassPool;

template <class TItem>
class ClassPool<TItem> : public Pool<TItem, Models::ClassPoolModel> {
public:
    using Item = typename Pool<TItem, Models::ClassPoolModel>::Item;

    void Build(const Models::ClassPoolModel& model) override {
        Pool<TItem, Models::ClassPoolModel>::Build(model);
        this->Prespawn(this->minimumCount);
    }

protected:
    Item CreateInternal() override { return CreateInstance(); }
    void ResetInternal(const Item& obj) override { ResetInstance(obj); }

    virtual Item CreateInstance() = 0;
    virtual void ResetInstance(const Item& item) = 0;
};

template <class TItem, class TModel>
class ClassPool<TItem, TModel> : public Pool<TItem, TModel, Models::ArgumentClassPoolModel<TModel>> {
public:
    using Base = Pool<TItem, TModel, Models::ArgumentClassPoolModel<TModel>>;
    using Item = typename Base::Item;

    void Build(const Models::ArgumentClassPoolModel<TModel>& model) override {
        Base::Build(model);
        this->Prespawn(this->minimumCount, model.DefaultModel);
    }

protected:
    Item CreateInternal(const TModel& model) override { return CreateInstance(model); }
    void ResetInternal(const Item& item, const TModel& model) override { ResetInstance(item, model); }

    virtual Item CreateInstance(const TModel& model) = 0;
    virtual void ResetInstance(const Item& item, const TModel& model) = 0;
};

}  // namespace Kovrin::Quillon::Pool
