/*
 * Turns cycle ends into stored text and back, and answers the questions the event asks of that
 * text. TryParse walks the text once with a shared position that Digits and Literal move forward,
 * then checks the ranges, and only then builds the instant. IsWeekendEnd and ReadStored rest on
 * TryParse, and IsExpired on ReadStored, so they agree on what is readable.
 */
#include "_Game/ProgressiveEvent/CycleEndText.h"

#include "Engine/Core/Debug.h"
#include "_Game/Core/DateUtilities/DeviceTimeZone.h"

namespace Lexaline::ProgressiveEvent {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

namespace {

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
    // The position moves only when all the digits are read, but the value may hold a partial
    // number after a failure, so callers use it only on success.
    if (pos + count > text.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Literal(std::string_view text, std::size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected) return false;
    ++pos;
    return true;
}

}  // namespace

std::string CycleEndText::Format(const DateTime& utc) { return utc.WithKind(DateTimeKind::Utc).ToIsoString(); }

bool CycleEndText::TryParse(std::string_view text, DateTime& utc) {
    std::size_t pos = 0;
    int year, month, day, hour, minute, second;
    // The chain stops at the first mismatch, so the numbers are all set only once it has passed.
    if (!Digits(text, pos, 4, year) || !Literal(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Literal(text, pos, '-') || !Digits(text, pos, 2, day) || !Literal(text, pos, 'T') ||
        !Digits(text, pos, 2, hour) || !Literal(text, pos, ':') || !Digits(text, pos, 2, minute) ||
        !Literal(text, pos, ':') || !Digits(text, pos, 2, second)) {
        return false;
    }
    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        std::size_t digits = 0;
        // Stops after seven digits, the resolution of a tick (100 ns). An eighth digit stays
        // unread and fails the end-of-text check below.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) return false;
        // Scales a short fraction up to ticks: ".25" reads as 25 with two digits, and five more
        // zeros give 2500000 ticks, a quarter of a second.
        for (std::size_t i = digits; i < 7; ++i) fraction *= 10;
    }
    TimeSpan offset;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const bool negative = text[pos] == '-';
        ++pos;
        int offsetHours, offsetMinutes;
        if (!Digits(text, pos, 2, offsetHours) || !Literal(text, pos, ':') || !Digits(text, pos, 2, offsetMinutes) ||
            offsetHours > 14 || offsetMinutes > 59) {
            return false;
        }
        const std::int64_t ticks = offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute;
        offset = TimeSpan(negative ? -ticks : ticks);
    }
    // Everything must be used up by now, so trailing characters make the text unreadable.
    if (pos != text.size()) return false;
    // The order matters: year and month are checked before DaysInMonth is asked about them.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return false;
    }
    try {
        const DateTime local = DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
        // The offset is subtracted to get from local time to UTC: 10:00 with "+02:00" becomes
        // 08:00, with "-02:00" 12:00.
        utc = (local - offset).WithKind(DateTimeKind::Utc);
        return true;
    } catch (...) {
        return false;  // outside the calendar once the offset is taken off
    }
}

bool CycleEndText::IsWeekendEnd(std::string_view text) {
    DateTime end;
    if (text.empty() || !TryParse(text, end)) return false;
    try {
        // The end is moved to device time before the weekday is taken. An end at 02:00 UTC on a
        // Monday is still Sunday 21:00 at an offset of -5 hours, and so reads as the weekday cycle
        // there.
        return (end + Core::DeviceTimeZone::UtcOffsetAt(end)).DayOfWeekValue() == Engine::DayOfWeek::Monday;
    } catch (...) {
        return false;  // an end at the calendar's edge that the offset moves out of it
    }
}

DateTime CycleEndText::ReadStored(std::string_view text) {
    if (text.empty()) return DateTime::MinValue();
    DateTime end;
    if (TryParse(text, end)) return end;
    Engine::Debug::Log("[ProgressiveEvent] Invalid CycleEndDate: " + std::string(text) + " - treating as expired");
    return DateTime::MinValue();
}

bool CycleEndText::IsExpired(std::string_view text, const DateTime& utcNow) {
    // The end itself is already outside the cycle. An unreadable text comes back as the minimum
    // date-time, which no current time lies before.
    return text.empty() || utcNow >= ReadStored(text);
}

}  // namespace Lexaline::ProgressiveEvent
