// The first level played by a new player through pointer events in the real gameplay scene: the forced order with
// its dimming, ripple and banner steps, wrong drops, no swaps, the lower-screen rule, free play after the order and
// the win; orders that name no deck piece still let the level be won; a wrong free placement can be undone; and the
// tutorial ends with its level when the player is moved to another level without a win.
//
// Level 1 of the English set: 6 x 6 letters, 2 x 2 pieces, piece 3 fixed on cell 3, pieces 0, 1 and 2 in the deck.

#include <algorithm>

#include "Engine/Runtime/Screen.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Admin/AdminUtility.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Gameplay/Board/Board.h"
#include "_Game/Gameplay/PieceController/PiecesController_Tutorial.h"
#include "_Game/Gameplay/Tutorial/RippleEffect/PieceRipple.h"
#include "_Game/GameplayContracts/ITutorialStateProvider.h"
#include "_Game/GameplayScreens/GameplayInfo/GameplayInfo.h"
#include "tests/game_level/LevelFixture.h"

namespace TutorialTest {
namespace {

namespace Info = Lexaline::Gameplay::Feedback::GameplayInfo;
using namespace LevelTest;
using Lexaline::Audio::EffectTypes;
using Lexaline::Gameplay::PieceController::PiecesController_Tutorial;
using Lexaline::Gameplay::Tutorial::PieceRippleEffectController;

class TutorialLevelTest : public LevelFixture {
protected:
    // Moves the clock on by `seconds` in frames of 0.02 s.
    void Wait(double seconds) { driver.Step(static_cast<int>(seconds / 0.02 + 0.5), 0.02); }
    static std::string Shown() {
        auto* info = Find<Info::ViewController>();
        Info::View* view = info && info->isOpen() ? dynamic_cast<Info::View*>(info->view()) : nullptr;
        return view ? view->MessageText() : std::string("<closed>");
    }
    static ITutorialStateProvider* State() { return Find<ITutorialStateProvider>(); }
    static PieceRippleEffectController* Ripple() { return Find<PieceRippleEffectController>(); }
    static Engine::RectTransform* RippleTarget() { return Ripple()->IsActive() ? Ripple()->CurrentTarget() : nullptr; }
    // The solution indices of the deck pieces that are not dimmed.
    static std::vector<int> UndimmedInDeck() {
        std::vector<int> undimmed;
        for (IPiece* piece : Pieces()->GetAllPieces()) {
            if (piece->GetPositionState() == PositionState::InDeck && !piece->IsTutorialDimmed()) {
                undimmed.push_back(piece->SolutionIndex());
            }
        }
        std::sort(undimmed.begin(), undimmed.end());
        return undimmed;
    }
    static std::string Text(const char* key) { return Lexaline::Core::LocalizationController::GetLocalizedText(key); }
    // A world position at this screen point in the play area's depth.
    static Engine::Vector3 AtScreen(float x, float y) {
        const float depth = Engine::Camera::Main()->WorldToScreenPoint(Board()->GetCellWorldPosition(0)).z;
        return Engine::Camera::Main()->ScreenToWorldPoint({x, y, depth});
    }
    bool Logged(const std::string& text) const {
        const std::vector<std::string> all = log.AllTexts();
        return std::any_of(all.begin(), all.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; });
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(journal.begin(), journal.end(), name)); }
};

