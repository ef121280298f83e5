// The gameplay screen: the banner ad, the warning on a full wrong board, the level-end road to the menu with its
// interstitial, the back key during that road, and nothing left running after the scene ends.

#include "_Game/Core/AppLifeCycle.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/GameplayScreens/GameplayInfo/GameplayInfo.h"
#include "tests/game_session/SessionFixture.h"

namespace SessionTest {
namespace {

namespace Level = Lexaline::GlobalSignals::Level;
namespace Signals = Lexaline::Gameplay::Signals;
using Kovrin::Tamber::Core::UserData;
using Strings = std::vector<std::string>;

// Reads the active scene's name, the same source StepUntilMenu polls for "MainMenu".
bool InGameplay() { return Engine::SceneManager::GetActiveScene().name == "Gameplay"; }

// The fake's log is never cleared here, so each check lists every call since the boot. The last
// one equals the one before it, which shows that leaving after a win adds no second Hide.
TEST_F(SessionFixture, TheBannerShowsWhileTheLevelIsPlayedAndHidesAtTheWin) {
    BootInto(5);
    EXPECT_EQ(banner->calls, (Strings{"Create", "Show"}));
    Send<Level::LevelCompleted>();
    EXPECT_EQ(banner->calls, (Strings{"Create", "Show", "Hide"}));
    Send<Signals::BackToMenuButtonClicked>();
    StepUntilMenu();
    EXPECT_EQ(banner->calls, (Strings{"Create", "Show", "Hide"})) << "nothing more to hide at dismissal";
}

// The first level is already running when the no-ads state is set, so its banner calls are cleared
// once the menu is reached. Only the reopened level, which starts with the state in place, is
// measured through its win and its way out.
TEST_F(SessionFixture, APlayerWithoutAdsGetsNoBannerAndNothingIsHidden) {
    BootInto(5);
    UserData::SetNoAds();
    Send<Signals::BackToMenuButtonClicked>();
    StepUntilMenu();
    banner->calls.clear();
    OpenGameplayAgain();
    // Proves that the level really opened again; without it an empty call list would also pass
    // when no gameplay scene had loaded.
    ASSERT_NE(Pieces(), nullptr);
    Send<Level::LevelCompleted>();
    Send<Signals::BackToMenuButtonClicked>();
    StepUntilMenu();
    EXPECT_TRUE(banner->calls.empty());
    // Undoes SetNoAds, which went through a static call and not through a member of this fixture.
    UserData::RevokeNoAds();
}

TEST_F(SessionFixture, AFullWrongBoardShowsTheWarningEachTime) {
    BootInto(5);
    auto* info = Find<Lexaline::Gameplay::Feedback::GameplayInfo::ViewController>();
    ASSERT_NE(info, nullptr);
    StartupTesting::Heard<> opened;
    info->InfoOpened().Add(ENGINE_CALLBACK(&opened, StartupTesting::Heard<>, On));
    Send<Signals::LevelNotCompletedCheck>();
    EXPECT_TRUE(info->isOpen());
    // Three seconds pass between the two checks; the second signal must then raise InfoOpened
    // again and record its own event, giving 2 for both counts.
    driver.Step(30, 0.1);
    Send<Signals::LevelNotCompletedCheck>();
    EXPECT_EQ(opened.count, 2);
    EXPECT_EQ(recorder->Count("level_not_completed_check"), 2);
    // The callback points at the local variable opened, so it has to leave the event before the
    // test returns.
    info->InfoOpened().Remove(ENGINE_CALLBACK(&opened, StartupTesting::Heard<>, On));
}

TEST_F(SessionFixture, WhenTheGateRefusesTheMenuOpensSixTenthsOfASecondAfterTheTapWithoutAnAd) {
    // Set before the boot, so every CanShow call of the level gets this answer.
    interstitial->gate = Ad::AdAttemptResult::LowLevel;
    BootInto(5);
    Send<Level::LevelCompleted>();
    Send<Signals::LevelEndToMainMenuClicked>();
    driver.Step(5, 0.1);  // 0.5 s after the tap (and one frame)
    EXPECT_TRUE(InGameplay());
    // The one load so far is the menu the program passes through at the start; the level end adds
    // the second.
    EXPECT_EQ(Loads("MainMenu"), 1);
    // Three more steps bring the total to 0.8 s, past the 0.6 s wait.
    driver.Step(3, 0.1);
    StepUntilMenu();
    EXPECT_EQ(Loads("MainMenu"), 2);
    EXPECT_TRUE(interstitial->shown.empty());
}

// The parameter is the result handed to the ad's completion. The fake's gate keeps its default,
// Success, so the ad is shown in each case.
class AdResultTest : public SessionFixture, public ::testing::WithParamInterface<Ad::AdAttemptResult> {};

TEST_P(AdResultTest, EveryResultOfTheLevelEndAdOpensTheMenuExactlyOnce) {
    BootInto(5);
    Send<Level::LevelCompleted>();
    Send<Signals::LevelEndToMainMenuClicked>();
    Send<Signals::LevelEndToMainMenuClicked>();  // the popup lets the player go on once; a second tap changes nothing
    // 0.8 s carries the test over the wait before the ad; a second Show caused by the doubled tap
    // would appear as a second entry in the list.
    driver.Step(8, 0.1);
    ASSERT_EQ(interstitial->shown, (Strings{"Game/level_complete"}));
    EXPECT_TRUE(InGameplay()) << "the menu waits for the ad";
    // Copied out of the fake, so the same completion can be called three times, the last time
    // after the gameplay scene is gone.
    const auto done = interstitial->pending;
    done(GetParam());
    done(GetParam());  // a second completion must not load the menu again
    StepUntilMenu();
    driver.Step(10, 0.1);
    EXPECT_EQ(Loads("MainMenu"), 2);
    done(GetParam());  // after the scene has ended: nothing
    driver.Step(5, 0.1);
    EXPECT_EQ(Loads("MainMenu"), 2);
}

// LowLevel is not in the list because the refusal test above covers it, as an answer of the gate
// and not as a completion.
INSTANTIATE_TEST_SUITE_P(Results, AdResultTest,
                         ::testing::Values(Ad::AdAttemptResult::Success, Ad::AdAttemptResult::FailedToPlay,
                                           Ad::AdAttemptResult::NotReady));

TEST_F(SessionFixture, TheBackKeyDuringTheLevelEndWaitLoadsTheMenuOnceAndTheWaitNeverFires) {
    BootInto(5);
    Send<Level::LevelCompleted>();
    Send<Signals::LevelEndToMainMenuClicked>();
    // About 0.2 s into the 0.6 s wait, so the back key comes while the wait is still pending. The
    // 20 steps after the menu opens add two seconds, more than what was left; a surviving wait
    // would show as a third menu load or as a shown ad.
    driver.Step(2, 0.1);
    Send<Signals::BackToMenuButtonClicked>();
    StepUntilMenu();
    driver.Step(20, 0.1);
    EXPECT_EQ(Loads("MainMenu"), 2);
    EXPECT_TRUE(interstitial->shown.empty()) << "the wait ended with its scene";
}

TEST_F(SessionFixture, AfterTheSceneEndsNeitherTheQuitNorTheSecondTickReachItsServices) {
    BootInto(5);
    // Held by reference, so size() gives the current number of listeners both before and after the
    // scene ends.
    auto& quit = Lexaline::Core::AppLifeCycle::Instance()->ApplicationQuit;
    const std::size_t withScene = quit.size();
    Send<Signals::BackToMenuButtonClicked>();
    StepUntilMenu();
    EXPECT_EQ(quit.size(), withScene - 2) << "the controller and the timer left the quit listeners";
    // Taken after the scene has ended and compared again after three seconds and the quit, so a
    // late save by the old timer would show as a changed value. The comparison also holds when
    // nothing is stored, since two empty optionals are equal.
    const std::optional<int> stored = StoredSeconds();
    driver.Step(30, 0.1);  // second ticks of the routine runner
    driver.Quit();
    EXPECT_EQ(recorder->Count("level_application_quit"), 0);
    EXPECT_EQ(StoredSeconds(), stored);
}

}  // namespace
}  // namespace SessionTest
