// The music switch of the home settings on a 540 x 1170 screen, as drawn, in both states: the knob at the right end
// on the on colour, at the left end on the off colour, each compared with its golden picture.

#include "Engine/Render/DrawPass.h"
#include "tests/game_settings/SettingsFixture.h"
#include "tests/support/GoldenLook.h"

namespace {

using namespace SettingsTesting;

class SwitchLookTest : public SettingsTest {
protected:
    SwitchLookTest() : SettingsTest(GoldenLook::Screen()) {}
    const Engine::Render::Surface& Draw() {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        return renderer.Frame();
    }
};

// Where the knob's centre stands across the switch's body: 0 at its left end, 1 at its right end.
float KnobAcross(const Lexaline::Settings::Base::ToggleButton* toggle) {
    const int height = GoldenLook::ScreenHeight;
    const auto body = GoldenLook::OnScreen(Engine::RectTransform::Of(toggle->Button()->GetGameObject()), height);
    const auto knob = GoldenLook::OnScreen(Engine::RectTransform::Of(toggle->Knob()->GetGameObject()), height);
    const float centre = static_cast<float>(knob.x) + static_cast<float>(knob.width) / 2;
    return (centre - static_cast<float>(body.x)) / static_cast<float>(body.width);
}

TEST_F(SwitchLookTest, TheKnobStandsAtTheSideOfTheStateOnTheStatesColour) {
    BootToHome();
    driver.Step(60);
    HomeSettings()->OpenView(true);
    driver.Step(40);
    auto* toggle = HomeSettingsView()->MusicToggle();
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->IsOn());
    EXPECT_GT(KnobAcross(toggle), 0.6f);
    const auto body = [&] {
        return GoldenLook::OnScreen(Engine::RectTransform::Of(toggle->Button()->GetGameObject()), GoldenLook::ScreenHeight, 2);
    };
    EXPECT_TRUE(GoldenLook::MatchesGolden(Draw(), body(), "switch-on.png"));

    Click(toggle->Button()->GetGameObject());
    driver.Step(10);
    ASSERT_FALSE(toggle->IsOn());
    EXPECT_LT(KnobAcross(toggle), 0.4f);
    EXPECT_TRUE(GoldenLook::MatchesGolden(Draw(), body(), "switch-off.png"));
    Click(toggle->Button()->GetGameObject());
    driver.Step(2);
}

}  // namespace
