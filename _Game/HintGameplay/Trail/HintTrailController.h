#pragma once
// The hint trail as the hint logic sees it (IHintRevealAnimator): one trail per hint from the hint button's icon to
// the letter's place on the board; the letter is revealed when the trail has arrived.
//
// With the hint screen closed or without its view the letter is revealed at once (a warning, an error). The trail in
// flight is `_activeTrail`; an older trail arriving after a newer one started leaves the newer one in place. Every
// trail is destroyed right after its arrival callback. Dismiss (scene end) destroys every trail still flying, so no
// arrival of a finished scene is ever called. Main thread.

#include <functional>
#include <vector>

#include "Engine/Runtime/Object.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/AnimationConstants/HintTrailAnimationConstants.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/HintGameplay/Logic/HintContracts.h"
#include "_Game/HintGameplay/Press/HintViewController.h"
#include "_Game/HintGameplay/Trail/HintTrail.h"

namespace Lexaline::Gameplay::Hint {

class HintTrailController : public IHintRevealAnimator, public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    using Constants = AnimationConstants::HintTrailAnimationConstants;
    // Makes a trail under the given parent; none: no trail can fly.
    using TrailFactory = std::function<HintTrail*(Engine::GameObject* parent)>;

    HintTrailController();
    ~HintTrailController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_viewController);
        in(_boardController);
        Constants* constants = nullptr;
        in.Optional(constants);
        if (constants) _constants = constants;
    }
    void SetServices(ViewController* viewController, GameplayContracts::IBoardController* board,
                     const Constants* constants) {
        _viewController = viewController;
        _boardController = board;
        _constants = constants ? constants : _defaults.get();
    }
    void SetTrailFactory(TrailFactory factory) { _factory = std::move(factory); }

    void PlayBeforeReveal(int boardCellIndex, int charIndex, std::function<void()> onArrived) override;
    void Dismiss() override;
    void DespawnTrail(HintTrail* trail);

    HintTrail* ActiveTrail() const { return _activeTrail.Get(); }
    int TrailsInFlight() const;

private:
    ViewController* _viewController = nullptr;
    GameplayContracts::IBoardController* _boardController = nullptr;
    std::unique_ptr<Constants> _defaults;
    const Constants* _constants = nullptr;
    TrailFactory _factory;
    Engine::WeakHandle<HintTrail> _activeTrail;
    std::vector<Engine::WeakHandle<HintTrail>> _trails;
};

}  // namespace Lexaline::Gameplay::Hint
