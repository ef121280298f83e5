#pragma once
// Stand-ins of the gameplay services the project context holds: the gameplay input lock and the two pools exposed
// from the pool child contexts. Stand-in behaviour: the lock is never held; the pools are empty types (their contexts
// are made only once their templates exist).

namespace Lexaline::Gameplay {

class IGameplayInputLock {
public:
    virtual ~IGameplayInputLock() = default;
    virtual bool IsLocked() const = 0;
};

class GameplayInputLock : public IGameplayInputLock {
public:
    bool IsLocked() const override { return false; }
};

class PiecePool {};
class HintLetterPool {};

}  // namespace Lexaline::Gameplay
