#pragma once
// The engine-callback hub: the one component that receives the engine's per-frame update and application messages
// (pause, focus, quit) for the whole SDK and fans them out to process-wide listener sets. Its object is made at the
// first Add...Listener call, is kept across scene loads, and is made again if the engine that held it is gone.
// The sets live for the whole run and are never emptied by the hub.
//
//   BaseCallbackHost::AddUpdateListener(ENGINE_STATIC_CALLBACK(MainThreadDispatcher::Drain));
//   BaseCallbackHost::AddPauseListener(ENGINE_CALLBACK(this, Tracker, OnPause));
//
// Main thread only.

#include <map>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Tamber/Core/Listener.h"

namespace Kovrin::Tamber::Core {

class BaseCallbackHost : public Engine::Component {
public:
    using Action = Tools::Listener<>::Function;
    using BoolAction = Tools::Listener<bool>::Function;

    // The host component, or null before the first listener (or once its engine is gone).
    static BaseCallbackHost* Instance() { return _instance.Get(); }
    // Makes the host if there is none: an object named after this class, with the implementation component the
    // platform service locator names, kept across scene loads.
    static void CreateInstance();

    // Each creates the host, then appends the callback (a null callback changes no set).
    static void AddUpdateListener(const Action& callback);
    static void AddPauseListener(const BoolAction& callback);
    static void AddFocusListener(const BoolAction& callback);
    static void AddQuitListener(const Action& callback);
    // Each removes the last occurrence of the callback; never creates the host.
    static void RemoveUpdateListener(const Action& callback) { OnUpdate -= callback; }
    static void RemovePauseListener(const BoolAction& callback) { OnAppPause -= callback; }
    static void RemoveFocusListener(const BoolAction& callback) { OnAppFocus -= callback; }
    static void RemoveQuitListener(const Action& callback) { OnAppQuit -= callback; }

    // Run a set under guarded invocation.
    static void InvokeOnUpdate();
    static void InvokeOnAppPause(bool paused);
    static void InvokeOnAppFocus(bool focused);
    static void InvokeOnAppQuit();

    static inline Tools::Listener<> OnUpdate;
    static inline Tools::Listener<bool> OnAppPause;  // true: going to the background
    static inline Tools::Listener<> OnAppQuit;
    static inline Tools::Listener<bool> OnAppFocus;  // true: has focus

    // Makes T (a BaseCallbackHost) attachable by its type entry, so that a platform locator can name it.
    template <class T>
    static void RegisterImplementation() {
        Implementations()[&Engine::TypeOf<T>()] = [](Engine::GameObject& object) -> BaseCallbackHost* {
            return object.AddComponent<T>();
        };
    }

protected:
    void Update() override { InvokeOnUpdate(); }
    void OnApplicationQuit() override { InvokeOnAppQuit(); }
    void OnApplicationFocus(bool focused) override { InvokeOnAppFocus(focused); }

private:
    using Attach = BaseCallbackHost* (*)(Engine::GameObject&);
    static std::map<const Engine::TypeInfo*, Attach>& Implementations();
    static inline Engine::WeakHandle<BaseCallbackHost> _instance;
};

// The hub of every platform. Forwards pause messages from the first real pause on: resume messages that arrive
// before it (the engine reports one at start-up) are dropped.
class CallbackHostPlaceholder : public BaseCallbackHost {
public:
    bool firstPauseCompleted = false;

protected:
    void OnApplicationPause(bool pauseStatus) override;
};

}  // namespace Kovrin::Tamber::Core
