#pragma once
// Child-context registrations: Context::RegisterContext() starts one, FromInstance or FromTemplate completes it;
// Expose names the child's keys that the parent adopts. A completed registration moves to the end of the parent's
// list, so siblings are created in the order of completion.

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Fwd.h"
#include "Quillon/ServiceLocator/ServiceType.h"
#include "Quillon/ServiceLocator/TemplatePlacement.h"

namespace Kovrin::Quillon::ServiceLocator {

class InstancedObjectContextInitializer;
class TemplateObjectContextInitializer;

class ContextInitializer {
public:
    virtual ~ContextInitializer() = default;
    ContextInitializer(const ContextInitializer&) = delete;
    ContextInitializer& operator=(const ContextInitializer&) = delete;

    virtual Context* CreateInstance() = 0;
    // Creates the child and records it.
    Context* Initialize() {
        _instance = CreateInstance();
        return _instance;
    }
    const std::vector<ServiceType>& ExposedServiceTypes() const { return exposedServiceTypes; }
    Context* Instance() const { return _instance; }

protected:
    explicit ContextInitializer(Context& owner) : _owner(&owner) {}

    Context* _owner;  // the context whose list of child registrations holds this one
    std::vector<ServiceType> exposedServiceTypes;
    Context* _instance = nullptr;

    friend class Context;
};

class IncompleteContextInitializer final : public ContextInitializer {
public:
    explicit IncompleteContextInitializer(Context& owner) : ContextInitializer(owner) {}
    Context* CreateInstance() override;
    // The child is the given context (owned by its engine object or by the caller, never by the parent).
    InstancedObjectContextInitializer& FromInstance(Context& instance);
    // The child is the Context of a copy of the template, made in the child pass.
    TemplateObjectContextInitializer& FromTemplate(Engine::TemplatePtr contextTemplate);
};

class InstancedObjectContextInitializer final : public ContextInitializer {
public:
    InstancedObjectContextInitializer(Context& owner, Context& instance) : ContextInitializer(owner), instance(&instance) {}
    Context* CreateInstance() override { return instance; }

    // The parent adopts (TService, id) from this child.
    template <class TService>
    InstancedObjectContextInitializer& Expose(std::optional<std::string> id = std::nullopt) {
        exposedServiceTypes.push_back(ServiceType::Of<TService>(std::move(id)));
        return *this;
    }

private:
    Context* instance;
};

class TemplateObjectContextInitializer final : public ContextInitializer {
public:
    TemplateObjectContextInitializer(Context& owner, Engine::TemplatePtr contextTemplate)
        : ContextInitializer(owner), contextTemplate(std::move(contextTemplate)) {}
    // Instantiates the template (under the parent and/or at the pose, else at the scene root); its root object must
    // hold a Context.
    Context* CreateInstance() override;

    template <class TService>
    TemplateObjectContextInitializer& Expose(std::optional<std::string> id = std::nullopt) {
        exposedServiceTypes.push_back(ServiceType::Of<TService>(std::move(id)));
        return *this;
    }
    // The parent adopts this key, for a service whose type is known here only by its registry entry.
    TemplateObjectContextInitializer& Expose(ServiceType key) {
        exposedServiceTypes.push_back(std::move(key));
        return *this;
    }
    TemplateObjectContextInitializer& WithParent(Engine::GameObject* parent) {
        _placement.SetParent(parent);
        return *this;
    }
    TemplateObjectContextInitializer& WithPositionAndRotation(Engine::Vector3 position, Engine::Quaternion rotation) {
        _placement.SetPose(position, rotation);
        return *this;
    }

private:
    Engine::TemplatePtr contextTemplate;
    detail::TemplatePlacement _placement;
};

}  // namespace Kovrin::Quillon::ServiceLocator
