/*
 * Runs delayed, connection-bound and web-request work as routines on one component. Each start
 * helper wraps its action in a routine and hands it to Invoke, which finds or makes the host and
 * starts the routine there. The host is remembered only through a weak handle, so a destroyed host
 * reads as null and the next start makes a new one.
 */
#include "Tamber/Core/RoutineManager.h"

#include <chrono>
#include <memory>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Tamber/Core/ListenerControlExtensions.h"

namespace Kovrin::Tamber::Core {

namespace {
const Engine::TypeRegistrar<RoutineManager, Engine::Component> routineManagerType{
    "Kovrin.Tamber.Core.RoutineManager", "Tamber", Engine::TypeFlags::Component};

using Tools::Internal::ListenerControlExtensions;

// Parameters are taken by value here and in the routines below, because the routine outlives the
// call that started it and references could dangle. An empty action still waits its frames and
// then does nothing.
Engine::Routine AfterFrames(std::function<void()> action, int frameCount) {
    for (int counter = 0; counter < frameCount; ++counter) co_await Engine::WaitForNextFrame{};
    if (action) action();
}

Engine::Routine AfterSecondsRealtime(std::function<void()> action, float seconds) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    if (action) action();
}

// The test comes before the first wait, so if the device is already online the action runs inside
// the start call.
Engine::Routine AfterConnection(std::function<void()> action, std::function<bool()> reachable) {
    while (!reachable()) co_await Engine::WaitForNextFrame{};
    if (action) action();
}

// Waits for the request without holding the main thread; the request is aborted if the routine is stopped.
template <class Deliver>
Engine::Routine WebRequest(std::string url, int timeout, Deliver deliver) {
    const auto request =
        Engine::HttpRequest::Get(std::move(url), std::chrono::seconds(timeout > 0 ? timeout : 0));
    // Checked once per frame from the next one on, so the answer never arrives inside the start call.
    do {
        co_await Engine::WaitForNextFrame{};
    } while (!request->IsDone());
    deliver(request->Result());
}
}  // namespace

RoutineManager& RoutineManager::Host() {
    if (RoutineManager* host = _instance.Get()) return *host;
    Engine::GameObject* object = Engine::GameObject::Create(Engine::TypeOf<RoutineManager>().Name());
    RoutineManager* host = object->AddComponent<RoutineManager>();
    Engine::Object::DontDestroyOnLoad(object);
    _instance = host;
    return *host;
}

// An installed function replaces the engine's answer entirely. It is looked up on every call, so
// one installed while a routine waits counts from that routine's next check.
bool RoutineManager::IsReachable() {
    if (ConnectionReachable) return ConnectionReachable();
    return Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

Engine::RoutineHandle RoutineManager::Invoke(Engine::Routine routine) { return Host().StartRoutine(std::move(routine)); }

// The host is obtained before the function is called, so routines started inside the function find
// it in place.
Engine::RoutineHandle RoutineManager::Invoke(const std::function<Engine::Routine()>& function) {
    RoutineManager& host = Host();
    return host.StartRoutine(function ? function() : Engine::Routine());
}

// Stopping never makes a host; without one the handle stops its own routine.
void RoutineManager::Stop(const Engine::RoutineHandle& handle) {
    if (RoutineManager* host = _instance.Get()) {
        host->StopRoutine(handle);
    } else {
        handle.Stop();
    }
}

Engine::RoutineHandle RoutineManager::InvokeAfterFrames(std::function<void()> action, int frameCount) {
    return Invoke(AfterFrames(std::move(action), frameCount));
}

Engine::RoutineHandle RoutineManager::InvokeAfterSecondsRealtime(std::function<void()> action, float seconds) {
    return Invoke(AfterSecondsRealtime(std::move(action), seconds));
}

// Passes the function itself, not its present answer, so the state is tested afresh each frame.
Engine::RoutineHandle RoutineManager::InvokeAfterConnection(std::function<void()> action) {
    return Invoke(AfterConnection(std::move(action), &RoutineManager::IsReachable));
}

// The callback is tested only on delivery, so the request goes out even when it is empty.
Engine::RoutineHandle RoutineManager::SendWebRequest(std::string url, WebCallback callback, int timeout) {
    return Invoke(WebRequest(std::move(url), timeout, [callback](const Engine::HttpResult& result) {
        if (!callback) return;
        ListenerControlExtensions::SafeInvoke(Tools::Listener<const std::string&>(callback),
                                              result.Succeeded() ? result.body : std::string());
    }));
}

Engine::RoutineHandle RoutineManager::SendWebRequest(std::string url, WebResultCallback callback, int timeout) {
    return Invoke(WebRequest(std::move(url), timeout, [callback](const Engine::HttpResult& result) {
        if (!callback) return;
        ListenerControlExtensions::SafeInvoke(Tools::Listener<const Engine::HttpResult&>(callback), result);
    }));
}

}  // namespace Kovrin::Tamber::Core
