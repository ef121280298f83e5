/*
 * Keeps the clock reading taken by Start and, at the first Stop, sends the difference as one
 * analytics event. Start must run first: without it the difference is taken from zero.
 */
#include "Tamber/Startup/LoadTimer.h"

#include "Engine/Runtime/Time.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Analytics/Analytics.h"

namespace Kovrin::Tamber::Core {

using GameData::Analytics;
using GameData::EventParam;

namespace {
struct LoadTimerState {
    double start = 0;
    bool reported = false;
};

LoadTimerState& State() {
    static LoadTimerState state;
    return state;
}
}  // namespace

void LoadTimer::Start() { State().start = Engine::Time::RealtimeSinceStartup(); }

void LoadTimer::Stop() {
    LoadTimerState& s = State();
    // One report per process: the first scene loads once.
    if (s.reported) return;
    s.reported = true;
    // Subtracted in double precision and narrowed afterwards: a start at 0.5 and a stop at 4.0
    // report 3.5.
    const float seconds = static_cast<float>(Engine::Time::RealtimeSinceStartup() - s.start);
    Analytics::LogEvent("load_time", {EventParam("dur", seconds)});
}

void LoadTimer::ResetForTesting() { State() = LoadTimerState{}; }

namespace {
const StaticStateReset resetForTesting{&LoadTimer::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Core
