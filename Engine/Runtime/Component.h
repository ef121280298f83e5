#pragma once
// A component: behaviour attached to a game object. The engine calls its lifecycle hooks:
//   Awake        once, when its object is first active in the hierarchy (at once when added to an active object);
//   OnEnable     each time it becomes active and enabled (right after Awake the first time);
//   Start        once, before its first Update (in the next frame's start pass);
//   Update       once per frame while active and enabled; LateUpdate after every Update and routine of the frame;
//   OnDisable    each time it stops being active and enabled (also before OnDestroy);
//   OnDestroy    once, when it is destroyed, if it was ever awoken.
// Application messages (pause, focus, quit) and the rectangle-size-changed message reach the components of active
// objects. Components host routines; a routine dies with its host.

#include <string>

#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Routine.h"

namespace Engine {

class GameObject;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* GetGameObject() const { return _gameObject; }
    // A component's name is its object's name.
    const std::string& Name() const override;
    void SetName(std::string name) override;

    bool Enabled() const { return _enabled; }
    // Enabling or disabling calls OnEnable/OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a routine hosted by this component; its first step runs before this call returns. A component whose
    // object is inactive cannot start routines (an error is logged and an empty handle returned).
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine of this component (an empty or finished handle is ignored); it never resumes.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Shorthands for the object's components.
    template <class T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    // The screen (and with it every full-screen canvas rectangle) changed size.
    virtual void OnRectTransformDimensionsChange() {}
    // The object, or an ancestor, moved under another parent (sent to every component of the moved subtree).
    virtual void OnTransformParentChanged() {}
    // A child was added to, moved from or re-ordered under this object.
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class Player;
    friend struct PlayerState;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable called without a matching OnDisable
    bool _destroyCalled = false;
};

}  // namespace Engine
