// The home screen's start button on the manual clock: the first 0.3 s, the start-button block, the circle that
// grows before the gameplay scene loads, the new-levels popup past the set's last level, the pulse, and the hidden
// interface. The cover scale is checked as a pure function.

#include <gtest/gtest.h>

#include <cmath>

#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/MainMenu/StartLevelButton/StartLevelButton.h"
#include "tests/game_home/HomeFixture.h"

namespace {

using namespace Lexaline;
namespace Start = MainMenu::StartLevelButton;

class StartLevelButtonTest : public HomeTesting::HomeTest {
protected:
    // The home screen with the player's next level at `level`.
    void BootToHomeAtLevel(int level) {
        BootToProject();
        Kovrin::Tamber::Core::UserData::SetProgress(2);
        Setter()->SetCurrentLevelIndex(level);
        LoadHome();
    }
    static Player::IPlayerLevelDataSetter* Setter() {
        return Child("ProjectContext")->Resolve<Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true);
    }
    static int CurrentLevel() {
        return Child("ProjectContext")
            ->Resolve<Player::IPlayerLevelDataProvider>(nullptr, std::nullopt, true)
            ->CurrentLevelIndex();
    }
    static int MaximumLevel() {
        return Child("ProjectContext")
            ->Resolve<Levels::ILevelSetDataProvider>(nullptr, std::nullopt, true)
            ->GetMaximumLevelIndex();
    }
    static Start::View* Button() {
        Engine::GameObject* object = Engine::GameObject::Find("StartLevelButton");
        return object ? object->GetComponent<Start::View>() : nullptr;
    }
    static Engine::GameObject* Circle() { return Button()->GetFields().transitionCircleRoot; }
    static float CircleScale() { return Button()->GetFields().transitionCircleRect->LocalScale().x; }
    static float PulseScale() {
        return Engine::RectTransform::Of(Button()->GetFields().clickAnimationImage->GetGameObject())->LocalScale().x;
    }
    static Engine::GameObject* NewLevelsPopup() { return Engine::GameObject::Find("NewLevelsAreComingView"); }
    void StepSeconds(double seconds) { driver.Step(static_cast<int>(std::lround(seconds * 60))); }
    // Past the 0.3 s in which the button ignores presses, and past its entry.
    void WaitUntilPressable() { StepSeconds(0.6); }
};

TEST(StartLevelButtonCoverScale, TheCircleAlwaysReachesTheFarthestCorner) {
    struct Case {
        float w, h, x, y;
    };
    const Case cases[] = {{375, 812, 0, 0},          {375, 812, 0, -220},       {375, 812, -187.5f, -406},
                          {375, 812, 187.5f, 406},   {768, 1024, 0, 0},         {768, 1024, 384, -512},
                          {768, 1024, -300, 100}};
    const float circleWidth = 100, margin = 1.15f;
    for (const Case& c : cases) {
        const float s = Start::CoverScale({c.x, c.y}, {c.w, c.h}, circleWidth, margin);
        const float radius = s * circleWidth / 2;
        for (const float cx : {-c.w / 2, c.w / 2}) {
            for (const float cy : {-c.h / 2, c.h / 2}) {
                EXPECT_GT(radius, std::hypot(cx - c.x, cy - c.y)) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
            }
        }
        // A button in a corner needs a larger circle than one in the centre.
        EXPECT_GE(s, Start::CoverScale({0, 0}, {c.w, c.h}, circleWidth, margin));
    }
    EXPECT_GT(Start::CoverScale({187.5f, 406}, {375, 812}, 100, 1.15f), Start::CoverScale({0, 0}, {375, 812}, 100, 1.15f));
    // Twice the half-diagonal at the centre, times the margin, over the circle's width.
    EXPECT_NEAR(Start::CoverScale({0, 0}, {768, 1024}, 100, 1.15f), 2 * 640 * 1.15f / 100, 1e-3);
    EXPECT_EQ(Start::CoverScale({10, 10}, {375, 812}, 0, 1.15f), 1);
}

TEST_F(StartLevelButtonTest, APressGrowsTheCircleThenLoadsTheGameplaySceneAtTheNextLevel) {
    BootToHomeAtLevel(3);
    ASSERT_NE(Button(), nullptr);
    EXPECT_EQ(Button()->GetFields().levelIndexText->Text(), "Level 3");

    Click(Button()->GetGameObject());
    EXPECT_FALSE(Button()->TransitionPlaying()) << "pressed within the first 0.3 s";

    WaitUntilPressable();
    Core::MainMenuAnimationGate::SetIsStartButtonBlocked(true);
    Click(Button()->GetGameObject());
    EXPECT_FALSE(Button()->TransitionPlaying()) << "pressed while blocked";
    Core::MainMenuAnimationGate::SetIsStartButtonBlocked(false);

    Click(Button()->GetGameObject());  // two frames of the 0.45 s growth
    ASSERT_TRUE(Button()->TransitionPlaying());
    EXPECT_TRUE(Circle()->ActiveSelf());
    const float early = CircleScale();
    Click(Button()->GetGameObject());  // a second quick press does not restart the circle
    EXPECT_GT(CircleScale(), early);
    EXPECT_FALSE(Button()->ButtonEnabled());

    // In-quad: at half of the growth the circle is at a quarter of its end scale, and the home scene is still up.
    StepSeconds(0.225 - 4.0 / 60);
    const float atHalf = CircleScale();
    StepSeconds(0.2);
    EXPECT_EQ(Core::SceneController::CurrentSceneName(), Core::SceneController::MainMenuSceneName);
    const float nearEnd = CircleScale();
    EXPECT_NEAR(atHalf / nearEnd, 0.25f * 1.0f / ((0.425f / 0.45f) * (0.425f / 0.45f)), 0.05f);

    StepSeconds(0.1);
    EXPECT_EQ(Core::SceneController::CurrentSceneName(), Core::SceneController::GameplaySceneName);
    EXPECT_EQ(CurrentLevel(), 3);
    driver.Step(3);
    EXPECT_EQ(Core::SceneController::CurrentSceneName(), Core::SceneController::GameplaySceneName);
}

