/*
 * Implements object identity, component switching and the tree of game objects. Parents own their
 * children and the player state owns the roots, so every move takes the owning pointer out of one
 * list and puts it into another. These methods keep the links, flags and local poses, while
 * waking, disabling, destroying and routines are handed to the current PlayerState. Changes to the
 * tree are made first and the components are told afterwards, so their hooks see the new
 * arrangement.
 */
#include "Engine/Runtime/GameObject.h"

#include <algorithm>
#include <atomic>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Internal/PlayerState.h"

namespace Engine {

namespace {
// Starts at 1, so 0 is never handed out at the start, and is shared by all players of the process.
std::atomic<std::int64_t> g_nextInstanceId{1};
}

// The ObjectLife record is shared and can outlive the object. The destructor nulls its pointer,
// which is how a holder of the record learns that the object is gone.
Object::Object() : _life(std::make_shared<ObjectLife>()), _instanceId(g_nextInstanceId++) { _life->object = this; }

Object::~Object() { _life->object = nullptr; }

// Marks the object rather than deleting it here. Lookups such as FindChild and AllComponents skip
// marked entries, so it drops out of their results while it still exists.
void Object::Destroy(Object* object) {
    if (!object) return;
    CurrentState().MarkForDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    CurrentState().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object || !object->_life->object) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->GetGameObject();
    }
    if (!go) return;
    // The mark goes on the root, since that is where SceneName reads it; keeping a child or a
    // component therefore keeps the whole tree.
    go->Root()->_scene = KeptSceneHandle;
}

// Component

Component::~Component() = default;

const std::string& Component::Name() const {
    // Static because a reference is returned; a local string would be gone by the time the caller
    // read it.
    static const std::string none;
    return _gameObject ? _gameObject->Name() : none;
}

void Component::SetName(std::string name) {
    if (_gameObject) _gameObject->SetName(std::move(name));
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy() && !_destroying;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without an object, or during destruction, only the flag changes and no hook runs.
    if (!_gameObject || _destroying) return;
    PlayerState& state = CurrentState();
    if (enabled) {
        if (_gameObject->ActiveInHierarchy()) state.Wake(this);
    } else if (_enabledCalled) {
        // Cleared before the call, so code run from OnDisable already finds the pair closed. A
        // component that never had OnEnable does not get here.
        _enabledCalled = false;
        state.Call(this, [this] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return CurrentState().StartRoutine(this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& handle) {
    // An expired handle locks to null, and a routine hosted by another component fails the host
    // test; both are ignored.
    if (auto state = handle.State().lock(); state && state->hostPointer == this) CurrentState().StopRoutine(state);
}

void Component::StopAllRoutines() {
    CurrentState().StopRoutinesOf([this](Component* host) { return host == this; });
}

// GameObject

GameObject::GameObject(std::string name) { _name = std::move(name); }

GameObject::~GameObject() {
    // Children and components go with the object; their handles read absent.
    for (auto& c : _components) c->_life->object = nullptr;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    PlayerState& state = CurrentState();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    if (parent) {
        HierarchyChanged();
        raw->_parent = parent;
        parent->_children.push_back(std::move(owned));
        parent->NotifyChildrenChanged();
    } else {
        // Only a root's scene number counts; children are looked up through their root.
        raw->_scene = state.activeScene.handle;
        state.AddRoot(std::move(owned));
    }
    return raw;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent) {
        if (!o->_activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    PlayerState& state = CurrentState();
    HierarchyChanged();
    if (active) {
        // Set before the test, because ActiveInHierarchy reads it. Under an inactive parent only
        // the flag changes.
        _activeSelf = true;
        if (ActiveInHierarchy() && !_destroying) state.Activate(this);
    } else {
        // Read before the flag is cleared; afterwards the answer would always be false and
        // Deactivate would never run.
        const bool was = ActiveInHierarchy();
        _activeSelf = false;
        if (was) state.Deactivate(this);
    }
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->_parent) o = o->_parent;
    return o;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == _parent) return;
    // Walks up from the new parent; meeting this object would mean a cycle, a subtree owning
    // itself and cut off from every root.
    for (GameObject* p = parent; p; p = p->_parent) {
        if (p == this) throw InvalidOperationException("An object cannot be moved under itself or its descendants.");
    }
    PlayerState& state = CurrentState();
    const bool wasActive = ActiveInHierarchy();
    // Taken from the old root before detaching, as a child's own number may be out of date.
    const int scene = Root()->_scene;
    GameObject* const oldParent = _parent;
    std::unique_ptr<GameObject> owned = state.DetachFromOwner(this);
    if (!owned) return;
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(owned));
    } else {
        _scene = scene;
        state.AddRoot(std::move(owned));
    }
    // Hooks follow only from a real change: moving between two active parents neither disables nor
    // wakes anything.
    const bool isActive = ActiveInHierarchy();
    if (wasActive && !isActive) {
        state.Deactivate(this);
    } else if (!wasActive && isActive) {
        state.Activate(this);
    }
    NotifyParentChanged();
    if (oldParent) oldParent->NotifyChildrenChanged();
    if (parent) parent->NotifyChildrenChanged();
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (!keepWorldPosition || parent == _parent) {
        SetParent(parent);
        return;
    }
    // The world pose is computed through the parents, so it has to be read before the move.
    const Vector3 position = WorldPosition();
    const Quaternion rotation = WorldRotation();
    const Vector3 scale = LossyScale();
    SetParent(parent);
    const Quaternion parentRotation = _parent ? _parent->WorldRotation() : Quaternion{};
    const Vector3 parentScale = _parent ? _parent->LossyScale() : Vector3{1, 1, 1};
    // A zero parent scale cannot be divided out, so the world value is used as it is. Otherwise
    // world scale 6 under a parent of 2 gives local 3.
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    _transform.localRotation = Rotation::Multiply(Rotation::Inverse(parentRotation), rotation);
    _transform.localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                             divide(scale.z, parentScale.z)};
    _transform.localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
}

