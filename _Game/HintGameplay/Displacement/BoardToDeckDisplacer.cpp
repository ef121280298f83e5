/*
 * Picks the wrongly placed pieces, reserves deck cells for them, tweens them there and updates
 * board and deck on landing. The batch and the single return share Prepare, Move and Snap, but end
 * differently: the batch waits on one timer that leads to EndBatch, the single flight finishes in
 * its own landing callback. Reserved deck cells, board cells being cleared and locked pieces are
 * recorded before a flight starts and dropped by Snap, or all at once by ForgetFlights. Input-lock
 * holds are counted separately and must be given back through Release.
 */
#include "_Game/HintGameplay/Displacement/BoardToDeckDisplacer.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "_Game/HintGameplay/Displacement/BoardToDeckDisplacementPlanner.h"
#include "_Game/HintGameplay/Displacement/BoardToDeckHintPathBuilder.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::Hint {

using GameplayContracts::IPiece;
using GameplayContracts::SolutionState;
using Utilities::MyLog;

namespace {

const Engine::TypeRegistrar<BoardToDeckDisplacer> displacerType{
    "Lexaline.Gameplay.Hint.BoardToDeckDisplacer", "Lexaline"};

}  // namespace

// The constants pointer is never null from here on, which is why the other methods dereference it
// unchecked. It points into _defaults, which this object owns, until other constants are supplied.
BoardToDeckDisplacer::BoardToDeckDisplacer() : _defaults(std::make_unique<Constants>()) {
    _services.constants = _defaults.get();
}

// The tween callbacks capture this, so flights are killed before the members go away.
BoardToDeckDisplacer::~BoardToDeckDisplacer() { ForgetFlights(); }

void BoardToDeckDisplacer::SetServices(Services services) {
    if (!services.constants) services.constants = _defaults.get();
    _services = services;
}

// True only when no cell in the snapshot is empty and at least one piece is incorrectly placed. A
// missing service or a snapshot without cell data gives false.
bool BoardToDeckDisplacer::ShouldTriggerBeforeHint() {
    if (!_services.board || !_services.pieces) return false;
    const auto snapshot = _services.board->GetBoardStateSnapshot();
    if (!snapshot.CellHasPiece) return false;
    if (std::find(snapshot.CellHasPiece->begin(), snapshot.CellHasPiece->end(), false) != snapshot.CellHasPiece->end()) {
        return false;
    }
    const auto& pieces = _services.pieces->GetAllPieces();
    return std::any_of(pieces.begin(), pieces.end(), [](IPiece* p) {
        return p && p->GetSolutionState() == SolutionState::IncorrectlyPlaced;
    });
}

// A hold is counted only when there is a lock to take, so the count matches the holds really
// acquired.
void BoardToDeckDisplacer::Acquire() {
    if (!_services.inputLock) return;
    _services.inputLock->Acquire(this);
    ++_inputLockHoldCount;
}

// The count check makes a surplus call harmless: it never gives back a hold this object did not
// take.
void BoardToDeckDisplacer::Release() {
    if (_inputLockHoldCount <= 0) return;
    --_inputLockHoldCount;
    if (_services.inputLock) _services.inputLock->Release(this);
}

// Needs a non-null piece. The piece stays in _lockedPieces until Snap or ForgetFlights takes it
// out, and PiecesInFlight reports the size of that list.
void BoardToDeckDisplacer::Prepare(IPiece* piece) {
    piece->ResetHintFeedbackColor();
    _lockedPieces.push_back(piece);
    if (_services.attacher) {
        _services.attacher->AttachPiece(piece, _services.constants->ReturnSortingLayerName(),
                                        _services.constants->ReturnSortingOrder());
    }
}

