// A level played to the win through pointer events in the real gameplay scene.

#include <cmath>

#include "Engine/Runtime/Screen.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/SceneController.h"
#include "_Game/Gameplay/Board/Board.h"
#include "_Game/Gameplay/DraggingPieces/PieceDragOffsetValues.h"
#include "_Game/Gameplay/PieceController/PiecesController_Tutorial.h"
#include "tests/game_level/LevelFixture.h"

namespace LevelTest {
namespace {

using Lexaline::Audio::EffectTypes;

// Level 5 of the English set: 9 x 6 letters, 3 x 2 pieces, pieces 4 and 5 fixed, 0..3 in the deck.
constexpr int Level = 5;

TEST_F(LevelFixture, PlaysALevelToTheWinThroughPointerEvents) {
    BootInto(Level);
    ASSERT_EQ(Pieces()->GetAllPieces().size(), 6u);
    EXPECT_EQ(Board()->BoardDimension(), (BoardDimension{3, 2}));
    for (int k : {4, 5}) EXPECT_EQ(PieceOf(k)->GetPositionState(), PositionState::InitiallyPlacedOnBoard);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(PieceOf(k)->GetPositionState(), PositionState::InDeck) << k;

    // Dropped far from every cell (high on the screen): back to its deck cell.
    const int deckCell = PieceOf(0)->DeckPlacedIndex();
    DragTo(PieceOf(0), Board()->GetCellWorldPosition(0) + Engine::Vector3{0, 3, 0});
    EXPECT_EQ(PieceOf(0)->GetPositionState(), PositionState::InDeck);
    EXPECT_EQ(PieceOf(0)->DeckPlacedIndex(), deckCell);
    EXPECT_EQ(StoredOf(0), (std::pair{PositionState::InDeck, deckCell})) << "saved after the drop";
    EXPECT_EQ(journal.back(), "PieceDragEnded");

    // Two wrong placements, then a board-to-board swap that sends both home (no count for either).
    DragToCell(PieceOf(0), 1);
    EXPECT_EQ(PieceOf(0)->BoardPlacedIndex(), 1);
    EXPECT_EQ(Moves()->IncorrectMoveCount(), 1);
    DragToCell(PieceOf(1), 0);
    EXPECT_EQ(Moves()->IncorrectMoveCount(), 2);
    DragToCell(PieceOf(1), 1);
    EXPECT_EQ(PieceOf(1)->BoardPlacedIndex(), 1);
    EXPECT_EQ(PieceOf(0)->BoardPlacedIndex(), 0);
    EXPECT_EQ(Moves()->IncorrectMoveCount(), 2);
    EXPECT_EQ(StoredOf(0), (std::pair{PositionState::PlacedOnBoard, 0}));

    // The last two deck pieces in each other's cells: a full, wrong board.
    journal.clear();
    DragToCell(PieceOf(2), 3);
    DragToCell(PieceOf(3), 2);
    EXPECT_EQ(Moves()->IncorrectMoveCount(), 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"PieceDragEnded", "PieceDragEnded",
                                                 "effect " + std::to_string(static_cast<int>(EffectTypes::LevelEndFail)),
                                                 "LevelNotCompletedCheck"}));

    // A restart restores every position; the wrong-move count starts again from 0.
    Restart(Level);
    EXPECT_EQ(PieceOf(2)->BoardPlacedIndex(), 3);
    EXPECT_EQ(PieceOf(3)->BoardPlacedIndex(), 2);
    EXPECT_EQ(PieceOf(0)->GetPositionState(), PositionState::PlacedOnBoard);
    EXPECT_EQ(Moves()->IncorrectMoveCount(), 0);
    EXPECT_TRUE(log.AllTexts().size() > 0);

    // The winning swap: saved, PieceDragEnded, the win effect, LevelCompleted; then the level in progress is gone.
    journal.clear();
    bool savedBeforeSignal = false;
    auto check = Engine::Callback<void()>::Lambda(
        [&] {
            if (journal.empty()) savedBeforeSignal = StoredOf(3) == std::pair{PositionState::PlacedOnBoard, 3};
        },
        "check", this);
    auto follow = Kovrin::Quillon::ServiceLocator::ScopedFollow::Event<Lexaline::Gameplay::Signals::PieceDragEnded>(
        *Scene(), check, nullptr, 0);
    DragToCell(PieceOf(3), 3);
    EXPECT_TRUE(savedBeforeSignal);
    EXPECT_EQ(journal, (std::vector<std::string>{"PieceDragEnded",
                                                 "effect " + std::to_string(static_cast<int>(EffectTypes::LevelEndWin)),
                                                 "LevelCompleted"}));
    EXPECT_TRUE(Find<ISolutionChecker>()->ControlSolutionState());
    EXPECT_FALSE(Stored().has_value()) << "InLevelData deleted after the win";
}

