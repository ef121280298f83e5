#pragma once
// The device clock of the daily gift, the daily quests, the progressive event and the admin tool: the device's local
// time plus an admin time-travel offset that lives in memory only (a relaunch starts from zero). Main thread.

#include "Engine/Core/DateTime.h"

namespace Lexaline::Core {

class LocalDateUtility {
public:
    // The device's local time plus the offset.
    static Engine::DateTime Now();
    static Engine::DateTime UtcNow();
    static Engine::DayOfWeek DayOfWeek() { return Now().DayOfWeekValue(); }
    static int Hour() { return Now().Hour(); }
    static Engine::TimeSpan TimeTravelled() { return timeTravelOffset; }

    // The time from Now to the UTC instant (negative once passed).
    static Engine::TimeSpan GetTimeLeft(const Engine::DateTime& utcEndTime);
    // The UTC instant is at or before Now.
    static bool IsTimeReached(const Engine::DateTime& utcTargetTime);

    static void TimeTravel(Engine::TimeSpan offset) { timeTravelOffset = timeTravelOffset + offset; }
    static void SetTimeTravelOffset(Engine::TimeSpan targetOffset) { timeTravelOffset = targetOffset; }
    static void ResetTimeTravel() { timeTravelOffset = Engine::TimeSpan(); }

    static inline Engine::TimeSpan timeTravelOffset{};
};

}  // namespace Lexaline::Core
