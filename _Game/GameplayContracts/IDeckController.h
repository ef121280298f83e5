#pragma once
// The deck as the rest of the puzzle drives it (the pieces controller, the hint system, the level reset, the admin
// random fill). Every member answers its neutral value (-1, 0, empty, false, the zero vector) or does nothing while
// the deck's view is not open; the operations that change the deck then also log an error naming themselves.
//
// Deck cells are numbered column-major (row + column * rowCount). A deck layout is one list of solution indices per
// deck row, as the level gives it for the deck type in use.
//
//   deck->AddPiece(piece);                                  // while spawning: only recorded
//   deck->AfterAllPiecesSpawned(deckCount, placedCount, layout);   // builds the grid and arranges the pieces

#include <functional>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Tween/Ease.h"
#include "_Game/GameplayContracts/BoardStateSnapshot.h"
#include "_Game/GameplayContracts/GameplayContracts.h"
#include "_Game/GameplayContracts/IndexSet.h"

namespace Lexaline::GameplayContracts {

using DeckLayout = std::vector<std::vector<int>>;

class IDeckController {
public:
    virtual ~IDeckController() = default;

    // Takes a piece into the first empty cell of the layout; before the grid exists (or with no empty cell) the
    // piece is only recorded in the deck's piece list.
    virtual void AddPiece(IPiece* piece) = 0;
    // Empties a cell, closing the gap as the layout does (the full deck only empties nothing).
    virtual void EmptyCellAndShift(int cellIndex) = 0;
    // Moves the piece of a cell into the first other empty cell, before a board piece is snapped into it.
    virtual void DisplaceToFirstEmptyCell(int cellIndex) = 0;
    // Builds the grid and puts every restored piece into its stored cell.
    virtual void AfterAllPiecesLoaded(int initiallyDeckPiecesCount, int initiallyPlacedPiecesCount,
                                      const DeckLayout& deckLayoutIndices) = 0;
    // Builds the grid and arranges the new level's pieces by the layout.
    virtual void AfterAllPiecesSpawned(int initiallyDeckPiecesCount, int initiallyPlacedPiecesCount,
                                       const DeckLayout& deckLayoutIndices) = 0;
    // The layout's first empty cell for a released piece; -1 when none.
    virtual int GetFirstEmptyCellIndex() = 0;
    virtual void HideDeck() = 0;
    virtual void ShowDeck(bool animate, float duration, Engine::Ease ease) = 0;
    // Fades every deck piece in, in a wave outward from the target piece; onComplete when the wave is over (not
    // called while the deck is not open).
    virtual void RevealPiecesFromTarget(int targetSolutionIndex, float targetAlpha, float othersAlpha,
                                        float revealDelay, float fadeDuration, Engine::Ease ease,
                                        std::function<void()> onComplete) = 0;
    virtual void UndimAllPieces() = 0;
    // Drops the grid and the piece list before the level is spawned again.
    virtual void ClearForReset() = 0;
    // The solution indices of the deck pieces the player can see.
    virtual IndexSet GetVisibleDeckPieceSolutionIndices() = 0;
    virtual std::vector<int> GetEmptyDeckCellIndicesColumnFirst() = 0;
    virtual Engine::Vector3 GetCellWorldPosition(int cellIndex) = 0;
    // Puts a returning piece into the given cell (clamped into the grid).
    virtual void PlacePieceInCell(IPiece* piece, int cellIndex) = 0;
    // Number of deck cells on screen.
    virtual int VisibleCellCount() const = 0;
    // Finds (or frees) the on-screen cell a wrong board piece returns to; false and -1 when there is none.
    virtual bool TryPrepareVisibleCellForHintReturn(BoardStateSnapshot boardSnapshot, int& targetDeckCellIndex) = 0;
};

}  // namespace Lexaline::GameplayContracts
