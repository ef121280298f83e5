// The static deck: the 2 x 4 window over the base grid, the hidden columns moved aside at the end of the frame, the
// content offsets, the window-only first empty cell, the placement rules over the board snapshot, the priority pull,
// freeing a window cell for a hint, and a reset while a relocation is pending.

#include <map>

#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Gameplay/Deck/Static/StaticDeck.h"
#include "tests/game_deck/DeckFixture.h"

namespace DeckTest {
namespace {

using Kovrin::Tamber::Core::RemoteConfigManager;
using Lexaline::AnimationConstants::BoardToDeckHintAnimationConstants;
using Lexaline::Gameplay::Deck::Static::Algorithm;

class StaticDeckTest : public DeckFixture {
protected:
    StaticDeckTest() { DeckTypeController::SetDeckType(DeckType::Static); }
    ~StaticDeckTest() override { RemoteConfigManager::Values.erase(Deck::Static::View::AlgorithmKey); }

    Deck::Static::View* MakeStatic() {
        auto* view = MakeView<Deck::Static::View>(Deck::Installers::DeckViewTemplates::Static());
        view->SetBoard(&board);
        view->SetHintConstants(&hintConstants);
        return view;
    }
    // A board of rows x columns pieces for both the board controller and the level's letter size.
    void SetBoard(int rows, int columns) {
        board.dimension = {rows, columns};
        levels.size = {rows * 3, columns * 3};
    }
    static std::vector<int> Hidden(const Deck::Static::View* view) {
        std::vector<int> hidden;
        for (const ICell* cell : view->GetCells()) {
            if (!view->IsInWindow(cell)) hidden.push_back(cell->HasPiece() ? cell->InsidePiece()->SolutionIndex() : -1);
        }
        return hidden;
    }
    static float CellAlpha(const ICell* cell) {
        return cell->Transform()->GetComponent<Engine::CanvasGroup>()->Alpha();
    }

    FakeBoard board;
    BoardToDeckHintAnimationConstants hintConstants;
};

TEST_F(StaticDeckTest, WindowAndContentOffsets) {
    const struct {
        int boardRows, boardColumns, pieces;
        float contentX;  // -1: the oblong formula
        int visible;
    } rows[] = {
        {4, 4, 8, 0, 8},   {4, 4, 12, 82.5f, 8}, {4, 4, 9, 125, 8},  {4, 4, 10, 125, 8}, {4, 4, 11, 125, 8},
        {4, 4, 3, 0, 3},   {4, 5, 12, -1, 8},    {4, 5, 6, 0, 6},
    };
    for (const auto& row : rows) {
        SetBoard(row.boardRows, row.boardColumns);
        Deck::Static::View* view = MakeStatic();
        view->GetParts().contentTransform->SetAnchoredPositionX(0);
        Spawned(view, row.pieces, TwoRows(row.pieces));
        const std::string label = std::to_string(row.boardRows) + "x" + std::to_string(row.boardColumns) + ", " +
                                  std::to_string(row.pieces) + " pieces";
        float expected = row.contentX;
        if (expected < 0) {
            const Engine::GridLayoutGroup* grid = view->GetParts().gridLayoutGroup;
            expected = (grid->CellSize().x + grid->Spacing().x) * static_cast<float>(view->ColumnCount() - 4) * 0.5f;
        }
        EXPECT_FLOAT_EQ(view->GetParts().contentTransform->AnchoredPosition().x, expected) << label;
        EXPECT_EQ(view->VisibleCellCount(), row.visible) << label;
    }
}

TEST_F(StaticDeckTest, HiddenColumnsAreMovedAsideAtTheEndOfTheFrame) {
    SetBoard(4, 4);
    Deck::Static::View* view = MakeStatic();
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view->GetParts().scrollRectTransform);
    Spawned(view, 12, TwoRows(12));
    for (const ICell* cell : view->GetCells()) {
        EXPECT_EQ(CellAlpha(cell), view->IsInWindow(cell) ? 1 : 0) << "cell " << cell->Index();
    }
    EXPECT_TRUE(view->GetParts().gridLayoutGroup->Enabled());
    driver.Step();
    EXPECT_FALSE(view->GetParts().gridLayoutGroup->Enabled()) << "positions frozen";
    const float viewport = view->GetParts().viewport->GetRect().width;
    const float cellWidth = view->GetCell(0)->RectTransform()->SizeDelta().x;
    const float step = view->GetCell(2)->RectTransform()->AnchoredPosition().x -
                       view->GetCell(0)->RectTransform()->AnchoredPosition().x;
    // Column 4 sits one column step right of column 3, plus the viewport width minus three cell widths.
    EXPECT_FLOAT_EQ(view->GetCell(8)->RectTransform()->AnchoredPosition().x -
                        view->GetCell(6)->RectTransform()->AnchoredPosition().x,
                    step + viewport - 3 * cellWidth);
    for (const ICell* cell : view->GetCells()) EXPECT_EQ(CellAlpha(cell), 1) << "cell " << cell->Index();
    // The window's pieces, row by row.
    EXPECT_EQ(view->GetVisibleDeckPieceSolutionIndices(), (IndexSet{0, 1, 2, 3, 6, 7, 8, 9}));
}

TEST_F(StaticDeckTest, ARestoreFillsTheWindowAFrameLater) {
    SetBoard(4, 4);
    Deck::Static::View* view = MakeStatic();
    // Stored: window cells 0 and 3 empty (their pieces are on the board), hidden cells 8 to 11 full.
    const std::vector<FakePiece*> pieces = AddStored(view, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11});
    view->AfterAllPiecesLoaded(12, 4, TwoRows(12));
    EXPECT_EQ(CellContents(view), (std::vector<int>{-1, 0, 1, -1, 2, 3, 4, 5, 6, 7, 8, 9}));
    driver.Step();
    // The hidden columns were moved out of the viewport, then the unanimated pull: 6 and 7 fill the holes, 8 and 9
    // close up behind the window.
    EXPECT_EQ(CellContents(view), (std::vector<int>{6, 0, 1, 7, 2, 3, 4, 5, 8, 9, -1, -1}));
    EXPECT_EQ(pieces[6]->appears, 0);
}

