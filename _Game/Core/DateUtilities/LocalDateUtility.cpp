/*
 * Converts between UTC and the game's local time by way of DeviceTimeZone and adds the in-memory
 * travel offset in Now, the one place it enters; the other methods build on Now.
 */
#include "_Game/Core/DateUtilities/LocalDateUtility.h"

#include "Engine/Runtime/Time.h"
#include "_Game/Core/DateUtilities/DeviceTimeZone.h"

namespace Lexaline::Core {

Engine::DateTime LocalDateUtility::Now() { return DeviceTimeZone::ToLocal(Engine::Time::UtcNow()) + timeTravelOffset; }

Engine::DateTime LocalDateUtility::UtcNow() { return DeviceTimeZone::ToUtc(Now()); }

Engine::TimeSpan LocalDateUtility::GetTimeLeft(const Engine::DateTime& utcEndTime) {
    // Both sides carry the zone offset, so it cancels out: an end 10 minutes away with 4 minutes
    // travelled leaves 6.
    return DeviceTimeZone::ToLocal(utcEndTime) - Now();
}

bool LocalDateUtility::IsTimeReached(const Engine::DateTime& utcTargetTime) {
    return DeviceTimeZone::ToLocal(utcTargetTime) <= Now();
}

}  // namespace Lexaline::Core
