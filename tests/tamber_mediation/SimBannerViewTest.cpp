// What the simulated SDK draws of its banners: the rectangle a position and width give, and the panel drawn on the
// frame while a filled banner is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/Screen.h"
#include "Tamber/Mediation/MaxBannerController.h"
#include "Tamber/Mediation/SimMaxBannerView.h"
#include "Tamber/Mediation/SimMaxSdk.h"
#include "tests/support/TestDriver.h"

namespace {

namespace Max = Kovrin::Tamber::Monetization::Internal::Max;
using Max::SimMaxSdk;

// Runs a real player with a renderer, so that the tests can read the pixels of a banner. The
// numbers below rest on this setup: a phone with density 2 has a banner of 50 x 2 = 100 pixels.
class SimBannerViewTest : public ::testing::Test {
protected:
    SimBannerViewTest() {
        SimMaxSdk::ResetForTesting();
        Max::MaxSdkUtils::ResetForTesting();
        Max::MaxSdkUtils::Tablet = false;
        Max::MaxSdkUtils::Density = 2.0f;
        driver.SetScreen(540, 960);
        driver.Boot();
        // Leaves 40 pixels free at the bottom and 960 - 40 - 880 = 40 at the top, so a banner
        // placed on the screen's edge instead of the safe area's would be noticed.
        Engine::Screen::SetSafeArea({0, 40, 540, 880});
    }
    ~SimBannerViewTest() override {
        SimMaxSdk::ResetForTesting();
        Max::MaxSdkUtils::ResetForTesting();
    }
    // Takes y from the bottom, as the safe area does, while the frame's rows count from the top: y
    // = 44 on a height of 960 reads row 915. It renders anew on each call.
    Engine::Color32 PixelAt(int x, int y) {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        const std::uint8_t* p = frame.Pixel(x, frame.height - 1 - y);
        return {p[0], p[1], p[2], p[3]};
    }
    // The SDK's events come first, so that a fill or a hide already counts in the frame that
    // follows.
    void Frame() {
        SimMaxSdk::Update();
        driver.Step();
    }
    Engine::Testing::TestDriver driver;
};

TEST_F(SimBannerViewTest, AShownFilledBannerIsDrawnAtItsPlaceUntilHidden) {
    SimMaxSdk sdk;
    const Engine::Color32 panel{237, 240, 247, 255};
    // Each channel may differ by 2, which leaves room for rounding in the renderer; alpha is not
    // compared.
    auto isPanel = [&](int x, int y) {
        const Engine::Color32 c = PixelAt(x, y);
        return std::abs(c.r - panel.r) <= 2 && std::abs(c.g - panel.g) <= 2 && std::abs(c.b - panel.b) <= 2;
    };
    // A created banner loads by itself, so the script must refuse before CreateBanner for the
    // unfilled state to be seen.
    SimMaxSdk::BannerScript.fill = false;
    sdk.CreateBanner("unit", Max::MaxBannerController::BottomCenter, "");
    sdk.ShowBanner("unit");
    Frame();
    EXPECT_EQ(Max::SimBannerViewOf("unit"), nullptr) << "nothing is drawn before a fill";
    EXPECT_FALSE(isPanel(4, 44));

    SimMaxSdk::Fill(SimMaxSdk::Format::Banner, "unit", 0.001);
    Frame();
    ASSERT_NE(Max::SimBannerViewOf("unit"), nullptr);
    // 540 wide, 50 x 2 = 100 high, standing on the safe area's bottom edge at 40.
    EXPECT_TRUE(isPanel(4, 44));
    // The banner covers x 0 to 540 and y 40 to 140, so this is near its far corner; 36 and 145
    // below fall just outside.
    EXPECT_TRUE(isPanel(535, 136));
    EXPECT_FALSE(isPanel(4, 36)) << "below the safe area";
    EXPECT_FALSE(isPanel(4, 145)) << "above the banner";

    sdk.HideBanner("unit");
    Frame();
    EXPECT_EQ(Max::SimBannerViewOf("unit"), nullptr);
    EXPECT_FALSE(isPanel(4, 44));
    // The fill survives hiding: the banner is drawn again without another Fill.
    sdk.ShowBanner("unit");
    Frame();
    EXPECT_TRUE(isPanel(4, 44)) << "shown again";
    sdk.DestroyBanner("unit");
    Frame();
    EXPECT_FALSE(isPanel(4, 44));
}

TEST_F(SimBannerViewTest, PositionAndWidthPlaceTheBannerInTheSafeArea) {
    const Engine::Rect safe{0, 63, 1080, 2214};
    struct Case {
        const char* position;
        int widthDp;
        Engine::Rect want;
    };
    // Width 0 means the whole safe area. 320 dp x 2 = 640 pixels, centred at (1080 - 640) / 2 =
    // 220. The offsets "10,20" are in dp too and give 20 pixels from the left and 40 from the top.
    const std::vector<Case> cases = {
        {Max::MaxBannerController::BottomCenter, 0, {0, 63, 1080, 100}},     // the safe area's width, on its bottom
        {Max::MaxBannerController::BottomCenter, 320, {220, 63, 640, 100}},  // centred
        {"10,20", 320, {20, 63 + 2214 - 40 - 100, 640, 100}},                // top-left corner from the top left
    };
    for (const Case& c : cases) {
        const Engine::Rect got = Max::SimBannerRect(c.position, c.widthDp, safe, 2.0f);
        EXPECT_EQ(got, c.want) << c.position << " width " << c.widthDp;
    }
}

}  // namespace
