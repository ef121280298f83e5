#pragma once
// Where a template copy made for a registration goes: under the parent given with WithParent and/or at the pose given
// with WithPositionAndRotation, else at the scene root. Shared by the service and the child-context builders.

#include "Engine/Core/Math.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Template.h"

namespace Kovrin::Quillon::ServiceLocator::detail {

struct TemplatePlacement {
    Engine::WeakHandle<Engine::GameObject> parent;
    bool hasPose = false;
    Engine::Vector3 position{};
    Engine::Quaternion rotation{};

    void SetParent(Engine::GameObject* under) { parent = Engine::WeakHandle<Engine::GameObject>(under); }
    void SetPose(Engine::Vector3 at, Engine::Quaternion turned) {
        hasPose = true;
        position = at;
        rotation = turned;
    }
    Engine::GameObject* Instantiate(const Engine::Template& source) const {
        Engine::GameObject* under = parent.Get();
        return hasPose ? source.Instantiate(under, position, rotation) : source.Instantiate(under);
    }
};

}  // namespace Kovrin::Quillon::ServiceLocator::detail
