// Layout groups, fitters and layout elements, the rebuild queue and the frame's layout pass.

#include <gtest/gtest.h>

#include "Engine/Ui/Layout.h"
#include "Engine/Ui/LayoutFitters.h"
#include "Engine/Ui/LayoutGroups.h"
#include "UiTestSupport.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
using namespace UiTests;

namespace {

// Checks the sizes and positions that layout groups, fitters and layout elements give to children,
// and when that work is done. Tests add components to the fixture's panel or to nodes below it,
// step the driver so that the frame's layout pass runs, and read the results through FromTopLeft.
// A changed setting marks its layout for a rebuild, and the positions stay as they were until a
// frame or a forced update handles the mark. Size queries through LayoutUtility need no frame.
// Later steps in a test build on the settings and sizes left by earlier ones.
struct LayoutTest : ::testing::Test {
    Testing::TestDriver driver;
    RectTransform* panel = MakeRect("panel", nullptr, {.size = {300, 400}});

    std::vector<RectTransform*> AddChildren(RectTransform* parent, int count, Vector2 size = {10, 10}) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(MakeRect("child" + std::to_string(i), parent, {.size = size}));
        }
        return out;
    }
    // The child's rectangle in the panel's space, measured from the panel's top-left corner, y growing downwards.
    Rect FromTopLeft(const RectTransform* child) const {
        // Both rectangles are in the panel's own space with y upwards, so the distance between the
        // top edges gives the downward y. A 10 x 10 child in the top-left corner of the 300 x 400
        // panel has its top at 200, as the panel does, and yields 0.
        const Rect r = RectIn(panel, child);
        const Rect p = panel->GetRect();
        return {r.x - p.x, p.yMax() - r.yMax(), r.width, r.height};
    }
};

TEST_F(LayoutTest, GridPlacesChildrenInSiblingOrderByConstraintCornerAndAxis) {
    using G = GridLayoutGroup;
    struct Case {
        const char* name;
        G::Constraint constraint;
        int count;
        G::Corner corner;
        G::StartAxis axis;
        std::vector<std::pair<int, int>> cells;  // column, row of each child in sibling order
    };
    // Padding leaves 300 - 20 = 280 of width; two columns take 210 and three would take 320, so
    // the flexible grid settles on two. The start corner decides which cell is filled first, while
    // the block stays at the upper left: from the lower left, the first child goes to row 2.
    const std::vector<Case> cases = {
        {"two fixed columns: 2 x 3 row by row from the top left", G::Constraint::FixedColumnCount, 2,
         G::Corner::UpperLeft, G::StartAxis::Horizontal, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}},
        {"two fixed rows", G::Constraint::FixedRowCount, 2, G::Corner::UpperLeft, G::StartAxis::Horizontal,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {"three fixed columns filled column by column", G::Constraint::FixedColumnCount, 3, G::Corner::UpperLeft,
         G::StartAxis::Vertical, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
        {"flexible: as many columns as fit (two)", G::Constraint::Flexible, 1, G::Corner::UpperLeft,
         G::StartAxis::Horizontal, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}},
        {"from the upper right", G::Constraint::FixedColumnCount, 2, G::Corner::UpperRight, G::StartAxis::Horizontal,
         {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 2}, {0, 2}}},
        {"from the lower left", G::Constraint::FixedColumnCount, 2, G::Corner::LowerLeft, G::StartAxis::Horizontal,
         {{0, 2}, {1, 2}, {0, 1}, {1, 1}, {0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        RectTransform* host = MakeRect(c.name, panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}});
        auto* grid = host->GetGameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 5});
        grid->SetPadding({.left = 20, .right = 0, .top = 30, .bottom = 0});
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(c.count);
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        const auto children = AddChildren(host, 6);
        driver.Step();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const auto [column, row] = c.cells[i];
            const Rect r = FromTopLeft(children[i]);
            // One column step is the cell 100 plus the spacing 10; one row step is 50 + 5.
            EXPECT_NEAR(r.x, 20 + column * 110, 1e-3f) << c.name << " child " << i;
            EXPECT_NEAR(r.y, 30 + row * 55, 1e-3f) << c.name << " child " << i;
            EXPECT_NEAR(r.width, 100, 1e-3f) << c.name;
            EXPECT_NEAR(r.height, 50, 1e-3f) << c.name;
        }
        host->GetGameObject()->SetActive(false);
    }
}

