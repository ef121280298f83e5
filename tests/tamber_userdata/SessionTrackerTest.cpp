// Sessions, active days, weekday history, retention and force-quit reports across simulated restarts.

#include "tests/tamber_userdata/UserDataFixture.h"

namespace {

using namespace Kovrin::Tamber::Core;
using Engine::PlayerPrefs;
using UserDataTesting::UserDataTest;

// The fixture has already booted and started the tracker at Monday midnight, so a test body begins
// inside session 1.
class SessionTest : public UserDataTest {};

TEST_F(SessionTest, FirstStartOfAnInstall) {
    EXPECT_EQ(SessionTracker::GetSessionCount(), 1);
    EXPECT_TRUE(SessionTracker::IsFirstSessionEver());
    EXPECT_TRUE(SessionTracker::IsFirstSessionToday());
    EXPECT_TRUE(SessionTracker::IsFirstOpen());
    EXPECT_EQ(SessionTracker::DaysSinceFirstOpen(), 0);
    EXPECT_EQ(SessionTracker::GetActiveDayCount(), 1);
    const auto* login = recorded.Find("first_week_daily_login");
    ASSERT_NE(login, nullptr);
    // The day since the first open counts from 0, while active days count from 1.
    EXPECT_EQ(login->Param("day"), "0");
    EXPECT_EQ(login->Param("active_day"), "1");
    EXPECT_EQ(recorded.Count("user_force_quit"), 0);
    // The scene is stored while the run is still going, since a killed run gets no later chance to
    // write it.
    EXPECT_EQ(PlayerPrefs::GetString(SessionTracker::LAST_SCENE_KEY), "A");
}

TEST_F(SessionTest, ANewSessionStartsOnlyAfterMoreThan1800SecondsAway) {
    struct Case {
        double away;
        bool newSession;
    };
    int sessions = 1;
    // Drops the lines of the start-up, so the counts below cover just the four returns.
    log.Clear();
    // The limit is exclusive: 1800 s stays in session 1, 1801 s opens session 2, 30 s stays there
    // and 7200 s opens session 3.
    for (const Case c : {Case{1800, false}, Case{1801, true}, Case{30, false}, Case{7200, true}}) {
        Background(c.away);
        sessions += c.newSession ? 1 : 0;
        EXPECT_EQ(SessionTracker::IsNewSession(), c.newSession) << c.away;
        EXPECT_EQ(SessionTracker::GetSessionCount(), sessions) << c.away;
        EXPECT_FLOAT_EQ(SessionTracker::LastBackgroundLength(), static_cast<float>(c.away));
    }
    EXPECT_EQ(LogCount("TAMBER/DATA: Considering this subsession as a new session"), 2);
    EXPECT_EQ(LogCount("TAMBER/DATA: Starting a new subsession in the same session"), 2);
}

TEST_F(SessionTest, TimeIsCountedWhileActiveAndDailyThresholdsReportOnce) {
    driver.Step(10, 1.0);
    // The tolerance of just over one second allows for one of the ten frames not being counted.
    EXPECT_NEAR(SessionTracker::SessionLength(), 10.f, 1.01f);
    driver.Step(1, 3700.0);  // one tick crossing 900 s and 3600 s of daily time
    // Both thresholds must report from the same tick; checking only the highest one passed would
    // lose the 15-minute event.
    EXPECT_EQ(recorded.Count("Active_Day_15"), 1);
    EXPECT_EQ(recorded.Count("Active_Day_60"), 1);
    driver.Step(5, 1.0);
    EXPECT_EQ(recorded.Count("Active_Day_15"), 1);
    EXPECT_EQ(recorded.Count("Active_Day_60"), 1);
    EXPECT_GT(SessionTracker::TotalTimeSpent(), 3700.f);
}

TEST_F(SessionTest, WeekdayHistoryKeepsSessionsOfFiveMinutesOrMoreAndAtMostTen) {
    driver.Step(240, 1.0);  // 4 minutes
    // 2000 s is beyond the 1800 s limit, so the return closes the session and its length can be
    // judged. Four minutes is too short, and the history stays empty.
    Background(2000);
    EXPECT_EQ(SessionTracker::GetDailySessionLength(Engine::DayOfWeek::Monday), "");
    // The whole test takes 28140 s of clock time, under eight hours, so every session falls on
    // Monday.
    for (int i = 0; i < 11; ++i) {
        driver.Step(i == 0 ? 300 : 360, 1.0);  // the first recorded session lasts 5 minutes, the others 6
        Background(2000);
    }
    const std::string lengths = SessionTracker::GetDailySessionLength(Engine::DayOfWeek::Monday);
    EXPECT_EQ(lengths, "6,6,6,6,6,6,6,6,6,6");  // the 11th pushed out the first
    EXPECT_EQ(SessionTracker::GetAvgSessionStartMinute(Engine::DayOfWeek::Tuesday), 0);
    const int average = SessionTracker::GetAvgSessionStartMinute(Engine::DayOfWeek::Monday);
    EXPECT_GT(average, 0);
    // The overall average equals Monday's, so weekdays without history must be left out instead of
    // counting as 0.
    EXPECT_EQ(SessionTracker::GetTotalAvgSessionStartMinute(), average);
}

TEST_F(SessionTest, RetentionDayIsCountedFromTheFirstStart) {
    Restart(29 * 86400.0);
    EXPECT_EQ(SessionTracker::DaysSinceFirstOpen(), 29);
    // Active days count days with a start, not days passed: 29 days later this is only the second.
    EXPECT_EQ(SessionTracker::GetActiveDayCount(), 2);
    EXPECT_EQ(recorded.Count("first_week_daily_login"), 0);
    Restart(86400.0);
    EXPECT_EQ(SessionTracker::DaysSinceFirstOpen(), 30);
    EXPECT_EQ(SessionTracker::GetActiveDayCount(), 3);
    // 29 days plus one more make day 30. Restart empties the recorder, so the event comes from
    // this start.
    EXPECT_EQ(recorded.Count("retention_30"), 1);
    EXPECT_FALSE(SessionTracker::IsFirstSessionEver());
    EXPECT_EQ(SessionTracker::GetSessionCount(), 3);
}

TEST_F(SessionTest, RunEndedWithoutAPauseIsReportedAtTheNextStart) {
    Engine::SceneManager::LoadScene("B");
    driver.Step();
    Restart(60, /*pauseFirst=*/false);
    const auto* quit = recorded.Find("user_force_quit");
    ASSERT_NE(quit, nullptr);
    // The report names the scene the run was in when it ended, not scene A where it began.
    EXPECT_EQ(quit->Param("screen"), "B");
    // After an orderly pause the record names the scene again and is reported at the next start too.
    Restart(60);
    EXPECT_EQ(recorded.Count("user_force_quit"), 1);
}

TEST_F(SessionTest, UnreadableStoredEntriesAreResetInsteadOfBreakingEveryStart) {
    PlayerPrefs::SetString(SessionTracker::PREVIOUS_SUBSESSION_END_DATETIME_KEY, "not a date");
    // Has the shape of a date, but month 13, day 45 and hour 99 do not exist, so parsing has to
    // check ranges too.
    PlayerPrefs::SetString(SessionTracker::CURRENT_SESSION_START_DATETIME_KEY, "13/45/2026 99:00:00");
    PlayerPrefs::SetString(SessionTracker::FIRST_OPEN_DATE_KEY, "");
    PlayerPrefs::SetString(std::string(SessionTracker::SESSION_LENGTH_PREFIX) + "Monday", "5,x");
    // This list is readable and would average 650. It is still expected to be dropped, because
    // lengths and start minutes belong together and the lengths are damaged.
    PlayerPrefs::SetString(std::string(SessionTracker::SESSION_START_PREFIX) + "Monday", "600,700");
    driver.Step(1, 0.0);
    // Ending without a pause keeps the pause handling from touching the damaged entries before the
    // next start reads them.
    Restart(10, /*pauseFirst=*/false);
    EXPECT_GE(LogCount("TAMBER/DATA: Unreadable session entry DUZ.AppKillDateTime, resetting: not a date"), 1);
    EXPECT_GE(LogCount("Unreadable session history of Monday"), 1);
    EXPECT_EQ(SessionTracker::GetAvgSessionStartMinute(Engine::DayOfWeek::Monday), 0);
    // With no usable first-open date, counting begins again from the current day.
    EXPECT_EQ(SessionTracker::DaysSinceFirstOpen(), 0);
    EXPECT_EQ(SessionTracker::GetActiveDayCount(), 1);  // day 0 was counted already
    // The next start reads clean entries.
    Restart(10);
    EXPECT_EQ(LogCount("Unreadable"), 0);
    // Ten seconds away is within the limit, so the session continues, which needs a readable end
    // date from the run before.
    EXPECT_FALSE(SessionTracker::IsNewSession());
}

TEST_F(SessionTest, ServiceLogListsTheFiguresAndTheWeekdays) {
    const std::string text = SessionTracker::GetServiceLog();
    // A match at position 0 makes this a prefix test: the first-open line must come first.
    EXPECT_EQ(text.rfind("first open: 03/02/2026 00:00:00\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nprevious subsession end:  "), std::string::npos);
    EXPECT_NE(text.find("\nsession count: 1\n"), std::string::npos);
    EXPECT_NE(text.find("\nlast scene: A\n"), std::string::npos);
    // The install began on a Monday, so Sunday has no history and shows an empty length and a
    // start of 0:0.
    EXPECT_NE(text.find("\nsunday session length: \nsunday session start: 0:0"), std::string::npos);
}

}  // namespace
