#include "_Game/Shell/Boot.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/Contexts/RootContextCreator.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/Startup/Initializer.h"
#include "_Game/Utilities/SafeAreaInfo.h"
#include "_Game/_Context/Installers/ContextAssets.h"
#include "_Game/_Context/RootContextTemplates.h"

namespace Lexaline::Shell {

namespace {

using Kovrin::Quillon::ServiceLocator::BoundContext;
using Kovrin::Quillon::ServiceLocator::Context;
using Kovrin::Quillon::ServiceLocator::RootContextCreator;
using Kovrin::Quillon::ServiceLocator::SceneContextCreator;

const Engine::TypeRegistrar<LaunchController, Engine::Component> launchControllerType{
    "Lexaline.Shell.LaunchController", "Lexaline", Engine::TypeFlags::Component};

void BuildLaunchScene(const Engine::Scene&) {
    Engine::GameObject* root = Engine::GameObject::Create("LaunchController");
    root->AddComponent<LaunchController>();
}

}  // namespace

void LaunchController::Update() {
    if (_sceneContextBuilt || Kovrin::Tamber::Core::Initializer::LoaderHoldRequired()) return;
    _sceneContextBuilt = true;
    GetGameObject()->AddComponent<SceneContextCreator>(Engine::Resources::LoadTemplate(LaunchContextTemplateName),
                                                       BoundContext::Project);
}

void RegisterBoot(Engine::Player& player) {
    (void)player;
    Kovrin::Tamber::Core::UIElements::RegisterBuiltInTemplates();
    Lexaline::Installers::RegisterRootContextTemplates();
    Engine::Resources::RegisterTemplate(LaunchContextTemplateName, [](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(LaunchContextTemplateName, parent);
        Context* context = object->AddComponent<Context>();
        context->AssetInstallers() = Lexaline::Installers::ContextAssets::Create(LaunchContextTemplateName);
        return object;
    });
    Engine::SceneManager::RegisterScene(LaunchSceneName, &BuildLaunchScene);
    Kovrin::Tamber::Core::Initializer::AddLoadHooks();
    RootContextCreator::AddLoadHook();
    Lexaline::Utilities::SafeAreaInfo::AddLoadHook();
}

}  // namespace Lexaline::Shell