TEST_F(LayoutTest, GridFollowsSiblingOrderAndSkipsHiddenAndIgnoredChildren) {
    auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    const auto children = AddChildren(panel, 4);
    driver.Step();
    // The sibling order is now 3, 0, 1, 2. With 1 hidden and 2 ignored, child 3 takes the first
    // cell and child 0 the second, at x = 100.
    children[3]->SetAsFirstSibling();
    children[1]->GetGameObject()->SetActive(false);
    children[2]->GetGameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    children[2]->SetAnchoredPosition({7, 7});
    driver.Step();
    EXPECT_NEAR(FromTopLeft(children[3]).x, 0, 1e-3f);
    EXPECT_NEAR(FromTopLeft(children[0]).x, 100, 1e-3f);
    EXPECT_TRUE(Near(children[2]->AnchoredPosition(), {7, 7})) << "an ignored child is left alone";
}

TEST_F(LayoutTest, GridAlignmentPlacesTheBlockOfCellsInTheSpareSpace) {
    auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    grid->SetPadding({.left = 20, .right = 0, .top = 0, .bottom = 40});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    const auto children = AddChildren(panel, 3);
    driver.Step();
    // The block is 210 x 110; the spare 70 x 250 is split around it, the padding kept on its side.
    EXPECT_TRUE(Near(FromTopLeft(children[0]), Rect{55, 125, 100, 50}));
    // Half the spare space goes before the block, so x is 20 + 35 = 55 and y is 125; the third
    // child opens the second row, 50 + 10 lower.
    EXPECT_TRUE(Near(FromTopLeft(children[2]), Rect{55, 185, 100, 50}));
    grid->SetChildAlignment(TextAnchor::LowerRight);
    driver.Step();
    // Here the whole spare comes first: 20 + 70 + 110 = 200 for the second column. The block ends
    // at 250 + 110 = 360, leaving the bottom padding of 40.
    EXPECT_TRUE(Near(FromTopLeft(children[1]), Rect{200, 250, 100, 50}));
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareSpaceWhenExpanding) {
    panel->SetSizeDelta({400, 100});
    auto* row = panel->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({10, 10, 10, 10});
    row->SetSpacing(10);
    const auto children = AddChildren(panel, 3, {50, 50});
    // The inner width 380 less two gaps of 10 leaves 360, or 120 for each child. The children's
    // own 50 x 50 plays no part, because the group controls their sizes.
    driver.Step();
    for (int i = 0; i < 3; ++i) {
        const Rect r = FromTopLeft(children[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(r.x, 10 + i * 130, 1e-3f) << i;
        EXPECT_NEAR(r.width, 120, 1e-3f) << i;
        EXPECT_NEAR(r.y, 10, 1e-3f) << i;
        EXPECT_NEAR(r.height, 80, 1e-3f) << i;
    }
    // A preferred width is given first; what is left is shared by the flexible weights.
    children[0]->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(60);
    driver.Step();
    // The preferred 60 leaves 300 to share, 100 for each child: the first gets 160 and the next
    // starts at 10 + 160 + 10 = 180.
    EXPECT_NEAR(FromTopLeft(children[0]).width, 160, 1e-3f);
    EXPECT_NEAR(FromTopLeft(children[1]).x, 180, 1e-3f);
    EXPECT_NEAR(FromTopLeft(children[2]).width, 100, 1e-3f);

    // Not controlling sizes: the children keep theirs and sit at the start of their share.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildAlignment(TextAnchor::MiddleLeft);
    // The earlier passes wrote their own sizes into the children, so the 50 x 50 has to be set
    // again before the group reads it.
    for (auto* c : children) c->SetSizeDelta({50, 50});
    driver.Step();
    EXPECT_NEAR(FromTopLeft(children[1]).width, 50, 1e-3f);
    // Three widths of 50 leave 210, so a share is 50 + 70 = 120 and the second begins at 10 + 120
    // + 10 = 140. The preferred 60 no longer counts. Vertically, 10 + (80 - 50) / 2 = 25.
    EXPECT_NEAR(FromTopLeft(children[1]).x, 140, 1e-3f);
    EXPECT_NEAR(FromTopLeft(children[1]).y, 25, 1e-3f);

    // Flexible weights share the spare space in proportion, without forced expansion.
    row->SetChildForceExpandWidth(false);
    row->SetChildControlWidth(true);
    children[0]->GetComponent<LayoutElement>()->SetFlexibleWidth(1);
    children[2]->GetGameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(3);
    driver.Step();
    // After the preferred 60, the remaining 300 is split 1 to 3 into 75 and 225. The middle child
    // has neither a preferred width nor a weight and gets 0.
    EXPECT_NEAR(FromTopLeft(children[0]).width, 60 + 75, 1e-3f);
    EXPECT_NEAR(FromTopLeft(children[1]).width, 0, 1e-3f);
    EXPECT_NEAR(FromTopLeft(children[2]).width, 225, 1e-3f);
}

TEST_F(LayoutTest, ContentSizeFitterWrapsAVerticalGroup) {
    // Anchored and pivoted at the panel's top edge, the content grows downwards when its height
    // changes, so the offsets checked below count from a fixed top.
    RectTransform* content = MakeRect("content", panel, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}});
    auto* column = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(5);
    column->SetPadding({0, 0, 10, 10});
    column->SetChildForceExpandHeight(false);
    content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> items;
    for (float height : {40.0f, 50.0f, 60.0f}) {
        RectTransform* item = MakeRect("item", content, {});
        item->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(height);
        items.push_back(item);
    }
    driver.Step();
    // Padding 10 + 10, heights 40 + 50 + 60 and two gaps of 5 add up to 180.
    EXPECT_NEAR(content->Size().y, 180, 1e-3f);
    EXPECT_NEAR(content->Size().x, 300, 1e-3f) << "the width stays with the anchors";
    EXPECT_NEAR(FromTopLeft(items[1]).y, 55, 1e-3f);
    EXPECT_NEAR(FromTopLeft(items[2]).y, 110, 1e-3f);
    EXPECT_NEAR(FromTopLeft(items[2]).width, 300, 1e-3f);

    RectTransform* more = MakeRect("more", content, {});
    more->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(20);
    driver.Step();
    // A new item adds its height and one gap, 20 + 5; hiding the first takes away 40 + 5, which
    // gives 160.
    EXPECT_NEAR(content->Size().y, 205, 1e-3f);
    items[0]->GetGameObject()->SetActive(false);
    driver.Step();
    EXPECT_NEAR(content->Size().y, 160, 1e-3f);
    EXPECT_NEAR(FromTopLeft(items[1]).y, 10, 1e-3f);
}

