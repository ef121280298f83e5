// The hint logic on fakes: usability, the choice of cell and letter (hint count, then tier, then the random source),
// blanks and non-ASCII letters, the animated and immediate forms with their bookings, the rigged hint, wrong occupants
// and the delayed steps that a finished scene must never run.

#include <gtest/gtest.h>

#include "_Game/HintGameplay/Displacement/BoardToDeckDisplacer.h"
#include "_Game/HintGameplay/Logic/LogicRunner.h"
#include "tests/game_hint/HintFixture.h"

namespace HintTesting {
namespace {

using Lexaline::AnimationConstants::BoardToDeckHintAnimationConstants;
using Lexaline::Gameplay::Hint::BoardToDeckDisplacer;
using Lexaline::Gameplay::Hint::HintTarget;
using Lexaline::Gameplay::Hint::HintUsabilityStatus;
using Lexaline::Gameplay::Hint::IHintRevealAnimator;
using Lexaline::Gameplay::Hint::LogicRunner;

// Holds every flight until the test lets it arrive.
class HeldAnimator : public IHintRevealAnimator {
public:
    // Each call stores the flight and its arrival callback without running it, so a test can look
    // at the state between take-off and arrival.
    void PlayBeforeReveal(int cell, int charIndex, std::function<void()> onArrived) override {
        flights.push_back({cell, charIndex});
        pending.push_back(std::move(onArrived));
    }
    // The queue is moved out before the callbacks run, so a callback that starts another flight
    // adds it to the next batch instead of changing the vector under the loop.
    void ArriveAll() {
        auto calls = std::move(pending);
        pending.clear();
        for (auto& call : calls) call();
    }
    // ArriveAll leaves this list alone: it is the whole history of flights, while pending holds
    // just those that have not arrived.
    std::vector<std::pair<int, int>> flights;
    std::vector<std::function<void()>> pending;
};

class LogicRunnerTest : public HintEngineTest {
protected:
    // With a random source that returns 0, each choice falls on the first candidate, which makes
    // cells and letters predictable. Tests that study ties or letters install their own source.
    LogicRunnerTest() {
        Wire();
        runner.SetRandomSource([](int) { return 0; });
    }
    // Tests call this again to swap in a displacer, an animator or constants. All services are
    // passed each time, so an argument left out goes back to null. Without an animator there is no
    // flight to wait for, which is why many tests read their results right after the call.
    void Wire(Lexaline::GameplayContracts::IBoardToDeckDisplacer* displacer = nullptr,
              IHintRevealAnimator* animator = nullptr, const BoardToDeckHintAnimationConstants* constants = nullptr) {
        runner.SetServices({&board, &pieces, &deck, &hintData, displacer, animator, constants});
    }
    // The piece of cell `cell` (its own solution index), lying in the deck (visible or not) or elsewhere.
    HintPiece* Home(int cell, PositionState where, bool visible, const std::string& text = "ABCDEFGHI") {
        HintPiece* piece = MakePiece(cell, text);
        piece->state = where;
        // Visibility is keyed by the piece's solution index, which is also its home cell here, so
        // one number serves for both.
        if (visible) deck.visible.Add(cell);
        return piece;
    }
    // This sets up only the piece. The board's own view of the cell comes from the 'C' in Layout,
    // so a test has to give both for the cell to count as solved.
    HintPiece* Correct(int cell, const std::string& text = "ABCDEFGHI") {
        HintPiece* piece = MakePiece(cell, text);
        piece->board = cell;
        piece->state = PositionState::PlacedOnBoard;
        piece->solutionState = SolutionState::CorrectlyPlaced;
        return piece;
    }
    // Picks without revealing or booking, so it can be asked repeatedly. The -1 for "no target"
    // cannot be mistaken for a cell, as cells start at 0.
    int PickedCell() {
        HintTarget target;
        return runner.TryPickHintTarget(target) ? target.CellIndex : -1;
    }
    // Marks every letter of a cell as hinted.
    void Exhaust(int cell) {
        // Nine entries match the nine places of the pieces used here. They are appended, so a cell
        // that already has hints would get duplicates.
        for (int c = 0; c < 9; ++c) hintData.placedHints[cell].push_back(c);
    }

