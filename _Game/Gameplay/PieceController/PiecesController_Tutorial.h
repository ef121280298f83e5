#pragma once
// The first level's pieces controller, bound under the pieces-controller contracts on the first level while the
// progress count is at most 1 (FirstLevelRules.h). It spawns, fans out drags and judges the board as the regular controller does, with these differences:
// - While the tutorial is active the deck pieces must go on the board in the forced order, each on its own cell: the
//   piece to place next is the only undimmed deck piece and has the ripple around it; any other board drop (a wrong
//   cell, another piece, an occupied cell) sends the piece back to the deck with the wrong-placement error for 1.5 s
//   and the step text again, and is no move at all (no PieceDragEnded, no judging, the step unchanged).
// - The step messages ("<firstword>" / "<secondword>" filled from the tutorial words of the level set) open in the
//   info banner after the play area's tutorial delay and follow every forced placement; the first board placement
//   after the last forced step closes the banner at once.
// - Pieces never swap: a drop on an occupied cell sends the dragged piece back.
// - A piece released outside every cell in the lowest quarter of the screen (screen pixels, 0 at the bottom) goes to
//   the first empty deck cell, pieces from the deck included; higher up it returns with the release effect.
// - Positions are neither saved nor restored (Respawn and SaveCurrentState do nothing): the level always starts from
//   its initial layout. The pieces' own info messages are not shown.
//
// Choices beyond the letter, each a mended fault:
// - A drop whose direction cannot be resolved logs "Unable to determine DragEndDirection." and is an invalid drop:
//   the piece goes back to the holder it was lifted from, and every maneuver still hears the end of the drag.
// - When the forced order ends, the board lock of the pieces still in the deck is lifted: a piece placed freely
//   afterwards can be moved again, so a wrong free placement can never make the level unwinnable (the first level
//   has no reset). Pieces placed by the forced order stay locked on their own cells.
//
// The tutorial state, words, ripple and banner come from the scene; without a tutorial state the level plays freely.
// Main thread; the delayed first message is a routine of the game's routine host on game time.

#include <functional>
#include <string>

#include "Engine/Runtime/Routine.h"
#include "_Game/Gameplay/PieceController/PiecesController.h"
#include "_Game/Gameplay/Tutorial/RippleEffect/PieceRipple.h"
#include "_Game/GameplayContracts/ITutorialStateProvider.h"
#include "_Game/GameplayContracts/ITutorialWordProvider.h"

namespace Lexaline::Gameplay::PieceController {

class PiecesController_Tutorial : public PiecesController {
public:
    static constexpr float ERROR_DISPLAY_DURATION = 1.5f;
    static constexpr float DefaultInfoDelay = 0.5f;
    static constexpr const char* FirstWordPlaceholder = "<firstword>";
    static constexpr const char* SecondWordPlaceholder = "<secondword>";
    static constexpr const char* WrongPlacementErrorKey = "tutorial_wrong_placement_error";
    static constexpr const char* CompleteLog = "[Tutorial] Tutorial complete - closing info";
    static constexpr const char* UnresolvedDirectionError = "Unable to determine DragEndDirection.";
    static constexpr const char* NothingToFillLog =
        "PiecesController_Tutorial: No deck pieces or empty board cells for random fill.";
    // The localisation key of a step's message.
    static const char* MessageKeyOfStep(int step);

    ~PiecesController_Tutorial() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        PiecesController::Resolve(in);
        in.Optional(_tutorialState);
        in.Optional(_tutorialWordProvider);
        in.Optional(_rippleController);
    }
    // The tutorial services the container would inject (tests).
    void UseTutorial(GameplayContracts::ITutorialStateProvider* state, GameplayContracts::ITutorialWordProvider* words,
                     Tutorial::PieceRippleEffectController* ripple) {
        _tutorialState = state;
        _tutorialWordProvider = words;
        _rippleController = ripple;
    }

    void Initialize() override;
    void Dismiss() override;

    void Respawn() override {}
    void SaveCurrentState() override {}
    void RandomlyPlaceDeckPiecesOnEmptyBoard() override;
    void OnPieceEndDrag(IPiece* piece, Engine::Vector2 position) override;

    bool IsTutorialActive() const { return _tutorialState && _tutorialState->IsTutorialActive(); }
    // The message of the current step with both words filled in.
    std::string CurrentStepMessage() const;

protected:
    void SpawnPieces() override;
    void ShowInfoMessage(const std::string&, InfoSize, InfoType) override {}
    // The direction of a drop between two holders; None when the pair has none.
    virtual DragEndDirection DirectionOf(GameplayContracts::CellHolderType from,
                                         GameplayContracts::CellHolderType to) const;

private:
    void ResolveDrop(IPiece* piece, Engine::Vector2 position, bool forceReturn);
    void ReturnWrongDrop(IPiece* piece, Engine::Vector2 position);
    // Places the drop; true when the piece went into a board cell.
    bool DragPlacements(IPiece* piece, DragEndDirection direction, bool invalidInput, int targetDeckCell);
    void OnPiecePressed(IPiece* piece);
    void OnPieceReleased(IPiece* piece);
    bool IsRequired(const IPiece* piece) const;
    void UpdatePieceDimmedStates();
    void StartRippleEffectOnActivePiece();
    void ResumeRipple();
    Engine::Routine ShowInfoAfterDelay(float seconds);
    void ShowTutorialInfo();
    void UpdateTutorialInfo();
    void ShowWrongPlacementError();
    std::function<bool()> TutorialOver() {
        return [this] { return !IsTutorialActive(); };
    }

    GameplayContracts::ITutorialStateProvider* _tutorialState = nullptr;
    GameplayContracts::ITutorialWordProvider* _tutorialWordProvider = nullptr;
    Tutorial::PieceRippleEffectController* _rippleController = nullptr;
    std::function<void()> _closeTutorialInfo;
    Engine::RoutineHandle _routine;
};

}  // namespace Lexaline::Gameplay::PieceController
