// A small scene of the widgets drawn by the draw pass: the ring's filled arc, round end and unfilled part land where
// its values say, a gradient runs from its top colour to its bottom colour. The picture is written to
// widgets_scene.png in the test's folder for a look.

#include <cmath>
#include <memory>
#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/Png.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Widgets/Button.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/CommonComponents/CoinAmountTextAnimator.h"
#include "_Game/CommonComponents/ProgressBar.h"
#include "_Game/CommonComponents/RadialProgressBar.h"
#include "_Game/CommonComponents/RadialRingMesh.h"
#include "_Game/CommonComponents/TimerText.h"
#include "_Game/CommonComponents/UIGradient.h"
#include "tests/game_widgets/WidgetsFixture.h"

namespace WidgetsTest {
namespace {

using namespace Lexaline::BetterComponents;
using namespace Lexaline::CommonComponents;

// Factor from degrees to radians, as std::sin and std::cos take radians: 90 * Degrees is about
// 1.5708.
constexpr float Degrees = 3.14159265f / 180.0f;

class SceneDrawTest : public WidgetsFixture {
protected:
    Engine::Image* Panel(const std::string& name, Engine::Vector2 at, Engine::Vector2 size, Engine::Color color,
                         Engine::RectTransform* parent = nullptr) {
        auto* image = Place(name, at, size, parent)->GetGameObject()->AddComponent<Engine::Image>();
        image->SetColor(color);
        return image;
    }
    // The wrapping label is added after the engine text, since it takes that text as its argument.
    // The text is set through the label, as the game does it.
    MyText* Label(const std::string& name, Engine::Vector2 at, Engine::Vector2 size, const std::string& text,
                  Engine::RectTransform* parent = nullptr) {
        Engine::RectTransform* rect = Place(name, at, size, parent);
        auto* engineText = rect->GetGameObject()->AddComponent<Engine::Text>();
        engineText->SetFontSize(28);
        engineText->SetAlignment(Engine::TextAnchor::MiddleCenter);
        auto* label = rect->GetGameObject()->AddComponent<MyText>(engineText);
        label->SetText(text);
        return label;
    }
    // The drawn colour at a screen point (origin bottom left).
    Engine::Color32 Pixel(const Engine::Render::Surface& s, float x, float y) const {
        // The surface stores its top row first, so y is turned over: in a picture 800 high, y 405
        // is row 394. The point must lie inside the surface.
        const int px = static_cast<int>(x), py = s.height - 1 - static_cast<int>(y);
        // Four bytes per pixel. The casts make the product run in std::size_t and not in int.
        const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(px)) * 4;
        return {s.rgba[i], s.rgba[i + 1], s.rgba[i + 2], s.rgba[i + 3]};
    }
    // A point of the ring centred at (200, 600) with a mid radius of 85, at `degrees` clockwise from the top.
    static Engine::Vector2 OnRing(float degrees) {
        // Sine for x and cosine for y put 0 degrees at the top and make angles grow clockwise: 90
        // degrees gives (285, 600). The mid radius is the outer radius 100 less half of the 30
        // pixel band.
        return {200 + 85 * std::sin(degrees * Degrees), 600 + 85 * std::cos(degrees * Degrees)};
    }
};

TEST_F(SceneDrawTest, WidgetsDrawWhereTheirValuesSay) {
    // The ring: 200 x 200, thickness 0.15 (30 pixels), a quarter filled clockwise from the top.
    Engine::RectTransform* ringRect = Place("Ring", {100, 500}, {200, 200});
    ringRect->GetGameObject()->AddComponent<Engine::Image>();
    auto ringMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find(RadialRingMesh::ShaderName));
    auto* ring = ringRect->GetGameObject()->AddComponent<RadialProgressBar>(nullptr, ringMaterial);
    ring->SetThickness(0.15f);
    ring->SetColors({1, 0.5f, 0, 1}, {1, 1, 1, 0.2f});
    ring->SetProgress(0.25f);
    Label("RingText", {150, 575}, {100, 50}, "25%");

