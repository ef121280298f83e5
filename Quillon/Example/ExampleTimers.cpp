/*
 * Runs a one-shot timer and a ticking timer side by side and logs what they report.
 * ExampleTimerHandler follows both timer types, then starts one timer of each; completion arrives
 * in OnTimer and ticks in OnTick, which prints the remaining time through TimeSpanText. The T key
 * pauses and resumes the ticking type only.
 */
#include "Quillon/Example/ExampleTimers.h"

#include <cstdio>
#include <memory>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Time.h"
#include "Quillon/Example/ExampleSamples.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"

namespace Kovrin::Quillon::Example {

namespace {

using ServiceLocator::ContextExtensions;

const Engine::TypeRegistrar<ExampleTimer, ServiceLocator::Timer> regTimer{"Kovrin.Quillon.Example.ExampleTimer",
                                                                          "Quillon"};
const Engine::TypeRegistrar<ExampleUpdatingTimer, ServiceLocator::UpdatingTimer> regUpdating{
    "Kovrin.Quillon.Example.ExampleUpdatingTimer", "Quillon"};
const Engine::TypeRegistrar<ExampleTimerHandler, Engine::Component> regHandler{
    "Kovrin.Quillon.Example.ExampleTimerHandler", "Quillon", Engine::TypeFlags::Component};

}  // namespace

// Works on whole seconds without the sign and drops any fraction. 90061 seconds gives 1 day, 1
// hour, 1 minute and 1 second, printed as "1.01:01:01"; minus 5.5 seconds gives "-00:00:05". The
// day part appears only from 86400 seconds upwards.
std::string TimeSpanText(const Engine::TimeSpan& span) {
    const std::int64_t ticks = span.Ticks();
    const std::int64_t whole = (ticks < 0 ? -ticks : ticks) / Engine::TimeSpan::TicksPerSecond;
    const long long days = whole / 86400, hours = whole / 3600 % 24, minutes = whole / 60 % 60, seconds = whole % 60;
    char buf[48];
    if (days > 0) {
        std::snprintf(buf, sizeof buf, "%s%lld.%02lld:%02lld:%02lld", ticks < 0 ? "-" : "", days, hours, minutes,
                      seconds);
    } else {
        std::snprintf(buf, sizeof buf, "%s%02lld:%02lld:%02lld", ticks < 0 ? "-" : "", hours, minutes, seconds);
    }
    return buf;
}

void ExampleTimerHandler::Initialize() {
    // Both follows come before the timers start, so neither timer can report before its callback
    // is in place.
    ContextExtensions::FollowTimer<ExampleTimer>(this, ENGINE_CALLBACK(this, ExampleTimerHandler, OnTimer), 0);
    ContextExtensions::FollowTimer<ExampleUpdatingTimer>(this, ENGINE_CALLBACK(this, ExampleTimerHandler, OnTick), 0);

    // Read once and used for both timers, so their end times lie exactly 5 seconds apart. Setup
    // takes an absolute end time, not a length.
    const Engine::DateTime now = Engine::Time::LocalNow();
    auto countdown = std::make_shared<ExampleTimer>();
    // Comes back in OnTimer, where it tells which timer completed: "One-shot timer completed:
    // Countdown".
    countdown->Label = "Countdown";
    countdown->Setup(now.AddSeconds(5));
    ContextExtensions::StartTimer<ExampleTimer>(this, countdown);
    ExampleLog("[Timer] One-shot timer started (5 seconds)");

    auto ticking = std::make_shared<ExampleUpdatingTimer>();
    ticking->Setup(now.AddSeconds(10), ServiceLocator::UpdateType::Secondly);
    ContextExtensions::StartTimer<ExampleUpdatingTimer>(this, ticking);
    ExampleLog("[Timer] Updating timer started (10 seconds, ticks every second)");
}

void ExampleTimerHandler::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::T)) return;
    // The flag changes first and then selects the call, so presses alternate between pausing and
    // resuming. ExampleTimer is not touched, and the countdown gets no pause from this key.
    _timerPaused = !_timerPaused;
    if (_timerPaused) {
        ExampleLog("[Timer] Updating timer paused");
        ContextExtensions::PauseTimer<ExampleUpdatingTimer>(this);
    } else {
        ExampleLog("[Timer] Updating timer unpaused");
        ContextExtensions::UnpauseTimer<ExampleUpdatingTimer>(this);
    }
}

void ExampleTimerHandler::OnTimer(ExampleTimer& timer) {
    ExampleLog("[Timer] One-shot timer completed: " + timer.Label);
}

// With nine seconds left, the line ends in "00:00:09".
void ExampleTimerHandler::OnTick(ExampleUpdatingTimer& timer) {
    ExampleLog("[Timer] Tick — time remaining: " + TimeSpanText(timer.TimeLeftRounded));
}

// Takes back both follows from Initialize using the same methods. It does not stop the timers
// themselves; it only ends this object's part in them.
void ExampleTimerHandler::Dismiss() {
    ContextExtensions::UnfollowTimer<ExampleTimer>(this, ENGINE_CALLBACK(this, ExampleTimerHandler, OnTimer));
    ContextExtensions::UnfollowTimer<ExampleUpdatingTimer>(this, ENGINE_CALLBACK(this, ExampleTimerHandler, OnTick));
    ExampleLog("[Timer] ExampleTimerHandler dismissed — all timers unfollowed");
}

}  // namespace Kovrin::Quillon::Example
