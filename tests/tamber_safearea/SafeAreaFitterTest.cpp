/*
 * Checks the arithmetic that turns a device safe area, a screen size and the fraction taken by a
 * bottom strip into anchors, scale and size delta, without a running player. Apply receives the
 * panel's current layout and returns the next one, so a test can feed results back and see whether
 * repeated calls drift. A fitter remembers its options, the area it applied last and whether its
 * listener is registered, while the two static helpers work on their arguments alone.
 */
#include <gtest/gtest.h>

#include "Tamber/SafeArea/SafeAreaFitter.h"

namespace {

using namespace Kovrin::Tamber::Tools;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector2Int;

constexpr Vector2Int Screen{1080, 2400};
constexpr Vector2 Parent{1080, 2400};

TEST(SafeAreaFitterTest, TheBottomStripFractionRaisesAndShortensTheArea) {
    // The fraction counts against the height of the safe area and not of the screen: 0.1 of 2000
    // is 200, so the bottom rises from 100 to 300, the height falls to 1800 and the top stays at
    // 2100.
    EXPECT_EQ(SafeAreaFitter::SetSafeArea({0, 100, 1080, 2000}, 0.1f), (Rect{0, 300, 1080, 1800}));
    SafeAreaFitter fitter;
    const PanelLayout layout = fitter.Apply({0, 100, 1080, 2000}, Screen, 0.1f, {}, Parent);
    EXPECT_EQ(fitter.AppliedArea(), (Rect{0, 300, 1080, 1800}));
    EXPECT_FLOAT_EQ(layout.anchorMin.y, 300.0f / 2400);
    EXPECT_FLOAT_EQ(layout.anchorMax.y, 2100.0f / 2400);
}

TEST(SafeAreaFitterTest, OptionsDecideTheAnchors) {
    const Rect device{40, 100, 1000, 2000};
    SafeAreaFitter ignoringStrip({.isBannerAreaDisabled = true});
    PanelLayout layout = ignoringStrip.Apply(device, Screen, 0.25f, {}, Parent);
    // The strip of 0.25 has no effect here; the edges are those of the device area, 40 to 1040
    // across and 100 to 2100 upwards.
    EXPECT_EQ(layout.anchorMin, (Vector2{40.0f / 1080, 100.0f / 2400}));
    EXPECT_EQ(layout.anchorMax, (Vector2{1040.0f / 1080, 2100.0f / 2400}));

    SafeAreaFitter toBottom({.isScaleForIphone = true});
    layout = toBottom.Apply(device, Screen, 0.25f, {}, Parent);
    EXPECT_EQ(layout.anchorMin.y, 0.0f);
    EXPECT_EQ(layout.scale, 1.0f);  // no auto-scale

    // Passing false lets the strip count again: 0.25 of 2000 is 500, which moves the bottom to 600
    // and leaves a height of 1500.
    ignoringStrip.ReapplyBannerArea(false);
    ignoringStrip.Apply(device, Screen, 0.25f, {}, Parent);
    EXPECT_EQ(ignoringStrip.AppliedArea(), (Rect{40, 600, 1000, 1500}));
}

TEST(SafeAreaFitterTest, AutoScaleAppliedTenTimesGivesTheSameSizeAsOnce) {
    SafeAreaFitter fitter({.isAutoScale = true, .isBannerAreaDisabled = true});
    const Rect device{0, 120, 1080, 2160};  // 90 % of the screen height
    const PanelLayout once = fitter.Apply(device, Screen, 0, {}, Parent);
    EXPECT_FLOAT_EQ(once.scale, 0.9f);
    // The scale of 0.9 is made up for by adding the missing tenth of the area to the size: 108
    // across and 216 upwards.
    EXPECT_FLOAT_EQ(once.sizeDelta.x, 1080 * 0.1f);
    EXPECT_FLOAT_EQ(once.sizeDelta.y, 2160 * 0.1f);
    PanelLayout layout = once;
    // Each result goes back in as the current layout, so a fitter that added its 108 and 216 to
    // the size it was given would fail the exact comparison below.
    for (int i = 0; i < 9; ++i) layout = fitter.Apply(device, Screen, 0, layout, Parent);
    EXPECT_EQ(layout, once);
}

TEST(SafeAreaFitterTest, HeightRateIsClampedAndTheListenerIsRegisteredOnce) {
    // 5000 / 2400 is above 1 and is cut to 1.
    EXPECT_EQ(SafeAreaFitter::GetHeightRate({0, 0, 100, 5000}, Screen), 1.0f);
    // A screen height of zero yields 0 instead of a division by zero.
    EXPECT_EQ(SafeAreaFitter::GetHeightRate({0, 0, 100, 10}, {0, 0}), 0.0f);
    SafeAreaFitter fitter;
    int registrations = 0;
    for (int i = 0; i < 3; ++i) {
        // Switches the strip off, on and off again, to show that a changed option does not bring a
        // second registration.
        fitter.ReapplyBannerArea(i % 2 == 0);
        fitter.RegisterListenerOnce([&] { ++registrations; });
    }
    EXPECT_EQ(registrations, 1);
}

}  // namespace
