#pragma once
// The registry of one context: pending registrations in registration order, the lazy entry of every key under which
// a pending registration resolves, the created services under each of their keys, and the keys adopted from child
// contexts. Framework use only; features go through Context and ContextExtensions.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Quillon/ServiceLocator/ServiceInitializer.h"

namespace Kovrin::Quillon::ServiceLocator {

class ServiceLocator {
public:
    explicit ServiceLocator(Context& owner) : _ownerContext(&owner) {}
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    // Starts a service registration under (TService, id).
    template <class TService>
    IncompleteServiceInitializer<TService>& Register(std::optional<std::string> id = std::nullopt) {
        return RegisterInitializer<IncompleteServiceInitializer<TService>, TService>(std::move(id));
    }

    // The registration entry shared by every registration call (services, factories, pools): the checks, then a new
    // builder TBuilder(Init, builderArgs...) stored under the main key (TService, id).
    template <class TBuilder, class TService, class... A>
    TBuilder& RegisterInitializer(std::optional<std::string> id, A&&... builderArgs) {
        static_assert(std::is_base_of_v<ServiceInitializer<>, TBuilder>, "a builder derives from ServiceInitializer");
        ServiceType key = ServiceType::Of<TService>(std::move(id));
        CheckRegistration(key, std::is_base_of_v<Context, TService> && !std::is_same_v<Context, TService>);
        ServiceInitializer<>::Init init{this, key, std::make_shared<RegisterTargets>(), true};
        auto builder = std::make_unique<TBuilder>(std::move(init), std::forward<A>(builderArgs)...);
        TBuilder& ref = *builder;
        AddInitializer(key, std::move(builder));
        return ref;
    }

    // Gives every registration that named no key its main key (once, at the end of the installer pass).
    void ProcessInstalls();
    // The first call only: rejects registrations from now on and creates the non-lazy services.
    void Initialize();
    // Remembers `keys` as reachable through `child`.
    void AdoptServices(const std::shared_ptr<ServiceLocator>& child, const std::vector<ServiceType>& keys);

    template <class TService>
    bool Resolve(const std::optional<std::string>& id, TService*& service) {
        void* found = GetService(ServiceType::Of<TService>(id));
        service = static_cast<TService*>(found);
        return found != nullptr;
    }
    bool Resolve(const ServiceType& key, void*& service) {
        service = GetService(key);
        return service != nullptr;
    }
    // The service under the key (created now when it is pending), the adopted child's answer, or null.
    void* GetService(const ServiceType& key);

    // As GetService, sharing the service's ownership (none for a component, which its engine object owns).
    std::shared_ptr<void> GetSharedService(const ServiceType& key);

    // Dismisses every created service once, in creation order, then forgets all registrations and services (the
    // adopted keys stay). In development builds the first failing Dismiss is thrown on after everything is cleared.
    void ResetServices();
    bool ContainsServiceInstance(const void* identity) const { return _serviceInstances.count(identity) != 0; }
    bool IsInitialized() const { return _isInitialized; }
    Context& OwnerContext() const { return *_ownerContext; }
    std::size_t PendingCount() const { return _serviceInitializers.size(); }

private:
    friend class ServiceInitializer<>;
    friend class Context;

    struct Entry {
        void* service;
        const ServiceInstance* instance;  // in _createdInOrder's storage
    };
    const Entry* FindEntry(const ServiceType& key);
    void CheckRegistration(const ServiceType& key, bool derivesFromContext) const;
    void AddInitializer(const ServiceType& key, std::unique_ptr<ServiceInitializer<>> builder);
    void EnterTarget(const ServiceType& key, const ServiceType& mainKey);
    ServiceInitializer<>* FindInitializer(const ServiceType& mainKey) const;
    ServiceInitializer<>& Replace(const ServiceType& mainKey, std::unique_ptr<ServiceInitializer<>> next);
    void InitializeService(const ServiceType& mainKey);
    // Takes the registration out of the pending ones (its builder is kept until the reset).
    void RetirePending(const ServiceType& mainKey);

    std::unordered_map<ServiceType, Entry, ServiceTypeHash> _services;
    std::unordered_set<const void*> _serviceInstances;
    std::vector<std::unique_ptr<ServiceInstance>> _createdInOrder;
    std::vector<std::pair<ServiceType, std::unique_ptr<ServiceInitializer<>>>> _serviceInitializers;
    std::unordered_map<ServiceType, ServiceType, ServiceTypeHash> _serviceTargetInitializers;  // key -> main key
    std::unordered_map<ServiceType, std::shared_ptr<ServiceLocator>, ServiceTypeHash> _adoptedServices;
    std::vector<std::unique_ptr<ServiceInitializer<>>> _retired;  // replaced or consumed builders
    Context* _ownerContext;
    bool _isInitialized = false;
};

}  // namespace Kovrin::Quillon::ServiceLocator
