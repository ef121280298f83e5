/*
 * Exercises OrientationManager against a fake device setting and the engine's four autorotate
 * flags. The manager takes the allowed orientations from the engine, narrows them to the portrait
 * or landscape family while rotation is locked, and widens them again when it is freed. A lock
 * checker polls the device setting about once a second, but runs only if the configuration needs
 * rotation. Tests therefore drive three inputs, namely the flags, the detector and the screen
 * size, and a scene change is what makes the manager read the configuration anew.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Runtime/Screen.h"
#include "LifecycleFixture.h"
#include "Tamber/Core/PlatformProviders.h"

using namespace Kovrin::Tamber::Core;
using Engine::Screen;
using Engine::ScreenOrientation;
using ::testing::ElementsAre;

namespace {

// Stands in for the device's rotation setting. The value is read at each query, so a test can flip
// `enabled` while the manager is running and the next check picks it up.
class FakeDetector : public Internal::BaseAutoRotationDetector {
public:
    bool enabled = true;
    bool AutoRotationEnabled() const override { return enabled; }
};

AllowedOrientations EngineFlags() {
    return {Screen::AutorotateToPortrait(), Screen::AutorotateToPortraitUpsideDown(),
            Screen::AutorotateToLandscapeLeft(), Screen::AutorotateToLandscapeRight()};
}

// Writes straight to the engine, past the manager. Tests use it both for the build's settings and
// to imitate other code that changes the flags later.
void SetEngineFlags(AllowedOrientations f) {
    Screen::SetAutorotateToPortrait(f.portrait);
    Screen::SetAutorotateToPortraitUpsideDown(f.portraitUpsideDown);
    Screen::SetAutorotateToLandscapeLeft(f.landscapeLeft);
    Screen::SetAutorotateToLandscapeRight(f.landscapeRight);
}

constexpr AllowedOrientations kAll{true, true, true, true};
constexpr AllowedOrientations kPortraitFamily{true, true, false, false};
constexpr AllowedOrientations kLandscapeFamily{false, false, true, true};

class OrientationManagerTest : public LifecycleTesting::LifecycleTest {
protected:
    OrientationManagerTest() {
        // The manager lives as a component on the UI canvas, so the templates are registered
        // before any test starts it. The detector is installed ahead of Init as well, so the first
        // lock decision already follows the fake.
        UIElements::RegisterBuiltInTemplates();
        OrientationManager::SetAutoRotationDetector(detector);
    }

    // The build's orientations, then the manager started and a scene loaded.
    void Start(AllowedOrientations build) {
        // The flags have to be in place before the scene loads, since that is when they are taken
        // as the configuration.
        SetEngineFlags(build);
        OrientationManager::Init();
        ChangeScene();
    }

    std::shared_ptr<FakeDetector> detector = std::make_shared<FakeDetector>();
};

TEST_F(OrientationManagerTest, PortraitOnlyBuildReportsSizesWithoutAChecker) {
    std::vector<std::pair<ScreenOrientation, Engine::Vector2>> heard;
    OrientationManager::AddPersistentListener(OrientationManager::OrientationCallback::Lambda(
        [&](ScreenOrientation o, Engine::Vector2 size) { heard.emplace_back(o, size); }, "OnOrientation"));
    Start({true, false, false, false});
    EXPECT_FALSE(OrientationManager::AutoRotationNeeded());
    EXPECT_FALSE(OrientationManager::IsLockCheckerRunning());
    EXPECT_EQ(OrientationManager::CurrentOrientation(), ScreenOrientation::Portrait);
    ASSERT_NE(UIElements::CanvasTransform()->GetComponent<OrientationManager>(), nullptr);

    driver.SetScreen(1080, 1700);  // a split-screen resize: same orientation, new size
    driver.Step();
    driver.SetScreen(1080, 1700);
    driver.Step();
    // Besides the repeated size, this shows that starting up reported nothing, as the listener was
    // added before Start. The assertion also stops the test before heard[0] could be read from an
    // empty vector.
    ASSERT_EQ(heard.size(), 1u) << "a repeated size is not reported";
    EXPECT_EQ(heard[0].first, ScreenOrientation::Portrait);
    EXPECT_EQ(heard[0].second, (Engine::Vector2{1080, 1700}));
}

TEST_F(OrientationManagerTest, DeviceSettingLocksTheFamilyAndTheCheckerFreesIt) {
    detector->enabled = false;
    Start(kAll);
    EXPECT_TRUE(OrientationManager::AutoRotationNeeded());
    EXPECT_TRUE(OrientationManager::IsLockCheckerRunning());
    // The canvas starts out in portrait, so the lock leaves both portrait flags on and clears both
    // landscape ones. It fixes the family, not one single orientation.
    EXPECT_EQ(EngineFlags(), kPortraitFamily);

    detector->enabled = true;
    // 61 frames at 60 a second come to about 1.017 s, just past one check.
    driver.Step(61);
    EXPECT_EQ(EngineFlags(), kAll) << "freed within about a second";
    // True goes with rotation being free here, the opposite of what the name suggests at first
    // sight.
    EXPECT_TRUE(OrientationManager::LatestLockState());
}

// The manager must tell flags it wrote itself from flags set by others. If it took the locked
// portrait pair for the configuration at the scene change, the landscape flags would be lost and
// unlocking could not bring them back.
TEST_F(OrientationManagerTest, ASceneChangeUnderTheLockKeepsTheBuildConfiguration) {
    detector->enabled = false;
    Start(kAll);
    ASSERT_EQ(EngineFlags(), kPortraitFamily);
    ChangeScene();  // the engine now shows only what the lock wrote
    EXPECT_EQ(OrientationManager::Configured(), kAll);
    EXPECT_TRUE(OrientationManager::AutoRotationNeeded());
    EXPECT_TRUE(OrientationManager::IsLockCheckerRunning());

    detector->enabled = true;
    driver.Step(61);
    EXPECT_EQ(EngineFlags(), kAll);

    // A configuration written to the engine by someone else is still taken at the next scene.
    SetEngineFlags({true, false, false, false});
    ChangeScene();
    EXPECT_FALSE(OrientationManager::AutoRotationNeeded());
    EXPECT_FALSE(OrientationManager::IsLockCheckerRunning());
}

TEST_F(OrientationManagerTest, ForcedLockAndExplicitConfiguration) {
    Start(kAll);
    EXPECT_EQ(EngineFlags(), kAll);
    OrientationManager::SetAutoRotation(false);
    EXPECT_EQ(EngineFlags(), kPortraitFamily) << "locked at once whatever the device says";
    // Two seconds give the checker time to run while the detector says rotation is allowed, so a
    // checker that ignored the forced lock would restore the flags.
    driver.Step(120);
    EXPECT_EQ(EngineFlags(), kPortraitFamily) << "the checker respects the forced lock";
    OrientationManager::SetAutoRotation(true);
    EXPECT_EQ(EngineFlags(), kAll);

    driver.SetScreen(1920, 1080);
    // The manager notices the new canvas size in a frame, so the Step must come before the lock
    // for the landscape family to be chosen.
    driver.Step();
    OrientationManager::SetAutoRotation(false);
    EXPECT_EQ(EngineFlags(), kLandscapeFamily) << "the family the canvas is in";

    // The four-value form, in the order portrait, upside down, landscape left, landscape right,
    // ends the forced lock and writes the flags at once. Whether rotation is needed is worked out
    // again only at the next scene, so it stays true for now even though one orientation is left.
    OrientationManager::SetAutoRotation(false, false, true, false);
    EXPECT_FALSE(OrientationManager::ForceLock());
    EXPECT_EQ(EngineFlags(), (AllowedOrientations{false, false, true, false}));
    EXPECT_TRUE(OrientationManager::AutoRotationNeeded()) << "kept as it was";
    ChangeScene();
    EXPECT_EQ(OrientationManager::Configured(), (AllowedOrientations{false, false, true, false}));
    EXPECT_FALSE(OrientationManager::AutoRotationNeeded());
}

TEST_F(OrientationManagerTest, OrientationChangeHeardSceneFirstAndSceneListenersGoAtUnload) {
    Start(kAll);
    std::vector<std::string> heard;
    OrientationManager::AddListener(OrientationManager::OrientationCallback::Lambda(
        [&](ScreenOrientation o, Engine::Vector2) { heard.push_back("scene " + std::to_string(static_cast<int>(o))); }));
    OrientationManager::AddPersistentListener(OrientationManager::OrientationCallback::Lambda(
        [&](ScreenOrientation o, Engine::Vector2) {
            heard.push_back("persistent " + std::to_string(static_cast<int>(o)));
        }));
    driver.SetScreen(1920, 1080);
    driver.Step();
    // The numbers are the enum's values, 3 for LandscapeLeft and 1 for Portrait.
    EXPECT_THAT(heard, ElementsAre("scene 3", "persistent 3"));
    EXPECT_EQ(OrientationManager::CurrentOrientation(), ScreenOrientation::LandscapeLeft);

    ChangeScene();
    heard.clear();
    driver.SetScreen(1080, 1920);
    driver.Step();
    EXPECT_THAT(heard, ElementsAre("persistent 1"));
    // Scene changes drop the scene listeners but not the manager's component, which is why the
    // persistent listener still hears the change back to portrait.
    EXPECT_TRUE(UIElements::CanvasTransform()->GetComponent<OrientationManager>()) << "the canvas outlives scenes";
}

}  // namespace
