// Pictures of the settings popups for the documentation, drawn by the frame renderer: the home settings, the support
// topics, the first-run language selector with the other languages shown, and the level's settings. Runs only when
// LEXALINE_SETTINGS_PICTURES names a folder to write them to.

#include <cstdlib>
#include <string>

#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Tools/Localization.h"
#include "_Game/Core/SceneController.h"
#include "tests/game_settings/SettingsFixture.h"

namespace {

using namespace SettingsTesting;

// Walks through the settings popups in one run and saves a picture at each stop. Every stop opens
// a popup, steps the test clock until its animation has settled, and then draws and writes the
// current frame; back presses lead to the next one.
class PicturesTest : public SettingsTest {
protected:
    void Save(const std::string& folder, const std::string& name) {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        // Draws now, so the frame read below shows the state after the latest step and not an
        // earlier one.
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        std::string error;
        EXPECT_TRUE(Engine::WritePng(folder + "/" + name, frame.width, frame.height, frame.rgba.data(), error)) << error;
    }
};

TEST_F(PicturesTest, TheSettingsSupportLanguageSelectorAndLevelSettings) {
    const char* folder = std::getenv("LEXALINE_SETTINGS_PICTURES");
    // An unset variable and an empty one are treated alike, so ordinary test runs write no files.
    if (!folder || !*folder) GTEST_SKIP() << "set LEXALINE_SETTINGS_PICTURES to a folder";
    BootToHome();
    driver.Step(60);
    HomeSettings()->OpenView(true);
    driver.Step(40);
    Save(folder, "settings-home.png");
    Click(HomeSettingsView()->SupportButtonWidget()->GetGameObject());
    driver.Step(40);
    Save(folder, "settings-support.png");
    PressBack();
    driver.Step(40);
    Click(HomeSettingsView()->LanguageButtonWidget()->GetGameObject());
    driver.Step(40);
    Click(SelectorView()->OtherLanguages()->GetGameObject());
    driver.Step(60);
    for (auto* button : SelectorView()->LanguageButtons()) {
        if (button->GetLanguage() == Kovrin::Tamber::Tools::Language::French) {
            button->LanguageButtonClicked.Invoke(Kovrin::Tamber::Tools::Language::French);
        }
    }
    // Gives the texts previewed in French time to be laid out before the picture is taken.
    driver.Step(2);
    Save(folder, "settings-language-selector.png");
    // Two backs are needed: the selector returns to the home settings, which must close too before
    // the level is loaded.
    PressBack();
    driver.Step(40);
    PressBack();
    driver.Step(10);

    Lexaline::Core::SceneController::LoadGameplayScene();
    driver.Step(60);
    Child("GameplaySettingsContext")
        ->Resolve<Settings::ISettingsViewer>(nullptr, std::string(Settings::SettingsViewerIds::GAMEPLAY), true)
        ->OpenView(true);
    driver.Step(40);
    Save(folder, "settings-level.png");
    PressBack();
    Lexaline::Core::SceneController::LoadMainMenu();
    driver.Step(2);
}

}  // namespace
