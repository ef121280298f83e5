#pragma once
// Sends wrongly placed board pieces back into free deck cells before a hint shows a letter in their cell: the whole
// board's wrong pieces at once when the board is full, or one piece for one hint. While a piece flies its board cell
// counts as being cleared (IsCellBeingClearedByDisplace), and the service holds the gameplay input lock. Main thread.

#include <functional>

#include "_Game/GameplayContracts/GameplayContracts.h"

namespace Lexaline::GameplayContracts {

class IBoardToDeckDisplacer {
public:
    virtual ~IBoardToDeckDisplacer() = default;
    // The board has no empty cell and holds at least one wrongly placed piece.
    virtual bool ShouldTriggerBeforeHint() = 0;
    // Every wrong piece back to the deck, leaving in waves outward from the hint's target cell; `boardRowCount` is the
    // board's number of cell rows. onComplete once the batch is over (also at once when there is nothing to do or the
    // plan fails).
    virtual void DisplaceIncorrectlyPlacedPieces(int hintTargetBoardCellIndex, int boardRowCount,
                                                 std::function<void()> onComplete) = 0;
    // One piece back to a visible deck cell: onComplete(true) when it has landed; onComplete(false) before the call
    // returns when it cannot start.
    virtual void DisplaceIncorrectPieceForHint(IPiece* wrongPiece, std::function<void(bool)> onComplete) = 0;
    virtual bool IsCellBeingClearedByDisplace(int boardCellIndex) const = 0;
    virtual bool IsDisplacing() const = 0;
};

}  // namespace Lexaline::GameplayContracts
