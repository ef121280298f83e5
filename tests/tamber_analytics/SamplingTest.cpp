/*
 * Checks how wildcard patterns, rate tables and parameter rules decide whether an event is sent.
 * Rules are written as JSON into `remote` and take effect when EventRate::SetRates() is called,
 * after which the fixture's `group` is held against the chosen rate. The first test calls the
 * matcher directly, and the last follows a refused event through the real logging call.
 */
#include <gtest/gtest.h>

#include "tests/tamber_analytics/AnalyticsFixture.h"

namespace {

using namespace AnalyticsTesting;

class SamplingTest : public AnalyticsTest {};

TEST(CheckMatchTest, WildcardTable) {
    // The pieces between the stars are looked for in order, the first tied to the start of the
    // name and the last to its end. In "x_end_end" the piece "_end" is first found at position 1
    // and stops at 5 of 9 characters, so the match fails although the name does end that way.
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"anything", "*", true},
        {"", "*", true},
        {"level_start", "level_*", true},
        {"my_level_start", "level_*", false},
        {"Rewarded_Impression", "*_Impression", true},
        {"x_end_end", "*_end", false},  // the first occurrence is not at the end
        {"ab", "a*a*", false},           // a middle part only at position 0
        {"abc", "a*b*c", true},
        {"acb", "a*b*c", false},
        {"cab", "a*b*c", false},
        {"level_start", "level_start", false},  // no wildcard: exact names are the callers' business
        {"Level_start", "level_*", false},      // case-sensitive
        {"ab", "abc*", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventRate::CheckMatch(c.name, c.pattern), c.matches) << c.name << " vs " << c.pattern;
    }
}

TEST_F(SamplingTest, RateTablesDecideByExactEntryThenFirstPatternThenDefault) {
    struct Case {
        const char* table;
        const char* event;
        bool sent;
    } cases[] = {
        {"", "anything", true},
        {R"({"default":0,"level_*":100})", "level_start", true},
        {R"({"default":0,"level_*":100})", "shop_opened", false},
        {R"({"default":100,"*":0})", "shop_opened", false},
        {R"({"default":100,"*":0,"shop_opened":100})", "shop_opened", true},
        {R"({"level_*":0,"level_start":100})", "level_start", true},
        {R"({"level_*":0,"*":100})", "level_end", false},
    };
    // The rates in the table are only 0 and 100, so for group 50 each row shows which entry was
    // picked. With {"default":100,"*":0} the event is refused, because a matching pattern comes
    // before the default.
    group = 50;
    for (const Case& c : cases) {
        // Clears the rates of the previous row, so that each table is judged alone.
        EventRate::ResetForTesting();
        remote["DUZ_event_sample_rate"] = c.table;
        EventRate::SetRates();
        EXPECT_EQ(EventRate::CheckFirebaseEvent(c.event, nullptr), c.sent) << c.table << " / " << c.event;
    }
}

TEST_F(SamplingTest, AnUnreadableRemoteValueKeepsThePreviousTable) {
    remote["DUZ_af_event_sample_rate"] = R"({"default":0})";
    EventRate::SetRates();
    remote["DUZ_af_event_sample_rate"] = "{not json";
    // This call cannot parse the text and leaves the table with default 0 in force, so "install"
    // is still refused below.
    EventRate::SetRates();
    EXPECT_FALSE(EventRate::CheckAppsflyerEvent("install"));
}

TEST_F(SamplingTest, AParameterRuleSamplesMatchingValuesByGroup) {
    // Rate 10 lets groups 0 to 9 through: group 9 passes and group 10 does not. The rule touches
    // only level_start with a mode that starts with "daily".
    remote["DUZ_event_param_rate_test_config"] =
        R"({"level_start":{"mode":[{"value":"daily*","rate":10}]}})";
    EventRate::SetRates();
    const std::vector<EventParam> daily{EventParam("mode", "daily_meta"), EventParam("id", 3)};
    const std::vector<EventParam> normal{EventParam("mode", "normal")};
    for (int g : {0, 9, 10, 99}) {
        group = g;
        EXPECT_EQ(EventRate::CheckFirebaseEvent("level_start", &daily), g < 10) << "group " << g;
        // Neither another mode nor another event falls under the rule, so both pass in every group
        // tried, even 99.
        EXPECT_TRUE(EventRate::CheckFirebaseEvent("level_start", &normal));
        EXPECT_TRUE(EventRate::CheckFirebaseEvent("level_end", &daily));
    }
}

TEST_F(SamplingTest, ADroppedEventIsNeitherSentNorHeard) {
    remote["DUZ_event_sample_rate"] = R"({"default":100,"*":0})";
    EventRate::SetRates();
    Ready();
    Analytics::LogEvent("level_start");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(log.Contains("Skipped logging event level_start because of log rate cap."));
}

}  // namespace