TEST_F(LayoutTest, DisabledGridKeepsThePositionsItLastSet) {
    auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    const auto children = AddChildren(panel, 4);
    driver.Step();
    std::vector<Rect> placed;
    for (auto* c : children) placed.push_back(FromTopLeft(c));

    grid->SetEnabled(false);
    grid->SetCellSize({30, 30});
    children[3]->SetAsFirstSibling();
    RectTransform* late = MakeRect("late", panel, {.size = {10, 10}});
    // The panel grows about its centre, so its top-left corner moves by 10 on both axes. The
    // placed children keep their distance from that corner even with the grid off.
    panel->SetSizeDelta({320, 420});
    driver.Step();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Rect now = FromTopLeft(children[i]);
        EXPECT_TRUE(Near(Vector2{now.x, now.y}, Vector2{placed[i].x, placed[i].y})) << "child " << i;
        EXPECT_TRUE(Near(Vector2{now.width, now.height}, Vector2{placed[i].width, placed[i].height})) << "child " << i;
    }
    EXPECT_TRUE(Near(late->AnchoredPosition(), {0, 0})) << "a child added meanwhile is not placed";

    grid->SetEnabled(true);
    driver.Step();
    // Enabling the grid brings in the changes made meanwhile: cells of 30, with child 3 first and
    // child 0 beside it at x = 30.
    EXPECT_NEAR(FromTopLeft(children[3]).width, 30, 1e-3f);
    EXPECT_NEAR(FromTopLeft(children[0]).x, 30, 1e-3f);
}