TEST_F(TutorialLevelTest, ANewPlayerIsLedThroughTheForcedOrderThenPlaysFreelyToTheWin) {
    OpenLevel(1);
    ASSERT_NE(dynamic_cast<PiecesController_Tutorial*>(Pieces()), nullptr);
    ASSERT_NE(State(), nullptr);
    ASSERT_NE(Ripple(), nullptr);
    FollowSignals();

    // The start: only piece 0 lit and rippled; its message after the 0.5 s delay, both words filled in.
    EXPECT_EQ(UndimmedInDeck(), std::vector<int>{0});
    EXPECT_EQ(RippleTarget(), PieceOf(0)->RectTransform());
    Wait(0.4);
    EXPECT_EQ(Shown(), "<closed>");
    Wait(0.2);
    const std::string step0 = Shown();
    EXPECT_EQ(step0, "Place the glowing piece to build \"ELATED\" and \"CENSUS\"");
    Wait(1.0);
    EXPECT_GT(Ripple()->ActiveRingCount(), 0);

    // Holding the required piece pauses the ripple (its rings gone); letting go where it was resumes it.
    driver.PointerDown(ScreenOf(CentreOf(PieceOf(0))));
    driver.Step();
    EXPECT_TRUE(Ripple()->IsPaused());
    EXPECT_EQ(Ripple()->ActiveRingCount(), 0);
    driver.PointerUp(ScreenOf(CentreOf(PieceOf(0))));
    driver.Step(5);
    EXPECT_FALSE(Ripple()->IsPaused());

    // A dimmed piece does not move at all.
    const int deckCellOf2 = PieceOf(2)->DeckPlacedIndex();
    DragToCell(PieceOf(2), 2);
    EXPECT_EQ(PieceOf(2)->DeckPlacedIndex(), deckCellOf2);
    EXPECT_EQ(Count("PieceDragEnded"), 0);

    // A wrong drop: back to the deck, the error (shown for 1.5 s between its cross-fades), then the step's text
    // again; no move, no step, no wrong-move count.
    const int deckCellOf0 = PieceOf(0)->DeckPlacedIndex();
    DragToCell(PieceOf(0), 1);  // ends about 0.5 s after the release
    EXPECT_EQ(PieceOf(0)->GetPositionState(), PositionState::InDeck);
    EXPECT_EQ(PieceOf(0)->DeckPlacedIndex(), deckCellOf0);
    EXPECT_EQ(Shown(), Text("tutorial_wrong_placement_error"));
    Wait(1.3);
    EXPECT_EQ(Shown(), Text("tutorial_wrong_placement_error"));
    Wait(0.5);
    EXPECT_EQ(Shown(), step0);
    EXPECT_FALSE(Ripple()->IsPaused());
    EXPECT_EQ(Count("PieceDragEnded"), 0);
    EXPECT_EQ(State()->CurrentTutorialStep(), 0);
    EXPECT_EQ(Moves()->IncorrectMoveCount(), 0);

    // The right drop: locked on its cell, the next piece lit and rippled, the next step's text.
    DragToCell(PieceOf(0), 0);
    EXPECT_EQ(PieceOf(0)->BoardPlacedIndex(), 0);
    EXPECT_FALSE(PieceOf(0)->CanMove());
    EXPECT_EQ(State()->CurrentTutorialStep(), 1);
    EXPECT_EQ(UndimmedInDeck(), std::vector<int>{1});
    EXPECT_EQ(RippleTarget(), PieceOf(1)->RectTransform());
    EXPECT_EQ(Count("PieceDragEnded"), 1);
    Wait(0.5);
    const std::string step1 = Shown();
    EXPECT_EQ(step1, "Now the next piece completes \"CENSUS\"");

    // During the tutorial a drop on an occupied cell is a wrong drop too.
    DragToCell(PieceOf(1), 0);
    EXPECT_EQ(PieceOf(1)->GetPositionState(), PositionState::InDeck);
    EXPECT_EQ(PieceOf(0)->BoardPlacedIndex(), 0);
    EXPECT_EQ(Shown(), Text("tutorial_wrong_placement_error"));
    EXPECT_EQ(Count("PieceDragEnded"), 1);
    Wait(1.8);
    EXPECT_EQ(Shown(), step1);

    // Released off every cell: high up it goes back with the release effect, in the lowest quarter to the first empty
    // deck cell (also from the deck); neither is a tutorial step.
    const int deckCellOf1 = PieceOf(1)->DeckPlacedIndex();
    effects.clear();
    DragTo(PieceOf(1), AtScreen(40, Engine::Screen::Height() * 0.8f));
    EXPECT_EQ(PieceOf(1)->DeckPlacedIndex(), deckCellOf1);
    EXPECT_NE(std::find(effects.begin(), effects.end(), EffectTypes::PieceRelease), effects.end());
    const int firstEmpty = Find<IDeckController>()->GetFirstEmptyCellIndex();
    ASSERT_NE(firstEmpty, -1);
    ASSERT_NE(firstEmpty, deckCellOf1);
    DragTo(PieceOf(1), AtScreen(40, 40));
    EXPECT_EQ(PieceOf(1)->GetPositionState(), PositionState::InDeck);
    EXPECT_EQ(PieceOf(1)->DeckPlacedIndex(), firstEmpty);
    EXPECT_EQ(State()->CurrentTutorialStep(), 1);
    EXPECT_EQ(Count("PieceDragEnded"), 3);
    EXPECT_EQ(RippleTarget(), PieceOf(1)->RectTransform());

    // The last forced step: everything lit, no ripple, the step-2 text.
    DragToCell(PieceOf(1), 1);
    EXPECT_FALSE(State()->IsTutorialActive());
    EXPECT_EQ(UndimmedInDeck(), std::vector<int>{2});
    for (IPiece* piece : Pieces()->GetAllPieces()) EXPECT_FALSE(piece->IsTutorialDimmed()) << piece->SolutionIndex();
    EXPECT_FALSE(Ripple()->IsActive());
    Wait(0.5);
    const std::string step2 = Shown();
    EXPECT_EQ(step2, Text("tutorial_third_word_info"));

    // Free play: an occupied cell sends the piece back, without a swap or a message.
    DragToCell(PieceOf(2), 0);
    EXPECT_EQ(PieceOf(2)->GetPositionState(), PositionState::InDeck);
    EXPECT_EQ(PieceOf(0)->BoardPlacedIndex(), 0);
    EXPECT_EQ(Shown(), step2);
    EXPECT_FALSE(Stored().has_value()) << "the first level's positions are never saved";

    // The last piece: the banner closes at once, the level is won once.
    journal.clear();
    DragToCell(PieceOf(2), 2);
    EXPECT_TRUE(Logged(PiecesController_Tutorial::CompleteLog));
    EXPECT_EQ(journal, (std::vector<std::string>{"PieceDragEnded",
                                                 "effect " + std::to_string(static_cast<int>(EffectTypes::LevelEndWin)),
                                                 "LevelCompleted"}));
    Wait(1.0);
    EXPECT_EQ(Shown(), "<closed>");
    EXPECT_EQ(Count("LevelCompleted"), 1);
}

