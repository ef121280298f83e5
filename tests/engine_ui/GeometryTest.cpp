// Rect transform geometry: placement in the parent, world corners under rotation and scale, nested canvases,
// re-parenting, offsets and relative bounds.

#include <gtest/gtest.h>

#include "Engine/Ui/Canvas.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Ui/RectTransform.h"
#include "UiTestSupport.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
using namespace UiTests;

namespace {

// Checks where rectangles land in world space, and what they report back, as anchors, pivots,
// scales, angles, parents or scenes change. The fixture sets up a driver and then one root
// rectangle; tests hang further rectangles below it or below a canvas, and compare corners, sizes
// and bounds with hand-worked numbers through Near. Reads give current values without a frame in
// between. The driver has to step where a new screen size or a scene load is to take effect.
struct GeometryTest : ::testing::Test {
    Testing::TestDriver driver;
    // A 200 x 100 root rectangle centred on the world origin: its rectangle spans (-100, -50) to (100, 50).
    RectTransform* parent = MakeRect("parent", nullptr, {.size = {200, 100}});
};

TEST_F(GeometryTest, PlacementGivesTheWorldCorners) {
    struct Case {
        const char* name;
        // The braced values run anchor min, anchor max, pivot, size delta, anchored position. In
        // the first row the pivot lands at the parent's corner (-100, -50) plus (5, 5), which is
        // (-95, -45).
        Placement placement;
        float angleZ;
        Vector3 scale;
        std::array<Vector3, 4> corners;  // bottom-left, top-left, top-right, bottom-right
    };
    // With equal anchors the size delta is the size itself; with spread anchors it is added to
    // their span, so -20 across the 200 wide parent leaves 180. Scale and rotation act about the
    // pivot: a quarter turn takes (x, y) to (-y, x), so the top-left corner (0, 10) lands at (-10,
    // 0) and keeps its index.
    const std::vector<Case> cases = {
        {"bottom-left anchor and pivot", {{0, 0}, {0, 0}, {0, 0}, {20, 10}, {5, 5}}, 0, {1, 1, 1},
         {Vector3{-95, -45, 0}, {-95, -35, 0}, {-75, -35, 0}, {-75, -45, 0}}},
        {"stretched, inset by the size delta", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}}, 0, {1, 1, 1},
         {Vector3{-90, -45, 0}, {-90, 45, 0}, {90, 45, 0}, {90, -45, 0}}},
        {"top-right anchor and pivot", {{1, 1}, {1, 1}, {1, 1}, {30, 20}, {-10, -5}}, 0, {1, 1, 1},
         {Vector3{60, 25, 0}, {60, 45, 0}, {90, 45, 0}, {90, 25, 0}}},
        {"stretched horizontally only", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {0, 0}}, 0, {1, 1, 1},
         {Vector3{-100, 0, 0}, {-100, 10, 0}, {100, 10, 0}, {100, 0, 0}}},
        {"turned a quarter about its pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {0, 0}}, 90, {1, 1, 1},
         {Vector3{0, 0, 0}, {-10, 0, 0}, {-10, 20, 0}, {0, 20, 0}}},
        {"scaled unevenly about its centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 10}, {10, 0}}, 0,
         {2, 0.5f, 1}, {Vector3{-10, -2.5f, 0}, {-10, 2.5f, 0}, {30, 2.5f, 0}, {30, -2.5f, 0}}},
        {"turned half and mirrored in x", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {0, 0}}, 180, {-1, 1, 1},
         {Vector3{0, 0, 0}, {0, -10, 0}, {20, -10, 0}, {20, 0, 0}}},
    };
    for (const Case& c : cases) {
        RectTransform* rect = MakeRect(c.name, parent, c.placement);
        rect->SetLocalAngleZ(c.angleZ);
        rect->SetLocalScale(c.scale);
        EXPECT_TRUE(Near(rect->GetWorldCorners(), c.corners)) << c.name;
    }
}

