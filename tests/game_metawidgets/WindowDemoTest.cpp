// The meta widgets demo in a real window under a virtual display: both pictures are taken, the indicator is caught
// in the middle of its slide and then rests on the last page, and the locked and unlocked cards look different.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/WindowDemoCheck.h"

namespace MetaWidgetsTest {
namespace {

using namespace Engine::Testing;

TEST(MetaWidgetsWindowDemo, ShowsTheCardsAndTheIndicatorSlidingInAWindow) {
    if (!HasProgram("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    TempDir dir;
    const DemoRun run = RunUnderVirtualDisplay(METAWIDGETS_WINDOW_DEMO, dir);
    const std::string& output = run.output;
    ASSERT_EQ(run.status, 0) << output;
    EXPECT_NE(output.find("meta-widgets-demo-sliding.png: window start 0, progress 2.50, sliding yes"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("meta-widgets-demo.png: window start 1, progress 3.00, sliding no"), std::string::npos)
        << output;

    const Engine::DecodedImage sliding = LoadPicture(dir, "meta-widgets-demo-sliding.png");
    const Engine::DecodedImage rest = LoadPicture(dir, "meta-widgets-demo.png");
    ASSERT_EQ(rest.width, 400);
    ASSERT_EQ(rest.height, 800);
    ASSERT_EQ(sliding.width, 400);
    ASSERT_EQ(sliding.height, 800);
    // The cards stand at x 20 and 210, 250 high with their tops 220 below the window's top.
    EXPECT_GT(Difference(rest, 25, rest, 215, 225, 160, 240), 0) << "the locked card looks like the unlocked one";
    // The indicator's strip (x 80 .. 320, 538 .. 550 from the top) changes between the two pictures.
    EXPECT_GT(Difference(sliding, 80, rest, 80, 538, 240, 12), 0) << "the indicator did not move";
}

}  // namespace
}  // namespace MetaWidgetsTest
