#include "Quillon/ServiceLocator/ServiceLocator.h"

#include <algorithm>

#include "Quillon/Kernel/SafeListenerExtensions.h"
#include "Quillon/ServiceLocator/Context.h"

namespace Kovrin::Quillon::ServiceLocator {

namespace {
void* SameType(void* service) { return service; }
}  // namespace

// ---- ServiceInitializer<> helpers ----

Context& ServiceInitializer<>::OwnerContext() const { return _locator->OwnerContext(); }

bool ServiceInitializer<>::HasTarget(const ServiceType& key) const {
    return std::any_of(registerTargets->begin(), registerTargets->end(),
                       [&](const RegisterTarget& target) { return target.key == key; });
}

void ServiceInitializer<>::AddTarget(const ServiceType& key, void* (*cast)(void*)) {
    _locator->EnterTarget(key, mainInitializerType);
    registerTargets->push_back(RegisterTarget{key, cast});
}

ServiceInitializer<>& ServiceInitializer<>::ReplaceWith(std::unique_ptr<ServiceInitializer<>> next) {
    return _locator->Replace(mainInitializerType, std::move(next));
}

// ---- ServiceLocator ----

void ServiceLocator::CheckRegistration(const ServiceType& key, bool derivesFromContext) const {
    if (_isInitialized) throw ContextAlreadyInitializedException::Create(key);
    if (derivesFromContext) throw ServiceTypeException::Create(key);
    if (_services.count(key)) throw ServiceAlreadyRegisteredException::Create(key);
}

void ServiceLocator::AddInitializer(const ServiceType& key, std::unique_ptr<ServiceInitializer<>> builder) {
    if (FindInitializer(key)) throw Engine::DuplicateKeyException();
    _serviceInitializers.emplace_back(key, std::move(builder));
}

ServiceInitializer<>* ServiceLocator::FindInitializer(const ServiceType& mainKey) const {
    for (const auto& [key, builder] : _serviceInitializers) {
        if (key == mainKey) return builder.get();
    }
    return nullptr;
}

void ServiceLocator::EnterTarget(const ServiceType& key, const ServiceType& mainKey) {
    if (_serviceTargetInitializers.count(key)) throw Engine::DuplicateKeyException();
    _serviceTargetInitializers.emplace(key, mainKey);
}

ServiceInitializer<>& ServiceLocator::Replace(const ServiceType& mainKey, std::unique_ptr<ServiceInitializer<>> next) {
    for (auto& [key, builder] : _serviceInitializers) {
        if (key == mainKey) {
            // The replaced builder may still be running the completion call; keep it alive.
            _retired.push_back(std::move(builder));
            builder = std::move(next);
            return *builder;
        }
    }
    throw Engine::KeyNotFoundException();
}

void ServiceLocator::ProcessInstalls() {
    for (auto& [key, builder] : _serviceInitializers) {
        if (!builder->registerTargets->empty()) continue;
        EnterTarget(key, key);
        builder->registerTargets->push_back(RegisterTarget{key, &SameType});
    }
}

void ServiceLocator::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    std::vector<ServiceType> mainKeys;
    mainKeys.reserve(_serviceInitializers.size());
    for (const auto& entry : _serviceInitializers) mainKeys.push_back(entry.first);
    for (const ServiceType& key : mainKeys) {
        ServiceInitializer<>* builder = FindInitializer(key);
        if (!builder || builder->IsLazy()) continue;
        // A registration whose builder already made its instance outside the registry is dropped, not created.
        if (builder->IsInitialized()) {
            RetirePending(key);
            continue;
        }
        InitializeService(key);
    }
}

void ServiceLocator::RetirePending(const ServiceType& mainKey) {
    for (auto it = _serviceInitializers.begin(); it != _serviceInitializers.end(); ++it) {
        if (it->first == mainKey) {
            // The builder may still be on the call stack (a getter resolving); keep it alive until the reset.
            _retired.push_back(std::move(it->second));
            _serviceInitializers.erase(it);
            return;
        }
    }
}

