#pragma once
// Golden pictures of the game's views as a player sees them on a 540 x 1170 screen: a part of a drawn frame (a
// widget's rectangle on the screen, or a rectangle of pixels) cut out and compared with a PNG under tests/golden/look,
// channel by channel within a tolerance (small differences of anti-aliasing pass, a moved or recoloured shape does
// not). With LEXALINE_UPDATE_GOLDEN set, the cut-outs are written as the new golden pictures instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Graphics/Graphic.h"
#include "Engine/Render/Surface.h"
#include "Engine/Ui/RectTransform.h"
#include "tests/engine_graphics/GraphicsTestSupport.h"
#include "tests/support/TestDriver.h"

namespace GoldenLook {

inline constexpr int ScreenWidth = 540;
inline constexpr int ScreenHeight = 1170;
// Per channel; anti-aliased edges differ by a few steps between builds at most.
inline constexpr int Tolerance = 24;

inline Engine::Testing::TestDriver::Options Screen() {
    Engine::Testing::TestDriver::Options options;
    options.screenWidth = ScreenWidth;
    options.screenHeight = ScreenHeight;
    return options;
}

inline std::string GoldenPath(const std::string& name) { return std::string(LEXALINE_LOOK_GOLDEN_DIR) + "/" + name; }

// Pixels of the frame, from the top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The rectangle's bounds on the screen, in the frame's pixels (rows from the top), grown by `margin` on every side.
inline PixelRect OnScreen(const Engine::RectTransform* rect, int frameHeight, int margin = 0) {
    const Engine::Rect r = rect->GetRect();
    const Engine::Affine2D toScreen = Engine::RectToScreen(rect->GetGameObject());
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (Engine::Vector2 corner : {Engine::Vector2{r.x, r.y}, Engine::Vector2{r.xMax(), r.yMax()},
                                   Engine::Vector2{r.x, r.yMax()}, Engine::Vector2{r.xMax(), r.y}}) {
        const Engine::Vector2 p = toScreen.Apply(corner);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    PixelRect out;
    out.x = static_cast<int>(std::floor(left)) - margin;
    out.y = frameHeight - static_cast<int>(std::ceil(top)) - margin;
    out.width = static_cast<int>(std::ceil(right) - std::floor(left)) + 2 * margin;
    out.height = static_cast<int>(std::ceil(top) - std::floor(bottom)) + 2 * margin;
    return out;
}

inline ::testing::AssertionResult MatchesGolden(const Engine::Render::Surface& frame, PixelRect r,
                                                const std::string& name) {
    r.x = std::clamp(r.x, 0, frame.width - 1);
    r.y = std::clamp(r.y, 0, frame.height - 1);
    r.width = std::clamp(r.width, 1, frame.width - r.x);
    r.height = std::clamp(r.height, 1, frame.height - r.y);
    std::vector<std::uint8_t> part;
    part.reserve(static_cast<std::size_t>(r.width * r.height * 4));
    for (int y = r.y; y < r.y + r.height; ++y) {
        const std::uint8_t* row = frame.Pixel(r.x, y);
        part.insert(part.end(), row, row + static_cast<std::ptrdiff_t>(r.width) * 4);
    }
    return GraphicsTests::MatchesGolden(r.width, r.height, part, GoldenPath(name), Tolerance);
}

}  // namespace GoldenLook
