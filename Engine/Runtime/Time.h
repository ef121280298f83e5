#pragma once
// The one source of time. Every clock the program reads (real time since start-up, frame times, the device's local
// and UTC dates) comes through the current runtime's TimeSource; tests install a ManualClock and move it by hand.

#include <chrono>
#include <cstdint>
#include <optional>

#include "Engine/Core/DateTime.h"

namespace Engine {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // A monotonic reading from an arbitrary origin; only differences matter.
    virtual std::chrono::nanoseconds Monotonic() const = 0;
    // The device's wall clock, as a UTC date.
    virtual DateTime UtcNow() const = 0;
    // The device's wall clock in its local time zone.
    virtual DateTime LocalNow() const;
};

// The machine's steady and system clocks.
class SystemClock final : public TimeSource {
public:
    std::chrono::nanoseconds Monotonic() const override;
    DateTime UtcNow() const override;
};

// A clock that moves only when told. Monotonic time starts at zero; the wall clock starts at the given UTC date.
class ManualClock final : public TimeSource {
public:
    explicit ManualClock(DateTime utcStart = DateTime(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc));

    // Moves the monotonic and the wall clock forward together (negative values are ignored).
    void Advance(double seconds);
    void Advance(std::chrono::nanoseconds span);
    // Sets the wall clock alone, as when the device's date is changed by its user.
    void SetUtcNow(DateTime utc);
    // A fixed local offset from UTC; none (the default) uses the process's time zone.
    void SetLocalOffset(std::optional<TimeSpan> offset);

    std::chrono::nanoseconds Monotonic() const override { return _monotonic; }
    DateTime UtcNow() const override;
    DateTime LocalNow() const override;

private:
    std::chrono::nanoseconds _monotonic{0};
    // The wall clock reads _utcBaseTicks plus the monotonic time passed since _utcBaseMonotonic.
    std::int64_t _utcBaseTicks;
    std::chrono::nanoseconds _utcBaseMonotonic{0};
    std::optional<TimeSpan> _localOffset;
};

// The frame clock of the current runtime. Frame values are fixed at the start of each frame;
// RealtimeSinceStartup and the dates are read live from the time source.
class Time {
public:
    // Real seconds since the runtime started, unaffected by the time scale.
    static double RealtimeSinceStartup();
    // The same in whole milliseconds (the platform's tick count stand-in).
    static std::int64_t TickCountMilliseconds();
    // Seconds between the start of the previous frame and this one.
    static float UnscaledDeltaTime();
    // UnscaledDeltaTime times the time scale.
    static float DeltaTime();
    // Scaled and unscaled seconds accumulated at the start of this frame.
    static double ScaledTime();
    static double UnscaledTime();
    static float TimeScale();
    // Negative scales are taken as 0.
    static void SetTimeScale(float scale);
    // Frames begun so far: 0 before the first frame, 1 during the first.
    static std::int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static DateTime UtcNow();
    static DateTime LocalNow();
    static TimeSource& Source();
};

}  // namespace Engine
