#pragma once
// The game's routine host and its once-per-second tick, on the persistent bootstrap object from before the launch
// scene until the app ends. Game code starts and stops its frame-driven routines on Instance(); countdown texts
// follow OnSecondTick, which is called one second of scaled game time after the runner is made and every second
// after that (so a time scale of 0 stops it). When the runner is destroyed the tick stops and every follower is
// dropped. Main thread.
//
//   RoutineRunner::AddSecondTickListener(ENGINE_CALLBACK(this, CountdownText, Refresh));
//   RoutineRunner::Instance()->StartRoutine(Countdown());

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Routine.h"
#include "Quillon/Kernel/SafeListenerExtensions.h"

namespace Lexaline::Core {

class RoutineRunner : public Engine::Component {
public:
    static constexpr double TickIntervalSeconds = 1;

    // The live runner, or null.
    static RoutineRunner* Instance() { return _instance.Get(); }

    static void AddSecondTickListener(const Engine::Callback<void()>& listener);
    // Removes the first occurrence; nothing when absent.
    static void RemoveSecondTickListener(const Engine::Callback<void()>& listener);
    static std::size_t SecondTickListenerCount() { return OnSecondTick().size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Kovrin::Quillon::ListenerList<>& OnSecondTick();
    void StartTick();
    Engine::Routine Tick();

    static inline Engine::WeakHandle<RoutineRunner> _instance;
    Engine::RoutineHandle _tickRoutine;
};

}  // namespace Lexaline::Core
