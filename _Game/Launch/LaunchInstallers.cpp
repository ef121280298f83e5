/*
 * Tells the launch context what to build: the two services from one installer, the camera and the
 * view factory from the other. The view controller gets its view through the IViewSource<IView>
 * binding made by the component installer, so both installers belong in the same context.
 */
#include "_Game/Launch/LaunchInstallers.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Ui/Camera.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/Context.h"
#include "_Game/Launch/LaunchController.h"

namespace Lexaline::Launch {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

// Namespace-scope objects, so both installer types are registered by name during static
// initialisation.
const Engine::TypeRegistrar<LaunchInstaller, SL::Installer> launchInstallerType{"Lexaline.Launch.LaunchInstaller",
                                                                                "Lexaline"};
const Engine::TypeRegistrar<LaunchComponentInstaller, SL::ComponentInstaller> launchComponentInstallerType{
    "Lexaline.Launch.LaunchComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

}  // namespace

void LaunchInstaller::Install(SL::Context& context) {
    context.Register<ViewController>().FromNew().NonLazy();
    context.Register<Controller>().FromNew().NonLazy();
}

void LaunchComponentInstaller::Install(SL::Context& context) {
    // Camera::Main() is read at install time, so the main camera must exist before the context
    // installs.
    context.Register<Engine::Camera>().FromInstance(Engine::Camera::Main());
    SL::RegisterFactory<View, ViewFactory>(context, launchViewTemplate)
        .NonLazy()
        .To<Kovrin::Quillon::View::IViewSource<IView>>();
}

}  // namespace Lexaline::Launch
