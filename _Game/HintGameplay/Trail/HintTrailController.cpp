/*
 * Starts one trail per reveal request and still runs the caller's callback when no trail can fly.
 * PlayBeforeReveal checks the view and then the factory, revealing at once if either fails, and
 * otherwise hands the trail a callback that forgets it, destroys it and only then reports the
 * arrival. The weak handles in _trails let Dismiss stop whatever is still alive, while
 * _activeTrail names just the newest trail.
 */
#include "_Game/HintGameplay/Trail/HintTrailController.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::Hint {

using Utilities::MyLog;

namespace {

const Engine::TypeRegistrar<HintTrailController> trailControllerType{"Lexaline.Gameplay.Hint.HintTrailController",
                                                                     "Lexaline"};

}  // namespace

HintTrailController::HintTrailController()
    : _defaults(std::make_unique<Constants>()), _constants(_defaults.get()), _factory(&HintTrail::Create) {}

HintTrailController::~HintTrailController() { Dismiss(); }

int HintTrailController::TrailsInFlight() const {
    // Dead handles can linger in _trails until the next play or despawn, so the live ones are
    // counted instead of taking the size.
    return static_cast<int>(std::count_if(_trails.begin(), _trails.end(), [](const auto& t) { return t.Get(); }));
}

void HintTrailController::PlayBeforeReveal(int boardCellIndex, int charIndex, std::function<void()> onArrived) {
    // Holds onArrived by reference, so it may only be used before the callback is moved into the
    // trail's lambda below.
    auto reveal = [&onArrived] {
        if (onArrived) onArrived();
    };
    if (!_viewController || !_viewController->IsOpen()) {
        MyLog::LogWarning("HintTrailController: Hint view not open; revealing immediately.");
        return reveal();
    }
    IView* view = _viewController->View();
    if (!view) {
        MyLog::LogError("HintTrailController: Hint view unavailable; revealing immediately.");
        return reveal();
    }
    const Engine::Vector3 start = view->GetHintIconWorldPosition();
    const Engine::Vector3 end =
        _boardController ? _boardController->GetLetterWorldPosition(boardCellIndex, charIndex) : Engine::Vector3{};
    HintTrail* trail = _factory ? _factory(view->TrailParent()) : nullptr;
    if (!trail) {
        MyLog::LogError("HintTrailController: HintTrailFactory returned null; revealing immediately.");
        return reveal();
    }
    std::erase_if(_trails, [](const auto& t) { return !t.Get(); });
    _trails.emplace_back(trail);
    _activeTrail = Engine::WeakHandle<HintTrail>(trail);
    trail->Play(start, end, _constants, [this, trail, onArrived = std::move(onArrived)] {
        if (_activeTrail.Get() == trail) _activeTrail.Reset();
        DespawnTrail(trail);
        if (onArrived) onArrived();
    });
}

void HintTrailController::DespawnTrail(HintTrail* trail) {
    std::erase_if(_trails, [trail](const auto& t) { return !t.Get() || t.Get() == trail; });
    if (trail && trail->GetGameObject() && !trail->GetGameObject()->IsMarkedForDestroy()) {
        Engine::Object::Destroy(trail->GetGameObject());
    }
}

void HintTrailController::Dismiss() {
    // The list is taken over first, so a despawn triggered while stopping a trail can't alter the
    // vector being walked.
    std::vector<Engine::WeakHandle<HintTrail>> trails = std::move(_trails);
    _trails.clear();
    _activeTrail.Reset();
    for (auto& handle : trails) {
        // One trail that throws must not keep the others from being stopped, and the destructor
        // also comes through here, where an escaping exception would end the program.
        try {
            if (HintTrail* trail = handle.Get()) {
                trail->Stop();
                Engine::Object::Destroy(trail->GetGameObject());
            }
        } catch (...) {
        }
    }
}

}  // namespace Lexaline::Gameplay::Hint
