/*
 * Counts holds per owner; an entry exists only while its count is at least one, so an empty map
 * means unlocked.
 */
#include "_Game/GameplayContracts/GameplayInputLock.h"

namespace Lexaline::Gameplay::InputLock {

void GameplayInputLock::Acquire(const void* owner) {
    if (!owner) return;
    const bool wasLocked = IsLocked();
    ++_ownerHoldCounts[owner];
    if (!wasLocked) _lockStateChanged.Invoke(true);
}

void GameplayInputLock::Release(const void* owner) {
    if (!owner) return;
    const auto found = _ownerHoldCounts.find(owner);
    if (found == _ownerHoldCounts.end()) return;
    if (found->second <= 1) {
        _ownerHoldCounts.erase(found);
    } else {
        --found->second;
    }
    // Unknown owners have already returned, so an empty map here means the last hold was just
    // given back.
    if (!IsLocked()) _lockStateChanged.Invoke(false);
}

}  // namespace Lexaline::Gameplay::InputLock
