// The safe-area adjuster: anchors from the safe area, the bottom banner strip, the bottom-edge rule, auto-scale,
// the simulated-device table and the subscription to the bottom area.

#include <functional>
#include <optional>
#include <string>

#include "Engine/Runtime/Screen.h"
#include "Quillon/Views/SafeAreaAdjuster.h"
#include "tests/quillon_views/ViewsFixture.h"

namespace ViewsTest {
namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

// Builds adjusters in the state a test needs and compares the anchors they end up with.
class SafeAreaAdjusterTest : public ViewsFixture {
protected:
    // The simulation switch is static and would carry over into later tests if it stayed on.
    ~SafeAreaAdjusterTest() override { SafeAreaAdjuster::SetDeviceSimulation(false); }

    // An adjuster made as a view controller makes it: created (it fits itself), then the banner flag, then a fit.
    static SafeAreaAdjuster* Adjuster(bool banner, const std::function<void(SafeAreaAdjuster&)>& set = {}) {
        RectTransform* rect = RectTransform::Create("SafeAreaAdjuster");
        // Adding the component already makes a first fit, with the default flags. What is set
        // after that takes effect with the Calculate below, so it must stay last.
        auto* adjuster = rect->GetGameObject()->AddComponent<SafeAreaAdjuster>();
        adjuster->isBannerAreaEnabled = banner;
        if (set) set(*adjuster);
        adjuster->Calculate();
        return adjuster;
    }
    // Anchors are fractions of the screen, so the tolerance of 1e-5 is about 0.02 pixels on a
    // height of 2000.
    static void ExpectAnchors(const SafeAreaAdjuster* adjuster, Vector2 min, Vector2 max) {
        const RectTransform* rect = RectTransform::Of(adjuster->GetGameObject());
        EXPECT_NEAR(rect->AnchorMin().x, min.x, 1e-5f);
        EXPECT_NEAR(rect->AnchorMin().y, min.y, 1e-5f);
        EXPECT_NEAR(rect->AnchorMax().x, max.x, 1e-5f);
        EXPECT_NEAR(rect->AnchorMax().y, max.y, 1e-5f);
    }
};

TEST_F(SafeAreaAdjusterTest, BannerStripRaisesOnlyBannerAwareAdjusters) {
    SafeAreaAdjuster* aware = Adjuster(true);
    SafeAreaAdjuster* plain = Adjuster(false);
    // No strip: both cover exactly the device safe area.
    ExpectAnchors(aware, {0, 0}, {1, 1});
    ExpectAnchors(plain, {0, 0}, {1, 1});

    // Nobody calls Calculate here: the notice alone refits the adjusters that already exist.
    BottomAreaWrapper::Show(0.1f);
    ExpectAnchors(aware, {0, 0.1f}, {1, 1});
    ExpectAnchors(plain, {0, 0}, {1, 1});
    // One made while the strip shows starts clear of it.
    ExpectAnchors(Adjuster(true), {0, 0.1f}, {1, 1});

    // Hiding the strip must bring the aware one back to the full area, not leave the raised bottom
    // behind.
    BottomAreaWrapper::Hide();
    ExpectAnchors(aware, {0, 0}, {1, 1});
    ExpectAnchors(plain, {0, 0}, {1, 1});
}

TEST_F(SafeAreaAdjusterTest, AnchorsFollowTheSafeArea) {
    struct Case {
        const char* name;
        Rect safeArea;
        float strip;
        bool banner;
        bool bottomEdge;
        Vector2 min, max;
    };
    // 1080 x 2000 screen.
    const Case cases[] = {
        {"insets all round", {40, 100, 1000, 1800}, 0, false, false, {40 / 1080.f, 0.05f}, {1040 / 1080.f, 0.95f}},
        {"strip on an inset area", {0, 100, 1080, 1800}, 0.1f, true, false, {0, 280 / 2000.f}, {1, 0.95f}},
        {"bottom edge ignores the inset", {0, 100, 1080, 1800}, 0, false, true, {0, 0}, {1, 0.95f}},
        {"bottom edge ignores the strip too", {0, 100, 1080, 1800}, 0.1f, true, true, {0, 0}, {1, 0.95f}},
    };
    // The strip is a share of the safe height, not of the screen: 100 + 0.1 * 1800 = 280, and 280
    // / 2000 = 0.14. The top stays at 1900 / 2000 = 0.95, and the bottom-edge flag sets the bottom
    // to 0 whatever the inset or strip.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDevice::SafeArea() = c.safeArea;
        // Written directly, without the notice Show gives, so the adjuster has to read the value
        // itself when it is created and fitted.
        BottomAreaWrapper::Fraction() = c.strip;
        SafeAreaAdjuster* adjuster = Adjuster(c.banner, [&](SafeAreaAdjuster& a) { a.isScaleForIphone = c.bottomEdge; });
        ExpectAnchors(adjuster, c.min, c.max);
    }
}

TEST_F(SafeAreaAdjusterTest, StripNoticeKeepsTheStoredSafeAreaUntilTheNextCalculate) {
    TestDevice::SafeArea() = {0, 0, 1080, 2000};
    SafeAreaAdjuster* adjuster = Adjuster(true);
    // Changes the device after the fit, and nothing tells the adjuster.
    TestDevice::SafeArea() = {0, 200, 1080, 1600};
    BottomAreaWrapper::Show(0.5f);
    // Still worked out from the stored full area: 0.5 * 2000 = 1000, half the screen. The bottom
    // is 0.5 after the next Calculate as well, so only the top, 1 here and 0.9 there, shows which
    // area was used.
    ExpectAnchors(adjuster, {0, 0.5f}, {1, 1});
    adjuster->Calculate();
    ExpectAnchors(adjuster, {0, 0.5f}, {1, 0.9f});  // (200 + 800) / 2000
}

