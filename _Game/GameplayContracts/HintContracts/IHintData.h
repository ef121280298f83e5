#pragma once
// The hint allowance and the letters hints revealed in the level in progress.
//
// IHintData: the balance (signed, unclamped; only HintUsed refuses a balance that is not positive), the feature's
// configuration values, the two reward-popup flags and the placed-hint map (board cell index -> character indices
// 0..8 in reveal order). Operations that change the state save both records; HintAmountChanged handlers run after the
// balance changes of HintUsed, AddHintFromRewardedVideo, SetHintAmount, AddHints and AddD6HintReward.
// IHintPieceData: what a piece asks to colour its hinted letters. Main thread.

#include <map>
#include <optional>
#include <vector>

#include "Engine/Core/Callback.h"

namespace Lexaline::GameplayContracts::Hint {

class IHintData {
public:
    using ChangedHandlers = std::vector<Engine::Callback<void()>>;
    using PlacedHintMap = std::map<int, std::vector<int>>;

    virtual ~IHintData() = default;
    virtual bool IsEnabled() const = 0;
    virtual int UnlockLevel() const = 0;
    virtual const PlacedHintMap& PlacedHints() = 0;
    virtual ChangedHandlers& HintAmountChanged() = 0;
    virtual int HintAmount() const = 0;
    virtual void HintUsed(int cellIndex, int charIndex) = 0;
    virtual void RiggedHintUsed(int cellIndex, int charIndex) = 0;
    virtual void AddHintFromRewardedVideo() = 0;
    virtual bool IsHintPlaceUsed(int cellIndex, int charIndex) = 0;
    virtual void MarkHintPlaceUsed(int cellIndex, int charIndex) = 0;
    // A letter bought with coins: adds the placed hint and saves; the balance is unchanged and no hint currency event
    // is logged (the coin wallet logs the payment).
    virtual void PaidHintUsed(int cellIndex, int charIndex) = 0;
    virtual void SetHintAmount(int hintAmount) = 0;
    virtual void AddHints(int amount) = 0;
    virtual bool ShouldShowHintTutorialReward() const = 0;
    virtual void SetHintTutorialRewardFlag() = 0;
    virtual void ClearHintTutorialRewardFlag() = 0;
    virtual bool ShouldShowD6HintReward() const = 0;
    virtual int D6HintRewardAmount() const = 0;
    virtual void SetD6HintRewardFlag() = 0;
    virtual void ClearD6HintRewardFlag() = 0;
    virtual void AddD6HintReward() = 0;
};

}  // namespace Lexaline::GameplayContracts::Hint

namespace Lexaline::Gameplay::Hint {

class IHintPieceData {
public:
    virtual ~IHintPieceData() = default;
    // The character indices (0 to 8, row by row in the 3x3 block) revealed in the board cell `pieceIndex`, in reveal
    // order; none when the cell has none.
    virtual std::optional<std::vector<int>> HintedCharIndices(int pieceIndex) const = 0;
};

}  // namespace Lexaline::Gameplay::Hint
