#pragma once
// The routine host of the SDK: the one component on which all frame-driven routines of the SDK run. Its object is
// made by the first start operation and kept across scene loads (made again if the engine that held it is gone).
// Every start operation runs the routine's first step before it returns; later steps run on the main thread, once
// per frame, when their wait is over.
//
//   RoutineManager::InvokeAfterFrames([] { ... }, 1);                     // next frame
//   auto handle = RoutineManager::InvokeAfterSecondsRealtime([] { ... }, 2.0f);
//   RoutineManager::Stop(handle);                                         // never runs
//   RoutineManager::SendWebRequest(url, ENGINE_CALLBACK(this, Clock, OnAnswer), 4);
//
// Main thread only. The actions run unguarded: one that throws ends its routine and is logged by the engine.

#include <functional>
#include <string>
#include <utility>

#include "Engine/Http/HttpRequest.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Routine.h"
#include "Tamber/Core/Listener.h"

namespace Kovrin::Tamber::Core {

class RoutineManager : public Engine::Component {
public:
    using WebCallback = Tools::Listener<const std::string&>::Function;
    using WebResultCallback = Tools::Listener<const Engine::HttpResult&>::Function;

    // The host component, or null before the first start operation (or once its engine is gone).
    static RoutineManager* Instance() { return _instance.Get(); }

    static Engine::RoutineHandle Invoke(Engine::Routine routine);
    // Calls the function once, at once, and runs the routine it returns.
    static Engine::RoutineHandle Invoke(const std::function<Engine::Routine()>& function);
    // Stops the routine where it waits; it never resumes.
    static void Stop(const Engine::RoutineHandle& handle);

    // Lets `frameCount` frames pass, then runs the action: 0 or less runs it before returning, 1 in the next frame.
    static Engine::RoutineHandle InvokeAfterFrames(std::function<void()> action, int frameCount);
    // Waits the given real time (the time scale has no effect), then runs the action.
    static Engine::RoutineHandle InvokeAfterSecondsRealtime(std::function<void()> action, float seconds);
    // The same, passing the value given here.
    template <class T>
    static Engine::RoutineHandle InvokeAfterSecondsRealtime(std::function<void(T)> action, T value, float seconds) {
        return Invoke(AfterSecondsRealtimeWith<T>(std::move(action), std::move(value), seconds));
    }
    // Waits, checking once per frame, until the device is online, then runs the action.
    static Engine::RoutineHandle InvokeAfterConnection(std::function<void()> action);

    // One GET with a time-out in seconds (0 or less: none). The callback receives the body, under guarded
    // invocation; on any failure (no connection, an error status, a time-out) it receives the empty text. No
    // retry.
    static Engine::RoutineHandle SendWebRequest(std::string url, WebCallback callback, int timeout);
    // The same, with the whole result: callers that must tell a failure from an empty answer use this form.
    static Engine::RoutineHandle SendWebRequest(std::string url, WebResultCallback callback, int timeout);

    // Whether the device is online, as InvokeAfterConnection tests it once per frame. By default the engine's
    // internet reachability; the connection listener installs its own last known state.
    static inline std::function<bool()> ConnectionReachable;

private:
    static RoutineManager& Host();
    static bool IsReachable();

    template <class T>
    static Engine::Routine AfterSecondsRealtimeWith(std::function<void(T)> action, T value, float seconds) {
        co_await Engine::WaitForSecondsRealtime(seconds);
        if (action) action(value);
    }

    static inline Engine::WeakHandle<RoutineManager> _instance;
};

}  // namespace Kovrin::Tamber::Core
