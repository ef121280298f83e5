#pragma once
// Finding components of final classes by their exact type: the UI asks "the canvas (group, rect transform) of this
// object" for many objects each frame, and a cast through the class hierarchy costs far more than comparing type
// records. The program is linked statically, so each class has one type record and comparing addresses is exact.

#include <type_traits>
#include <typeinfo>

#include "Engine/Runtime/GameObject.h"

namespace Engine::UiDetail {

// Calls f(T*) for each component of exactly the final class T, in order.
template <class T, class F>
void ForEachExact(const GameObject* object, F&& f) {
    static_assert(std::is_final_v<T>, "only a final class is found by its exact type");
    if (!object) return;
    static const std::type_info* const mine = &typeid(T);
    object->ForEachComponent<Component>([&](Component* c) {
        if (&typeid(*c) == mine) f(static_cast<T*>(c));
    });
}

// The first component of exactly the final class T, or null.
template <class T>
T* FirstExact(const GameObject* object) {
    T* found = nullptr;
    ForEachExact<T>(object, [&](T* t) {
        if (!found) found = t;
    });
    return found;
}

}  // namespace Engine::UiDetail
