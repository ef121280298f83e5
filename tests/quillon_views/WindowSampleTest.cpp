// The sample popup in a real window under a virtual display: it opens, shows half-way through its opening, opens
// fully inside the safe area, and closes and despawns when its Close button is clicked.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "Engine/Graphics/Png.h"
#include "tests/support/TestDriver.h"

namespace ViewsTest {
namespace {

bool HasProgram(const char* name) {
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

struct Pixel {
    int r, g, b;
    int Brightness() const { return r + g + b; }
};

Pixel At(const Engine::DecodedImage& image, int x, int yFromTop) {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

TEST(WindowSample, PopupOpensHalfWayThenFullyInsideTheSafeAreaAndClosesWithItsButton) {
    if (!HasProgram("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    Engine::Testing::TempDir dir;
    const std::string log = (dir.Path() / "log.txt").string();
    // The display libraries keep allocations of their own to the end of the process.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 800x900x24' '") +
                                VIEWS_WINDOW_SAMPLE + "' '" + dir.String() + "' > '" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(log);
    const std::string output(std::istreambuf_iterator<char>(logFile), {});
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("progress 0.5"), std::string::npos) << output;
    EXPECT_NE(output.find("despawned yes\n"), std::string::npos) << output;
    EXPECT_NE(output.find("opened\nclose clicked\nclosing\nclosed\n"), std::string::npos) << output;

    const auto load = [&](const char* name) {
        std::string error;
        std::optional<Engine::DecodedImage> image = Engine::DecodeImageFile((dir.Path() / name).string(), error);
        EXPECT_TRUE(image) << name << ": " << error;
        return image.value_or(Engine::DecodedImage{});
    };
    const Engine::DecodedImage mid = load("mid-opening.png");
    const Engine::DecodedImage opened = load("opened.png");
    const Engine::DecodedImage closed = load("closed.png");
    ASSERT_EQ(opened.width, 450);
    ASSERT_EQ(opened.height, 800);
    ASSERT_EQ(mid.width, 450);
    ASSERT_EQ(closed.width, 450);

    const Pixel background = At(closed, 225, 400);
    // The scrim dims the screen inside the safe area only: the 40-pixel notch strip keeps the background.
    const Pixel notch = At(opened, 225, 20);
    EXPECT_EQ(notch.Brightness(), background.Brightness());
    EXPECT_LT(At(opened, 225, 600).Brightness(), background.Brightness() - 60);
    // Half-way, the panel is half faded in: between the background and the opened panel.
    const Pixel panelOpened = At(opened, 80, 400);
    const Pixel panelMid = At(mid, 80, 400);
    EXPECT_GT(panelOpened.b, 150);
    EXPECT_GT(panelMid.b, At(mid, 225, 600).b + 20);
    EXPECT_LT(panelMid.b, panelOpened.b - 20);
    // Half-way, the panel is still growing: its left edge is further in than when opened.
    EXPECT_GT(At(opened, 56, 400).b, 150);
    EXPECT_LT(At(mid, 56, 400).b, 150);
}

}  // namespace
}  // namespace ViewsTest
