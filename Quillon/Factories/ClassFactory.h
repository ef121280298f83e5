#pragma once
// Factories of plain classes (and the component factory): the derived class makes the object in CreateInstance.
//
//   class WorkerFactory : public ClassFactory<Worker> {
//       std::shared_ptr<Worker> CreateInstance() override { return std::make_shared<Worker>(); }
//   };

#include "Quillon/Factories/Factory.h"

namespace Kovrin::Quillon::Factory {

template <class TItem, class... TModel>
class ClassFactory;

template <class TItem>
class ClassFactory<TItem> : public Factory<TItem, Models::NoArgFactoryModel> {
public:
    using Item = ItemPtr<TItem>;

protected:
    Item CreateInternal() override { return CreateInstance(); }
    virtual Item CreateInstance() = 0;
};

template <class TItem, class TModel>
class ClassFactory<TItem, TModel> : public Factory<TItem, TModel, Models::NoArgFactoryModel> {
public:
    using Item = ItemPtr<TItem>;

protected:
    Item CreateInternal(const TModel& model) override { return CreateInstance(model); }
    virtual Item CreateInstance(const TModel& model) = 0;
};

}  // namespace Kovrin::Quillon::Factory
