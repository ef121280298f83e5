#pragma once
// What the stand-ins share: following a signal from Initialize and unfollowing it from Dismiss, where a failure to
// unfollow is caught and ignored (the rule of every game service).

#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"

namespace Lexaline::Neighbours {

template <class TEvent, class TService, class Sig>
void Follow(const TService* service, const Engine::Callback<Sig>& handler, int order = 0) {
    Kovrin::Quillon::ServiceLocator::ContextExtensions::FollowEvent<TEvent>(service, handler, order);
}

template <class TEvent, class TService, class Sig>
void Unfollow(const TService* service, const Engine::Callback<Sig>& handler) {
    try {
        Kovrin::Quillon::ServiceLocator::ContextExtensions::UnfollowEvent<TEvent>(service, handler);
    } catch (...) {
    }
}

// A stand-in that follows LevelCompleted at `Order` from Initialize to Dismiss and does nothing on it.
template <int Order>
class LevelCompletedFollower : public Kovrin::Quillon::ServiceLocator::IInitializable,
                               public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    void Initialize() override {
        Follow<GlobalSignals::Level::LevelCompleted>(
            this, ENGINE_CALLBACK(this, LevelCompletedFollower, OnLevelCompleted), Order);
    }
    void Dismiss() override {
        Unfollow<GlobalSignals::Level::LevelCompleted>(this,
                                                       ENGINE_CALLBACK(this, LevelCompletedFollower, OnLevelCompleted));
    }

private:
    void OnLevelCompleted() {}
};

}  // namespace Lexaline::Neighbours
