// A picture of the meta widgets for the documentation, drawn by the frame renderer (the same pixels the window
// shows): a locked and an unlocked card of two places and the page indicator in the middle of a slide. Run only
// when LEXALINE_METAWIDGETS_PICTURES names a folder to write it to.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "tests/game_metawidgets/DemoScene.h"
#include "tests/game_metawidgets/MetaWidgetsFixture.h"

namespace MetaWidgetsTest {
namespace {

class MetaWidgetsPicturesTest : public MetaWidgetsFixture {};

TEST_F(MetaWidgetsPicturesTest, LockedAndUnlockedCardsWithTheIndicatorSliding) {
    const char* target = std::getenv("LEXALINE_METAWIDGETS_PICTURES");
    if (!target || !*target) GTEST_SKIP() << "set LEXALINE_METAWIDGETS_PICTURES to a folder";
    MetaWidgetsDemo::DemoScene scene(root);
    Lexaline::Meta::Popup::PageIndicator* indicator = scene.indicator;
    indicator->SetCurrentPage(1);
    indicator->SetCurrentPage(5);
    indicator->SetProgress(4.5f);
    Frames(6);  // mid-slide

    auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
    renderer.RenderNow();
    const Engine::Render::Surface& frame = renderer.Frame();
    std::string error;
    EXPECT_TRUE(Engine::WritePng(std::string(target) + "/meta-widgets-window.png", frame.width, frame.height,
                                 frame.rgba.data(), error))
        << error;
}

}  // namespace
}  // namespace MetaWidgetsTest
