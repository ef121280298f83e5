/*
 * Keeps a timer's end time, pause state and call schedule, and turns a tick into follower calls.
 * Setup fixes the end once; after that the bus polls IsReady and calls Invoke, which reaches the
 * followers through InvokeAction. For an UpdatingTimer, Invoke picks the moment to serve, now or
 * the end, and Step hands it to SkipStep or CatchUpStep. Both set TimeLeftRounded and
 * _nextUpdateTime before they call, so followers read values that belong to their call.
 * isCompleted tells the bus to drop the timer.
 */
#include "Quillon/Bus/Timer.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Time.h"

namespace Kovrin::Quillon::ServiceLocator {

namespace {
const Engine::TypeRegistrar<ITimer> regITimer{"Kovrin.Quillon.ServiceLocator.ITimer", "Quillon",
                                              Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<ITimerProvider> regProvider{"Kovrin.Quillon.ServiceLocator.ITimerProvider", "Quillon",
                                                        Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<Timer, ITimer> regTimer{"Kovrin.Quillon.ServiceLocator.Timer", "Quillon"};
const Engine::TypeRegistrar<UpdatingTimer, Timer> regUpdating{"Kovrin.Quillon.ServiceLocator.UpdatingTimer",
                                                              "Quillon"};

constexpr std::int64_t MillisecondsPerMinute = 60'000;
constexpr std::int64_t MillisecondsPerHour = 3'600'000;

// Accepts 1 and above. The lower bound also keeps the loop in CatchUpStep finite: an interval of 0
// would never move _nextUpdateTime past the limit.
void RequireInterval(std::int64_t intervalMilliseconds) {
    if (intervalMilliseconds < 1) {
        throw Engine::ArgumentOutOfRangeException("A timer's update interval must be at least 1 ms, not " +
                                                  std::to_string(intervalMilliseconds) + " ms.");
    }
}
}  // namespace

namespace detail {
Engine::DateTime LocalWallClock() { return Engine::Time::LocalNow(); }
}  // namespace detail

void Timer::Setup(Engine::DateTime end) {
    if (_setupCompleted) throw Engine::InvalidOperationException("This timer has already completed setting up.");
    endTime = end;
    _setupCompleted = true;
}

void Timer::Invoke(const TimerFollowers& sortedActions) {
    if (InvokeAction) InvokeAction(sortedActions);
    // Set after the call, so followers still see the timer as not completed. A timer without an
    // InvokeAction completes too.
    isCompleted = true;
}

// Only records the moment; IsReady does not look at the pause, so it is the bus that skips paused
// timers. A second Pause keeps the first moment.
void Timer::Pause() {
    if (_isPaused) return;
    _pausedTime = nowFunc();
    _isPaused = true;
}

void Timer::Unpause() {
    if (!_isPaused) return;
    // With an end of 12:00, a pause at 11:50 and an unpause at 11:55, the end becomes 12:05, so
    // ten minutes are left as before.
    endTime = endTime + (nowFunc() - _pausedTime);
    _isPaused = false;
}

void UpdatingTimer::Setup(Engine::DateTime end) {
    // Runs before the mode is changed: on a repeated setup it throws and the running schedule
    // keeps its settings.
    Timer::Setup(end);
    _updateType = UpdateType::Secondly;
    _skipMissedInvocations = true;
}

void UpdatingTimer::Setup(Engine::DateTime end, UpdateType updateType, bool skipMissedInvocations) {
    // This overload carries no interval: a custom interval would be unset and the timer would call without end.
    if (updateType == UpdateType::CustomInterval) RequireInterval(_intervalMilliseconds);
    Timer::Setup(end);
    _updateType = updateType;
    _skipMissedInvocations = skipMissedInvocations;
    TimeLeftRounded = end - nowFunc();
}

void UpdatingTimer::Setup(Engine::DateTime end, std::int64_t intervalMilliseconds, bool skipMissedInvocations) {
    RequireInterval(intervalMilliseconds);
    Timer::Setup(end);
    _updateType = UpdateType::CustomInterval;
    _intervalMilliseconds = intervalMilliseconds;
    _skipMissedInvocations = skipMissedInvocations;
    TimeLeftRounded = end - nowFunc();
}

// Chooses the gap to the next call from the time left. The comparisons are strict: with exactly 24
// hours left, DayCappedSecondly already gives 1000 and TwoMostSignificant gives a minute; with
// exactly 60 minutes left, the latter gives 1000.
std::int64_t UpdatingTimer::IntervalMilliseconds(Engine::TimeSpan timeLeft) const {
    const Engine::TimeSpan day = Engine::TimeSpan::FromHours(24);
    const Engine::TimeSpan hour = Engine::TimeSpan::FromMinutes(60);
    switch (_updateType) {
        case UpdateType::Secondly: return 1000;
        case UpdateType::Minutely: return MillisecondsPerMinute;
        case UpdateType::DayCappedSecondly: return timeLeft > day ? MillisecondsPerHour : 1000;
        case UpdateType::TwoMostSignificant:
            if (timeLeft > day) return MillisecondsPerHour;
            if (timeLeft > hour) return MillisecondsPerMinute;
            return 1000;
        case UpdateType::CustomInterval: return _intervalMilliseconds;
    }
    return 1000;
}

void UpdatingTimer::Invoke(const TimerFollowers& sortedActions) {
    const Engine::DateTime now = nowFunc();
    if (now <= endTime) {
        Step(now, sortedActions);
        return;
    }
    // Past the end, the end itself is served instead of now, so the reported time left never goes
    // below zero.
    Step(endTime, sortedActions);
    isCompleted = true;
}

void UpdatingTimer::Step(Engine::DateTime limit, const TimerFollowers& sortedActions) {
    // A catch-up timer that has not called yet has no schedule to catch up on: its first call is made as in skip
    // mode, so nothing is replayed for a time before it started.
    if (_skipMissedInvocations || _nextUpdateTime == Engine::DateTime::MinValue()) {
        SkipStep(limit, sortedActions);
    } else {
        CatchUpStep(limit, sortedActions);
    }
}

void UpdatingTimer::SkipStep(Engine::DateTime limit, const TimerFollowers& sortedActions) {
    const Engine::TimeSpan left = endTime - limit;
    // Dividing and multiplying again cuts the time left to whole milliseconds: 9.7004 s becomes
    // 9.700 s.
    TimeLeftRounded = Engine::TimeSpan(left.Ticks() / Engine::TimeSpan::TicksPerMillisecond *
                                       Engine::TimeSpan::TicksPerMillisecond);
    // Counts on from the moment just served, not from the missed one, so a long frame costs one
    // call. With 9.700 s left and a 1000 ms interval, the next call is due at 8.700 s left.
    _nextUpdateTime = (endTime - TimeLeftRounded) +
                      Engine::TimeSpan(IntervalMilliseconds(left) * Engine::TimeSpan::TicksPerMillisecond);
    CallFollowers(sortedActions);
}

// Makes one call for each due time up to and including the limit, all in the same tick. With a
// next update at 10:00:00, a limit of 10:00:03.5 and one-second steps, it calls four times (:00 to
// :03) and leaves :04 as the next.
void UpdatingTimer::CatchUpStep(Engine::DateTime limit, const TimerFollowers& sortedActions) {
    while (_nextUpdateTime <= limit) {
        const Engine::TimeSpan left = endTime - _nextUpdateTime;
        TimeLeftRounded = left;
        _nextUpdateTime =
            _nextUpdateTime + Engine::TimeSpan(IntervalMilliseconds(left) * Engine::TimeSpan::TicksPerMillisecond);
        CallFollowers(sortedActions);
    }
}

}  // namespace Kovrin::Quillon::ServiceLocator
