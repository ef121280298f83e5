// The hand-overs between the settings popups, the support topics and the language selector on the test clock: the
// scrim never fades in between, the home interface's gate stays set, and the home interface comes back once, only
// when the home settings finally close; the back key; and the same chain from a level.

#include "Engine/Runtime/SceneManager.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/SceneController.h"
#include "tests/game_settings/SettingsFixture.h"

namespace {

using namespace SettingsTesting;
using Lexaline::Core::MainMenuAnimationGate;
using Lexaline::Core::OpenedPopups;
using Lexaline::Core::PopupNames;

// Frames covering a popup's close fade (0.3 s) and the tweens' first step.
constexpr int CloseFadeFrames = 24;

class HandOverTest : public SettingsTest {
protected:
    // The home settings opened by the home interface's settings button.
    void OpenHomeSettings() {
        Click(UiView()->GetSettingsButton()->GetGameObject());
        driver.Step(30);
        ASSERT_NE(HomeSettingsView(), nullptr);
    }
    void CloseThrough(const std::string& overlay) {
        ASSERT_NE(Overlay(overlay), nullptr) << overlay;
        Click(Overlay(overlay)->CloseButton()->GetGameObject());
    }
};

TEST_F(HandOverTest, SupportAndTheLanguageSelectorHandBackToTheHomeSettingsWhichAloneBringTheInterfaceBack) {
    BootToHome();
    CountSignals();
    OpenHomeSettings();
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());
    EXPECT_EQ(hides, std::vector<float>{0.12f});
    EXPECT_EQ(TintAlpha(HomeSettingsView()), 1);

    // Support, then the language selector: each opened from the home settings and closed by its own overlay.
    const std::vector<std::pair<std::string, std::string>> chains{{"SupportView", "SupportSafeAreaView"},
                                                                  {"LanguageSelectorView", "LanguageSelectorSafeAreaView"}};
    for (const auto& [screen, overlay] : chains) {
        SCOPED_TRACE(screen);
        Lexaline::BetterComponents::MyButton* opener = screen == "SupportView" ? HomeSettingsView()->SupportButtonWidget()
                                                                               : HomeSettingsView()->LanguageButtonWidget();
        Click(opener->GetGameObject());
        ASSERT_NE(Engine::GameObject::Find(screen), nullptr);
        driver.Step(CloseFadeFrames);
        EXPECT_EQ(HomeSettingsView(), nullptr);
        EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());

        CloseThrough(overlay);
        // The settings are back at once with their scrim at full opacity: no tint fade.
        ASSERT_NE(HomeSettingsView(), nullptr);
        EXPECT_EQ(TintAlpha(HomeSettingsView()), 1);
        driver.Step(CloseFadeFrames + 10);
        EXPECT_EQ(Engine::GameObject::Find(screen), nullptr);
        EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());
        EXPECT_TRUE(shows.empty());
        EXPECT_EQ(hides.size(), 1u);
    }

    CloseThrough("MainMenuSettingsSafeAreaView");
    driver.Step(2);
    EXPECT_EQ(HomeSettingsView(), nullptr);
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
    EXPECT_EQ(shows, std::vector<float>{0.3f});
    EXPECT_FALSE(OpenedPopups::IsAnyPopupOpened());
}

TEST_F(HandOverTest, TheBackKeyClosesTheTopPopupOnly) {
    BootToHome();
    CountSignals();
    OpenHomeSettings();
    Click(HomeSettingsView()->SupportButtonWidget()->GetGameObject());
    driver.Step(CloseFadeFrames);
    PressBack();  // support goes back to the settings
    driver.Step(CloseFadeFrames);
    EXPECT_EQ(SupportView(), nullptr);
    ASSERT_NE(HomeSettingsView(), nullptr);
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::CloseGameConfirmation));
    PressBack();  // the settings close through their overlay
    EXPECT_EQ(HomeSettingsView(), nullptr);
    EXPECT_EQ(shows, std::vector<float>{0.3f});
    EXPECT_FALSE(OpenedPopups::IsAnyPopupOpened());
}

TEST_F(HandOverTest, ComingStraightBackDuringTheFadeOutKeepsThePopupThatHandedOver) {
    BootToHome();
    CountSignals();
    OpenHomeSettings();
    Click(HomeSettingsView()->SupportButtonWidget()->GetGameObject());  // the settings' fade-out starts
    PressBack();                                                        // support hands back before it ends
    driver.Step(CloseFadeFrames + 10);
    EXPECT_EQ(SupportView(), nullptr);
    ASSERT_NE(HomeSettingsView(), nullptr);
    ASSERT_NE(Overlay("MainMenuSettingsSafeAreaView"), nullptr);
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());
    CloseThrough("MainMenuSettingsSafeAreaView");
    driver.Step(2);
    EXPECT_EQ(HomeSettingsView(), nullptr);
    EXPECT_EQ(shows, std::vector<float>{0.3f});
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
}

TEST_F(HandOverTest, FromALevelSupportClosesBackToTheLevelsSettingsAndTheBackKeyClosesThem) {
    BootToHome();
    Lexaline::Core::SceneController::LoadGameplayScene();
    driver.Step(30);
    ASSERT_EQ(Engine::SceneManager::GetActiveScene().name, "Gameplay");
    auto* viewer = Child("GameplaySettingsContext")
                       ->Resolve<Settings::ISettingsViewer>(nullptr, std::string(Settings::SettingsViewerIds::GAMEPLAY), true);
    viewer->OpenView(true);
    driver.Step(30);
    auto* settings = Find<Settings::Gameplay::View>("GameplaySettingsView");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->LevelText()->Text(), "Level 1");
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());

    Click(settings->SupportButtonWidget()->GetGameObject());
    driver.Step(CloseFadeFrames);
    EXPECT_EQ(Find<Settings::Gameplay::View>("GameplaySettingsView"), nullptr);
    ASSERT_NE(SupportView(), nullptr);
    CloseThrough("SupportSafeAreaView");
    driver.Step(CloseFadeFrames + 10);
    EXPECT_EQ(SupportView(), nullptr);
    EXPECT_EQ(HomeSettingsView(), nullptr);
    ASSERT_NE(Find<Settings::Gameplay::View>("GameplaySettingsView"), nullptr);

    PressBack();
    EXPECT_EQ(Find<Settings::Gameplay::View>("GameplaySettingsView"), nullptr);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name, "Gameplay");  // the level's own back key stayed idle
    EXPECT_FALSE(OpenedPopups::IsAnyPopupOpened());
    Lexaline::Core::SceneController::LoadMainMenu();
    driver.Step(2);
}

}  // namespace