TEST_F(StaticDeckTest, OnlyTheWindowTakesAddedPieces) {
    SetBoard(4, 4);
    std::vector<FakePiece*> pieces;
    Deck::Static::View* view = Spawned(MakeStatic(), 10, TwoRows(10), &pieces);
    // Two hidden cells emptied: the window is still full.
    view->ClearCell(8);
    view->ClearCell(9);
    EXPECT_EQ(view->GetFirstEmptyCellIndex(), -1);
    FakePiece* back = MakePiece(20);
    view->AddPiece(back);
    EXPECT_FALSE(view->PieceExistsInDeck(back));
    // A window hole is found row by row.
    view->ClearCell(3);  // row 1, column 1
    view->ClearCell(6);  // row 0, column 3
    EXPECT_EQ(view->GetFirstEmptyCellIndex(), 6);
    // EmptyCellAndShift moves a cell's piece into the window's first empty cell.
    view->GetCell(8)->Set(pieces[4]);
    view->EmptyCellAndShift(8);
    EXPECT_EQ(view->GetCell(6)->InsidePiece(), pieces[4]);
    EXPECT_FALSE(view->GetCell(8)->HasPiece());
}

TEST_F(StaticDeckTest, AdjacencyCandidatesAndThePriorityPull) {
    // 4 x 4 board, only cell 5 (row 1, column 1) correctly filled.
    board.SetCorrectCells(4, 4, {5});
    const BoardStateSnapshot snapshot = board.GetBoardStateSnapshot();
    const IndexSet candidates = Algorithm::ComputeAdjacencyCandidates(4, 4, &*snapshot.CellHasPiece,
                                                                      &*snapshot.CellIsCorrect, nullptr);
    EXPECT_EQ(candidates.Values(), (std::vector<int>{4, 6, 1, 9})) << "up, down, left, right";
    EXPECT_TRUE(Algorithm::ComputeAdjacencyCandidates(4, 4, nullptr, nullptr, nullptr).Empty());

    // Window 0 1 2 4 / 6 7 8 _, hidden (column-major) 12 9 3 15 14 13 11 10.
    SetBoard(4, 4);
    board.SetCorrectCells(4, 4, {5});
    std::vector<FakePiece*> pieces;
    Deck::Static::View* view =
        Spawned(MakeStatic(), 16, {{0, 1, 2, 4, 12, 3, 14, 11}, {6, 7, 8, 5, 9, 15, 13, 10}}, &pieces);
    view->ClearCell(pieces[5]->deck);
    pieces[5]->state = PositionState::PlacedOnBoard;
    EXPECT_EQ(Hidden(view), (std::vector<int>{12, 9, 3, 15, 14, 13, 11, 10}));
    RemoteConfigManager::Values[Deck::Static::View::AlgorithmKey] = "1";
    view->PullPiecesFront(true);
    EXPECT_EQ(view->GetCell(7)->InsidePiece(), pieces[9]) << "piece 9 fills the window hole";
    EXPECT_EQ(Hidden(view), (std::vector<int>{12, -1, 3, 15, 14, 13, 11, 10})) << "its hidden cell stays empty";
    EXPECT_EQ(pieces[9]->appears, 1);
    EXPECT_TRUE(logs.Contains("[StaticDeckAlgo] Adjacency candidates (empty neighbors of correct pieces): {4, 6, 1, 9}"));
    EXPECT_TRUE(logs.Contains("[StaticDeckAlgo] Prioritized piece selected: solutionIndex=9"));

    // No qualifying piece (the candidates 4, 6 and 1 are on screen, 9 is gone): the base pull.
    logs.Clear();
    view->ClearCell(0);  // piece 0 to the board
    view->PullPiecesFront(false);
    EXPECT_TRUE(logs.Contains("No matching hidden candidate found, falling back to default behavior"));
    EXPECT_EQ(view->GetCell(0)->InsidePiece(), nullptr) << "without the frame's layout the hidden cells still overlap";
}