    // A button with a rounded, graded face and its label.
    Engine::Image* face = Panel("Button", {100, 330}, {200, 80}, {1, 1, 1, 1});
    auto rounded = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::Shader::RoundedRectName));
    rounded->SetFloat("_CornerRadius", 0.5f);
    rounded->SetColor("_FillColor", {1, 1, 1, 1});
    face->SetMaterial(rounded);
    auto* gradient = face->GetGameObject()->AddComponent<UIGradient>();
    gradient->SetTopColor({0.35f, 0.8f, 0.35f, 1});
    gradient->SetBottomColor({0.1f, 0.45f, 0.15f, 1});
    auto* engineButton = face->GetGameObject()->AddComponent<Engine::Button>();
    // Without a transition the button does not tint its face by state, which would disturb the
    // colours checked below.
    engineButton->SetTransition(Engine::Selectable::Transition::None);
    face->GetGameObject()->AddComponent<MyButton>(engineButton);
    Label("ButtonText", {0, 0}, {200, 80}, "Play", face->GetRectTransform());

    // A progress bar at 60 %.
    Engine::RectTransform* barRect = Place("Bar", {50, 250}, {300, 30});
    Engine::Image* track = Panel("Track", {0, 0}, {300, 30}, {0.2f, 0.2f, 0.25f, 1}, barRect);
    Engine::Image* fill = Panel("Fill", {0, 5}, {0, 20}, {0.95f, 0.75f, 0.2f, 1}, barRect);
    auto* bar = barRect->GetGameObject()->AddComponent<ProgressBar>(track->GetRectTransform(), fill->GetRectTransform());
    // The fill becomes 20 + 0.6 * (298 - 20) = 186.8 wide, so it ends near x 237 on the screen.
    // The samples at x 60 and x 300 lie well to either side of that edge.
    bar->SetProgress(0.6f);

    // The coin counter and the timer.
    CoinAmountTextAnimator coins(Label("Coins", {50, 150}, {140, 50}, ""));
    coins.SetAmount(1250, 1, 0);
    auto* timerLabel = Label("Timer", {210, 150}, {140, 50}, "");
    timerLabel->GetGameObject()->AddComponent<TimerText>(timerLabel)->SetTime(3725);

    Engine::Render::FrameRenderer& frame = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
    // Drawing is switched on before the frame is stepped, so that the surface read afterwards
    // holds this scene.
    frame.Enable();
    Frames(1);
    const Engine::Render::Surface& s = frame.Frame();
    std::string error;
    // The picture is written before the pixel checks, so it can be looked at when one of them
    // fails.
    EXPECT_TRUE(Engine::WritePng("widgets_scene.png", s.width, s.height, s.rgba.data(), error)) << error;

    // The ring's fill colour in bytes: 0.5 * 255 = 127.5 rounds to 128.
    const Engine::Color32 orange{255, 128, 0, 255};
    EXPECT_EQ(Pixel(s, OnRing(45).x, OnRing(45).y), orange) << "inside the filled quarter";
    // The fill covers 0 to 90 degrees, so -5 and 95 lie outside it and are coloured by the round
    // ends. Five degrees at radius 85 is about 7.4 pixels, within the 15 pixel radius of an end.
    EXPECT_EQ(Pixel(s, OnRing(-5).x, OnRing(-5).y), orange) << "the round end before the start";
    EXPECT_EQ(Pixel(s, OnRing(95).x, OnRing(95).y), orange) << "the round end after the fill";
    // The unfilled part is white at 0.2 opacity over the background, so it is compared with the
    // background and not with an exact colour.
    const Engine::Color32 rest = Pixel(s, OnRing(200).x, OnRing(200).y);
    const Engine::Color32 behind = Engine::Render::BackgroundColor;
    EXPECT_GT(rest.r, behind.r) << "the unfilled ring is lighter than what is behind it";
    // The shifted point is about (231, 580), some 37 pixels from the centre. That is inside the
    // inner radius of 70 and off the middle of the percentage text.
    EXPECT_EQ(Pixel(s, OnRing(200).x + 60, OnRing(200).y + 60), behind) << "nothing inside the ring";

    // The face spans y 330 to 410, so both samples lie 5 pixels in from an edge. At mid width they
    // miss the rounded corners, and near the edges they miss the label.
    const Engine::Color32 top = Pixel(s, 200, 405), bottom = Pixel(s, 200, 335);
    EXPECT_GT(top.g, bottom.g) << "the face is lighter at the top";

    EXPECT_EQ(Pixel(s, 60, 265), Engine::ToColor32({0.95f, 0.75f, 0.2f, 1})) << "filled";
    EXPECT_EQ(Pixel(s, 300, 265), Engine::ToColor32({0.2f, 0.2f, 0.25f, 1})) << "past 60 %";
}

}  // namespace
}  // namespace WidgetsTest
