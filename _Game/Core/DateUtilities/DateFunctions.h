#pragma once
// Date arithmetic of the live events, the daily gift and the greetings: the four segments of the day, the
// countdown texts, and the ends of the weekly cycle (it turns over on Monday and on Friday at a local start hour) and
// of the daily cycle. The forms without a UTC offset use the device's current offset (DeviceTimeZone) for the whole
// computation. Stateless; the text forms read the localised suffixes on every call (main thread).

#include <string>

#include "Engine/Core/DateTime.h"

namespace Lexaline::Core {

class DateFunctions {
public:
    static constexpr const char* DaySuffixKey = "lexaline_time_day_short";
    static constexpr const char* HourSuffixKey = "lexaline_time_hour_short";
    static constexpr const char* MinuteSuffixKey = "lexaline_time_minute_short";
    static constexpr const char* SecondSuffixKey = "lexaline_time_second_short";
    // Shown by the progressive event once its time is up.
    static constexpr const char* FinishedTextKey = "lexaline_progressive_event_finished";
    static constexpr int MorningStartHour = 6;
    static constexpr int NoonStartHour = 12;
    static constexpr int EveningStartHour = 17;
    static constexpr int NightStartHour = 21;

    // 0 morning (6-11), 1 noon (12-16), 2 evening (17-20), 3 night (every other hour).
    static int GetDayTimeSegment(int localHour);
    // "<days>d 3h" from one day, "<hours>h 20m" from one hour, else "<minutes>m 59s", with the localised suffixes.
    static std::string FormatTimeLeft(Engine::TimeSpan timeLeft);
    // Total hours (may exceed 23), minutes and seconds, each at least two digits: "27:05:09".
    static std::string FormatTimeCountdown(Engine::TimeSpan timeLeft);

    // The next Monday or Friday at the local start hour: a Monday or Friday before the start hour ends that day;
    // otherwise the next of the two days. Exactly at the start hour counts as after it. Marked UTC. The form without
    // an offset reads the device zone's offset at utcNow and turns the local end back by the offset in force at the
    // end, so a daylight-saving change inside the cycle keeps the local end hour; the fixed-offset form uses the one
    // offset both ways.
    static Engine::DateTime CalculateNextCycleEnd(const Engine::DateTime& utcNow, int cycleStartHourLocal);
    static Engine::DateTime CalculateNextCycleEnd(const Engine::DateTime& utcNow, Engine::TimeSpan utcOffset,
                                                  int cycleStartHourLocal);
    // Today at the local start hour when that is still ahead, else tomorrow at it. Marked UTC.
    static Engine::DateTime CalculateNextDailyCycleEnd(const Engine::DateTime& utcNow, int cycleStartHourLocal);
    static Engine::DateTime CalculateNextDailyCycleEnd(const Engine::DateTime& utcNow, Engine::TimeSpan utcOffset,
                                                       int cycleStartHourLocal);
};

}  // namespace Lexaline::Core
