/*
 * Builds the service contexts of the hint feature and its tutorial and attaches them to a scene.
 * RegisterHintContexts registers two templates, each of which creates a game object carrying a
 * context and its installers, as siblings under the scene context's object. The installers fill
 * those contexts with services, and the Expose functions name the few that are offered outside
 * them.
 */
#include "_Game/HintGameplay/_Context/HintContexts.h"

#include <string>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Template.h"
#include "_Game/HintGameplay/Displacement/BoardToDeckDisplacer.h"
#include "_Game/HintGameplay/Logic/LogicRunner.h"
#include "_Game/HintGameplay/Press/HintButtonView.h"
#include "_Game/HintGameplay/Press/HintViewController.h"
#include "_Game/HintGameplay/Trail/HintTrailController.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/HintGameplay/Tutorial/HintTutorial.h"

namespace Lexaline::Gameplay::Hint {

namespace SL = Kovrin::Quillon::ServiceLocator;

namespace {

const Engine::TypeRegistrar<HintInstaller, SL::Installer> hintInstallerType{"Lexaline.Gameplay.Hint.HintInstaller",
                                                                            "Lexaline"};
const Engine::TypeRegistrar<HintComponentInstaller, SL::ComponentInstaller> hintComponentInstallerType{
    "Lexaline.Gameplay.Hint.HintComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

template <class TInstaller>
Engine::TemplatePtr ChildContext(const char* name) {
    // The template is only a recipe: object and context are made when it is instantiated. The
    // lambda keeps the bare pointer, so name must outlive the template, as a string literal does.
    return Engine::MakeTemplate(name, [name](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        object->AddComponent<SL::Context>(name)->AddInstaller<TInstaller>();
        return object;
    });
}

}  // namespace

Engine::TemplatePtr HintContextTemplate(const char* name) {
    return Engine::MakeTemplate(name, [name](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        auto* context = object->AddComponent<SL::Context>(name);
        context->AddInstaller<HintInstaller>();
        // This component installer is why the hint context isn't built with ChildContext: it
        // carries the view's template, which is created anew each time the context is
        // instantiated.
        context->ComponentInstallers().emplace_back(object->AddComponent<HintComponentInstaller>(View::CreateTemplate()));
        return object;
    });
}

Engine::TemplatePtr HintTutorialContextTemplate(const char* name) {
    return ChildContext<HintTutorial::HintTutorialInstaller>(name);
}

void ExposeHintServices(SL::TemplateObjectContextInitializer& hintContext) {
    // The tutorial's controller lives in the sibling context and asks for IHintLogicRunner, so its
    // rigged hint depends on this exposure. The view controller and the reveal animator are not
    // listed and stay internal.
    hintContext.Expose<IHintLogicRunner>().Expose<GameplayContracts::IBoardToDeckDisplacer>();
}

void ExposeHintTutorialServices(SL::TemplateObjectContextInitializer& tutorialContext) {
    tutorialContext.Expose<GameplayContracts::HintTutorial::IHintTutorialData>();
}

void HintInstaller::Install(SL::Context& context) {
    // The view controller and the logic runner are created with the context; the displacer and the
    // trail controller below wait until something asks for them.
    context.Register<ViewController>().FromNew().ToSelf().NonLazy();
    context.Register<LogicRunner>().FromNew().To<IHintLogicRunner>().NonLazy();
    context.Register<BoardToDeckDisplacer>().FromNew().To<GameplayContracts::IBoardToDeckDisplacer>();
    context.Register<HintTrailController>().FromNew().To<IHintRevealAnimator>();
}

void HintComponentInstaller::Install(SL::Context& context) {
    // Without a view template no view source is registered, while the services from HintInstaller
    // are unaffected.
    if (!_view) return;
    SL::RegisterFactory<View, ViewFactory>(context, _view).To<Kovrin::Quillon::View::IViewSource<IView>>();
}

void RegisterHintContexts(SL::Context& sceneContext) {
    Engine::GameObject* under = sceneContext.GetGameObject();
    ExposeHintServices(sceneContext.RegisterContext().FromTemplate(HintContextTemplate()).WithParent(under));
    ExposeHintTutorialServices(
        sceneContext.RegisterContext().FromTemplate(HintTutorialContextTemplate()).WithParent(under));
}

}  // namespace Lexaline::Gameplay::Hint
