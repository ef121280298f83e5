#pragma once
// The one way back to the main thread. Any thread appends an action to a locked queue; from Init on, the main thread
// runs, once per frame, the actions queued when its drain begins, in the order appended, each under guarded
// invocation.
//
// The drain takes the queued actions out under the lock and runs them outside it, so a thread appending while an
// action runs is never held up by it. An action appended during a drain, from any thread (an action that appends
// itself again included), runs in the next frame's drain, so one drain's work is bounded by what was queued when it
// began.
//
//   MainThreadDispatcher::Enqueue([result] { OnSaved(result); });          // from a worker thread
//   std::future<bool> done = MainThreadDispatcher::EnqueueAsync([] { ... });

#include <deque>
#include <functional>
#include <future>
#include <mutex>

#include "Engine/Core/Callback.h"
#include "Engine/Runtime/Routine.h"

namespace Kovrin::Tamber::Core {

class MainThreadDispatcher {
public:
    using Action = Engine::Callback<void()>;

    // Registers the per-frame drain with the engine-callback hub. Once per run (per engine in tests).
    static void Init();

    // Appends an action (a null one is dequeued and skipped). Any thread.
    static void Enqueue(std::function<void()> action);
    // The same for a named callback, whose name a failure report gives.
    static void Enqueue(Action action);
    // Appends an action that starts the routine on the routine host.
    static void Enqueue(Engine::Routine routine);
    // Appends an action that runs `action` and then completes the future with true, or fails it with the action's
    // exception (which is not reported otherwise).
    static std::future<bool> EnqueueAsync(std::function<void()> action);
    // Appends an action that, on the main thread, follows `task`: the returned future completes with true when the
    // task has ended (also when it was abandoned by its producer), or fails with the task's exception.
    static std::future<bool> EnqueueAsync(std::shared_future<void> task);

private:
    // Runs the actions queued when it begins, outside the lock: the per-frame listener that Init registers.
    static void Drain();
    static std::mutex& Lock();
    static std::deque<Action>& ExecutionQueue();
};

}  // namespace Kovrin::Tamber::Core
