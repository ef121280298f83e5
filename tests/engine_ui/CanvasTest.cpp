// Canvases, the scaler, sorting, canvas groups, and the camera's world scale and screen conversions.

#include <gtest/gtest.h>

#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "UiTestSupport.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
using namespace UiTests;

namespace {

// Sets a screen size, builds canvases and cameras, and compares the resulting scale factors, world
// positions, draw order and group effects with figures worked out by hand. Screen size and
// hierarchy are the inputs. A new size reaches a canvas through a canvas pass, which a test either
// forces with ForceUpdateCanvases or gets from a step of the driver. Later tests build on the
// earlier figures: the factor that sizes a canvas also turns canvas units into screen pixels when
// points are converted through a camera.
struct CanvasTest : ::testing::Test {
    Testing::TestDriver driver;
};

TEST_F(CanvasTest, ScalerFiguresForTheDeviceSizes) {
    struct Case {
        int width, height;
        float factor;
        Vector2 canvasSize;
    };
    // Expand: the factor is the smaller of the two ratios to 375 x 812, so the whole reference area stays visible.
    const std::vector<Case> cases = {
        {1080, 2340, 2.88f, {375, 812.5f}},
        {1125, 2436, 3.0f, {375, 812}},
        {1536, 2048, 2048.0f / 812.0f, {609.0f, 812}},
        {750, 1334, 1334.0f / 812.0f, {456.5f, 812}},
        {2340, 1080, 1080.0f / 812.0f, {1759.33f, 812}},
    };
    Canvas* canvas = MakeScreenCanvas("canvas");
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        // Applies the new screen size now; the test runs no frames that would do it.
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas->ScreenToCanvasScale(), 1 / c.factor, 1e-5f) << c.width << "x" << c.height;
        // The tolerance covers expected widths that are rounded in the table, such as 456.5 for
        // 456.52.
        EXPECT_TRUE(Near(canvas->GetRectTransform()->Size(), c.canvasSize, 0.05f)) << c.width << "x" << c.height;
    }
}

TEST_F(CanvasTest, OtherScalerRules) {
    struct Case {
        const char* name;
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float weight;
        float factor;  // on a 1536 x 2048 screen
    };
    // The width ratio is 4.096 and the height ratio 2.522. Weight 0 takes the first, 1 the second,
    // and 0.5 their geometric mean, about 3.214, where a plain average would give 3.309. Shrink
    // takes the larger ratio, the opposite of Expand.
    const std::vector<Case> cases = {
        {"match width", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
         0, 1536.0f / 375.0f},
        {"match height", CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 2048.0f / 812.0f},
        {"halfway in log space", CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1536.0f / 375.0f * 2048.0f / 812.0f)},
        {"shrink", CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Shrink, 0,
         1536.0f / 375.0f},
        {"constant", CanvasScaler::ScaleMode::ConstantPixelSize, CanvasScaler::ScreenMatchMode::Expand, 0, 1.5f},
    };
    Screen::SetSize(1536, 2048);
    Canvas* canvas = MakeScreenCanvas("canvas");
    CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>();
    // Set once before the loop: the scaling modes must ignore it, and only the constant row may
    // show 1.5.
    scaler->SetConstantScaleFactor(1.5f);
    for (const Case& c : cases) {
        scaler->SetScaleMode(c.mode);
        scaler->SetScreenMatchMode(c.match);
        scaler->SetMatchWidthOrHeight(c.weight);
        // Read straight after the setters, with no forced pass or frame between, so a changed
        // setting has to take effect on its own.
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f) << c.name;
        EXPECT_NEAR(canvas->GetRectTransform()->Size().y, 2048 / c.factor, 0.01f) << c.name;
    }
    // A screen of no size does not make the factor zero.
    EXPECT_EQ(CanvasScaler::ReferenceFactor(0, 0), 1.0f);
}

