/*
 * Provides the stock, a single row of cells whose fill colour follows the current meta place. The
 * view sizes the row and numbers its cells, and each cell writes its number into the piece it
 * receives. Cells listen for place changes between Awake and OnDestroy. The two installers bind
 * the view controller and the factory that makes views from the template.
 */
#include "_Game/Gameplay/Stock/Stock.h"

#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "_Game/Gameplay/_Context/GameplaySizeConstants.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Gameplay::Stock {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

const Engine::TypeRegistrar<StockGameplayInstaller, SL::Installer> stockGameplayInstallerType{
    "Lexaline.Gameplay.Stock.StockGameplayInstaller", "Lexaline"};
const Engine::TypeRegistrar<StockComponentInstaller, SL::ComponentInstaller> stockComponentInstallerType{
    "Lexaline.Gameplay.Stock.StockComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

constexpr const char* StockId = "Stock";

}  // namespace

void Cell::SetCellFillColors(Art::PlaceIndexColorDict colors) {
    _cellFillColors = std::move(colors);
    ApplyLook();
}

void Cell::Awake() {
    Gameplay::Cell::Awake();
    ApplyLook();
    // The event tells only of later changes, so the look is applied once by hand above. OnDestroy
    // must remove this same callback, or the event would call a destroyed cell.
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, Cell, ApplyLook));
}

void Cell::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, Cell, ApplyLook));
    Gameplay::Cell::OnDestroy();
}

void Cell::ApplyLook() {
    // The place index is read on every call, so one method serves start-up, new colours and place
    // changes.
    if (Engine::Image* image = CellImage()) image->SetColor(_cellFillColors[MetaContracts::MetaPlaceData::CurrentPlaceIndex]);
}

void Cell::Set(GameplayContracts::IPiece* piece) {
    Gameplay::Cell::Set(piece);
    // Clearing the cell with null leaves the index stored on the departing piece unchanged.
    if (piece) piece->SetStockPlacedIndex(Index());
}

void View::InitializeGrid(int dimension) {
    float cellSize = 0, spacing = 0;
    Installers::GameplaySizeConstants::GetStockSizeData(dimension, cellSize, spacing);
    if (_gridLayoutGroup) {
        _gridLayoutGroup->SetCellSize({cellSize, cellSize});
        _gridLayoutGroup->SetSpacing({spacing, 0});
    }
    // The dimension only selects the sizes, while the column count comes from the cells
    // themselves: four cells give one row with columns 0 to 3.
    const int columns = static_cast<int>(_cells.size());
    std::vector<std::vector<GameplayContracts::ICell*>> grid(1);
    for (int i = 0; i < columns; ++i) {
        Cell* cell = _cells[static_cast<std::size_t>(i)];
        cell->Set(0, i, 1, _notationTracker);
        grid[0].push_back(cell);
    }
    SetGrid(std::move(grid), 1, columns);
}

void StockGameplayInstaller::Install(SL::Context& context) {
    context.Register<ViewController>()
        .FromNew()
        .ToSelf()
        .To<GameplayContracts::IHasTransform>(StockId)
        .To<GameplayContracts::IPieceManeuver>(StockId)
        .NonLazy();
}

void StockComponentInstaller::Install(SL::Context& context) {
    SL::RegisterFactory<View, ViewFactory>(context, _viewTemplate).To<Kovrin::Quillon::View::IViewSource<IView>>();
}

}  // namespace Lexaline::Gameplay::Stock