TEST_F(GeometryTest, NestedCanvasesFollowTheRootCanvasScale) {
    Screen::SetSize(400, 200);
    GameObject* rootObject = GameObject::Create("root");
    Canvas* root = rootObject->AddComponent<Canvas>();
    // Two pixels per canvas unit: the 400 x 200 screen gives a 200 x 100 root rectangle, while
    // world corners stay in pixels.
    root->SetScaleFactor(2);
    RectTransform* nestedRect = MakeRect("nested", root->GetRectTransform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}});
    Canvas* nested = nestedRect->GetGameObject()->AddComponent<Canvas>();
    // Ten units at factor 2 cover 20 pixels, so the badge starts at 400 - 20 = 380 and 200 - 20 =
    // 180. A factor applied again by the nested canvas would make it 40 wide.
    RectTransform* badge = MakeRect("badge", nestedRect, {{1, 1}, {1, 1}, {1, 1}, {10, 10}});

    EXPECT_TRUE(root->IsRootCanvas());
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->ScaleFactor(), 2);
    EXPECT_TRUE(Near(root->GetRectTransform()->Size(), {200, 100}));
    EXPECT_TRUE(Near(nestedRect->GetWorldCorners(),
                     {Vector3{0, 0, 0}, {0, 200, 0}, {400, 200, 0}, {400, 0, 0}}));
    EXPECT_TRUE(Near(badge->GetWorldCorners(), {Vector3{380, 180, 0}, {380, 200, 0}, {400, 200, 0}, {400, 180, 0}}));
    EXPECT_EQ(Canvas::NearestAbove(badge->GetGameObject()), nested);

    // The screen turns: the root takes the new size in the next frame and the nested rectangles follow.
    Screen::SetSize(200, 400);
    driver.Step();
    EXPECT_TRUE(Near(badge->GetWorldCorners(), {Vector3{180, 380, 0}, {180, 400, 0}, {200, 400, 0}, {200, 380, 0}}));
}

TEST_F(GeometryTest, ReparentingKeepingTheWorldPositionLeavesTheCornersInPlace) {
    struct Case {
        const char* name;
        Vector3 fromScale;
        float fromAngle;
        Vector3 toScale;
        float toAngle;
    };
    // Uneven scales come with zero angles, and turns with even scales. An uneven scale above a
    // relative turn shears the child, which a position, an angle and a scale can't express, so its
    // corners could not be held.
    const std::vector<Case> cases = {
        {"uneven scales", {2, 3, 1}, 0, {4, 0.5f, 1}, 0},
        {"turned and scaled evenly", {2, 2, 1}, 30, {0.5f, 0.5f, 1}, -45},
    };
    for (const Case& c : cases) {
        RectTransform* from = MakeRect("from", parent, {.position = {30, -10}});
        from->SetLocalScale(c.fromScale);
        from->SetLocalAngleZ(c.fromAngle);
        RectTransform* to = MakeRect("to", parent, {.pivot = {0, 1}, .position = {-40, 25}});
        to->SetLocalScale(c.toScale);
        to->SetLocalAngleZ(c.toAngle);
        RectTransform* child = MakeRect("child", from, {.pivot = {0.25f, 0.5f}, .size = {40, 20}, .position = {7, 3}});
        const auto before = child->GetWorldCorners();

        // Holding the corners takes a new local scale and angle: 2 / 4 = 0.5 by 3 / 0.5 = 6 in the
        // first row, 2 / 0.5 = 4 and 30 - (-45) = 75 degrees in the second.
        child->SetParent(to, true);
        EXPECT_EQ(child->ParentRect(), to) << c.name;
        EXPECT_TRUE(Near(child->GetWorldCorners(), before, 2e-3f)) << c.name;
        // The anchored position is what now puts it there.
        const Vector2 anchored = child->AnchoredPosition();
        child->SetAnchoredPosition(anchored);
        EXPECT_TRUE(Near(child->GetWorldCorners(), before, 2e-3f)) << c.name;

        // Without keeping the world position the local placement stays and the corners move with the parent.
        child->SetParent(from, false);
        EXPECT_TRUE(Near(child->AnchoredPosition(), anchored)) << c.name;
        EXPECT_TRUE(Near(child->SizeDelta(), {40, 20})) << c.name;
    }
}

