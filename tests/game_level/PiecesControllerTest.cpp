// The pieces controller against stand-in maneuvers, board and deck: the deck positions, the drop rules (return,
// lower-screen rule with and without an empty deck cell, deck onto an occupied deck cell, swaps and their counts),
// the checked saved record (a corrupted-record table), respawn, the admin fill and its planner.

#include <functional>
#include <map>

#include "Engine/Core/Debug.h"
#include "Quillon/Pools/PoolRegistration.h"
#include "_Game/GameplayContracts/GameplayInputLock.h"
#include "_Game/Gameplay/PieceController/PiecesController_Tutorial.h"
#include "_Game/Gameplay/PieceController/RandomDeckToBoardPlacement.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/Levels/Level.h"
#include "tests/game_level/LevelFixture.h"

namespace LevelTest {
namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
namespace PC = Lexaline::Gameplay::PieceController;
using Lexaline::Gameplay::Piece;

// Wraps a function object so that a test can list its registrations as a lambda; the context calls
// Install, which passes itself on to the function.
class Installer : public SL::AssetInstaller {
public:
    explicit Installer(std::function<void(SL::Context&)> f) : _f(std::move(f)) {}
    void Install(SL::Context& c) override { _f(c); }

private:
    std::function<void(SL::Context&)> _f;
};

// Answers nullopt for every argument, so no test here has hinted characters to deal with.
class NoHints : public Lexaline::Gameplay::Hint::IHintPieceData {
public:
    std::optional<std::vector<int>> HintedCharIndices(int) const override { return std::nullopt; }
};

// A holder with a fixed highlight; snapping and cancelling place the piece as a holder does.
class FakeManeuver : public IPieceManeuver {
public:
    // The type fixes which state and index Place writes on a piece, so each fake has to be built
    // with the holder it stands for.
    explicit FakeManeuver(CellHolderType type) : type(type) {}
    int EmptyCellCount() const override { return empty; }
    // Derived from the same field as SelectedCellIndex, so the two can't disagree: -1 means no
    // highlight, and any other value is the highlighted cell.
    bool AnyCellHighlighted() const override { return selected != -1; }
    int SelectedCellIndex() const override { return selected; }
    IPiece* SelectedPiece() const override { return selectedPiece; }
    void OnDragBegin(IPiece*) override {}
    void OnDrag(IPiece*, Engine::Vector2) override {}
    // Only counts. The highlight is left as it is, so a test that wants the next drop to miss has
    // to set selected back to -1 itself.
    void OnEndDrag(IPiece*, Engine::Vector2, DragEndDirection) override { ++ends; }
    // The target is the piece's own holder index at the moment of the cancel, so the call log
    // shows which origin cell the controller sent it back to.
    void CancelDrag(IPiece* piece) override { Place(piece, piece->BelongingHolderIndex(), "cancel"); }
    void SnapPiece(IPiece* piece, int cell) override { Place(piece, cell, "snap"); }
    Engine::Vector3 GetCellWorldPosition(int) const override { return {}; }

    // Each call is logged before the piece changes, as verb, solution index and cell: snapping
    // piece 0 into cell 2 gives "snap 0@2". The tests compare these strings exactly, so a change
    // of format breaks them.
    void Place(IPiece* piece, int cell, const char* what) {
        calls.push_back(std::string(what) + " " + std::to_string(piece->SolutionIndex()) + "@" + std::to_string(cell));
        if (type == CellHolderType::Board) {
            piece->SetPositionState(PositionState::PlacedOnBoard);
            piece->SetBoardPlacedIndex(cell);
        } else {
            // Every type other than Board ends up here, so a piece placed by the Stock fake would
            // be marked as InDeck too.
            piece->SetPositionState(PositionState::InDeck);
            piece->SetDeckPlacedIndex(cell);
        }
    }

