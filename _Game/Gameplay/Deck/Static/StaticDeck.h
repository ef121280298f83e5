#pragma once
// The static deck (deck type 3): a fixed on-screen window of at most 2 rows by 4 columns over the base grid. From 9
// pieces on, the columns from 4 on are hidden at once and, at the end of the frame, moved aside (right by the
// viewport's width minus three cell widths) with the grid layout switched off so every cell keeps its place. Pieces
// waiting in hidden cells are pulled into the window's holes after drags (in their order, or, when the remote value
// "deck_static_algorithm" is 1, a waiting piece that fits next to a correctly placed board piece first).
//
// Adding, releasing and the restore fallback only use the window; a full window keeps a piece in the list only.
// A hint that must send a wrong board piece back to a full window frees a window cell: the piece whose home has the
// fewest correct neighbours fades out and, once faded, moves to an empty hidden cell; the freed cell is answered at
// once.
//
// Reset and relocations: ClearForReset stops every relocation (and the end-of-frame arrangement and restore pull)
// before the base reset destroys the cells, and a relocation whose target cell is gone, no longer in the grid or
// taken by then ends without writing into it (the piece then takes the first empty cell, or stays in the list only).

#include <vector>

#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/BoardToDeckHintAnimationConstants.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/Gameplay/Deck/Base/DeckView.h"
#include "_Game/Gameplay/Deck/Base/DeckViewController.h"
#include "_Game/Gameplay/Deck/Static/StaticAlgorithm.h"

namespace Lexaline::Gameplay::Deck::Static {

using GameplayContracts::BoardStateSnapshot;
using GameplayContracts::DeckLayout;
using GameplayContracts::ICell;
using GameplayContracts::IPiece;

class IView : public virtual Base::IView {};

class View : public Base::View, public virtual IView {
public:
    static constexpr int VISIBLE_ROW_COUNT = 2;
    static constexpr int VISIBLE_COLUMN_COUNT = 4;
    static constexpr int SQUARE_DECK_PIECES_FULL = 12;
    static constexpr int SQUARE_DECK_PIECES_OVERFLOW = 9;
    static constexpr float SQUARE_CONTENT_OFFSET_FULL = 82.5f;
    static constexpr float SQUARE_CONTENT_OFFSET_OVERFLOW = 125.0f;
    static constexpr const char* AlgorithmKey = "deck_static_algorithm";

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in);
    // Tests: the board and the relocation timings without a context, and the random choice of the priority pull.
    void SetBoard(GameplayContracts::IBoardController* board) { _boardController = board; }
    void SetHintConstants(AnimationConstants::BoardToDeckHintAnimationConstants* constants) {
        _boardToDeckHintConstants = constants;
    }
    void SetRandomSource(RandomSource random) { _random = std::move(random); }

    int VisibleCellCount() const override;
    void AfterAllPiecesLoaded(int initiallyDeckPiecesCount, int initiallyPlacedPiecesCount,
                              const DeckLayout& deckLayout) override;
    void PullPiecesFront(bool animate) override;
    GameplayContracts::IndexSet GetVisibleDeckPieceSolutionIndices() override;
    bool TryPrepareVisibleCellForHintReturn(const BoardStateSnapshot& boardSnapshot,
                                            int& targetDeckCellIndex) override;
    void ClearForReset() override;

    // The remote switch of the priority pull, read at every call.
    static bool IsAlgorithmEnabled();
    bool IsInWindow(const ICell* cell) const;
    // Relocation routines still running (tests).
    int RunningRelocations() const;

protected:
    void InitializeGrid(int rows, int columns) override;
    ICell* GetFirstEmptyCell() override;
    void OnDestroy() override;

private:
    void PullPiecesFrontWithAlgorithm(bool animate);
    bool RelocateVisiblePieceToHiddenCell(int visibleCellIndex, int hiddenCellIndex);
    Engine::Routine ArrangeCellsLayout();
    Engine::Routine PullAtEndOfFrame();
    Engine::Routine CompleteRelocateAfterFadeOut(IPiece* piece, Engine::WeakHandle<Gameplay::Cell> targetCell,
                                                 float fadeOutDuration, float fadeInDuration, Engine::Ease fadeInEase);
    void StopRoutines();

    GameplayContracts::IBoardController* _boardController = nullptr;
    AnimationConstants::BoardToDeckHintAnimationConstants* _boardToDeckHintConstants = nullptr;
    std::vector<Engine::RoutineHandle> _visibleRelocateRoutines;
    Engine::RoutineHandle _arrangeRoutine;
    Engine::RoutineHandle _restorePullRoutine;
    RandomSource _random;
};

class ViewController : public Base::ViewController<IView> {};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

}  // namespace Lexaline::Gameplay::Deck::Static
