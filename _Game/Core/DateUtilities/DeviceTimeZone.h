#pragma once
// The device's offset from UTC, as the game's clocks use it. By default it is the offset the engine's time source
// reports now (its local time minus its UTC time, to the second), so a test's ManualClock with a local offset, or the
// TZ the process runs under, decides it; SetOffset fixes it instead. Every local/UTC conversion of the game's clocks
// uses this one current offset, so a countdown to a UTC instant is its true length even across a daylight-saving
// change. A time zone set with SetZone (a named zone or a fixed offset) replaces both: it answers the offset in force
// at any instant, and the weekly cycle end is turned back into UTC by the offset in force at that end. Main thread.

#include <memory>
#include <optional>

#include "Engine/Core/DateTime.h"

namespace Lexaline::Core {

// A zone's rules: the UTC offset in force at a UTC instant, and the UTC instant of a local wall time (a wall time
// inside a spring gap is taken at the gap's end, one inside an autumn overlap at its first occurrence).
class ITimeZone {
public:
    virtual ~ITimeZone() = default;
    virtual Engine::TimeSpan OffsetAt(const Engine::DateTime& utc) const = 0;
    virtual Engine::DateTime LocalToUtc(const Engine::DateTime& local) const = 0;
};

class DeviceTimeZone {
public:
    static Engine::TimeSpan UtcOffset();
    // A fixed offset, or none for the time source's.
    static void SetOffset(std::optional<Engine::TimeSpan> offset);
    // A zone that decides every offset, or null for the fixed offset or the time source's.
    static void SetZone(std::shared_ptr<const ITimeZone> zone);

    // The offset in force at `utc` (the current offset without a zone).
    static Engine::TimeSpan UtcOffsetAt(const Engine::DateTime& utc);
    // The UTC instant of a local wall time under the zone (local minus the current offset without a zone).
    static Engine::DateTime LocalToUtcAt(const Engine::DateTime& local);

    // `utc` moved by the current offset, marked local; and back, marked UTC.
    static Engine::DateTime ToLocal(const Engine::DateTime& utc);
    static Engine::DateTime ToUtc(const Engine::DateTime& local);
};

}  // namespace Lexaline::Core