// A piece let go away from every cell flies back to its deck cell: a few frames after the release it stands between
// where it was let go and its cell (over the in-animation layer), and it ends seated in its cell. The input lock or a
// press during the flight seats it at once.
TEST_F(LevelFixture, APieceLetGoOffEveryCellFliesBackToItsCell) {
    BootInto(Level);
    IPiece* piece = PieceOf(0);
    const int deckCell = piece->DeckPlacedIndex();
    const Engine::Vector3 slot = piece->Transform()->WorldPosition();
    Engine::Vector3 released{};
    auto distance = [](Engine::Vector3 a, Engine::Vector3 b) {
        const Engine::Vector3 d = a - b;
        return std::sqrt(d.x * d.x + d.y * d.y);
    };
    // Released high above the board, then three frames.
    const Engine::Vector3 goal = Board()->GetCellWorldPosition(0) + Engine::Vector3{0, 3, 0};
    Engine::Vector2 finger = ScreenOf(CentreOf(piece));
    driver.PointerDown(finger);
    driver.Step();
    const Engine::Vector2 to = ScreenOf(goal);
    for (int step = 1; step <= 6; ++step) {
        driver.PointerMove({finger.x + (to.x - finger.x) * step / 6, finger.y + (to.y - finger.y) * step / 6});
        driver.Step();
    }
    released = piece->Transform()->WorldPosition();
    const float span = distance(released, slot);
    ASSERT_GT(span, 1.0f) << "the piece was carried away from its cell";
    driver.PointerUp(to);
    driver.Step(3, 1.0 / 60.0);
    EXPECT_EQ(piece->GetPositionState(), PositionState::InDeck);
    EXPECT_EQ(piece->DeckPlacedIndex(), deckCell);
    const Engine::Vector3 midway = piece->Transform()->WorldPosition();
    EXPECT_GT(distance(midway, slot), 0.05f * span) << "not at its cell yet";
    EXPECT_LT(distance(midway, released), 0.95f * span) << "on its way";
    EXPECT_LT(distance(midway, slot) + distance(midway, released), span * 1.05f) << "on the line between them";

    driver.Step(30, 1.0 / 60.0);
    EXPECT_LT(distance(piece->Transform()->WorldPosition(), slot), 1e-3f) << "landed in its cell";
    EXPECT_EQ(piece->GetPositionState(), PositionState::InDeck);

    // The input lock taken during the flight (a hint starting): the piece is seated in its cell at once.
    DragTo(piece, goal, 2);
    ASSERT_GT(distance(piece->Transform()->WorldPosition(), slot), 0.05f * span);
    auto* lock = Find<IGameplayInputLock>();
    ASSERT_NE(lock, nullptr);
    const int owner = 0;
    lock->Acquire(&owner);
    EXPECT_LT(distance(piece->Transform()->WorldPosition(), slot), 1e-3f);
    lock->Release(&owner);
    driver.Step(2);

    // Caught during its flight: it lands at once and the new drag starts from its cell.
    DragTo(piece, goal, 2);
    DragTo(piece, Board()->GetCellWorldPosition(1));
    EXPECT_EQ(piece->BoardPlacedIndex(), 1);
}

// The input lock taken while a piece is held over a board cell: the piece goes back to its deck cell at once, is saved
// there, and the rest of the touch does nothing.
TEST_F(LevelFixture, ALockTakenMidDragPutsThePieceBack) {
    BootInto(Level);
    IPiece* piece = PieceOf(2);
    const int deckCell = piece->DeckPlacedIndex();
    const Engine::Vector2 from = ScreenOf(CentreOf(piece));
    const Engine::Vector2 to = ScreenOf(Board()->GetCellWorldPosition(2));
    driver.PointerDown(from);
    driver.Step();
    for (int step = 1; step <= 6; ++step) {
        driver.PointerMove({from.x + (to.x - from.x) * step / 6, from.y + (to.y - from.y) * step / 6});
        driver.Step();
    }
    ASSERT_EQ(piece->GetPositionState(), PositionState::Dragging);
    auto* lock = Find<IGameplayInputLock>();
    ASSERT_NE(lock, nullptr);
    const int owner = 0;
    lock->Acquire(&owner);
    EXPECT_EQ(piece->GetPositionState(), PositionState::InDeck);
    EXPECT_EQ(piece->DeckPlacedIndex(), deckCell);
    EXPECT_EQ(StoredOf(2), (std::pair{PositionState::InDeck, deckCell}));
    driver.PointerUp(to);
    driver.Step(10);
    lock->Release(&owner);
    driver.Step(10);
    EXPECT_EQ(piece->GetPositionState(), PositionState::InDeck);
    EXPECT_EQ(Board()->GetEmptyCellsIndices(), (std::vector<int>{0, 1, 2, 3}));
}

