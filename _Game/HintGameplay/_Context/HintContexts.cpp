#include "_Game/HintGameplay/_Context/HintContexts.h"

#include <string>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Template.h"
#include "_Game/HintGameplay/Displacement/BoardToDeckDisplacer.h"
#include "_Game/HintGameplay/Logic/LogicRunner.h"
#include "_Game/HintGameplay/Tutorial/HintTutorial.h"

namespace Lexaline::Gameplay::Hint {

namespace SL = Kovrin::Quillon::ServiceLocator;

namespace {

const Engine::TypeRegistrar<HintInstaller, SL::Installer> hintInstallerType{"Lexaline.Gameplay.Hint.HintInstaller",
                                                                            "Lexaline"};

template <class TInstaller>
Engine::TemplatePtr ChildContext(const char* name) {
    return Engine::MakeTemplate(name, [name](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        object->AddComponent<SL::Context>(name)->AddInstaller<TInstaller>();
        return object;
    });
}

}  // namespace

void HintInstaller::Install(SL::Context& context) {
    context.Register<BoardToDeckDisplacer>().FromNew().To<GameplayContracts::IBoardToDeckDisplacer>();
    context.Register<LogicRunner>().FromNew().To<IHintLogicRunner>().NonLazy();
}

void RegisterHintContexts(SL::Context& sceneContext) {
    Engine::GameObject* under = sceneContext.GetGameObject();
    sceneContext.RegisterContext()
        .FromTemplate(ChildContext<HintInstaller>("HintContext"))
        .WithParent(under)
        .Expose<IHintLogicRunner>()
        .Expose<GameplayContracts::IBoardToDeckDisplacer>();
    sceneContext.RegisterContext()
        .FromTemplate(ChildContext<HintTutorial::HintTutorialInstaller>("HintTutorialContext"))
        .WithParent(under)
        .Expose<GameplayContracts::HintTutorial::IHintTutorialData>();
}

}  // namespace Lexaline::Gameplay::Hint