    CellHolderType type;
    // None of these follow the pieces: Place doesn't lower empty, and a test that needs a full
    // board sets it to 0 by hand.
    int empty = 1, selected = -1, ends = 0;
    IPiece* selectedPiece = nullptr;
    std::vector<std::string> calls;
};

// Keeps a trace of the calls the tests ask about and ignores the rest. It never places a piece, so
// tests give deck pieces their state and cell themselves.
class FakeDeck : public IDeckController {
public:
    void AddPiece(IPiece* piece) override { added.push_back(piece->SolutionIndex()); }
    void EmptyCellAndShift(int) override {}
    void DisplaceToFirstEmptyCell(int cell) override { displaced.push_back(cell); }
    // Together with spawns this tells the two start paths apart: loads rises when a stored record
    // is restored, spawns when the initial layout is used.
    void AfterAllPiecesLoaded(int, int, const DeckLayout&) override { ++loads; }
    void AfterAllPiecesSpawned(int, int, const DeckLayout&) override { ++spawns; }
    // Fixed by the test; -1 stands for a full deck. It doesn't move on when a piece is snapped
    // into that cell.
    int GetFirstEmptyCellIndex() override { return firstEmpty; }
    void HideDeck() override {}
    void ShowDeck(bool, float, Engine::Ease) override {}
    void RevealPiecesFromTarget(int, float, float, float, float, Engine::Ease, std::function<void()>) override {}
    void UndimAllPieces() override {}
    void ClearForReset() override {}
    IndexSet GetVisibleDeckPieceSolutionIndices() override { return {}; }
    std::vector<int> GetEmptyDeckCellIndicesColumnFirst() override { return {}; }
    Engine::Vector3 GetCellWorldPosition(int) override { return {}; }
    void PlacePieceInCell(IPiece*, int) override {}
    int VisibleCellCount() const override { return 0; }
    // Always refuses, and still sets the out parameter so the caller doesn't read an unset cell.
    bool TryPrepareVisibleCellForHintReturn(BoardStateSnapshot, int& cell) override {
        cell = -1;
        return false;
    }
    std::vector<int> added, displaced;
    int loads = 0, spawns = 0, firstEmpty = -1;
};

// Only notes which pieces were handed to SetPiece, in the order they came. The list grows over
// repeated starts, so tests that compare it clear it first.
class FakeBoard : public IBoardController {
public:
    Lexaline::GameplayContracts::BoardDimension BoardDimension() const override { return {3, 2}; }
    int BoardSize() const override { return 3; }
    void SetPiece(IPiece* piece) override { set.push_back(piece->SolutionIndex()); }
    std::vector<int> GetCellsSolutionIndices() const override { return {}; }
    // A list set by hand; placing pieces doesn't shorten it, so a second fill would see the same
    // cells unless the test clears them.
    std::vector<int> GetEmptyCellsIndices() const override { return emptyCells; }
    void ShowLetterInPiece(int, int, const std::string&) override {}
    void ShowRestoredLetterInPiece(int, int, const std::string&) override {}
    void ClearAllCells() override {}
    void RemovePiece(IPiece*) override {}
    void ReturnToPool() override {}
    BoardStateSnapshot GetBoardStateSnapshot() const override { return {}; }
    Engine::Vector3 GetCellWorldPosition(int) const override { return {}; }
    Engine::Vector3 GetLetterWorldPosition(int, int) const override { return {}; }
    std::vector<int> set, emptyCells;
};

// A 9 x 6 level: 6 pieces, 4 and 5 opened, deck layout 0,2,1,3 (or what a test sets).
class Catalogue : public Lexaline::Levels::ILevelDataProvider {
public:
    const std::string& LevelCollectionName() const override { return name; }
    Lexaline::Levels::BoardSize GetBoardDimension(int) override { return {rows, 6}; }
    std::vector<std::string> GetPieces(int, int& r, int& c) override {
        r = rows;
        c = 6;
        std::vector<std::string> texts;
        // Each piece is nine copies of its own letter: piece 0 is "AAAAAAAAA", piece 5 is
        // "FFFFFFFFF", and with pieceCount 9 the last is all 'I'.
        for (int k = 0; k < pieceCount; ++k) texts.push_back(std::string(9, static_cast<char>('A' + k)));
        return texts;
    }
    // Taken from the same list as the indices below, so a test that changes opened can't leave the
    // count behind.
    int GetInitiallyOpenedPiecesCount(int, bool) override { return static_cast<int>(opened.size()); }
    std::vector<int> GetInitiallyOpenedPieceIndices(int, bool) override { return opened; }
    std::vector<std::vector<int>> GetDeckLayout(int) override { return layout; }
    int GetFirstLevelIndexWithBoardSize(int) override { return -1; }

    std::string name = "Test";
    int rows = 9, pieceCount = 6;
    // The opened pieces and the layout have to split the pieces between them: 4 and 5 are opened,
    // 0 to 3 are in the deck, 6 in all. A test that changes one changes the others with it.
    std::vector<int> opened{4, 5};
    std::vector<std::vector<int>> layout{{0, 2, 1, 3}};
};

// A player fixed at level index 5 with no completion flags set, whose set name equals the
// catalogue's collection name.
class PlayerLevel : public Lexaline::Player::IPlayerLevelDataProvider {
public:
    int CurrentLevelIndex() const override { return 5; }
    const std::string& LastPlayedSetName() const override { return name; }
    bool First9x9Completed() const override { return false; }
    bool First12x12Completed() const override { return false; }
    bool JustCompletedFirstLevel() const override { return false; }
    int LevelStreakAfter12x12() const override { return 0; }
    void ClearJustCompletedFirstLevel() override {}
    std::string name = "Test";
};

// The controller (the regular one or the first level's) over the stand-ins; the screen height of a piece is what
// the test says.
template <class TController>
class TestControllerOf : public TController {
public:
    // The controller gets pointers to these members, so they live exactly as long as it does, and
    // a test can set a highlight or read the calls directly.
    FakeManeuver board{CellHolderType::Board}, deck{CellHolderType::Deck}, stock{CellHolderType::Stock};
    FakeBoard boardController;
    FakeDeck deckController;
    // The tests use 10 for a drop low on the screen and 1900 for one high up.
    float screenHeight = 1000;
    std::vector<PC::PiecesController::Signal> signals;
    // Null until it is assigned from outside after the controller is resolved; that has to happen
    // before Start.
    Engine::GameObject* holder = nullptr;

