/*
 * Sends typed event records through Analytics::LogCommonEvent and compares the text lines gathered
 * in `sent`. A line reads event:name(key=value,...), so the tests pin the key names, their order
 * and which fields are left out. The language test also depends on a static system language that
 * it sets and clears itself.
 */
#include <gtest/gtest.h>

#include "Tamber/Analytics/CommonEvents.h"
#include "Tamber/AnalyticsEvents/LanguageEvents.h"
#include "Tamber/Tools/Localization.h"
#include "tests/tamber_analytics/AnalyticsFixture.h"

namespace {

using namespace AnalyticsTesting;
using namespace std::chrono;

class CommonEventsTest : public AnalyticsTest {
protected:
    // Ready() runs before the test body, so a record goes out at once and `sent` can be read
    // straight after the call.
    CommonEventsTest() { Ready(); }
};

TEST_F(CommonEventsTest, RecordsBecomeParametersInDeclarationOrderWithoutSentinelFields) {
    // std::chrono::day is qualified because the variable `day` already hides that name inside its
    // own initializer. The date is a Tuesday: the daily meta records print it as 5/3/2024, day
    // first and unpadded, while the quest record prints the weekday.
    const Date day{year(2024), month(3), std::chrono::day(5)};
    Analytics::LogCommonEvent(DailyMetaStartedEvent(day));
    Analytics::LogCommonEvent(DailyMetaStartedEvent(day, 2));
    Analytics::LogCommonEvent(WheelSpinnedEvent(WheelSpecificReward::Lightning, 3));
    // The reward amount is not given here, yet it is sent as 0: a default value is not by itself a
    // reason to drop a field, unlike the count missing from the first record.
    Analytics::LogCommonEvent(SpecialWheelSpinnedEvent("w1", WheelSpecificReward::Lightning));
    Analytics::LogCommonEvent(LevelAdvancedEvent(LevelMode::DailyMeta, 7, 2.5f, false));
    Analytics::LogCommonEvent(DailyQuestCompletedEvent(day, 1, "g"));
    Analytics::LogCommonEvent(ShopOpenedEvent(ScreenName::DailyChallenge, "banner"));
    Analytics::LogCommonEvent(TournamentFinishedEvent(4, 1.5f, 2, 300, 1, 0, {10, 20}, "b"));
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "event:daily_meta_started(id=5/3/2024)",
                        "event:daily_meta_started(id=5/3/2024,count=2)",
                        "event:wheel_spinned(rewardId=Lightning,spinCount=3)",
                        "event:special_wheel_spinned(wheelId=w1,rewardId=Lightning,rewardAmount=0)",
                        "event:level_advanced(mode=DailyMeta,id=7,dur=2.5,success=-1)",
                        "event:daily_quest_completed(id=Tuesday,count=1,giftID=g)",
                        "event:shop_opened(screen=DailyMeta,from=banner)",
                        "event:tournament_finished(id=4,duration=1.5,rank=2,score=300,leaderboardOpenCount=1,"
                        "hardPlayerCount=0,bestScores=[10,20],variant=b)"}));
}

TEST_F(CommonEventsTest, ExtrasComeAfterTheRecordsOwnEvenOnARepeatedKey) {
    // A repeated key neither replaces nor merges: the record's id=3 stays in front and the extra
    // id=99 follows it.
    Analytics::LogCommonEvent(LevelStartEvent(LevelMode::Normal, 3), {EventParam("id", 99), EventParam("x", "y")});
    EXPECT_EQ(sent, std::vector<std::string>{"event:level_start(mode=Normal,id=3,id=99,x=y)"});
    EXPECT_STREQ(Analytics::LEVEL_DURATION_PARAM_KEY, "dur");
}

TEST_F(CommonEventsTest, LanguageRecordsNameTheLanguageTheDeviceLanguageAndTheCountry) {
    using Kovrin::Tamber::Tools::Language;
    Kovrin::Tamber::Tools::Localization::SystemLanguage = Language::German;
    Analytics::LogCommonEvent(LanguageChangedEvent(Language::Turkish));  // no geolocation answer: the fallback country
    Analytics::LogCommonEvent(AccountDeletedEvent(42, Language::SpanishLatinAmerica));
    EXPECT_EQ(sent, (std::vector<std::string>{"event:language_changed(lang=Turkish,deviceLanguage=German,location=US)",
                                              "event:account_deleted(level=42,language=SpanishLatinAmerica)"}));
    // The system language is static and outlives this test, so German would carry over into later
    // tests. The checks above are EXPECTs, so a failed one still reaches this reset.
    Kovrin::Tamber::Tools::Localization::SystemLanguage.reset();
}

}  // namespace