    LogicRunner runner;
};

TEST_F(LogicRunnerTest, UsabilityTellsAFinishedBoardFromAFullyHintedOne) {
    board.Layout(1, 2, "CC");
    Correct(0);
    Correct(1);
    // Both cells are solved, so there is nothing to hint at, whatever hints were placed. The log
    // line differs from the one for a board whose letters are all hinted, and that tells the two
    // refusals apart.
    EXPECT_EQ(HintUsabilityStatus::NoEmptyCells, runner.CheckUsability());
    EXPECT_EQ(-1, PickedCell());
    EXPECT_TRUE(log.Contains("No empty or wrong-occupied cells available for hint placement."));

    board.Layout(1, 2, "C.");
    // Layout changes only the board, so the piece placed by Correct(1) has to be sent back to the
    // deck separately.
    pieces.all[1]->SetPositionState(PositionState::InDeck);
    Exhaust(1);
    EXPECT_EQ(HintUsabilityStatus::AllHintsUsed, runner.CheckUsability());
    EXPECT_EQ(-1, PickedCell());
    EXPECT_TRUE(log.Contains("No suitable cells available for hint placement."));
    // Taking back one booking frees the last letter, and a single free letter is enough to make
    // the hint usable again.
    hintData.placedHints[1].pop_back();
    EXPECT_EQ(HintUsabilityStatus::Usable, runner.CheckUsability());
}

TEST_F(LogicRunnerTest, TiersOrderTheCellsWithEqualHintCounts) {
    // 2 rows x 3 columns; cell 0 holds its piece. Cells 1 and 2 touch it.
    board.Layout(2, 3, "C.....");
    Correct(0);
    Home(1, PositionState::InDeck, true);    // tier 1: visible, next to a correct piece
    Home(2, PositionState::InDeck, false);   // tier 3: in the deck, hidden
    // The neighbours fit cells numbered down the columns: with 2 rows, cells 0 and 1 form the
    // first column and 2 and 3 the second. Cell 3 is then only diagonal to the solved cell 0 and
    // does not count as touching it.
    Home(3, PositionState::InDeck, true);    // tier 2: visible, isolated
    Home(4, PositionState::InDeck, false);   // tier 3
    Home(5, PositionState::InStock, false);  // tier 4: not in the deck
    // No cell has a hint yet, so the counts tie at 0 and the tier alone decides. Each Exhaust
    // below then takes the winner out of the running to expose the next tier.
    EXPECT_EQ(1, PickedCell());
    Exhaust(1);
    EXPECT_EQ(3, PickedCell());
    Exhaust(3);
    EXPECT_EQ(2, PickedCell());
    // Cells 2 and 4 are both tier 3. The source that returned 0 gave cell 2; n - 1 gives the last
    // candidate, cell 4.
    runner.SetRandomSource([](int n) { return n - 1; });
    EXPECT_EQ(4, PickedCell()) << "ties are left to the random source";
    Exhaust(2);
    Exhaust(4);
    EXPECT_EQ(5, PickedCell());
}

TEST_F(LogicRunnerTest, FewerHintsBeatABetterTier) {
    board.Layout(1, 3, "C..");
    Correct(0);
    Home(1, PositionState::InDeck, true);     // tier 1, one letter hinted already
    Home(2, PositionState::InStock, false);  // tier 4, none
    // One hint on cell 1 against none on cell 2: the count is compared before the tier, so the
    // hidden stock piece wins over the visible neighbour.
    hintData.placedHints[1] = {0};
    EXPECT_EQ(2, PickedCell());
}

TEST_F(LogicRunnerTest, BlanksAreNeverRevealedAndLettersAreWholeCodePoints) {
    board.Layout(1, 1, ".");
    // Places are counted in code points: Ä is at 2 and É at 8. Counted in UTF-8 bytes, É would be
    // at 9, because Ä takes two bytes.
    Home(0, PositionState::InDeck, true, "..Ä.....É");
    std::vector<std::string> seen;
    for (int pick : {0, 1}) {
        // The modulo keeps the pick in range for any number of candidates: with one cell it gives
        // 0, and with the two letters left after the blanks it gives 0 or 1.
        runner.SetRandomSource([pick](int n) { return pick % n; });
        HintTarget target;
        ASSERT_TRUE(runner.TryPickHintTarget(target));
        seen.push_back(std::to_string(target.CharIndex));
    }
    EXPECT_EQ((std::vector<std::string>{"2", "8"}), seen);
    runner.SetRandomSource([](int) { return 0; });
    // The two picks above booked nothing, so Ä is still free for the immediate form, which returns
    // the letter itself.
    EXPECT_EQ(U'Ä', runner.UseFree());
    ASSERT_EQ(1u, board.shown.size());
    EXPECT_EQ("Ä", board.shown[0].letter);
    EXPECT_EQ(2, board.shown[0].charIndex);
}

// The letter a hint reveals in a piece of two-byte letters is the whole letter at its own place in the piece.
TEST_F(LogicRunnerTest, AHintRevealsAWholeRussianOrTurkishLetter) {
    const struct {
        const char* piece;
        int pick;        // which of the piece's letters the random source picks
        int charIndex;   // its place in the piece
        char32_t letter;
        const char* shown;
    } cases[] = {
        {"ЖУК.ЁЖИКЙ", 0, 0, U'Ж', "Ж"},
        {"ЖУК.ЁЖИКЙ", 3, 4, U'Ё', "Ё"},
        {"ЖУК.ЁЖИКЙ", 7, 8, U'Й', "Й"},
        {"İĞNEŞIĞ.ı", 0, 0, U'İ', "İ"},
        {"İĞNEŞIĞ.ı", 5, 5, U'I', "I"},
        {"İĞNEŞIĞ.ı", 7, 8, U'ı', "ı"},
        {"ÇAŞ.ÖĞÜ.S", 4, 5, U'Ğ', "Ğ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.piece) + " pick " + std::to_string(c.pick));
        // The cases share one fixture. Without clearing, the letter hinted in one case would be
        // missing from the candidates of the next and shift its pick.
        pieces.all.clear();
        board.shown.clear();
        hintData.placedHints.clear();
        board.Layout(1, 1, ".");
        Home(0, PositionState::InDeck, true, c.piece);
        runner.SetRandomSource([pick = c.pick](int n) { return pick % n; });
        EXPECT_EQ(runner.UseFree(), c.letter);
        ASSERT_EQ(board.shown.size(), 1u);
        EXPECT_EQ(board.shown[0].letter, c.shown);
        EXPECT_EQ(board.shown[0].charIndex, c.charIndex);
    }
}

TEST_F(LogicRunnerTest, BookingsFollowTheForm) {
    board.Layout(1, 1, ".");
    Home(0, PositionState::InDeck, true);
    std::vector<char32_t> results;
    auto record = [&](char32_t letter) { results.push_back(letter); };

    // With an empty stock both spending forms give 0 and book nothing. The free and paid forms
    // that follow still work at amount 0, since they do not draw on it.
    hintData.amount = 0;
    runner.Use(record);
    EXPECT_EQ(0u, runner.Use());
    EXPECT_TRUE(hintData.bookings.empty());
    runner.UseFree(record);
    runner.UsePaid(record, std::nullopt);
    hintData.amount = 1;
    runner.Use(record);
    // The leading 0 is the refused use. After it each booking removes its letter from the
    // candidates, so a source fixed at 0 walks through A, B and C.
    EXPECT_EQ((std::vector<char32_t>{0, U'A', U'B', U'C'}), results);
    EXPECT_EQ((std::vector<std::string>{"free 0:0", "paid 0:1", "spend 0:2"}), hintData.bookings);
    EXPECT_EQ(0, hintData.amount);
}

TEST_F(LogicRunnerTest, TheLetterIsShownAndBookedOnlyWhenTheTrailArrives) {
    HeldAnimator animator;
    Wire(nullptr, &animator);
    board.Layout(1, 1, ".");
    Home(0, PositionState::InDeck, true);
    std::vector<char32_t> results;
    runner.Use([&](char32_t letter) { results.push_back(letter); });
    // The flight already names cell 0 and place 0, so the target is fixed at take-off; showing,
    // booking and the callback wait for the arrival.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}}), animator.flights);
    EXPECT_TRUE(board.shown.empty());
    EXPECT_TRUE(hintData.bookings.empty());
    animator.ArriveAll();
    EXPECT_EQ(std::vector<char32_t>{U'A'}, results);
    EXPECT_EQ(std::vector<std::string>{"spend 0:0"}, hintData.bookings);

    // An arrival after the scene ended reveals nothing.
    runner.Use([&](char32_t letter) { results.push_back(letter); });
    // Dismiss comes while the second flight is in the air. Its stored callback still gets called,
    // and it must neither show a letter nor report to the caller, so both counts stay at 1.
    runner.Dismiss();
    animator.ArriveAll();
    EXPECT_EQ(1u, board.shown.size());
    EXPECT_EQ(1u, results.size());
}

TEST_F(LogicRunnerTest, AWrongOccupantNeedsTheDisplacer) {
    board.Layout(1, 2, "CW");
    Correct(0);
    Home(1, PositionState::InDeck, true);
    // Piece 7 now sits on cell 1, whose own piece is in the deck. The cell can still be chosen,
    // but its letter cannot be shown until the occupant has left.
    MakeWrongPiece(7, 1);
    std::vector<char32_t> results;
    runner.UseFree([&](char32_t letter) { results.push_back(letter); });
    // A refusal is reported as letter 0 through the callback, so the caller is not left waiting.
    EXPECT_EQ(std::vector<char32_t>{0}, results);
    EXPECT_TRUE(log.Contains("LogicRunner: IBoardToDeckDisplacer not registered; cannot displace wrong piece for hint."));
    EXPECT_EQ(0u, runner.UseFree()) << "the immediate form never displaces";
    EXPECT_TRUE(board.shown.empty());
}

TEST_F(LogicRunnerTest, AFailedDisplacementRevealsAndSpendsNothing) {
    BoardToDeckDisplacer displacer;
    displacer.SetServices({&board, &deck, &pieces, &attacher, &inputLock, nullptr});
    Wire(&displacer);
    board.Layout(1, 2, "CW");
    Correct(0);
    Home(1, PositionState::InDeck, true);
    MakeWrongPiece(7, 1);
    std::vector<char32_t> results;
    runner.Use([&](char32_t letter) { results.push_back(letter); });  // the deck has no cell to offer
    EXPECT_EQ(std::vector<char32_t>{0}, results);
    EXPECT_TRUE(log.Contains("LogicRunner: Wrong-piece displacement failed; hint will not be revealed or spent."));
    EXPECT_TRUE(hintData.bookings.empty());

    // The deck now offers a cell, so the same request succeeds. The failed attempt left no
    // booking, hence the letter is still A.
    deck.preparedCell = 0;
    runner.Use([&](char32_t letter) { results.push_back(letter); });
    EXPECT_EQ(U'A', results.back()) << "the trail and the return run together";
    // The letter was there at once, but the save belongs to the returning piece and is looked for
    // only after the return has had time to run.
    StepSeconds(0.41);
    EXPECT_EQ(1, pieces.saves);
    displacer.Dismiss();
}

TEST_F(LogicRunnerTest, ADelayedRevealDiesWithTheScene) {
    BoardToDeckHintAnimationConstants constants;
    // The delay of 0.3 s leaves a gap for the scene to end in: 0.1 s is stepped before Dismiss and
    // 1 s after it, well past the moment of the reveal.
    SetStoredField(constants, "_hintTrailStartDelay", 0.3f);
    BoardToDeckDisplacer displacer;
    displacer.SetServices({&board, &deck, &pieces, &attacher, &inputLock, nullptr});
    Wire(&displacer, nullptr, &constants);
    board.Layout(1, 2, "CW");
    Correct(0);
    Home(1, PositionState::InDeck, true);
    MakeWrongPiece(7, 1);
    deck.preparedCell = 0;

    std::vector<char32_t> results;
    runner.UseFree([&](char32_t letter) { results.push_back(letter); });
    StepSeconds(0.1);
    EXPECT_TRUE(results.empty());
    runner.Dismiss();
    // The runner and the displacer each have steps under way, so both are dismissed. The displacer
    // must also leave the input unlocked, or the lock would outlive the scene.
    displacer.Dismiss();
    StepSeconds(1);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(board.shown.empty());
    EXPECT_FALSE(inputLock.IsLocked());
}

TEST_F(LogicRunnerTest, RiggedHintResolvesItsLetter) {
    board.Layout(1, 3, "C..");
    Correct(0);
    Home(1, PositionState::InDeck, true, ".X.......");
    Home(2, PositionState::InStock, false, "MNOPQRSTU");

    // Place 0 of ".X......." is blank, so the hint falls on X at place 1. That uses up the only
    // letter of cell 1, which matters for the next call.
    runner.UseRigged(1, 0);  // a blank: the first letter instead
    // Cell 0 is solved and cell 1 has no letter left, so the normal choice ends at cell 2, place
    // 0, even though its piece is in the stock.
    runner.UseRigged(0, 4);  // its cell is solved: a normal choice, booked as rigged
    runner.UseRigged(9, 1);  // no such piece
    // A nine-letter piece has places 0 to 8, so 9 is the first one outside. This call and the one
    // before it log and book nothing.
    runner.UseRigged(2, 9);  // outside the piece
    EXPECT_EQ((std::vector<std::string>{"rigged 1:1", "rigged 2:0"}), hintData.bookings);
    EXPECT_TRUE(log.Contains("No piece data found for rigged hint solution index 9."));
    EXPECT_TRUE(log.Contains("Invalid charIndex 9 for rigged hint. PieceData length: 9"));
    EXPECT_EQ(3, hintData.amount) << "a rigged hint is never spent";
}

TEST_F(LogicRunnerTest, PlacedLettersReappearOneFrameLater) {
    board.Layout(1, 2, "..");
    Home(0, PositionState::InDeck, true, "ABCDEFGHI");
    Home(1, PositionState::InDeck, true, "ÅBÇDEFGHI");
    // Cell 1 stores place 2 before place 0, and the letters come back in that stored order, Ç and
    // then Å, not sorted by place.
    hintData.placedHints = {{0, {4}}, {1, {2, 0}}};
    runner.RestorePlacedHints();
    // Nothing is shown within the call itself; the single Step below is what brings the letters
    // out.
    EXPECT_TRUE(board.shown.empty());
    Step();
    ASSERT_EQ(3u, board.shown.size());
    EXPECT_EQ("E", board.shown[0].letter);
    EXPECT_EQ("Ç", board.shown[1].letter);
    EXPECT_EQ("Å", board.shown[2].letter);
    EXPECT_TRUE(board.shown[2].restored);
}

}  // namespace
}  // namespace HintTesting
