// The piece: letters and dots from its text, the holder-index invariants, the solution and movability table, the
// input lock across pool round trips, hint colouring with its banner, and the deck corner materials.

#include "Engine/Graphics/Text.h"
#include "_Game/Core/LocalizationController.h"  // brings the localisation tables
#include "_Game/GameplayContracts/GameplayInputLock.h"
#include "_Game/Gameplay/Piece/Piece.h"
#include "tests/game_pieces/PiecesFixture.h"

namespace PiecesTest {
namespace {

using Lexaline::Gameplay::InfoSize;
using Lexaline::Gameplay::InfoType;
using Lexaline::Gameplay::Piece;
using Lexaline::Gameplay::InputLock::GameplayInputLock;

// Checks real pieces built by a shared fixture: their text, placement state, reaction to the input
// lock, hint colours, corner materials and animations. Hint data, animation constants and the lock
// belong to the fixture and are handed to each piece by pointer, so a test changes what a piece
// sees by changing those members. Several settings are static on the piece or on the place data,
// which is why the fixture resets them around each test. Timed effects advance only when the test
// steps the driver.
class HintsFake : public Lexaline::Gameplay::Hint::IHintPieceData {
public:
    std::optional<std::vector<int>> HintedCharIndices(int pieceIndex) const override {
        if (pieceIndex != hintedCell) return std::nullopt;
        // Character 4 of the nine is the centre of the block: row 4 / 3 = 1, column 4 % 3 = 1.
        // That is why the colour checks read Rows()[1].Label(1).
        return std::vector<int>{4};
    }
    // No piece index equals -1, so nothing is hinted until a test sets a cell.
    int hintedCell = -1;
};

class PieceTest : public PiecesFixture {
protected:
    // With a zero duration a colour change is complete at once, so tests can read label colours
    // without stepping the driver.
    PieceTest() {
        constants.changePieceColorDuration = 0;
        Lexaline::MetaContracts::MetaPlaceData::ResetForTesting();
    }
    ~PieceTest() override {
        // The pieces go before the lock and the hint data they point at.
        for (const auto& piece : made) {
            // A test may have destroyed its piece already. The weak handle then yields null and
            // the piece is skipped instead of being destroyed twice.
            if (Engine::GameObject* object = piece.Get()) Engine::Object::DestroyImmediate(object);
        }
        Piece::ResetForTesting();
        Lexaline::MetaContracts::MetaPlaceData::ResetForTesting();
    }

    // Builds a piece in the order it depends on: looks and services first, then Initialize, then
    // OnSpawn, which subscribes it to the input lock. The piece is recorded in made so that the
    // destructor can remove it while the lock and hints still exist.
    Piece* MakeReal() {
        Piece* piece = Piece::CreateTemplate(nullptr);
        Piece::Looks looks;
        looks.letterTextColors = {{0, textColor}};
        looks.staticPieceColors = {{0, fixedColor}};
        looks.hintCorrectColorDict = {{Lexaline::Art::ViewType::Light, correct}};
        looks.hintWrongColorDict = {{Lexaline::Art::ViewType::Light, wrong}};
        piece->SetLooks(looks);
        piece->SetServices(&hints, &constants, &lock);
        piece->Initialize();
        piece->OnSpawn();
        made.emplace_back(piece->GetGameObject());
        return piece;
    }
    static std::string Shown(const Piece* piece, int row, int column) {
        return piece->Rows()[static_cast<std::size_t>(row)].Label(column)->Text();
    }

