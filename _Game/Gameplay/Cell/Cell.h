#pragma once
// The base component of every board, deck and stock cell. A cell holds at most one piece; Set(piece) re-parents the
// piece under the cell at local position zero, Clear forgets it. Its index is column-major
// (row + column * rowCount). A cell is selectable while it is empty or its piece was not placed there at the start of
// the level. The debug overlay (index, solution index of the piece inside, selection highlight) is optional: each
// part may be missing. Derived cells override Awake (calling this one first), Clear, Set(piece), Select and Deselect.

#include <utility>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/GameplayContracts/GameplayContracts.h"

namespace Lexaline::Gameplay {

class Cell : public Engine::Component, public virtual GameplayContracts::ICell {
public:
    // The template's parts; any may be null. A null transform means the cell object's own rectangle.
    struct Parts {
        Engine::Image* cellImage = nullptr;
        Engine::RectTransform* cellTransform = nullptr;
        Engine::CanvasGroup* cellCanvasGroup = nullptr;
        Engine::CanvasGroup* viewGroup = nullptr;
        Engine::Text* indexText = nullptr;
        Engine::Text* insidePieceSolutionIndexText = nullptr;
        Engine::Image* selectedHighlight = nullptr;
        Engine::Color selectedColor{0, 1, 0, 1};
        Engine::Color notSelectedColor{1, 1, 1, 0};
    };

    static int GetCellIndex(int rowIndex, int columnIndex, int rowCount) { return rowIndex + columnIndex * rowCount; }
    // (row, column) by truncating division: row = index % rowCount, column = index / rowCount.
    static std::pair<int, int> GetCellCoordinates(int cellIndex, int rowCount) {
        return {cellIndex % rowCount, cellIndex / rowCount};
    }

    void SetParts(const Parts& parts);

    Engine::GameObject* Transform() const override;
    Engine::RectTransform* RectTransform() const override;
    Engine::Vector2 AnchoredPosition() const;
    int Index() const override { return _index; }
    bool IsSelectable() const override;
    bool HasPiece() const override { return _hasPiece; }
    GameplayContracts::IPiece* InsidePiece() const override { return _insidePiece; }
    bool IsSelected() const { return _isSelected; }
    int RowIndex() const { return _rowIndex; }
    int ColumnIndex() const { return _columnIndex; }

    void Set(int rowIndex, int columnIndex, int rowCount, GameplayContracts::INotationTracker* nTracker) override;
    void Set(GameplayContracts::IPiece* piece) override;
    void Clear() override;
    void Select() override;
    void Deselect() override;
    void Show() override;
    void Hide() override;
    void EnableDebugView();
    void DisableDebugView();

protected:
    Engine::Image* CellImage() const { return _parts.cellImage; }
    GameplayContracts::INotationTracker* NotationTracker() const { return _notationTracker; }

private:
    void ShowInsideSolutionIndex(int solutionIndex);
    void RefreshHighlight();

    Parts _parts;
    bool _hasPiece = false;
    GameplayContracts::IPiece* _insidePiece = nullptr;
    bool _isSelected = false;
    int _index = 0;
    GameplayContracts::INotationTracker* _notationTracker = nullptr;
    int _rowIndex = 0;
    int _columnIndex = 0;
};

}  // namespace Lexaline::Gameplay
