// The game's clocks and date arithmetic: day segments, countdown texts, the weekly and daily cycle ends, and the
// time travel of the device and server clocks, with the time zone given as an offset.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "Engine/Core/DateTime.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/OnlineServices/DateTimeAPI.h"
#include "_Game/Core/DateUtilities/DateFunctions.h"
#include "_Game/Core/DateUtilities/DeviceTimeZone.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/DateUtilities/ServerDateUtility.h"
#include "tests/game_shell/ShellFixture.h"

namespace {

using namespace Lexaline::Core;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Kovrin::Tamber::Tools::Language;
using Kovrin::Tamber::Tools::Localization;
using DatesTest = ShellTesting::ShellTest;

// The parts are simply added up and may exceed their usual range: Span(0, 100, 0, 0) is 100 hours,
// which reads back as 4 days and 4 hours.
TimeSpan Span(int days, int hours, int minutes, int seconds) {
    return TimeSpan::FromDays(days) + TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes) +
           TimeSpan::FromSeconds(seconds);
}

TEST_F(DatesTest, TheDayHasFourSegments) {
    // Indexed by hour: 6 to 11 is segment 0, 12 to 16 is 1, 17 to 20 is 2, and segment 3 runs from
    // 21 across midnight to 5.
    const int expected[] = {3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3};
    for (int hour = 0; hour < 24; ++hour) EXPECT_EQ(DateFunctions::GetDayTimeSegment(hour), expected[hour]) << hour;
}