    // As a new gameplay scene does: the old pieces back to the pool, then the start.
    void Start() {
        // Returning the pieces first makes Start repeatable on one controller, which the record
        // tests rely on: they start the same controller once per record. The this-> is needed
        // because the base class depends on the template parameter.
        this->ReturnToPool();
        this->Initialize();
    }

protected:
    // The base method is const but hands out a mutable maneuver, hence the casts; the fakes
    // themselves aren't const objects. An id other than the three known ones gives null.
    IPieceManeuver* SceneManeuver(const char* id) const override {
        const std::string name(id);
        if (name == "Board") return const_cast<FakeManeuver*>(&board);
        if (name == "Deck") return const_cast<FakeManeuver*>(&deck);
        if (name == "Stock") return const_cast<FakeManeuver*>(&stock);
        return nullptr;
    }
    Engine::GameObject* SceneHolderTransform(const char*) const override { return holder; }
    IBoardController* SceneBoard() const override { return const_cast<FakeBoard*>(&boardController); }
    IDeckController* SceneDeck() const override { return const_cast<FakeDeck*>(&deckController); }
    Lexaline::Gameplay::IGameplayTimer* SceneTimer() const override { return nullptr; }
    // Signals are collected in order instead of being sent, so tests can check both which ones
    // came and their sequence.
    void SendSignal(PC::PiecesController::Signal signal) override { signals.push_back(signal); }
    float ScreenHeightOf(const IPiece&) const override { return screenHeight; }
};
using TestController = TestControllerOf<PC::PiecesController>;

// The first level's controller (no tutorial state: free play) for which no pair of holders gives a direction.
class UnresolvedDirectionsController : public TestControllerOf<PC::PiecesController_Tutorial> {
protected:
    // None for every pair forces the unresolved-direction path even for a drop that would
    // otherwise be valid.
    DragEndDirection DirectionOf(CellHolderType, CellHolderType) const override { return DragEndDirection::None; }
};

// Builds a project context and a child context for every test and resolves the regular controller
// from the child. It doesn't start the controller, so a test can still change levels or store a
// record first.
class ControllerTest : public ::testing::Test {
protected:
    ControllerTest() {
        // Static state is reset here and again in the destructor, so nothing carries over from one
        // test to the next in either direction.
        StartupTesting::ResetAll();
        Lexaline::Audio::EffectManager::ResetForTesting();
        driver.Boot();
        Kovrin::Tamber::Core::PersistentData::Init();
        holder = Engine::GameObject::Create("Holder");
        Engine::RectTransform::Ensure(holder);
        // The lock lives in a longer-lived parent context, as the project's lock does.
        projectObject = Engine::GameObject::Create("Project");
        // The object stays inactive until the component has its installer, and is activated only
        // then; the context below is set up in the same order.
        projectObject->SetActive(false);
        auto* project = projectObject->AddComponent<SL::Context>();
        project->AssetInstallers().push_back(std::make_shared<Installer>([](SL::Context& c) {
            c.Register<Lexaline::Gameplay::InputLock::GameplayInputLock>().FromNew().To<IGameplayInputLock>();
            c.RegisterEvent<Lexaline::GlobalSignals::Level::RandomlyFillBoardFromDeckAdmin>();
            c.RegisterEvent<Lexaline::GlobalSignals::Animations::ReplayEntryAnimationsAdmin>();
        }));
        projectObject->SetActive(true);
        // No parent: this is the root. It has to be registered and initialized before the child
        // context below is registered with it.
        project->Register(nullptr);
        project->Initialize();
        contextObject = Engine::GameObject::Create("Context");
        contextObject->SetActive(false);
        auto* context = contextObject->AddComponent<SL::Context>();
        // The lambda captures this and registers fixture members by address. That holds because
        // the destructor destroys the context object before the members go away.
        context->AssetInstallers().push_back(std::make_shared<Installer>([this](SL::Context& c) {
            c.Register<NoHints>().FromInstance(&hints).To<Lexaline::Gameplay::Hint::IHintPieceData>();
            c.Register<Lexaline::AnimationConstants::HintAnimationConstants>().FromNew().ToSelf();
            c.Register<Catalogue>().FromInstance(&levels).To<Lexaline::Levels::ILevelDataProvider>();
            c.Register<PlayerLevel>().FromInstance(&player).To<Lexaline::Player::IPlayerLevelDataProvider>();
            // The minimum of 2 is below the 6 or 9 pieces a level takes here, so every start also
            // needs the pool to supply more than its minimum.
            SL::RegisterPool<Piece, PC::PiecePool>(c, PC::PiecePool::PieceTemplate()).WithMinimumCount(2);
            c.Register<TestController>().FromNew().ToSelf();
            c.Register<UnresolvedDirectionsController>().FromNew().ToSelf();
        }));
        contextObject->SetActive(true);
        // With the project context as parent, the controllers can reach the input lock and the two
        // admin events that are registered only there.
        context->Register(project);
        context->Initialize();
        controller = context->Resolve<TestController>(nullptr, std::nullopt, true);
        controller->holder = holder;
        this->context = context;
    }
    // Takes things down in reverse: the pieces go back while their pool still exists, then the
    // child context, then its parent. The static piece state is reset only after the objects are
    // gone.
    ~ControllerTest() override {
        controller->ReturnToPool();
        Engine::Object::DestroyImmediate(holder);
        Engine::Object::DestroyImmediate(contextObject);
        Engine::Object::DestroyImmediate(projectObject);
        Piece::ResetForTesting();
        StartupTesting::ResetAll();
        Lexaline::Audio::EffectManager::ResetForTesting();
    }
    // Searches by solution index, so tests don't depend on the order of GetAllPieces. It gives
    // null for an unknown index, and callers use the result unchecked, so ask only for pieces the
    // level has.
    IPiece* PieceOf(int k) const {
        for (IPiece* p : controller->GetAllPieces()) {
            if (p->SolutionIndex() == k) return p;
        }
        return nullptr;
    }
    // Lifts `piece` (as the holders would: the layer marks it dragging) and drops it with the fakes' highlights.
    void Drop(IPiece* piece) {
        // Begin comes before the state changes, so the controller still sees the holder the piece
        // is lifted from. Setting Dragging first would hide that origin.
        controller->OnPieceDragBegin(piece);
        piece->SetPositionState(PositionState::Dragging);
        controller->OnPieceEndDrag(piece, {});
    }
    // Writes the text as it is under the controller's own key, without going through its save, so
    // even a record the controller would never write can be planted.
    static void Store(const std::string& json) {
        Kovrin::Tamber::Core::PersistentData::Set(PC::PiecesController::SAVE_KEY, json,
                                                  PersistentDataService::InLevelDataDomain);
    }

