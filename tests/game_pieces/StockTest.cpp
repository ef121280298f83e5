// The stock: its grid under each deck type, its cells' look and bookkeeping, and the closed controller that never
// becomes a drop target.

#include "Engine/Ui/LayoutGroups.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/Common/DeckTypeController.h"
#include "_Game/Gameplay/Stock/Stock.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "tests/game_pieces/PiecesFixture.h"

namespace PiecesTest {
namespace {

namespace Stock = Lexaline::Gameplay::Stock;
using Lexaline::Common::DeckType;
using Lexaline::Common::DeckTypeController;

// Builds small stock strips and checks their grid layout, cell indices, colours and piece
// snapping, then drives a controller that has no view through a full drag. A strip has to be given
// its cells before InitializeGrid, which numbers them and sets the layout for the current deck
// type. Deck type and place data are static, so they outlive a test unless they are put back.
class StockTest : public PiecesFixture {
protected:
    ~StockTest() override { Lexaline::MetaContracts::MetaPlaceData::ResetForTesting(); }

    // Creates a view with its grid component and cells under one object. Each call points the grid
    // member at the newest strip, so it always belongs to the view returned last.
    Stock::View* MakeStrip(int cellCount) {
        Engine::GameObject* object = Engine::GameObject::Create("Stock");
        Engine::RectTransform::Ensure(object);
        grid = object->AddComponent<Engine::GridLayoutGroup>();
        auto* view = object->AddComponent<Stock::View>();
        view->SetGridLayoutGroup(grid);
        std::vector<Stock::Cell*> cells;
        for (int i = 0; i < cellCount; ++i) {
            Engine::GameObject* cellObject = Engine::GameObject::Create("Cell", object);
            Engine::RectTransform::Ensure(cellObject);
            cells.push_back(cellObject->AddComponent<Stock::Cell>());
        }
        view->SetListedCells(cells);
        return view;
    }

    Engine::GridLayoutGroup* grid = nullptr;
};

TEST_F(StockTest, GridOfThreeUnderEachDeckType) {
    const struct {
        DeckType deck;
        float cellSize, spacing;
    } rows[] = {{DeckType::Static, 73, 11}, {DeckType::Scrollable, 73, 11}, {DeckType::Full, 0, 0}};
    for (const auto& row : rows) {
        DeckTypeController::SetDeckType(row.deck);
        Stock::View* view = MakeStrip(5);
        // Five cells are listed although 3 is passed. All five are still kept in a single row,
        // which is why the plain and the row-first order give the same indices 0 to 4.
        view->InitializeGrid(3);
        EXPECT_EQ(grid->CellSize(), (Engine::Vector2{row.cellSize, row.cellSize})) << static_cast<int>(row.deck);
        EXPECT_EQ(grid->Spacing(), (Engine::Vector2{row.spacing, 0})) << static_cast<int>(row.deck);
        EXPECT_EQ(view->RowCount(), 1);
        ASSERT_EQ(view->GetCells().size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(view->GetCells()[static_cast<std::size_t>(i)]->Index(), i);
            EXPECT_EQ(view->GetCellsRowFirst()[static_cast<std::size_t>(i)]->Index(), i);
        }
    }
    // The fixture's destructor resets only the place data, so the deck type is put back here;
    // otherwise later tests would run with Full.
    DeckTypeController::SetDeckType(DeckType::Static);
}

TEST_F(StockTest, CellRecordsTheStockIndexAndFollowsThePlace) {
    Stock::View* view = MakeStrip(3);
    view->InitializeGrid(3);
    auto* cell = dynamic_cast<Stock::Cell*>(view->GetCell(2));
    auto* image = cell->GetGameObject()->AddComponent<Engine::Image>();
    Cell::Parts parts;
    parts.cellImage = image;
    cell->SetParts(parts);
    const Engine::Color first{0.1f, 0.2f, 0.3f, 1}, second{0.4f, 0.5f, 0.6f, 1};
    // Colours are keyed by place index. Assigning them paints the image for the current place at
    // once, with no event needed.
    cell->SetCellFillColors({{0, first}, {1, second}});
    EXPECT_EQ(image->GetColor(), first);
    Lexaline::MetaContracts::MetaPlaceData::CurrentPlaceIndex = 1;
    Lexaline::MetaContracts::MetaPlaceData::OnPlaceChanged.Invoke();
    EXPECT_EQ(image->GetColor(), second);

    FakePiece* piece = MakePiece();
    // Starts the piece with a board index, so that the snap is tried on a piece that already
    // carries a placement.
    piece->board = 4;
    view->SnapPiece(piece, 2);
    EXPECT_EQ(piece->stock, 2);

    // The cell had subscribed to the place event, so destroying the view must also remove that
    // handler before the event is raised again.
    Engine::Object::DestroyImmediate(view->GetGameObject());
    Lexaline::MetaContracts::MetaPlaceData::OnPlaceChanged.Invoke();  // a destroyed cell no longer listens
}

TEST_F(StockTest, TheNeverOpenedControllerIsNoTarget) {
    Stock::ViewController controller;
    FakePiece* piece = MakePiece();
    // The piece already has stock index 0 and is snapped to 0 below, so it looks like one that
    // belongs here. Even so, the calls must leave it in the deck state, with nothing selected or
    // highlighted and no hint reset.
    piece->stock = 0;
    controller.OnDragBegin(piece);
    controller.OnDrag(piece, {});
    controller.SnapPiece(piece, 0);
    controller.CancelDrag(piece);
    controller.OnEndDrag(piece, {}, DragEndDirection::DeckToStock);
    EXPECT_FALSE(controller.AnyCellHighlighted());
    EXPECT_EQ(controller.SelectedPiece(), nullptr);
    EXPECT_EQ(piece->state, PositionState::InDeck);
    EXPECT_EQ(piece->hintResets, 0);
    EXPECT_EQ(controller.HolderPositionState(), PositionState::InStock);
}

}  // namespace
}  // namespace PiecesTest