TEST_F(CanvasTest, NestedCanvasesSortByOverrideLayerAndOrder) {
    SortingLayer::Add("UI");
    Canvas* a = MakeScreenCanvas("a");
    // Makes a canvas below another one. Layer and order are set even when override is false, so
    // that a test can show they are then ignored.
    auto nested = [](const char* name, Canvas* parent, bool override, const char* layer, int order) {
        RectTransform* rect = RectTransform::Create(name, parent->GetRectTransform());
        Canvas* canvas = rect->GetGameObject()->AddComponent<Canvas>();
        canvas->SetOverrideSorting(override);
        canvas->SetSortingLayerName(layer);
        canvas->SetSortingOrder(order);
        return canvas;
    };
    Canvas* b = nested("b", a, true, "Default", 5);
    Canvas* c = nested("c", a, false, "UI", 99);  // no override: draws inline with a
    Canvas* e = nested("e", b, true, "Default", -1);
    Canvas* d = MakeScreenCanvas("d");
    d->SetSortingLayerName("UI");
    Canvas* f = MakeScreenCanvas("f");  // same layer and order as a: after it in hierarchy order
    f->GetGameObject()->SetAsFirstSibling();

    // Layer decides first, then order, then place in the hierarchy. e leads with -1 although its
    // parent b has 5, so an overriding canvas is compared with all others and not only within its
    // parent. f and a tie, and f was made the first sibling. d comes last because its layer is
    // above Default. c draws with a and is not listed.
    EXPECT_EQ(Canvas::InSortingOrder(), (std::vector<Canvas*>{e, f, a, b, d}));
    // With no override, c reports the order and layer of a, not its own 99 and UI.
    EXPECT_EQ(c->EffectiveSortingOrder(), 0);
    EXPECT_EQ(c->EffectiveSortingLayerValue(), 0);
    EXPECT_EQ(d->EffectiveSortingLayerValue(), 1);
    GameObject* leaf = GameObject::Create("leaf", c->GetGameObject());
    EXPECT_EQ(Canvas::NearestAbove(leaf), c);
    // The nearest canvas and the sorting root differ here: the search for the root passes over c,
    // which does not override, and goes on to a.
    EXPECT_EQ(Canvas::SortingRootAbove(leaf), a);
    // The search includes the object itself, so an overriding canvas is its own sorting root.
    EXPECT_EQ(Canvas::SortingRootAbove(e->GetGameObject()), e);

    // Sorting orders are 16-bit; a disabled canvas is no longer listed and its nested canvases lose their parent.
    b->SetSortingOrder(40000);
    // The order is clamped to the 16-bit maximum; wrapping around would give -25536 and send the
    // canvas to the back.
    EXPECT_EQ(b->SortingOrder(), 32767);
    a->SetEnabled(false);
    EXPECT_TRUE(c->IsRootCanvas());
    const auto order = Canvas::InSortingOrder();
    EXPECT_EQ(std::count(order.begin(), order.end(), a), 0);
    // An unknown layer name falls back to id 0 instead of failing.
    EXPECT_EQ(SortingLayer::IdOf("Nowhere"), 0);
}

TEST_F(CanvasTest, OfTwoObjectsTheOneDrawnLaterCoversTheOther) {
    SortingLayer::Add("UI");
    Canvas* low = MakeScreenCanvas("low");
    Canvas* high = MakeScreenCanvas("high");  // same layer and order: drawn after low, its earlier sibling
    Canvas* top = MakeScreenCanvas("top");
    top->SetSortingLayerName("UI");
    top->GetGameObject()->SetAsFirstSibling();  // first in hierarchy, but its layer draws above Default
    // Returns the game object, since DrawsBelow compares game objects and not transforms.
    auto under = [](const char* name, Canvas* canvas) {
        return RectTransform::Create(name, canvas->GetRectTransform())->GetGameObject();
    };
    GameObject* first = under("first", low);
    GameObject* second = under("second", low);
    GameObject* firstChild = GameObject::Create("firstChild", first);
    // A nested canvas that overrides sorting draws in its own place: order 5 comes after every canvas at order 0.
    Canvas* overriding = under("overriding", low)->AddComponent<Canvas>();
    overriding->SetOverrideSorting(true);
    overriding->SetSortingOrder(5);
    // As first sibling it would draw before the others in low if it were inline, so only its order
    // of 5 can put it on top of them.
    overriding->GetGameObject()->SetAsFirstSibling();
    GameObject* inOverriding = under("inOverriding", overriding);
    // A nested canvas that does not override draws inline with its parent, whatever its own order.
    Canvas* nestedInline = under("inline", low)->AddComponent<Canvas>();
    nestedInline->SetSortingOrder(99);
    GameObject* inInline = under("inInline", nestedInline);
    GameObject* inHigh = under("inHigh", high);
    GameObject* inTop = under("inTop", top);
    GameObject* loose = GameObject::Create("loose");  // under no canvas

    struct Case {
        const char* step;
        GameObject* a;
        GameObject* b;
        // True when a is drawn before b, so that b covers it.
        bool below;
    };
    const std::vector<Case> cases = {
        {"earlier sibling", first, second, true},
        {"later sibling", second, first, false},
        {"a node before its children", first, firstChild, true},
        {"a child after its parent", firstChild, first, false},
        {"same order, later canvas", second, inHigh, true},
        {"later canvas over the earlier", inHigh, firstChild, false},
        {"overriding order over the same tree", second, inOverriding, true},
        {"overriding order over a later canvas", inHigh, inOverriding, true},
        {"inline nested canvas keeps its parent's order", inInline, inHigh, true},
        {"higher layer over a higher order", inOverriding, inTop, true},
        {"lower layer under", inTop, inOverriding, false},
        {"no canvas under every canvas", loose, first, true},
        {"a canvas over no canvas", first, loose, false},
        {"the same object", second, second, false},
        {"no object", nullptr, second, false},
    };
    // The relation is strict: an object is not below itself, and a null object is below nothing.
    // Swapped pairs in the table must give opposite answers.
    for (const Case& c : cases) EXPECT_EQ(Canvas::DrawsBelow(c.a, c.b), c.below) << c.step;
}

