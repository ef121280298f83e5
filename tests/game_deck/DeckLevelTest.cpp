// The static and scrollable decks in the real gameplay scene, opened with the level start option: the remote deck
// type chooses the layout, and a piece dragged from the deck to its board cell with the pointer makes the deck pull a
// waiting piece into the window (static) or shift its row left (scrollable).

#include <algorithm>

#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Common/DeckTypeController.h"
#include "_Game/GameplayContracts/IDeckController.h"
#include "_Game/Gameplay/Deck/Scrollable/ScrollableDeck.h"
#include "_Game/Gameplay/Deck/Static/StaticDeck.h"
#include "tests/game_level/LevelFixture.h"

namespace LevelTest {
namespace {

using Kovrin::Tamber::Core::RemoteConfigManager;
using Lexaline::Common::DeckType;
using Lexaline::Common::DeckTypeController;

// Levels 30 and 32 of the English set: 12 x 12 letters, 4 x 4 pieces, 11 in the deck; the two-row layouts
// 0 12 1 8 5 10 / 11 7 15 13 4 and 7 14 2 8 4 9 / 10 11 5 12 6. (Each test plays its own level, so that the
// level in progress that one leaves behind is not the other's.)
constexpr int StaticLevel = 30;
constexpr int ScrollableLevel = 32;

class DeckLevelTest : public LevelFixture {
protected:
    ~DeckLevelTest() override {
        RemoteConfigManager::Values.erase("deck_type");
        DeckTypeController::SetDeckType(DeckType::Full);
    }
    void BootWithDeck(DeckType type, int level) {
        RemoteConfigManager::Values["deck_type"] = std::to_string(static_cast<int>(type));
        BootInto(level);
        ASSERT_EQ(DeckTypeController::GetDeckType(), type);
    }
    static IDeckController* Deck() { return Find<IDeckController>(); }
    static std::vector<int> Sorted(const IndexSet& set) {
        std::vector<int> values = set.Values();
        std::sort(values.begin(), values.end());
        return values;
    }
    // Every piece of the level is in exactly one place: its board cell, or one deck cell.
    static void ExpectEveryPieceOnce() {
        auto* deckView = dynamic_cast<Lexaline::Gameplay::Deck::Base::View*>(
            Find<IHasTransform>("Deck")->Transform()->GetComponentInParent<Lexaline::Gameplay::Deck::Base::View>());
        ASSERT_NE(deckView, nullptr);
        for (IPiece* piece : Pieces()->GetAllPieces()) {
            int deckCells = 0;
            for (const ICell* cell : deckView->GetCells()) deckCells += cell->InsidePiece() == piece ? 1 : 0;
            const bool onBoard = piece->GetPositionState() == PositionState::PlacedOnBoard ||
                                 piece->GetPositionState() == PositionState::InitiallyPlacedOnBoard;
            EXPECT_EQ(deckCells, onBoard ? 0 : 1) << "piece " << piece->SolutionIndex();
        }
    }
};

TEST_F(DeckLevelTest, StaticWindowPullsAWaitingPiece) {
    BootWithDeck(DeckType::Static, StaticLevel);
    ASSERT_NE(dynamic_cast<Lexaline::Gameplay::Deck::Static::ViewController*>(Deck()), nullptr);
    EXPECT_EQ(Deck()->VisibleCellCount(), 8);
    EXPECT_EQ(Sorted(Deck()->GetVisibleDeckPieceSolutionIndices()), (std::vector<int>{0, 1, 7, 8, 11, 12, 13, 15}));
    DragToCell(PieceOf(0), 0);
    EXPECT_EQ(PieceOf(0)->BoardPlacedIndex(), 0);
    // The waiting pieces 5, 4, 10 (column-major) move up: 5 into the window's hole.
    EXPECT_EQ(Sorted(Deck()->GetVisibleDeckPieceSolutionIndices()), (std::vector<int>{1, 5, 7, 8, 11, 12, 13, 15}));
    EXPECT_EQ(PieceOf(5)->DeckPlacedIndex(), 0);
    ExpectEveryPieceOnce();
}

TEST_F(DeckLevelTest, ScrollableStripShiftsItsRowLeft) {
    BootWithDeck(DeckType::Scrollable, ScrollableLevel);
    ASSERT_NE(dynamic_cast<Lexaline::Gameplay::Deck::Scrollable::ViewController*>(Deck()), nullptr);
    EXPECT_EQ(Deck()->VisibleCellCount(), 12);
    // Scrolled to its left edge: the first four columns are on screen.
    EXPECT_EQ(Sorted(Deck()->GetVisibleDeckPieceSolutionIndices()), (std::vector<int>{2, 5, 7, 8, 10, 11, 12, 14}));
    DragToCell(PieceOf(7), 7);
    EXPECT_EQ(PieceOf(7)->BoardPlacedIndex(), 7);
    // Row 0 was 7 14 2 8 4 9: everything after piece 7 moved one column left.
    const int expected[] = {14, 2, 8, 4, 9};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(PieceOf(expected[column])->DeckPlacedIndex(), column * 2) << "column " << column;
    }
    EXPECT_EQ(Sorted(Deck()->GetVisibleDeckPieceSolutionIndices()), (std::vector<int>{2, 4, 5, 8, 10, 11, 12, 14}));
    ExpectEveryPieceOnce();
}

}  // namespace
}  // namespace LevelTest
