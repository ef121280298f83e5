// The displacer on fakes: the full-board batch (plan failure, flights, completion, input lock), the single return and
// its failures, and Dismiss in the middle of a batch.

#include <gtest/gtest.h>

#include "_Game/HintGameplay/Displacement/BoardToDeckDisplacer.h"
#include "tests/game_hint/HintFixture.h"

namespace HintTesting {
namespace {

using Lexaline::Gameplay::Hint::BoardToDeckDisplacer;

class DisplacerTest : public HintEngineTest {
protected:
    // The displacer gets fakes for what it touches, and each change of the lock is recorded in
    // order, so a test can tell one long lock from several short ones.
    DisplacerTest() {
        displacer.SetServices({&board, &deck, &pieces, &attacher, &inputLock, nullptr});
        inputLock.LockStateChanged().AddLambda([this](bool locked) { lockChanges.push_back(locked); });
    }
    // A full 2 x 2 board whose cells 1 and 2 hold wrong pieces.
    void FullBoardWithTwoWrong() {
        // One letter per cell in cell order: W marks a wrong piece, and the full stop in other
        // tests an empty cell. The pieces made next must stand on the W cells.
        board.Layout(2, 2, "CWWC");
        MakeWrongPiece(5, 1);
        MakeWrongPiece(6, 2);
    }

