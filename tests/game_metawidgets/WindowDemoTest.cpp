// The meta widgets demo in a real window under a virtual display: both pictures are taken, the indicator is caught
// in the middle of its slide and then rests on the last page, and the locked and unlocked cards look different.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "Engine/Graphics/Png.h"
#include "tests/support/TestDriver.h"

namespace MetaWidgetsTest {
namespace {

bool HasProgram(const char* name) {
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The summed colour difference of two pictures inside a rectangle given from the top-left corner.
long Difference(const Engine::DecodedImage& a, int ax, const Engine::DecodedImage& b, int bx, int y, int w, int h) {
    long sum = 0;
    for (int row = y; row < y + h; ++row) {
        for (int col = 0; col < w; ++col) {
            const auto at = [&](const Engine::DecodedImage& image, int x) {
                return (static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) +
                        static_cast<std::size_t>(x + col)) * 4;
            };
            for (int c = 0; c < 3; ++c) sum += std::abs(a.rgba[at(a, ax) + c] - b.rgba[at(b, bx) + c]);
        }
    }
    return sum;
}

TEST(MetaWidgetsWindowDemo, ShowsTheCardsAndTheIndicatorSlidingInAWindow) {
    if (!HasProgram("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    Engine::Testing::TempDir dir;
    const std::string log = (dir.Path() / "log.txt").string();
    // The display libraries keep allocations of their own to the end of the process.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 800x900x24' '") +
                                METAWIDGETS_WINDOW_DEMO + "' '" + dir.String() + "' > '" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(log);
    const std::string output(std::istreambuf_iterator<char>(logFile), {});
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("meta-widgets-demo-sliding.png: window start 0, progress 2.50, sliding yes"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("meta-widgets-demo.png: window start 1, progress 3.00, sliding no"), std::string::npos)
        << output;

    const auto load = [&](const char* name) {
        std::string error;
        std::optional<Engine::DecodedImage> image = Engine::DecodeImageFile((dir.Path() / name).string(), error);
        EXPECT_TRUE(image) << name << ": " << error;
        return image.value_or(Engine::DecodedImage{});
    };
    const Engine::DecodedImage sliding = load("meta-widgets-demo-sliding.png");
    const Engine::DecodedImage rest = load("meta-widgets-demo.png");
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
