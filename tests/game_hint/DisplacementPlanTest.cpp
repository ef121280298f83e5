// The plan of a full-board clearing (deck cells and leave times) and the flight path of a returning piece.

#include <gtest/gtest.h>

#include <stdexcept>

#include "_Game/HintGameplay/Displacement/BoardToDeckDisplacementPlanner.h"
#include "_Game/HintGameplay/Displacement/BoardToDeckHintPathBuilder.h"
#include "tests/game_hint/HintFixture.h"

namespace HintTesting {
namespace {

using Lexaline::Gameplay::Hint::BoardToDeckDisplacementPlanner;
using Lexaline::Gameplay::Hint::BoardToDeckHintPathBuilder;
using Engine::Vector3;

// The tests name pieces by number, board cell and, where it matters, the deck cell they first came
// from, with -1 for none.
class PlannerTest : public HintEngineTest {
protected:
    // The plan's (piece, deck cell, delay) in plan order.
    std::vector<BoardToDeckDisplacementPlanner::PlanEntry> Plan(const std::vector<IPiece*>& wrong,
                                                                const std::vector<int>& free, int front,
                                                                std::optional<int> anchor, int rows = 3,
                                                                float perRing = 0.05f, float intra = 0) {
        // The order of arguments differs from the helper's: the delay per ring comes before the
        // row count, and the anchor after it.
        return BoardToDeckDisplacementPlanner::BuildPlan(wrong, free, front, perRing, rows, anchor, intra);
    }
    int CellOf(const std::vector<BoardToDeckDisplacementPlanner::PlanEntry>& plan, IPiece* piece) {
        for (const auto& e : plan) {
            if (e.Piece == piece) return e.TargetDeckCellIndex;
        }
        // A value that is neither a deck cell nor the -1 used for "no initial cell", so a piece
        // missing from the plan cannot match an expectation by chance.
        return -100;
    }
};

// Three pieces for two cells: the planner refuses the whole plan instead of returning part of it.
// The text matters because the displacer puts it in its log.
TEST_F(PlannerTest, TooFewFreeCellsIsRejectedWithTheCounts) {
    std::vector<IPiece*> wrong{MakeWrongPiece(0, 1), MakeWrongPiece(1, 2), MakeWrongPiece(2, 0)};
    try {
        Plan(wrong, {0, 1}, 4, 0);
        // Reached only when nothing was thrown; without it the test would pass silently.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ("Not enough empty deck cells (2) for wrong pieces (3)", e.what());
    }
}

TEST_F(PlannerTest, NegativeAnchorIsRejectedForWaveOrder) {
    try {
        // The wave order measures distances from the anchor cell, so -1 has no meaning for it.
        // Building a plan without an anchor is a separate, valid case.
        BoardToDeckDisplacementPlanner::BuildWaveOrderedPlan({{MakeWrongPiece(0, 1), 0}}, -1, 3, 0.05f, 0);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ("hintTargetBoardCellIndex must be non-negative when wave ordering is requested.", e.what());
    }
}

// A piece goes back to its initial cell only if that cell is both free and in front; otherwise it
// takes the lowest free front cell, here 1.
TEST_F(PlannerTest, InitialCellIsReusedOnlyWhenFreeAndVisible) {
    // Front cells 0..3, back cells 4.. . Free: 1, 2, 5, 6.
    struct Case {
        const char* what;
        int initial;
        int expected;
    };
    const Case cases[] = {
        {"free and visible", 2, 2},
        {"taken (not free)", 0, 1},
        {"hidden (a back cell)", 5, 1},
        {"none", -1, 1},
    };
    for (const Case& c : cases) {
        // Each row makes its own piece, so the one from the row before is dropped from the fake
        // first.
        pieces.all.clear();
        IPiece* piece = MakeWrongPiece(0, 3, c.initial);
        // The free cells are passed in falling order, so getting 1 also shows that the planner
        // sorts them itself.
        EXPECT_EQ(c.expected, CellOf(Plan({piece}, {6, 5, 2, 1}, 4, std::nullopt), piece)) << c.what;
    }
}

TEST_F(PlannerTest, DeferredPiecesFillTheFrontThenTheBack) {
    IPiece* a = MakeWrongPiece(0, 1, -1);
    IPiece* b = MakeWrongPiece(1, 2, -1);
    IPiece* c = MakeWrongPiece(2, 4, -1);
    // With four front cells, 1 and 3 are in front and 7 and 9 behind. The first two pieces take 1
    // and 3, and the third goes to the nearest back cell, 7.
    const auto plan = Plan({a, b, c}, {7, 3, 1, 9}, 4, std::nullopt);
    EXPECT_EQ(1, CellOf(plan, a));
    EXPECT_EQ(3, CellOf(plan, b));
    EXPECT_EQ(7, CellOf(plan, c));
}

// Both pieces want cell 2. The first takes it, and the second is treated like a piece without an
// initial cell and gets 0.
TEST_F(PlannerTest, SharedInitialCellGoesToTheFirstPieceInBoardOrder) {
    IPiece* first = MakeWrongPiece(0, 1, 2);
    IPiece* second = MakeWrongPiece(1, 5, 2);
    const auto plan = Plan({first, second}, {0, 2}, 4, std::nullopt);
    EXPECT_EQ(2, CellOf(plan, first));
    EXPECT_EQ(0, CellOf(plan, second));
}

TEST_F(PlannerTest, WavesLeaveByDistanceFromTheTarget) {
    // 4 rows x 3 columns, target cell 5 (row 1, column 1): cell 9 (row 1, column 2) at distance 1, cell 0 at 2.
    IPiece* far = MakeWrongPiece(0, 0);
    IPiece* near = MakeWrongPiece(1, 9);
    // The far piece is passed first, so the plan's order must come from distance and not from the
    // input. Cells are numbered down the columns: with 4 rows, cell 9 is 2 x 4 + 1.
    const auto plan = Plan({far, near}, {0, 1}, 4, 5, 4, 0.05f, 0);
    ASSERT_EQ(2u, plan.size());
    EXPECT_EQ(near, plan[0].Piece);
    // Without a stagger inside the rings the delay is distance times 0.05, so even the nearest
    // piece waits one step.
    EXPECT_FLOAT_EQ(0.05f, plan[0].Delay);
    EXPECT_EQ(far, plan[1].Piece);
    EXPECT_FLOAT_EQ(0.10f, plan[1].Delay);
}

// Pieces in one ring leave one after another, and a crowded ring delays those outside it.
TEST_F(PlannerTest, ARingStaggersItsPiecesAndPushesTheNextRingBack) {
    // 3 x 3 board, target in the middle (cell 4): the four orthogonal neighbours share ring 1, a corner is ring 2.
    std::vector<IPiece*> wrong{MakeWrongPiece(0, 1), MakeWrongPiece(1, 3), MakeWrongPiece(2, 5), MakeWrongPiece(3, 7),
                               MakeWrongPiece(4, 0)};
    const auto plan = Plan(wrong, {0, 1, 2, 3, 4}, 5, 4, 3, 0.05f, 0.02f);
    ASSERT_EQ(5u, plan.size());
    const float ring1 = 0.05f;  // ring 0 is empty and lasts perRingDelay
    // The corner leaves at 0.13, not at the 0.10 its distance alone would give: four pieces at
    // 0.02 keep ring 1 busy for 0.08, longer than the usual 0.05.
    const float expected[] = {ring1, ring1 + 0.02f, ring1 + 0.04f, ring1 + 0.06f, ring1 + 0.08f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(expected[i], plan[static_cast<std::size_t>(i)].Delay, 1e-6) << i;
    EXPECT_EQ(wrong[4], plan[4].Piece);
    // Within the ring: by row, then column (cell 3 is row 0; cells 1 and 7 are row 1; cell 5 is row 2).
    EXPECT_EQ(wrong[1], plan[0].Piece);
}

// The older order applies both without an anchor and with a row count of 0, where cells cannot be
// turned into rows and columns.
TEST_F(PlannerTest, LegacyOrderFollowsTheDeckCells) {
    IPiece* a = MakeWrongPiece(0, 1, 3);
    IPiece* b = MakeWrongPiece(1, 2, 0);
    IPiece* c = MakeWrongPiece(2, 4, 2);
    // The pieces get their initial cells 3, 0 and 2, so they leave as b, c, a at 0, 0.05 and 0.10.
    // Unlike in the wave order, the first does not wait.
    for (const auto& plan : {Plan({a, b, c}, {0, 2, 3}, 4, std::nullopt), Plan({a, b, c}, {0, 2, 3}, 4, 3, 0)}) {
        ASSERT_EQ(3u, plan.size());
        EXPECT_EQ(b, plan[0].Piece);
        EXPECT_EQ(c, plan[1].Piece);
        EXPECT_EQ(a, plan[2].Piece);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(0.05f * static_cast<float>(i), plan[static_cast<std::size_t>(i)].Delay);
    }
}

// Two points mean a straight flight. Each row gives one reason to skip the curve while the other
// limits are met.
TEST(PathBuilderTest, StraightCases) {
    const Vector3 a{0, 0, 0};
    struct Case {
        const char* what;
        Vector3 end;
        float height, side, minDistance, minX;
    };
    // In the second row the distance is about 1.41, under the minimum of 2. In the third the piece
    // travels 3 units up but only 0.1 across, under 0.5, so the horizontal gap is judged on its
    // own.
    const Case cases[] = {
        {"same point", {0.00005f, 0, 0}, 1, 1, 0, 0},
        {"closer than the curve minimum", {1, 1, 0}, 1, 1, 2, 0},
        {"horizontal gap below its minimum", {0.1f, 3, 0}, 1, 1, 0, 0.5f},
        {"no height and no side", {3, 0, 0}, 0.00005f, 0.00005f, 0, 0},
    };
    for (const Case& c : cases) {
        const auto path = BoardToDeckHintPathBuilder::BuildPath(a, c.end, c.height, c.side, 1, c.minDistance, c.minX);
        ASSERT_EQ(2u, path.size()) << c.what;
        // The end points are compared exactly because they must be passed on unchanged.
        EXPECT_EQ(a, path[0]);
        EXPECT_EQ(c.end, path[1]);
    }
}

TEST(PathBuilderTest, ControlPointIsLiftedAndPushedSideways) {
    // A move to the right: the perpendicular (dir.y, -dir.x) points down; the side direction is clamped to 1.
    const auto path = BoardToDeckHintPathBuilder::BuildPath({0, 0, 0}, {4, 0, 0}, 1.0f, 0.5f, 3, 0, 0);
    ASSERT_EQ(3u, path.size());
    EXPECT_FLOAT_EQ(2.0f, path[1].x);
    EXPECT_FLOAT_EQ(1.0f - 0.5f, path[1].y);
}

// The samples leave out the start point, where the piece already is, and finish on the end point
// itself.
TEST(PathBuilderTest, SamplesEndExactlyAtTheEndPoint) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3.3f, -1.7f, 0.1f};
    const auto twelve = BoardToDeckHintPathBuilder::SampleQuadraticBezier(p0, p1, p2, 12);
    ASSERT_EQ(12u, twelve.size());
    // Exact equality on purpose: a landing piece must not stop a rounding error away from its
    // cell.
    EXPECT_EQ(p2, twelve.back());
    EXPECT_NE(p0, twelve.front());
    // A request for one sample is raised to two, so the path always has a point between start and
    // end.
    const auto one = BoardToDeckHintPathBuilder::SampleQuadraticBezier(p0, p1, p2, 1);
    ASSERT_EQ(2u, one.size());
    // t = 0.5: (p0 + 2 p1 + p2) / 4.
    EXPECT_FLOAT_EQ((2 * p1.x + p2.x) / 4, one[0].x);
    EXPECT_FLOAT_EQ((2 * p1.y + p2.y) / 4, one[0].y);
    EXPECT_EQ(p2, one[1]);
}

}  // namespace
}  // namespace HintTesting
