// The deck base: grid shapes, the arrangement by the flattened layout, restore, displacement, the pull by viewport
// overlap, the reveal wave on the manual clock, hide/show/offset, reset, the answers before the grid exists, and the
// inputs the level validator refuses (no piece is ever lost).

#include "Engine/Runtime/Time.h"
#include "tests/game_deck/DeckFixture.h"

namespace DeckTest {
namespace {

using Engine::GridLayoutGroup;

// Each case builds a deck view, hands it fake pieces, and has the grid built by the spawned call
// (new level) or the loaded call (stored cell indices). Only after that call are there cells to
// look into. Layouts are written row by row, while cell indices run column by column: index =
// column * rows + row, so with 2 rows the cell at row 1, column 2 is 5. Results are read from both
// sides, the view's cells and list and the values the fake pieces record. Timed cases advance the
// clock by hand in steps of 1/64 s, and refused inputs are recognised by their log text.
class BaseDeckTest : public DeckFixture {};

TEST_F(BaseDeckTest, GridShapesAndTheContentOffset) {
    const struct {
        int pieces, rows, columns;
        GridLayoutGroup::Constraint constraint;
        int constraintCount;
        float contentX;  // after the grid, from 33
    } rows[] = {
        {4, 1, 4, GridLayoutGroup::Constraint::FixedColumnCount, 4, 0},
        {5, 2, 3, GridLayoutGroup::Constraint::FixedRowCount, 2, 0},
        {8, 2, 4, GridLayoutGroup::Constraint::FixedRowCount, 2, 0},
        {10, 2, 5, GridLayoutGroup::Constraint::FixedRowCount, 2, 33},
        {12, 2, 6, GridLayoutGroup::Constraint::FixedRowCount, 2, 33},
    };
    for (const auto& row : rows) {
        Deck::Base::View* view = MakeBase();
        // A non-zero start tells a reset from an untouched value: the grids of 3 and 4 columns put
        // the content back to 0, those of 5 and 6 leave it at 33.
        view->GetParts().contentTransform->SetAnchoredPositionX(33);
        AddPieces(view, row.pieces);
        DeckLayout layout(1);
        // The layout is reversed, so a deck that placed pieces by solution index or by order of
        // adding would fail: for 4 pieces the row must read 3 2 1 0.
        for (int i = row.pieces - 1; i >= 0; --i) layout[0].push_back(i);
        view->AfterAllPiecesSpawned(row.pieces, 0, layout);
        const std::string label = std::to_string(row.pieces) + " pieces";
        EXPECT_EQ(view->RowCount(), row.rows) << label;
        EXPECT_EQ(view->ColumnCount(), row.columns) << label;
        EXPECT_EQ(view->GetParts().gridLayoutGroup->GetConstraint(), row.constraint) << label;
        EXPECT_EQ(view->GetParts().gridLayoutGroup->ConstraintCount(), row.constraintCount) << label;
        EXPECT_EQ(view->GetParts().contentTransform->AnchoredPosition().x, row.contentX) << label;
        EXPECT_EQ(view->VisibleCellCount(), row.rows * row.columns) << label;
        // Row by row the layout's order; every piece knows its column-major cell.
        std::vector<int> rowFirst;
        for (const ICell* cell : view->GetCellsRowFirst()) {
            rowFirst.push_back(cell->HasPiece() ? cell->InsidePiece()->SolutionIndex() : -1);
        }
        std::vector<int> expected = layout[0];
        // Cells left over at the end of the last row hold no piece. With 5 pieces in 2 x 3 cells,
        // one -1 is appended to the five layout entries.
        expected.resize(static_cast<std::size_t>(row.rows * row.columns), -1);
        EXPECT_EQ(rowFirst, expected) << label;
        for (IPiece* piece : view->Pieces()) {
            // The index stored in the piece and the cell that holds it must agree, since other
            // calls find a cell through that index.
            EXPECT_EQ(view->GetCell(piece->DeckPlacedIndex())->InsidePiece(), piece) << label;
        }
    }
    // 5 pieces: the cell at row 1, column 2 (index 5) stays empty; the panel and the grid take the size table's row
    // for the longer board side (12 letters: 4 pieces).
    Deck::Base::View* five = Spawned(MakeBase(), 5, OneRow(5));
    EXPECT_FALSE(five->GetCell(5)->HasPiece());
    EXPECT_EQ(five->GetParts().deckTransform->SizeDelta().y, 210);
    EXPECT_EQ(five->GetParts().gridLayoutGroup->CellSize(), (Engine::Vector2{58.685f, 58.685f}));
    EXPECT_EQ(five->GetParts().gridLayoutGroup->Spacing(), (Engine::Vector2{11, 11}));
}

TEST_F(BaseDeckTest, TheFlattenedLayoutFillsRowByRow) {
    std::vector<FakePiece*> pieces;
    // Flattened, the layout is 3 1 4 0 2, cut into rows of three: 3 1 4 above 0 2. Piece 2 lands
    // at row 1, column 1, so its index is 1 * 2 + 1 = 3.
    Deck::Base::View* view = Spawned(MakeBase(), 5, {{3, 1, 4}, {0, 2}}, &pieces);
    // Column-major: (0,0) (1,0) (0,1) (1,1) (0,2) (1,2).
    EXPECT_EQ(CellContents(view), (std::vector<int>{3, 0, 1, 2, 4, -1}));
    EXPECT_EQ(pieces[4]->deck, 4);
    EXPECT_EQ(pieces[3]->deck, 0);
    EXPECT_EQ(pieces[2]->deck, 3);
}

TEST_F(BaseDeckTest, BeforeTheGridAndOnAFullDeck) {
    Deck::Base::View* view = MakeBase();
    EXPECT_EQ(view->VisibleCellCount(), 0);
    EXPECT_EQ(view->GetFirstEmptyCellIndex(), -1);
    // Pieces may be added before the grid exists. They wait in the list with no cell index until
    // the spawned call places them.
    std::vector<FakePiece*> pieces = AddPieces(view, 4);
    EXPECT_EQ(view->Pieces().size(), 4u);
    EXPECT_EQ(pieces[0]->deck, -1) << "no cell before the grid";
    EXPECT_TRUE(view->GetEmptyDeckCellIndicesColumnFirst().empty());
    view->AfterAllPiecesSpawned(4, 0, OneRow(4));
    EXPECT_EQ(view->GetFirstEmptyCellIndex(), -1) << "full deck";
    // With all four cells taken, a fifth piece is still accepted into the list, but it counts as
    // being in the deck only once a cell holds it.
    FakePiece* extra = AddPiece(view, 9);
    EXPECT_EQ(view->Pieces().size(), 5u) << "kept in the list";
    EXPECT_FALSE(view->PieceExistsInDeck(extra));
    // The start value 7 shows that a refused call overwrites the output with -1 and does not leave
    // the caller an old index.
    int target = 7;
    EXPECT_FALSE(view->TryPrepareVisibleCellForHintReturn({}, target));
    EXPECT_EQ(target, -1);
    // A free cell: the hint return takes the first column-major; the piece placed there is recorded once.
    view->ClearCell(2);
    EXPECT_TRUE(view->TryPrepareVisibleCellForHintReturn({}, target));
    EXPECT_EQ(target, 2);
    view->PlacePieceInCell(pieces[2], 2);
    // Placing the same piece in the same cell again must not add a second list entry, though the
    // piece is sent to its cell both times (sentBack is 2).
    view->PlacePieceInCell(pieces[2], 2);
    EXPECT_EQ(view->Pieces().size(), 5u);
    EXPECT_EQ(pieces[2]->board, -1);
    EXPECT_EQ(pieces[2]->sentBack, 2);
    // Removal works on both records: the piece leaves the list and its cell becomes free, so index
    // 2 is empty again.
    view->RemovePiece(pieces[2]);
    EXPECT_FALSE(view->PieceExistsInDeck(pieces[2]));
    EXPECT_EQ(view->Pieces().size(), 4u);
    EXPECT_EQ(view->GetEmptyDeckCellIndicesColumnFirst(), std::vector<int>{2});
}

TEST_F(BaseDeckTest, RestoreOutOfBoundsGoesToTheFirstEmptyCell) {
    Deck::Base::View* view = MakeBase();
    // On restore the stored index decides, not the layout: pieces 1, 2, 3 and 4 take cells 0, 4, 1
    // and 5. Piece 0 asks for cell 9 of a grid with 6 cells, so it has to be given one of the free
    // cells, 2 or 3.
    const std::vector<FakePiece*> pieces = AddStored(view, {9, 0, 4, 1, 5});
    view->AfterAllPiecesLoaded(5, 4, {{0, 1, 2}, {3, 4}});
    EXPECT_TRUE(logs.Contains("Piece index out of bounds: 9"));
    // Row by row the first empty cell is (0, 1), index 2.
    EXPECT_EQ(CellContents(view), (std::vector<int>{1, 3, 0, -1, 2, 4}));
    EXPECT_EQ(pieces[0]->deck, 2);
}

TEST_F(BaseDeckTest, DisplaceNeedsAnotherEmptyCell) {
    std::vector<FakePiece*> pieces;
    Deck::Base::View* view = Spawned(MakeBase(), 5, {{0, 1, 2}, {3, 4}}, &pieces);
    // Every cell taken: the displaced piece would be orphaned, so nothing moves.
    view->GetCell(5)->Set(MakePiece(7));
    const std::vector<int> full = CellContents(view);
    view->DisplaceToFirstEmptyCell(2);
    EXPECT_TRUE(logs.Contains("DisplaceToFirstEmptyCell: no empty deck cell for cellIndex=2; displaced piece would "
                              "be orphaned."));
    EXPECT_EQ(CellContents(view), full);
    EXPECT_EQ(pieces[1]->appears, 0);

    // An empty source does nothing, silently.
    logs.Clear();
    view->ClearCell(5);
    view->ClearCell(4);
    view->DisplaceToFirstEmptyCell(4);
    EXPECT_FALSE(logs.Contains("DisplaceToFirstEmptyCell"));

    // With cells 4 (row 0, column 2) and 5 free, the piece of cell 2 goes to the first row by row: cell 4.
    view->DisplaceToFirstEmptyCell(2);
    EXPECT_EQ(CellContents(view), (std::vector<int>{0, 3, -1, 4, 1, -1}));
    EXPECT_EQ(pieces[1]->deck, 4);
    EXPECT_EQ(pieces[1]->appears, 1);
    EXPECT_EQ(pieces[1]->sentBack, 1);
}

TEST_F(BaseDeckTest, RevealWaveOnTheManualClock) {
    std::vector<FakePiece*> pieces;
    // 2 x 3: row 0 = 0 1 2, row 1 = 3 4 5; the target 4 sits at row 1, column 1.
    Deck::Base::View* view = Spawned(MakeBase(), 6, {{0, 1, 2}, {3, 4, 5}}, &pieces);
    pieces[5]->state = PositionState::PlacedOnBoard;  // not in the deck: no fade of its own
    view->HideDeck();
    // A negative value means the callback has not run yet; afterwards it holds the seconds since
    // the wave started.
    double completedAt = -1;
    const double start = Engine::Time::ScaledTime();
    view->RevealPiecesFromTarget(4, 0.5f, 0.2f, 0.1f, 0.3f, Engine::Ease::Linear,
                                 [&] { completedAt = Engine::Time::ScaledTime() - start; });
    // The group turns opaque at once; the pieces stay hidden through their own alpha of 0 until
    // their fades begin.
    EXPECT_EQ(view->GetParts().canvasGroup->Alpha(), 1);
    // The delay grows by 0.1 s per step of row plus column distance from the target. Piece 0 is
    // one row and one column away, so 0.2; piece 2 is also two steps away, so 0.2; piece 3 is one
    // column away, so 0.1. Piece 5 would get 0.1 but is on the board, so its delay keeps the -1 of
    // a fade never started.
    const float delays[] = {0.2f, 0.1f, 0.2f, 0.1f, 0.0f, -1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(pieces[static_cast<std::size_t>(i)]->fadeDelay, delays[i]) << "piece " << i;
        EXPECT_EQ(pieces[static_cast<std::size_t>(i)]->alpha, 0) << "piece " << i;
    }
    EXPECT_FLOAT_EQ(pieces[0]->fadeDuration, 0.3f);
    EXPECT_EQ(pieces[0]->fadeTarget, 1) << "every piece ends opaque";
    driver.Step(31);  // 31/64 s < 0.5 s
    EXPECT_LT(completedAt, 0);
    // 33/64 s is just past 0.5 s. The upper bound lets the callback come at most one step after
    // the first tick that reaches the half second.
    driver.Step(2);
    EXPECT_GE(completedAt, 0.5);
    EXPECT_LT(completedAt, 0.5 + 2.0 / 64);

    // No such piece: onComplete at once.
    bool done = false;
    // The callback has to run inside the call, before any clock step, so that a caller waiting for
    // it is not left hanging on an unknown index.
    view->RevealPiecesFromTarget(42, 1, 1, 0.1f, 0.3f, Engine::Ease::Linear, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(logs.Contains("No piece found with solution index: 42"));

    // A reset stops a running wave: its onComplete never runs.
    bool late = false;
    view->RevealPiecesFromTarget(4, 1, 1, 0.1f, 0.3f, Engine::Ease::Linear, [&] { late = true; });
    view->ClearForReset();
    driver.Step(64);
    EXPECT_FALSE(late);
}

TEST_F(BaseDeckTest, HideShowOffsetAndUndim) {
    std::vector<FakePiece*> pieces;
    Deck::Base::View* view = Spawned(MakeBase(), 4, OneRow(4), &pieces);
    view->HideDeck();
    view->ShowDeck(false, 0.3f, Engine::Ease::Linear);
    EXPECT_EQ(view->GetParts().canvasGroup->Alpha(), 1);
    // Showing the deck opens the group only; the pieces remain transparent until something raises
    // their own alpha.
    for (FakePiece* piece : pieces) EXPECT_EQ(piece->alpha, 0);

    Engine::RectTransform* panel = view->GetParts().deckTransform;
    const Engine::Vector2 start = panel->AnchoredPosition();
    view->SetDeckOffset(10, false, 0, Engine::Ease::Linear);
    // Offsets add up from the current position and do not replace each other: 10 + 10 = 20, and
    // the animated -8 below ends at 12.
    view->SetDeckOffset(10, false, 0, Engine::Ease::Linear);
    EXPECT_EQ(panel->AnchoredPosition(), (start + Engine::Vector2{0, 20}));
    view->SetDeckOffset(-8, true, 0.25f, Engine::Ease::Linear);
    // 0.25 s is 16 steps of 1/64 s; the 17th makes sure the tween has reached its end.
    driver.Step(17);
    EXPECT_EQ(panel->AnchoredPosition(), (start + Engine::Vector2{0, 12}));

    view->HideDeck();
    view->ShowDeck(true, 0.25f, Engine::Ease::Linear);
    driver.Step(17);
    EXPECT_EQ(view->GetParts().canvasGroup->Alpha(), 1);

    pieces[2]->dimmed = true;
    view->UndimAllPieces();
    EXPECT_FALSE(pieces[2]->dimmed);
    EXPECT_EQ(pieces[2]->alpha, 1);

    view->Disappear();
    // Input is blocked at once, before the fade has had a step; only the alpha waits for the
    // clock.
    EXPECT_FALSE(view->GetParts().canvasGroup->BlocksRaycasts());
    driver.Step();
    EXPECT_EQ(view->GetParts().canvasGroup->Alpha(), 0) << "no constants: a fade of zero length";
}

TEST_F(BaseDeckTest, PullFillsHolesFromCellsOutsideTheViewport) {
    std::vector<FakePiece*> pieces;
    Deck::Base::View* view = Spawned(MakeBase(), 12, {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}}, &pieces);
    // Four columns of two rows put cells 0 to 7 inside the viewport and 8 to 11 outside it. Only
    // pieces from outside may move, so those the player sees keep their places.
    PlaceCellsBehindAFourColumnViewport(view);
    view->ClearCell(0);  // piece 0 went to the board
    view->ClearCell(3);  // piece 7 too
    // Piece 4 goes from cell 8 to hole 0 and piece 10 from cell 9 to hole 3. That frees 8 and 9,
    // which pieces 5 and 11 then take from cells 10 and 11.
    view->PullPiecesFront(true);
    // Waiting (column-major, outside the viewport): 4, 10, 5, 11; holes in order: 0, 3, then the emptied 8 and 9.
    EXPECT_EQ(CellContents(view), (std::vector<int>{4, 6, 1, 10, 2, 8, 3, 9, 5, 11, -1, -1}));
    EXPECT_EQ(pieces[4]->appears, 1);
    EXPECT_EQ(pieces[11]->appears, 1);
    EXPECT_EQ(pieces[1]->appears, 0);
    EXPECT_EQ(pieces[4]->deck, 0);

    // The waiting pieces close up behind the window in their order; without animation.
    view->ClearCell(2);
    view->PullPiecesFront(false);
    EXPECT_EQ(CellContents(view), (std::vector<int>{4, 6, 5, 10, 2, 8, 3, 9, 11, -1, -1, -1}));
    // Piece 5 moved again, from cell 8 to cell 2, but the count stays at the one appearance of the
    // animated pull.
    EXPECT_EQ(pieces[5]->appears, 1);
}

TEST_F(BaseDeckTest, ClearForResetDropsGridAndPieces) {
    std::vector<FakePiece*> pieces;
    Deck::Base::View* view = Spawned(MakeBase(), 4, OneRow(4), &pieces);
    // Fade, blocked input and a disabled layout group are set up first, so the reset has something
    // to undo in each of them.
    view->Disappear();
    view->GetParts().gridLayoutGroup->SetEnabled(false);
    // The handle is taken before the reset, because the cell can no longer be reached through the
    // view afterwards. The destruction is checked after a clock step.
    const Engine::WeakHandle<Engine::GameObject> cellHandle(view->GetCell(0)->Transform());
    view->ClearForReset();
    EXPECT_EQ(view->VisibleCellCount(), 0);
    EXPECT_TRUE(view->GetCells().empty());
    EXPECT_TRUE(view->Pieces().empty());
    EXPECT_EQ(view->GetFirstEmptyCellIndex(), -1);
    EXPECT_EQ(view->GetParts().canvasGroup->Alpha(), 1);
    EXPECT_TRUE(view->GetParts().canvasGroup->BlocksRaycasts());
    EXPECT_TRUE(view->GetParts().gridLayoutGroup->Enabled());
    driver.Step();
    EXPECT_TRUE(cellHandle.IsDestroyed());
    // A piece that was still inside a cell survives the cells.
    EXPECT_FALSE(pieces[0]->GetGameObject()->IsMarkedForDestroy());

    // The deck takes a new level at once.
    AddPieces(view, 3);
    view->AfterAllPiecesSpawned(3, 0, OneRow(3));
    EXPECT_EQ(CellContents(view), (std::vector<int>{0, 1, 2}));
}

TEST_F(BaseDeckTest, UndefinedInputsLoseNoPiece) {
    struct Row {
        const char* name;
        int pieces;        // handed to the deck
        int deckCount;     // initiallyDeckPiecesCount
        DeckLayout layout;
        std::vector<int> stored;  // restore: stored deck indices (empty: a new level)
        const char* warning;
    };
    // The grid is sized by the counted pieces, not by those handed over: a count of 4 gives 4
    // cells, so a fifth piece can only stay in the list. A count of 5 gives 6 cells, so the short
    // layout still finds room for pieces 2 and 4.
    const Row rows[] = {
        {"short layout", 5, 5, {{3, 1}, {0}}, {}, "is not in the deck layout"},
        {"unknown index", 4, 4, {{0, 1, 9, 3}}, {}, "piece 2 is not in the deck layout"},
        {"index named twice", 4, 4, {{0, 1, 1, 3}}, {}, "names piece 1 twice"},
        {"more pieces than counted", 5, 4, {{0, 1, 2, 3}}, {}, "piece 4 is not in the deck layout"},
        {"fewer pieces than counted", 3, 4, {{0, 1, 2, 3}}, {}, "No piece found with solution index: 3"},
        {"restore out of range on a full deck", 5, 4, {{0, 1, 2, 3}}, {0, 1, 2, 3, 9}, "Piece index out of bounds: 9"},
        {"restore of one cell twice", 4, 4, {{0, 1, 2, 3}}, {0, 0, 2, 3}, ""},
    };
    for (const Row& row : rows) {
        logs.Clear();
        Deck::Base::View* view = MakeBase();
        for (int i = 0; i < row.pieces; ++i) {
            FakePiece* piece = MakePiece(i);
            // The stored index must be on the piece before the restore call; in the last row
            // pieces 0 and 1 both claim cell 0, and one of them has to move to the free cell 1.
            if (!row.stored.empty()) piece->deck = row.stored[static_cast<std::size_t>(i)];
            view->AddPiece(piece);
        }
        if (row.stored.empty()) {
            view->AfterAllPiecesSpawned(row.deckCount, 0, row.layout);
        } else {
            view->AfterAllPiecesLoaded(row.deckCount, 0, row.layout);
        }
        int inCells = 0, listOnly = 0;
        for (IPiece* piece : view->Pieces()) {
            const int cells = CellsHolding(view, piece);
            // No piece may sit in two cells, which a layout that names piece 1 twice would
            // otherwise cause.
            EXPECT_LE(cells, 1) << row.name << ": piece " << piece->SolutionIndex();
            inCells += cells;
            listOnly += cells == 0 ? 1 : 0;
            if (cells == 1) {
                EXPECT_EQ(view->GetCell(piece->DeckPlacedIndex())->InsidePiece(), piece) << row.name;
            }
        }
        const int cellCount = view->RowCount() * view->ColumnCount();
        // Cells must be used as far as they go: 5 pieces and 4 cells give 4 placed and 1 in the
        // list only, while 3 pieces and 4 cells give 3 placed.
        EXPECT_EQ(inCells, std::min(row.pieces, cellCount)) << row.name;
        // The loop walks the view's own list, so a piece dropped from that list shows up here as a
        // sum that is too small.
        EXPECT_EQ(inCells + listOnly, row.pieces) << row.name;
        EXPECT_TRUE(logs.Contains(row.warning)) << row.name;
        if (listOnly > 0) {
            EXPECT_TRUE(logs.Contains("stays in the deck's list without a cell")) << row.name;
        }
        // Only rows whose expected text mentions the layout are held to this; the other warnings
        // are not checked for a level.
        if (std::string(row.warning).find("layout") != std::string::npos) {
            EXPECT_TRUE(logs.Contains("level 7")) << row.name << ": the warning names the level";
        }
    }
}

}  // namespace
}  // namespace DeckTest
