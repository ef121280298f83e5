// The deck controller: which drag ends pull pieces forward, the not-open errors and neutral answers, and the
// forwarding of the contract to an open view.

#include "_Game/Gameplay/Deck/Base/DeckViewController.h"
#include "tests/game_deck/DeckFixture.h"

namespace DeckTest {
namespace {

// A base view that counts its pulls.
class PullCountingView : public Deck::Base::View {
public:
    // Records the flag and moves nothing, so a test sees how often and in which way the controller
    // asked for a pull while the pieces stay in their cells.
    void PullPiecesFront(bool animate) override { pulls.push_back(animate); }
    std::vector<bool> pulls;
};

// The controller with the framework's answers (open, the view) given by the test.
class TestController : public Deck::Base::ViewController<Deck::Base::IView> {
public:
    // Independent of deckView: with open false and the view still set, a test shows that the
    // controller goes by IsHolderOpen and not by a null view.
    bool open = true;
    Deck::Base::View* deckView = nullptr;

protected:
    bool IsHolderOpen() const override { return open; }
    ICellHolder* HolderView() const override { return deckView; }
    Deck::Base::IView* DeckView() const override { return deckView; }
};

class DeckControllerTest : public DeckFixture {
protected:
    // The lambda puts the concrete type on the root, and MakeView looks the component up by that
    // same type before it sets the services and initialises it.
    PullCountingView* MakeCountingView() {
        return MakeView<PullCountingView>(Deck::Installers::DeckViewTemplates::Build(
            "Counting", [](Engine::GameObject* root) { return root->AddComponent<PullCountingView>(); }));
    }
};

TEST_F(DeckControllerTest, OnlyDragsLeavingTheDeckOrComingFromTheBoardPull) {
    PullCountingView* view = MakeCountingView();
    TestController controller;
    controller.deckView = view;
    const struct {
        DragEndDirection direction;
        bool pulls;
    } rows[] = {
        {DragEndDirection::DeckToBoard, true},   {DragEndDirection::DeckToStock, true},
        {DragEndDirection::BoardToDeck, true},   {DragEndDirection::DeckToDeck, false},
        {DragEndDirection::StockToDeck, false},  {DragEndDirection::StockToStock, false},
        {DragEndDirection::StockToBoard, false}, {DragEndDirection::BoardToStock, false},
        {DragEndDirection::BoardToBoard, false}, {DragEndDirection::None, false},
    };
    for (const auto& row : rows) {
        view->pulls.clear();
        // The piece is null in each row, so the decision to pull can rest on the direction alone.
        controller.OnEndDrag(nullptr, {}, row.direction);
        // Comparing whole vectors checks count and flag together: DeckToBoard must leave {true},
        // one animated pull, and DeckToDeck an empty list. Without the clear above, the pulls of
        // earlier rows would add up.
        EXPECT_EQ(view->pulls, row.pulls ? std::vector<bool>{true} : std::vector<bool>{})
            << static_cast<int>(row.direction);
    }
}

TEST_F(DeckControllerTest, ClosedDeckLogsAndAnswersNeutralValues) {
    PullCountingView* view = MakeCountingView();
    std::vector<FakePiece*> pieces;
    // Filled directly and not through the controller, so the view holds four pieces that a call
    // slipping past the open check would disturb.
    Spawned<Deck::Base::View>(view, 4, OneRow(4), &pieces);
    TestController controller;
    controller.deckView = view;
    controller.open = false;
    FakePiece* piece = MakePiece(9);
    // Operations that must log one error each on a closed deck. The string is the name as the log
    // spells it, so the last row expects OnLevelComplete although the method is OnLevelCompleted.
    const struct {
        const char* operation;
        std::function<void()> call;
    } operations[] = {
        {"AddPiece", [&] { controller.AddPiece(piece); }},
        {"EmptyCellAndShift", [&] { controller.EmptyCellAndShift(0); }},
        {"DisplaceToFirstEmptyCell", [&] { controller.DisplaceToFirstEmptyCell(0); }},
        {"AfterAllPiecesLoaded", [&] { controller.AfterAllPiecesLoaded(1, 0, {{9}}); }},
        {"AfterAllPiecesSpawned", [&] { controller.AfterAllPiecesSpawned(1, 0, {{9}}); }},
        {"OnEndDrag", [&] { controller.OnEndDrag(piece, {}, DragEndDirection::DeckToBoard); }},
        {"CancelDrag", [&] { controller.CancelDrag(piece); }},
        {"SnapPiece", [&] { controller.SnapPiece(piece, 0); }},
        {"PlacePieceInCell", [&] { controller.PlacePieceInCell(piece, 0); }},
        {"OnLevelComplete", [&] { controller.OnLevelCompleted(); }},
    };
    for (const auto& row : operations) {
        logs.Clear();
        row.call();
        EXPECT_EQ(logs.Texts(Engine::LogType::Error),
                  std::vector<std::string>{std::string("DeckViewController: ") + row.operation +
                                           " called when deck is not open!"})
            << row.operation;
    }
    // After all ten calls the view still holds only its own four pieces, so piece 9 never got in.
    // No pull was recorded either, although DeckToBoard is a direction that pulls on an open deck.
    EXPECT_EQ(view->Pieces().size(), 4u);
    EXPECT_EQ(view->pulls.size(), 0u);
    EXPECT_EQ(piece->sentBack, 0);
    EXPECT_EQ(view->GetParts().canvasGroup->BlocksRaycasts(), true) << "no disappear";

    // Unlike the operations above, these calls answer or do nothing without logging. The log is
    // cleared once here, so the check at the end covers them all.
    logs.Clear();
    bool revealed = false;
    EXPECT_EQ(controller.GetFirstEmptyCellIndex(), -1);
    EXPECT_EQ(controller.VisibleCellCount(), 0);
    EXPECT_EQ(controller.GetCellWorldPosition(0), Engine::Vector3{});
    EXPECT_TRUE(controller.GetVisibleDeckPieceSolutionIndices().Empty());
    EXPECT_TRUE(controller.GetEmptyDeckCellIndicesColumnFirst().empty());
    // Starts at 5 so that the -1 below shows the out parameter being written even when the call
    // returns false.
    int target = 5;
    EXPECT_FALSE(controller.TryPrepareVisibleCellForHintReturn({}, target));
    EXPECT_EQ(target, -1);
    controller.HideDeck();
    controller.ShowDeck(false, 0, Engine::Ease::Linear);
    controller.SetDeckOffset(10, false, 0, Engine::Ease::Linear);
    controller.RevealPiecesFromTarget(0, 1, 1, 0.1f, 0.1f, Engine::Ease::Linear, [&] { revealed = true; });
    controller.UndimAllPieces();
    controller.ClearForReset();
    controller.OnReplayEntryAnimations();
    EXPECT_FALSE(revealed) << "a closed deck never calls the reveal's completion";
    EXPECT_EQ(view->Pieces().size(), 4u) << "no reset";
    EXPECT_EQ(pieces[0]->alpha, 1) << "no hide";
    EXPECT_TRUE(logs.Texts(Engine::LogType::Error).empty());
}

TEST_F(DeckControllerTest, OpenDeckForwardsAndRestoresTheDeckLook) {
    PullCountingView* view = MakeCountingView();
    TestController controller;
    controller.deckView = view;
    FakePiece* first = MakePiece(0);
    FakePiece* second = MakePiece(1);
    controller.AddPiece(first);
    controller.AddPiece(second);
    // The layout lists solution indices by cell: {1, 0} puts second in cell 0 and first in cell 1.
    // Solution and cell numbers differ, so mixing them up would fail the checks below.
    controller.AfterAllPiecesSpawned(2, 0, {{1, 0}});
    EXPECT_EQ(CellContents(view), (std::vector<int>{1, 0}));
    EXPECT_EQ(controller.VisibleCellCount(), 2);
    EXPECT_EQ(controller.HolderPositionState(), PositionState::InDeck);

    // A drag from cell 1 and a cancel: back into its cell with the deck look.
    controller.OnDragBegin(first);
    EXPECT_FALSE(view->GetCell(1)->HasPiece());
    // The test sets the dragging state by hand; the cancel must then turn it back into InDeck.
    first->state = PositionState::Dragging;
    controller.CancelDrag(first);
    EXPECT_EQ(view->GetCell(1)->InsidePiece(), first);
    EXPECT_EQ(first->state, PositionState::InDeck);
    EXPECT_EQ(first->sentBack, 1);
    controller.OnDragBegin(second);
    // Ends the drag with an explicit cell instead of a cancel; the piece is sent back once and its
    // stored deck cell is 0.
    controller.SnapPiece(second, 0);
    EXPECT_EQ(second->sentBack, 1);
    EXPECT_EQ(second->deck, 0);

    // The contract's world position is the cell's rectangle; the maneuver's own query is the holder search.
    EXPECT_EQ(controller.GetCellWorldPosition(1), view->GetCell(1)->RectTransform()->Position());
    // No frame is stepped before the check, so input must be cut off in the call itself and not
    // when the fade ends.
    controller.OnLevelCompleted();
    EXPECT_FALSE(view->GetParts().canvasGroup->BlocksRaycasts()) << "the deck fades out without taking input";
}

}  // namespace
}  // namespace DeckTest