TEST_F(GeometryTest, OffsetsAnchoredPositionAndDirectLocalWritesAgree) {
    RectTransform* rect = MakeRect("stretched", parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}});
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    EXPECT_TRUE(Near(rect->OffsetMin(), {10, 20}));
    EXPECT_TRUE(Near(rect->OffsetMax(), {-30, -40}));
    // Offsets are measured from the anchors to the lower-left and upper-right corners: 200 - 10 -
    // 30 = 160 wide, 100 - 20 - 40 = 40 high.
    EXPECT_TRUE(Near(rect->Size(), {160, 40}));
    EXPECT_TRUE(Near(rect->GetWorldCorners()[0], {-90, -30, 0}));
    EXPECT_TRUE(Near(rect->GetWorldCorners()[2], {70, 10, 0}));

    // Moving both offsets by the same amount (a safe-area shift) moves the rectangle and keeps its size.
    rect->SetOffsetMin(rect->OffsetMin() + Vector2{0, 15});
    // Until this second write the height is 25, since the lower edge has moved up and the upper
    // edge has not.
    rect->SetOffsetMax(rect->OffsetMax() + Vector2{0, 15});
    EXPECT_TRUE(Near(rect->Size(), {160, 40}));
    EXPECT_TRUE(Near(rect->GetWorldCorners()[0], {-90, -15, 0}));

    // A write to the object's local position (as a tween of positions makes) is read back as the anchored position.
    RectTransform* pinned = MakeRect("pinned", parent, {{1, 0}, {1, 0}, {1, 0}, {20, 20}, {-5, 5}});
    // The anchor is the parent's lower-right corner (100, -50), so (95, -40) reads back as (-5,
    // 10).
    pinned->GetGameObject()->GetTransform().localPosition = {95, -40, 0};
    EXPECT_TRUE(Near(pinned->AnchoredPosition(), {-5, 10}));
    pinned->SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(pinned->AnchoredPosition(), {-100, 50}));
}

TEST_F(GeometryTest, ResizingAParentKeepsItsChildrenAnchored) {
    RectTransform* right = MakeRect("right", parent, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {20, 20}, {-10, 0}});
    RectTransform* fill = MakeRect("fill", parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}});
    RectTransform* inner = MakeRect("inner", fill, {{0, 1}, {0, 1}, {0, 1}, {5, 5}});
    // The pivot stays at the origin, so the parent now spans (-150, -100) to (150, 100).
    // Point-anchored children keep their size; the stretched one becomes 300 - 10 = 290 by 200 -
    // 10 = 190.
    parent->SetSizeDelta({300, 200});
    EXPECT_TRUE(Near(right->GetWorldCorners()[2], {140, 10, 0})) << "10 from the right edge of the wider parent";
    EXPECT_TRUE(Near(fill->Size(), {290, 190}));
    EXPECT_TRUE(Near(inner->GetWorldCorners()[1], {-145, 95, 0})) << "grandchild at the top-left of the stretched fill";
    EXPECT_TRUE(Near(right->AnchoredPosition(), {-10, 0}));
    // The pivot keeps its place and the rectangle shifts to span (0, 0) to (300, 200), which
    // carries the child's corner by (150, 100) from (140, 10) to (290, 110).
    parent->SetPivot({0, 0});
    EXPECT_TRUE(Near(right->GetWorldCorners()[2], {290, 110, 0})) << "a pivot change moves the rectangle over it";
}