    // Nullopt means that nothing is stored, which is different from a stored record with an empty
    // list.
    static std::optional<SerializableData> Stored() {
        if (!PersistentDataService::DataExists(PC::PiecesController::SAVE_KEY, PersistentDataService::InLevelDataDomain)) {
            return std::nullopt;
        }
        return PersistentDataService::GetData<SerializableData>(PC::PiecesController::SAVE_KEY,
                                                                PersistentDataService::InLevelDataDomain);
    }

    // Declared first, so it is constructed before the driver and destroyed after it, and captures
    // everything logged in between.
    Engine::LogCapture log;
    Engine::Testing::TestDriver driver;
    NoHints hints;
    Catalogue levels;
    PlayerLevel player;
    Engine::GameObject* holder = nullptr;
    Engine::GameObject* contextObject = nullptr;
    Engine::GameObject* projectObject = nullptr;
    TestController* controller = nullptr;
    SL::Context* context = nullptr;
};

// Pieces are numbered down the block columns: six rows of nine letters make 2 block rows by 3
// block columns, so the D block (row 1, column 0) is 1 + 0 * 2 = 1. Numbering along the rows would
// make it 3.
TEST(LevelNumberingTest, SixByNineBlockOneTwoIsPieceFive) {
    Lexaline::LevelsContracts::Level level;
    level._boardDimension = "6x9";
    level._boardData = "AAABBBCCC|AAABBBCCC|AAABBBCCC|DDDEEEFFF|DDDEEEFFF|DDDEEEFFF";
    const std::vector<std::string> pieces = level.GetPieces();
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_EQ(pieces[5], "FFFFFFFFF") << "block row 1, block column 2: 1 + 2 * 2";
    EXPECT_EQ(pieces[1], "DDDDDDDDD");
}

TEST_F(ControllerTest, InitialDeckPositions) {
    controller->Start();
    controller->AssignInitialDeckPositions({{0, 2, 1, 3}}, 4);
    EXPECT_EQ(PieceOf(1)->InitialDeckPositionIndex(), 2);
    // The nested lists are read as one sequence, 3, 1, 0, so the positions 0, 1, 2 run on across
    // the inner lists. The call also replaces the positions given by the one before.
    controller->AssignInitialDeckPositions({{3, 1}, {0}}, 3);
    EXPECT_EQ(PieceOf(3)->InitialDeckPositionIndex(), 0);
    EXPECT_EQ(PieceOf(1)->InitialDeckPositionIndex(), 1);
    EXPECT_EQ(PieceOf(0)->InitialDeckPositionIndex(), 2);
    // No piece has index 9, so the entry only produces a warning.
    controller->AssignInitialDeckPositions({{9}}, 1);
    EXPECT_EQ(log.Texts(Engine::LogType::Warning).back(),
              "PiecesController: AssignInitialDeckPositions could not find piece for solutionIndex=9");
}

TEST_F(ControllerTest, SevenDeckPiecesTakeEvenThenOddPositions) {
    // The level has to be changed before Start, which reads it. Nine pieces less the opened 1 and
    // 4 leave the seven that the layout lists.
    levels.rows = 9;
    levels.pieceCount = 9;  // read as a 9 x 9 board
    levels.opened = {1, 4};
    levels.layout = {{0, 2, 3, 5}, {6, 7, 8}};
    controller->deckController = FakeDeck{};
    controller->Start();
    std::vector<int> positions;
    for (int k : {0, 2, 3, 5, 6, 7, 8}) positions.push_back(PieceOf(k)->InitialDeckPositionIndex());
    // In layout order 0, 2, 3, 5, 6, 7, 8, the first four take positions 0, 2, 4, 6 and the last
    // three take 1, 3, 5.
    EXPECT_EQ(positions, (std::vector<int>{0, 2, 4, 6, 1, 3, 5}));
    EXPECT_EQ(controller->deckController.spawns, 1);
}

TEST_F(ControllerTest, DropRules) {
    controller->Start();
    IPiece* zero = PieceOf(0);
    zero->SetPositionState(PositionState::InDeck);
    zero->SetDeckPlacedIndex(0);

    // A deck piece dropped on no cell goes back, wherever it is (no lower-screen rule for deck pieces).
    controller->screenHeight = 10;
    // An empty deck cell is on offer on purpose: if the lower-screen rule applied to deck pieces,
    // the log would read "snap 0@2" instead of a cancel.
    controller->deckController.firstEmpty = 2;
    Drop(zero);
    EXPECT_EQ(controller->deck.calls.back(), "cancel 0@0");

    // Deck piece onto a board cell: placed, counted when not its own.
    controller->board.selected = 3;
    Drop(zero);
    EXPECT_EQ(zero->BoardPlacedIndex(), 3);
    // Piece 0 is at home in cell 0, so landing in cell 3 counts as one wrong move.
    EXPECT_EQ(controller->IncorrectMoveCount(), 1);
    controller->board.selected = -1;

    // A board piece dropped off every cell low on the screen: to the first empty deck cell, not counted.
    Drop(zero);
    // The height is still 10 from above and cell 2 is still offered, so the piece leaves the board
    // for deck cell 2.
    EXPECT_EQ(controller->deck.calls.back(), "snap 0@2");
    EXPECT_EQ(controller->IncorrectMoveCount(), 1);
    // ... and with the deck full, back to its board cell; high on the screen likewise.
    zero->SetPositionState(PositionState::PlacedOnBoard);
    // The last drop moved the piece to the deck, so it is put back on board cell 3 by hand for the
    // two cases that follow.
    zero->SetBoardPlacedIndex(3);
    controller->deckController.firstEmpty = -1;
    Drop(zero);
    EXPECT_EQ(controller->board.calls.back(), "cancel 0@3");
    controller->deckController.firstEmpty = 2;
    // The deck has room again here, so only the height can be what keeps the piece on the board.
    controller->screenHeight = 1900;
    Drop(zero);
    EXPECT_EQ(controller->board.calls.back(), "cancel 0@3");

    // Board piece A onto board cell of piece B whose home is A's old cell: B lands home (not counted), A counts.
    IPiece* one = PieceOf(1);
    one->SetPositionState(PositionState::PlacedOnBoard);
    one->SetBoardPlacedIndex(0);
    // The check below is relative to this count. In this swap piece 0 goes from cell 3 to cell 0,
    // its home, while piece 1 goes to cell 3 and not to its home 1, so the one move counted is
    // piece 1's.
    const int before = controller->IncorrectMoveCount();
    controller->board.selected = 0;
    controller->board.selectedPiece = one;
    Drop(zero);  // zero from cell 3 onto cell 0
    EXPECT_EQ(one->BoardPlacedIndex(), 3);
    EXPECT_EQ(zero->BoardPlacedIndex(), 0);
    EXPECT_EQ(controller->IncorrectMoveCount(), before + 1) << "one is away from home (3), zero is home";

    // A deck piece onto an occupied deck cell goes back; deck pieces never swap.
    IPiece* two = PieceOf(2);
    two->SetPositionState(PositionState::InDeck);
    two->SetDeckPlacedIndex(1);
    // The fakes keep their highlights, so the board's has to be cleared to leave the deck cell as
    // the only target.
    controller->board.selected = -1;
    controller->deck.selected = 2;
    controller->deck.selectedPiece = PieceOf(3);
    Drop(two);
    EXPECT_EQ(controller->deck.calls.back(), "cancel 2@1");
    EXPECT_EQ(controller->board.ends, 7) << "every drop tells every holder";
}

// A drop's line is a debug entry, made only while those are on: a release run writes nothing per drop.
TEST_F(ControllerTest, ADropWritesItsLineOnlyAsADebugEntry) {
    controller->Start();
    IPiece* zero = PieceOf(0);
    zero->SetPositionState(PositionState::InDeck);
    zero->SetDeckPlacedIndex(0);
    controller->screenHeight = 10;
    controller->deckController.firstEmpty = 2;
    for (const bool debug : {false, true}) {
        // Drops what Start and the earlier pass logged, so the checks below see only these two
        // drops.
        log.Clear();
        Engine::DebugLogScope scope(debug);
        // With no cell highlighted the piece returns to its deck cell, which gives the invalid
        // DeckToDeck line; the next drop, onto board cell 3, gives the valid DeckToBoard one.
        Drop(zero);
        controller->board.selected = 3;
        Drop(zero);
        controller->board.selected = -1;
        if (debug) {
            EXPECT_EQ(log.Texts(Engine::LogType::Debug),
                      (std::vector<std::string>{
                          "<color=aqua>Drag direction: DeckToDeck, Invalid input: True</color>",
                          "<color=aqua>Drag direction: DeckToBoard, Invalid input: False</color>"}));
        } else {
            // The streamed message is evaluated only when the check fails, so front() is never
            // called on an empty log.
            EXPECT_TRUE(log.Entries().empty()) << log.AllTexts().front();
        }
        // The second drop left the piece on the board; this puts it back in deck cell 0 so that
        // both passes start alike.
        zero->SetPositionState(PositionState::InDeck);
        zero->SetBoardPlacedIndex(-1);
        zero->SetDeckPlacedIndex(0);
    }
}

TEST_F(ControllerTest, CorruptedRecordsFallBackToTheInitialLayout) {
    // In these records s is the solution index, p the position state and c the cell. Apart from
    // the short record and the junk text, every case has six entries and breaks one rule, so the
    // length check alone can't catch it.
    const struct {
        const char* name;
        std::string json;
    } cases[] = {
        {"5 entries for 6 pieces", R"({"p":[{"s":0,"p":0,"c":0},{"s":1,"p":0,"c":1},{"s":2,"p":0,"c":2},{"s":3,"p":0,"c":3},{"s":4,"p":4,"c":4}]})"},
        {"state 1", R"({"p":[{"s":0,"p":1,"c":0},{"s":1,"p":0,"c":1},{"s":2,"p":0,"c":2},{"s":3,"p":0,"c":3},{"s":4,"p":4,"c":4},{"s":5,"p":4,"c":5}]})"},
        {"state 2", R"({"p":[{"s":0,"p":2,"c":0},{"s":1,"p":0,"c":1},{"s":2,"p":0,"c":2},{"s":3,"p":0,"c":3},{"s":4,"p":4,"c":4},{"s":5,"p":4,"c":5}]})"},
        {"cell out of range", R"({"p":[{"s":0,"p":3,"c":17},{"s":1,"p":0,"c":1},{"s":2,"p":0,"c":2},{"s":3,"p":0,"c":3},{"s":4,"p":4,"c":4},{"s":5,"p":4,"c":5}]})"},
        {"duplicate cell", R"({"p":[{"s":0,"p":3,"c":1},{"s":1,"p":3,"c":1},{"s":2,"p":0,"c":2},{"s":3,"p":0,"c":3},{"s":4,"p":4,"c":4},{"s":5,"p":4,"c":5}]})"},
        {"missing entry", R"({"p":[{"s":0,"p":0,"c":0},{"s":0,"p":0,"c":1},{"s":2,"p":0,"c":2},{"s":3,"p":0,"c":3},{"s":4,"p":4,"c":4},{"s":5,"p":4,"c":5}]})"},
        {"junk text", "#not a record"},
    };
    for (const auto& c : cases) {
        Store(c.json);
        // The counters add up over starts, so a fresh fake is needed for each case to expect
        // exactly one spawn.
        controller->deckController = FakeDeck{};
        controller->boardController.set.clear();
        controller->Start();
        EXPECT_EQ(controller->deckController.spawns, 1) << c.name << ": initial layout";
        EXPECT_EQ(controller->deckController.loads, 0) << c.name;
        // Only the opened pieces reach the board. Any other index here would mean that part of the
        // refused record had been applied.
        EXPECT_EQ(controller->boardController.set, (std::vector<int>{4, 5})) << c.name;
        // Saving replaces the bad record with a full one of six entries; the next case then stores
        // its own text over it.
        controller->SaveCurrentState();
        const auto stored = Stored();
        ASSERT_TRUE(stored.has_value()) << c.name;
        EXPECT_EQ(stored->PiecesData().size(), 6u) << c.name << ": rewritten at the next save";
    }
    // A record of the right length refused for another reason says that reason, not a count mismatch.
    EXPECT_TRUE(log.Contains("stored positions refused: deck cell 1 holds two pieces") ||
                log.Contains("stored positions refused: board cell 1 holds two pieces"));
    const auto& warnings = log.Texts(Engine::LogType::Warning);
    // The other five bad records have six entries and are refused without this warning.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), std::string(PC::PiecesController::CountMismatchWarning)), 2)
        << "only the short record and the junk text";

    // Sound records restore, a deck cell beyond the deck's piece count included (the free cell of the grid, or a
    // cell of another deck type's grid, which the deck seats in its first empty cell).
    for (const char* json :
         {R"({"p":[{"s":0,"p":3,"c":1},{"s":1,"p":3,"c":0},{"s":2,"p":0,"c":0},{"s":3,"p":0,"c":1},{"s":4,"p":4,"c":4},{"s":5,"p":4,"c":5}]})",
          R"({"p":[{"s":0,"p":3,"c":1},{"s":1,"p":3,"c":0},{"s":2,"p":0,"c":7},{"s":3,"p":0,"c":1},{"s":4,"p":4,"c":4},{"s":5,"p":4,"c":5}]})"}) {
        Store(json);
        controller->deckController = FakeDeck{};
        controller->boardController.set.clear();
        controller->Start();
        EXPECT_EQ(controller->deckController.loads, 1) << json;
        // Pieces 0 and 1 come from the record, in each other's cells, and are set along with the
        // opened 4 and 5. The second record gives the same board although its piece 2 names deck
        // cell 7, with only two pieces in the deck.
        EXPECT_EQ(controller->boardController.set, (std::vector<int>{0, 1, 4, 5})) << json;
    }
}

TEST_F(ControllerTest, RespawnWritesAnEmptyListThenLaysOutAgain) {
    controller->Start();
    // Replaced after Start, so the single spawn expected below belongs to Respawn alone.
    controller->deckController = FakeDeck{};
    controller->ReturnToPool();
    controller->Respawn();
    EXPECT_EQ(controller->deckController.spawns, 1);
    EXPECT_EQ(controller->GetAllPieces().size(), 6u);
    EXPECT_EQ(controller->IncorrectMoveCount(), 0);
    // The empty list has 0 entries for 6 pieces, so it is refused as a count mismatch, and that is
    // how a respawn gets to the initial layout.
    EXPECT_NE(std::find(log.Texts(Engine::LogType::Warning).begin(), log.Texts(Engine::LogType::Warning).end(),
                        PC::PiecesController::CountMismatchWarning),
              log.Texts(Engine::LogType::Warning).end());
}

TEST_F(ControllerTest, AdminFillThenJudges) {
    controller->Start();
    for (int k = 0; k < 4; ++k) {
        // The fake deck places nothing, so the four pieces that aren't opened are put into the
        // deck by hand for the fill to find.
        PieceOf(k)->SetPositionState(PositionState::InDeck);
        PieceOf(k)->SetDeckPlacedIndex(k);
    }
    // The random source is static and shared by all controllers. It is fixed at 0 to make the fill
    // repeatable and has to be set back to nullptr afterwards, or later tests would inherit it.
    PC::PiecesController::RandomSourceForTesting() = [](int) { return 0; };
    controller->boardController.emptyCells = {0, 1, 2, 3};
    controller->board.empty = 0;  // the fill leaves the board full
    controller->RandomlyPlaceDeckPiecesOnEmptyBoard();
    PC::PiecesController::RandomSourceForTesting() = nullptr;
    EXPECT_EQ(controller->board.calls.size(), 4u);
    ASSERT_GE(controller->signals.size(), 2u);
    EXPECT_EQ(controller->signals[0], PC::PiecesController::Signal::PieceDragEnded);
    // The verdict depends on where the fill put the pieces, so the expected signal is taken from
    // the controller's own check; what is fixed is that it follows PieceDragEnded.
    EXPECT_EQ(controller->signals[1], controller->ControlSolutionState()
                                          ? PC::PiecesController::Signal::LevelCompleted
                                          : PC::PiecesController::Signal::LevelNotCompletedCheck);
    EXPECT_EQ(controller->IncorrectMoveCount(), 0) << "the fill counts no wrong moves";

    controller->signals.clear();
    controller->boardController.emptyCells.clear();
    controller->RandomlyPlaceDeckPiecesOnEmptyBoard();
    // With nothing to place, the fill ends early: no drag end, no verdict, only the log line.
    EXPECT_TRUE(controller->signals.empty());
    EXPECT_EQ(log.Texts(Engine::LogType::Info).back(),
              "<color=aqua>PiecesController: No deck pieces or empty board cells for random fill.</color>");
}

// A drop whose direction cannot be resolved is an invalid drop: logged, the piece back in the holder it was lifted
// from, every maneuver told the drag ended, and the drop goes on as a move (PieceDragEnded) instead of leaving the
// piece half-dropped.
TEST_F(ControllerTest, TheFirstLevelCancelsADropWithoutDirectionToItsOrigin) {
    auto* tutorial = context->Resolve<UnresolvedDirectionsController>(nullptr, std::nullopt, true);
    tutorial->holder = holder;
    tutorial->Start();
    IPiece* piece = nullptr;
    // PieceOf searches only the fixture's regular controller, so the tutorial's piece has to be
    // looked up here.
    for (IPiece* p : tutorial->GetAllPieces()) {
        if (p->SolutionIndex() == 0) piece = p;
    }
    ASSERT_NE(piece, nullptr);
    piece->SetPositionState(PositionState::InDeck);
    piece->SetDeckPlacedIndex(2);
    tutorial->deck.selected = 1;  // a valid drop on another deck cell, but for the direction
    tutorial->screenHeight = 10;  // and low on the screen: the lower-screen rule does not apply either
    // A free deck cell is offered so that a wrong use of the lower-screen rule would show as "snap
    // 0@3".
    tutorial->deckController.firstEmpty = 3;
    // The same three steps as Drop, which is tied to the regular controller.
    tutorial->OnPieceDragBegin(piece);
    piece->SetPositionState(PositionState::Dragging);
    EXPECT_NO_THROW(tutorial->OnPieceEndDrag(piece, {}));

    EXPECT_EQ(log.Texts(Engine::LogType::Error), std::vector<std::string>{"Unable to determine DragEndDirection."});
    // The whole list is compared: one cancel to the origin cell 2 and nothing else, so neither the
    // highlighted cell 1 nor the free cell 3 was used.
    EXPECT_EQ(tutorial->deck.calls, std::vector<std::string>{"cancel 0@2"});
    EXPECT_EQ(piece->GetPositionState(), PositionState::InDeck);
    EXPECT_EQ(tutorial->board.ends + tutorial->deck.ends + tutorial->stock.ends, 3);
    EXPECT_EQ(tutorial->signals, std::vector<PC::PiecesController::Signal>{PC::PiecesController::Signal::PieceDragEnded});
    EXPECT_EQ(tutorial->DraggedPiece(), nullptr);
    // The fixture's destructor returns only the regular controller's pieces, so this one has to
    // give its own back while the pool still exists.
    tutorial->ReturnToPool();
}

// The first level's admin fill places and judges without saving, and logs under its own name when nothing fits;
// its positions are never stored.
TEST_F(ControllerTest, TheFirstLevelsAdminFillJudgesWithoutSaving) {
    // Starts without a record, so anything found under the key at the end must have been written
    // by this controller.
    PersistentDataService::DeleteData(PC::PiecesController::SAVE_KEY, PersistentDataService::InLevelDataDomain);
    auto* tutorial = context->Resolve<UnresolvedDirectionsController>(nullptr, std::nullopt, true);
    tutorial->holder = holder;
    tutorial->Start();
    for (IPiece* p : tutorial->GetAllPieces()) {
        // Pieces 4 and 5 are the opened ones and stay out of the deck, which leaves four pieces
        // for four empty cells.
        if (p->SolutionIndex() < 4) p->SetPositionState(PositionState::InDeck);
    }
    PC::PiecesController::RandomSourceForTesting() = [](int) { return 0; };
    tutorial->boardController.emptyCells = {0, 1, 2, 3};
    tutorial->board.empty = 0;
    tutorial->RandomlyPlaceDeckPiecesOnEmptyBoard();
    PC::PiecesController::RandomSourceForTesting() = nullptr;
    EXPECT_EQ(tutorial->board.calls.size(), 4u);
    ASSERT_EQ(tutorial->signals.size(), 2u);
    EXPECT_EQ(tutorial->signals[0], PC::PiecesController::Signal::PieceDragEnded);
    tutorial->SaveCurrentState();
    tutorial->Respawn();
    // Checked after both an explicit save and a respawn, the two calls that write a record in the
    // regular controller.
    EXPECT_FALSE(Stored().has_value());
    EXPECT_EQ(tutorial->GetAllPieces().size(), 6u) << "a respawn changes nothing";

    tutorial->boardController.emptyCells.clear();
    tutorial->RandomlyPlaceDeckPiecesOnEmptyBoard();
    EXPECT_EQ(log.Texts(Engine::LogType::Info).back(),
              "<color=aqua>PiecesController_Tutorial: No deck pieces or empty board cells for random fill.</color>");
    tutorial->ReturnToPool();
}

TEST(RandomPlacementPlannerTest, ShuffleAndPlan) {
    PC::RandomDeckToBoardPlacementPlanner::Random zero = [](int) { return 0; };
    std::vector<std::string> items{"a", "b", "c"};
    PC::RandomDeckToBoardPlacementPlanner::Shuffle(items, zero);
    // The expected order is that of swapping from the end with index 0 each time: a, b, c becomes
    // c, b, a and then b, c, a.
    EXPECT_EQ(items, (std::vector<std::string>{"b", "c", "a"}));
    const std::vector<int> pieces{1, 2, 3, 4, 5}, cells{7, 8, 9};
    // The plan is as long as the shorter list: 5 pieces and 3 cells give 3 placements, and below,
    // 2 pieces and 4 cells give 2.
    EXPECT_EQ(PC::RandomDeckToBoardPlacementPlanner::BuildPlan(&pieces, &cells, &zero).size(), 3u);
    const std::vector<int> two{1, 2}, four{1, 2, 3, 4};
    EXPECT_EQ(PC::RandomDeckToBoardPlacementPlanner::BuildPlan(&two, &four, &zero).size(), 2u);
    // Each argument is null in turn while the other two are valid, so each check is proved
    // separately. The element type is named because a null piece list gives nothing to deduce it
    // from.
    EXPECT_THROW(PC::RandomDeckToBoardPlacementPlanner::BuildPlan<int>(nullptr, &cells, &zero),
                 Engine::ArgumentNullException);
    EXPECT_THROW(PC::RandomDeckToBoardPlacementPlanner::BuildPlan(&pieces, nullptr, &zero),
                 Engine::ArgumentNullException);
    EXPECT_THROW(PC::RandomDeckToBoardPlacementPlanner::BuildPlan<int>(&pieces, &cells, nullptr),
                 Engine::ArgumentNullException);
}

}  // namespace
}  // namespace LevelTest