void ServiceLocator::InitializeService(const ServiceType& mainKey) {
    ServiceInitializer<>* builder = FindInitializer(mainKey);
    if (!builder) return;
    // Nothing is entered when creation throws: the registration stays pending and the next resolution retries.
    builder->Initialize();
    auto made = std::make_unique<ServiceInstance>(*builder->_instance);
    const ServiceInstance& instance = *made;
    const std::shared_ptr<RegisterTargets> targets = builder->registerTargets;
    for (const RegisterTarget& target : *targets) {
        if (_services.count(target.key)) throw Engine::DuplicateKeyException();
    }
    for (const RegisterTarget& target : *targets) {
        _services.emplace(target.key, Entry{instance.service ? target.cast(instance.service) : nullptr, &instance});
    }
    RetirePending(mainKey);
    if (instance.identity) _serviceInstances.insert(instance.identity);
    _createdInOrder.push_back(std::move(made));
    // Entered under every key before injection, so that a dependency cycle resolves.
    Context& owner = *_ownerContext;
    if (instance.service) {
        instance.fulfill(owner, instance.service);
        if (instance.refreshable) owner.AddRefreshable(*instance.refreshable, *instance.type);
    }
}

const ServiceLocator::Entry* ServiceLocator::FindEntry(const ServiceType& key) {
    if (!_services.empty()) {
        auto created = _services.find(key);
        // A destroyed component counts as absent.
        if (created != _services.end()) return created->second.instance->IsGone() ? nullptr : &created->second;
    }
    if (!_serviceInitializers.empty()) {
        auto lazy = _serviceTargetInitializers.find(key);
        if (lazy != _serviceTargetInitializers.end() && FindInitializer(lazy->second)) {
            InitializeService(lazy->second);
            auto made = _services.find(key);
            return made == _services.end() ? nullptr : &made->second;
        }
    }
    if (!_adoptedServices.empty()) {
        auto adopted = _adoptedServices.find(key);
        if (adopted != _adoptedServices.end()) return adopted->second->FindEntry(key);
    }
    return nullptr;
}

void* ServiceLocator::GetService(const ServiceType& key) {
    const Entry* entry = FindEntry(key);
    return entry ? entry->service : nullptr;
}

std::shared_ptr<void> ServiceLocator::GetSharedService(const ServiceType& key) {
    const Entry* entry = FindEntry(key);
    if (!entry || !entry->service) return nullptr;
    return std::shared_ptr<void>(entry->instance->owner, entry->service);
}

void ServiceLocator::AdoptServices(const std::shared_ptr<ServiceLocator>& child, const std::vector<ServiceType>& keys) {
    for (const ServiceType& key : keys) {
        if (_adoptedServices.count(key)) throw ServiceAlreadyAdoptedException::Create(key);
        if (_services.count(key) || _serviceTargetInitializers.count(key))
            throw ServiceAlreadyRegisteredException::Create(key);
        _adoptedServices.emplace(key, child);
    }
}

void ServiceLocator::ResetServices() {
    std::exception_ptr thrownOn;
    std::vector<const ServiceInstance*> created;
    for (const auto& instance : _createdInOrder) created.push_back(instance.get());
    for (const ServiceInstance* made : created) {
        const ServiceInstance& instance = *made;
        if (!instance.dismissible || instance.IsGone() || thrownOn) continue;
        try {
            instance.dismissible->Dismiss();
        } catch (...) {
            try {
                SafeListenerExtensions::OnCatch(std::current_exception(), instance.type, "Dismiss");
            } catch (...) {
                // Development build: stop dismissing, but finish forgetting before the failure leaves.
                thrownOn = std::current_exception();
            }
        }
    }
    _serviceInitializers.clear();
    _serviceTargetInitializers.clear();
    _services.clear();
    _serviceInstances.clear();
    _createdInOrder.clear();
    _retired.clear();
    if (thrownOn) std::rethrow_exception(thrownOn);
}

}  // namespace Kovrin::Quillon::ServiceLocator