Matrix4x4 GameObject::LocalToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::TRS(_transform.localPosition, _transform.localRotation, _transform.localScale);
    for (const GameObject* p = _parent; p; p = p->_parent) {
        const Transform& t = p->_transform;
        // Each ancestor multiplies from the left, giving root * parent * local, so a point passes
        // through the local pose first.
        m = Matrix4x4::TRS(t.localPosition, t.localRotation, t.localScale) * m;
    }
    return m;
}

Vector3 GameObject::WorldPosition() const {
    return _parent ? _parent->TransformPoint(_transform.localPosition) : _transform.localPosition;
}

void GameObject::SetWorldPosition(Vector3 position) {
    _transform.localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
}

Quaternion GameObject::WorldRotation() const {
    Quaternion q = _transform.localRotation;
    for (const GameObject* p = _parent; p; p = p->_parent) q = Rotation::Multiply(p->_transform.localRotation, q);
    return q;
}

void GameObject::SetWorldRotation(Quaternion rotation) {
    const Quaternion parent = _parent ? _parent->WorldRotation() : Quaternion{};
    _transform.localRotation = Rotation::Multiply(Rotation::Inverse(parent), rotation);
}

Vector3 GameObject::LossyScale() const {
    // The length of each world axis, signed by the product of the local scales' signs.
    const Matrix4x4 m = LocalToWorldMatrix();
    // Turning the matrix columns back by the world rotation leaves the scale on the diagonal, sign
    // included; the other entries are skew and are dropped. Scale 2 turned 90 degrees about z has
    // first column (0, 2, 0), which turns back to (2, 0, 0) and yields x = 2.
    const Quaternion inverse = Rotation::Inverse(WorldRotation());
    const Vector3 x = Rotation::Rotate(inverse, m.Column(0));
    const Vector3 y = Rotation::Rotate(inverse, m.Column(1));
    const Vector3 z = Rotation::Rotate(inverse, m.Column(2));
    return {x.x, y.y, z.z};
}

void GameObject::NotifyParentChanged() {
    PlayerState& state = CurrentState();
    // AllComponents returns a copy, so a hook that adds a component does not upset the loop.
    for (Component* c : AllComponents()) state.Call(c, [c] { c->OnTransformParentChanged(); });
    for (GameObject* child : Children()) child->NotifyParentChanged();
}

void GameObject::NotifyChildrenChanged() {
    PlayerState& state = CurrentState();
    for (Component* c : AllComponents()) state.Call(c, [c] { c->OnTransformChildrenChanged(); });
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(_children.size());
    for (const auto& c : _children) out.push_back(c.get());
    return out;
}

std::size_t GameObject::SiblingIndex() const {
    if (_parent) {
        for (std::size_t i = 0; i < _parent->_children.size(); ++i) {
            if (_parent->_children[i].get() == this) return i;
        }
        return 0;
    }
    // Among the roots of the same scene.
    std::size_t index = 0;
    for (const auto& r : CurrentState().roots) {
        if (r.get() == this) return index;
        // With roots of scenes 1, 2, 1, the third has index 1, because the root of scene 2 is not
        // counted.
        if (r->_scene == _scene) ++index;
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    PlayerState& state = CurrentState();
    auto& list = _parent ? _parent->_children : state.roots;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    HierarchyChanged();
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    if (_parent) {
        // The index applies to the list after removal, clamped to its end: moving a to 1 in a, b,
        // c gives b, a, c.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), std::move(owned));
        _parent->NotifyChildrenChanged();
        return;
    }
    // Roots: the index counts the roots of this object's scene.
    std::size_t seen = 0;
    auto pos = list.begin();
    // Roots of other scenes are stepped over without counting; an index past the last match
    // inserts at the end of the list.
    for (; pos != list.end(); ++pos) {
        if ((*pos)->_scene != _scene) continue;
        if (seen == index) break;
        ++seen;
    }
    list.insert(pos, std::move(owned));
}

// The cast gives the largest size_t, which SetSiblingIndex treats as the end.
void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

GameObject* GameObject::FindChild(const std::string& name) const {
    for (const auto& c : _children) {
        if (c->Name() == name && !c->IsMarkedForDestroy()) return c.get();
    }
    return nullptr;
}

const std::string& GameObject::SceneName() const {
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    PlayerState& state = CurrentState();
    if (root->_scene == KeptSceneHandle) return state.keptSceneName;
    return state.activeScene.name;
}

std::vector<Component*> GameObject::AllComponents() const {
    std::vector<Component*> out;
    for (const auto& c : _components) {
        if (!c->IsMarkedForDestroy()) out.push_back(c.get());
    }
    return out;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before Wake, since Awake and OnEnable may already ask for their object.
    raw->_gameObject = this;
    HierarchyChanged();
    _components.push_back(std::move(component));
    if (ActiveInHierarchy() && !_destroying) CurrentState().Wake(raw);
}

std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
    return CurrentState().AllObjects(includeInactive);
}

GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* o : AllObjects(false)) {
        if (o->Name() == name && !o->IsMarkedForDestroy()) return o;
    }
    return nullptr;
}

}  // namespace Engine
