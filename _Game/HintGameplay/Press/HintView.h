#pragma once
// The hint button screen's view contract (what the press controller and the trail ask of the view), and the two
// pure rules of a hint press: whether a hint must be paid with coins and whether it can be had at all, and whether a
// hint can go ahead on the board.

#include <optional>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Notification.h"
#include "_Game/AnimationConstants/GameplaySideButtonsEntryAnimationConstants.h"
#include "_Game/HintGameplay/Logic/HintContracts.h"

namespace Lexaline::Gameplay::Hint {

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& HintButtonClicked() = 0;
    // Shows the allowance (or the price when none is left).
    virtual void SetHintCount() = 0;
    virtual void SetTutorialMode(bool isTutorial) = 0;
    virtual void ToggleHintButton(bool toggle) = 0;
    virtual void SetHighlightActive(bool active) = 0;
    virtual void FadeHighlight(bool visible, float duration) = 0;
    // Stops following the allowance and the coin balance.
    virtual void FreezeAmountUpdates() = 0;
    virtual void Disappear() = 0;
    virtual void PlayEntryAnimation(const AnimationConstants::GameplaySideButtonsEntryAnimationConstants& constants) = 0;
    virtual Engine::Vector3 GetHintIconWorldPosition() const = 0;
    virtual Engine::GameObject* TrailParent() const = 0;
};

struct HintPaymentGate {
    // No hints left and not the hint tutorial's level.
    static constexpr bool NeedsCoinPayment(bool isTutorialLevel, int hintAmount) {
        return hintAmount <= 0 && !isTutorialLevel;
    }
    static constexpr bool CanUseHint(bool isTutorialLevel, int hintAmount, int coinAmount, int hintCoinPrice) {
        return coinAmount >= hintCoinPrice || hintAmount > 0 || isTutorialLevel;
    }
};

struct HintProceedDecision {
    static bool CanProceed(HintUsabilityStatus status, const std::optional<HintTarget>& prePickedTarget) {
        return status == HintUsabilityStatus::Usable || prePickedTarget.has_value();
    }
};

}  // namespace Lexaline::Gameplay::Hint
