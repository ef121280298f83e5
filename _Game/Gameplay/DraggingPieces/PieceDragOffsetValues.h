#pragma once
// The drag tuning in force: a process-wide store of the values the piece and its drag handler read while a piece is
// pressed and dragged (drag offset factors, the direction-change threshold, the jump heights, the jump's duration and
// decay distance, the press scale duration). Every gameplay scene overwrites them from the drag tuning record chosen
// for its board and screen (DraggingPieces::ViewController::FetchConfig); the admin menu writes each one by name.
// PressScaleDuration is not part of the record and keeps its value (0.1) unless the admin menu changes it.
// Main thread only.

namespace Lexaline::Gameplay {

class PieceDragOffsetValues {
public:
    static inline float YOffsetMultiplier = 0;
    static inline float XOffsetMultiplierLeft = 0;
    static inline float XOffsetMultiplierRight = 0;
    // Screen pixels the finger must travel back up before the vertical drag origin follows it.
    static inline float DirectionChangeThreshold = 0;
    static inline float DeckJumpAmount = 0;
    static inline float BoardJumpAmount = 0;
    static inline float JumpDuration = 0;
    static inline float JumpDecayDistance = 0;
    static inline float PressScaleDuration = 0.1f;

    // Reads the deck jump amount; writing sets both jump amounts.
    static float JumpAmount() { return DeckJumpAmount; }
    static void SetJumpAmount(float value) { DeckJumpAmount = BoardJumpAmount = value; }
    static float ResolveJumpAmount(bool isOnBoard) { return isOnBoard ? BoardJumpAmount : DeckJumpAmount; }

    // The values at program start.
    static void ResetForTesting() {
        YOffsetMultiplier = XOffsetMultiplierLeft = XOffsetMultiplierRight = DirectionChangeThreshold = 0;
        DeckJumpAmount = BoardJumpAmount = JumpDuration = JumpDecayDistance = 0;
        PressScaleDuration = 0.1f;
    }
};

}  // namespace Lexaline::Gameplay
