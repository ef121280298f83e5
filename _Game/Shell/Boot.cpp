/*
 * Gathers the start-up registrations in one sequence: SDK interface and admin templates, the admin
 * page builder, the game's root-context templates, the three scenes and finally the load hooks.
 */
#include "_Game/Shell/Boot.h"

#include "Engine/Ui/RectTransform.h"
#include "Quillon/Admin/QuillonAdminPanel.h"
#include "Quillon/Contexts/RootContextCreator.h"
#include "Tamber/AdminPanels/AdminTemplates.h"
#include "Tamber/AdminPanels/RootAdminPanel.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/Startup/Initializer.h"
#include "_Game/GameplaySession/GameplaySession.h"
#include "_Game/MainMenu/MainMenuScene.h"
#include "_Game/Utilities/SafeAreaInfo.h"
#include "_Game/_Context/RootContextTemplates.h"

namespace Lexaline::Shell {

using Kovrin::Quillon::ServiceLocator::RootContextCreator;

// The player argument is not read. The safe-area hook, for one, is added through the static
// Engine::Application, so the player being set up must already be the current one.
void RegisterBoot(Engine::Player& player) {
    (void)player;
    Kovrin::Tamber::Core::UIElements::RegisterBuiltInTemplates();
    // The SDK's admin overlay (shown in admin mode only), with the framework's admin page as one of its tabs.
    Kovrin::Tamber::Admin::AdminTemplates::RegisterBuiltInTemplates();
    // Only stored here; the page is built when the builder is called. The lambda captures nothing,
    // so it can outlive this call.
    Kovrin::Tamber::Admin::RootAdminPanel::FrameworkPageBuilder = [](Engine::GameObject* page) {
        Engine::RectTransform* rect = Engine::RectTransform::Create("QuillonPage", page);
        // Corner-to-corner anchors with a zero size delta make the page fill its parent at
        // whatever size that has.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        rect->GetGameObject()->AddComponent<Kovrin::Quillon::Admin::QuillonAdminPanel>();
    };
    Lexaline::Installers::RegisterRootContextTemplates();
    Launch::RegisterLaunchScene();
    MainMenu::RegisterMainMenuScene();
    GameplaySession::RegisterGameplayScene();
    Kovrin::Tamber::Core::Initializer::AddLoadHooks();
    RootContextCreator::AddLoadHook();
    Lexaline::Utilities::SafeAreaInfo::AddLoadHook();
}

}  // namespace Lexaline::Shell
