// The scrollable deck: relaxed and scrolling modes, the deferred finalisation from 9 pieces on, compaction and
// animated left shifts, entering relaxed mode with or without the centring move, the edge inset's rounding, the
// visible set with its tolerance, and EmptyCellAndShift.

#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/EventSystem/EventSystem.h"
#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/EventSystem/PointerScript.h"
#include "Engine/Graphics/Image.h"
#include "_Game/Gameplay/Deck/Scrollable/ScrollableDeck.h"
#include "tests/game_deck/DeckFixture.h"

namespace DeckTest {
namespace {

using Lexaline::AnimationConstants::ScrollableDeckAnimationConstants;

class ScrollableDeckTest : public DeckFixture {
protected:
    ScrollableDeckTest() { DeckTypeController::SetDeckType(DeckType::Scrollable); }
    Deck::Scrollable::View* MakeScrollable() {
        auto* view = MakeView<Deck::Scrollable::View>(Deck::Installers::DeckViewTemplates::Scrollable());
        view->SetScrollableConstants(&constants);
        return view;
    }
    // The size table's row of a 12 x 12 letter board for the two-row decks: cells 70.42 wide, 14 apart.
    static constexpr float Cell = 70.42f, Spacing = 14, Viewport = Deck::Installers::DeckViewTemplates::PanelWidth;
    static float Width(int columns) { return columns * Cell + 2 * 12 + (columns - 1) * Spacing; }
    float ContentX(const Deck::Scrollable::View* view) const {
        return view->GetParts().contentTransform->AnchoredPosition().x;
    }
    float ContentWidth(const Deck::Scrollable::View* view) const {
        return view->GetParts().contentTransform->SizeDelta().x;
    }
    // A piece taken from the deck to the board: its cell emptied as the drag begins, then the drop's pull.
    void TakeToBoard(Deck::Scrollable::View* view, FakePiece* piece) {
        view->ClearCell(piece->deck);
        piece->state = PositionState::PlacedOnBoard;
        view->PullPiecesFront(true);
    }

