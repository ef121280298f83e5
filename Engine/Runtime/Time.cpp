/*
 * Answers time queries from the current player's state when TryCurrentState returns one, and from
 * a process-wide idle fallback otherwise. Frame values are plain reads of that state, while real
 * time and dates go to its clock on each call. Setters write to whichever side is active at that
 * moment, so the idle scale and frame rate are stored apart from a player's. Dates are counted in
 * ticks of 100 nanoseconds.
 */
#include "Engine/Runtime/Time.h"

#include <algorithm>
#include <cmath>

#include "Engine/Runtime/Internal/PlayerState.h"

namespace Engine {

DateTime TimeSource::LocalNow() const {
    const DateTime utc = UtcNow();
    return DateTime(utc.Ticks() + DateTime::LocalOffsetAtUtc(utc.Ticks()).Ticks(), DateTimeKind::Local);
}

std::chrono::nanoseconds SystemClock::Monotonic() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

DateTime SystemClock::UtcNow() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

ManualClock::ManualClock(DateTime utcStart) : _utcBaseTicks(utcStart.Ticks()) {}

// The negated test also rejects NaN, which must not reach llround. An advance of 0.016 becomes
// 16,000,000 ns.
void ManualClock::Advance(double seconds) {
    if (!(seconds > 0)) return;
    Advance(std::chrono::nanoseconds(std::llround(seconds * 1e9)));
}

void ManualClock::Advance(std::chrono::nanoseconds span) {
    if (span.count() > 0) _monotonic += span;
}

// Both bases move together; otherwise time already advanced would be added again, and noon set
// after a 10 s advance would read 12:00:10.
void ManualClock::SetUtcNow(DateTime utc) {
    _utcBaseTicks = utc.Ticks();
    _utcBaseMonotonic = _monotonic;
}

void ManualClock::SetLocalOffset(std::optional<TimeSpan> offset) { _localOffset = offset; }

// Dividing the total elapsed span, not each advance, keeps fractions of a tick: two advances of 50
// ns make one tick.
DateTime ManualClock::UtcNow() const {
    const std::int64_t ticks = _utcBaseTicks + (_monotonic - _utcBaseMonotonic).count() / 100;
    return DateTime(std::min(ticks, DateTime::MaxTicks), DateTimeKind::Utc);
}

// The clamp needs both ends, since a negative offset near tick 0 would fall below the range.
DateTime ManualClock::LocalNow() const {
    const DateTime utc = UtcNow();
    const TimeSpan offset = _localOffset ? *_localOffset : DateTime::LocalOffsetAtUtc(utc.Ticks());
    return DateTime(std::clamp<std::int64_t>(utc.Ticks() + offset.Ticks(), 0, DateTime::MaxTicks),
                    DateTimeKind::Local);
}

namespace {
// Without a player the frame values read zero and real time runs from the first reading.
struct IdleTime {
    SystemClock clock;
    // Reads clock, so it must stay declared after it.
    std::chrono::nanoseconds origin = clock.Monotonic();
    float timeScale = 1;
    int targetFrameRate = 60;
};
// Built on first use, which is what fixes the idle origin.
IdleTime& Idle() {
    static IdleTime idle;
    return idle;
}
}  // namespace

double PlayerState::RealSeconds() const {
    return std::chrono::duration<double>(clock->Monotonic() - origin).count();
}

double Time::RealtimeSinceStartup() {
    if (auto* s = TryCurrentState()) return s->RealSeconds();
    return std::chrono::duration<double>(Idle().clock.Monotonic() - Idle().origin).count();
}

std::int64_t Time::TickCountMilliseconds() {
    // Floors, so 1.2345 s gives 1234.
    return static_cast<std::int64_t>(std::floor(RealtimeSinceStartup() * 1000.0));
}

float Time::UnscaledDeltaTime() {
    auto* s = TryCurrentState();
    return s ? s->unscaledDeltaTime : 0.0f;
}

float Time::DeltaTime() {
    auto* s = TryCurrentState();
    return s ? s->deltaTime : 0.0f;
}

double Time::ScaledTime() {
    auto* s = TryCurrentState();
    return s ? s->scaledTime : 0.0;
}

double Time::UnscaledTime() {
    auto* s = TryCurrentState();
    return s ? s->unscaledTime : 0.0;
}

float Time::TimeScale() {
    auto* s = TryCurrentState();
    return s ? s->timeScale : Idle().timeScale;
}

void Time::SetTimeScale(float scale) {
    // Infinity and NaN also become 0, keeping them out of the stored scale.
    const float value = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
    if (auto* s = TryCurrentState()) {
        s->timeScale = value;
    } else {
        Idle().timeScale = value;
    }
}

std::int64_t Time::FrameCount() {
    auto* s = TryCurrentState();
    return s ? s->frameCount : 0;
}

int Time::TargetFrameRate() {
    auto* s = TryCurrentState();
    return s ? s->targetFrameRate : Idle().targetFrameRate;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
    // Zero or a negative rate selects 60.
    const int value = framesPerSecond > 0 ? framesPerSecond : 60;
    if (auto* s = TryCurrentState()) {
        s->targetFrameRate = value;
    } else {
        Idle().targetFrameRate = value;
    }
}

DateTime Time::UtcNow() { return Source().UtcNow(); }
DateTime Time::LocalNow() { return Source().LocalNow(); }

// The result depends on whether a player is current, so fetch it anew instead of keeping the
// reference.
TimeSource& Time::Source() {
    if (auto* s = TryCurrentState()) return *s->clock;
    return Idle().clock;
}

}  // namespace Engine
