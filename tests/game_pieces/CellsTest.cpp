// Cells and holders: index arithmetic, the two cell orders, clamped look-ups, placement, the drag-direction table,
// the board dimension, and the holder controller's nearest-cell search, lift, snap and cancel.

#include <tuple>

#include "tests/game_pieces/PiecesFixture.h"

namespace PiecesTest {
namespace {

using D = DragEndDirection;
using H = CellHolderType;
using X = DragEndDirectionExtensions;

// The last argument is the number of rows. Index 7 with 3 rows gives row 7 % 3 = 1 and column 7 /
// 3 = 2, and back again 2 * 3 + 1 = 7. The loop checks the round trip over three full columns of 4
// rows.
TEST(CellIndexTest, ColumnMajorArithmetic) {
    EXPECT_EQ(Cell::GetCellCoordinates(7, 3), std::make_pair(1, 2));
    EXPECT_EQ(Cell::GetCellIndex(1, 2, 3), 7);
    for (int index = 0; index < 12; ++index) {
        const auto [row, column] = Cell::GetCellCoordinates(index, 4);
        EXPECT_EQ(Cell::GetCellIndex(row, column, 4), index);
    }
}

// The arguments are rows, then columns, while the key is written the other way round: 3 rows and 4
// columns give "4x3". Swapping either order would make keys that name another board.
TEST(BoardDimensionTest, KeyPutsColumnsFirst) {
    const BoardDimension d(3, 4);
    EXPECT_EQ(d.Key(), "4x3");
    EXPECT_EQ(d.MaxDimension(), 4);
    EXPECT_FALSE(d.IsSquare());
    EXPECT_TRUE(BoardDimension(5, 5).IsSquare());
}

// The nine valid pairs are followed by types outside the enum, 3 and -1, on either side. These
// must give None and not read past the table.
TEST(DragEndDirectionTest, TableAndOutOfRangeTypes) {
    const struct {
        H from, to;
        D expected;
    } rows[] = {
        {H::Board, H::Board, D::BoardToBoard}, {H::Board, H::Deck, D::BoardToDeck},
        {H::Board, H::Stock, D::BoardToStock}, {H::Deck, H::Board, D::DeckToBoard},
        {H::Deck, H::Deck, D::DeckToDeck},     {H::Deck, H::Stock, D::DeckToStock},
        {H::Stock, H::Board, D::StockToBoard}, {H::Stock, H::Deck, D::StockToDeck},
        {H::Stock, H::Stock, D::StockToStock}, {static_cast<H>(3), H::Deck, D::None},
        {H::Board, static_cast<H>(3), D::None}, {static_cast<H>(-1), H::Board, D::None},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(X::GetDragEndDirection(row.from, row.to), row.expected)
            << static_cast<int>(row.from) << " -> " << static_cast<int>(row.to);
    }
}

// The rows use plain numbers, so the enum's numeric order is fixed here too. Values 1 to 3 come
// from the deck, 4 to 6 from the stock and 7 to 9 from the board; within each group the target is
// deck, stock, board. So 6 is stock to board. 0 and the values outside, 10 and -1, answer false to
// every question.
TEST(DragEndDirectionTest, PredicatesOverEveryValue) {
    // value: placed on board / deck / stock, from deck / stock / board
    const std::tuple<int, bool, bool, bool, bool, bool, bool> rows[] = {
        {0, false, false, false, false, false, false}, {1, false, true, false, true, false, false},
        {2, false, false, true, true, false, false},   {3, true, false, false, true, false, false},
        {4, false, true, false, false, true, false},   {5, false, false, true, false, true, false},
        {6, true, false, false, false, true, false},   {7, false, true, false, false, false, true},
        {8, false, false, true, false, false, true},   {9, true, false, false, false, false, true},
        {10, false, false, false, false, false, false}, {-1, false, false, false, false, false, false},
    };
    // The names bind by position and six of them are bool, so a swapped pair would still compile.
    // The order must follow the column line above the table.
    for (const auto& [value, onBoard, onDeck, inStock, fromDeck, fromStock, fromBoard] : rows) {
        const auto d = static_cast<D>(value);
        EXPECT_EQ(X::IsPlacedOnBoard(d), onBoard) << value;
        EXPECT_EQ(X::IsPlacedOnDeck(d), onDeck) << value;
        EXPECT_EQ(X::IsPlacedInStock(d), inStock) << value;
        EXPECT_EQ(X::IsFromDeck(d), fromDeck) << value;
        EXPECT_EQ(X::IsFromStock(d), fromStock) << value;
        EXPECT_EQ(X::IsFromBoard(d), fromBoard) << value;
    }
}

class CellHolderTest : public PiecesFixture {};

// With 2 rows, index 2 is already the top of the second column. The row-first order therefore
// visits indices 0, 2, 4, 1, 3, 5, while each cell keeps its column-major index.
TEST_F(CellHolderTest, TwoByThreeOrders) {
    GridHolder* holder = MakeHolder(2, 3);
    std::vector<std::pair<int, int>> columnMajor, rowMajor;
    std::vector<int> indices;
    for (ICell* cell : holder->GetCells()) {
        auto* c = dynamic_cast<Cell*>(cell);
        columnMajor.emplace_back(c->RowIndex(), c->ColumnIndex());
        indices.push_back(cell->Index());
    }
    for (ICell* cell : holder->GetCellsRowFirst()) {
        auto* c = dynamic_cast<Cell*>(cell);
        rowMajor.emplace_back(c->RowIndex(), c->ColumnIndex());
    }
    EXPECT_EQ(columnMajor, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(rowMajor, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
}

TEST_F(CellHolderTest, LookUpClampsPastTheGridAndAnEmptyGridDoesNothing) {
    GridHolder* holder = MakeHolder(2, 3);
    // With 2 rows, 9 gives row 1 and column 4. The column is clamped to 2, so the cell is 2 * 2 +
    // 1 = 5.
    EXPECT_EQ(holder->GetCell(9)->Index(), 5) << "column 4 becomes the last column";
    // A negative index does not end at cell 0: the row goes to the last one, 1, and the column
    // stays 0, which is index 1.
    EXPECT_EQ(holder->GetCell(-1)->Index(), 1) << "row -1 becomes the last row";
    // Added without building a grid, so it has no cells. The calls below must pass through without
    // touching a cell.
    auto* empty = Engine::GameObject::Create("Empty")->AddComponent<GridHolder>();
    EXPECT_TRUE(empty->GetCells().empty());
    EXPECT_EQ(empty->GetCell(0), nullptr);
    FakePiece* piece = MakePiece();
    empty->SnapPiece(piece, 0);
    empty->CancelDrag(piece);
    empty->ClearCell(0);
    EXPECT_EQ(empty->EmptyCellCount(), 0);
}

TEST_F(CellHolderTest, SetParentsThePieceAtTheCellAndClearForgetsIt) {
    // The piece starts at (3, 3), away from the cells, so the equal positions below show that the
    // snap moved it.
    GridHolder* holder = MakeHolder(2, 2);
    FakePiece* piece = MakePiece({3, 3, 0});
    holder->SnapPiece(piece, 3);
    EXPECT_EQ(piece->GetGameObject()->Parent(), holder->At(3)->GetGameObject());
    EXPECT_EQ(piece->GetGameObject()->WorldPosition(), holder->At(3)->Transform()->WorldPosition());
    EXPECT_EQ(holder->At(3)->InsidePiece(), piece);
    EXPECT_EQ(holder->EmptyCellCount(), 3);
    holder->ClearCell(3);
    EXPECT_FALSE(holder->At(3)->HasPiece());
    EXPECT_EQ(holder->EmptyCellCount(), 4);
}

// Being occupied is not what blocks a cell: it stays selectable with a piece inside until that
// piece's state says it was there from the start.
TEST_F(CellHolderTest, OnlyAnInitiallyPlacedPieceMakesACellUnselectable) {
    GridHolder* holder = MakeHolder(1, 1);
    FakePiece* piece = MakePiece();
    EXPECT_TRUE(holder->At(0)->IsSelectable());
    holder->SnapPiece(piece, 0);
    EXPECT_TRUE(holder->At(0)->IsSelectable());
    piece->state = PositionState::InitiallyPlacedOnBoard;
    EXPECT_FALSE(holder->At(0)->IsSelectable());
}

class NearestCellTest : public PiecesFixture {
protected:
    // The state passed in is the one this controller gives to the pieces it snaps. The holder has
    // to be set before the controller is used.
    TestController controller{PositionState::PlacedOnBoard};
};

TEST_F(NearestCellTest, DistanceTable) {
    // Cells of a 2 x 2 holder with step 1 sit at (0,0) index 0, (0,-1) index 1, (1,0) index 2, (1,-1) index 3.
    const struct {
        const char* name;
        Engine::Vector3 centre;
        int blockedIndex;  // holds an initially placed piece, -1 none
        int expected;      // highlighted index, -1 none
    } rows[] = {
        {"exactly 0.75 from the only cell in range", {-0.75f, 0, 0}, -1, -1},
        {"0.7499 from it", {-0.7499f, 0, 0}, -1, 0},
        {"z is ignored", {-0.7f, 0, 5}, -1, 0},
        {"equal distance to 0 and 2: lower index", {0.5f, 0, 0}, -1, 0},
        {"equal distance to 0 and 1: lower index", {0, -0.5f, 0}, -1, 0},
        {"nearest is initially placed: the next one", {0.45f, 0, 0}, 0, 2},
        {"nearest is initially placed and nothing else in range", {-0.5f, 0.3f, 0}, 0, -1},
        {"far from every cell", {5, 5, 0}, -1, -1},
    };
    for (const auto& row : rows) {
        GridHolder* holder = MakeHolder(2, 2, 1);
        controller.holder = holder;
        if (row.blockedIndex >= 0) {
            FakePiece* fixed = MakePiece();
            holder->SnapPiece(fixed, row.blockedIndex);
            // The state is set after the snap, and it is what makes the search pass over this
            // cell.
            fixed->state = PositionState::InitiallyPlacedOnBoard;
        }
        FakePiece* dragged = MakePiece(row.centre);
        controller.OnDrag(dragged, {});
        EXPECT_EQ(controller.AnyCellHighlighted(), row.expected != -1) << row.name;
        // The index is read only when a cell is highlighted.
        if (row.expected != -1) {
            EXPECT_EQ(controller.SelectedCellIndex(), row.expected) << row.name;
        }
        // One controller serves all rows, so the drag must end here, or the highlight would carry
        // over into the next row.
        controller.OnEndDrag(dragged, {}, DragEndDirection::None);
        EXPECT_FALSE(controller.AnyCellHighlighted()) << row.name;
    }
}

// The two cells sit at x = 0 and x = 1. Three events at 0.1 may select cell 0 only once, as
// selection follows a change of cell and not each event. At 0.9 cell 1 is 0.1 away and cell 0 out
// of range; at 3 the nearest is 2 away.
TEST_F(NearestCellTest, RepeatedEventsSelectOnceAndLeavingDeselects) {
    GridHolder* holder = MakeHolder(1, 2, 1);
    controller.holder = holder;
    FakePiece* piece = MakePiece({0.1f, 0, 0});
    for (int i = 0; i < 3; ++i) controller.OnDrag(piece, {});
    EXPECT_EQ(holder->At(0)->selects, 1);
    EXPECT_TRUE(holder->At(0)->IsSelected());

    piece->GetGameObject()->SetWorldPosition({0.9f, 0, 0});
    controller.OnDrag(piece, {});
    EXPECT_FALSE(holder->At(0)->IsSelected());
    EXPECT_TRUE(holder->At(1)->IsSelected());

    piece->GetGameObject()->SetWorldPosition({3, 0, 0});
    controller.OnDrag(piece, {});
    EXPECT_FALSE(holder->At(1)->IsSelected());
    EXPECT_FALSE(controller.AnyCellHighlighted());
}

TEST_F(NearestCellTest, LiftEmptiesTheCellSoItIsAValidTargetAgain) {
    GridHolder* holder = MakeHolder(1, 2, 1);
    controller.holder = holder;
    FakePiece* piece = MakePiece();
    controller.SnapPiece(piece, 1);
    // The piece's own note of its cell. It survives the lift, and the cancel at the end brings the
    // piece back to this same cell 1.
    piece->board = 1;
    EXPECT_EQ(piece->state, PositionState::PlacedOnBoard);
    EXPECT_EQ(controller.EmptyCellCount(), 1);

    controller.OnDragBegin(piece);
    EXPECT_EQ(piece->hintResets, 1);
    EXPECT_EQ(controller.EmptyCellCount(), 2) << "the cell just left counts as empty";
    EXPECT_EQ(piece->board, 1) << "the piece keeps where it came from";
    piece->GetGameObject()->SetWorldPosition(holder->At(1)->Transform()->WorldPosition());
    controller.OnDrag(piece, {});
    EXPECT_EQ(controller.SelectedCellIndex(), 1);
    // The highlighted cell reports no piece, not even the dragged one, so dropping it back where
    // it came from is not taken for an occupied cell.
    EXPECT_EQ(controller.SelectedPiece(), nullptr);

    // Set by hand, so that the return to PlacedOnBoard after the cancel is a real change.
    piece->state = PositionState::Dragging;
    controller.CancelDrag(piece);
    EXPECT_EQ(piece->state, PositionState::PlacedOnBoard);
    EXPECT_EQ(holder->At(1)->InsidePiece(), piece);
}

// The deck controller is given a piece whose board index is a valid cell index in its own holder.
// It must neither empty that cell nor reset the hint, both of which the board controller does on a
// lift.
TEST_F(NearestCellTest, LiftFromAnotherHolderTypeLeavesTheCellsAlone) {
    GridHolder* holder = MakeHolder(1, 2, 1);
    TestController deck{PositionState::InDeck};
    deck.holder = holder;
    FakePiece* piece = MakePiece();
    holder->SnapPiece(piece, 0);
    piece->board = 0;  // a board index means nothing to the deck
    deck.OnDragBegin(piece);
    EXPECT_TRUE(holder->At(0)->HasPiece());
    EXPECT_EQ(piece->hintResets, 0);
}

TEST_F(NearestCellTest, AClosedControllerDoesNothingButAnswersCellPositions) {
    GridHolder* holder = MakeHolder(1, 2, 1);
    controller.holder = holder;
    // The piece lies exactly on cell 0, so only the closed state can explain that nothing is
    // highlighted. A refused snap also leaves the piece's state as it was.
    controller.open = false;
    FakePiece* piece = MakePiece({0, 0, 0});
    controller.OnDrag(piece, {});
    EXPECT_FALSE(controller.AnyCellHighlighted());
    controller.SnapPiece(piece, 0);
    EXPECT_FALSE(holder->At(0)->HasPiece());
    EXPECT_EQ(piece->state, PositionState::InDeck);
    EXPECT_EQ(controller.GetCellWorldPosition(1), (Engine::Vector3{1, 0, 0}));
    // An index past the cells gives the zero vector here. The holder's own look-up would have
    // clamped 7 to the last cell, at x = 1.
    EXPECT_EQ(controller.GetCellWorldPosition(7), Engine::Vector3{});
}

}  // namespace
}  // namespace PiecesTest