TEST_F(SafeAreaAdjusterTest, AutoScaleShrinksByTheSafeHeightRatio) {
    TestDevice::SafeArea() = {0, 0, 1080, 1600};
    SafeAreaAdjuster* adjuster = Adjuster(false, [](SafeAreaAdjuster& a) {
        a.isAutoScale = true;
        RectTransform::Of(a.GetGameObject())->SetSizeDelta({500, 1000});
        RectTransform::Of(a.GetGameObject())->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    });
    // Safe height over screen height: 1600 / 2000 = 0.8. The same rate becomes the scale on x,
    // while z stays 1.
    EXPECT_FLOAT_EQ(adjuster->GetHeightRate(), 0.8f);
    const RectTransform* rect = RectTransform::Of(adjuster->GetGameObject());
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 0.8f);
    EXPECT_FLOAT_EQ(rect->LocalScale().z, 1);
}

TEST_F(SafeAreaAdjusterTest, BannerRecalculationRaisesTheBottom) {
    // The bottom rises by a quarter of the height, 100 + 450 = 550, and the height loses the same
    // 450. The top edge therefore stays at 1900.
    const Rect raised = SafeAreaAdjuster::RecalculateSafeAreaForBanner({10, 100, 1000, 1800}, 0.25f);
    EXPECT_FLOAT_EQ(raised.x, 10);
    EXPECT_FLOAT_EQ(raised.y, 550);
    EXPECT_FLOAT_EQ(raised.width, 1000);
    EXPECT_FLOAT_EQ(raised.height, 1350);
}

TEST_F(SafeAreaAdjusterTest, SimulatedDevicesReplaceTheDeviceSafeAreaInDevelopmentRuns) {
    struct Case {
        const char* name;
        int width, height;
        bool simulation, simulateOnPlay;
        std::optional<SimulateType> type;  // none: not looked at
        Vector2 min, max;
    };
    // With an empty device area, anchors other than zero can only come from the simulated table,
    // which makes the two rows without simulation easy to tell apart.
    TestDevice::SafeArea() = {0, 0, 0, 0};  // what the placeholder gives
    // Turning the phone changes the insets as well as the size: upright it has 68 at the bottom
    // and 88 at the top, on its side 88 left and right, 42 at the bottom and none at the top.
    const Case cases[] = {
        {"portrait", 828, 1792, true, true, SimulateType::IPhoneXR, {0, 68 / 1792.f}, {1, 1704 / 1792.f}},
        {"landscape", 1792, 828, true, true, SimulateType::IPhoneXR, {88 / 1792.f, 42 / 828.f},
         {1704 / 1792.f, 828 / 828.f}},
        {"tablet", 1668, 2388, true, true, SimulateType::IPadPro11, {0, 40 / 2388.f}, {1, 1}},
        {"simulation off", 828, 1792, false, true, SimulateType::None, {0, 0}, {0, 0}},
        {"not asked for", 828, 1792, true, false, std::nullopt, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the adjuster is made, because the simulated type is picked from the
        // current resolution.
        Engine::Screen::SetSize(c.width, c.height);
        SafeAreaAdjuster::SetDeviceSimulation(c.simulation);
        SafeAreaAdjuster* adjuster = Adjuster(false, [&](SafeAreaAdjuster& a) { a.simulateOnPlay = c.simulateOnPlay; });
        if (c.type) {
            EXPECT_EQ(adjuster->simulateType, *c.type);
        }
        ExpectAnchors(adjuster, c.min, c.max);
    }
    Engine::Screen::SetSize(1000, 1000);
    EXPECT_EQ(SafeAreaAdjuster::GetSimulateTypeFromCurrentResolution(), SimulateType::None);
    // An assertion that stops the test, since the next line dereferences the result.
    ASSERT_NE(SafeAreaAdjuster::FindDevice("IPhoneXsMax"), nullptr);
    EXPECT_EQ(SafeAreaAdjuster::FindDevice("IPhoneXsMax")->resolution.y, 2688);
    // The lookup needs the whole name; a part shared by several devices finds nothing.
    EXPECT_EQ(SafeAreaAdjuster::FindDevice("Phone"), nullptr);
}

TEST_F(SafeAreaAdjusterTest, AdjusterLeavesTheBottomAreaWhenDestroyed) {
    SafeAreaAdjuster* awake = Adjuster(true);
    EXPECT_TRUE(awake->IsSubscribed());
    // One that never woke but was fitted by hand subscribes too, and leaves when freed.
    Engine::GameObject* sleeping = Engine::GameObject::Create("Sleeping");
    // Switched off before the component is added, so the adjuster doesn't wake and only the direct
    // Calculate can subscribe it.
    sleeping->SetActive(false);
    sleeping->AddComponent<SafeAreaAdjuster>()->Calculate();
    EXPECT_EQ(BottomAreaWrapper::Persistent().size(), 2u);
    Engine::Object::DestroyImmediate(awake->GetGameObject());
    Engine::Object::DestroyImmediate(sleeping);
    // Gives the engine a frame to finish the destruction before the list is checked.
    Frames(1);
    EXPECT_TRUE(BottomAreaWrapper::Persistent().empty());
    BottomAreaWrapper::Show(0.2f);  // nobody is left to call
}

}  // namespace
}  // namespace ViewsTest
