#pragma once
// The select transition layer's own child context: SelectTransitionViewController opens the layer forced (queue
// priority 0) as soon as its context is built, so the layer exists from then on; it has no safe area, no fade and is
// not moved by the banner, and its build does nothing. SelectTransitionViewFactory spawns the layer's template under
// the viewer and destroys it again. SelectTransitionInstaller registers the controller (new, non-lazy);
// SelectTransitionComponentInstaller registers the factory of its `_view` template as the layer's view source.
//
// SelectTransitionViewTemplate() is the layer: a full-screen rectangle with a canvas group (alpha 0, not blocking input)
// and a hidden, centred "CardContainer"; the view's durations are injected from the context. Main thread.

#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/MetaWidgets/SelectTransitionView.h"

namespace Lexaline::Meta::Popup {

class SelectTransitionViewFactory : public Kovrin::Quillon::View::ViewFactory<SelectTransitionView, SelectTransitionView> {
};

class SelectTransitionViewController : public Kovrin::Quillon::View::ViewController<SelectTransitionView>,
                                       public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }

    SelectTransitionView* TransitionView() const { return view(); }
    void Build() override {}
    void Initialize() override { Open(true, 0); }
};

// The layer as the place popup's template holds it.
Engine::TemplatePtr SelectTransitionViewTemplate();

}  // namespace Lexaline::Meta::Popup

namespace Lexaline::Meta::Popup::Installers {

class SelectTransitionInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class SelectTransitionComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    SelectTransitionComponentInstaller() = default;
    explicit SelectTransitionComponentInstaller(Engine::TemplatePtr view) : _view(std::move(view)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

private:
    Engine::TemplatePtr _view;
};

}  // namespace Lexaline::Meta::Popup::Installers
