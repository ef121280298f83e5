#pragma once
// How factories and pools hold what they make. Engine objects (game objects and components) belong to the engine:
// they are handed out as raw pointers and kept as weak handles, so that an object destroyed elsewhere reads as gone.
// Plain classes are handed out as shared pointers.

#include <cstdint>
#include <memory>
#include <type_traits>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"

namespace Kovrin::Quillon::Factory {

template <class T>
inline constexpr bool IsEngineObject = std::is_base_of_v<Engine::Object, T>;

// What a spawn of a T returns.
template <class T>
using ItemPtr = std::conditional_t<IsEngineObject<T>, T*, std::shared_ptr<T>>;

template <class T>
T* RawOf(const ItemPtr<T>& item) {
    if constexpr (IsEngineObject<T>) {
        return item;
    } else {
        return item.get();
    }
}

// True when the object, or the game object it sits on or one above that, is destroyed or marked for destruction:
// it is gone (or will be at the end of the frame).
inline bool IsGone(const Engine::Object* object) {
    if (!object) return true;
    if (object->IsMarkedForDestroy()) return true;
    const Engine::GameObject* go = dynamic_cast<const Engine::GameObject*>(object);
    if (!go) {
        const auto* component = dynamic_cast<const Engine::Component*>(object);
        go = component ? component->GetGameObject() : nullptr;
    }
    for (; go; go = go->Parent()) {
        if (go->IsMarkedForDestroy()) return true;
    }
    return false;
}

// The hook interface `I` of an item, when its run-time class has it.
template <class I, class T>
I* HookOf(T* item) {
    if (!item) return nullptr;
    if constexpr (std::is_base_of_v<I, T>) {
        return item;
    } else if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<I*>(item);
    } else {
        return nullptr;
    }
}

}  // namespace Kovrin::Quillon::Factory
