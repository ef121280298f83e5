#pragma once
// The trusted clock of the launch routine, the home greetings and the admin tool: the SDK clock's UTC time (server
// time when known, device time otherwise, both plus the SDK's persisted time-travel offset), and its local form.
// Main thread.

#include "Engine/Core/DateTime.h"

namespace Lexaline::Core {

class ServerDateUtility {
public:
    static Engine::DateTime UtcNow();
    static Engine::DateTime LocalNow();
    static Engine::DayOfWeek LocalDayOfWeek() { return LocalNow().DayOfWeekValue(); }
    static int LocalHour() { return LocalNow().Hour(); }
    // The SDK's server-time request is in flight.
    static bool IsRequesting();
    // An exchange with a time server has succeeded in this run: UtcNow follows the server, not the device clock.
    static bool IsServerBased();
    static Engine::TimeSpan TimeTravelled();
    // Travels the SDK clock by `offset` (added and stored there).
    static void TimeTravel(Engine::TimeSpan offset);
    // One travel by the difference to the target, none when there is no difference.
    static void SetTimeTravelOffset(Engine::TimeSpan targetOffset);
    static void ResetTimeTravel() { SetTimeTravelOffset(Engine::TimeSpan()); }
};

}  // namespace Lexaline::Core
