#pragma once
// The launch scene's installers. LaunchInstaller binds ViewController and Controller (new, non-lazy; the view
// controller first, so its view is open before the controller's routine starts). LaunchComponentInstaller, on the
// context's object, binds the main camera and the launch view's factory from its view template under
// IViewSource<IView>.

#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/Launch/LaunchView.h"

namespace Lexaline::Launch {

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class LaunchInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class LaunchComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    LaunchComponentInstaller() = default;
    explicit LaunchComponentInstaller(Engine::TemplatePtr viewTemplate) : launchViewTemplate(std::move(viewTemplate)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

    // The editor field: the launch view template.
    Engine::TemplatePtr launchViewTemplate;
};

}  // namespace Lexaline::Launch