// Orders that name the fixed piece, nothing, or pieces the level does not have fall back to the first two deck
// pieces: the tutorial ends and the level is won.
class UnusableOrderTest : public TutorialLevelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnusableOrderTest, StillLetsTheFirstLevelBeWon) {
    Kovrin::Tamber::Core::RemoteConfigManager::Values["ftue_tutorial_forced_moves"] =
        std::string(R"({"EN_LevelCollection_5":)") + GetParam() + "}";
    BootInto(1);
    ASSERT_NE(State(), nullptr);
    EXPECT_EQ(State()->CurrentRequiredSolutionIndex(), 0);
    for (int k = 0; k < 3; ++k) DragToCell(PieceOf(k), k);
    EXPECT_FALSE(State()->IsTutorialActive());
    EXPECT_EQ(Count("LevelCompleted"), 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, UnusableOrderTest, ::testing::Values("[3]", "[]", "[7,-2]"));

// With a one-piece order, free play can leave a full but wrong board. The pieces placed freely stay movable, so the
// level can still be put right and won (the first level has no reset).
TEST_F(TutorialLevelTest, AWrongFreePlacementCanBeUndoneAndTheLevelWon) {
    Kovrin::Tamber::Core::RemoteConfigManager::Values["ftue_tutorial_forced_moves"] = R"({"EN_LevelCollection_5":[0]})";
    BootInto(1);
    ASSERT_NE(dynamic_cast<PiecesController_Tutorial*>(Pieces()), nullptr);
    DragToCell(PieceOf(0), 0);
    EXPECT_FALSE(State()->IsTutorialActive());
    EXPECT_FALSE(PieceOf(0)->CanMove()) << "the forced placement stays locked";
    DragToCell(PieceOf(1), 2);
    DragToCell(PieceOf(2), 1);
    EXPECT_EQ(Count("LevelNotCompletedCheck"), 1);
    EXPECT_EQ(Moves()->IncorrectMoveCount(), 2);

    DragTo(PieceOf(1), AtScreen(40, 40));
    EXPECT_EQ(PieceOf(1)->GetPositionState(), PositionState::InDeck) << "a free placement can be lifted again";
    DragToCell(PieceOf(2), 2);
    DragToCell(PieceOf(1), 1);
    EXPECT_EQ(Count("LevelCompleted"), 1);
}

// The first level left without a win (the admin rows move the player on and reload the scene; the progress count,
// which picks the scene's tutorial services, stays that of a new player): the next level opens with no tutorial
// banner, dimming or ripple and with the ordinary board and pieces (swaps, saved positions, a board reset), and going
// back to the first level brings the tutorial and its board back.
TEST_F(TutorialLevelTest, LeavingTheFirstLevelWithoutAWinTakesTheTutorialAlong) {
    OpenLevel(1);
    Wait(1.0);
    const std::string banner = Shown();
    ASSERT_NE(banner, "<closed>");
    auto* project = Engine::GameObject::Find("ProjectContext")->GetComponent<Context>();
    auto* admin = project->Resolve<Lexaline::Admin::AdminUtility>(nullptr, std::nullopt, false);
    ASSERT_NE(admin, nullptr);
    auto* levels = project->Resolve<Lexaline::Player::IPlayerLevelDataProvider>(nullptr, std::nullopt, false);

    // Steps until a new gameplay scene has its pieces, then past the banner's delay.
    auto reloaded = [this](auto change) {
        const int before = Engine::SceneManager::GetActiveScene().handle;
        change();
        for (int i = 0; i < 400 && (Engine::SceneManager::GetActiveScene().handle == before || !Pieces()); ++i) {
            driver.Step(1, 0.05);
        }
        Wait(2.0);
        return Engine::SceneManager::GetActiveScene().handle != before && Pieces();
    };

    ASSERT_TRUE(reloaded([admin] { admin->NextLevel(); }));
    EXPECT_EQ(levels->CurrentLevelIndex(), 2);
    EXPECT_EQ(Kovrin::Tamber::Core::UserData::GetProgress(), 0);
    EXPECT_EQ(Shown(), "<closed>") << "the first level's banner on the second level";
    ASSERT_NE(State(), nullptr);
    EXPECT_FALSE(State()->IsTutorialActive());
    for (IPiece* piece : Pieces()->GetAllPieces()) EXPECT_FALSE(piece->IsTutorialDimmed()) << piece->SolutionIndex();
    EXPECT_FALSE(Ripple()->IsActive());
    EXPECT_EQ(dynamic_cast<PiecesController_Tutorial*>(Pieces()), nullptr);
    EXPECT_EQ(dynamic_cast<Lexaline::Gameplay::Board::ViewController_Tutorial*>(Board()), nullptr);

    ASSERT_TRUE(reloaded([admin] { admin->PreviousLevel(); }));
    EXPECT_EQ(levels->CurrentLevelIndex(), 1);
    EXPECT_NE(dynamic_cast<PiecesController_Tutorial*>(Pieces()), nullptr);
    EXPECT_NE(dynamic_cast<Lexaline::Gameplay::Board::ViewController_Tutorial*>(Board()), nullptr);
    EXPECT_TRUE(State()->IsTutorialActive());
    EXPECT_EQ(Shown(), banner);
    EXPECT_EQ(RippleTarget(), PieceOf(0)->RectTransform());
}

}  // namespace
}  // namespace TutorialTest
