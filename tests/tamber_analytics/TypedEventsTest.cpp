/*
 * Calls the typed logging methods and compares all the lines they cause, across events, user
 * properties and attribution, in their exact order. The constructor configures the properties and
 * makes the backend ready, so nothing is queued. Each test then fills the fixture's `milestones`
 * lists, and the impression count continues from the number stored in PlayerPrefs.
 */
#include <gtest/gtest.h>

#include "Engine/Runtime/PlayerPrefs.h"
#include "tests/tamber_analytics/AnalyticsFixture.h"

namespace {

using namespace AnalyticsTesting;

class TypedEventsTest : public AnalyticsTest {
protected:
    TypedEventsTest() {
        // Configured before Init() with isProperty, so that updates of these three show up as
        // "prop:" lines in the expected lists.
        remote["DUZ_user_property_configs"] =
            R"({"RewardedSeen":{"isProperty":true},"RewardedInterSeen":{"isProperty":true},
                "currentLevel":{"isProperty":true}})";
        Analytics::Init();
        Ready();
    }
};

TEST_F(TypedEventsTest, TheFifthRewardedImpressionReachesItsMilestones) {
    milestones.FirebaseRewardedEventLevels = {1, 5};
    milestones.AppsflyerRewardedEventLevels = {5};
    milestones.FacebookRewardedEventLevels = {3};
    // Four impressions are stored and the call adds one, making five. The 5 in the Firebase and
    // Appsflyer lists matches; the 1 and the Facebook 3 do not, because a milestone needs the
    // exact count.
    Engine::PlayerPrefs::SetInt("DUZ.ImpressionCount.Rewarded", 4);
    Analytics::LogFullscreenAdImpressionEvent(AdType::Rewarded, 12.5f, "Game", "hint");
    EXPECT_EQ(sent, (std::vector<std::string>{"event:Rewarded_Impression(cpm=12.5,screen=Game,reason=hint)",
                                              "prop:RewardedSeen=5", "event:Rewarded_Reached_5()",
                                              "af:rewarded_reached_5"}));
    EXPECT_EQ(Analytics::GetImpressionCount(AdType::Rewarded), 5);
}

TEST_F(TypedEventsTest, ARewardedInterImpressionCountsOnItsOwnWithoutMilestones) {
    // Both lists contain 1, and the count becomes 1. If this ad type used the rewarded or
    // interstitial milestones, an extra line would appear.
    milestones.FirebaseRewardedEventLevels = {1};
    milestones.FirebaseInterstitialEventLevels = {1};
    Analytics::LogFullscreenAdImpressionEvent(AdType::RewardedInter, 1.0f, "Menu", "coins");
    EXPECT_EQ(sent, (std::vector<std::string>{"event:RewardedInter_Impression(cpm=1,screen=Menu,reason=coins)",
                                              "prop:RewardedInterSeen=1"}));
    EXPECT_EQ(Analytics::GetImpressionCount(AdType::Rewarded), 0);
}

TEST_F(TypedEventsTest, RecurringProgressMilestonesSkipNonPositiveSteps) {
    // A recurring step fires when it divides the level: 50 is a multiple of 10 and 25, while 20 is
    // a multiple of 10 only. The steps 0 and -5 have to be passed over, as a remainder by zero is
    // undefined.
    milestones.FirebaseRecurringProgressEventLevels = {10, 0, 25, -5};
    milestones.FirebaseProgressEventLevels = {20};
    milestones.AppsflyerProgressEventLevels = {20};
    // Level 50 has passed 20 but is not equal to it, so the one-time milestone stays silent here
    // and fires only in the second call.
    Analytics::LogUserMadeProgressEvent(50);
    EXPECT_EQ(sent, (std::vector<std::string>{"event:level_recurred_10(level=50)", "event:level_recurred_25(level=50)",
                                              "prop:currentLevel=50"}));
    sent.clear();
    Analytics::LogUserMadeProgressEvent(20);
    EXPECT_EQ(sent, (std::vector<std::string>{"af:level_reached_20", "event:level_reached_20()",
                                              "event:level_recurred_10(level=20)", "prop:currentLevel=20"}));
}

TEST_F(TypedEventsTest, FixedNamesAndKeysWithExtrasAfterThem) {
    // A false result is sent as status=-1, and the extra id=9 is appended behind the method's own
    // id=4 rather than replacing it.
    Analytics::LogLevelEndEvent("Normal", 4, false, 2.5f, {EventParam("hints", 2), EventParam("id", 9)});
    Analytics::LogLevelStartEvent("Daily", 3, {});
    Analytics::LogGameCurrencyChangeEvent("Shop", "coins", -20, 80, "hint");
    Analytics::LogAdRequestEvent(AdType::Inter, 0.5);
    // Takes no level argument; the 12 in the expected line comes from the fixture's state. The
    // call produces both an event and an attribution line.
    Analytics::LogLastLevelPlayedEvent();
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "event:level_advanced(mode=Normal,id=4,status=-1,dur=2.5,hints=2,id=9)",
                        "event:level_start(mode=Daily,id=3)",
                        "event:game_currency_change(screen=Shop,cur=coins,value=-20,final=80,reason=hint)",
                        "event:Inter_Request(ceiling=0.5)", "event:last_level_played(level=12)",
                        "af:Last_Level_Played"}));
}

}  // namespace
