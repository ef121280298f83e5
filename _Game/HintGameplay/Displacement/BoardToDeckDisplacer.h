#pragma once
// Flies wrongly placed board pieces back into free deck cells before a hint (IBoardToDeckDisplacer), along a slightly
// curved path, and snaps each into its deck cell when it lands.
//
// Full-board batch: the wrong pieces by board cell, the deck's free cells minus those promised to pieces in flight,
// planned by BoardToDeckDisplacementPlanner (a rejected plan is logged "BoardToDeckDisplacer: planner failed - " +
// its message, onComplete runs and nothing moves); then one input-lock hold, every piece reserved, marked, moved to
// the in-animation layer first among its siblings and sent off after its delay; after moveDuration + the last delay +
// postAnimationGap the batch ends: anything still flying is stopped and forgotten, the hold goes back, onComplete.
// Single piece: the deck prepares a visible cell (failures logged, onComplete(false) before returning); one hold for
// the flight, released at the landing together with onComplete(true).
// Landing: the board cell is emptied, the piece placed in the deck cell, its dim flag cleared, its marks dropped.
//
// Dismiss (the hint context ends) kills every flight without completing it, clears every dim flag, reservation and
// cleared-cell mark, stops the batch's wait and gives back every hold this service still has, so the input lock is
// free afterwards. Without animation constants in the context the code defaults apply. Main thread.

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "Engine/Tween/Tween.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/AnimationConstants/BoardToDeckHintAnimationConstants.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/GameplayContracts/IBoardToDeckDisplacer.h"
#include "_Game/GameplayContracts/IDeckController.h"
#include "_Game/GameplayContracts/IPiecesController.h"
#include "_Game/HintGameplay/Logic/OwnedDelays.h"

namespace Lexaline::Gameplay::Hint {

class BoardToDeckDisplacer : public GameplayContracts::IBoardToDeckDisplacer,
                             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    using Constants = AnimationConstants::BoardToDeckHintAnimationConstants;

    struct Services {
        GameplayContracts::IBoardController* board = nullptr;
        GameplayContracts::IDeckController* deck = nullptr;
        GameplayContracts::IPiecesController* pieces = nullptr;
        GameplayContracts::IInAnimationPiecesAttacher* attacher = nullptr;
        GameplayContracts::IGameplayInputLock* inputLock = nullptr;
        const Constants* constants = nullptr;
    };

    BoardToDeckDisplacer();
    ~BoardToDeckDisplacer() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_services.board);
        in(_services.deck);
        in(_services.pieces);
        in(_services.attacher);
        in(_services.inputLock);
        Constants* constants = nullptr;
        in.Optional(constants);
        if (constants) _services.constants = constants;
    }
    // For a displacer made outside a context; a null constants pointer keeps the defaults.
    void SetServices(Services services);

    bool ShouldTriggerBeforeHint() override;
    void DisplaceIncorrectlyPlacedPieces(int hintTargetBoardCellIndex, int boardRowCount,
                                         std::function<void()> onComplete) override;
    void DisplaceIncorrectPieceForHint(GameplayContracts::IPiece* wrongPiece,
                                       std::function<void(bool)> onComplete) override;
    bool IsCellBeingClearedByDisplace(int boardCellIndex) const override {
        return _displacingBoardCells.count(boardCellIndex) > 0;
    }
    bool IsDisplacing() const override { return !_displacingBoardCells.empty(); }
    void Dismiss() override;

    int InputLockHoldCount() const { return _inputLockHoldCount; }
    const std::set<int>& ReservedDeckCells() const { return _reservedDeckCells; }
    int PiecesInFlight() const { return static_cast<int>(_lockedPieces.size()); }

private:
    void Acquire();
    void Release();
    void Prepare(GameplayContracts::IPiece* piece);
    Engine::Tween Move(GameplayContracts::IPiece* piece, Engine::Vector3 target, float delay,
                       std::function<void()> onComplete);
    void Snap(GameplayContracts::IPiece* piece, int deckCell);
    void EndBatch(std::function<void()> onComplete);
    void ForgetFlights();

    Services _services;
    std::unique_ptr<Constants> _defaults;
    std::vector<Engine::Tween> _activeTweens;
    std::vector<GameplayContracts::IPiece*> _lockedPieces;
    std::set<int> _reservedDeckCells;
    std::set<int> _displacingBoardCells;
    OwnedDelays _masterRoutine;
    int _inputLockHoldCount = 0;
};

}  // namespace Lexaline::Gameplay::Hint
