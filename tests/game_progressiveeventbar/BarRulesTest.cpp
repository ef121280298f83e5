// The event bar's rules: fill durations, fraction and normalised progress, the timer text in its three forms, the
// reward badge and the border opacity per meta place.

#include <gtest/gtest.h>

#include "Engine/Core/DateTime.h"
#include "Tamber/Tools/Localization.h"
#include "tests/support/TestDriver.h"
#include "_Game/ProgressiveEventBar/BarRules.h"

namespace {

using Engine::TimeSpan;
using Kovrin::Tamber::Tools::Language;
using Kovrin::Tamber::Tools::Localization;
using Lexaline::ProgressiveEvent::Contracts::MissionList;
using Lexaline::ProgressiveEvent::Contracts::ProgressiveEventMission;
using Lexaline::ProgressiveEvent::Bar::BarRules;

// The duration is the forward distance divided by the speed, with 0.15 s as the least. Going from
// 0.5 to 0.6 would take 0.1 s and is raised to the floor. A backward fill and a speed of zero or
// less get the floor too, so no negative or infinite duration reaches a tween.
TEST(BarRulesTest, FillDurationFollowsTheSpeedWithAFloor) {
    struct Case {
        const char* what;
        float from, to, speed, expected;
    };
    const Case cases[] = {
        {"half a bar at one bar a second", 0.2f, 0.7f, 1.0f, 0.5f},
        {"a full bar", 0.0f, 1.0f, 1.0f, 1.0f},
        {"from 0.2 to full", 0.2f, 1.0f, 1.0f, 0.8f},
        {"twice the speed", 0.0f, 1.0f, 2.0f, 0.5f},
        {"short fill below the floor", 0.5f, 0.6f, 1.0f, 0.15f},
        {"no distance", 0.4f, 0.4f, 1.0f, 0.15f},
        {"backward fill", 0.8f, 0.2f, 1.0f, 0.15f},
        {"zero speed", 0.0f, 1.0f, 0.0f, 0.15f},
        {"negative speed", 0.0f, 1.0f, -2.0f, 0.15f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(BarRules::FillDuration(c.from, c.to, c.speed, 0.15f), c.expected) << c.what;
}

TEST(BarRulesTest, NormalisedProgressGuardsTheMissionList) {
    // One entry of each kind: usable, absent, and with a target of zero, for which 7 / 0 must not
    // be worked out. Indexes outside the list give zero progress as well, so a caller may pass the
    // index that stands for all complete.
    MissionList missions{ProgressiveEventMission{10, std::nullopt}, std::nullopt, ProgressiveEventMission{0, std::nullopt}};
    EXPECT_FLOAT_EQ(BarRules::NormalizedForMission(missions, 0, 7), 0.7f);
    EXPECT_FLOAT_EQ(BarRules::NormalizedForMission(missions, 1, 7), 0.0f) << "absent entry";
    EXPECT_FLOAT_EQ(BarRules::NormalizedForMission(missions, 2, 7), 0.0f) << "target 0";
    EXPECT_FLOAT_EQ(BarRules::NormalizedForMission(missions, 3, 7), 0.0f) << "past the end";
    EXPECT_FLOAT_EQ(BarRules::NormalizedForMission(missions, -1, 7), 0.0f) << "negative index";
    EXPECT_EQ(BarRules::FractionText(7, 10), "7/10");
}

TEST(BarRulesTest, TimerShowsTwoUnitsFromADayTheCountdownBelowAndTheFinishedTextAtTheEnd) {
    Engine::Testing::TestDriver driver;  // the localised texts live on the running player
    // Fixed texts make the expected strings independent of the game's own translations. The driver
    // has to exist before they are set.
    Localization::SetTables(Localization::Tables{{Language::English,
                                                  {{"lexaline_time_day_short", "d"},
                                                   {"lexaline_time_hour_short", "h"},
                                                   {"lexaline_time_minute_short", "m"},
                                                   {"lexaline_time_second_short", "s"},
                                                   {"lexaline_progressive_event_finished", "Finished"}}}});
    struct Case {
        TimeSpan left;
        const char* text;
        bool compact, expired;
        float x;
    };
    // The form changes at exactly one day: 24 hours still read 1d 0h, keeping the zero unit, and
    // one second less gives the countdown. Zero and negative time both count as expired.
    const Case cases[] = {
        {TimeSpan::FromDays(2) + TimeSpan::FromHours(3), "2d 3h", false, false, 10.8f},
        {TimeSpan::FromDays(1), "1d 0h", false, false, 10.8f},
        {TimeSpan::FromDays(1) - TimeSpan::FromSeconds(1), "23:59:59", true, false, 5.54f},
        {TimeSpan::FromSeconds(5), "00:00:05", true, false, 5.54f},
        {TimeSpan(), "Finished", false, true, 10.8f},
        {TimeSpan::FromSeconds(-30), "Finished", false, true, 10.8f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BarRules::TimerText(c.left), c.text);
        EXPECT_EQ(BarRules::IsTimerCompact(c.left), c.compact) << c.text;
        EXPECT_EQ(BarRules::IsTimerExpired(c.left), c.expired) << c.text;
        // Compact means the countdown form alone, so the finished text uses the same position as
        // the two-unit form.
        EXPECT_FLOAT_EQ(BarRules::TimerAnchoredX(BarRules::IsTimerCompact(c.left)), c.x) << c.text;
    }
}

// A reward of one needs no number, so the badge starts at two.
TEST(BarRulesTest, BadgeShowsFromTwoAndBordersAreLighterOnThreePlaces) {
    EXPECT_FALSE(BarRules::IsRewardBadgeShown(0));
    EXPECT_FALSE(BarRules::IsRewardBadgeShown(1));
    EXPECT_TRUE(BarRules::IsRewardBadgeShown(2));
    // The neighbours 5, 7 and 13 are listed to show that 6, 8 and 12 are single places and not the
    // start of ranges.
    const std::pair<int, float> places[] = {{0, 1.0f}, {5, 1.0f}, {6, 0.8f}, {7, 1.0f}, {8, 0.8f}, {12, 0.7f}, {13, 1.0f}};
    for (auto [place, alpha] : places) EXPECT_FLOAT_EQ(BarRules::BorderAlpha(place), alpha) << place;
}

}  // namespace
