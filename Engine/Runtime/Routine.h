#pragma once
// Frame-driven routines over C++20 coroutines. A routine is a function returning Routine that co_awaits waits:
//
//   Engine::Routine Blink(Engine::GameObject* target) {
//       co_await Engine::WaitForSeconds(0.5f);          // scaled game time
//       target->SetActive(false);
//       co_await Engine::WaitForSecondsRealtime(2);     // real time, unaffected by the time scale
//       co_await Engine::WaitUntil([&] { return ready; });
//       co_await Other();                               // runs another routine on the same host and waits for it
//   }
//   RoutineHandle h = component->StartRoutine(Blink(obj));
//
// The first step (up to the first wait) runs inside StartRoutine. Later steps run on the main thread in the routine
// pass of later frames (after every Update), or at the end of the frame for WaitForEndOfFrame. A routine ends when it
// returns, when it is stopped by its handle, when a step throws (the exception is logged), or when its host
// component is destroyed or its host object deactivated. A stopped routine never resumes; its locals are destroyed.
// A routine stopped during its own step (by its handle, or by the end of its host) runs on only to its next co_await,
// even one that would go on at once, and starts no child routine there.
//
// Arguments are best taken by value: a routine runs long after the call that made it returned.
//
// g++ 12 destroys some temporaries of a co_await operand twice. A lambda that captures objects with destructors
// (shared_ptr, string, future) must therefore not be written inside the co_await: name it first.
//     auto ready = [sp] { return sp->done; };      // not: co_await WaitUntil([sp] { ... });
//     co_await Engine::WaitUntil(ready);

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

class Component;
struct RoutineState;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Frames, ScaledSeconds, RealSeconds, Until, While, EndOfFrame, Routine };
    Kind kind = Kind::None;
    std::int64_t frame = 0;      // the frame in which the wait began
    std::int64_t frames = 0;     // Frames: how many frames to let pass
    double until = 0;            // ScaledSeconds / RealSeconds: the time at which it is over
    std::function<bool()> predicate;
    std::weak_ptr<RoutineState> other;
    std::uint64_t serial = 0;    // when it began, so that a pass never resumes a wait begun during that pass

    static RoutineWait Of(Kind kind) {
        RoutineWait wait;
        wait.kind = kind;
        return wait;
    }
};

namespace detail {
template <class Inner>
class StopGuard;
}  // namespace detail

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // Every co_await of the routine goes through a StopGuard (below), so that a routine stopped during its step
        // (by its handle, or by the end of its host) goes no further than its next co_await, even one that is ready.
        template <class A>
        auto await_transform(A&& awaitable) {
            if constexpr (requires { std::forward<A>(awaitable).operator co_await(); }) {
                using Inner = decltype(std::forward<A>(awaitable).operator co_await());
                return detail::StopGuard<Inner>(std::forward<A>(awaitable).operator co_await(), this);
            } else {
                // A named awaiter is used in place (A is a reference), a temporary one is moved in.
                return detail::StopGuard<A>(std::forward<A>(awaitable), this);
            }
        }

        RoutineWait wait;
        std::exception_ptr error;
        RoutineState* state = nullptr;  // set when the routine is started
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(_handle); }
    // Gives up the coroutine to whoever runs it.
    Handle Release() { return std::exchange(_handle, {}); }

    // co_await of a Routine inside a routine: start it on the same host and wait until it ends.
    class Awaiter;
    Awaiter operator co_await() &&;

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Stopping the waiting routine stops the routine it waits on.
class Routine::Awaiter {
public:
    explicit Awaiter(Routine routine) : _routine(std::move(routine)) {}
    Awaiter(Awaiter&&) noexcept = default;
    Awaiter& operator=(Awaiter&&) = delete;
    ~Awaiter();
    bool await_ready() const noexcept { return !_routine; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Routine _routine;
    std::shared_ptr<RoutineState> _child;
};

inline Routine::Awaiter Routine::operator co_await() && { return Awaiter(std::move(*this)); }

// The handle of a started routine: what stops it, and what another routine can wait on.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}

    // Still running (started and not ended).
    bool IsRunning() const;
    // Stops the routine where it waits; it never resumes. Ignored when it has ended.
    void Stop() const;
    // Never given a routine.
    bool Empty() const {
        const std::weak_ptr<RoutineState> none;
        return !_state.owner_before(none) && !none.owner_before(_state);
    }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return !a._state.owner_before(b._state) && !b._state.owner_before(a._state);
    }

    // co_await of a handle inside a routine: wait until that routine ends (an ended or empty handle goes on at once).
    struct Awaiter {
        std::weak_ptr<RoutineState> other;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle self) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

    const std::weak_ptr<RoutineState>& State() const { return _state; }

private:
    std::weak_ptr<RoutineState> _state;
};

namespace detail {
// True once the routine of the promise has been stopped while it runs; it ends when its step returns.
bool StopRequested(const Routine::promise_type& promise);

template <class Inner>
class StopGuard {
public:
    template <class A>
    StopGuard(A&& awaiter, const Routine::promise_type* promise)
        : _inner(std::forward<A>(awaiter)), _promise(promise) {}
    StopGuard(const StopGuard&) = delete;
    StopGuard& operator=(const StopGuard&) = delete;

    bool await_ready() { return !StopRequested(*_promise) && _inner.await_ready(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> self) {
        if (StopRequested(*_promise)) return true;
        using Result = decltype(_inner.await_suspend(self));
        if constexpr (std::is_void_v<Result>) {
            _inner.await_suspend(self);
            return true;
        } else {
            static_assert(std::is_same_v<Result, bool>, "routine waits suspend with void or bool");
            // The wait may have stopped the routine (a child routine's first step ending the host).
            return _inner.await_suspend(self) || StopRequested(*_promise);
        }
    }
    decltype(auto) await_resume() { return _inner.await_resume(); }

private:
    Inner _inner;
    const Routine::promise_type* _promise;
};

// Fills the wait of a suspending routine; the kinds below use it.
void BeginWait(Routine::Handle self, RoutineWait wait);
std::int64_t CurrentFrame();
double CurrentScaledTime();
double CurrentRealTime();
}  // namespace detail

// Resumes in the next frame's routine pass.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) const;
    void await_resume() const noexcept {}
};

// Lets `count` frames pass; 0 or less goes on at once.
struct WaitFrames {
    std::int64_t count;
    explicit WaitFrames(std::int64_t frames) : count(frames) {}
    bool await_ready() const noexcept { return count <= 0; }
    void await_suspend(Routine::Handle self) const;
    void await_resume() const noexcept {}
};

// Waits the given scaled game time (affected by the time scale); checked from the next frame on.
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) const;
    void await_resume() const noexcept {}
};

// Waits the given real time (unaffected by the time scale); checked from the next frame on.
struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) const;
    void await_resume() const noexcept {}
};

// Goes on at once when the predicate already holds, else checks it once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle self) const;
    void await_resume() const noexcept {}
};

// Goes on at once when the predicate is already false, else checks it once per frame.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(Routine::Handle self) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after every Update, routine and LateUpdate.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) const;
    void await_resume() const noexcept {}
};

}  // namespace Engine
