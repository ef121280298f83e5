#pragma once
// What the hint button, the hint tutorial and the hint trail share: the chosen letter of a hint (HintTarget), whether
// a hint can be given at all (HintUsabilityStatus), the hint logic (IHintLogicRunner) and the animation that flies to
// a letter before it is revealed (IHintRevealAnimator).
//
// A letter is one Unicode code point; 0 means "no letter was revealed".

#include <functional>
#include <optional>

#include "_Game/GameplayContracts/GameplayContracts.h"

namespace Lexaline::Gameplay::Hint {

struct HintTarget {
    int CellIndex = -1;  // board cell, column-major
    int CharIndex = -1;  // 0..8, row by row
    char32_t Letter = 0;
    bool HasWrongOccupant = false;
    GameplayContracts::IPiece* WrongOccupant = nullptr;
};

enum class HintUsabilityStatus { Usable = 0, NoEmptyCells = 1, AllHintsUsed = 2 };

class IHintLogicRunner {
public:
    using OnComplete = std::function<void(char32_t)>;
    virtual ~IHintLogicRunner() = default;
    // Immediate forms: reveal and book at once, no trail and no displacement; 0 when nothing was revealed.
    virtual char32_t Use() = 0;
    virtual char32_t UseFree() = 0;
    virtual void UseRigged(int solutionIndex, int charIndex) = 0;
    virtual bool IsHintUsable() = 0;
    virtual HintUsabilityStatus CheckUsability() = 0;
    virtual bool TryPickHintTarget(HintTarget& target) = 0;
    // Animated forms: onComplete once with the revealed letter or 0.
    virtual void Use(OnComplete onComplete, std::optional<HintTarget> prePicked) = 0;
    virtual void UseFree(OnComplete onComplete, std::optional<HintTarget> prePicked) = 0;
    // Reveal without spending a hint, booked as paid with coins (no hint currency event).
    virtual void UsePaid(OnComplete onComplete, std::optional<HintTarget> prePicked) = 0;
};

class IHintRevealAnimator {
public:
    virtual ~IHintRevealAnimator() = default;
    // onArrived once, when the animation has reached the letter (never after the animator has ended).
    virtual void PlayBeforeReveal(int boardCellIndex, int charIndex, std::function<void()> onArrived) = 0;
};

}  // namespace Lexaline::Gameplay::Hint