TEST_F(GeometryTest, RelativeBoundsCoverTheActiveDescendants) {
    RectTransform* card = MakeRect("card", parent, {.size = {40, 20}, .position = {10, 20}});
    // With its pivot at its own lower-left corner the badge hangs outside the card's corner (30,
    // 30) and pushes the bounds out to (40, 40).
    MakeRect("badge", card, {{1, 1}, {1, 1}, {0, 0}, {10, 10}});
    RectTransform* hidden = MakeRect("hidden", card, {.size = {10, 10}, .position = {500, 500}});
    hidden->GetGameObject()->SetActive(false);

    const Bounds bounds = RectTransform::CalculateRelativeRectTransformBounds(parent, card);
    EXPECT_TRUE(Near(bounds.Min(), {-10, 10, 0}));
    EXPECT_TRUE(Near(bounds.Max(), {40, 40, 0}));

    // In a scaled and moved space the same bounds come out in that space's units.
    parent->SetLocalScale(2);
    parent->SetLocalPosition({100, 0, 0});
    const Bounds again = RectTransform::CalculateRelativeRectTransformBounds(parent, card);
    EXPECT_TRUE(Near(again.center, bounds.center));
    EXPECT_TRUE(Near(again.extents, bounds.extents));
    const Bounds own = RectTransform::CalculateRelativeRectTransformBounds(card);
    EXPECT_TRUE(Near(own.Min(), {-20, -10, 0}));
    EXPECT_TRUE(Near(own.Max(), {30, 20, 0}));
    EXPECT_EQ(RectTransform::CalculateRelativeRectTransformBounds(parent, nullptr), Bounds{});
}

TEST_F(GeometryTest, SiblingOrderAndActivityOfNodes) {
    RectTransform* a = MakeRect("a", parent, {});
    RectTransform* b = MakeRect("b", parent, {});
    RectTransform* c = MakeRect("c", parent, {});
    // The order goes from a b c to c a b, then c b a, then b c a.
    c->SetAsFirstSibling();
    a->SetAsLastSibling();
    b->SetSiblingIndex(0);
    ASSERT_EQ(parent->ChildCount(), 3u);
    EXPECT_EQ(parent->GetChild(0), b);
    EXPECT_EQ(parent->GetChild(1), c);
    EXPECT_EQ(parent->GetChild(2), a);
    parent->GetGameObject()->SetActive(false);
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(a->GetGameObject()->ActiveInHierarchy());
}

TEST_F(GeometryTest, TemplatesKeptCanvasesAndDestroyedNodes) {
    SceneManager::RegisterScene("Next", [](const Scene&) {});
    Canvas* kept = MakeScreenCanvas("kept");
    Object::DontDestroyOnLoad(kept);
    const TemplatePtr badge = MakeTemplate("Badge", [](GameObject* parent) {
        RectTransform* rect = MakeRect("Badge", RectTransform::Of(parent), {{1, 1}, {1, 1}, {1, 1}, {30, 20}, {-4, -4}});
        return rect->GetGameObject();
    });
    RectTransform* made = RectTransform::Of(badge->Instantiate(kept->GetGameObject()));
    ASSERT_NE(made, nullptr);
    const Vector2 canvasSize = kept->GetRectTransform()->Size();
    // The canvas space has its origin in the middle, so the left edge is half the width less the
    // inset 4 and the width 30; the bottom edge is half the height less 4 and 20.
    EXPECT_TRUE(Near(RectIn(kept->GetRectTransform(), made),
                     Rect{canvasSize.x / 2 - 34, canvasSize.y / 2 - 24, 30, 20}));
    // The load destroys the root rectangle but can't clear the fixture's raw pointer, so the check
    // uses a weak handle, and parent must not be touched after the step.
    WeakHandle<RectTransform> leftBehind(parent);
    SceneManager::LoadScene("Next");
    driver.Step();
    EXPECT_FALSE(leftBehind) << "the scene's rectangles are gone";
    ASSERT_NE(kept->GetRectTransform(), nullptr);
    EXPECT_EQ(kept->GetGameObject()->SceneName(), "DontDestroyOnLoad");
    EXPECT_EQ(made->ParentRect(), kept->GetRectTransform());
    WeakHandle<RectTransform> handle(made);
    // This clears the handle at once, without a frame in between.
    Object::DestroyImmediate(made->GetGameObject());
    EXPECT_FALSE(handle);
    driver.Step();
}

}  // namespace
