/*
 * Binds the settings popups' controllers and views into a service locator context, and wraps both
 * steps in a child context template. SettingsInstaller, a plain object, binds the controllers;
 * SettingsComponentInstaller, a component that carries the view templates, binds the camera and
 * the view factories. Controllers and views meet through the IView interfaces, so a new popup
 * needs an entry in both installers.
 */
#include "_Game/Settings/_Context/SettingsInstallers.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Ui/Camera.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/Context.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Settings/Background/Background.h"
#include "_Game/Settings/Gameplay/GameplaySettings.h"
#include "_Game/Settings/MainMenu/MainMenuSettings.h"
#include "_Game/Settings/Support/Support.h"

namespace Lexaline::Settings {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Kovrin::Quillon::View::IViewSource;

const Engine::TypeRegistrar<SettingsInstaller, SL::Installer> installerType{"Lexaline.Settings.SettingsInstaller",
                                                                            "Lexaline"};
const Engine::TypeRegistrar<SettingsComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.Settings.SettingsComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

}  // namespace

void SettingsInstaller::Install(SL::Context& context) {
    context.Register<Background::ViewController>().ToSelf().FromNew();
    // Two controllers are bound as ISettingsViewer, so the id is what tells the home popup from
    // the level popup; ISupportViewer below has a single binding and needs none.
    context.Register<MainMenu::ViewController>().ToSelf().To<ISettingsViewer>(SettingsViewerIds::MAIN_MENU).FromNew();
    context.Register<MainMenu::SafeArea::ViewController>().ToSelf().FromNew();
    context.Register<Gameplay::ViewController>().ToSelf().To<ISettingsViewer>(SettingsViewerIds::GAMEPLAY).FromNew();
    context.Register<Support::ViewController>().ToSelf().To<ISupportViewer>().FromNew();
    // Support::ViewController takes this controller by its concrete type in its Resolve, so it
    // depends on the ToSelf binding.
    context.Register<Support::SafeArea::ViewController>().ToSelf().FromNew();
}

void SettingsComponentInstaller::Install(SL::Context& context) {
    // Camera::Main() is read while the installer runs, so the binding holds the camera that is
    // main at that moment.
    context.Register<Engine::Camera>().FromInstance(Engine::Camera::Main());
    SL::RegisterFactory<Background::View, Background::ViewFactory>(context, _templates.background)
        .To<IViewSource<Background::IView>>();
    SL::RegisterFactory<MainMenu::View, MainMenu::ViewFactory>(context, _templates.mainMenuSettings)
        .To<IViewSource<MainMenu::IView>>();
    SL::RegisterFactory<MainMenu::SafeArea::View, MainMenu::SafeArea::ViewFactory>(context, _templates.mainMenuSafeArea)
        .To<IViewSource<MainMenu::SafeArea::IView>>();
    SL::RegisterFactory<Gameplay::View, Gameplay::ViewFactory>(context, _templates.gameplaySettings)
        .To<IViewSource<Gameplay::IView>>();
    SL::RegisterFactory<Support::View, Support::ViewFactory>(context, _templates.support)
        .To<IViewSource<Support::IView>>();
    SL::RegisterFactory<Support::SafeArea::View, Support::SafeArea::ViewFactory>(context, _templates.supportSafeArea)
        .To<IViewSource<Support::SafeArea::IView>>();
}

Engine::TemplatePtr SettingsContextTemplate(const std::string& name) {
    return Coins::Parts::ChildContext(name, SettingsSortingOrder, [](Engine::GameObject& object, SL::Context& context) {
        context.AddInstaller<SettingsInstaller>();
        // This installer is a component, so it is added to the context's object, and the resulting
        // pointer goes into the context's separate list of component installers.
        context.ComponentInstallers().emplace_back(
            object.AddComponent<SettingsComponentInstaller>(SettingsComponentInstaller::ShippedTemplates()));
    });
}

}  // namespace Lexaline::Settings
