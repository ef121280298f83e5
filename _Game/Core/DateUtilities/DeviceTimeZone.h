#pragma once
// The device's offset from UTC, as the game's clocks use it. By default it is the offset the engine's time source
// reports now (its local time minus its UTC time, to the second), so a test's ManualClock with a local offset, or the
// TZ the process runs under, decides it; SetOffset fixes it instead. Every local/UTC conversion of the game's clocks
// uses this one current offset, so a countdown to a UTC instant is its true length even across a daylight-saving
// change. Main thread.

#include <optional>

#include "Engine/Core/DateTime.h"

namespace Lexaline::Core {

class DeviceTimeZone {
public:
    static Engine::TimeSpan UtcOffset();
    // A fixed offset, or none for the time source's.
    static void SetOffset(std::optional<Engine::TimeSpan> offset);

    // `utc` moved by the current offset, marked local; and back, marked UTC.
    static Engine::DateTime ToLocal(const Engine::DateTime& utc);
    static Engine::DateTime ToUtc(const Engine::DateTime& local);
};

}  // namespace Lexaline::Core
