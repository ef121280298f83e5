#include "Tamber/Core/MainThreadDispatcher.h"

#include <exception>
#include <iterator>
#include <memory>
#include <utility>

#include "Engine/Core/Exceptions.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/RoutineManager.h"

namespace Kovrin::Tamber::Core {

namespace {
using Tools::Internal::ListenerControlExtensions;

Engine::Routine FollowTask(std::shared_future<void> task, std::shared_ptr<std::promise<bool>> promise) {
    // A named awaiter: this compiler destroys a temporary one twice.
    Engine::WaitUntil ended([task] { return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    co_await ended;
    try {
        task.get();
        promise->set_value(true);
    } catch (const std::future_error& error) {
        // An abandoned task counts as ended, like a cancelled one.
        if (error.code() == std::future_errc::broken_promise) {
            promise->set_value(true);
        } else {
            promise->set_exception(std::current_exception());
        }
    } catch (...) {
        promise->set_exception(std::current_exception());
    }
}
}  // namespace

namespace {
// The queue and its lock are never destroyed: worker threads may still append while the process tears down.
template <class T>
T& Kept() {
    union Holder {
        Holder() : value() {}
        ~Holder() {}
        T value;
    };
    static Holder holder;
    return holder.value;
}
}  // namespace

std::mutex& MainThreadDispatcher::Lock() { return Kept<std::mutex>(); }

std::deque<MainThreadDispatcher::Action>& MainThreadDispatcher::ExecutionQueue() { return Kept<std::deque<Action>>(); }

void MainThreadDispatcher::Init() { BaseCallbackHost::AddUpdateListener(ENGINE_STATIC_CALLBACK(MainThreadDispatcher::Drain)); }

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    Enqueue(action ? Action::Lambda(std::move(action)) : Action());
}

void MainThreadDispatcher::Enqueue(Action action) {
    std::lock_guard lock(Lock());
    ExecutionQueue().push_back(std::move(action));
}

void MainThreadDispatcher::Enqueue(Engine::Routine routine) {
    auto held = std::make_shared<Engine::Routine>(std::move(routine));
    Enqueue(Action::Lambda([held] { RoutineManager::Invoke(std::move(*held)); }, "StartRoutine"));
}

std::future<bool> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    auto promise = std::make_shared<std::promise<bool>>();
    std::future<bool> future = promise->get_future();
    Enqueue(Action::Lambda(
        [promise, action = std::move(action)] {
            try {
                if (action) action();
                promise->set_value(true);
            } catch (...) {
                promise->set_exception(std::current_exception());
            }
        },
        "EnqueueAsync"));
    return future;
}

std::future<bool> MainThreadDispatcher::EnqueueAsync(std::shared_future<void> task) {
    auto promise = std::make_shared<std::promise<bool>>();
    std::future<bool> future = promise->get_future();
    if (!task.valid()) {
        promise->set_exception(std::make_exception_ptr(Engine::InvalidOperationException("Task failed")));
        return future;
    }
    Enqueue(Action::Lambda([task, promise] { RoutineManager::Invoke(FollowTask(task, promise)); }, "EnqueueAsync"));
    return future;
}

void MainThreadDispatcher::Drain() {
    std::unique_lock lock(Lock());
    if (ExecutionQueue().empty()) return;
    std::deque<Action> batch;
    batch.swap(ExecutionQueue());
    lock.unlock();
    // When a failure leaves the drain (a development build), the actions of the batch not yet run go back to the
    // front of the queue, ahead of those appended since, and run in the next frame's drain.
    struct Requeue {
        std::deque<Action>& rest;
        ~Requeue() {
            if (rest.empty()) return;
            std::lock_guard lock(Lock());
            std::deque<Action>& queue = ExecutionQueue();
            queue.insert(queue.begin(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
        }
    } requeue{batch};
    while (!batch.empty()) {
        Action action = std::move(batch.front());
        batch.pop_front();
        if (!action) continue;
        try {
            action();
        } catch (...) {
            ListenerControlExtensions::OnCatch(std::current_exception(), action.MethodName());
        }
    }
}

}  // namespace Kovrin::Tamber::Core
