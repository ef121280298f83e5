#pragma once
// The admin overlay as far as the framework needs it: a canvas above everything (1080 units wide) with a main page,
// the framework tab (a button that shows the framework's admin page and hides the main page, or the reverse; hidden
// while nothing is registered) and the pin strip along the bottom. The SDK's own admin pages take the main page's
// place once the admin mode's subsystem is built.
//
//   AdminOverlay* overlay = AdminOverlay::Create(true);   // kept across scene loads; true: the framework page shows

#include "Engine/Runtime/Component.h"
#include "Engine/Widgets/Button.h"
#include "Quillon/Admin/PinnedAdminValues.h"
#include "Quillon/Admin/QuillonAdminPanel.h"

namespace Kovrin::Quillon::Admin {

class AdminOverlay : public Engine::Component {
public:
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;

    static AdminOverlay* Create(bool showFrameworkPage);

    // The framework tab's action.
    void OnButtonClickToggleQLPanel();

    QuillonAdminPanel* Panel() const { return _panel; }
    PinnedAdminValues* Strip() const { return _strip; }
    Engine::Button* FrameworkTab() const { return _qlButton; }
    Engine::GameObject* MainPanel() const { return _mainPanel; }
    Engine::GameObject* FrameworkPanel() const { return _qlPanel; }

private:
    Engine::GameObject* _mainPanel = nullptr;
    Engine::GameObject* _qlPanel = nullptr;
    Engine::Button* _qlButton = nullptr;
    QuillonAdminPanel* _panel = nullptr;
    PinnedAdminValues* _strip = nullptr;
};

}  // namespace Kovrin::Quillon::Admin