TEST_F(DatesTest, TimeLeftTextsUseTheLocalisedSuffixes) {
    Localization::SetTables(Localization::Tables{{Language::English,
                                                  {{"lexaline_time_day_short", "d"},
                                                   {"lexaline_time_hour_short", "h"},
                                                   {"lexaline_time_minute_short", "m"},
                                                   {"lexaline_time_second_short", "s"}}}});
    struct Case {
        TimeSpan span;
        const char* timeLeft;
        const char* countdown;
    };
    // The time left shows two neighbouring units, starting with days if there are any, then hours,
    // else minutes; smaller units are cut off, not rounded. The countdown has no days and lets the
    // hours grow: 1 day, 3 hours and 20 minutes is 24 + 3 = 27 hours, so "27:20:00", and 100 hours
    // needs three digits.
    const Case cases[] = {
        {Span(1, 3, 20, 0), "1d 3h", "27:20:00"},
        {Span(0, 0, 59, 59), "59m 59s", "00:59:59"},
        {Span(0, 2, 0, 0), "2h 0m", "02:00:00"},
        {Span(0, 100, 0, 0), "4d 4h", "100:00:00"},
        {Span(0, 0, 0, 59), "0m 59s", "00:00:59"},
        {Span(1, 3, 5, 9), "1d 3h", "27:05:09"},
        {Span(0, 0, 0, 0), "0m 0s", "00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateFunctions::FormatTimeLeft(c.span), c.timeLeft) << c.countdown;
        EXPECT_EQ(DateFunctions::FormatTimeCountdown(c.span), c.countdown) << c.timeLeft;
    }
    // The suffixes are read on every call: a language switch shows at once.
    Localization::SetTables(Localization::Tables{{Language::English, {{"lexaline_time_hour_short", " hr"}}}});
    // The new tables replace the old ones entirely and hold only the hour suffix. The minute
    // suffix is now missing, and its lookup yields the "%@" seen after the 0.
    EXPECT_EQ(DateFunctions::FormatTimeLeft(Span(0, 2, 0, 0)), "2 hr 0%@");
}

TEST_F(DatesTest, TheWeeklyCycleEndsOnMondayAndFridayAtTheLocalStartHour) {
    // Inputs are written as local times and shifted to UTC by the helper: Monday 10:59 at +3 h is
    // 07:59 UTC. The first row gives its expected end directly in UTC, 08:00, so the helper itself
    // is checked too.
    const TimeSpan plus3 = TimeSpan::FromHours(3);
    // 2024-01-15 is a Monday. Local times at +3 h, start hour 11.
    auto utcOf = [plus3](int day, int hour, int minute) { return DateTime(2024, 1, day, hour, minute, 0, 0, DateTimeKind::Utc) - plus3; };
    struct Case {
        const char* when;
        DateTime utcNow;
        DateTime expectedUtc;
    };
    // The start minute already belongs to the new cycle: at 10:59 on Monday the end is one minute
    // away, at 11:00 it is Friday the 19th. From Friday 11:00 on the end is Monday the 22nd, so
    // cycles last four and three days in turn.
    const Case cases[] = {
        {"Monday 10:59", utcOf(15, 10, 59), DateTime(2024, 1, 15, 8, 0, 0, 0, DateTimeKind::Utc)},
        {"Monday 11:00", utcOf(15, 11, 0), utcOf(19, 11, 0)},
        {"Tuesday 09:00", utcOf(16, 9, 0), utcOf(19, 11, 0)},
        {"Thursday 00:30", utcOf(18, 0, 30), utcOf(19, 11, 0)},
        {"Thursday 23:59", utcOf(18, 23, 59), utcOf(19, 11, 0)},
        {"Friday 10:00", utcOf(19, 10, 0), utcOf(19, 11, 0)},
        {"Friday 12:00", utcOf(19, 12, 0), utcOf(22, 11, 0)},
        {"Saturday 08:00", utcOf(20, 8, 0), utcOf(22, 11, 0)},
        {"Sunday 23:00", utcOf(21, 23, 0), utcOf(22, 11, 0)},
    };
    for (const Case& c : cases) {
        const DateTime end = DateFunctions::CalculateNextCycleEnd(c.utcNow, plus3, 11);
        EXPECT_EQ(end.ToIsoString(), c.expectedUtc.ToIsoString()) << c.when;
        // The calculation goes through local time, so the kind is checked separately to make sure
        // that the result is marked as UTC again.
        EXPECT_EQ(end.Kind(), DateTimeKind::Utc) << c.when;
    }
    // The form without an offset takes the device's.
    DeviceTimeZone::SetOffset(plus3);
    EXPECT_EQ(DateFunctions::CalculateNextCycleEnd(utcOf(15, 10, 59), 11),
              DateTime(2024, 1, 15, 8, 0, 0, 0, DateTimeKind::Utc));
}

TEST_F(DatesTest, TheDailyCycleEndsAtTheNextLocalStartHour) {
    const TimeSpan minus5 = TimeSpan::FromHours(-5);
    auto utcOf = [minus5](int day, int hour, int minute) { return DateTime(2024, 3, day, hour, minute, 0, 0, DateTimeKind::Utc) - minus5; };
    struct Case {
        int startHour;
        DateTime utcNow;
        DateTime expectedUtc;
    };
    // The next end is strictly later than now: at exactly 06:00 with start hour 6 it is a full day
    // away. In the last row 22:00 on 31 March is already 03:00 on 1 April in UTC, so the day must
    // be taken from local time; the end is then 06:00 local, 11:00 UTC, on 1 April.
    const Case cases[] = {
        {0, utcOf(10, 0, 0), utcOf(11, 0, 0)},
        {0, utcOf(10, 13, 45), utcOf(11, 0, 0)},
        {0, utcOf(10, 23, 59), utcOf(11, 0, 0)},
        {6, utcOf(10, 5, 59), utcOf(10, 6, 0)},
        {6, utcOf(10, 6, 0), utcOf(11, 6, 0)},
        {6, utcOf(31, 22, 0), DateTime(2024, 4, 1, 6, 0, 0, 0, DateTimeKind::Utc) - minus5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateFunctions::CalculateNextDailyCycleEnd(c.utcNow, minus5, c.startHour).ToIsoString(),
                  c.expectedUtc.ToIsoString())
            << c.utcNow.ToIsoString() << " start " << c.startHour;
    }
}

TEST_F(DatesTest, TheDeviceClockTravelsInMemoryAndMeasuresAgainstUtcInstants) {
    driver.Clock().SetUtcNow(DateTime(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc));
    driver.Clock().SetLocalOffset(TimeSpan::FromHours(2));  // the device's zone, through the engine's clock
    EXPECT_EQ(LocalDateUtility::Now(), DateTime(2024, 1, 15, 14, 0, 0));
    EXPECT_EQ(LocalDateUtility::Hour(), 14);
    EXPECT_EQ(LocalDateUtility::UtcNow(), DateTime(2024, 1, 15, 12, 0, 0));

    const DateTime utcEnd(2024, 1, 15, 13, 30, 0, 0, DateTimeKind::Utc);
    // From 12:00 to 13:30 UTC is 90 minutes. Measured from the local 14:00 the end would already
    // have passed, so the two clocks must not be mixed.
    EXPECT_EQ(LocalDateUtility::GetTimeLeft(utcEnd), TimeSpan::FromMinutes(90));
    EXPECT_FALSE(LocalDateUtility::IsTimeReached(utcEnd));

    // Travels add up: two calls of one day move the clock by two days, from Monday the 15th to
    // Wednesday the 17th.
    LocalDateUtility::TimeTravel(TimeSpan::FromDays(1));
    LocalDateUtility::TimeTravel(TimeSpan::FromDays(1));
    EXPECT_EQ(LocalDateUtility::Now(), DateTime(2024, 1, 17, 14, 0, 0));
    EXPECT_EQ(LocalDateUtility::DayOfWeek(), Engine::DayOfWeek::Wednesday);
    EXPECT_TRUE(LocalDateUtility::IsTimeReached(utcEnd));
    // The time left isn't held at zero once the end has passed; callers get a negative span.
    EXPECT_LT(LocalDateUtility::GetTimeLeft(utcEnd), TimeSpan());
    // Exactly reached counts as reached.
    LocalDateUtility::SetTimeTravelOffset(TimeSpan::FromMinutes(90));
    // Setting the offset replaces the two days travelled before. 12:00 UTC plus 90 minutes is
    // exactly the end at 13:30.
    EXPECT_TRUE(LocalDateUtility::IsTimeReached(utcEnd));
    LocalDateUtility::ResetTimeTravel();
    EXPECT_EQ(LocalDateUtility::TimeTravelled(), TimeSpan());

    // A fixed offset replaces the clock's zone.
    DeviceTimeZone::SetOffset(TimeSpan::FromHours(-7));
    EXPECT_EQ(LocalDateUtility::Now(), DateTime(2024, 1, 15, 5, 0, 0));
    // Changing the zone moves the local hour from 14 to 5 but leaves the span to a UTC instant
    // untouched.
    EXPECT_EQ(LocalDateUtility::GetTimeLeft(utcEnd), TimeSpan::FromMinutes(90));
}

// Runs the process under a named time zone for its lifetime.
class ProcessTimeZone {
public:
    explicit ProcessTimeZone(const char* zone) {
        // The old value is copied because setenv may invalidate the pointer that getenv returned.
        // An empty optional means that the variable was not set at all, which the destructor
        // restores differently from an empty value.
        if (const char* old = std::getenv("TZ")) _saved = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; the destructor does the same after restoring it. The
        // setting holds for the whole process, not just this test.
        tzset();
    }
    ~ProcessTimeZone() {
        if (_saved) {
            setenv("TZ", _saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> _saved;
};

TEST_F(DatesTest, ACountdownAcrossADaylightSavingChangeIsItsTrueLength) {
    // Declared before the first clock reading and kept until the end of the test, so that every
    // local time below is taken in this zone, which comes from the process and not from a fixed
    // offset.
    ProcessTimeZone berlin("Europe/Berlin");  // summer time from 2024-03-31 01:00 UTC
    driver.Clock().SetUtcNow(DateTime(2024, 3, 30, 12, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(LocalDateUtility::Now(), DateTime(2024, 3, 30, 13, 0, 0));
    const DateTime utcEnd(2024, 3, 31, 12, 0, 0, 0, DateTimeKind::Utc);
    // 24 hours of real time, although the wall clock moves 25 (13:00 CET to 14:00 CEST).
    EXPECT_EQ(LocalDateUtility::GetTimeLeft(utcEnd), TimeSpan::FromHours(24));
    driver.Clock().SetUtcNow(utcEnd - TimeSpan::FromSeconds(1));
    EXPECT_FALSE(LocalDateUtility::IsTimeReached(utcEnd));
    EXPECT_EQ(LocalDateUtility::Hour(), 13);  // 11:59:59 UTC is 13:59:59 summer time
}

TEST_F(DatesTest, TheServerClockTravelsThroughTheSdkInOneStep) {
    using Kovrin::Tamber::Tools::DateTimeAPI;
    driver.Clock().SetUtcNow(DateTime(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc));
    DeviceTimeZone::SetOffset(TimeSpan::FromHours(3));
    EXPECT_EQ(ServerDateUtility::LocalHour(), 15);
    EXPECT_FALSE(ServerDateUtility::IsRequesting());

    ServerDateUtility::TimeTravel(TimeSpan::FromHours(10));
    EXPECT_EQ(ServerDateUtility::UtcNow(), DateTime(2024, 1, 15, 22, 0, 0));
    // 22:00 UTC on Monday is 01:00 on Tuesday at +3 h, so the local weekday is already one ahead
    // of the UTC one.
    EXPECT_EQ(ServerDateUtility::LocalDayOfWeek(), Engine::DayOfWeek::Tuesday);
    // The SDK stores the offset as milliseconds in text: 10 h x 3600 s x 1000 = 36000000.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DateTimeAPI::TIME_TRAVEL_KEY), "36000000");

    // Setting the offset it already has stores nothing new; resetting is one travel back.
    Engine::PlayerPrefs::SetString(DateTimeAPI::TIME_TRAVEL_KEY, "marker");
    ServerDateUtility::SetTimeTravelOffset(TimeSpan::FromHours(10));
    // The marker would have been overwritten by any write, so finding it intact shows that an
    // unchanged offset isn't stored again.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DateTimeAPI::TIME_TRAVEL_KEY), "marker");
    ServerDateUtility::ResetTimeTravel();
    EXPECT_EQ(ServerDateUtility::TimeTravelled(), TimeSpan());
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DateTimeAPI::TIME_TRAVEL_KEY), "0");

    // The SDK offset survives a relaunch; the device clock's does not.
    ServerDateUtility::TimeTravel(TimeSpan::FromDays(2));
    LocalDateUtility::TimeTravel(TimeSpan::FromDays(2));
    driver.Restart();
    // The order matters: the state in memory is dropped first, then Init loads the stored offset,
    // and only then is it read. Without the reset, the two days could simply be left over in
    // memory.
    DateTimeAPI::ResetForTesting();  // a new process reads the preference again at start-up
    DateTimeAPI::Init();
    // The device clock's offset is kept in memory only, so the test clears it by hand, as the end
    // of the process would.
    LocalDateUtility::ResetTimeTravel();
    EXPECT_EQ(ServerDateUtility::TimeTravelled(), TimeSpan::FromDays(2));
}

}  // namespace
