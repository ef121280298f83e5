#pragma once
// Sending an event to the handlers on an object. A handler is a component that derives from the handler interface,
// is enabled, is not being destroyed and sits on an object active in the hierarchy. Execute calls every such component of the object in
// component order; one that throws is logged and the next runs. ExecuteHierarchy sends to the object itself or, when
// it has no handler, to its nearest ancestor that has one, and returns the object that handled it.
//
//   ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, data, &IPointerDownHandler::OnPointerDown);

#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Runtime/GameObject.h"

namespace Engine::ExecuteEvents {

template <class H>
bool CanHandle(const GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) return false;
    for (H* h : object->GetComponents<H>()) {
        if (auto* c = dynamic_cast<Component*>(h); c && c->IsActiveAndEnabled()) return true;
    }
    return false;
}

// The object itself or its nearest ancestor that can handle H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent()) {
        if (CanHandle<H>(o)) return o;
    }
    return nullptr;
}

template <class H, class D>
bool Execute(GameObject* object, D& data, void (H::*method)(D&)) {
    if (!object || !object->ActiveInHierarchy()) return false;
    std::vector<WeakHandle<Component>> handlers;
    for (H* h : object->GetComponents<H>()) {
        if (auto* c = dynamic_cast<Component*>(h)) handlers.emplace_back(c);
    }
    bool handled = false;
    for (const auto& handle : handlers) {
        Component* c = handle.Get();
        if (!c || !c->IsActiveAndEnabled() || c->IsMarkedForDestroy()) continue;
        handled = true;
        try {
            (dynamic_cast<H*>(c)->*method)(data);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    return handled;
}

template <class H, class D>
GameObject* ExecuteHierarchy(GameObject* object, D& data, void (H::*method)(D&)) {
    GameObject* target = GetEventHandler<H>(object);
    if (target) Execute<H>(target, data, method);
    return target;
}

}  // namespace Engine::ExecuteEvents