TEST_F(StartLevelButtonTest, TheLastLevelStartsAndOneBeyondOpensTheNewLevelsPopup) {
    BootToHomeAtLevel(1);
    const int max = MaximumLevel();
    ASSERT_GT(max, 0);

    Setter()->SetCurrentLevelIndex(max + 1);
    WaitUntilPressable();
    Click(Button()->GetGameObject());
    EXPECT_FALSE(Button()->TransitionPlaying());
    EXPECT_FALSE(Circle()->ActiveSelf());
    ASSERT_NE(NewLevelsPopup(), nullptr);
    EXPECT_TRUE(Core::OpenedPopups::IsPopupOpened(Core::PopupNames::NewLevelsAreComingSoon));

    // The back key closes the popup and does not also open the close-game confirmation.
    PressBack();
    driver.Step(30);
    EXPECT_EQ(NewLevelsPopup(), nullptr);
    EXPECT_FALSE(Core::OpenedPopups::IsPopupOpened(Core::PopupNames::NewLevelsAreComingSoon));
    EXPECT_FALSE(Core::OpenedPopups::IsPopupOpened(Core::PopupNames::CloseGameConfirmation));

    // Continue closes it as well.
    Click(Button()->GetGameObject());
    driver.Step(30);
    ASSERT_NE(NewLevelsPopup(), nullptr);
    Click(NewLevelsPopup()->GetComponent<Start::NewLevelsAreComing::View>()->ContinueButton()->GetGameObject());
    driver.Step(30);
    EXPECT_EQ(NewLevelsPopup(), nullptr);
    EXPECT_TRUE(Core::OpenedPopups::OpenedPopupNames.empty());

    Setter()->SetCurrentLevelIndex(max);
    Click(Button()->GetGameObject());
    EXPECT_TRUE(Button()->TransitionPlaying());
    StepSeconds(0.6);
    EXPECT_EQ(Core::SceneController::CurrentSceneName(), Core::SceneController::GameplaySceneName);
    EXPECT_EQ(CurrentLevel(), max);
}

TEST_F(StartLevelButtonTest, ThePulseRunsAfterHalfASecondThenEvery1_4SecondsUntilTheFirst12x12Win) {
    BootToHomeAtLevel(2);
    WaitUntilPressable();
    Start::View* button = Button();
    EXPECT_TRUE(button->PulseRunning());

    button->StopClickAnimation();
    button->PlayClickAnimation();
    StepSeconds(0.45);
    EXPECT_EQ(PulseScale(), 1) << "before the first 0.5 s";
    StepSeconds(0.1);
    EXPECT_GT(PulseScale(), 1);
    StepSeconds(1.25);  // 1.8 s: the first pulse has ended at full size
    EXPECT_NEAR(PulseScale(), 1.3f, 1e-3);
    StepSeconds(0.15);  // 1.95 s: the second pulse started at 1.9 s
    EXPECT_LT(PulseScale(), 1.3f);
    EXPECT_GT(PulseScale(), 1);

    // Hidden: the button's group blocks no rays, a press does nothing, and the pulse plays nothing.
    Send(GlobalSignals::MainMenu::HideMainMenuUi{});
    EXPECT_FALSE(button->GetFields().parentGroup->BlocksRaycasts());
    button->StopClickAnimation();
    button->PlayClickAnimation();
    StepSeconds(1.0);
    EXPECT_EQ(PulseScale(), 1);
    Click(button->GetGameObject());
    EXPECT_FALSE(button->TransitionPlaying());

    // A show cut short leaves the button fully shown; the entry replayed after it still starts from alpha 0.
    Engine::CanvasGroup* group = button->GetFields().parentGroup;
    button->FadeIn(0.3f);
    driver.Step(3);
    ASSERT_LT(group->Alpha(), 1);
    Engine::Tweens::Kill(group);
    EXPECT_EQ(group->Alpha(), 1);
    button->FadeIn(0.3f);
    driver.Step(3);
    Send(GlobalSignals::Animations::ReplayEntryAnimationsAdmin{});
    EXPECT_EQ(group->Alpha(), 0);

    // After the first 12x12 win the home screen shows no pulse.
    Setter()->MarkBoardSizesCompletedForLevel(MaximumLevel());
    LoadHome();
    WaitUntilPressable();
    EXPECT_FALSE(Button()->PulseRunning());
}

}  // namespace
