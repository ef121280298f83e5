// The full deck: one row per layout row, placement by the layout, every row that is not full centred; nothing moves
// on its own during play, and a restore keeps the stored gaps.

#include "_Game/Gameplay/Deck/Full/FullDeck.h"
#include "tests/game_deck/DeckFixture.h"

namespace DeckTest {
namespace {

class FullDeckTest : public DeckFixture {
protected:
    Deck::Full::View* MakeFull() { return MakeView<Deck::Full::View>(Deck::Installers::DeckViewTemplates::Full()); }
    // A new level with the layout's pieces, handed over in increasing solution index.
    Deck::Full::View* SpawnedFull(const DeckLayout& layout, std::vector<FakePiece*>* pieces = nullptr) {
        Deck::Full::View* view = MakeFull();
        std::vector<int> ids;
        for (const auto& row : layout) ids.insert(ids.end(), row.begin(), row.end());
        std::sort(ids.begin(), ids.end());
        for (int id : ids) {
            FakePiece* piece = AddPiece(view, id);
            if (pieces) pieces->push_back(piece);
        }
        view->AfterAllPiecesSpawned(static_cast<int>(ids.size()), 0, layout);
        return view;
    }
};

TEST_F(FullDeckTest, PlacedByLayoutThenRowsCentred) {
    const struct {
        const char* name;
        DeckLayout layout;
        std::vector<std::vector<int>> rows;
    } cases[] = {
        {"3 over 2: floor(1/2) keeps row 1 left", {{3, 1, 4}, {0, 2}}, {{3, 1, 4}, {0, 2, -1}}},
        {"4 over 2: row 1 moves to columns 1 and 2", {{5, 6, 7, 8}, {1, 2}}, {{5, 6, 7, 8}, {-1, 1, 2, -1}}},
        {"4 over 3", {{0, 1, 2, 3}, {4, 5, 6}}, {{0, 1, 2, 3}, {4, 5, 6, -1}}},
        {"one row of 3", {{2, 0, 1}}, {{2, 0, 1}}},
        {"5 over 5 over 1", {{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {10}}, {{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {-1, -1, 10, -1, -1}}},
    };
    for (const auto& row : cases) {
        std::vector<FakePiece*> pieces;
        Deck::Full::View* view = SpawnedFull(row.layout, &pieces);
        EXPECT_EQ(Rows(view), row.rows) << row.name;
        EXPECT_EQ(view->VisibleCellCount(), view->RowCount() * view->ColumnCount()) << row.name;
        for (FakePiece* piece : pieces) {
            EXPECT_EQ(view->GetCell(piece->deck)->InsidePiece(), piece) << row.name << ": piece " << piece->solution;
        }
    }
    std::vector<FakePiece*> pieces;
    SpawnedFull({{5, 6, 7, 8}, {1, 2}}, &pieces);
    EXPECT_EQ(pieces[0]->solution, 1);
    EXPECT_EQ(pieces[0]->deck, 1 + 1 * 2);
}

TEST_F(FullDeckTest, TheTemplateKeepsItsConstraintAndTheContentStays) {
    const struct {
        Engine::GridLayoutGroup::Constraint constraint;
        int count;  // after the grid of a first row of 3
    } rows[] = {{Engine::GridLayoutGroup::Constraint::FixedColumnCount, 3},
                {Engine::GridLayoutGroup::Constraint::FixedRowCount, 7},
                {Engine::GridLayoutGroup::Constraint::Flexible, 7}};
    for (const auto& row : rows) {
        Deck::Full::View* view = MakeFull();
        Engine::GridLayoutGroup* grid = view->GetParts().gridLayoutGroup;
        grid->SetConstraint(row.constraint);
        grid->SetConstraintCount(7);
        view->GetParts().contentTransform->SetAnchoredPositionX(12);
        AddPieces(view, 3);
        view->AfterAllPiecesSpawned(3, 0, {{0, 1, 2}});
        EXPECT_EQ(grid->GetConstraint(), row.constraint);
        EXPECT_EQ(grid->ConstraintCount(), row.count);
        EXPECT_EQ(view->GetParts().contentTransform->AnchoredPosition().x, 12);
    }
    // The full deck's size row: 12 letters, 4 pieces a side.
    EXPECT_EQ(MakeFull()->GetParts().gridLayoutGroup->GetConstraint(),
              Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    Deck::Full::View* sized = SpawnedFull({{0, 1}});
    EXPECT_EQ(sized->GetParts().deckTransform->SizeDelta().y, 210);
}

TEST_F(FullDeckTest, NothingMovesDuringPlay) {
    std::vector<FakePiece*> pieces;
    Deck::Full::View* view = SpawnedFull({{0, 1, 2, 3}, {4, 5, 6, 7}}, &pieces);
    EXPECT_EQ(view->VisibleCellCount(), 8);
    // Piece 1 (row 0, column 1) goes to the board.
    view->ClearCell(pieces[1]->deck);
    pieces[1]->state = PositionState::PlacedOnBoard;
    view->PullPiecesFront(true);
    view->EmptyCellAndShift(0);
    EXPECT_EQ(Rows(view), (std::vector<std::vector<int>>{{0, -1, 2, 3}, {4, 5, 6, 7}}));
    EXPECT_EQ(view->GetVisibleDeckPieceSolutionIndices(), (IndexSet{0, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(view->GetFirstEmptyCellIndex(), 2);
    // A piece coming back fills the first empty cell row by row.
    view->SetPieceBackToDeck(pieces[1]);
    EXPECT_EQ(pieces[1]->deck, 2);
}

TEST_F(FullDeckTest, RestoreKeepsTheStoredGapsAndExtraEntriesFindACell) {
    Deck::Full::View* view = MakeFull();
    AddStored(view, {0, 4, 3});  // pieces 0, 1, 2 of a [a b c] / [d e] layout; two went to the board
    view->AfterAllPiecesLoaded(5, 0, {{0, 1, 2}, {3, 4}});
    EXPECT_EQ(Rows(view), (std::vector<std::vector<int>>{{0, -1, 1}, {-1, 2, -1}}));

    // A second row longer than the first: its last entry has no cell and takes the first free one.
    logs.Clear();
    std::vector<FakePiece*> pieces;
    Deck::Full::View* longer = SpawnedFull({{0, 1}, {2, 3, 4}}, &pieces);
    EXPECT_EQ(longer->ColumnCount(), 2);
    EXPECT_TRUE(logs.Contains("piece 4 is not in the deck layout"));
    EXPECT_EQ(CellsHolding(longer, pieces[4]), 0) << "a full 2 x 2 grid: kept only in the list";
    EXPECT_EQ(longer->Pieces().size(), 5u);
}

}  // namespace
}  // namespace DeckTest
