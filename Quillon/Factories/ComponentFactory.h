#pragma once
// The component factory: Spawn(owner) adds a new TComponent to `owner`, or to a new game object named "TComponent"
// when no (live) owner is given.

#include <type_traits>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Quillon/Factories/ClassFactory.h"

namespace Kovrin::Quillon::Factory {

template <class TComponent>
class ComponentFactory : public ClassFactory<TComponent, Engine::GameObject*> {
    static_assert(std::is_base_of_v<Engine::Component, TComponent>, "ComponentFactory makes components");

protected:
    TComponent* CreateInstance(Engine::GameObject* const& owner) override {
        Engine::GameObject* target = owner;
        if (IsGone(target)) target = Engine::GameObject::Create("TComponent");
        return target->AddComponent<TComponent>();
    }
};

}  // namespace Kovrin::Quillon::Factory
