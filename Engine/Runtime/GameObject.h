#pragma once
// Game objects: a name, an active flag, a parent and ordered children, components and a local pose. Objects are owned
// by their parent, root objects by their scene (or by the kept-across-loads set). Code outside refers to them by raw
// pointer only while it knows they live, and otherwise by WeakHandle.
//
// Every call needs a running Player (tests make one with Engine::Testing::TestDriver).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Pose.h"

namespace Engine {

// The pose of an object relative to its parent.
struct Transform {
    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1, 1, 1};
};

class GameObject final : public Object {
public:
    // Creates an active object under `parent`, or at the root of the active scene when parent is null.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const;
    // Activating wakes and enables components of the subtree that become active; deactivating disables them and
    // stops the routines they host.
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    GameObject* Root();
    // Moves the object under `parent` (null: to the root of its scene), as the last child. Moving an object under
    // itself or one of its descendants is refused with an InvalidOperationException.
    void SetParent(GameObject* parent);
    // As SetParent(parent); with keepWorldPosition the world position, rotation and scale are kept (the local pose is
    // recomputed; a scale that a skewed parent cannot express is approximated by the lossy scale).
    void SetParent(GameObject* parent, bool keepWorldPosition);
    std::size_t ChildCount() const { return _children.size(); }
    GameObject* GetChild(std::size_t index) const { return _children.at(index).get(); }
    std::vector<GameObject*> Children() const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The first child with the name, or null.
    GameObject* FindChild(const std::string& name) const;

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // World pose: the local poses composed from the root down (computed on each call; nothing is cached).
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 position);
    Quaternion WorldRotation() const;
    void SetWorldRotation(Quaternion rotation);
    // The world scale per axis, ignoring skew.
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }

    // The name of the scene the object belongs to ("DontDestroyOnLoad" once kept across loads).
    const std::string& SceneName() const;

    // Adds a component made from `args`. On an active object it is woken (Awake, then OnEnable) before return.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsMarkedForDestroy()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsMarkedForDestroy()) out.push_back(t);
        }
        return out;
    }
    // This object's and its descendants' components, depth first; only those of active objects unless asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // This object's or the nearest ancestor's component.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    std::vector<Component*> AllComponents() const;
    // Calls f(T*) for each component of type T not marked for destroy, in order, without allocating.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsMarkedForDestroy()) f(t);
        }
    }

    // Every live object of the loaded scenes (and the kept ones), depth first in scene order.
    static std::vector<GameObject*> AllObjects(bool includeInactive = false);
    // The first active object with the name, or null.
    static GameObject* Find(const std::string& name);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (GameObject* o : AllObjects(includeInactive)) {
            for (T* t : o->GetComponents<T>()) {
                if (includeInactive || t->Enabled()) out.push_back(t);
            }
        }
        return out;
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

private:
    friend struct PlayerState;
    friend class Component;
    friend class Object;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void NotifyParentChanged();
    void NotifyChildrenChanged();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }

    bool _activeSelf = true;
    GameObject* _parent = nullptr;
    int _scene = 0;  // index into the player's scene slots
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Transform _transform;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace Engine