void BoardToDeckDisplacer::DisplaceIncorrectlyPlacedPieces(int hintTargetBoardCellIndex, int boardRowCount,
                                                           std::function<void()> onComplete) {
    auto done = [&onComplete] {
        if (onComplete) onComplete();
    };
    std::vector<IPiece*> wrong;
    if (_services.pieces) {
        for (IPiece* p : _services.pieces->GetAllPieces()) {
            if (p && p->GetSolutionState() == SolutionState::IncorrectlyPlaced) wrong.push_back(p);
        }
    }
    // Sorting by board cell makes the planner's first-come assignment independent of the order in
    // which the controller lists its pieces.
    std::stable_sort(wrong.begin(), wrong.end(),
                     [](IPiece* a, IPiece* b) { return a->BoardPlacedIndex() < b->BoardPlacedIndex(); });
    // With nothing to move, or no deck, the callback runs before this method returns and no input
    // hold is taken.
    if (wrong.empty() || !_services.deck) {
        done();
        return;
    }
    std::vector<int> free;
    // A cell gets its piece only at the landing, so the deck can still list it as empty while a
    // piece is on its way there; the reservations filter such cells out.
    for (int cell : _services.deck->GetEmptyDeckCellIndicesColumnFirst()) {
        if (!_reservedDeckCells.count(cell)) free.push_back(cell);
    }
    const Constants& k = *_services.constants;
    std::vector<BoardToDeckDisplacementPlanner::PlanEntry> plan;
    // Planning comes before any reservation, hold or layer change, so a throw leaves nothing to
    // undo.
    try {
        plan = BoardToDeckDisplacementPlanner::BuildPlan(wrong, free, _services.deck->VisibleCellCount(),
                                                         k.PerRingDelay(), boardRowCount, hintTargetBoardCellIndex,
                                                         k.IntraRingDelay());
    } catch (const std::exception& error) {
        MyLog::LogError(std::string("BoardToDeckDisplacer: planner failed - ") + error.what());
        done();
        return;
    }

    _lockedPieces.clear();
    Acquire();
    // The whole batch is reserved and marked before the first tween is created, so
    // IsCellBeingClearedByDisplace already answers for pieces still waiting out their delay.
    // Entries hold no null pieces because the selection above skipped them.
    for (const auto& entry : plan) {
        _reservedDeckCells.insert(entry.TargetDeckCellIndex);
        _displacingBoardCells.insert(entry.Piece->BoardPlacedIndex());
        Prepare(entry.Piece);
        if (Engine::GameObject* object = entry.Piece->Transform()) object->SetAsFirstSibling();
    }
    float lastDelay = 0;
    for (const auto& entry : plan) {
        IPiece* piece = entry.Piece;
        const int cell = entry.TargetDeckCellIndex;
        _activeTweens.push_back(Move(piece, _services.deck->GetCellWorldPosition(cell), entry.Delay,
                                     [this, piece, cell] { Snap(piece, cell); }));
        lastDelay = std::max(lastDelay, entry.Delay);
    }
    // The wait runs to the last landing plus the gap: with a move of 0.5, a last delay of 0.26 and
    // a gap of 0.1 it is 0.86. IsDisplacing can turn false at the last landing, while the input
    // hold lasts through the gap.
    _masterRoutine.After(k.MoveDuration() + lastDelay + k.PostAnimationGap(),
                         [this, onComplete = std::move(onComplete)] { EndBatch(onComplete); });
}

// Normally each landing has already emptied _lockedPieces. A piece still listed has its flight
// stopped without Snap, so board and deck are not updated for it. The hold is released before the
// callback, so the caller's next step does not run under this batch's hold.
void BoardToDeckDisplacer::EndBatch(std::function<void()> onComplete) {
    if (!_lockedPieces.empty()) ForgetFlights();
    _activeTweens.clear();
    Release();
    if (onComplete) onComplete();
}

// The tween list is moved out first, so the loop does not walk the member while killing. Input
// holds are not touched here; EndBatch and Dismiss give them back.
void BoardToDeckDisplacer::ForgetFlights() {
    std::vector<Engine::Tween> tweens = std::move(_activeTweens);
    _activeTweens.clear();
    for (Engine::Tween& tween : tweens) tween.Kill();
    for (IPiece* piece : _lockedPieces) piece->SetTutorialDimmedFlagOnly(false);
    _lockedPieces.clear();
    _reservedDeckCells.clear();
    _displacingBoardCells.clear();
}

