// The pictures of the home screen for the documentation, drawn by the frame renderer: the meta-progress strip with the
// start button, and the start button's circle halfway to covering the screen. Runs only when LEXALINE_HOME_PICTURES
// names a folder to write them to (under a virtual display: xvfb-run -a).

#include <cstdlib>
#include <string>

#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/MainMenu/StartLevelButton/StartLevelButton.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "tests/game_home/HomeFixture.h"
#include "tests/support/GoldenLook.h"

namespace {

class HomePicturesTest : public HomeTesting::HomeTest {
protected:
    using HomeTesting::HomeTest::HomeTest;
    // A returning player at progress 2 who chose a language, at level `levelIndex`.
    void BootReturningPlayer(int levelIndex) {
        BootToProject();
        Kovrin::Tamber::Core::UserData::SetProgress(2);
        Engine::PlayerPrefs::SetInt("language_ever_selected", 1);
        Child("ProjectContext")
            ->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)
            ->SetCurrentLevelIndex(levelIndex);
    }
    void Write(const std::string& folder, const std::string& name) {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        std::string error;
        EXPECT_TRUE(Engine::WritePng(folder + "/" + name, frame.width, frame.height, frame.rgba.data(), error)) << error;
    }
};

TEST_F(HomePicturesTest, PicturesOfTheMetaProgressStripAndTheLevelStart) {
    const char* folder = std::getenv("LEXALINE_HOME_PICTURES");
    if (!folder || !*folder) GTEST_SKIP() << "set LEXALINE_HOME_PICTURES to a folder";
    // Seven levels done: the first place is the theme, three levels to the second.
    BootReturningPlayer(8);
    Child("ProjectContext")
        ->Resolve<Lexaline::MetaContracts::IMetaPlaceProvider>(nullptr, std::nullopt, true)
        ->RefreshPlace();
    LoadHome();
    driver.Step(180);
    // A popup that opens by itself on entry (the daily gift) is put away: the pictures are of the home screen.
    if (Lexaline::Core::MainMenuAnimationGate::IsUiHidden()) {
        if (Engine::GameObject* gift = Engine::GameObject::Find("DailyGiftContext")) gift->SetActive(false);
        Lexaline::Core::MainMenuAnimationGate::ResetAll();
        Send(Lexaline::GlobalSignals::MainMenu::ShowMainMenuUi{});
    }
    driver.Step(60);
    Write(folder, "home-meta-progress-window.png");

    Engine::GameObject* button = Engine::GameObject::Find("StartLevelButton");
    ASSERT_NE(button, nullptr);
    Click(button);
    driver.Step(14);  // about half of the circle's growth
    EXPECT_TRUE(button->GetComponent<Lexaline::MainMenu::StartLevelButton::View>()->TransitionPlaying());
    Write(folder, "home-level-start-window.png");
}

// The home screen of a returning player on a 540 x 1170 screen, for the review of its look.
class HomeLookPicturesTest : public HomePicturesTest {
protected:
    HomeLookPicturesTest() : HomePicturesTest(GoldenLook::Screen()) {}
};

TEST_F(HomeLookPicturesTest, PictureOfTheHomeScreen) {
    const char* folder = std::getenv("LEXALINE_HOME_PICTURES");
    if (!folder || !*folder) GTEST_SKIP() << "set LEXALINE_HOME_PICTURES to a folder";
    BootReturningPlayer(2);
    LoadHome();
    driver.Step(240);
    Write(folder, "home-540x1170.png");
}

}  // namespace
