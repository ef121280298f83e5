/*
 * Carries a UTC time forward by the engine's real-time clock, so changes to the device clock after
 * construction do not move it.
 */
#include "Tamber/OnlineServices/DateTimeData.h"

#include "Engine/Runtime/Time.h"

namespace Kovrin::Tamber::Tools {

namespace {

// The two clock readings lie a moment apart; zones differ from UTC by whole minutes.
Engine::TimeSpan DeviceOffset() {
    const std::int64_t ticks = Engine::Time::LocalNow().Ticks() - Engine::Time::UtcNow().Ticks();
    const std::int64_t minute = Engine::TimeSpan::TicksPerMinute;
    // Rounds to the nearest minute. Integer division truncates towards zero, so half a minute is
    // added away from zero first: 119.999 minutes becomes 120, and -299.999 becomes -300.
    const std::int64_t minutes = (ticks >= 0 ? ticks + minute / 2 : ticks - minute / 2) / minute;
    return Engine::TimeSpan::FromMinutes(minutes);
}

}  // namespace

DateTimeData::DateTimeData(Engine::DateTime utcTimeAtInit, bool isServerBased, Engine::TimeSpan timeTravel)
    : Offset(DeviceOffset()),
      IsServerBased(isServerBased),
      _utcTimeAtInit(utcTimeAtInit.WithKind(Engine::DateTimeKind::Utc)),
      _realTimeSinceStartupAtInit(Engine::Time::RealtimeSinceStartup()),
      TimeTravel(timeTravel) {}

Engine::DateTime DateTimeData::CurrentUTCTime() const {
    const double passed = Engine::Time::RealtimeSinceStartup() - _realTimeSinceStartupAtInit;
    return _utcTimeAtInit + Engine::TimeSpan::FromMilliseconds(passed * 1000.0) + TimeTravel;
}

Engine::DateTime DateTimeData::CurrentTime() const {
    return (CurrentUTCTime() + Offset).WithKind(Engine::DateTimeKind::Local);
}

}  // namespace Kovrin::Tamber::Tools