    const Engine::Color textColor{0.1f, 0.1f, 0.1f, 1}, fixedColor{0.3f, 0.3f, 0.9f, 1}, correct{0, 0.8f, 0, 1},
        wrong{0.9f, 0, 0, 1};
    HintsFake hints;
    Lexaline::AnimationConstants::HintAnimationConstants constants;
    GameplayInputLock lock;
    // Weak handles, so this list doesn't keep a destroyed piece reachable.
    std::vector<Engine::WeakHandle<Engine::GameObject>> made;
};

TEST_F(PieceTest, TextWithBlanksMakesDotsThatDespawnDestroys) {
    Piece* piece = MakeReal();
    // The blanks are characters 2 and 6 of the text, which land at row 0, column 2 and row 2,
    // column 0. Those two slots show empty labels and account for the two dots.
    piece->Set(3, "AB.CDE.FG", 100, 60, nullptr, nullptr, nullptr);
    const char* expected[3][3] = {{"A", "B", ""}, {"C", "D", "E"}, {"", "F", "G"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(Shown(piece, r, c), expected[r][c]) << r << "," << c;
    }
    ASSERT_EQ(piece->Dots().size(), 2u);
    // The handles must be taken before the despawn, because the piece's own list is empty
    // afterwards and could not show whether the dot objects themselves are gone.
    const Engine::WeakHandle<Engine::GameObject> first(piece->Dots()[0]->GetGameObject());
    const Engine::WeakHandle<Engine::GameObject> second(piece->Dots()[1]->GetGameObject());
    piece->OnDespawn();
    driver.Step();
    EXPECT_TRUE(piece->Dots().empty());
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(second.Get(), nullptr);
}

TEST_F(PieceTest, ShortTextLogsOncePerMissingSlot) {
    Piece* piece = MakeReal();
    piece->Set(0, "ABCDEFGHI", 100, 60, nullptr, nullptr, nullptr);
    piece->Set(0, "QRSTUVW", 100, 60, nullptr, nullptr, nullptr);
    EXPECT_EQ(logs.Texts(Engine::LogType::Error),
              (std::vector<std::string>{Piece::SetLetterError, Piece::SetLetterError}));
    EXPECT_EQ(Shown(piece, 2, 0), "W");
    EXPECT_EQ(Shown(piece, 2, 1), "H") << "slots past the text keep what they showed";
    EXPECT_EQ(Shown(piece, 2, 2), "I");
}

TEST_F(PieceTest, DeckIndexOnABoardPieceClearsTheOthers) {
    Piece* piece = MakeReal();
    piece->Set(7, "ABCDEFGHI", 100, 60, nullptr, nullptr, nullptr);
    piece->SetPositionState(PositionState::PlacedOnBoard);
    // The hinted cell has to be set before the board index, since recording the index is what
    // makes the piece look up its hint and colour the centre letter.
    hints.hintedCell = 7;
    piece->SetBoardPlacedIndex(7);
    EXPECT_EQ(piece->Rows()[1].Label(1)->Color(), correct);
    piece->SetPositionState(PositionState::InDeck);
    // Recording a deck index also has to undo the board placement: the board and stock indices
    // return to -1 and the hinted letter gets its ordinary text colour back.
    piece->SetDeckPlacedIndex(3);
    EXPECT_EQ(piece->BoardPlacedIndex(), -1);
    EXPECT_EQ(piece->StockPlacedIndex(), -1);
    EXPECT_TRUE(piece->IsInDeck());
    EXPECT_FALSE(piece->IsOnBoard());
    EXPECT_EQ(piece->Rows()[1].Label(1)->Color(), textColor);
    EXPECT_EQ(piece->BelongingHolderIndex(), 3);
}

TEST_F(PieceTest, SolutionAndMovabilityTable) {
    // Every row uses a piece whose own cell is 5, so board index 5 is correct, 4 is incorrect and
    // -1 means no cell was recorded. The solution depends on placement alone; the lock, the board
    // lock and dimming change only whether the piece can move.
    const struct {
        const char* name;
        PositionState state;
        int boardIndex;
        bool lockHeld, boardLocked, dimmed;
        SolutionState solution;
        bool canMove;
    } rows[] = {
        {"own board cell", PositionState::PlacedOnBoard, 5, false, false, false, SolutionState::CorrectlyPlaced, true},
        {"other board cell", PositionState::PlacedOnBoard, 4, false, false, false, SolutionState::IncorrectlyPlaced,
         true},
        {"deck", PositionState::InDeck, -1, false, false, false, SolutionState::NotPlaced, true},
        {"initially placed", PositionState::InitiallyPlacedOnBoard, 5, false, false, false,
         SolutionState::CorrectlyPlaced, false},
        {"lock held, deck", PositionState::InDeck, -1, true, false, false, SolutionState::NotPlaced, false},
        {"lock held, board", PositionState::PlacedOnBoard, 5, true, false, false, SolutionState::CorrectlyPlaced,
         false},
        {"board-locked board piece", PositionState::PlacedOnBoard, 4, false, true, false,
         SolutionState::IncorrectlyPlaced, false},
        {"board-locked deck piece", PositionState::InDeck, -1, false, true, false, SolutionState::NotPlaced, true},
        {"dimmed", PositionState::InDeck, -1, false, false, true, SolutionState::NotPlaced, false},
    };
    const int owner = 0;
    for (const auto& row : rows) {
        Piece* piece = MakeReal();
        piece->Set(5, "ABCDEFGHI", 100, 60, nullptr, nullptr, nullptr);
        piece->SetPositionState(row.state);
        if (row.boardIndex != -1) piece->SetBoardPlacedIndex(row.boardIndex);
        piece->SetTutorialBoardLocked(row.boardLocked);
        piece->SetTutorialDimmedFlagOnly(row.dimmed);
        if (row.lockHeld) lock.Acquire(&owner);
        EXPECT_EQ(piece->GetSolutionState(), row.solution) << row.name;
        EXPECT_EQ(piece->CanMove(), row.canMove) << row.name;
        // Runs for rows that never acquired the lock too, where releasing has no effect. For the
        // others it frees the lock, so the next row's piece doesn't spawn into a held one.
        lock.Release(&owner);
    }
}

TEST_F(PieceTest, APieceSpawnedAgainIsBlockedWhileTheLockIsHeld) {
    Piece* piece = MakeReal();
    const int owner = 0;
    // The second round uses the piece after it was despawned and spawned again, so it fails if
    // OnSpawn doesn't restore the subscription that OnDespawn dropped.
    for (int round = 0; round < 2; ++round) {
        lock.Acquire(&owner);
        EXPECT_FALSE(piece->Group()->BlocksRaycasts()) << "round " << round;
        EXPECT_FALSE(piece->DragInputEnabled()) << "round " << round;
        lock.Release(&owner);
        EXPECT_TRUE(piece->Group()->BlocksRaycasts()) << "round " << round;
        piece->OnDespawn();
        EXPECT_FALSE(piece->IsSubscribedToInputLock());
        lock.Acquire(&owner);
        EXPECT_TRUE(piece->Group()->BlocksRaycasts()) << "a pooled piece ignores the lock";
        lock.Release(&owner);
        piece->OnSpawn();
    }
    // Here the lock stays held across the whole round trip. No event fires in between, so both
    // states must be applied by OnDespawn and OnSpawn themselves.
    lock.Acquire(&owner);
    piece->OnDespawn();
    EXPECT_TRUE(piece->Group()->BlocksRaycasts()) << "despawn applies the free state";
    piece->OnSpawn();
    EXPECT_FALSE(piece->Group()->BlocksRaycasts()) << "spawn applies the held state";
    lock.Release(&owner);
}

// The first level gives its deck pieces press callbacks into its own controller; the pool hands the same pieces to
// the next level, so a piece spawned again has none (and starts undimmed and unlocked).
TEST_F(PieceTest, APieceSpawnedAgainForgetsItsPressCallbacksDimmingAndBoardLock) {
    Piece* piece = MakeReal();
    int presses = 0, releases = 0;
    piece->SetPressCallbacks([&](Lexaline::GameplayContracts::IPiece*) { ++presses; },
                             [&](Lexaline::GameplayContracts::IPiece*) { ++releases; });
    piece->SetTutorialDimmed(true);
    piece->SetTutorialBoardLocked(true);
    piece->OnDespawn();
    piece->OnSpawn();
    piece->OnPressed();
    piece->OnReleased();
    EXPECT_EQ(presses + releases, 0);
    EXPECT_FALSE(piece->IsTutorialDimmed());
    // A board lock stops only pieces on the board; a deck piece can move despite it. The piece
    // must therefore be on the board, or CanMove would be true even with the lock left over.
    piece->SetPositionState(PositionState::PlacedOnBoard);
    EXPECT_TRUE(piece->CanMove()) << "no board lock left";
}

TEST_F(PieceTest, HintColouringAndItsBanner) {
    using Kovrin::Tamber::Tools::Language;
    using Kovrin::Tamber::Tools::Localization;
    Localization::SetTables(Localization::Tables{
        {Language::English,
         {{Piece::HINT_MATCH_CORRECT_KEY, "Right place"}, {Piece::HINT_MATCH_WRONG_KEY, "Wrong place"}}}});
    std::vector<std::pair<std::string, InfoType>> shown;
    Piece::EnableHintFeedback();
    // The hinted and occupied cell is 6 in each row. A piece that belongs to 6 turns correct and
    // one that belongs to 2 turns wrong, which also shows that the hint is looked up by the
    // occupied cell, not by the piece's own. Suppression removes the banner but leaves the colour.
    const struct {
        int solution;
        bool suppressed;
        Engine::Color colour;
        std::vector<std::pair<std::string, InfoType>> banner;
    } rows[] = {
        {6, false, correct, {{"Right place", InfoType::Correct}}},
        {2, false, wrong, {{"Wrong place", InfoType::Warning}}},
        {2, true, wrong, {}},
    };
    for (const auto& row : rows) {
        shown.clear();
        // Suppression is a static switch that affects all pieces, so it is set before this row's
        // piece is placed and undone at the end of the row.
        if (row.suppressed) Piece::SuppressHintFeedback();
        Piece* piece = MakeReal();
        piece->SetShowInfoMessage([&shown](const std::string& text, InfoSize size, InfoType type) {
            EXPECT_EQ(size, InfoSize::Small);
            shown.emplace_back(text, type);
        });
        piece->Set(row.solution, "ABCDEFGHI", 100, 60, nullptr, nullptr, nullptr);
        hints.hintedCell = 6;
        piece->SetPositionState(PositionState::PlacedOnBoard);
        piece->SetBoardPlacedIndex(6);
        EXPECT_EQ(piece->Rows()[1].Label(1)->Color(), row.colour);
        // Character 0 isn't among the hinted ones, so it must keep the text colour while the
        // centre letter changes.
        EXPECT_EQ(piece->Rows()[0].Label(0)->Color(), textColor);
        EXPECT_EQ(shown, row.banner);
        Piece::EnableHintFeedback();
    }
    Localization::ResetForTesting();
}

TEST_F(PieceTest, DeckMaterialIsSharedAndTheCornerCopyLivesOnlyWhileAnimating) {
    Piece* first = MakeReal();
    Piece* second = MakeReal();
    const Engine::MaterialPtr shared = Piece::SharedDeckCornerMaterial();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(first->Background()->GetMaterial(), shared);
    EXPECT_EQ(second->Background()->GetMaterial(), shared);
    EXPECT_FLOAT_EQ(shared->GetFloat("_CornerRadius"), Piece::DeckCornerRadius);
    EXPECT_NE(shared->Name().find(" (Shared Deck)"), std::string::npos);

    first->SetPositionState(PositionState::Dragging);
    // Leaving the deck gives the piece a material of its own for the corner animation, so that the
    // animated radius doesn't show on other pieces that draw with the shared one.
    first->LeftFromDeck();
    EXPECT_TRUE(first->HasCornerAnimationMaterial());
    first->SetPositionState(PositionState::Dragging);
    EXPECT_TRUE(first->HasCornerAnimationMaterial()) << "dragging keeps a running corner animation";
    // Twenty steps of 1/60 s are about 0.33 s, by which time the animation has to be over and the
    // private copy released.
    driver.Step(20, 1.0 / 60.0);
    EXPECT_FALSE(first->HasCornerAnimationMaterial());
    EXPECT_FALSE(first->Background()->HasOwnMaterial());

    second->LeftFromDeck();
    // No step runs after LeftFromDeck, so the animation can't have finished by itself: the despawn
    // has to drop the copy.
    second->OnDespawn();
    EXPECT_FALSE(second->HasCornerAnimationMaterial());
}

TEST(PieceRowTest, OutOfRangeIndexThrows) {
    // A row without labels has no valid index, so even 0 is out of range; -1 covers the lower
    // bound.
    Lexaline::Gameplay::PieceRow row({});
    EXPECT_THROW(row.SetLetter(0, "A"), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(row.SetColorAtIndex(-1, {}, 0), Engine::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace PiecesTest

namespace PiecesTest {
namespace {

// Adds nothing to the base fixture; it only gives the animation tests a suite name of their own.
class PieceAnimationTest : public PieceTest {};

TEST_F(PieceAnimationTest, AppearDimAndSwapMove) {
    Piece* piece = MakeReal();
    piece->PlayAppearAnimation();
    EXPECT_FLOAT_EQ(piece->Group()->Alpha(), 0);
    driver.Step(12, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(piece->Group()->Alpha(), 1);

    piece->SetTutorialDimmed(true);
    EXPECT_FLOAT_EQ(piece->Group()->Alpha(), Piece::TUTORIAL_DIMMED_ALPHA);
    EXPECT_FALSE(piece->CanMove());
    piece->SetTutorialDimmed(false);
    EXPECT_FLOAT_EQ(piece->Group()->Alpha(), 1);

    int completed = 0;
    piece->AnimateSwapMoveTo({3, 4, 0}, 0.25f, Engine::Ease::Linear, [&completed] { ++completed; });
    // Twenty steps last about 0.33 s against a move of 0.25 s. The surplus frames show that the
    // piece stays on its target and that the callback doesn't run a second time.
    driver.Step(20, 1.0 / 60.0);
    EXPECT_EQ(piece->GetGameObject()->WorldPosition(), (Engine::Vector3{3, 4, 0}));
    EXPECT_EQ(completed, 1);
}

TEST_F(PieceAnimationTest, EntryStartsFromTheInitialValuesAndReturnsToTheCurrentOnes) {
    Piece* piece = MakeReal();
    piece->SetDeckScale();
    // The scale of 0.5 expected below is the ratio 50 / 100 of the two sizes passed here.
    piece->Set(0, "ABCDEFGHI", 100, 50, nullptr, nullptr, nullptr);
    piece->SetDeckScale();
    piece->SetAlpha(0.8f);
    // Hides the fixture's member of the same name, which holds the hint constants, for the rest of
    // this test.
    const Lexaline::AnimationConstants::GameplayPlayAreaEntryAnimationConstants constants;
    piece->PlayEntryAnimation(constants);
    EXPECT_FLOAT_EQ(piece->RectTransform()->LocalScale().x, 0.5f * constants.PieceInitialScale());
    EXPECT_FLOAT_EQ(piece->Group()->Alpha(), 0.8f * constants.PieceInitialAlpha());
    // Converts the seconds to frames at 60 per second, with five spare ones because the cast
    // rounds down. A total of 0.5 s, for example, would give 30 + 5 = 35 steps.
    driver.Step(static_cast<int>((constants.PieceDelay() + constants.PieceDuration()) * 60) + 5, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(piece->RectTransform()->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(piece->Group()->Alpha(), 0.8f);
}

TEST_F(PieceAnimationTest, ADestroyedPieceNoLongerListens) {
    Piece* piece = MakeReal();
    const int owner = 0;
    // Both events are raised after the piece is gone, so a handler left behind would run on a
    // destroyed object. The counts then confirm that neither list still holds an entry.
    Engine::Object::DestroyImmediate(piece->GetGameObject());
    lock.Acquire(&owner);
    Lexaline::MetaContracts::MetaPlaceData::OnPlaceChanged.Invoke();
    EXPECT_EQ(lock.LockStateChanged().Count(), 0u);
    EXPECT_EQ(Lexaline::MetaContracts::MetaPlaceData::OnPlaceChanged.Count(), 0u);
    lock.Release(&owner);
}

}  // namespace
}  // namespace PiecesTest
