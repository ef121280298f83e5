/*
 * Answers what the device's offset from UTC is and converts times with it. A zone that has been
 * set comes first, then a fixed offset, and otherwise the difference between the engine's local
 * and UTC clocks. Both settings are static and shared by all callers.
 */
#include "_Game/Core/DateUtilities/DeviceTimeZone.h"

#include "Engine/Runtime/Time.h"

namespace Lexaline::Core {

namespace {
std::optional<Engine::TimeSpan>& FixedOffset() {
    static std::optional<Engine::TimeSpan> offset;
    return offset;
}
std::shared_ptr<const ITimeZone>& Zone() {
    static std::shared_ptr<const ITimeZone> zone;
    return zone;
}
}  // namespace

Engine::TimeSpan DeviceTimeZone::UtcOffset() {
    if (Zone()) return Zone()->OffsetAt(Engine::Time::UtcNow());
    if (FixedOffset()) return *FixedOffset();
    // Two live readings of the wall clock may be a few microseconds apart; offsets are whole seconds.
    const std::int64_t ticks = (Engine::Time::LocalNow() - Engine::Time::UtcNow()).Ticks();
    const std::int64_t second = Engine::TimeSpan::TicksPerSecond;
    // Integer division cuts towards zero, so half a second is added away from zero first. Without
    // it, 3 hours less 5 microseconds would come out as 2:59:59.
    const std::int64_t rounded = (ticks >= 0 ? ticks + second / 2 : ticks - second / 2) / second * second;
    return Engine::TimeSpan(rounded);
}

// An empty value brings back the clocks' difference; while a zone is set, this offset has no
// effect.
void DeviceTimeZone::SetOffset(std::optional<Engine::TimeSpan> offset) { FixedOffset() = offset; }

void DeviceTimeZone::SetZone(std::shared_ptr<const ITimeZone> zone) { Zone() = std::move(zone); }

Engine::TimeSpan DeviceTimeZone::UtcOffsetAt(const Engine::DateTime& utc) {
    // Only a zone can tell instants apart. Without one, every instant gets the current offset.
    return Zone() ? Zone()->OffsetAt(utc) : UtcOffset();
}

Engine::DateTime DeviceTimeZone::LocalToUtcAt(const Engine::DateTime& local) {
    if (Zone()) return Zone()->LocalToUtc(local).WithKind(Engine::DateTimeKind::Utc);
    return ToUtc(local);
}

Engine::DateTime DeviceTimeZone::ToLocal(const Engine::DateTime& utc) {
    // Uses the offset of the present moment, not the one in force at the given time.
    return (utc + UtcOffset()).WithKind(Engine::DateTimeKind::Local);
}

Engine::DateTime DeviceTimeZone::ToUtc(const Engine::DateTime& local) {
    return (local - UtcOffset()).WithKind(Engine::DateTimeKind::Utc);
}

}  // namespace Lexaline::Core
