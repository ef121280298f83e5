// The first-run welcome on the manual clock: from the home entry to level 1 without input, the hand-over from the
// first-run language selector, the progress raised for a player on a later level, taps before and after the skip
// delay, one completion for many taps, and no late level load once the scene has ended mid-welcome.

#include <string>

#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Time.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PersistentDataService.h"
#include "Tamber/Tools/Localization.h"
#include "_Game/MainMenu/LanguageSelector/LanguageSelector.h"
#include "_Game/MainMenu/Welcome/Welcome.h"
#include "tests/game_home/HomeFixture.h"

namespace {

using namespace HomeTesting;
using namespace Lexaline;
using Kovrin::Tamber::Core::UserData;
namespace Welcome = MainMenu::Welcome;

constexpr double Frame = 1.0 / 60;

class WelcomeTest : public HomeTest {
protected:
    ~WelcomeTest() override {
        Engine::SceneManager::SceneLoaded().Remove(_loads);
        // What is looked at here ends with the level's start; the level is left before the program ends, so these
        // tests do not depend on the gameplay scene's own quit path.
        if (InGameplay()) {
            Core::SceneController::LoadMainMenu();
            driver.Step(2);
        }
    }

    static Welcome::View* WelcomeView() {
        Engine::GameObject* object = Engine::GameObject::Find("WelcomeView");
        return object ? object->GetComponent<Welcome::View>() : nullptr;
    }
    static Welcome::ViewController* Controller() {
        return Scene()->Resolve<Welcome::ViewController>(nullptr, std::nullopt, false);
    }
    static bool InGameplay() { return Engine::SceneManager::GetActiveScene().name == "Gameplay"; }
    // Seconds from now until the gameplay scene is active (at most `limit`).
    double RunToGameplay(double limit = 8) {
        const double start = Engine::Time::UnscaledTime();
        while (!InGameplay() && Engine::Time::UnscaledTime() - start < limit) driver.Step();
        return Engine::Time::UnscaledTime() - start;
    }
    void CountGameplayLoads() {
        _loads = Engine::SceneManager::SceneLoaded().AddLambda([this](const Engine::Scene& scene, Engine::LoadSceneMode) {
            if (scene.name == "Gameplay") ++gameplayLoads;
        });
    }

    int gameplayLoads = 0;
    Engine::Notification<const Engine::Scene&, Engine::LoadSceneMode>::Listener _loads;
};

TEST_F(WelcomeTest, ANewPlayerGoesFromTheHomeScreenToLevelOneInAboutThreeAndAHalfSeconds) {
    BootToHome(0);
    ASSERT_NE(WelcomeView(), nullptr);
    EXPECT_TRUE(Core::PersistentDataService::DataExists(Welcome::ShownKey));
    const double took = RunToGameplay();
    EXPECT_TRUE(InGameplay());
    // Shown at 3 s, faded out over 0.5 s, loaded in the next frame.
    EXPECT_NEAR(took, 3.5, 0.1);
}

TEST_F(WelcomeTest, AfterTheFirstRunLanguageChoiceTheWelcomeOpensAndTheSelectorClosesOnceFadedIn) {
    // No offered language matches a Japanese device: the selector opens by itself.
    Kovrin::Tamber::Tools::Localization::SystemLanguage = Kovrin::Tamber::Tools::Language::Japanese;
    BootToHome(0);
    EXPECT_EQ(WelcomeView(), nullptr);  // the welcome's own initialisation did nothing
    EXPECT_TRUE(Core::OpenedPopups::IsPopupOpened(Core::PopupNames::LanguageSelection));
    EXPECT_TRUE(Core::MainMenuAnimationGate::IsUiHidden());
    driver.Step(120);
    EXPECT_FALSE(InGameplay());

    auto* viewer = dynamic_cast<MainMenu::LanguageSelector::ViewController*>(
        Scene()->Resolve<Settings::ILanguageSelectorViewer>(nullptr, std::nullopt, true));
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->view(), nullptr);
    dynamic_cast<MainMenu::LanguageSelector::View*>(viewer->view())->Continue()->OnClick.Invoke();
    ASSERT_NE(WelcomeView(), nullptr);
    driver.Step(10);
    EXPECT_TRUE(viewer->isOpen());  // 0.3 s fade-in still running
    driver.Step(12);
    EXPECT_FALSE(viewer->isOpen());
    EXPECT_FALSE(Core::OpenedPopups::IsPopupOpened(Core::PopupNames::LanguageSelection));
    EXPECT_NEAR(RunToGameplay(), 3.5 - 22 * Frame, 0.1);
}

TEST_F(WelcomeTest, APlayerOnALaterLevelHasTheProgressRaisedAndSeesNoWelcome) {
    BootToProject();
    UserData::SetProgress(1);
    Child("ProjectContext")
        ->Resolve<Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)
        ->SetCurrentLevelIndex(5);
    LoadHome();
    EXPECT_EQ(UserData::GetProgress(), 5);
    EXPECT_EQ(WelcomeView(), nullptr);
    // Offered to the scene by the count at install time (1 here); from the next entry on, not.
    EXPECT_NE(Controller(), nullptr);
    LoadHome();
    EXPECT_EQ(Controller(), nullptr);
    // Asked directly above progress 1, it only completes.
    auto* welcome = Child("WelcomeContext")->Resolve<Welcome::ViewController>(nullptr, std::nullopt, true);
    int completed = 0;
    welcome->TryShowWelcome([&completed] { ++completed; }, {});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(WelcomeView(), nullptr);
}

TEST_F(WelcomeTest, TapsCountOnlyAfterTheSkipDelayAndManyTapsCompleteOnce) {
    BootToHome(0);
    int completed = 0, fullyShown = 0;
    Controller()->TryShowWelcome([&completed] { ++completed; }, [&fullyShown] { ++fullyShown; });
    driver.Step(30);  // 0.5 s
    Click(WelcomeView()->GetGameObject());
    driver.Step(6);
    EXPECT_FALSE(Controller()->IsClosing());
    EXPECT_EQ(WelcomeView()->Alpha(), 1);
    EXPECT_EQ(fullyShown, 1);

    driver.Step(56);  // past 1 s
    EXPECT_TRUE(Controller()->CanSkip());
    Click(WelcomeView()->GetGameObject());
    Click(WelcomeView()->GetGameObject());
    EXPECT_TRUE(Controller()->IsClosing());
    driver.Step(12);  // the 0.15 s tap fade-out
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(WelcomeView()->Alpha(), 0);
    driver.Step(180);  // past the automatic close
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(InGameplay());
}

TEST_F(WelcomeTest, AWelcomeWhoseSceneEndsLoadsNoLevelLater) {
    BootToHome(0);
    CountGameplayLoads();
    driver.Step(60);
    Core::SceneController::LoadGameplayScene();
    driver.Step(300);  // well past the welcome's 3.5 s
    EXPECT_TRUE(InGameplay());
    EXPECT_EQ(gameplayLoads, 1);
}

}  // namespace
