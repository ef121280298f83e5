#pragma once
// The settings feature context, built in code. The home scene and the level's interface each create one.
//
// SettingsInstaller registers, all lazy and made new: the background controller; the home settings controller, also
// as ISettingsViewer "MainMenu"; its close overlay; the level's settings controller, also as ISettingsViewer
// "Gameplay"; the support topics' controller, also as ISupportViewer; its close overlay. SettingsComponentInstaller
// registers the scene's main camera, then one view factory per view template (each also as the IViewSource of its
// view): background, home settings, home settings' overlay, level settings, support, support's overlay.
//
// SettingsContextTemplate(name) is the feature's child context on an object of its own with a viewer at
// SettingsSortingOrder (above the home interface and the level's top bar, under the first-run welcome). Main thread.

#include <string>

#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Installer.h"

namespace Lexaline::Settings {

inline constexpr short SettingsSortingOrder = 26;

class SettingsInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class SettingsComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    struct Templates {
        Engine::TemplatePtr background;
        Engine::TemplatePtr mainMenuSettings;
        Engine::TemplatePtr mainMenuSafeArea;
        Engine::TemplatePtr gameplaySettings;
        Engine::TemplatePtr support;
        Engine::TemplatePtr supportSafeArea;
    };

    SettingsComponentInstaller() = default;
    explicit SettingsComponentInstaller(Templates templates) : _templates(std::move(templates)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

    // The shipped view templates.
    static Templates ShippedTemplates();

private:
    Templates _templates;
};

Engine::TemplatePtr SettingsContextTemplate(const std::string& name);

}  // namespace Lexaline::Settings
