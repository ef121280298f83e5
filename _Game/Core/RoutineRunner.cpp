/*
 * Hosts the game's routines and calls the second-tick listeners from one endless routine started
 * in Awake. The listener list is shared by the whole process, not held by the runner, so listeners
 * can be added before a runner exists.
 */
#include "_Game/Core/RoutineRunner.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"

namespace Lexaline::Core {

namespace {
const Engine::TypeRegistrar<RoutineRunner, Engine::Component> routineRunnerType{
    "Lexaline.Core.RoutineRunner", "Lexaline", Engine::TypeFlags::Component};
}  // namespace

Kovrin::Quillon::ListenerList<>& RoutineRunner::OnSecondTick() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static Kovrin::Quillon::ListenerList<> listeners;
    return listeners;
}

void RoutineRunner::AddSecondTickListener(const Engine::Callback<void()>& listener) {
    if (listener) OnSecondTick().push_back(listener);
}

void RoutineRunner::RemoveSecondTickListener(const Engine::Callback<void()>& listener) {
    auto& listeners = OnSecondTick();
    // Found by equality, so the caller must pass a callback equal to the one it added.
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found != listeners.end()) listeners.erase(found);
}

void RoutineRunner::Awake() {
    _instance = Engine::WeakHandle<RoutineRunner>(this);
    StartTick();
}

void RoutineRunner::OnDestroy() {
    StopRoutine(_tickRoutine);
    OnSecondTick().clear();
}

void RoutineRunner::StartTick() {
    // Stops a running tick first; two loops would call the listeners twice a second.
    StopRoutine(_tickRoutine);
    _tickRoutine = StartRoutine(Tick());
}

Engine::Routine RoutineRunner::Tick() {
    Engine::WaitForSeconds oneSecond(TickIntervalSeconds);
    for (;;) {
        co_await oneSecond;
        Kovrin::Quillon::SafeListenerExtensions::SafeInvoke(OnSecondTick());
    }
}

}  // namespace Lexaline::Core
