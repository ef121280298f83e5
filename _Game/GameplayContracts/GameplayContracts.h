#pragma once
// The contract types every holder, piece and drag layer of the puzzle shares: the position, solution, holder-type
// and drag-direction enumerations with the drag-direction helpers, the board dimension value, and the cell, holder,
// maneuver, piece, in-animation attacher and input-lock interfaces.
//
// Index convention of every holder: column-major, index = row + column * rowCount.
// A "transform" here is the object that carries the pose (Engine::GameObject); IHasTransform gives it.

#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Ui/RectTransform.h"

namespace Lexaline::GameplayContracts {

enum class PositionState : std::int32_t {
    InDeck = 0,
    Dragging = 1,
    InStock = 2,
    PlacedOnBoard = 3,
    InitiallyPlacedOnBoard = 4,
};

enum class SolutionState : std::int32_t { NotPlaced = 0, CorrectlyPlaced = 1, IncorrectlyPlaced = 2 };

enum class CellHolderType : std::int32_t { Board = 0, Deck = 1, Stock = 2 };

enum class DragEndDirection : std::int32_t {
    None = 0,
    DeckToDeck = 1,
    DeckToStock = 2,
    DeckToBoard = 3,
    StockToDeck = 4,
    StockToStock = 5,
    StockToBoard = 6,
    BoardToDeck = 7,
    BoardToStock = 8,
    BoardToBoard = 9,
};

// Helpers on a drag direction. None and values outside 0..9 satisfy none of the predicates.
struct DragEndDirectionExtensions {
    static constexpr bool IsPlacedOnBoard(DragEndDirection d) {
        return d == DragEndDirection::DeckToBoard || d == DragEndDirection::StockToBoard ||
               d == DragEndDirection::BoardToBoard;
    }
    static constexpr bool IsPlacedOnDeck(DragEndDirection d) {
        return d == DragEndDirection::DeckToDeck || d == DragEndDirection::StockToDeck ||
               d == DragEndDirection::BoardToDeck;
    }
    static constexpr bool IsPlacedInStock(DragEndDirection d) {
        return d == DragEndDirection::DeckToStock || d == DragEndDirection::StockToStock ||
               d == DragEndDirection::BoardToStock;
    }
    static constexpr bool IsFromDeck(DragEndDirection d) { return InRange(d, 1, 3); }
    static constexpr bool IsFromStock(DragEndDirection d) { return InRange(d, 4, 6); }
    static constexpr bool IsFromBoard(DragEndDirection d) { return InRange(d, 7, 9); }

    // The direction of a drag from one holder type to another; a type outside Board..Stock gives None.
    static constexpr DragEndDirection GetDragEndDirection(CellHolderType from, CellHolderType to) {
        constexpr DragEndDirection table[3][3] = {
            {DragEndDirection::BoardToBoard, DragEndDirection::BoardToDeck, DragEndDirection::BoardToStock},
            {DragEndDirection::DeckToBoard, DragEndDirection::DeckToDeck, DragEndDirection::DeckToStock},
            {DragEndDirection::StockToBoard, DragEndDirection::StockToDeck, DragEndDirection::StockToStock},
        };
        const auto f = static_cast<std::int32_t>(from), t = static_cast<std::int32_t>(to);
        if (f < 0 || f > 2 || t < 0 || t > 2) return DragEndDirection::None;
        return table[f][t];
    }

private:
    static constexpr bool InRange(DragEndDirection d, std::int32_t low, std::int32_t high) {
        const auto v = static_cast<std::int32_t>(d);
        return v >= low && v <= high;
    }
};

// A grid size in piece cells (letters / 3). Key is "columns x rows", e.g. "4x3" for 3 rows and 4 columns.
struct BoardDimension {
    std::int32_t RowCount = 0;
    std::int32_t ColumnCount = 0;

    constexpr BoardDimension() = default;
    constexpr BoardDimension(std::int32_t rowCount, std::int32_t columnCount)
        : RowCount(rowCount), ColumnCount(columnCount) {}

