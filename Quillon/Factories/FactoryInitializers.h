#pragma once
// The registration builders of factories. Each is an ordinary registration (keys with To and ToSelf, NonLazy); when
// the registry creates the service, CreateInstance constructs the factory and builds it with its owner context (and,
// for template factories, the template getter). The registry then injects and initialises the factory itself.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Quillon/Factories/FactoryModels.h"
#include "Quillon/ServiceLocator/ServiceInitializer.h"

namespace Kovrin::Quillon::ServiceLocator {

namespace detail {
// What every factory and pool builder shares: its owner context, and the making of its service: construct it with
// its parameterless constructor, give the model (filled with the builder's settings) the owner context and Build the
// service with it.
template <class TInitializer, class TService>
class OwnedServiceInitializer : public ServiceInitializer<TInitializer, TService> {
    using Base = ServiceInitializer<TInitializer, TService>;

protected:
    OwnedServiceInitializer(ServiceInitializer<>::Init init, Context* owner)
        : Base(std::move(init)), ownerContext(owner) {}

    template <class TModel>
    std::shared_ptr<TService> BuildService(TModel& model) const {
        auto service = std::make_shared<TService>();
        model.OwnerContext = ownerContext;
        service->Build(model);
        return service;
    }

    Context* ownerContext;
};

// What every template factory and template pool builder adds: the getter of its template, handed to the model.
class TemplateGetterSetting {
protected:
    explicit TemplateGetterSetting(Models::TemplateGetterFunction getter) : templateGetter(std::move(getter)) {}

    template <class TModel>
    void FillTemplateGetter(TModel& model) const {
        model.TemplateGetter = templateGetter;
    }

    Models::TemplateGetterFunction templateGetter;
};
}  // namespace detail

// Plain-class and component factories.
template <class TFactory>
class NoArgFactoryInitializer final
    : public detail::OwnedServiceInitializer<NoArgFactoryInitializer<TFactory>, TFactory> {
    using Base = detail::OwnedServiceInitializer<NoArgFactoryInitializer<TFactory>, TFactory>;

public:
    NoArgFactoryInitializer(ServiceInitializer<>::Init init, Context* owner) : Base(std::move(init), owner) {}

    std::shared_ptr<TFactory> CreateInstance() override {
        Models::NoArgFactoryModel model;
        return this->BuildService(model);
    }
};

// Template factories; TItem is the item type the template yields.
template <class TItem, class TFactory, class TInitializer = void>
class ObjectFactoryInitializer
    : public detail::OwnedServiceInitializer<
          std::conditional_t<std::is_void_v<TInitializer>, ObjectFactoryInitializer<TItem, TFactory, TInitializer>,
                             TInitializer>,
          TFactory>,
      protected detail::TemplateGetterSetting {
    using Self = std::conditional_t<std::is_void_v<TInitializer>, ObjectFactoryInitializer, TInitializer>;
    using Base = detail::OwnedServiceInitializer<Self, TFactory>;

public:
    ObjectFactoryInitializer(ServiceInitializer<>::Init init, Context* owner, Models::TemplateGetterFunction getter)
        : Base(std::move(init), owner), TemplateGetterSetting(std::move(getter)) {}

    std::shared_ptr<TFactory> CreateInstance() override {
        Models::ObjectFactoryModel<TItem> model;
        FillTemplateGetter(model);
        return this->BuildService(model);
    }
};

// Context factories: as a template factory, then the keys the spawned contexts' proxies expose.
template <class TFactory>
class ContextFactoryInitializer final
    : public ObjectFactoryInitializer<Context, TFactory, ContextFactoryInitializer<TFactory>> {
    using Base = ObjectFactoryInitializer<Context, TFactory, ContextFactoryInitializer<TFactory>>;

public:
    using Base::Base;

    // Adds (TService, id) to the keys that spawned contexts expose through their proxies.
    template <class TService>
    ContextFactoryInitializer& Expose(std::optional<std::string> id = std::nullopt) {
        _exposedServiceTypes.push_back(ServiceType::Of<TService>(std::move(id)));
        return *this;
    }

    std::shared_ptr<TFactory> CreateInstance() override {
        std::shared_ptr<TFactory> factory = Base::CreateInstance();
        factory->SetExposedTypes(_exposedServiceTypes);
        return factory;
    }

private:
    std::vector<ServiceType> _exposedServiceTypes;
};

}  // namespace Kovrin::Quillon::ServiceLocator
