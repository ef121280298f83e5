#pragma once
// Timers: an object with an end time that a context's TimerBus looks at once per frame. A one-shot Timer calls its
// followers once when its end has come; an UpdatingTimer calls them at regular intervals until the end, reporting the
// time left. Times come from a clock function: the device's local date and time, or the Now of the ITimerProvider
// that the bus found when it first started a timer.

#include <cstdint>
#include <functional>
#include <memory>

#include "Engine/Core/DateTime.h"

namespace Kovrin::Quillon::ServiceLocator {

class ITimer {
public:
    virtual ~ITimer() = default;
    virtual Engine::TimeSpan TimeLeftExact() const = 0;
};

// A service that gives the timers their clock.
class ITimerProvider {
public:
    virtual ~ITimerProvider() = default;
    virtual Engine::DateTime Now() const = 0;
    // Whether Now is the server's time (the framework does not read it).
    virtual bool IsServerTime() const = 0;
};

enum class UpdateType : int {
    Secondly = 0,
    Minutely = 1,
    DayCappedSecondly = 2,
    TwoMostSignificant = 3,
    CustomInterval = 4,
};

// The followers of a timer type, sorted by position, as the bus hands them to a timer's Invoke.
struct TimerFollowers;

namespace detail {
// The device's local date and time, read through the engine's time source.
Engine::DateTime LocalWallClock();
}  // namespace detail

class Timer : public ITimer {
public:
    using NowFunc = std::function<Engine::DateTime()>;

    ~Timer() override = default;

    // End time minus now; negative once the end has passed.
    Engine::TimeSpan TimeLeftExact() const override { return endTime - nowFunc(); }
    // Sets the end time. Once only: a second call throws InvalidOperationException and changes nothing.
    virtual void Setup(Engine::DateTime end);
    virtual bool IsReady() const { return endTime <= nowFunc(); }
    // Calls the followers once, then completes.
    virtual void Invoke(const TimerFollowers& sortedActions);

    // Replaces the clock; an empty function is ignored.
    void SetNowFunc(NowFunc func) {
        if (func) nowFunc = std::move(func);
    }
    // Pausing records now; unpausing moves the end later by the time spent paused.
    void Pause();
    void Unpause();
    bool IsPaused() const { return _isPaused; }
    bool IsCompleted() const { return isCompleted; }

    // The step that calls the followers with this timer; set by the bus when the timer starts.
    std::function<void(const TimerFollowers&)> InvokeAction;

protected:
    bool isCompleted = false;
    Engine::DateTime endTime;
    NowFunc nowFunc = &detail::LocalWallClock;

private:
    bool _isPaused = false;
    Engine::DateTime _pausedTime;
    bool _setupCompleted = false;
};

class UpdatingTimer : public Timer {
public:
    // Secondly, missed calls skipped.
    void Setup(Engine::DateTime end) override;
    // CustomInterval has no interval of its own here and is refused (ArgumentOutOfRangeException); use the overload
    // taking the interval.
    void Setup(Engine::DateTime end, UpdateType updateType, bool skipMissedInvocations = true);
    // CustomInterval with the given interval; an interval below 1 ms is refused (ArgumentOutOfRangeException) before
    // anything is set up.
    void Setup(Engine::DateTime end, std::int64_t intervalMilliseconds, bool skipMissedInvocations = true);

    bool IsReady() const override { return _nextUpdateTime <= nowFunc(); }
    void Invoke(const TimerFollowers& sortedActions) override;

    // The time left that the last call reported.
    Engine::TimeSpan TimeLeftRounded;

private:
    std::int64_t IntervalMilliseconds(Engine::TimeSpan timeLeft) const;
    void Step(Engine::DateTime limit, const TimerFollowers& sortedActions);
    void SkipStep(Engine::DateTime limit, const TimerFollowers& sortedActions);
    void CatchUpStep(Engine::DateTime limit, const TimerFollowers& sortedActions);
    void CallFollowers(const TimerFollowers& sortedActions) {
        if (InvokeAction) InvokeAction(sortedActions);
    }

    UpdateType _updateType = UpdateType::Secondly;
    bool _skipMissedInvocations = true;
    Engine::DateTime _nextUpdateTime;  // unset (the earliest date) until the first call
    std::int64_t _intervalMilliseconds = 0;
};

}  // namespace Kovrin::Quillon::ServiceLocator