TEST_F(StaticDeckTest, PrioritizedChoice) {
    const IndexSet candidates{3, 5, 8};
    const IndexSet front{8};
    const std::vector<int> hidden{5, 2, 3, 8};
    const struct {
        const char* name;
        bool enabled;
        const IndexSet* candidates;
        const IndexSet* front;
        const std::vector<int>* hidden;
        int pick;  // what the scripted random source answers
        int expected;
    } rows[] = {
        {"switched off", false, &candidates, &front, &hidden, 0, -1},
        {"no candidates", true, nullptr, &front, &hidden, 0, -1},
        {"no hidden pieces", true, &candidates, &front, nullptr, 0, -1},
        {"5 and 3 qualify, first", true, &candidates, &front, &hidden, 0, 5},
        {"5 and 3 qualify, second", true, &candidates, &front, &hidden, 1, 3},
        {"a missing front excludes nothing", true, &candidates, nullptr, &hidden, 2, 8},
    };
    for (const auto& row : rows) {
        int asked = 0;
        const auto random = [&](int n) {
            asked = n;
            return row.pick;
        };
        EXPECT_EQ(Algorithm::GetPrioritizedHiddenPieceIndex(row.enabled, row.candidates, row.front, row.hidden, random),
                  row.expected)
            << row.name;
    }
    const std::vector<int> single{2, 3};
    EXPECT_EQ(Algorithm::GetPrioritizedHiddenPieceIndex(true, &candidates, &front, &single), 3) << "one kept";
    // The default source stays in range.
    for (int i = 0; i < 20; ++i) {
        const int pick = Algorithm::GetPrioritizedHiddenPieceIndex(true, &candidates, &front, &hidden);
        EXPECT_TRUE(pick == 5 || pick == 3) << pick;
    }
}

