#pragma once
// The controller every holder (board, deck, stock) derives from: a view controller whose view is a cell holder, and
// the drag-target protocol (IPieceManeuver) the pieces controller drives each holder through.
//
// Nearest-cell search (OnDrag, once per drag event per holder): from the world position of the piece's centre, the
// selectable cell whose world position is nearest over x and y, strictly closer than MaxSelectDistance (0.75 world
// units); equal distances keep the cell met first in column-major order (the lower index). A new candidate deselects
// the old highlight and is selected once; repeated events over the same cell change nothing; no candidate deselects.
// The walk reads the holder's prebuilt cell list and allocates nothing.
//
// Every operation except GetCellWorldPosition and the read-only properties does nothing while the controller is not
// open. IsHolderOpen and HolderView are the two points the framework answers (isOpen, the view as a cell holder).

#include <cmath>

#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "_Game/GameplayContracts/GameplayContracts.h"

namespace Lexaline::Gameplay {

inline constexpr float MaxSelectDistance = 0.75f;

template <class TView>
class CellHolderController : public Kovrin::Quillon::View::ViewController<TView>,
                             public virtual GameplayContracts::IHasTransform,
                             public GameplayContracts::IPieceManeuver,
                             public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    using ICell = GameplayContracts::ICell;
    using ICellHolder = GameplayContracts::ICellHolder;
    using IPiece = GameplayContracts::IPiece;
    using PositionState = GameplayContracts::PositionState;
    using DragEndDirection = GameplayContracts::DragEndDirection;

    void Build() override {}

    // The state a piece takes in this holder.
    virtual PositionState HolderPositionState() const = 0;

    Engine::GameObject* Transform() const final {
        const ICellHolder* holder = HolderView();
        return holder ? holder->Transform() : nullptr;
    }
    int EmptyCellCount() const final {
        const ICellHolder* holder = HolderView();
        return holder ? holder->EmptyCellCount() : 0;
    }
    bool AnyCellHighlighted() const final { return _selectedCell != nullptr; }
    int SelectedCellIndex() const final { return _selectedCell ? _selectedCell->Index() : -1; }
    IPiece* SelectedPiece() const final { return _selectedCell ? _selectedCell->InsidePiece() : nullptr; }

    void OnDragBegin(IPiece* piece) override {
        ICellHolder* holder = OpenHolder();
        if (!holder || !piece) return;
        const int index = PlacedIndexHere(*piece);
        if (index == -1) return;
        piece->ResetHintFeedbackColor();
        holder->ClearCell(index);
    }

    void OnDrag(IPiece* piece, Engine::Vector2) final {
        ICellHolder* holder = OpenHolder();
        if (!holder || !piece || !piece->CenterTransform()) return;
        const Engine::Vector3 centre = piece->CenterTransform()->WorldPosition();
        ICell* candidate = nullptr;
        float best = MaxSelectDistance;
        for (ICell* cell : holder->GetCells()) {
            if (!cell->IsSelectable()) continue;
            const Engine::Vector3 at = cell->Transform()->WorldPosition();
            const float distance = std::hypot(centre.x - at.x, centre.y - at.y);
            if (distance < best) {
                candidate = cell;
                best = distance;
            }
        }
        if (candidate == _selectedCell) return;
        if (_selectedCell) _selectedCell->Deselect();
        _selectedCell = candidate;
        if (_selectedCell) _selectedCell->Select();
    }

    void OnEndDrag(IPiece*, Engine::Vector2, DragEndDirection) override {
        if (!OpenHolder()) return;
        if (_selectedCell) _selectedCell->Deselect();
        _selectedCell = nullptr;
    }

    void CancelDrag(IPiece* piece) override {
        ICellHolder* holder = OpenHolder();
        if (!holder || !piece) return;
        piece->SetPositionState(HolderPositionState());
        holder->CancelDrag(piece);
    }

    void SnapPiece(IPiece* piece, int cellIndex) override {
        ICellHolder* holder = OpenHolder();
        if (!holder || !piece) return;
        piece->SetPositionState(HolderPositionState());
        holder->SnapPiece(piece, cellIndex);
    }

    Engine::Vector3 GetCellWorldPosition(int cellIndex) const override {
        if (const ICellHolder* holder = HolderView()) {
            for (const ICell* cell : holder->GetCells()) {
                if (cell->Index() == cellIndex) return cell->Transform()->WorldPosition();
            }
        }
        return Engine::Vector3{};
    }

protected:
    virtual bool IsHolderOpen() const { return this->isOpen(); }
    virtual ICellHolder* HolderView() const { return dynamic_cast<ICellHolder*>(this->view()); }

private:
    ICellHolder* OpenHolder() const { return IsHolderOpen() ? HolderView() : nullptr; }

    int PlacedIndexHere(const IPiece& piece) const {
        switch (HolderPositionState()) {
            case PositionState::PlacedOnBoard: return piece.BoardPlacedIndex();
            case PositionState::InDeck: return piece.DeckPlacedIndex();
            case PositionState::InStock: return piece.StockPlacedIndex();
            default: return -1;
        }
    }

    ICell* _selectedCell = nullptr;
};

}  // namespace Lexaline::Gameplay
