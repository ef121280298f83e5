// Pictures of the gameplay screens for the documentation, drawn by the frame renderer: the background at two meta
// places, the info banner and the win popup. Runs only when LEXALINE_SESSION_PICTURES names a folder to write them to.

#include <cstdlib>
#include <string>

#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "Tamber/Tools/Localization.h"
#include "_Game/GameplayScreens/GameplayInfo/GameplayInfo.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "tests/game_session/SessionFixture.h"

namespace SessionTest {
namespace {

namespace Info = Lexaline::Gameplay::Feedback::GameplayInfo;
using Lexaline::MetaContracts::MetaPlaceData;

class PicturesTest : public SessionFixture {
protected:
    void Save(const std::string& folder, const std::string& name) {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        std::string error;
        EXPECT_TRUE(Engine::WritePng(folder + "/" + name, frame.width, frame.height, frame.rgba.data(), error)) << error;
    }
};

TEST_F(PicturesTest, BackgroundAtTwoPlacesTheInfoBannerAndTheWinPopup) {
    const char* folder = std::getenv("LEXALINE_SESSION_PICTURES");
    if (!folder || !*folder) GTEST_SKIP() << "set LEXALINE_SESSION_PICTURES to a folder";
    BootInto(5);
    Save(folder, "gameplay-background-place0.png");
    MetaPlaceData::CurrentPlaceIndex = 3;
    MetaPlaceData::OnPlaceChanged.Invoke();
    driver.Step();
    Save(folder, "gameplay-background-place3.png");
    MetaPlaceData::CurrentPlaceIndex = 0;
    MetaPlaceData::OnPlaceChanged.Invoke();
    // The game has no text tables yet, so the picture shows a text of its own.
    Find<Info::ViewController>()->OpenWithCustomMessage("The board is full but not solved yet", Info::InfoSize::Medium,
                                                        Info::InfoType::Warning, 1.5f);
    driver.Step(30, 1.0 / 60.0);
    Save(folder, "gameplay-info-banner.png");
    driver.Step(150, 1.0 / 60.0);
    Kovrin::Tamber::Tools::Localization::Tables tables;
    tables[Kovrin::Tamber::Tools::Language::English]["lexaline_meta_progress_completed"] = "Place complete";
    Kovrin::Tamber::Tools::Localization::SetTables(tables);
    Send<Lexaline::GlobalSignals::Level::LevelCompleted>();
    driver.Step(240, 1.0 / 60.0);
    Save(folder, "win-popup-window.png");
    Kovrin::Tamber::Tools::Localization::SetTables(std::nullopt);
}

}  // namespace
}  // namespace SessionTest