TEST_F(StaticDeckTest, NeighbourCountsAndTheLowestNeighbourCell) {
    // 3 x 3 board: correct pieces in cells 1 (row 1, column 0), 3 (row 0, column 1) and 4 (the centre).
    board.SetCorrectCells(3, 3, {1, 3, 4});
    const BoardStateSnapshot s = board.GetBoardStateSnapshot();
    const struct {
        int solution, correct;
    } counts[] = {{0, 2}, {4, 2}, {7, 1}, {8, 0}, {5, 1}, {-1, 0}, {9, 0}};
    for (const auto& row : counts) {
        EXPECT_EQ(Algorithm::CountCorrectNeighborsForSolutionIndex(row.solution, 3, 3, &*s.CellHasPiece,
                                                                   &*s.CellIsCorrect),
                  row.correct)
            << row.solution;
    }
    EXPECT_EQ(Algorithm::CountCorrectNeighborsForSolutionIndex(0, 3, 3, nullptr, &*s.CellIsCorrect), 0);
    const std::vector<int> cells{10, 11, 12, 13}, solutions{0, 8, 5, 6};
    EXPECT_EQ(Algorithm::SelectLowestNeighborVisibleCellIndex(&cells, &solutions, 3, 3, &*s.CellHasPiece,
                                                              &*s.CellIsCorrect),
              11);
    const std::vector<int> ties{7, 2};  // both 1
    const std::vector<int> tieCells{20, 21};
    EXPECT_EQ(Algorithm::SelectLowestNeighborVisibleCellIndex(&tieCells, &ties, 3, 3, &*s.CellHasPiece,
                                                              &*s.CellIsCorrect),
              20)
        << "ties keep the earlier cell";
    const std::vector<int> shorter{0};
    EXPECT_EQ(Algorithm::SelectLowestNeighborVisibleCellIndex(&cells, &shorter, 3, 3, &*s.CellHasPiece,
                                                              &*s.CellIsCorrect),
              -1);
    EXPECT_EQ(Algorithm::SelectLowestNeighborVisibleCellIndex(nullptr, &solutions, 3, 3, &*s.CellHasPiece,
                                                              &*s.CellIsCorrect),
              -1);
}

class HintReturnTest : public StaticDeckTest {
protected:
    // 2 x 5 deck on a 4 x 4 board whose cells 1 and 4 hold correct pieces. Window, column-major: 0 15 8 14 2 13 3 12
    // (their homes have 2, 0, 1, 0, ... correct neighbours); hidden: cell 8 empty (its piece went to the board), 7.
    Deck::Static::View* FullWindow() {
        SetBoard(4, 4);
        board.SetCorrectCells(4, 4, {1, 4});
        Deck::Static::View* view = MakeStatic();
        const int ids[] = {0, 8, 2, 3, 6, 15, 14, 13, 12, 7};
        for (int id : ids) pieces[id] = AddPiece(view, id);
        view->AfterAllPiecesSpawned(10, 2, {{0, 8, 2, 3, 6}, {15, 14, 13, 12, 7}});
        view->ClearCell(8);
        pieces[6]->state = PositionState::PlacedOnBoard;
        return view;
    }
    std::map<int, FakePiece*> pieces;
};

TEST_F(HintReturnTest, FreesTheFirstLowestNeighbourCellAndMovesItsPieceOnceFaded) {
    Deck::Static::View* view = FullWindow();
    int target = -1;
    ASSERT_TRUE(view->TryPrepareVisibleCellForHintReturn(board.GetBoardStateSnapshot(), target));
    EXPECT_EQ(target, 1) << "the second window cell, the first with no correct neighbour";
    EXPECT_FALSE(view->GetCell(1)->HasPiece()) << "free at once";
    FakePiece* moved = pieces[15];
    ASSERT_EQ(moved->fades.size(), 1u);
    EXPECT_EQ(moved->fades[0], (std::pair<float, float>{0, 0.25f}));
    EXPECT_EQ(moved->fadeKills, 1);
    EXPECT_EQ(view->RunningRelocations(), 1);
    driver.Step(15);  // 15/64 s < 0.25 s
    EXPECT_EQ(CellsHolding(view, moved), 0);
    driver.Step(2);
    EXPECT_EQ(view->GetCell(8)->InsidePiece(), moved);
    EXPECT_EQ(moved->deck, 8);
    ASSERT_EQ(moved->fades.size(), 2u);
    EXPECT_EQ(moved->fades[1], (std::pair<float, float>{1, 0.2f}));
    EXPECT_EQ(view->RunningRelocations(), 0);

    // A free window cell is answered at once, nothing moves.
    EXPECT_TRUE(view->TryPrepareVisibleCellForHintReturn(board.GetBoardStateSnapshot(), target));
    EXPECT_EQ(target, 1);
    EXPECT_EQ(view->RunningRelocations(), 0);
}

