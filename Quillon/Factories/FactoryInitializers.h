#pragma once
// The registration builders of factories. Each is an ordinary registration (keys with To and ToSelf, NonLazy); when
// the registry creates the service, CreateInstance constructs the factory and builds it with its owner context (and,
// for template factories, the template getter). The registry then injects and initialises the factory itself.

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "Quillon/Factories/FactoryModels.h"
#include "Quillon/ServiceLocator/ServiceInitializer.h"

namespace Kovrin::Quillon::ServiceLocator {

// Plain-class and component factories.
template <class TFactory>
class NoArgFactoryInitializer final : public ServiceInitializer<NoArgFactoryInitializer<TFactory>, TFactory> {
    using Base = ServiceInitializer<NoArgFactoryInitializer<TFactory>, TFactory>;

public:
    NoArgFactoryInitializer(ServiceInitializer<>::Init init, Context* owner)
        : Base(std::move(init)), ownerContext(owner) {}

    std::shared_ptr<TFactory> CreateInstance() override {
        auto factory = std::make_shared<TFactory>();
        Models::NoArgFactoryModel model;
        model.OwnerContext = ownerContext;
        factory->Build(model);
        return factory;
    }

private:
    Context* ownerContext;
};

// Template factories; TItem is the item type the template yields.
template <class TItem, class TFactory, class TInitializer = void>
class ObjectFactoryInitializer
    : public ServiceInitializer<
          std::conditional_t<std::is_void_v<TInitializer>, ObjectFactoryInitializer<TItem, TFactory, TInitializer>,
                             TInitializer>,
          TFactory> {
    using Self = std::conditional_t<std::is_void_v<TInitializer>, ObjectFactoryInitializer, TInitializer>;
    using Base = ServiceInitializer<Self, TFactory>;

public:
    ObjectFactoryInitializer(ServiceInitializer<>::Init init, Context* owner, Models::TemplateGetterFunction getter)
        : Base(std::move(init)), ownerContext(owner), templateGetter(std::move(getter)) {}

    std::shared_ptr<TFactory> CreateInstance() override {
        auto factory = std::make_shared<TFactory>();
        Models::ObjectFactoryModel<TItem> model;
        model.OwnerContext = ownerContext;
        model.TemplateGetter = templateGetter;
        factory->Build(model);
        return factory;
    }

protected:
    Context* ownerContext;
    Models::TemplateGetterFunction templateGetter;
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
