// The golden scene drawn headless and through the window back-end, compared with the checked-in picture.
// LEXALINE_UPDATE_GOLDEN=1 writes the headless picture as the new golden file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Engine/Render/DrawPass.h"
#include "tests/engine_graphics/GoldenScene.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
using namespace GraphicsTests;

namespace {

const std::string GoldenFile = std::string(LEXALINE_GOLDEN_DIR) + "/scene.png";
// Per channel, out of 255.
constexpr int Tolerance = 3;

Testing::TestDriver::Options SceneScreen() {
    Testing::TestDriver::Options o;
    o.screenWidth = SceneWidth;
    o.screenHeight = SceneHeight;
    return o;
}

TEST(GoldenImage, TheSceneDrawnHeadlessMatchesTheCheckedInPicture) {
    Testing::TestDriver driver(SceneScreen());
    driver.Boot();
    BuildGoldenScene();
    Render::FrameRenderer& frame = Render::FrameRenderer::Of(driver.GetPlayer());
    frame.Enable();
    driver.Step();
    const Render::Surface& s = frame.Frame();
    ASSERT_EQ(s.width, SceneWidth);
    ASSERT_EQ(s.height, SceneHeight);
    EXPECT_TRUE(MatchesGolden(s.width, s.height, s.rgba, GoldenFile, Tolerance));
    EXPECT_EQ(frame.LastStats().masks, 1);

    // The screen capture the SDK's tools use is the same frame.
    Texture2DPtr capture = Render::ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_TRUE(capture);
    EXPECT_TRUE(std::equal(s.rgba.begin(), s.rgba.end(), capture->DrawnPixels()));
}

bool HasProgram(const char* name) {
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

TEST(GoldenImage, TheWindowBackEndShowsTheSamePicture) {
    if (!HasProgram("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    // The way the window chooses, and the display list drawn through the renderer (the geometry path).
    for (const std::string way : {"", "geometry"}) {
        SCOPED_TRACE(way.empty() ? "the window's own choice" : way);
        Testing::TempDir dir;
        const std::string shot = (dir.Path() / "window.png").string();
        // The display libraries keep allocations of their own to the end of the process; leaks of our code are
        // checked by the headless test.
        const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 ") +
                                    (way.empty() ? "" : "LEXALINE_WINDOW_DRAWING=" + way + " ") +
                                    "xvfb-run -a -s '-screen 0 800x800x24' '" + LEXALINE_WINDOW_SCENE + "' '" + shot +
                                    "' > '" + (dir.Path() / "log.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        if (status != 0) {
            std::ifstream log(dir.Path() / "log.txt");
            ADD_FAILURE() << "the window program failed:\n" << std::string(std::istreambuf_iterator<char>(log), {});
            continue;
        }
        std::string error;
        std::optional<DecodedImage> image = DecodeImageFile(shot, error);
        ASSERT_TRUE(image) << error;
        if (std::getenv("LEXALINE_UPDATE_GOLDEN")) GTEST_SKIP() << "the golden file is written by the headless test";
        EXPECT_TRUE(MatchesGolden(image->width, image->height, image->rgba, GoldenFile, Tolerance));
    }
}

}  // namespace
