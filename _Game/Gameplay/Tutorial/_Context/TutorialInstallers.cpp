/*
 * Sets up a service-locator context for the tutorial and decides which services go into it.
 * TutorialContextTemplate builds the object that carries the context and attaches both installers.
 * The plain installer then picks services by the stored progress, while the component installer
 * adds the ripple parts. ExposeTutorialServices separately names the keys offered outside the
 * context.
 */
#include "_Game/Gameplay/Tutorial/_Context/TutorialInstallers.h"

#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Pools/PoolRegistration.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Gameplay/Tutorial/Level2TutorialController.h"
#include "_Game/Gameplay/Tutorial/RippleEffect/PieceRipple.h"
#include "_Game/Gameplay/Tutorial/TutorialState.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::Tutorial::Installers {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

const Engine::TypeRegistrar<TutorialInstaller, SL::Installer> installerType{
    "Lexaline.Gameplay.Tutorial.Installers.TutorialInstaller", "Lexaline"};
const Engine::TypeRegistrar<TutorialComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.Gameplay.Tutorial.Installers.TutorialComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

}  // namespace

void TutorialInstaller::Install(SL::Context& context) {
    const int progress = Kovrin::Tamber::Core::UserData::GetProgress();
    if (progress <= LEVEL_1_MAX) {
        context.Register<TutorialStateProvider>().FromNew().To<GameplayContracts::ITutorialStateProvider>().NonLazy();
        context.Register<TutorialWordProvider>().FromNew().To<GameplayContracts::ITutorialWordProvider>().NonLazy();
    } else if (progress == LEVEL_2_PROGRESS) {
        // Registered without an interface key, and ExposeTutorialServices does not list it either.
        context.Register<Level2TutorialController>().FromNew().NonLazy();
    }
}

void TutorialComponentInstaller::Install(SL::Context& context) {
    // The check comes before both registrations, so the pool and the effect controller are
    // registered together or not at all.
    if (!_rippleRingTemplate) {
        Utilities::MyLog::LogWarning(MissingTemplateWarning);
        return;
    }
    SL::RegisterPool<RippleRing, RippleRingPool>(context, _rippleRingTemplate)
        .WithMinimumCount(RIPPLE_RING_POOL_MIN_COUNT)
        .NonLazy();
    context.Register<PieceRippleEffectController>().FromNew().NonLazy();
}

Engine::TemplatePtr TutorialContextTemplate(const char* name) {
    // The lambda copies the pointer, not the characters, so the string behind name must stay valid
    // for as long as the template can run it. The default argument is a literal and meets this.
    return Engine::MakeTemplate(name, [name](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        auto* context = object->AddComponent<SL::Context>(name);
        context->AddInstaller<TutorialInstaller>();
        // The ring template is made inside the lambda, so each run creates its own for the
        // installer.
        context->ComponentInstallers().emplace_back(
            object->AddComponent<TutorialComponentInstaller>(RippleRing::CreateTemplate()));
        return object;
    });
}

void ExposeTutorialServices(SL::TemplateObjectContextInitializer& tutorialContext) {
    tutorialContext.Expose<GameplayContracts::ITutorialStateProvider>()
        .Expose<GameplayContracts::ITutorialWordProvider>()
        .Expose<PieceRippleEffectController>();
}

}  // namespace Lexaline::Gameplay::Tutorial::Installers
