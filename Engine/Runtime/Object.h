#pragma once
// The base of engine objects (game objects and components) and the weak handle by which anything that may outlive
// one refers to it. A handle reads as absent once its object has been destroyed; a destroyed object is never touched
// through a handle.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Object;

// The shared part of an object that its handles keep: the object while it exists, null afterwards.
struct ObjectLife {
    Object* object = nullptr;
};

// A non-owning reference to an engine object of static type T that reads null once the object is destroyed.
template <class T>
class WeakHandle {
public:
    WeakHandle() = default;
    WeakHandle(std::nullptr_t) {}
    WeakHandle(T* object);  // defined below Object

    T* Get() const { return _life && _life->object ? _pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True once the object this handle was made from has been destroyed (false for an empty handle).
    bool IsDestroyed() const { return _life && !_life->object; }
    void Reset() {
        _life.reset();
        _pointer = nullptr;
    }

    friend bool operator==(const WeakHandle& a, const WeakHandle& b) { return a.Get() == b.Get(); }

private:
    std::shared_ptr<const ObjectLife> _life;
    T* _pointer = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    // Unique for the process; never reused.
    std::int64_t InstanceId() const { return _instanceId; }
    // True once Destroy has been called on the object (or an owner), until it is gone at the end of the frame.
    bool IsMarkedForDestroy() const { return _markedForDestroy; }

    // Destroys the object at the end of the current frame: a game object with its components and children, a
    // component alone. Null is ignored, as is a second call.
    static void Destroy(Object* object);
    // Destroys the object now. Its handles read absent on return.
    static void DestroyImmediate(Object* object);
    // Keeps the object's root game object across scene loads.
    static void DontDestroyOnLoad(Object* object);

    std::shared_ptr<const ObjectLife> Life() const { return _life; }

protected:
    std::string _name;

private:
    friend class GameObject;
    friend class Component;
    friend struct PlayerState;
    std::shared_ptr<ObjectLife> _life;
    std::int64_t _instanceId;
    bool _markedForDestroy = false;
    bool _destroying = false;
};

template <class T>
WeakHandle<T>::WeakHandle(T* object) : _pointer(object) {
    if (object) _life = static_cast<const Object*>(object)->Life();
}

template <class T>
WeakHandle<T> MakeHandle(T* object) {
    return WeakHandle<T>(object);
}

}  // namespace Engine