TEST_F(HintReturnTest, WithoutPieceFlagsTheFirstOccupiedCellIsFreed) {
    Deck::Static::View* view = FullWindow();
    int target = -1;
    EXPECT_TRUE(view->TryPrepareVisibleCellForHintReturn(BoardStateSnapshot{4, 4, {}, {}, {}}, target));
    EXPECT_EQ(target, 0);
    EXPECT_FALSE(view->GetCell(0)->HasPiece());
}

TEST_F(HintReturnTest, NoFreeHiddenCellFails) {
    Deck::Static::View* view = FullWindow();
    view->GetCell(8)->Set(MakePiece(11));
    int target = 5;
    EXPECT_FALSE(view->TryPrepareVisibleCellForHintReturn(board.GetBoardStateSnapshot(), target));
    EXPECT_EQ(target, -1);
    EXPECT_EQ(view->RunningRelocations(), 0);
    Deck::Static::View* empty = MakeStatic();
    EXPECT_FALSE(empty->TryPrepareVisibleCellForHintReturn(board.GetBoardStateSnapshot(), target)) << "no grid";
}

// A level reset while a relocation waits for its fade-out: the reset stops the relocation, nothing is written into
// the destroyed cells, and after the level is spawned again every piece is in exactly one cell.
TEST_F(HintReturnTest, ResetDuringARelocation) {
    Deck::Static::View* view = FullWindow();
    int target = -1;
    ASSERT_TRUE(view->TryPrepareVisibleCellForHintReturn(board.GetBoardStateSnapshot(), target));
    const Engine::WeakHandle<Engine::GameObject> oldTarget(view->GetCell(8)->Transform());
    driver.Step(4);
    view->ClearForReset();
    EXPECT_EQ(view->RunningRelocations(), 0);
    // The pool gives the same pieces back; the level is spawned again.
    const int ids[] = {0, 2, 3, 6, 7, 8, 12, 13, 14, 15};
    for (int id : ids) {
        pieces[id]->state = PositionState::InDeck;
        pieces[id]->deck = -1;
        view->AddPiece(pieces[id]);
    }
    view->AfterAllPiecesSpawned(10, 2, {{0, 2, 3, 6, 7}, {8, 12, 13, 14, 15}});
    driver.Step(32);
    EXPECT_TRUE(oldTarget.IsDestroyed());
    for (int id : ids) {
        EXPECT_EQ(CellsHolding(view, pieces[id]), 1) << "piece " << id;
        EXPECT_EQ(view->GetCell(pieces[id]->deck)->InsidePiece(), pieces[id]) << "piece " << id;
        EXPECT_FALSE(pieces[id]->GetGameObject()->IsMarkedForDestroy()) << "piece " << id;
    }
    EXPECT_EQ(pieces[15]->fades.size(), 1u) << "the stopped relocation never faded its piece back in";
}

// The relocation itself checks its target: when the cells go without the routine being stopped (the base reset
// alone), it ends without touching them.
TEST_F(HintReturnTest, ARelocationWhoseTargetIsGoneTouchesNothing) {
    Deck::Static::View* view = FullWindow();
    int target = -1;
    ASSERT_TRUE(view->TryPrepareVisibleCellForHintReturn(board.GetBoardStateSnapshot(), target));
    const Engine::WeakHandle<Engine::GameObject> relocated(pieces[15]->GetGameObject());
    view->Deck::Base::View::ClearForReset();
    EXPECT_EQ(view->RunningRelocations(), 1);
    driver.Step(2);  // the old cells are destroyed at the end of the frame
    AddPieces(view, 4);
    view->AfterAllPiecesSpawned(4, 0, OneRow(4));
    driver.Step(32);
    EXPECT_EQ(view->RunningRelocations(), 0);
    // The relocated piece was still its old cell's child and may have gone with it, and then a new piece can stand
    // at its address: it is looked for by pointer only while it lives (the contents below show no piece 15 at all).
    if (!relocated.IsDestroyed()) {
        EXPECT_EQ(CellsHolding(view, pieces[15]), 0);
    }
    EXPECT_EQ(CellContents(view), (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace DeckTest
