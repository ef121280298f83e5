// The board: the grid built from the level's letter size, the move notation written by its cells, hint letters in
// cell slots, the snapshot, the shared checkerboard materials, the closed-board errors, and a cell that refuses a
// second piece.

#include "Engine/Graphics/Material.h"
#include "_Game/Common/DeviceScreenController.h"
#include "_Game/Gameplay/_Context/GameplaySizeConstants.h"
#include "tests/game_board/BoardFixture.h"

namespace BoardTest {
namespace {

using Lexaline::Gameplay::Installers::GameplaySizeConstants;

// Three letters make one cell each way, so 9 x 12 letters give 9 / 3 = 3 rows and 12 / 3 = 4
// columns, 12 cells in all.
TEST_F(BoardFixture, NineByTwelveLettersBuildThreeByFourCellsSizedByTheOblongRow) {
    Board::View* view = MakeView(9, 12);
    EXPECT_EQ(view->RowCount(), 3);
    EXPECT_EQ(view->ColumnCount(), 4);
    ASSERT_EQ(view->GetCells().size(), 12u);
    // Two numberings meet here. The row-first list holds row 2, column 1 at 2 * 4 + 1 = 9, while
    // the cell's own index counts down the columns: 1 * 3 + 2 = 5. Indices passed to the
    // controller are of the second kind.
    auto* cell = dynamic_cast<Board::Cell*>(view->GetCellsRowFirst()[2 * 4 + 1]);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->RowIndex(), 2);
    EXPECT_EQ(cell->ColumnIndex(), 1);
    EXPECT_EQ(cell->Index(), 5);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(view->GetCells()[static_cast<std::size_t>(i)]->Index(), i);

    Engine::Vector2 boardSize{}, spacing{};
    float cellSize = 0;
    // The expected size is read from the game's constants, so retuning them does not break the
    // test; the check that follows makes sure a real cell size came back.
    GameplaySizeConstants::GetBoardSizeData(3, 4, boardSize, cellSize, spacing);
    EXPECT_GT(cellSize, 0);
    EXPECT_EQ(view->BoardRect()->SizeDelta(), boardSize);
    const float scale = Lexaline::Common::DeviceScreenController::GetBoardScaleFactor();
    EXPECT_FLOAT_EQ(view->BoardRect()->LocalScale().x, scale);
    // Row 0 stands above row 2, column 0 left of column 3.
    const Engine::Vector3 topLeft = view->GetCellWorldPosition(0), bottomRight = view->GetCellWorldPosition(11);
    // Cell 11 is column 3, row 2 (3 * 3 + 2), the corner opposite cell 0.
    EXPECT_GT(topLeft.y, bottomRight.y);
    EXPECT_LT(topLeft.x, bottomRight.x);

