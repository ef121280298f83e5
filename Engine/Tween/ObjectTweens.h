#pragma once
// The building block of the shortcut tweens: a tween of one property of an engine object, read and written through
// the object's own getter and setter, with the object as the tween's target (so Tweens::Kill(object) finds it and
// the tween stops silently once the object is destroyed). A null object gives an inactive handle.

#include <utility>

#include "Engine/Runtime/Object.h"
#include "Engine/Tween/Tween.h"

namespace Engine::detail {

template <class V, class T, class Get, class Set>
Tween ObjectTween(T* object, V end, float duration, Get get, Set set) {
    if (!object) return Tween();
    WeakHandle<T> handle(object);
    return Tweens::To<V>(
               [handle, get = std::move(get)]() -> V {
                   T* o = handle.Get();
                   return o ? get(*o) : V{};
               },
               [handle, set = std::move(set)](V value) {
                   if (T* o = handle.Get()) set(*o, value);
               },
               end, duration)
        .SetTarget(static_cast<const Object*>(object));
}

}  // namespace Engine::detail
