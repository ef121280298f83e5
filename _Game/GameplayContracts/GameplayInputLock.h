#pragma once
// The project-wide gameplay input lock: a count of holds per owner. Acquire with no owner and Release by an owner
// that holds nothing are ignored, so an extra release never frees another owner's hold. LockStateChanged(true) is
// raised when the first hold is taken, LockStateChanged(false) when the last one is given back; nested holds raise
// nothing. Main thread only.

#include <cstdint>
#include <unordered_map>

#include "_Game/GameplayContracts/GameplayContracts.h"

namespace Lexaline::Gameplay::InputLock {

class GameplayInputLock : public GameplayContracts::IGameplayInputLock {
public:
    Engine::Notification<bool>& LockStateChanged() override { return _lockStateChanged; }
    bool IsLocked() const override { return !_ownerHoldCounts.empty(); }
    void Acquire(const void* owner) override;
    void Release(const void* owner) override;

private:
    std::unordered_map<const void*, std::int32_t> _ownerHoldCounts;
    Engine::Notification<bool> _lockStateChanged;
};

}  // namespace Lexaline::Gameplay::InputLock
