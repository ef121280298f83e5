/*
 * Forwards the game's questions about server time to DateTimeAPI, which holds the clock and its
 * travel offset; no state is kept here. LocalNow shifts that clock's UTC time by the device's
 * offset.
 */
#include "_Game/Core/DateUtilities/ServerDateUtility.h"

#include "Tamber/OnlineServices/DateTimeAPI.h"
#include "_Game/Core/DateUtilities/DeviceTimeZone.h"

namespace Lexaline::Core {

using Kovrin::Tamber::Tools::DateTimeAPI;

Engine::DateTime ServerDateUtility::UtcNow() { return DateTimeAPI::UtcNow(); }

Engine::DateTime ServerDateUtility::LocalNow() { return DeviceTimeZone::ToLocal(UtcNow()); }

bool ServerDateUtility::IsRequesting() { return DateTimeAPI::IsRequesting(); }

bool ServerDateUtility::IsServerBased() { return DateTimeAPI::IsServerBased(); }

Engine::TimeSpan ServerDateUtility::TimeTravelled() { return DateTimeAPI::TimeTravelled(); }

void ServerDateUtility::TimeTravel(Engine::TimeSpan offset) { DateTimeAPI::TimeTravel(offset); }

void ServerDateUtility::SetTimeTravelOffset(Engine::TimeSpan targetOffset) {
    // TimeTravel adds to what is stored, so a target is reached by its difference: from 2 hours to
    // a target of 5 it travels 3, and to zero it travels -2.
    const Engine::TimeSpan difference = targetOffset - TimeTravelled();
    if (difference != Engine::TimeSpan()) TimeTravel(difference);
}

}  // namespace Lexaline::Core