// The lower-screen rule works in screen pixels: a board piece dropped off every cell in the lowest quarter of the
// screen goes to the first empty deck cell (not a wrong move), one dropped off every cell high on the screen goes
// back to its board cell. (Compared in world units, any y of the play area is below a quarter of the pixel height.)
TEST_F(LevelFixture, LowerScreenRuleComparesScreenPixels) {
    BootInto(Level);
    IPiece* piece = PieceOf(0);
    const int deckCell = piece->DeckPlacedIndex();
    DragToCell(piece, 1);
    ASSERT_EQ(piece->BoardPlacedIndex(), 1);
    EXPECT_EQ(Moves()->IncorrectMoveCount(), 1);

    const Engine::Vector3 cell = Board()->GetCellWorldPosition(1);
    const float depth = Engine::Camera::Main()->WorldToScreenPoint(cell).z;
    DragTo(piece, Engine::Camera::Main()->ScreenToWorldPoint({40, Engine::Screen::Height() * 0.8f, depth}));
    EXPECT_EQ(piece->GetPositionState(), PositionState::PlacedOnBoard) << "high on the screen: back to its cell";
    EXPECT_EQ(piece->BoardPlacedIndex(), 1);

    DragTo(piece, Engine::Camera::Main()->ScreenToWorldPoint({40, 40, depth}));
    EXPECT_EQ(piece->GetPositionState(), PositionState::InDeck) << "low on the screen: to the deck";
    EXPECT_EQ(piece->DeckPlacedIndex(), deckCell) << "the first empty deck cell";
    EXPECT_EQ(Moves()->IncorrectMoveCount(), 1);
    EXPECT_EQ(StoredOf(0), (std::pair{PositionState::InDeck, deckCell}));
}

// A new player (progress 0) gets the first-level variants on the first level only: on any other level (opened by
// the admin rows before the first win) and at progress 2 the regular ones. The scene's pool holds 16 pieces before a
// level takes any and grows for a 25-piece level.
TEST_F(LevelFixture, InstallersChooseByProgressAndLevelAndThePoolGrows) {
    BootInto(1, 0);
    EXPECT_NE(dynamic_cast<Lexaline::Gameplay::PieceController::PiecesController_Tutorial*>(Pieces()), nullptr);
    EXPECT_NE(dynamic_cast<Lexaline::Gameplay::Board::ViewController_Tutorial*>(Board()), nullptr);
    // The remote fetch settled (failed) before the scene: the dragging layer applied the default row at once.
    EXPECT_FLOAT_EQ(Lexaline::Gameplay::PieceDragOffsetValues::YOffsetMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(Lexaline::Gameplay::PieceDragOffsetValues::DeckJumpAmount, 40);
    EXPECT_FLOAT_EQ(Lexaline::Gameplay::PieceDragOffsetValues::JumpDecayDistance, 200);
    auto* pool = Find<Lexaline::Gameplay::PieceController::PiecePool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 16u);

    Find<Lexaline::Player::IPlayerLevelDataSetter>()->SetCurrentLevelIndex(Level);
    Lexaline::Core::SceneController::LoadGameplayScene();
    driver.Step(5);
    ASSERT_NE(Pieces(), nullptr);
    EXPECT_EQ(Kovrin::Tamber::Core::UserData::GetProgress(), 0);
    EXPECT_EQ(dynamic_cast<Lexaline::Gameplay::PieceController::PiecesController_Tutorial*>(Pieces()), nullptr);
    EXPECT_EQ(dynamic_cast<Lexaline::Gameplay::Board::ViewController_Tutorial*>(Board()), nullptr);

    Kovrin::Tamber::Core::UserData::SetProgress(2);
    Find<Lexaline::Player::IPlayerLevelDataSetter>()->SetCurrentLevelIndex(60);  // 15 x 15 letters, 25 pieces
    Lexaline::Core::SceneController::LoadGameplayScene();
    driver.Step(5);
    ASSERT_NE(Pieces(), nullptr);
    EXPECT_EQ(dynamic_cast<Lexaline::Gameplay::PieceController::PiecesController_Tutorial*>(Pieces()), nullptr);
    EXPECT_EQ(dynamic_cast<Lexaline::Gameplay::Board::ViewController_Tutorial*>(Board()), nullptr);
    EXPECT_EQ(Pieces()->GetAllPieces().size(), 25u);
    EXPECT_GE(Find<Lexaline::Gameplay::PieceController::PiecePool>()->Count(), 25u);
}

}  // namespace
}  // namespace LevelTest
