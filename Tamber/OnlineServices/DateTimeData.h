#pragma once
// One base of the trusted clock, a value copied and never shared: a UTC time taken at creation (from a time server or
// from the device) carried forward by the engine's real-time clock, plus the admin time-travel offset. The real-time
// readings are kept as doubles, so the clock keeps millisecond steps however long the app has run.
//
//   DateTimeData base(serverUtc, true, travelled);
//   Engine::DateTime utc = base.CurrentUTCTime();   // serverUtc + real time since creation + travelled
//   Engine::DateTime local = base.CurrentTime();    // the same in the device's local time

#include "Engine/Core/DateTime.h"

namespace Kovrin::Tamber::Tools {

struct DateTimeData {
    // The static set-up's base: device based, no offset, no clock read.
    DateTimeData() = default;
    // Reads the engine's real-time clock and the device's local offset from UTC now.
    DateTimeData(Engine::DateTime utcTimeAtInit, bool isServerBased, Engine::TimeSpan timeTravel);

    // The UTC time at creation, plus the real time passed since (rounded to whole milliseconds), plus TimeTravel.
    Engine::DateTime CurrentUTCTime() const;
    // CurrentUTCTime plus Offset: the local wall-clock time.
    Engine::DateTime CurrentTime() const;

    // The device's local time minus its UTC time, when the value was made.
    Engine::TimeSpan Offset;
    bool IsServerBased = false;
    Engine::DateTime _utcTimeAtInit{0, Engine::DateTimeKind::Utc};
    double _realTimeSinceStartupAtInit = 0;
    Engine::TimeSpan TimeTravel;
};

}  // namespace Kovrin::Tamber::Tools
