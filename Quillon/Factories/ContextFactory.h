#pragma once
// The context factory: Spawn(parent) instantiates the context template under `parent` and hangs the copy under the
// owner context as its last child, registered and initialised at once. The proxy form also hands out a
// ContextProxy limited to the keys the registration exposed.

#include <optional>
#include <unordered_set>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Factories/ObjectFactory.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextProxy.h"

namespace Kovrin::Quillon::Factory {

class ContextFactory : public ObjectFactory<ServiceLocator::Context> {
public:
    using ExposedTypes = std::unordered_set<ServiceLocator::ServiceType, ServiceLocator::ServiceTypeHash>;

    void SetExposedTypes(const std::vector<ServiceLocator::ServiceType>& types) {
        _exposedTypes = ExposedTypes(types.begin(), types.end());
    }

    // The spawned context. Its own services are injected by its own registry, not by the owner's.
    ServiceLocator::Context* Spawn(Engine::GameObject* const& parent) override {
        ServiceLocator::Context* context = CreateInternal(parent);
        ownerContext->LateRegisterContext(*context);
        return context;
    }

    // As Spawn(parent); `contextProxy` receives the proxy over the spawned context.
    ServiceLocator::Context* Spawn(Engine::GameObject* parent,
                                   std::optional<ServiceLocator::ContextProxy>& contextProxy) {
        ServiceLocator::Context* context = Spawn(parent);
        contextProxy.emplace(*context, _exposedTypes, &Engine::RuntimeTypeOf(*this));
        return context;
    }

    const ExposedTypes& ExposedServiceTypes() const { return _exposedTypes; }

private:
    ExposedTypes _exposedTypes;
};

}  // namespace Kovrin::Quillon::Factory