TEST_F(LayoutTest, ForcedRebuildAndForcedCanvasUpdateActAtOnce) {
    auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
    const auto children = AddChildren(panel, 2);
    // No frame has run yet; the forced rebuild alone places the second cell at x = 100.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_NEAR(FromTopLeft(children[1]).x, 100, 1e-3f);

    grid->SetCellSize({40, 40});
    EXPECT_NEAR(FromTopLeft(children[1]).x, 100, 1e-3f) << "marked, not yet rebuilt";
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 1u);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_NEAR(FromTopLeft(children[1]).x, 40, 1e-3f);

    grid->SetSpacing({5, 5});
    // Unlike the forced rebuild, this call names no rectangle; it works off the queue and leaves
    // it empty.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(FromTopLeft(children[1]).x, 45, 1e-3f);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);
}

TEST_F(LayoutTest, TheFramePassRebuildsOnlyWhatChanged) {
    RectTransform* left = MakeRect("left", panel, {});
    RectTransform* right = MakeRect("right", panel, {});
    auto* leftRow = left->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    // With width control on, the row would set the leaf widths itself, and the size changes below
    // could not shift their neighbours.
    leftRow->SetChildControlWidth(false);
    right->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    const auto leaves = AddChildren(left, 3, {10, 10});
    AddChildren(right, 3);
    driver.Step();
    // The first step has dealt with the marks from building the tree, so the counts below are
    // measured from a settled state.
    const auto rebuilds = LayoutRebuilder::RebuildCount();
    const auto busy = LayoutRebuilder::BusyPassCount();

    driver.Step(5);
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), rebuilds) << "nothing changed, nothing rebuilt";
    EXPECT_EQ(LayoutRebuilder::BusyPassCount(), busy);

    // A leaf's size feeds its group's layout: that group alone is rebuilt, once.
    const float before = FromTopLeft(leaves[2]).x;
    leaves[0]->SetSizeDelta({40, 10});
    leaves[0]->SetSizeDelta({30, 10});
    driver.Step();
    // Two writes to the same leaf before the frame end in one rebuild, and the right group adds
    // none.
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), rebuilds + 1);
    EXPECT_GT(FromTopLeft(leaves[2]).x, before);
    driver.Step(3);
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), rebuilds + 1) << "the layout's own changes mark nothing";

    // A leaf moved by hand is not a layout change.
    leaves[1]->SetAnchoredPosition({3, 3});
    driver.Step();
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), rebuilds + 1);

    // Destroying a child closes the gap in the next frame.
    Object::Destroy(leaves[0]->GetGameObject());
    // Destroy does not act at once as DestroyImmediate does, so the frames cover both the removal
    // and the rebuild. That rebuild also overwrites the (3, 3) set by hand: leaf 1 is now first
    // and sits at the row's left edge.
    driver.Step(2);
    EXPECT_NEAR(FromTopLeft(leaves[1]).x, FromTopLeft(left).x, 1e-3f);
}

