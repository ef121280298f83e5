// The carousel demo in a real window under a virtual display: a scripted finger swipes it one page and then on to a
// locked place, every picture is taken, and the cards and the information differ between the pictures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "Engine/Graphics/Png.h"
#include "tests/support/TestDriver.h"

namespace CarouselTest {
namespace {

bool HasProgram(const char* name) {
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The summed colour difference of two equally sized pictures inside a rectangle given from the top-left corner.
long Difference(const Engine::DecodedImage& a, const Engine::DecodedImage& b, int x, int y, int w, int h) {
    long sum = 0;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) {
            const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(a.width) +
                                    static_cast<std::size_t>(col)) * 4;
            for (std::size_t c = 0; c < 3; ++c) sum += std::abs(a.rgba[at + c] - b.rgba[at + c]);
        }
    return sum;
}

TEST(CarouselWindowDemo, SwipesTheCarouselInAWindow) {
    if (!HasProgram("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    Engine::Testing::TempDir dir;
    const std::string log = (dir.Path() / "log.txt").string();
    // The display libraries keep allocations of their own to the end of the process.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 800x900x24' '") +
                                METACAROUSEL_WINDOW_DEMO + "' '" + dir.String() + "' > '" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(log);
    const std::string output(std::istreambuf_iterator<char>(logFile), {});
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("metacarousel-demo.png: page 2, at 2.00, title \"Old Pier\""), std::string::npos) << output;
    EXPECT_NE(output.find("metacarousel-demo-locked.png: page 3, at 3.00, title \"Locked\""), std::string::npos)
        << output;

    const auto load = [&](const char* name) {
        std::string error;
        std::optional<Engine::DecodedImage> image = Engine::DecodeImageFile((dir.Path() / name).string(), error);
        EXPECT_TRUE(image) << name << ": " << error;
        return image.value_or(Engine::DecodedImage{});
    };
    const Engine::DecodedImage swiping = load("metacarousel-demo-swiping.png");
    const Engine::DecodedImage rest = load("metacarousel-demo.png");
    const Engine::DecodedImage locked = load("metacarousel-demo-locked.png");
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
