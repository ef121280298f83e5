#pragma once
// The hint tutorial's state as the hint button, the hint-reward popup and the tutorial controller read it: whether
// the tutorial is done, whether its rigged hint was used, whether the player is a legacy player (one who passed the
// tutorial level before it existed), whether the current level is the tutorial level and whether hints are offered
// on it at all, and the rigged letter of the current level set. Main thread.

#include <utility>

namespace Lexaline::GameplayContracts::HintTutorial {

class IHintTutorialData {
public:
    virtual ~IHintTutorialData() = default;
    virtual bool IsTutorialCompleted() const = 0;
    virtual bool ShouldShowReward() const = 0;
    virtual bool IsRiggedHintUsed() const = 0;
    virtual bool IsLegacyUser() const = 0;
    virtual bool IsTutorialLevel() = 0;
    virtual bool IsHintUnlocked() = 0;
    // (solution index, character index 0..8).
    virtual std::pair<int, int> GetRiggedHintPosition() const = 0;
    virtual void MarkTutorialComplete() = 0;
    virtual void MarkRiggedHintUsed() = 0;
    virtual void ClearShowRewardFlag() = 0;
    virtual void SetLegacyUserOverride(bool isLegacy) = 0;
};

}  // namespace Lexaline::GameplayContracts::HintTutorial