TEST_F(LayoutTest, AGroupBelowAPlainNodeFollowsInTheSameFrame) {
    // column (group) > card (no group) > row (stretched over the card, a group of its own) > cells
    auto* column = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetChildForceExpandHeight(false);
    RectTransform* card = MakeRect("card", panel, {});
    card->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(50);
    // The card has no group, so the column's layout ends there and the row is laid out separately.
    // Its width comes from the card through the stretched anchors, so it is right only after the
    // column has sized the card.
    RectTransform* row = MakeRect("row", card, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}});
    row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    const auto cells = AddChildren(row, 2);
    driver.Step();
    EXPECT_NEAR(FromTopLeft(cells[1]).x, 150, 1e-3f);
    EXPECT_NEAR(FromTopLeft(cells[1]).width, 150, 1e-3f);

    panel->SetSizeDelta({500, 400});
    // One step has to do for both groups. If the row ran first, it would share out the old 300 and
    // leave the cells 150 wide instead of 250.
    driver.Step();
    EXPECT_NEAR(FromTopLeft(card).width, 500, 1e-3f);
    EXPECT_NEAR(FromTopLeft(cells[1]).x, 250, 1e-3f) << "the row's own layout ran after the column resized the card";
    EXPECT_NEAR(FromTopLeft(cells[1]).width, 250, 1e-3f);
}

TEST_F(LayoutTest, AspectRatioFitter) {
    using A = AspectRatioFitter::AspectMode;
    struct Case {
        A mode;
        float ratio;
        Vector2 size;  // starting size delta
        Vector2 expected;
    };
    panel->SetSizeDelta({200, 100});
    // The ratio is width over height: 80 / 2 = 40 and 80 * 0.5 = 40. In the 200 x 100 parent,
    // fitting takes the largest size that stays inside, so ratio 4 is bound by the width and gives
    // 200 x 50. Enveloping takes the smallest that covers the parent, 200 x 200 for ratio 1.
    const std::vector<Case> cases = {
        {A::WidthControlsHeight, 2, {80, 10}, {80, 40}},
        {A::HeightControlsWidth, 0.5f, {10, 80}, {40, 80}},
        {A::FitInParent, 1, {10, 10}, {100, 100}},
        {A::EnvelopeParent, 1, {10, 10}, {200, 200}},
        {A::FitInParent, 4, {10, 10}, {200, 50}},
    };
    for (const Case& c : cases) {
        RectTransform* rect = MakeRect("fitted", panel, {.size = c.size});
        auto* fitter = rect->GetGameObject()->AddComponent<AspectRatioFitter>();
        fitter->SetAspectMode(c.mode);
        fitter->SetAspectRatio(c.ratio);
        driver.Step();
        EXPECT_TRUE(Near(rect->Size(), c.expected)) << static_cast<int>(c.mode) << " " << c.ratio;
        if (c.mode == A::FitInParent || c.mode == A::EnvelopeParent) {
            // The panel's origin is at its centre, so a centred rectangle has its middle at x = 0.
            EXPECT_NEAR(RectIn(panel, rect).x + rect->Size().x / 2, 0, 1e-3f) << "centred in the parent";
        }
        rect->GetGameObject()->SetActive(false);
    }
}

TEST_F(LayoutTest, LayoutElementPriorityDecidesTheReportedSizes) {
    RectTransform* node = MakeRect("node", panel, {});
    auto* low = node->GetGameObject()->AddComponent<LayoutElement>();
    // The second element keeps its default priority, which ranks above 0.
    low->SetLayoutPriority(0);
    low->SetPreferredWidth(300);
    low->SetMinWidth(20);
    auto* high = node->GetGameObject()->AddComponent<LayoutElement>();
    high->SetPreferredWidth(50);
    EXPECT_EQ(LayoutUtility::GetPreferredSize(node, Axis::Horizontal), 50) << "the higher priority wins";
    // Priority is settled per value: an element that leaves a value unset lets the next one down
    // supply it.
    EXPECT_EQ(LayoutUtility::GetMinSize(node, Axis::Horizontal), 20) << "unset at the higher priority";
    high->SetMinWidth(80);
    EXPECT_EQ(LayoutUtility::GetPreferredSize(node, Axis::Horizontal), 80) << "never below the minimum";
    high->SetEnabled(false);
    // A disabled element drops out with all its values, so the preferred 300 of the lower one
    // counts again. A flexible size that no element sets reads as 0.
    EXPECT_EQ(LayoutUtility::GetPreferredSize(node, Axis::Horizontal), 300);
    EXPECT_EQ(LayoutUtility::GetFlexibleSize(node, Axis::Vertical), 0);
}

}  // namespace