// Every failure is reported before anything is reserved or locked, so there is nothing to roll
// back. If Dismiss kills the flight, the callback does not run at all, neither with true nor with
// false.
void BoardToDeckDisplacer::DisplaceIncorrectPieceForHint(IPiece* wrongPiece, std::function<void(bool)> onComplete) {
    auto fail = [&onComplete](const char* message) {
        MyLog::LogError(message);
        if (onComplete) onComplete(false);
    };
    if (!wrongPiece) return fail("BoardToDeckDisplacer: DisplaceIncorrectPieceForHint called with null piece.");
    int cell = -1;
    if (!_services.deck || !_services.board ||
        !_services.deck->TryPrepareVisibleCellForHintReturn(_services.board->GetBoardStateSnapshot(), cell)) {
        return fail("BoardToDeckDisplacer: Could not prepare a deck cell for hint return.");
    }
    // The deck chooses the cell without being given this object's reservations, so the choice is
    // checked here; otherwise two pieces could land in one cell.
    if (_reservedDeckCells.count(cell)) {
        return fail(
            "BoardToDeckDisplacer: Prepared deck cell is already reserved by another in-flight displacement; aborting "
            "hint return.");
    }
    _reservedDeckCells.insert(cell);
    _displacingBoardCells.insert(wrongPiece->BoardPlacedIndex());
    Acquire();
    Prepare(wrongPiece);
    if (Engine::GameObject* object = wrongPiece->Transform()) object->SetAsLastSibling();
    // The order at landing matters: the piece is in the deck and this flight's hold is released
    // before the caller hears of success.
    _activeTweens.push_back(Move(wrongPiece, _services.deck->GetCellWorldPosition(cell), 0,
                                 [this, wrongPiece, cell, onComplete = std::move(onComplete)] {
                                     Snap(wrongPiece, cell);
                                     Release();
                                     if (onComplete) onComplete(true);
                                 }));
}

// Builds the flight for both modes. Curve height and side offset grow with the distance, so long
// and short flights keep the same shape. A piece without an object still gets a tween, so its
// landing callback runs after the usual time.
Engine::Tween BoardToDeckDisplacer::Move(IPiece* piece, Engine::Vector3 target, float delay,
                                         std::function<void()> onComplete) {
    const Constants& k = *_services.constants;
    Engine::GameObject* object = piece->Transform();
    const Engine::Vector3 start = object ? object->WorldPosition() : Engine::Vector3{};
    const float d = BoardToDeckHintPathBuilder::Distance(start, target);
    auto path = BoardToDeckHintPathBuilder::BuildPath(start, target, d * k.MovePathCurveHeightFactor(),
                                                      d * k.MovePathSideOffsetFactor(), k.MovePathSideDirection(),
                                                      k.MovePathMinimumDistanceForCurve(),
                                                      k.MovePathMinimumXDistanceForCurve());
    // Fewer than three path points means no curve, and the piece goes straight to the target.
    std::vector<Engine::Vector3> points =
        path.size() < 3 ? std::vector<Engine::Vector3>{target}
                        : BoardToDeckHintPathBuilder::SampleQuadraticBezier(path[0], path[1], path[2],
                                                                            k.MovePathResolution());
    // The getter and the setter share this value, and it must outlive this call. The weak handle
    // lets the setter skip the move when the object is gone.
    auto progress = std::make_shared<float>(0.0f);
    Engine::WeakHandle<Engine::GameObject> handle(object);
    Engine::Tween tween =
        Engine::Tweens::To([progress] { return *progress; },
                           [progress, handle, start, points = std::move(points)](float t) {
                               *progress = t;
                               if (Engine::GameObject* o = handle.Get()) {
                                   o->SetWorldPosition(BoardToDeckHintPathBuilder::PointAlong(start, points, t));
                               }
                           },
                           1.0f, k.MoveDuration())
            .SetDelay(delay)
            .SetEase(k.MoveEase())
            .OnComplete(std::move(onComplete));
    if (object) tween.SetTarget(static_cast<const Engine::Object*>(object));
    return tween;
}

// The board cell is read before RemovePiece so that the mark erased below is the one set at the
// start, whatever removal does to the piece's index. The piece leaves the board before it enters
// the deck.
void BoardToDeckDisplacer::Snap(IPiece* piece, int deckCell) {
    const int boardCell = piece->BoardPlacedIndex();
    _reservedDeckCells.erase(deckCell);
    if (_services.board) _services.board->RemovePiece(piece);
    _displacingBoardCells.erase(boardCell);
    if (_services.deck) _services.deck->PlacePieceInCell(piece, deckCell);
    piece->SetTutorialDimmedFlagOnly(false);
    _lockedPieces.erase(std::remove(_lockedPieces.begin(), _lockedPieces.end(), piece), _lockedPieces.end());
}

// The batch wait is cancelled first, so EndBatch cannot run later and call back into a context
// that has ended; the batch's callback is dropped with it. The release loop ends because each
// Release lowers the count, even without a lock service.
void BoardToDeckDisplacer::Dismiss() {
    _masterRoutine.CancelAll();
    ForgetFlights();
    while (_inputLockHoldCount > 0) Release();
}

}  // namespace Lexaline::Gameplay::Hint