    BoardToDeckDisplacer displacer;
    std::vector<bool> lockChanges;
};

// Three wrong pieces and two free cells make the planner throw. The displacer catches that, logs
// it and still calls the completion once, so the hint that asked for the clearing is not left
// waiting.
TEST_F(DisplacerTest, PlannerFailureIsLoggedAndNothingMoves) {
    board.Layout(2, 2, "WWWC");
    MakeWrongPiece(5, 0);
    MakeWrongPiece(6, 1);
    MakeWrongPiece(7, 2);
    deck.emptyCells = {0, 1};
    int completions = 0;
    displacer.DisplaceIncorrectlyPlacedPieces(3, 2, [&] { ++completions; });
    EXPECT_EQ(1, completions);
    EXPECT_TRUE(log.Contains(
        "BoardToDeckDisplacer: planner failed - Not enough empty deck cells (2) for wrong pieces (3)"));
    // Not even a short lock and release: the plan is built before the input is locked.
    EXPECT_TRUE(lockChanges.empty());
    EXPECT_FALSE(displacer.IsDisplacing());
    // Time moves on to show that no flight was scheduled in spite of the error.
    Step(100);
    EXPECT_TRUE(deck.placed.empty());
}

// The lock spans the leave delay, the flights and the closing gap, and ends together with the
// completion call.
TEST_F(DisplacerTest, BatchFliesEveryWrongPieceHomeAndHoldsTheLockUntilItEnds) {
    FullBoardWithTwoWrong();
    deck.emptyCells = {3, 0};
    EXPECT_TRUE(displacer.ShouldTriggerBeforeHint());
    int completions = 0;
    displacer.DisplaceIncorrectlyPlacedPieces(0, 2, [&] { ++completions; });
    EXPECT_TRUE(inputLock.IsLocked());
    // The cells count as being cleared from the moment of the call, before any piece has left.
    EXPECT_TRUE(displacer.IsCellBeingClearedByDisplace(1));
    EXPECT_TRUE(displacer.IsCellBeingClearedByDisplace(2));
    EXPECT_EQ("PiecesController", attacher.lastLayer);
    ASSERT_EQ(2u, attacher.attached.size());

    // Both pieces are at distance 1 from cell 0: they leave together after 0.05 s and land 0.4 s later.
    StepSeconds(0.44);
    EXPECT_TRUE(deck.placed.empty());
    StepSeconds(0.02);
    ASSERT_EQ(2u, deck.placed.size());
    // The displacer already reports that it is idle here, while the input is still locked and the
    // completion still due; code that needs the end of the batch must wait for the callback.
    EXPECT_FALSE(displacer.IsDisplacing());
    EXPECT_EQ(0, completions) << "the batch waits out its gap";
    EXPECT_TRUE(inputLock.IsLocked());
    StepSeconds(0.06);
    EXPECT_EQ(1, completions);
    EXPECT_FALSE(inputLock.IsLocked());
    // One lock and one release for two pieces, so the lock did not open between their landings.
    EXPECT_EQ((std::vector<bool>{true, false}), lockChanges);
    EXPECT_EQ(2u, board.removed.size());
    // Each piece ends on its deck cell's position.
    for (auto [piece, cell] : deck.placed) {
        // The fake deck puts cell n at x = n and y = -10, so the piece's position can be checked
        // against its cell number.
        EXPECT_FLOAT_EQ(static_cast<float>(cell), piece->Transform()->WorldPosition().x);
        EXPECT_FLOAT_EQ(-10.0f, piece->Transform()->WorldPosition().y);
    }
    EXPECT_TRUE(displacer.ReservedDeckCells().empty());
}

// Dismiss cancels the batch: it gives up the lock, the reserved cells and the dimming, and drops
// the completion callback instead of calling it.
TEST_F(DisplacerTest, DismissMidBatchLeavesNothingBehind) {
    FullBoardWithTwoWrong();
    deck.emptyCells = {0, 1};
    // The pieces are dimmed beforehand so that the check after Dismiss has something to clear.
    for (IPiece* piece : pieces.all) piece->SetTutorialDimmedFlagOnly(true);
    int completions = 0;
    displacer.DisplaceIncorrectlyPlacedPieces(0, 2, [&] { ++completions; });
    // At 0.2 s both pieces are in the air: they left at 0.05 and would land at 0.45.
    StepSeconds(0.2);
    displacer.Dismiss();
    EXPECT_FALSE(inputLock.IsLocked());
    EXPECT_EQ(0, displacer.InputLockHoldCount());
    EXPECT_TRUE(displacer.ReservedDeckCells().empty());
    EXPECT_FALSE(displacer.IsDisplacing());
    for (IPiece* piece : pieces.all) EXPECT_FALSE(piece->IsTutorialDimmed());
    // This passes the planned landing time, so a flight or timer left running would show itself as
    // a placement or a completion.
    StepSeconds(1);
    EXPECT_EQ(0, completions);
    EXPECT_TRUE(deck.placed.empty());
}

TEST_F(DisplacerTest, SingleReturnLandsAndReports) {
    board.Layout(2, 2, "CW..");
    HintPiece* piece = MakeWrongPiece(5, 1);
    // The cell the fake deck hands out for a single return, in place of the planner's choice.
    deck.preparedCell = 2;
    std::vector<bool> results;
    displacer.DisplaceIncorrectPieceForHint(piece, [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(inputLock.IsLocked());
    EXPECT_TRUE(displacer.IsCellBeingClearedByDisplace(1));
    // A single return has no leave delay and no closing gap: just after the 0.4 s flight the
    // result is reported and the lock is open.
    StepSeconds(0.41);
    EXPECT_EQ(std::vector<bool>{true}, results);
    EXPECT_FALSE(inputLock.IsLocked());
    ASSERT_EQ(1u, deck.placed.size());
    EXPECT_EQ(2, deck.placed[0].second);
    // Landing also resets the piece's hint state, exactly once.
    EXPECT_EQ(1, piece->hintResets);
}

// Refusals call back with false before the method returns, so callers must be ready for the
// callback to run inside their own call.
TEST_F(DisplacerTest, SingleReturnFailuresAreReportedBeforeReturning) {
    board.Layout(2, 2, "CWW.");
    HintPiece* first = MakeWrongPiece(5, 1);
    HintPiece* second = MakeWrongPiece(6, 2);
    std::vector<bool> results;
    auto record = [&](bool ok) { results.push_back(ok); };

    displacer.DisplaceIncorrectPieceForHint(nullptr, record);
    EXPECT_TRUE(log.Contains("BoardToDeckDisplacer: DisplaceIncorrectPieceForHint called with null piece."));
    // The fake has no prepared cell yet, so the request is refused before anything is locked or
    // reserved.
    displacer.DisplaceIncorrectPieceForHint(first, record);
    EXPECT_TRUE(log.Contains("BoardToDeckDisplacer: Could not prepare a deck cell for hint return."));
    deck.preparedCell = 3;
    // This one is accepted and reserves cell 3 for its flight. The next request is offered the
    // same cell and has to be refused, or two pieces would land on it.
    displacer.DisplaceIncorrectPieceForHint(first, record);
    displacer.DisplaceIncorrectPieceForHint(second, record);
    EXPECT_TRUE(log.Contains("BoardToDeckDisplacer: Prepared deck cell is already reserved by another in-flight "
                             "displacement; aborting hint return."));
    EXPECT_EQ((std::vector<bool>{false, false, false}), results);
    // Only the accepted flight holds the lock; the refused requests must not leave a hold behind,
    // or the input would never open again.
    EXPECT_EQ(1, displacer.InputLockHoldCount());
    StepSeconds(0.5);
    EXPECT_EQ((std::vector<bool>{false, false, false, true}), results);
    EXPECT_FALSE(inputLock.IsLocked());
}

}  // namespace
}  // namespace HintTesting
