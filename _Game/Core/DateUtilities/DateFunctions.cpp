/*
 * Computes cycle ends and time texts. A cycle end is found in local time: StartOf shifts the UTC
 * instant by an offset and finds that day's start hour, a rule picks the end from the two, and the
 * result is turned back to UTC. The weekly and daily forms differ in that rule and in where the
 * offset comes from.
 */
#include "_Game/Core/DateUtilities/DateFunctions.h"

#include <cstdio>
#include <cstdlib>

#include "_Game/Core/DateUtilities/DeviceTimeZone.h"
#include "_Game/Core/LocalizationController.h"

namespace Lexaline::Core {

namespace {

using Engine::DateTime;
using Engine::DayOfWeek;
using Engine::TimeSpan;

std::string Part(long long value, const char* suffixKey) {
    return std::to_string(value) + LocalizationController::GetLocalizedText(suffixKey);
}

// At least two digits, a minus sign before them for a negative value ("{0:D2}").
std::string TwoDigits(long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%02lld", value < 0 ? "-" : "", std::llabs(value));
    return text;
}

// The local day's start hour and the local time, from a UTC instant and an offset.
struct CycleStart {
    DateTime local;
    DateTime start;
};
CycleStart StartOf(const DateTime& utcNow, TimeSpan utcOffset, int cycleStartHourLocal) {
    const DateTime local = utcNow + utcOffset;
    // Counted from local midnight, so the start may still lie ahead: at 05:00 with start hour 6 it
    // is an hour away.
    return {local, local.Date() + TimeSpan::FromHours(cycleStartHourLocal)};
}

DateTime BackToUtc(const DateTime& localEnd, TimeSpan utcOffset) {
    // The subtraction shifts the clock value; WithKind then labels it as UTC.
    return (localEnd - utcOffset).WithKind(Engine::DateTimeKind::Utc);
}

}  // namespace

int DateFunctions::GetDayTimeSegment(int localHour) {
    if (localHour >= MorningStartHour && localHour < NoonStartHour) return 0;
    if (localHour >= NoonStartHour && localHour < EveningStartHour) return 1;
    if (localHour >= EveningStartHour && localHour < NightStartHour) return 2;
    // Night spans midnight, so both 22 and 2 fall through to here.
    return 3;
}

std::string DateFunctions::FormatTimeLeft(TimeSpan timeLeft) {
    // The largest unit that has reached one picks the pair, and smaller units are dropped: 90
    // minutes shows 1 hour and 30 minutes, without seconds.
    if (timeLeft.TotalDays() >= 1) {
        return Part(timeLeft.Days(), DaySuffixKey) + " " + Part(timeLeft.Hours(), HourSuffixKey);
    }
    if (timeLeft.TotalHours() >= 1) {
        return Part(timeLeft.Hours(), HourSuffixKey) + " " + Part(timeLeft.Minutes(), MinuteSuffixKey);
    }
    return Part(timeLeft.Minutes(), MinuteSuffixKey) + " " + Part(timeLeft.Seconds(), SecondSuffixKey);
}

std::string DateFunctions::FormatTimeCountdown(TimeSpan timeLeft) {
    // Taken from the ticks because the hours part alone starts again after each day: 1 day and 3
    // hours must show 27.
    const long long totalHours = timeLeft.Ticks() / TimeSpan::TicksPerHour;
    return TwoDigits(totalHours) + ":" + TwoDigits(timeLeft.Minutes()) + ":" + TwoDigits(timeLeft.Seconds());
}

namespace {
// The local end of the weekly cycle that runs at the local time `local`.
DateTime LocalCycleEnd(const DateTime& local, const DateTime& start) {
    // Matters only on Monday and Friday, when the cycle turns over. On the other days the next
    // turn is on a later date whatever the hour.
    const bool beforeStart = local < start;
    std::int64_t days = 0;
    // Days from today's start hour to the next turn. With start hour 10, Wednesday 08:00 gives
    // Wednesday 10:00 plus 2 days, Friday 10:00; Friday at 10:00 sharp gives 3 days, Monday.
    switch (local.DayOfWeekValue()) {
        case DayOfWeek::Monday: days = beforeStart ? 0 : 4; break;
        case DayOfWeek::Tuesday: days = 3; break;
        case DayOfWeek::Wednesday: days = 2; break;
        case DayOfWeek::Thursday: days = 1; break;
        case DayOfWeek::Friday: days = beforeStart ? 0 : 3; break;
        case DayOfWeek::Saturday: days = 2; break;
        case DayOfWeek::Sunday: days = 1; break;
    }
    return start + TimeSpan::FromDays(days);
}
}  // namespace

DateTime DateFunctions::CalculateNextCycleEnd(const DateTime& utcNow, int cycleStartHourLocal) {
    const auto [local, start] = StartOf(utcNow, DeviceTimeZone::UtcOffsetAt(utcNow), cycleStartHourLocal);
    // With a zone that moves from +1 to +2 hours on Sunday, a cycle ending Monday 10:00 local ends
    // at 08:00 UTC, not 09:00.
    return DeviceTimeZone::LocalToUtcAt(LocalCycleEnd(local, start));
}

DateTime DateFunctions::CalculateNextCycleEnd(const DateTime& utcNow, TimeSpan utcOffset, int cycleStartHourLocal) {
    const auto [local, start] = StartOf(utcNow, utcOffset, cycleStartHourLocal);
    return BackToUtc(LocalCycleEnd(local, start), utcOffset);
}

DateTime DateFunctions::CalculateNextDailyCycleEnd(const DateTime& utcNow, int cycleStartHourLocal) {
    return CalculateNextDailyCycleEnd(utcNow, DeviceTimeZone::UtcOffset(), cycleStartHourLocal);
}

DateTime DateFunctions::CalculateNextDailyCycleEnd(const DateTime& utcNow, TimeSpan utcOffset,
                                                   int cycleStartHourLocal) {
    const auto [local, start] = StartOf(utcNow, utcOffset, cycleStartHourLocal);
    // With start hour 6 and an offset of +3 hours, 02:00 UTC is 05:00 local, so the end is 06:00
    // local, 03:00 UTC. At the start hour itself the end is already tomorrow's.
    return BackToUtc(local < start ? start : start + TimeSpan::FromDays(1), utcOffset);
}

}  // namespace Lexaline::Core
