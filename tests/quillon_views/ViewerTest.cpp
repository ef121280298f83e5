// The viewer made for a context with the viewer flag, its canvas set-up from the stored settings, and the reference
// resolution rule.

#include <string>

#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "tests/quillon_views/ViewsFixture.h"

namespace ViewsTest {
namespace {

using Engine::GameObject;

using ViewerTest = ViewsFixture;

// Needs no fixture: the resolution is computed from the settings alone, without a context or an
// engine object.
TEST(ViewerPropertiesTest, ReferenceResolution) {
    struct Case {
        const char* name;
        ReferenceScreen screen;
        Engine::Vector2Int manual;
        bool makeEven;
        Engine::Vector2Int expected;
    };
    // Making even rounds each odd side down, so 375 x 813 becomes 374 x 812, and it applies to
    // manual sizes too, 1081 becoming 1080. A manual size wins as soon as one side is not 0 and is
    // taken whole: {0, 900} keeps its 0 and is not filled up from the preset.
    const Case cases[] = {
        {"standard", ReferenceScreen::Standard916, {0, 0}, false, {375, 667}},
        {"narrow", ReferenceScreen::Narrow9195, {0, 0}, false, {375, 813}},
        {"narrow made even", ReferenceScreen::Narrow9195, {0, 0}, true, {374, 812}},
        {"standard made even", ReferenceScreen::Standard916, {0, 0}, true, {374, 666}},
        {"manual wins", ReferenceScreen::Narrow9195, {1080, 1921}, false, {1080, 1921}},
        {"manual made even", ReferenceScreen::Standard916, {1081, 1920}, true, {1080, 1920}},
        {"one manual side is enough", ReferenceScreen::Standard916, {0, 900}, false, {0, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerProperties properties;
        properties.referenceScreen = c.screen;
        properties.manualReferenceScreen = c.manual;
        properties.makeReferenceEven = c.makeEven;
        const Engine::Vector2Int reference = properties.ReferenceResolution();
        EXPECT_EQ(reference.x, c.expected.x);
        EXPECT_EQ(reference.y, c.expected.y);
    }
}

TEST_F(ViewerTest, ContextWithTheFlagGetsAViewerSetUpFromItsSettings) {
    // An overlay canvas needs no camera, so this context can stand alone without a parent.
    ViewerProperties properties = OverlayProperties();
    properties.referenceScreen = ReferenceScreen::Narrow9195;
    properties.makeReferenceEven = true;
    properties.sortingLayerName = "Popups";
    properties.sortingOrder = 12;
    properties.overrideSorting = true;
    properties.pixelPerfect = true;
    // The layer has to exist before the context is initialised, because the settings give only its
    // name and the canvas is checked for the id returned here.
    const int popups = Engine::SortingLayer::Add("Popups");
    Context& context = MakeViewerContext("Scene", {}, properties);

    Viewer* viewer = Get<Viewer>(context);
    ASSERT_NE(viewer, nullptr);
    GameObject* object = viewer->GetGameObject();
    EXPECT_EQ(object->Name(), "Viewer");
    // The viewer gets an object of its own below the context's object, so it goes when the
    // context's object is destroyed.
    EXPECT_EQ(object->Parent(), GameObject::Find("Scene"));
    // The stored settings can also be resolved from the context, as a service beside the viewer.
    EXPECT_EQ(Get<ViewerProperties>(context)->sortingOrder, 12);

    Engine::Canvas* canvas = viewer->Canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetRenderMode(), Engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->SortingLayerId(), popups);
    EXPECT_EQ(canvas->SortingOrder(), 12);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_TRUE(canvas->PixelPerfect());
    auto* scaler = object->GetComponent<Engine::CanvasScaler>();
    EXPECT_EQ(scaler->GetScaleMode(), Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->GetScreenMatchMode(), Engine::CanvasScaler::ScreenMatchMode::Expand);
    // The narrow preset 375 x 813 with both sides made even.
    EXPECT_EQ(scaler->ReferenceResolution().x, 374);
    EXPECT_EQ(scaler->ReferenceResolution().y, 812);
    EXPECT_NE(object->GetComponent<Engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(viewer->GetRectTransform(), Engine::RectTransform::Of(object));
}

TEST_F(ViewerTest, SettingsLeftOutKeepTheCanvasDefaults) {
    ViewerProperties properties = OverlayProperties();
    properties.hasRaycaster = false;
    properties.sortingLayerId = 0;
    Context& context = MakeViewerContext("Scene", {}, properties);
    Viewer* viewer = Get<Viewer>(context);
    EXPECT_EQ(viewer->GetGameObject()->GetComponent<Engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(viewer->Canvas()->SortingLayerId(), 0);
    // The preset was left alone, and the height of 667 is that of the standard one, 375 x 667.
    EXPECT_EQ(viewer->GetComponent<Engine::CanvasScaler>()->ReferenceResolution().y, 667);
}

TEST_F(ViewerTest, CameraSpaceTakesTheCameraServiceOfTheContextChain) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    // The camera is registered only in the parent context. The scene registers none, so its viewer
    // has to find it further up the chain.
    Context& project = MakeContext("Project", [camera](Context& c) { c.Register<Engine::Camera>().FromInstance(camera); },
                                   nullptr);
    ViewerProperties properties;  // the default render space: Camera
    // The distance counts only together with this flag, so both are set.
    properties.overridePlaneDistance = true;
    properties.planeDistance = 5;
    Context& scene = MakeViewerContext("Scene", {}, properties, &project);
    Engine::Canvas* canvas = Get<Viewer>(scene)->Canvas();
    EXPECT_EQ(canvas->GetRenderMode(), Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->WorldCamera(), camera);
    EXPECT_FLOAT_EQ(canvas->PlaneDistance(), 5);
}

TEST_F(ViewerTest, CameraSpaceWithoutACameraFailsTheViewersInitialisation) {
    // Differs from the fixture's own build mode, which is constructed with false, and lasts until
    // the end of this test.
    ContainerTest::BuildMode development{true};
    // The context has neither a camera nor a parent to ask. The exception leaves the helper before
    // it returns a context, so the whole call stands inside the check.
    EXPECT_THROW(MakeViewerContext("Scene", {}, ViewerProperties{}), ServiceResolutionException);
}

TEST_F(ViewerTest, ControllerWithoutAViewerFailsAtInjection) {
    // Registering a controller without a viewer succeeds. Only resolving it below, when its
    // dependencies are injected, fails.
    Context& context = MakeContext("Plain", [](Context& c) { AddPanel<1>(c); }, nullptr);
    EXPECT_THROW(Get<TestController<1>>(context), ServiceResolutionException);
}

}  // namespace
}  // namespace ViewsTest
