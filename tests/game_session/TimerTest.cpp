// The level timer on the manual clock: kept across leaving and reopening, zero after a win, stopped by an admin
// level jump, unreadable stored values.

#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "tests/game_session/SessionFixture.h"

namespace SessionTest {
namespace {

namespace Level = Lexaline::GlobalSignals::Level;
namespace Signals = Lexaline::Gameplay::Signals;
using Lexaline::Gameplay::GameplayTimer;

// Follows one count through three places: the timer, the "dur" parameter of the leave event and
// the stored value. All must say 75 before the level is reopened, so the resumed figure comes from
// a value already checked.
TEST_F(SessionFixture, LeavingAfterSeventyFiveSecondsAndReopeningResumesAtSeventyFive) {
    BootInto(5);
    StepUntilTimerAt(75);
    Send<Signals::BackToMenuButtonClicked>();
    StepUntilMenu();
    const auto* left = recorder->Find("level_back_to_menu");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(Keys(*left), (std::vector<std::string>{"level_collection_name", "level_snapshot", "player_name", "lang",
                                                     "dur", "level_index", "incorr_move_count"}));
    EXPECT_EQ(left->Param("dur"), "75");
    EXPECT_EQ(StoredSeconds(), 75);
    EXPECT_EQ(Loads("MainMenu"), 2) << "the start option's first menu, then the back key's";

    OpenGameplayAgain();
    ASSERT_NE(Timer(), nullptr);
    EXPECT_EQ(Timer()->TimerSeconds(), 75);
    // 11 steps make 1.1 s, enough for exactly one more second on top of the restored 75.
    driver.Step(11, 0.1);
    EXPECT_EQ(Timer()->TimerSeconds(), 76);
}

TEST_F(SessionFixture, AfterAWinTheStoredCountIsZeroSoTheNextLevelStartsAtZero) {
    BootInto(5);
    StepUntilTimerAt(12);
    Send<Level::LevelCompleted>();
    // Three seconds of frames would move a clock that had not stopped.
    driver.Step(30, 0.1);
    EXPECT_EQ(Timer()->TimerSeconds(), 0);
    Send<Signals::BackToMenuButtonClicked>();
    StepUntilMenu();
    // An actual zero is expected here, not an empty result: the win deletes the entry, and a zero
    // is stored again by the time the menu is open.
    EXPECT_EQ(StoredSeconds(), 0);
    OpenGameplayAgain();
    ASSERT_NE(Timer(), nullptr);
    EXPECT_EQ(Timer()->TimerSeconds(), 0);
}

TEST_F(SessionFixture, AnAdminLevelJumpRunsTheResetAndStopsTheClockAtZero) {
    BootInto(5);
    StepUntilTimerAt(9);
    Send<Level::ResetInLevelDataAdmin>();
    const auto* failed = recorder->Find("level_advanced");
    ASSERT_NE(failed, nullptr);
    // The event must carry the 9 seconds played, so it is recorded before the reset clears the
    // count.
    EXPECT_EQ(failed->Param("dur"), "9");
    EXPECT_EQ(failed->Param("fail_reason"), "level_reset");
    driver.Step(50, 0.1);
    EXPECT_EQ(Timer()->TimerSeconds(), 0);
}

// Stores a string where a number is expected and reads it through Load directly, without reopening
// the level. The second half puts 31 under the same key, which shows that the zero came from the
// bad value and that the key works again once overwritten.
TEST_F(SessionFixture, AnUnreadableStoredCountReadsAsZero) {
    BootInto(5);
    PersistentDataService::SaveData(GameplayTimer::SAVE_KEY, std::string("junk"), GameplayTimer::Domain);
    EXPECT_EQ(GameplayTimer::Load(), 0);
    PersistentDataService::SaveData(GameplayTimer::SAVE_KEY, 31, GameplayTimer::Domain);
    EXPECT_EQ(GameplayTimer::Load(), 31);
}

}  // namespace
}  // namespace SessionTest
