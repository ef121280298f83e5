#pragma once
// The gameplay scene's hint child contexts, registered by the scene after its board, deck and pieces contexts:
//   "HintContext"          the hint button's controller (made at once; it opens the hint screen when hints are
//                          offered), the hint logic (IHintLogicRunner, made at once), the board-to-deck displacer
//                          (IBoardToDeckDisplacer) and the hint trail (IHintRevealAnimator), both made on first use;
//                          the view factory of the hint button; the logic and the displacer are exposed to the scene;
//   "HintTutorialContext"  the hint tutorial's data (IHintTutorialData, exposed) and its controller.
// Each is a context on an object of its own under the scene context's object, so it ends with the scene.

#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextInitializer.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Installer.h"

namespace Lexaline::Gameplay::Hint {

// The plain installer of "HintContext".
class HintInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

// The component installer of "HintContext": the hint view's factory (also the hint screen's view source).
class HintComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    explicit HintComponentInstaller(Engine::TemplatePtr view = nullptr) : _view(std::move(view)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

private:
    Engine::TemplatePtr _view;
};

// The two child contexts as templates (objects named `name`), and the keys each exposes to the scene.
Engine::TemplatePtr HintContextTemplate(const char* name = "HintContext");
Engine::TemplatePtr HintTutorialContextTemplate(const char* name = "HintTutorialContext");
void ExposeHintServices(Kovrin::Quillon::ServiceLocator::TemplateObjectContextInitializer& hintContext);
void ExposeHintTutorialServices(Kovrin::Quillon::ServiceLocator::TemplateObjectContextInitializer& tutorialContext);

// Both registered under the scene context's object, with their exposed keys.
void RegisterHintContexts(Kovrin::Quillon::ServiceLocator::Context& sceneContext);

}  // namespace Lexaline::Gameplay::Hint
