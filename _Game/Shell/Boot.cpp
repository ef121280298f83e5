#include "_Game/Shell/Boot.h"

#include "Quillon/Contexts/RootContextCreator.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/Startup/Initializer.h"
#include "_Game/GameplaySession/GameplaySession.h"
#include "_Game/MainMenu/MainMenuScene.h"
#include "_Game/Utilities/SafeAreaInfo.h"
#include "_Game/_Context/RootContextTemplates.h"

namespace Lexaline::Shell {

using Kovrin::Quillon::ServiceLocator::RootContextCreator;

void RegisterBoot(Engine::Player& player) {
    (void)player;
    Kovrin::Tamber::Core::UIElements::RegisterBuiltInTemplates();
    Lexaline::Installers::RegisterRootContextTemplates();
    Launch::RegisterLaunchScene();
    MainMenu::RegisterMainMenuScene();
    GameplaySession::RegisterGameplayScene();
    Kovrin::Tamber::Core::Initializer::AddLoadHooks();
    RootContextCreator::AddLoadHook();
    Lexaline::Utilities::SafeAreaInfo::AddLoadHook();
}

}  // namespace Lexaline::Shell
