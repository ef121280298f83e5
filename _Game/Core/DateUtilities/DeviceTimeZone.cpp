#include "_Game/Core/DateUtilities/DeviceTimeZone.h"

#include "Engine/Runtime/Time.h"

namespace Lexaline::Core {

namespace {
std::optional<Engine::TimeSpan>& FixedOffset() {
    static std::optional<Engine::TimeSpan> offset;
    return offset;
}
}  // namespace

Engine::TimeSpan DeviceTimeZone::UtcOffset() {
    if (FixedOffset()) return *FixedOffset();
    // Two live readings of the wall clock may be a few microseconds apart; offsets are whole seconds.
    const std::int64_t ticks = (Engine::Time::LocalNow() - Engine::Time::UtcNow()).Ticks();
    const std::int64_t second = Engine::TimeSpan::TicksPerSecond;
    const std::int64_t rounded = (ticks >= 0 ? ticks + second / 2 : ticks - second / 2) / second * second;
    return Engine::TimeSpan(rounded);
}

void DeviceTimeZone::SetOffset(std::optional<Engine::TimeSpan> offset) { FixedOffset() = offset; }

Engine::DateTime DeviceTimeZone::ToLocal(const Engine::DateTime& utc) {
    return (utc + UtcOffset()).WithKind(Engine::DateTimeKind::Local);
}

Engine::DateTime DeviceTimeZone::ToUtc(const Engine::DateTime& local) {
    return (local - UtcOffset()).WithKind(Engine::DateTimeKind::Utc);
}

}  // namespace Lexaline::Core
