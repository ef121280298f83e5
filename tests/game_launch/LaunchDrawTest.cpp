// The launch screen as the draw pass paints it: the dot in the title's free cell, the logo's tiles, and the plain
// gradient background with no tint over it. The picture is written to launch_screen.png in the test's folder for a
// look.

#include <string>

#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/RectTransform.h"
#include "tests/game_launch/LaunchFixture.h"

namespace LaunchTest {
namespace {

// The drawn colour at the point of `rect` at fraction `at` of its size (from its bottom-left corner).
Engine::Color32 PixelIn(const Engine::Render::Surface& s, const Engine::RectTransform* rect, Engine::Vector2 at) {
    const auto corners = rect->GetWorldCorners();
    const Engine::Vector3 world{corners[0].x + (corners[2].x - corners[0].x) * at.x,
                                corners[0].y + (corners[2].y - corners[0].y) * at.y, corners[0].z};
    const Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(Engine::Camera::Main(), world);
    const int px = static_cast<int>(screen.x), py = s.height - 1 - static_cast<int>(screen.y);
    const std::size_t i =
        (static_cast<std::size_t>(py) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(px)) * 4;
    return {s.rgba[i], s.rgba[i + 1], s.rgba[i + 2], s.rgba[i + 3]};
}

const Engine::RectTransform* Rect(const char* name) {
    const Engine::GameObject* object = Engine::GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? Engine::RectTransform::Of(object) : nullptr;
}

TEST_F(LaunchFixture, TheLaunchScreenShowsTheDotTheTilesAndThePlainBackground) {
    Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>()->SetAsMain();
    StartLaunch();
    driver.Step(2, Frame);
    Engine::Render::FrameRenderer& frame = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
    frame.RenderNow();
    const Engine::Render::Surface& s = frame.Frame();
    std::string error;
    EXPECT_TRUE(Engine::WritePng("launch_screen.png", s.width, s.height, s.rgba.data(), error)) << error;

    const Engine::RectTransform* freeCell = Rect("Cell22");
    const Engine::RectTransform* firstCell = Rect("Cell00");
    const Engine::RectTransform* screen = Rect("LaunchView");
    ASSERT_TRUE(freeCell && firstCell && screen);
    // English title "LEX", "ALI", "NE.": the free cell's dot in the Light dot colour (#FFFF00).
    EXPECT_EQ(PixelIn(s, freeCell->GetChild(1), {0.5f, 0.5f}), (Engine::Color32{255, 255, 0, 255}));
    // A tile's corner area, clear of its letter: the tile fill (#FF0000).
    EXPECT_EQ(PixelIn(s, firstCell, {0.2f, 0.2f}), (Engine::Color32{255, 0, 0, 255}));
    // Near the bottom of the screen: the plain gradient (#101010 at the bottom), untinted.
    const Engine::Color32 bottom = PixelIn(s, screen, {0.5f, 0.02f});
    EXPECT_EQ(bottom.r, bottom.b);
    EXPECT_GE(bottom.r, 0x10);
    EXPECT_LE(bottom.r, 0x13);
}

}  // namespace
}  // namespace LaunchTest
