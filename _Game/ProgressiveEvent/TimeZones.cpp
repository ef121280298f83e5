/*
 * Converts between the engine's tick-based times and the date library's whole-second time points,
 * so that a zone's rules can be asked in both directions. Both ways share one split into seconds
 * and leftover ticks: the UTC offset needs just the seconds, while the local-to-UTC way adds the
 * ticks back.
 */
#include "_Game/ProgressiveEvent/TimeZones.h"

#include <date/tz.h>

#include <stdexcept>

namespace Lexaline::ProgressiveEvent {

using Engine::DateTime;
using Engine::TimeSpan;

namespace {

// Whole seconds since the Unix epoch (rounded down) and the ticks left over.
std::chrono::seconds EpochSeconds(const DateTime& value, std::int64_t& remainder) {
    const std::int64_t ticks = value.Ticks() - DateTime::UnixEpochTicks;
    std::int64_t seconds = ticks / TimeSpan::TicksPerSecond;
    remainder = ticks % TimeSpan::TicksPerSecond;
    // Division truncates toward zero, so times before 1970 are corrected: one tick before the
    // epoch gives 0 seconds and remainder -1, which becomes second -1 and TicksPerSecond - 1
    // ticks.
    if (remainder < 0) {
        --seconds;
        remainder += TimeSpan::TicksPerSecond;
    }
    return std::chrono::seconds(seconds);
}

}  // namespace

NamedTimeZone::NamedTimeZone(const std::string& name) {
    try {
        _zone = date::locate_zone(name);
    } catch (const std::exception& e) {
        throw std::runtime_error("Unknown time zone " + name + " (" + e.what() + ")");
    }
}

TimeSpan NamedTimeZone::OffsetAt(const DateTime& utc) const {
    std::int64_t remainder = 0;
    const date::sys_seconds instant{EpochSeconds(utc, remainder)};
    return TimeSpan(static_cast<std::int64_t>(_zone->get_info(instant).offset.count()) * TimeSpan::TicksPerSecond);
}

DateTime NamedTimeZone::LocalToUtc(const DateTime& local) const {
    std::int64_t remainder = 0;
    const date::local_seconds wall{EpochSeconds(local, remainder)};
    // A wall time that occurs twice when clocks go back maps to its first occurrence. Without the
    // choose argument to_sys throws for such a time, and for one skipped when clocks go forward.
    const date::sys_seconds instant = _zone->to_sys(wall, date::choose::earliest);
    const std::int64_t ticks = static_cast<std::int64_t>(instant.time_since_epoch().count()) * TimeSpan::TicksPerSecond +
                               remainder + DateTime::UnixEpochTicks;
    return DateTime(ticks, Engine::DateTimeKind::Utc);
}

}  // namespace Lexaline::ProgressiveEvent
