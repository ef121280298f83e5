/*
 * Runs the guided first level: it turns each finished drag into a placement or a return, and keeps
 * the locks, dimming, ripple and banner in step with the tutorial. A drag ends in OnPieceEndDrag,
 * and ResolveDrop then rejects a wrong board drop through ReturnWrongDrop or hands the drop to
 * DragPlacements. The maneuvers hear the end of the drag after the piece has been placed or
 * returned. A forced placement advances _tutorialState first, because the dimming, the ripple and
 * the message are all worked out from its current step. Once the tutorial is no longer active, the
 * same path serves free play.
 */
#include "_Game/Gameplay/PieceController/PiecesController_Tutorial.h"

#include "Engine/Core/TypeRegistry.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/Gameplay/Piece/GameplayEffects.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::PieceController {

namespace {

using Audio::EffectTypes;
using GameplayContracts::CellHolderType;
using GameplayContracts::DragEndDirectionExtensions;
using GameplayContracts::IPieceManeuver;
using GameplayContracts::PositionState;
using Utilities::MyLog;

const Engine::TypeRegistrar<PiecesController_Tutorial, PiecesController> piecesControllerTutorialType{
    "Lexaline.Gameplay.PieceController.PiecesController_Tutorial", "Lexaline"};

// Ids for SceneManeuver lookups; "Stock" has to match the id that StockGameplayInstaller binds its
// view controller under.
constexpr const char* BoardId = "Board";
constexpr const char* DeckId = "Deck";
constexpr const char* StockId = "Stock";

// The search resumes behind the inserted text, so a word that itself contains the placeholder is
// not expanded again. The searched text must not be empty, because an empty string matches at
// every position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

const char* PiecesController_Tutorial::MessageKeyOfStep(int step) {
    switch (step) {
        case 0:
            return "tutorial_first_word_info";
        case 1:
            return "tutorial_second_word_info";
        case 2:
            return "tutorial_third_word_info";
        default:
            return "tutorial_completion_info";
    }
}

// The delayed message routine runs on this object, so it must be stopped before the members it
// reads are gone.
PiecesController_Tutorial::~PiecesController_Tutorial() { _routine.Stop(); }

// ---- life ----

void PiecesController_Tutorial::Initialize() {
    PiecesController::Initialize();
    if (!IsTutorialActive()) return;
    const float delay = OpenAnimation() ? OpenAnimation()->TutorialInfoDelay() : DefaultInfoDelay;
    // Without a runner the delayed first message is skipped, but the ripple below still starts.
    if (Core::RoutineRunner* runner = Core::RoutineRunner::Instance()) {
        _routine = runner->StartRoutine(ShowInfoAfterDelay(delay));
    }
    StartRippleEffectOnActivePiece();
}

void PiecesController_Tutorial::Dismiss() {
    PiecesController::Dismiss();
    _routine.Stop();
}

void PiecesController_Tutorial::SpawnPieces() {
    Piece::SuppressHintFeedback();
    const LevelSpawnData level = ReadLevel();
    // Read once, so all pieces are set up alike. The board lock goes on while a piece is still in
    // the deck, and UpdatePieceDimmedStates lifts it from unplaced pieces when the forced order
    // ends.
    const bool active = IsTutorialActive();
    LayOutInitially(level, [this, active](IPiece* piece) {
        if (!active) return;
        piece->SetPressCallbacks([this](IPiece* p) { OnPiecePressed(p); }, [this](IPiece* p) { OnPieceReleased(p); });
        piece->SetTutorialBoardLocked(true);
        if (!IsRequired(piece)) piece->SetTutorialDimmed(true);
    });
    ReplayEntryAnimations();
}

// ---- press and release of a deck piece ----

bool PiecesController_Tutorial::IsRequired(const IPiece* piece) const {
    return _tutorialState && piece->SolutionIndex() == _tutorialState->CurrentRequiredSolutionIndex();
}

// Pressing a piece other than the required one leaves the ripple running, so the hint stays
// visible.
void PiecesController_Tutorial::OnPiecePressed(IPiece* piece) {
    if (IsTutorialActive() && IsRequired(piece) && _rippleController) _rippleController->PauseEffect();
}

// Covers a press that ends with the piece still in the deck. After a drag, ResolveDrop or
// ReturnWrongDrop restarts the ripple or moves it on.
void PiecesController_Tutorial::OnPieceReleased(IPiece* piece) {
    if (IsTutorialActive() && IsRequired(piece) && piece->GetPositionState() == PositionState::InDeck) ResumeRipple();
}

void PiecesController_Tutorial::ResumeRipple() {
    if (_rippleController) _rippleController->ResumeEffect();
}

// ---- drop resolution ----

GameplayContracts::DragEndDirection PiecesController_Tutorial::DirectionOf(CellHolderType from,
                                                                           CellHolderType to) const {
    return DragEndDirectionExtensions::GetDragEndDirection(from, to);
}

void PiecesController_Tutorial::OnPieceEndDrag(IPiece* piece, Engine::Vector2 position) {
    if (piece != DraggedPiece()) return;
    // A piece that can no longer move was stopped by the input lock mid-drag: it goes back where it came from.
    ResolveDrop(piece, position, !piece->CanMove());
}

// The end of the drag is reported as DeckToDeck although the piece was released over the board, so
// the maneuvers hear of a return and not of a placement.
void PiecesController_Tutorial::ReturnWrongDrop(IPiece* piece, Engine::Vector2 position) {
    ReturnToOrigin(piece, SourceManeuver(*piece));
    EndDragOnManeuvers(piece, position, DragEndDirection::DeckToDeck);
    ResumeRipple();
    ShowWrongPlacementError();
}

void PiecesController_Tutorial::ResolveDrop(IPiece* piece, Engine::Vector2 position, bool forceReturn) {
    const DropTargets drop = ReadDropTargets(*piece, forceReturn);
    IPieceManeuver* board = drop.board;
    // IsTutorialActive() is true only with a tutorial state, which is why the state can be
    // dereferenced here. The occupied-cell test comes first, so an occupied cell is wrong even if
    // it is the piece's own.
    if (drop.onBoard && IsTutorialActive() &&
        (board->SelectedPiece() || !_tutorialState->IsCorrectPlacement(piece->SolutionIndex(), board->SelectedCellIndex()))) {
        ReturnWrongDrop(piece, position);
        return;
    }

    DragEndDirection direction = DirectionOf(drop.from, drop.To());
    bool invalid = drop.Invalid();
    int targetDeckCell = -1;
    // Marking the drop invalid makes DragPlacements return the piece before it picks a target from
    // a direction that names none.
    if (direction == DragEndDirection::None) {
        MyLog::LogError(UnresolvedDirectionError);
        invalid = true;
    } else if (invalid && !forceReturn && InLowestScreenQuarter(*piece)) {
        GameplayContracts::IDeckController* deckController = SceneDeck();
        const int first = deckController ? deckController->GetFirstEmptyCellIndex() : -1;
        const DragEndDirection toDeck = DirectionOf(drop.from, CellHolderType::Deck);
        // Both the cell and the direction must be found before the drop is rescued; with a full
        // deck (-1) it stays invalid. The direction is replaced too, since the log, the placement
        // and the maneuvers all read it.
        if (first != -1 && toDeck != DragEndDirection::None) {
            invalid = false;
            targetDeckCell = first;
            direction = toDeck;
        }
    }
    LogDrop(direction, invalid);
    const bool placedOnBoard = DragPlacements(piece, direction, invalid, targetDeckCell);
    EndDragOnManeuvers(piece, position, direction);

    if (IsTutorialActive()) {
        // AdvanceStep has to come first: going from step 0 to 1, for example, changes both the
        // required piece and the message key, and the two updates below would otherwise show step
        // 0 again.
        if (placedOnBoard) {
            piece->SetTutorialBoardLocked(true);
            _tutorialState->AdvanceStep();
            UpdatePieceDimmedStates();
            UpdateTutorialInfo();
        } else {
            // The press paused the ripple, and a drop that did not reach the board leaves the same
            // piece required.
            ResumeRipple();
        }
    } else if (placedOnBoard && _closeTutorialInfo) {
        MyLog::Log(CompleteLog);
        _closeTutorialInfo = nullptr;
        if (IGameplayInfoBanner* info = InfoBanner()) info->CloseImmediate();
    }
    SendSignal(Signal::PieceDragEnded);
    if (board && board->EmptyCellCount() == 0) CheckLevelCompletionIfBoardIsFull();
}

bool PiecesController_Tutorial::DragPlacements(IPiece* piece, DragEndDirection direction, bool invalidInput,
                                               int targetDeckCell) {
    IPieceManeuver* origin = SourceManeuver(*piece);
    // Tested before any target is looked up, so a forced return cannot place the piece even if a
    // free cell is selected.
    if (invalidInput) {
        GameplayEffects::Play(EffectTypes::PieceRelease);
        ReturnToOrigin(piece, origin);
        return false;
    }
    IPieceManeuver* board = SceneManeuver(BoardId);
    IPieceManeuver* deck = SceneManeuver(DeckId);
    IPieceManeuver* target = DragEndDirectionExtensions::IsPlacedOnBoard(direction)  ? board
                             : DragEndDirectionExtensions::IsPlacedOnDeck(direction) ? deck
                                                                                     : SceneManeuver(StockId);
    if (!target) {
        ReturnToOrigin(piece, origin);
        return false;
    }
    IPiece* occupant = target->SelectedPiece();
    int cell = target->SelectedCellIndex();
    // The selected cell and its occupant do not apply to a rescued drop. If the first empty deck
    // cell is 4, the piece goes to cell 4 whatever the deck has selected, and the occupant is
    // cleared so the check below does not send it back.
    if (target == deck && targetDeckCell != -1) {
        cell = targetDeckCell;  // the first empty deck cell
        occupant = nullptr;
    }
    if (occupant) {  // no swap on this level
        ReturnToOrigin(piece, origin);
        return false;
    }
    OnPlacement(direction, piece, nullptr, origin, target, cell);
    // A move to the deck or the stock also succeeds but gives false, so it does not advance the
    // tutorial.
    return target == board;
}

// ---- dimming and ripple ----

void PiecesController_Tutorial::UpdatePieceDimmedStates() {
    if (IsTutorialActive()) {
        for (IPiece* piece : Pieces()) {
            const PositionState state = piece->GetPositionState();
            // Placed pieces are skipped because the piece just placed stops being the required one
            // when the step advances, and would otherwise be dimmed on the board.
            if (state == PositionState::PlacedOnBoard || state == PositionState::InitiallyPlacedOnBoard) continue;
            const bool dimmed = !IsRequired(piece);
            if (piece->IsTutorialDimmed() != dimmed) piece->SetTutorialDimmed(dimmed);
        }
        StartRippleEffectOnActivePiece();
        return;
    }
    if (_rippleController) _rippleController->StopEffect();
    for (IPiece* piece : Pieces()) {
        if (piece->IsTutorialDimmed()) piece->SetTutorialDimmed(false);
        // Free play: only the forced placements stay locked on their cells.
        if (piece->GetPositionState() != PositionState::PlacedOnBoard) piece->SetTutorialBoardLocked(false);
    }
}

void PiecesController_Tutorial::StartRippleEffectOnActivePiece() {
    if (!_rippleController) return;
    if (IsTutorialActive()) {
        for (IPiece* piece : Pieces()) {
            if (IsRequired(piece)) {
                _rippleController->StartEffect(piece->RectTransform());
                return;
            }
        }
    }
    // Reached when the tutorial is over or no piece matches the required solution index, so no
    // ripple stays on an old piece.
    _rippleController->StopEffect();
}

// ---- messages ----

std::string PiecesController_Tutorial::CurrentStepMessage() const {
    // Without a tutorial state the text is that of step 0; without a word provider the
    // placeholders stay in it.
    const int step = _tutorialState ? _tutorialState->CurrentTutorialStep() : 0;
    std::string text = Core::LocalizationController::GetLocalizedText(MessageKeyOfStep(step));
    const std::string setName = PlayerLevels() ? PlayerLevels()->LastPlayedSetName() : std::string();
    if (_tutorialWordProvider) {
        ReplaceAll(text, FirstWordPlaceholder, _tutorialWordProvider->GetFirstWord(setName));
        ReplaceAll(text, SecondWordPlaceholder, _tutorialWordProvider->GetSecondWord(setName));
    }
    return text;
}

Engine::Routine PiecesController_Tutorial::ShowInfoAfterDelay(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    ShowTutorialInfo();
}

void PiecesController_Tutorial::ShowTutorialInfo() {
    IGameplayInfoBanner* info = InfoBanner();
    // Checked again because the tutorial may have ended during the delay.
    if (!info || !IsTutorialActive()) return;
    const std::string message = CurrentStepMessage();
    _closeTutorialInfo = info->OpenWithConditionalClose(message, InfoSize::Medium, InfoType::Info, TutorialOver());
    info->SetSuspendablePopup(message, InfoSize::Medium, InfoType::Info, TutorialOver());
}

void PiecesController_Tutorial::UpdateTutorialInfo() {
    if (_tutorialState->CurrentTutorialStep() > 2) {
        // The callback is taken out and the member emptied before the call, so code that runs
        // during close() finds nothing left to close. It is empty if the last step is reached
        // before the delayed banner opened.
        if (std::function<void()> close = std::move(_closeTutorialInfo)) {
            _closeTutorialInfo = nullptr;
            close();
        }
        return;
    }
    if (IGameplayInfoBanner* info = InfoBanner()) info->UpdateMessage(CurrentStepMessage(), InfoSize::Medium, InfoType::Info);
}

void PiecesController_Tutorial::ShowWrongPlacementError() {
    IGameplayInfoBanner* info = InfoBanner();
    if (!info) return;
    info->SetSuspendablePopup(CurrentStepMessage(), InfoSize::Medium, InfoType::Info, TutorialOver());
    info->ShowTemporaryMessage(Core::LocalizationController::GetLocalizedText(WrongPlacementErrorKey), InfoSize::Small,
                               InfoType::Warning, ERROR_DISPLAY_DURATION, nullptr);
}

// ---- admin fill ----

void PiecesController_Tutorial::RandomlyPlaceDeckPiecesOnEmptyBoard() {
    // When nothing was placed there is no signal and no judging. After a fill the signal is sent
    // here once for the whole batch, and the tutorial step is not advanced.
    if (!PlaceDeckPiecesRandomly(NothingToFillLog)) return;
    SendSignal(Signal::PieceDragEnded);
    CheckLevelCompletionIfBoardIsFull();
}

}  // namespace Lexaline::Gameplay::PieceController
