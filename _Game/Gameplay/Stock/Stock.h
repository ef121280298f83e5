#pragma once
// The stock: a one-row strip of parking cells beside board and deck. It is bound as the maneuver "Stock" but nothing
// opens it, so it never shows, never highlights a cell, never takes a piece, and its drag operations do nothing (the
// closed behaviour of CellHolderController). Its view, when opened, lays out its listed cells left to right as
// indices 0..n-1 and sizes the strip from the stock size table of the board dimension.

#include <vector>

#include "Engine/Runtime/Template.h"
#include "Engine/Ui/LayoutGroups.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/Gameplay/Cell/Cell.h"
#include "_Game/Gameplay/Cell/CellHolder.h"
#include "_Game/Gameplay/Cell/CellHolderController.h"

namespace Lexaline::Gameplay::Stock {

// A stock cell: painted with the fill colour of the current meta place (followed while it lives); taking a piece
// records the cell's index as the piece's stock index. Stock cells write no move notation.
class Cell : public Gameplay::Cell {
public:
    void SetCellFillColors(Art::PlaceIndexColorDict colors);
    void Set(GameplayContracts::IPiece* piece) override;
    using Gameplay::Cell::Set;
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyLook();

    Art::PlaceIndexColorDict _cellFillColors;
};

class IView {
public:
    virtual ~IView() = default;
    virtual void InitializeGrid(int dimension) = 0;
};

class View : public CellHolder, public IView {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in.Optional(_notationTracker); }

    void SetListedCells(std::vector<Cell*> cells) { _cells = std::move(cells); }
    void SetGridLayoutGroup(Engine::GridLayoutGroup* grid) { _gridLayoutGroup = grid; }
    void InitializeGrid(int dimension) override;
    void Initialize() {}

private:
    GameplayContracts::INotationTracker* _notationTracker = nullptr;
    std::vector<Cell*> _cells;
    Engine::GridLayoutGroup* _gridLayoutGroup = nullptr;
};

class ViewController : public CellHolderController<IView> {
public:
    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return true; }
    void Build() override {}
    void Initialize() override {}
    GameplayContracts::PositionState HolderPositionState() const override {
        return GameplayContracts::PositionState::InStock;
    }
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

// Binds the controller as itself and as IHasTransform / IPieceManeuver "Stock", non-lazy.
class StockGameplayInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

// Binds the view factory of the stock view template as IViewSource<IView>.
class StockComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    StockComponentInstaller() = default;
    explicit StockComponentInstaller(Engine::TemplatePtr viewTemplate) : _viewTemplate(std::move(viewTemplate)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

    Engine::TemplatePtr _viewTemplate;
};

}  // namespace Lexaline::Gameplay::Stock
