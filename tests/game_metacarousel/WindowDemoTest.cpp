// The carousel demo in a real window under a virtual display: a scripted finger swipes it one page and then on to a
// locked place, every picture is taken, and the cards and the information differ between the pictures.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/WindowDemoCheck.h"

namespace CarouselTest {
namespace {

using namespace Engine::Testing;

// The summed colour difference of two equally sized pictures inside a rectangle given from the top-left corner.
long Difference(const Engine::DecodedImage& a, const Engine::DecodedImage& b, int x, int y, int w, int h) {
    return Engine::Testing::Difference(a, x, b, x, y, w, h);
}

TEST(CarouselWindowDemo, SwipesTheCarouselInAWindow) {
    if (!HasProgram("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    TempDir dir;
    const DemoRun run = RunUnderVirtualDisplay(METACAROUSEL_WINDOW_DEMO, dir);
    const std::string& output = run.output;
    ASSERT_EQ(run.status, 0) << output;
    EXPECT_NE(output.find("metacarousel-demo.png: page 2, at 2.00, title \"Old Pier\""), std::string::npos) << output;
    EXPECT_NE(output.find("metacarousel-demo-locked.png: page 3, at 3.00, title \"Locked\""), std::string::npos)
        << output;

    const Engine::DecodedImage swiping = LoadPicture(dir, "metacarousel-demo-swiping.png");
    const Engine::DecodedImage rest = LoadPicture(dir, "metacarousel-demo.png");
    const Engine::DecodedImage locked = LoadPicture(dir, "metacarousel-demo-locked.png");
    for (const auto* image : {&swiping, &rest, &locked}) {
        ASSERT_EQ(image->width, 400);
        ASSERT_EQ(image->height, 800);
    }
    // The front card (x 88 .. 312, 114 .. 450 from the top) shows artwork, then a card back.
    EXPECT_GT(Difference(rest, locked, 88, 114, 224, 336), 0) << "the locked card looks like the unlocked one";
    // Half way through the swipe the cards stand elsewhere and the information is fading.
    EXPECT_GT(Difference(swiping, rest, 88, 114, 224, 336), 0) << "the cards did not move";
    EXPECT_GT(Difference(swiping, rest, 40, 510, 320, 70), 0) << "the information did not fade";
}

}  // namespace
}  // namespace CarouselTest