    ScrollableDeckAnimationConstants constants;  // inset 12, shift 0.25 s, centring 0.16 s
};

TEST_F(ScrollableDeckTest, EightPiecesAreRelaxedAndCentredAtOnce) {
    Deck::Scrollable::View* view = Spawned(MakeScrollable(), 8, TwoRows(8));
    EXPECT_FALSE(view->IsFinalizePending());
    EXPECT_TRUE(view->GetParts().gridLayoutGroup->Enabled());
    EXPECT_EQ(view->UsedColumns(true), 4);
    EXPECT_TRUE(view->IsRelaxedMode());
    ASSERT_NE(view->ScrollView(), nullptr);
    EXPECT_FALSE(view->ScrollView()->Enabled());
    // The left alignment put the first cell on the viewport's edge (the inset hangs out on the left, which the
    // scroll view reads as scrolled), so the centring runs as a move.
    driver.Step(12);
    EXPECT_NEAR(ContentX(view), (Viewport - (4 * Cell + 2 * 12 + 3 * Spacing)) * 0.5f, 1e-3);
    EXPECT_NEAR(ContentWidth(view), Width(4), 1e-3);
    EXPECT_EQ(view->GetParts().gridLayoutGroup->Padding().left, 12);
    EXPECT_EQ(view->GetParts().gridLayoutGroup->ChildAlignment(), Engine::TextAnchor::UpperLeft);
}

TEST_F(ScrollableDeckTest, TwelvePiecesScrollOnceFinalisedAFrameLater) {
    Deck::Scrollable::View* view = MakeScrollable();
    view->GetParts().contentTransform->SetAnchoredPositionX(40);
    Spawned(view, 12, TwoRows(12));
    EXPECT_TRUE(view->IsFinalizePending());
    EXPECT_EQ(ContentX(view), 0) << "snapped left at once";
    EXPECT_TRUE(view->GetParts().gridLayoutGroup->Enabled());
    driver.Step();
    EXPECT_FALSE(view->IsFinalizePending());
    EXPECT_FALSE(view->GetParts().gridLayoutGroup->Enabled());
    EXPECT_EQ(view->UsedColumns(true), 6);
    EXPECT_FALSE(view->IsRelaxedMode());
    EXPECT_TRUE(view->ScrollView()->Enabled());
    EXPECT_NEAR(ContentWidth(view), 6 * Cell + 2 * 12 + 5 * Spacing, 1e-3);
    // The occupied span starts at the viewport's left edge.
    EXPECT_NEAR(ContentX(view), -12, 1e-3);
    EXPECT_NEAR(view->GetClampDeltaX(), 0, 1e-3);
}

TEST_F(ScrollableDeckTest, TakingAPieceShiftsItsRowLeft) {
    std::vector<FakePiece*> pieces;
    Deck::Scrollable::View* view = Spawned(MakeScrollable(), 12, TwoRows(12), &pieces);
    driver.Step();
    const Engine::Vector3 before = pieces[1]->GetGameObject()->WorldPosition();
    TakeToBoard(view, pieces[0]);  // row 0, column 0
    EXPECT_EQ(Rows(view), (std::vector<std::vector<int>>{{1, 2, 3, 4, 5, -1}, {6, 7, 8, 9, 10, 11}}));
    EXPECT_TRUE(view->IsShifting());
    EXPECT_FALSE(view->ScrollView()->Enabled()) << "off during the programmatic shift";
    EXPECT_EQ(pieces[1]->GetGameObject()->WorldPosition(), before) << "the slide starts where the piece stood";
    driver.Step(17);  // 0.25 s and a frame
    EXPECT_FALSE(view->IsShifting());
    EXPECT_EQ(pieces[1]->RectTransform()->LocalPosition(), Engine::Vector3{});
    EXPECT_EQ(pieces[1]->deck, 0);
    EXPECT_EQ(view->UsedColumns(true), 6) << "row 1 still reaches column 5";
    EXPECT_FALSE(view->IsRelaxedMode());
    EXPECT_TRUE(view->ScrollView()->Enabled());

    // The last piece of a row leaves nothing to shift.
    TakeToBoard(view, pieces[5]);
    EXPECT_FALSE(view->IsShifting());
    EXPECT_EQ(Rows(view), (std::vector<std::vector<int>>{{1, 2, 3, 4, -1, -1}, {6, 7, 8, 9, 10, 11}}));

    // A piece sent back from the board takes the first empty cell row by row; the strip keeps scrolling.
    pieces[0]->state = PositionState::InDeck;
    view->SetPieceBackToDeck(pieces[0]);
    EXPECT_EQ(Rows(view), (std::vector<std::vector<int>>{{1, 2, 3, 4, 0, -1}, {6, 7, 8, 9, 10, 11}}));
    EXPECT_FALSE(view->IsRelaxedMode());
    EXPECT_TRUE(view->ScrollView()->Enabled());
}

TEST_F(ScrollableDeckTest, FourColumnsStartRelaxedMode) {
    const struct {
        const char* name;
        float scrollPosition;
        bool moves;  // the centring move runs (else the content is centred at once)
    } rows[] = {{"at the left edge", 0, false}, {"scrolled to the right", 1, true}};
    for (const auto& row : rows) {
        std::vector<FakePiece*> pieces;
        Deck::Scrollable::View* view = Spawned(MakeScrollable(), 12, TwoRows(12), &pieces);
        driver.Step();
        view->ClearCell(pieces[1]->deck);  // a gap in row 0
        for (int id : {4, 5, 10, 11}) view->ClearCell(pieces[static_cast<std::size_t>(id)]->deck);
        view->ScrollView()->SetHorizontalNormalizedPosition(row.scrollPosition);
        view->PullPiecesFront(false);
        EXPECT_TRUE(view->IsRelaxedMode()) << row.name;
        EXPECT_FALSE(view->ScrollView()->Enabled()) << row.name;
        EXPECT_TRUE(view->GetParts().gridLayoutGroup->Enabled()) << row.name;
        EXPECT_EQ(Rows(view), (std::vector<std::vector<int>>{{0, 2, 3, -1, -1, -1}, {6, 7, 8, 9, -1, -1}}))
            << row.name << ": compacted";
        const float relaxed = (Viewport - Width(4)) * 0.5f;
        if (row.moves) {
            EXPECT_GT(std::abs(ContentX(view) - relaxed), 1) << row.name;
            driver.Step(12);  // 0.16 s and more
        }
        EXPECT_NEAR(ContentX(view), relaxed, 1e-3) << row.name;
    }
}

TEST_F(ScrollableDeckTest, ThreeColumnsCountFourForTheWidthButCentreThree) {
    std::vector<FakePiece*> pieces;
    Deck::Scrollable::View* view = Spawned(MakeScrollable(), 8, TwoRows(8), &pieces);
    view->ClearCell(pieces[3]->deck);
    view->ClearCell(pieces[7]->deck);
    view->RefreshContentLayout();
    EXPECT_EQ(view->UsedColumns(false), 3);
    EXPECT_NEAR(ContentWidth(view), Width(4), 1e-3);
    EXPECT_NEAR(ContentX(view), (Viewport - Width(3)) * 0.5f, 1e-3);
    EXPECT_NEAR(view->RelaxedContentX(), (Viewport - Width(3)) * 0.5f, 1e-3);
}

TEST(ScrollableDeckInsetTest, BankersRounding) {
    const struct {
        float padding;
        int inset;
    } rows[] = {{12.5f, 12}, {13.5f, 14}, {12.4f, 12}, {-3, 0}, {0, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(Deck::Scrollable::View::EdgeInset(row.padding), row.inset) << row.padding;
    }
}

TEST_F(ScrollableDeckTest, VisibleSetKeepsCellsWithinTheViewportAndATolerance) {
    std::vector<FakePiece*> pieces;
    Deck::Scrollable::View* view = Spawned(MakeScrollable(), 12, TwoRows(12), &pieces);
    driver.Step();
    EXPECT_EQ(view->GetVisibleDeckPieceSolutionIndices(), (IndexSet{0, 6, 1, 7, 2, 8, 3, 9}));
    // Column c spans x + 12 + 84.42 c .. + 70.42 from the viewport's left; column 4 ends at x + 420.1.
    const struct {
        float overhang;  // of column 4 past the viewport's right edge
        bool columnFourVisible;
    } rows[] = {{0.005f, true}, {0.02f, false}, {-0.5f, true}};
    for (const auto& row : rows) {
        view->GetParts().contentTransform->SetAnchoredPositionX(Viewport + row.overhang - 12 - 4 * (Cell + Spacing) - Cell);
        const IndexSet visible = view->GetVisibleDeckPieceSolutionIndices();
        EXPECT_EQ(visible.Contains(4), row.columnFourVisible) << row.overhang;
        EXPECT_EQ(visible.Contains(10), row.columnFourVisible) << row.overhang;
        EXPECT_FALSE(visible.Contains(0)) << "column 0 sticks out on the left";
        EXPECT_TRUE(visible.Contains(3)) << row.overhang;
    }
}

TEST_F(ScrollableDeckTest, EmptyCellAndShift) {
    std::vector<FakePiece*> pieces;
    Deck::Scrollable::View* small = Spawned(MakeScrollable(), 8, TwoRows(8), &pieces);
    small->EmptyCellAndShift(99);
    small->EmptyCellAndShift(-1);
    EXPECT_EQ(Rows(small), (std::vector<std::vector<int>>{{0, 1, 2, 3}, {4, 5, 6, 7}})) << "outside the grid";
    small->EmptyCellAndShift(0);
    EXPECT_EQ(Rows(small), (std::vector<std::vector<int>>{{-1, 1, 2, 3}, {4, 5, 6, 7}})) << "4 columns: only cleared";

    pieces.clear();
    Deck::Scrollable::View* wide = Spawned(MakeScrollable(), 12, TwoRows(12), &pieces);
    driver.Step();
    wide->ClearCell(pieces[3]->deck);  // a gap between 2 and 4
    wide->EmptyCellAndShift(pieces[1]->deck);
    // 2 takes 1's cell, 4 takes 2's cell, 5 takes 4's: the gap stays.
    EXPECT_EQ(Rows(wide), (std::vector<std::vector<int>>{{0, 2, 4, -1, 5, -1}, {6, 7, 8, 9, 10, 11}}));
    EXPECT_TRUE(wide->IsShifting());
    driver.Step(17);
    EXPECT_FALSE(wide->IsShifting());
    EXPECT_TRUE(wide->ScrollView()->Enabled());
}

TEST_F(ScrollableDeckTest, ResetStopsThePendingFinalisation) {
    std::vector<FakePiece*> pieces;
    Deck::Scrollable::View* view = Spawned(MakeScrollable(), 12, TwoRows(12), &pieces);
    EXPECT_TRUE(view->IsFinalizePending());
    view->ClearForReset();
    EXPECT_FALSE(view->IsFinalizePending());
    EXPECT_FALSE(view->IsRelaxedMode());
    AddPieces(view, 3);
    view->AfterAllPiecesSpawned(3, 0, OneRow(3));
    driver.Step(2);
    EXPECT_EQ(CellContents(view), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(view->IsRelaxedMode());
}

// Takes the drags that start on it, as a piece's drag handler does.
class DragCounter : public Engine::Component,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler {
public:
    void OnBeginDrag(Engine::PointerEventData&) override { ++begun; }
    void OnDrag(Engine::PointerEventData&) override {}
    void OnEndDrag(Engine::PointerEventData&) override {}
    int begun = 0;
};

TEST_F(ScrollableDeckTest, DragsOnPiecesGoToThePiecesAndEmptyAreasScroll) {
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    canvasObject->AddComponent<Engine::GraphicRaycaster>();
    std::vector<FakePiece*> pieces;
    Deck::Scrollable::View* view = Spawned(MakeScrollable(), 12, TwoRows(12), &pieces);
    std::vector<DragCounter*> handlers;
    for (FakePiece* piece : pieces) {
        piece->GetGameObject()->AddComponent<Engine::Image>();
        handlers.push_back(piece->GetGameObject()->AddComponent<DragCounter>());
    }
    driver.Step();
    // Piece 2 leaves row 0, column 2 empty: that cell's own image is an empty area of the strip.
    view->ClearCell(pieces[2]->deck);
    pieces[2]->GetGameObject()->SetActive(false);
    const auto screenOf = [](const ICell* cell) {
        const Engine::Vector3 at = cell->RectTransform()->Position();
        return Engine::Vector2{at.x, at.y};
    };
    const float startX = ContentX(view);
    Engine::PointerScript onPiece;
    const Engine::Vector2 piece = screenOf(view->GetCell(pieces[3]->deck));
    onPiece.Press(piece).MoveTo(piece + Engine::Vector2{-60, 0}, 6).Release();
    onPiece.Run([&] { driver.Step(); });
    EXPECT_EQ(handlers[3]->begun, 1) << "the piece takes the drag";
    EXPECT_NEAR(ContentX(view), startX, 1e-3) << "the strip stays";

    Engine::PointerScript onEmpty;
    const Engine::Vector2 empty = screenOf(view->GetCell(4));
    onEmpty.Press(empty).MoveTo(empty + Engine::Vector2{-60, 0}, 6).Release();
    onEmpty.Run([&] { driver.Step(); });
    for (DragCounter* handler : handlers) EXPECT_LE(handler->begun, 1);
    EXPECT_LT(ContentX(view), startX - 10) << "the strip scrolls";
}

}  // namespace
}  // namespace DeckTest