TEST_F(CanvasTest, CanvasGroupsCombineDownTheTree) {
    GameObject* top = GameObject::Create("top");
    CanvasGroup* g1 = top->AddComponent<CanvasGroup>();
    g1->SetAlpha(0.5f);
    GameObject* middle = GameObject::Create("middle", top);
    CanvasGroup* g2 = middle->AddComponent<CanvasGroup>();
    g2->SetAlpha(0.5f);
    g2->SetBlocksRaycasts(false);
    GameObject* leaf = GameObject::Create("leaf", middle);
    GameObject* island = GameObject::Create("island", middle);
    CanvasGroup* g3 = island->AddComponent<CanvasGroup>();
    // Cuts the island off from both groups above it: its alpha is 0.8 and not 0.8 x 0.25, and it
    // blocks raycasts although the group on middle does not.
    g3->SetIgnoreParentGroups(true);
    g3->SetAlpha(0.8f);
    g3->SetInteractable(false);
    GameObject* off = GameObject::Create("off", top);
    CanvasGroup* g4 = off->AddComponent<CanvasGroup>();
    g4->SetAlpha(0);
    g4->SetEnabled(false);

    struct Case {
        GameObject* node;
        float alpha;
        bool blocks, interactable;
    };
    // Alphas multiply down the tree, so the leaf has 0.5 x 0.5 = 0.25. One group that does not
    // block raycasts is enough to turn blocking off for what is below it.
    const std::vector<Case> cases = {
        {top, 0.5f, true, true},        {leaf, 0.25f, false, true}, {island, 0.8f, true, false},
        {off, 0.5f, true, true},  // a disabled group counts for nothing
    };
    for (const Case& c : cases) {
        const CanvasGroup::Effect effect = CanvasGroup::EffectiveFor(c.node);
        EXPECT_FLOAT_EQ(effect.alpha, c.alpha) << c.node->Name();
        EXPECT_EQ(effect.blocksRaycasts, c.blocks) << c.node->Name();
        EXPECT_EQ(effect.interactable, c.interactable) << c.node->Name();
    }
    // Alpha is clamped to 1, and NaN must not get through. NaN fails each ordered comparison, so a
    // clamp made of plain comparisons can let it pass.
    g1->SetAlpha(7);
    EXPECT_EQ(g1->Alpha(), 1);
    g1->SetAlpha(std::nanf(""));
    EXPECT_EQ(g1->Alpha(), 1);
}

TEST_F(CanvasTest, CameraCanvasMakes812CanvasUnitsTenWorldUnitsOnEveryScreen) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->GetTransform().localPosition = {3, -2, -10};
    Camera* camera = eye->AddComponent<Camera>();
    Canvas* canvas = MakeScreenCanvas("canvas", RenderMode::ScreenSpaceCamera);
    RectTransform* a = MakeRect("a", canvas->GetRectTransform(), {});
    RectTransform* b = MakeRect("b", canvas->GetRectTransform(), {.position = {0, 812}});
    // 812 canvas units are 10 world units, so one world unit is 81.2 canvas units and this cell
    // lies 0.75 world units from a.
    RectTransform* cell = MakeRect("cell", canvas->GetRectTransform(), {.position = {0.75f * 81.2f, 0}});
    // Naming the pair type in the first element lets the others be written as bare braces.
    for (auto [w, h] : {std::pair{1125, 2436}, {1536, 2048}, {1080, 2340}, {750, 1334}}) {
        Screen::SetSize(w, h);
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(Camera::Main(), camera);
        // The scale stays at 1 / 81.2 even on 1080 x 2340, where the canvas is 812.5 units high;
        // the world size of a canvas unit does not depend on the screen.
        EXPECT_NEAR(canvas->GetRectTransform()->LossyScale().x, 1 / 81.2f, 1e-6f) << w << "x" << h;
        EXPECT_NEAR(b->Position().y - a->Position().y, 10, 1e-4f) << w << "x" << h;
        const Vector3 d = cell->Position() - a->Position();
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 0.75f, 1e-5f) << w << "x" << h;
        // The canvas sits plane distance in front of the camera and fills its view.
        EXPECT_TRUE(Near(canvas->GetRectTransform()->Position(), {3, -2, 90}));
        // Corner 2 is the top right one. It has to land on the far corner of the screen, and z
        // carries the distance from the camera, here the plane distance of 100.
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(canvas->GetRectTransform()->GetWorldCorners()[2]),
                         {static_cast<float>(w), static_cast<float>(h), 100}, 0.01f));
        const Vector3 world{4.5f, 1.25f, 7};
        // The round trip works because the screen point keeps the depth in z: the camera is at z =
        // -10 and the point at 7, so it is 17 away.
        EXPECT_TRUE(Near(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world));
    }
}

