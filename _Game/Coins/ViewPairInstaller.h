#pragma once
// The installer component of a coin screen's two views: it carries the template of the screen's own view and of its
// safe-area view, and registers each as the view source of its factory when its context installs. A screen derives
// its named installer from it (so the type registry keeps one name per screen) and inherits the constructors.

#include <utility>

#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/Views/ViewSourceRegistration.h"

namespace Lexaline::Coins::Parts {

template <class TViewFactory, class TSafeAreaViewFactory>
class ViewPairInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    ViewPairInstaller() = default;
    ViewPairInstaller(Engine::TemplatePtr view, Engine::TemplatePtr safeAreaView)
        : _view(std::move(view)), _safeAreaView(std::move(safeAreaView)) {}

    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override {
        Kovrin::Quillon::View::RegisterViewSource<TViewFactory>(context, _view);
        Kovrin::Quillon::View::RegisterViewSource<TSafeAreaViewFactory>(context, _safeAreaView);
    }

private:
    Engine::TemplatePtr _view, _safeAreaView;
};

}  // namespace Lexaline::Coins::Parts