    constexpr std::int32_t MaxDimension() const { return RowCount > ColumnCount ? RowCount : ColumnCount; }
    constexpr bool IsSquare() const { return RowCount == ColumnCount; }
    std::string Key() const { return std::to_string(ColumnCount) + "x" + std::to_string(RowCount); }
    constexpr bool operator==(const BoardDimension&) const = default;
};

class IHasTransform {
public:
    virtual ~IHasTransform() = default;
    virtual Engine::GameObject* Transform() const = 0;
};

class IPiece;

// The move notation of the level in progress: every board cell appends "|<cell>:<solution index>" when it takes a
// piece and "|<cell>:-1" when it is emptied. The other holders only pass the tracker on.
class INotationTracker {
public:
    virtual ~INotationTracker() = default;
    virtual const std::string& CurrentNotation() const = 0;
    virtual void AddNotation(int boardCellIndex, int solutionIndex) = 0;
    virtual void ResetNotation() = 0;
};

class ICell : public virtual IHasTransform {
public:
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual int Index() const = 0;
    virtual bool IsSelectable() const = 0;
    virtual bool HasPiece() const = 0;
    virtual IPiece* InsidePiece() const = 0;
    virtual void Set(int rowIndex, int columnIndex, int rowCount, INotationTracker* nTracker) = 0;
    virtual void Set(IPiece* piece) = 0;
    virtual void Clear() = 0;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class ICellHolder : public virtual IHasTransform {
public:
    virtual int EmptyCellCount() const = 0;
    virtual void ClearCell(int cellIndex) = 0;
    virtual void CancelDrag(IPiece* piece) = 0;
    virtual void SnapPiece(IPiece* piece, int cellIndex) = 0;
    // The cells in column-major order. The list is kept by the holder (rebuilt when its grid is laid out), so a walk
    // over it allocates nothing.
    virtual const std::vector<ICell*>& GetCells() const = 0;
};

class IPieceManeuver {
public:
    virtual ~IPieceManeuver() = default;
    virtual int EmptyCellCount() const = 0;
    virtual bool AnyCellHighlighted() const = 0;
    virtual int SelectedCellIndex() const = 0;
    virtual IPiece* SelectedPiece() const = 0;
    virtual void OnDragBegin(IPiece* piece) = 0;
    virtual void OnDrag(IPiece* piece, Engine::Vector2 position) = 0;
    virtual void OnEndDrag(IPiece* pieceEnd, Engine::Vector2 position, DragEndDirection direction) = 0;
    virtual void CancelDrag(IPiece* piece) = 0;
    virtual void SnapPiece(IPiece* piece, int cellIndex) = 0;
    virtual Engine::Vector3 GetCellWorldPosition(int cellIndex) const = 0;
};

// The piece contract (members in the order the holders and controllers use them).
class IPiece : public virtual IHasTransform {
public:
    using PieceCallback = std::function<void(IPiece*)>;
    using PieceMoveCallback = std::function<void(IPiece*, Engine::Vector2)>;

    virtual Engine::GameObject* CenterTransform() const = 0;
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual int BoardPlacedIndex() const = 0;
    virtual void SetBoardPlacedIndex(int value) = 0;
    virtual int DeckPlacedIndex() const = 0;
    virtual void SetDeckPlacedIndex(int value) = 0;
    virtual int StockPlacedIndex() const = 0;
    virtual void SetStockPlacedIndex(int value) = 0;
    // Board index if set, else deck index if set, else the stock index.
    virtual int BelongingHolderIndex() const = 0;
    virtual int SolutionIndex() const = 0;
    virtual int InitialDeckPositionIndex() const = 0;
    virtual void SetInitialDeckPositionIndex(int value) = 0;
    virtual PositionState GetPositionState() const = 0;
    virtual SolutionState GetSolutionState() const = 0;
    virtual bool CanMove() const = 0;
    virtual void Set(int solutionIndex, const std::string& pieceData, float boardPieceSize, float deckPieceSize,
                     PieceCallback onDragBegin, PieceMoveCallback onDrag, PieceMoveCallback onEndDrag) = 0;
    virtual void SetPositionState(PositionState positionState) = 0;
    virtual void LeftFromDeck() = 0;
    virtual void SendBackToDeck() = 0;
    virtual void SetDeckScale() = 0;
    virtual void SetBoardScale() = 0;
    virtual void OnPressed() = 0;
    virtual void OnReleased() = 0;
    virtual void PlayAppearAnimation() = 0;
    virtual void PlayLevelWinAnimation() = 0;
    virtual void ResetScale() = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void SetTutorialDimmed(bool isDimmed) = 0;
    virtual void SetTutorialDimmedFlagOnly(bool isDimmed) = 0;
    virtual bool IsTutorialDimmed() const = 0;
    virtual void SetPressCallbacks(PieceCallback onPressed, PieceCallback onReleased) = 0;
    virtual void SetTutorialBoardLocked(bool isLocked) = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual void FadeIn(float targetAlpha, float duration, Engine::Ease ease) = 0;
    virtual void FadeInWithDelay(float targetAlpha, float duration, Engine::Ease ease, float delay) = 0;
    virtual void KillFadeTween() = 0;
    virtual void SetShadowedView() = 0;
    virtual void SetNormalView() = 0;
    virtual void ResetHintFeedbackColor() = 0;
    virtual void AnimateSwapMoveTo(Engine::Vector3 toWorldPosition, float duration, Engine::Ease ease,
                                   std::function<void()> onComplete) = 0;
};

class IPieceData {
public:
    virtual ~IPieceData() = default;
    virtual const std::string& PieceData() const = 0;
};

class IInAnimationPiecesAttacher {
public:
    virtual ~IInAnimationPiecesAttacher() = default;
    virtual void AttachPiece(IPiece* piece, const std::string& sortingLayerName, int sortingOrder) = 0;
};

// Holds counted per owner (told apart by identity). LockStateChanged fires only on free -> held and held -> free.
class IGameplayInputLock {
public:
    virtual ~IGameplayInputLock() = default;
    virtual Engine::Notification<bool>& LockStateChanged() = 0;
    virtual bool IsLocked() const = 0;
    virtual void Acquire(const void* owner) = 0;
    virtual void Release(const void* owner) = 0;
};

}  // namespace Lexaline::GameplayContracts
