#pragma once
// The admin panel's tabs. The main page (the home page) shows while no tab page is open; a tab button opens its page
// (hiding the main page and every other tab page, and colouring the buttons) or, when its page is open, closes it and
// brings the main page back. The tabs: ads (MonetizationAdminPanel), remote config (the override page), the
// framework's admin page, development monitoring (its button shows only on phones or the editor, and only in the
// editor or a debug build, so never on Linux) and the game's own admin panel (only when the developer settings name
// a template; made on first use under the game content object and scaled to 1080 units wide). A console button shows
// the debug console above the panel. Every scene load hides the panel. Tabs and pages sit in the device safe area
// above the bottom strip (DuzSafeAreaAdjuster).
//
// The framework's page is made by a hook that the layer above sets (the SDK does not know the framework).
//
//   RootAdminPanel* root = RootAdminPanel::Build(panelObject);   // what the "TamberAdminPanel" template does

#include <functional>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/SceneManager.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Kovrin::Tamber::Admin {

class RootAdminPanel : public Engine::Component {
public:
    static constexpr Engine::Color _ActiveColor{0.755f, 0.763f, 0.782f, 1};
    static constexpr Engine::Color _InactiveColor{0.51f, 0.506f, 0.514f, 1};

    // Fills the framework tab's page (set by the layer that knows the framework); unset, the tab is removed.
    static inline std::function<void(Engine::GameObject* page)> FrameworkPageBuilder;

    // Builds the whole panel under `root` (made inactive by the caller) and returns its root component.
    static RootAdminPanel* Build(Engine::GameObject* root);

    enum class Tab { Ads, RemoteConfig, Framework, Monitoring, Game };

    // A tab button's click.
    void OnTabClicked(Tab tab);
    void OnDebugConsoleClicked();

    Engine::GameObject* MainPage() const { return _mainPage; }
    Engine::GameObject* Page(Tab tab) const;
    Engine::Button* TabButton(Tab tab) const;
    Engine::Button* DebugConsoleButton() const { return _consoleButton; }
    // The game's admin panel once made.
    Engine::GameObject* GameAdminPanel() const { return _gameAdminPanel.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct TabParts {
        Engine::WeakHandle<Engine::GameObject> page;
        Engine::WeakHandle<Engine::Button> button;
    };
    void OnSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode mode);
    void SetUpMonitoringTab();
    void CreateGameAdminPanel();

    Engine::GameObject* _mainPage = nullptr;
    Engine::GameObject* _gameContent = nullptr;
    Engine::Button* _consoleButton = nullptr;
    TabParts _tabs[5];
    Engine::WeakHandle<Engine::GameObject> _gameAdminPanel;
    Engine::Notification<const Engine::Scene&, Engine::LoadSceneMode>::Listener _sceneListener;
};

}  // namespace Kovrin::Tamber::Admin
