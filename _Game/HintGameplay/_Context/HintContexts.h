#pragma once
// The gameplay scene's hint child contexts, registered by the scene after its board, deck and pieces contexts:
//   "HintContext"          the board-to-deck displacer (IBoardToDeckDisplacer, made on first use) and the hint logic
//                          (IHintLogicRunner, made at once), both exposed to the scene;
//   "HintTutorialContext"  the hint tutorial's data (IHintTutorialData, exposed) and its controller.
// Each is a context on an object of its own under the scene context's object, so it ends with the scene.

#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"

namespace Lexaline::Gameplay::Hint {

// The plain installer of "HintContext".
class HintInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

void RegisterHintContexts(Kovrin::Quillon::ServiceLocator::Context& sceneContext);

}  // namespace Lexaline::Gameplay::Hint