    auto controller = MakeController(view, 9, 12);
    EXPECT_EQ(controller->BoardDimension(), (BoardDimension{3, 4}));
    // The key puts columns before rows, the reverse of the pair above: 3 rows and 4 columns read
    // "4x3".
    EXPECT_EQ(controller->BoardDimension().Key(), "4x3");
    EXPECT_EQ(controller->BoardSize(), 4);
}

// An entry reads "|cell:solution index", with -1 when the cell is emptied. Entries are appended in
// the order the moves happen.
TEST_F(BoardFixture, CellsWriteTheMoveNotation) {
    Board::View* view = MakeView(9, 9);
    auto controller = MakeController(view, 9, 9);

    Piece* deckPiece = MakePiece(7);
    deckPiece->SetDeckPlacedIndex(0);
    // A piece from the deck leaves no cell behind, so the snap writes one entry only. It also
    // stores the cell on the piece, as the check of BoardPlacedIndex shows.
    controller->SnapPiece(deckPiece, 7);
    EXPECT_EQ(tracker.CurrentNotation(), "|7:7");
    EXPECT_EQ(deckPiece->BoardPlacedIndex(), 7);

    tracker.ResetNotation();
    Piece* boardPiece = MakePiece(3, PositionState::PlacedOnBoard);
    boardPiece->SetBoardPlacedIndex(4);
    controller->SetPiece(boardPiece);
    // Drops the "|4:3" written by the placement, so that the string checked below holds the drag
    // alone.
    tracker.ResetNotation();
    controller->OnDragBegin(boardPiece);  // lifting empties cell 4
    controller->SnapPiece(boardPiece, 6);
    EXPECT_EQ(tracker.CurrentNotation(), "|4:-1|6:3");

    // Restoring two placed pieces writes two placements; an initially placed piece writes nothing.
    tracker.ResetNotation();
    Piece* fixed = MakePiece(0, PositionState::InitiallyPlacedOnBoard);
    fixed->SetBoardPlacedIndex(0);
    controller->SetPiece(fixed);
    Piece* restored = MakePiece(1, PositionState::PlacedOnBoard);
    restored->SetBoardPlacedIndex(2);
    controller->SetPiece(restored);
    EXPECT_EQ(tracker.CurrentNotation(), "|2:1");

    // A reset: the notation is emptied, then every occupied cell writes its emptying entry, in index order.
    tracker.ResetNotation();
    controller->ClearAllCells();
    // Cell 0 appears although placing its piece wrote nothing: emptying is written for initially
    // placed pieces too. Cells 6 and 7 still hold the pieces snapped earlier in the test.
    EXPECT_EQ(tracker.CurrentNotation(), "|0:-1|2:-1|6:-1|7:-1");
    EXPECT_EQ(controller->GetEmptyCellsIndices().size(), 9u);
}

TEST_F(BoardFixture, SnapshotOfATwoByTwoBoard) {
    Board::View* view = MakeView(6, 6);
    auto controller = MakeController(view, 6, 6);
    // Cell 1 is left empty and piece 1 lies in cell 2, so the board has a right, an empty and a
    // wrong cell to tell apart.
    const struct {
        int solution, cell;
    } placed[] = {{0, 0}, {3, 3}, {1, 2}};
    for (const auto& p : placed) {
        Piece* piece = MakePiece(p.solution, PositionState::PlacedOnBoard);
        piece->SetBoardPlacedIndex(p.cell);
        controller->SetPiece(piece);
    }
    const BoardStateSnapshot snapshot = controller->GetBoardStateSnapshot();
    EXPECT_EQ(snapshot.RowCount, 2);
    EXPECT_EQ(snapshot.ColumnCount, 2);
    EXPECT_EQ(*snapshot.CellHasPiece, (std::vector<bool>{true, false, true, true}));
    // A cell is correct when its piece's solution index equals the cell's index. Cell 2 holds
    // piece 1 and is false; the empty cell 1 is false as well.
    EXPECT_EQ(*snapshot.CellIsCorrect, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(*snapshot.CellSolutionIndices, (std::vector<int>{0, -1, 1, 3}));
    std::string text;
    // The separator is chosen before the number is appended, so the first one gets no comma.
    for (int index : controller->GetCellsSolutionIndices()) text += (text.empty() ? "" : ",") + std::to_string(index);
    EXPECT_EQ(text, "0,-1,1,3");
    EXPECT_EQ(controller->GetEmptyCellsIndices(), (std::vector<int>{1}));
}

TEST_F(BoardFixture, HintLettersBelongToTheCellUntilReturnedToThePool) {
    Board::HintLetterPool* pool = MakeHintPool();
    ASSERT_NE(pool, nullptr);
    Board::View* view = MakeView(6, 6, pool);
    auto controller = MakeController(view, 6, 6);
    // A cell has nine letter slots, 0 to 8. These are the nearest values outside that range, and
    // neither leaves an active hint letter.
    for (int slot : {9, -1}) {
        controller->ShowLetterInPiece(2, slot, "X");
        EXPECT_TRUE(view->ActiveHintLetters().empty()) << slot;
    }
    Piece* piece = MakePiece(2, PositionState::PlacedOnBoard);
    piece->SetBoardPlacedIndex(2);
    controller->SetPiece(piece);
    // Slot 4 is the middle of the 3 x 3 letters (1 * 3 + 1).
    controller->ShowLetterInPiece(2, 4, "K");
    ASSERT_EQ(view->ActiveHintLetters().size(), 1u);
    Board::HintLetter* letter = view->ActiveHintLetters()[0];
    EXPECT_EQ(letter->Letter(), "K");
    // The fade starts from zero and moves only with the driver's clock, so nothing shows before
    // the next step.
    EXPECT_FLOAT_EQ(letter->Alpha(), 0);
    // Long enough to outlast the fixture's 0.2 fade.
    driver.Step(30);
    EXPECT_FLOAT_EQ(letter->Alpha(), 1) << "faded in over the hint duration";
    auto* cell = dynamic_cast<Board::Cell*>(view->GetCell(2));
    EXPECT_TRUE(cell->IsLetterGridSized());
    // The letter is a child of its slot, so the parent's position is the slot's.
    EXPECT_EQ(controller->GetLetterWorldPosition(2, 4), letter->GetGameObject()->Parent()->WorldPosition());
    // A slot out of range falls back to the position of the cell itself.
    EXPECT_EQ(controller->GetLetterWorldPosition(2, 12), controller->GetCellWorldPosition(2));

    controller->OnDragBegin(piece);  // the piece leaves its cell; the letter stays
    EXPECT_TRUE(letter->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(view->ActiveHintLetters().size(), 1u);
    controller->ReturnToPool();
    EXPECT_TRUE(view->ActiveHintLetters().empty());
    // The letter is switched off, not destroyed, which is why the pointer can still be used after
    // the return.
    EXPECT_FALSE(letter->GetGameObject()->ActiveSelf());
}

TEST_F(BoardFixture, CheckerboardMaterialsAreSharedAndSkippedForTheDefaultShader) {
    // Called for its side effect: the fixture cleared the shared materials, and building a view
    // makes them anew.
    MakeView(6, 6);
    const Engine::MaterialPtr odd = Board::Cell::OddMaterial(), even = Board::Cell::EvenMaterial();
    ASSERT_NE(odd, nullptr);
    ASSERT_NE(even, nullptr);
    EXPECT_EQ(odd->GetColor(Board::Cell::FILL_COLOR_ID()), Board::Cell::ODD_CELL_FILL_COLOR);
    Board::View* second = MakeView(6, 6);
    EXPECT_EQ(Board::Cell::OddMaterial(), odd) << "made once for the run";
    for (const ICell* cell : second->GetCells()) {
        const auto* boardCell = dynamic_cast<const Board::Cell*>(cell);
        const Engine::Image* image = boardCell->GetGameObject()->GetComponent<Engine::Image>();
        // Compares the material objects themselves, not their colours: a cell with a copy of its
        // own would fail. On this board cells 1 and 2 are the odd ones.
        EXPECT_EQ(image->GetMaterial(), boardCell->IsOdd() ? odd : even) << cell->Index();
    }

    // A template whose source uses the default UI shader makes no shared material; the highlight still works.
    Board::Cell::ResetSharedMaterialsForTesting();
    // Built by hand under the canvas, so that the fixture's destructor removes it with the rest.
    Engine::GameObject* object = Engine::GameObject::Create("Cell", canvas);
    Engine::RectTransform::Ensure(object);
    auto* image = object->AddComponent<Engine::Image>();
    auto* cell = object->AddComponent<Board::Cell>();
    Lexaline::Gameplay::Cell::Parts parts;
    parts.cellImage = image;
    cell->SetParts(parts);
    Board::Cell::Looks looks;
    // Made without naming a shader, which leaves the default one; the place-change test below
    // names the rounded-rectangle shader instead.
    looks.cellRemapMaterial = std::make_shared<Engine::Material>();
    looks.cellHighlightColors = {{0, Engine::Color{1, 0.9f, 0.5f, 1}}};
    cell->SetLooks(looks);
    // Parts and looks must be set by now, since this call applies them to the cell.
    cell->SetChangeableView();
    EXPECT_EQ(Board::Cell::OddMaterial(), nullptr);
    // With no shared material, the highlight is the image's own colour, and Deselect puts it back
    // to white.
    cell->Select();
    EXPECT_EQ(image->GetColor(), (Engine::Color{1, 0.9f, 0.5f, 1}));
    cell->Deselect();
    EXPECT_EQ(image->GetColor(), (Engine::Color{1, 1, 1, 1}));
}

TEST_F(BoardFixture, APlaceChangeRecoloursTheCellsAndTheNextHighlight) {
    Board::View* view = MakeView(6, 6);
    auto* cell = dynamic_cast<Board::Cell*>(view->GetCell(1));  // row 1, column 0: odd
    Board::Cell::Looks looks;
    looks.cellRemapMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::Shader::RoundedRectName));
    const Engine::Color first{0.1f, 0.1f, 0.1f, 1}, second{0.2f, 0.3f, 0.4f, 1};
    // The keys are place indices: place 0 uses the first colour, place 1 the second. The fixture's
    // reset makes place 0 the current one at the start.
    looks.oddCellBorderColors = {{0, first}, {1, second}};
    looks.cellHighlightColors = {{0, first}, {1, second}};
    cell->SetLooks(looks);
    cell->SetChangeableView();
    EXPECT_EQ(cell->HighlightColor(), first);
    Lexaline::MetaContracts::MetaPlaceData::CurrentPlaceIndex = 1;
    // The event carries no index, so CurrentPlaceIndex must already hold the new place when it is
    // raised; the other way round, cells would pick up the old colours.
    Lexaline::MetaContracts::MetaPlaceData::OnPlaceChanged.Invoke();
    EXPECT_EQ(cell->HighlightColor(), second);
    cell->Select();
    EXPECT_EQ(cell->GetGameObject()->GetComponent<Engine::Image>()->GetColor(), second);
}

TEST_F(BoardFixture, AClosedBoardLogsAndAnswersNeutrally) {
    Board::View* view = MakeView(6, 6);
    auto controller = MakeController(view, 6, 6);
    // The view stays alive and attached; only the controller's answer to whether it is open
    // changes.
    controller->open = false;
    Piece* piece = MakePiece(0, PositionState::PlacedOnBoard);
    piece->SetBoardPlacedIndex(0);
    EXPECT_TRUE(controller->GetCellsSolutionIndices().empty());
    EXPECT_TRUE(controller->GetEmptyCellsIndices().empty());
    controller->ShowLetterInPiece(0, 0, "A");
    controller->ShowRestoredLetterInPiece(0, 0, "A");
    controller->SetPiece(piece);
    controller->RemovePiece(piece);
    const BoardStateSnapshot snapshot = controller->GetBoardStateSnapshot();
    // This call, ReturnToPool and GetCellWorldPosition log nothing on a closed board: the seven
    // errors expected below come from the seven calls before this one.
    controller->ClearAllCells();
    controller->ReturnToPool();
    EXPECT_EQ(snapshot.RowCount, 0);
    // The lists are unset, not empty, so a reader must check for a value before dereferencing
    // them.
    EXPECT_FALSE(snapshot.CellHasPiece.has_value());
    EXPECT_EQ(controller->GetCellWorldPosition(0), Engine::Vector3{});
    // Compares the whole list, so the order of the calls above matters and one extra error fails
    // the test.
    EXPECT_EQ(logs.Texts(Engine::LogType::Error),
              (std::vector<std::string>{"Trying to get cells solution indices on closed BoardView",
                                        "Trying to get empty cells indices on closed BoardView",
                                        "Trying to show letter in piece on closed BoardView",
                                        "Trying to show restored letter in piece on closed BoardView",
                                        "Trying to set piece on closed BoardView",
                                        "BoardViewController: RemovePiece called when board is not open!",
                                        "Trying to get board state snapshot on closed BoardView"}));
    // Asks the view directly, as the closed controller could not tell: the refused SetPiece left
    // cell 0 empty.
    EXPECT_FALSE(view->GetCell(0)->HasPiece());
}

TEST_F(BoardFixture, ACellKeepsItsPieceAgainstASecondOne) {
    Board::View* view = MakeView(6, 6);
    auto controller = MakeController(view, 6, 6);
    Piece* first = MakePiece(1, PositionState::PlacedOnBoard);
    first->SetBoardPlacedIndex(3);
    controller->SetPiece(first);
    Piece* second = MakePiece(2, PositionState::PlacedOnBoard);
    second->SetBoardPlacedIndex(3);
    // Both pieces name cell 3. The later one is refused with one error and the cell keeps the
    // first, so neither piece is silently replaced.
    controller->SetPiece(second);
    EXPECT_EQ(view->GetCell(3)->InsidePiece(), first);
    EXPECT_EQ(logs.Texts(Engine::LogType::Error).size(), 1u);

    // A swap moves the first piece out before the cell takes the new one: allowed.
    controller->SnapPiece(first, 1);
    // Must follow the move of the first piece: until that has left for cell 1, cell 3 is occupied
    // and would refuse this one.
    controller->SnapPiece(second, 3);
    EXPECT_EQ(view->GetCell(3)->InsidePiece(), second);
    EXPECT_EQ(view->GetCell(1)->InsidePiece(), first);
}

}  // namespace
}  // namespace BoardTest