TEST_F(CanvasTest, ScreenPointToLocalPointThroughACameraAtTwoScales) {
    GameObject* eye = GameObject::Create("Main Camera");
    Camera* camera = eye->AddComponent<Camera>();
    Canvas* canvas = MakeScreenCanvas("canvas", RenderMode::ScreenSpaceCamera);
    RectTransform* target = MakeRect("target", canvas->GetRectTransform(), {.size = {100, 60}, .position = {50, 100}});
    target->SetLocalAngleZ(90);
    for (auto [w, h, factor] : {std::tuple{1125, 2436, 3.0f}, {1536, 2048, 2048.0f / 812.0f}}) {
        Screen::SetSize(w, h);
        Canvas::ForceUpdateCanvases();
        const Vector2 centre = RectTransformUtility::WorldToScreenPoint(camera, target->Position());
        // The target's centre is 50, 100 canvas units from the screen's centre.
        EXPECT_TRUE(Near(centre, {w / 2.0f + 50 * factor, h / 2.0f + 100 * factor}, 0.01f)) << w;
        // Starts at values that match no expected result, so a call that left it unwritten would
        // be noticed.
        Vector2 local{-1, -1};
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(target, centre + Vector2{0, 30 * factor},
                                                                           camera, local));
        // 30 canvas units up the screen is 30 along the target's -x (it is turned a quarter).
        EXPECT_TRUE(Near(local, {30, 0}, 0.01f)) << w;
        // The quarter turn points the target's x axis up the screen, so its 100 x 60 area appears
        // 60 wide and 100 high. 45 units up is within the half height of 50, while 45 units to the
        // right is beyond the half width of 30.
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(target, centre + Vector2{0, 45 * factor},
                                                                       camera));
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(target, centre + Vector2{45 * factor, 0},
                                                                        camera));
    }
    // An overlay canvas: screen points are world points; a rectangle seen edge-on is never hit.
    Canvas* overlay = MakeScreenCanvas("overlay");
    RectTransform* button = MakeRect("button", overlay->GetRectTransform(), {});
    Vector2 local;
    // With no camera the point is taken as it is. The screen is still 1536 x 2048, so 10 pixels
    // right of the centre are 10 / 2.522 = 3.97 canvas units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        button, {Screen::Width() / 2.0f + 10, Screen::Height() / 2.0f}, nullptr, local));
    EXPECT_TRUE(Near(local, {10 / overlay->ScaleFactor(), 0}));
    // A quarter turn about x lays the rectangle's plane along the line of sight, so the point has
    // no place on it and the call returns false.
    button->SetLocalRotation(Quaternion{0.7071068f, 0, 0, 0.7071068f});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {1, 1}, nullptr, local));
}

TEST_F(CanvasTest, CameraCanvasWithoutACameraDrawsOverTheScreen) {
    Screen::SetSize(750, 1334);
    Canvas* canvas = MakeScreenCanvas("canvas", RenderMode::ScreenSpaceCamera);
    // Without a camera one world unit is one pixel, which puts the canvas at the middle of the
    // screen: 750 / 2 and 1334 / 2.
    EXPECT_TRUE(Near(canvas->GetRectTransform()->Position(), {375, 667, 0}));
    // A camera made later is picked up by the next frame's pass, and moving it moves the canvas.
    GameObject* eye = GameObject::Create("Main Camera");
    eye->AddComponent<Camera>();
    // The frame's own canvas pass does the work here, with no forced update. The canvas moves from
    // pixel positions to 100 in front of the camera at the origin.
    driver.Step();
    EXPECT_TRUE(Near(canvas->GetRectTransform()->Position(), {0, 0, 100}));
    eye->GetTransform().localPosition = {1, 2, 0};
    driver.Step();
    EXPECT_TRUE(Near(canvas->GetRectTransform()->Position(), {1, 2, 100}));

    // A screen of no size leaves the canvas where it was.
    const Vector3 scale = canvas->GetRectTransform()->LossyScale();
    Screen::SetSize(0, 0);
    driver.Step();
    EXPECT_TRUE(Near(canvas->GetRectTransform()->LossyScale(), scale, 1e-6f));
    // Still the size for 750 x 1334: the factor is 1334 / 812 = 1.643, which gives 456.5 x 812.
    EXPECT_TRUE(Near(canvas->GetRectTransform()->Size(), {750 / (1334 / 812.0f), 812}, 0.01f));
}

}  // namespace
