// Screen facts the UI relies on: DPI and the tablet test, orientation change notices.

#include <gtest/gtest.h>

#include "Engine/Runtime/Screen.h"
#include "tests/support/TestDriver.h"

using namespace Engine;

namespace {

// The driver member is built anew for each test and supplies the frames that the orientation
// notices wait for.
struct ScreenTest : ::testing::Test {
    Testing::TestDriver driver;
};

TEST_F(ScreenTest, TabletTestUsesTheShorterSideInDensityIndependentPoints) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    // Points are pixels * 160 / dpi on the shorter side: 1200 * 160 / 320 = 600 still counts as a
    // tablet, while 1199 gives 599.5 and does not.
    const std::vector<Case> cases = {
        {1080, 2340, 420, false},  // 411 points
        {1125, 2436, 458, false},  // 393 points
        {1536, 2048, 264, true},   // 931 points
        {2048, 1536, 264, true},   // turned: the same device
        {1200, 1920, 320, true},   // exactly 600 points
        {1199, 1920, 320, false},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        Screen::SetDpi(c.dpi);
        EXPECT_EQ(Screen::IsTablet(), c.tablet) << c.width << "x" << c.height << " at " << c.dpi;
    }
    // The last case left 320 in place, so a rejected 0 or NaN shows as an unchanged 320.
    Screen::SetDpi(0);
    Screen::SetDpi(std::nanf(""));
    EXPECT_EQ(Screen::Dpi(), 320) << "values that are not positive are ignored";
}

TEST_F(ScreenTest, OrientationChangesAreAnnouncedOnceAtTheNextFrame) {
    std::vector<ScreenOrientation> heard;
    Screen::OrientationChanged().Add(
        Callback<void(ScreenOrientation)>::Lambda([&](ScreenOrientation o) { heard.push_back(o); }, "Record"));
    Screen::SetSize(1080, 2340);
    driver.Step();
    EXPECT_TRUE(heard.empty()) << "still portrait";
    Screen::SetSize(2340, 1080);
    EXPECT_TRUE(heard.empty()) << "announced with the next frame";
    // Three frames but one notice: the list below holds a single LandscapeLeft before the forced
    // orientation.
    driver.Step(3);
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    driver.Step();
    // Giving control back to the screen size, still 2340x1080, brings LandscapeLeft a second time.
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    driver.Step();
    EXPECT_EQ(heard, (std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft,
                                                     ScreenOrientation::PortraitUpsideDown,
                                                     ScreenOrientation::LandscapeLeft}));
}

}  // namespace
