// The weekly cycle end under an injected zone (fixed offset, and a named zone across the spring daylight-saving
// change), the kind read back from a stored end, and the round-trip text of the stored end.

#include <gtest/gtest.h>

#include <memory>

#include "_Game/Core/DateUtilities/DateFunctions.h"
#include "_Game/ProgressiveEvent/CycleEndText.h"
#include "_Game/ProgressiveEvent/TimeZones.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Lexaline::Core::DateFunctions;
using Lexaline::Core::DeviceTimeZone;
using Lexaline::ProgressiveEvent::CycleEndText;
using Lexaline::ProgressiveEvent::FixedOffsetTimeZone;
using Lexaline::ProgressiveEvent::NamedTimeZone;

// Both zone tests install their zone through a static setter that outlives the test, so the
// fixture's one job is to take it away again.
class CycleEndTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so the zone of one test cannot shift the local times of
    // the next.
    ~CycleEndTest() override { DeviceTimeZone::SetZone(nullptr); }
};

TEST_F(CycleEndTest, TheNextBoundaryByLocalDayUnderAFixedOffsetZone) {
    const TimeSpan plus2 = TimeSpan::FromHours(2);
    DeviceTimeZone::SetZone(std::make_shared<FixedOffsetTimeZone>(plus2));
    // Local times in the week of Monday 2024-03-04.
    auto utc = [plus2](int day, int hour, int minute, int second, std::int64_t ticks = 0) {
        // The local wall time is built first, then the offset is taken off and the result marked
        // as UTC: utc(4, 11, 0, 0) is Monday 09:00 UTC.
        return (DateTime(2024, 3, day, hour, minute, second).AddTicks(ticks) - plus2).WithKind(DateTimeKind::Utc);
    };
    struct Case {
        const char* when;
        DateTime now;
        DateTime end;
        bool weekend;
    };
    // A boundary instant already belongs to the next cycle, while one tick earlier still belongs
    // to the old one. The kind follows the day of the end: a cycle ending on Monday is a weekend
    // cycle, one ending on Friday is not, so early Monday still counts as weekend.
    const Case cases[] = {
        {"Monday 10:59:59.9999999", utc(4, 10, 59, 59, 9'999'999), utc(4, 11, 0, 0), true},
        {"Monday 11:00:00.0000000", utc(4, 11, 0, 0), utc(8, 11, 0, 0), false},
        {"Tuesday 00:00", utc(5, 0, 0, 0), utc(8, 11, 0, 0), false},
        {"Wednesday 18:00", utc(6, 18, 0, 0), utc(8, 11, 0, 0), false},
        {"Thursday 23:59", utc(7, 23, 59, 0), utc(8, 11, 0, 0), false},
        {"Friday 10:59:59", utc(8, 10, 59, 59), utc(8, 11, 0, 0), false},
        {"Friday 11:00:00.0000000", utc(8, 11, 0, 0), utc(11, 11, 0, 0), true},
        {"Saturday 09:00", utc(9, 9, 0, 0), utc(11, 11, 0, 0), true},
        {"Sunday 23:59", utc(10, 23, 59, 0), utc(11, 11, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        const DateTime end = DateFunctions::CalculateNextCycleEnd(c.now, 11);
        // The text carries all seven fraction digits, so an end that is a single tick off fails
        // here.
        EXPECT_EQ(end.ToIsoString(), c.end.ToIsoString());
        EXPECT_EQ(end.Kind(), DateTimeKind::Utc);
        // Only the formatted end is passed on, so the kind has to be recoverable from the stored
        // text without the current time.
        EXPECT_EQ(CycleEndText::IsWeekendEnd(CycleEndText::Format(end)), c.weekend);
    }
}

TEST_F(CycleEndTest, ACycleAcrossTheSpringChangeKeepsItsLocalEndHour) {
    DeviceTimeZone::SetZone(std::make_shared<NamedTimeZone>("Europe/Berlin"));
    // Friday 2024-03-29 12:00 CET (UTC+1); the clocks go forward on Sunday 31 March; Monday 11:00 CEST is 09:00 UTC.
    const DateTime start(2024, 3, 29, 11, 0, 0, 0, DateTimeKind::Utc);
    // The offset at the start (+1) would put Monday 11:00 at 10:00 UTC; only the offset in force
    // at the end (+2) gives 09:00.
    const DateTime end = DateFunctions::CalculateNextCycleEnd(start, 11);
    EXPECT_EQ(end.ToIsoString(), "2024-04-01T09:00:00.0000000Z");
    EXPECT_EQ(DeviceTimeZone::UtcOffsetAt(start), TimeSpan::FromHours(1));
    EXPECT_EQ(DeviceTimeZone::UtcOffsetAt(end), TimeSpan::FromHours(2));
    EXPECT_TRUE(CycleEndText::IsWeekendEnd(CycleEndText::Format(end)));
    // A wall time inside the gap is taken at the gap's end.
    EXPECT_EQ(DeviceTimeZone::LocalToUtcAt(DateTime(2024, 3, 31, 2, 30, 0)).ToIsoString(),
              "2024-03-31T01:00:00.0000000Z");
    // The name is resolved in the constructor, so an unknown zone fails there and not at a later
    // conversion.
    EXPECT_THROW(NamedTimeZone("Nowhere/Atlantis"), std::runtime_error);
}

TEST(CycleEndTextTest, TheRoundTripTextAndItsReader) {
    const DateTime end = DateTime(2024, 3, 8, 10, 0, 0, 0, DateTimeKind::Utc).AddTicks(1'234'567);
    EXPECT_EQ(CycleEndText::Format(end), "2024-03-08T10:00:00.1234567Z");
    // A value built without a kind keeps its clock time and still gets the Z.
    EXPECT_EQ(CycleEndText::Format(DateTime(2024, 3, 8, 10, 0, 0)), "2024-03-08T10:00:00.0000000Z");

    struct Case {
        const char* text;
        bool readable;
        const char* utc;
    };
    // An offset is subtracted (05:30 at -04:30 is 10:00 UTC) and a text without one is read as
    // UTC. A fraction may have up to seven digits, but a dot needs at least one. The last two rows
    // are well formed, yet their UTC time would fall outside the range of DateTime.
    const Case cases[] = {
        {"2024-03-08T10:00:00.1234567Z", true, "2024-03-08T10:00:00.1234567Z"},
        {"2024-03-08T12:00:00.5+02:00", true, "2024-03-08T10:00:00.5000000Z"},
        {"2024-03-08T05:30:00-04:30", true, "2024-03-08T10:00:00.0000000Z"},
        {"2024-03-08T10:00:00", true, "2024-03-08T10:00:00.0000000Z"},
        {"", false, ""},
        {"garbage", false, ""},
        {"2024-03-08 10:00:00Z", false, ""},
        {"2024-02-30T10:00:00Z", false, ""},
        {"2024-03-08T24:00:00Z", false, ""},
        {"2024-03-08T10:00:00.Z", false, ""},
        {"2024-03-08T10:00:00.12345678Z", false, ""},
        {"2024-03-08T10:00:00Z ", false, ""},
        {"2024-03-08T10:00:00+2:00", false, ""},
        {"0001-01-01T00:00:00+01:00", false, ""},
        {"9999-12-31T23:59:59-01:00", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Five ticks is a value that no row produces, so the else branch can tell that a failed
        // parse left its output alone.
        DateTime parsed(5);
        EXPECT_EQ(CycleEndText::TryParse(c.text, parsed), c.readable);
        if (c.readable) {
            EXPECT_EQ(parsed.ToIsoString(), c.utc);
        } else {
            EXPECT_EQ(parsed.Ticks(), 5);
            // An unreadable end counts as not being a weekend end; it does not throw.
            EXPECT_FALSE(CycleEndText::IsWeekendEnd(c.text));
        }
    }
}

}  // namespace
