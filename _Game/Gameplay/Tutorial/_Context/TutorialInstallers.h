#pragma once
// The gameplay scene's tutorial context, by the progress count (read once, when the context installs):
//   below 2      the first level's state (ITutorialStateProvider) and words (ITutorialWordProvider), made at once;
//   exactly 2    the second level's tip (Level2TutorialController), made at once;
//   otherwise    nothing.
// Its component installer registers the ripple: the ring pool (at least 5 rings) over the ring template and the
// effect controller, made at once; without a ring template it logs a warning and registers neither. The context
// exposes ITutorialStateProvider, ITutorialWordProvider and PieceRippleEffectController to the scene.

#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextInitializer.h"
#include "Quillon/ServiceLocator/Installer.h"

namespace Lexaline::Gameplay::Tutorial::Installers {

class TutorialInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    static constexpr int LEVEL_1_MAX = 1;
    static constexpr int LEVEL_2_PROGRESS = 2;
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class TutorialComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    static constexpr int RIPPLE_RING_POOL_MIN_COUNT = 5;
    static constexpr const char* MissingTemplateWarning = "TutorialComponentInstaller: ripple ring template is not assigned";

    TutorialComponentInstaller() = default;
    explicit TutorialComponentInstaller(Engine::TemplatePtr ringTemplate) : _rippleRingTemplate(std::move(ringTemplate)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

    Engine::TemplatePtr _rippleRingTemplate;
};

// The context as a template (an object named `name`, with the shipped ring template) and the keys it exposes.
Engine::TemplatePtr TutorialContextTemplate(const char* name = "TutorialContext");
void ExposeTutorialServices(Kovrin::Quillon::ServiceLocator::TemplateObjectContextInitializer& tutorialContext);

}  // namespace Lexaline::Gameplay::Tutorial::Installers
