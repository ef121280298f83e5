#pragma once
// The progressive event popup's controllers, in the home screen's event-popup context, which exposes the popup
// opener to the home scene.
//
// ViewController is the IProgressiveEventPopupOpener (it opens forced, only while the event is active) and the
// popup's time provider. The build registers the popup (ProgressiveEvent), opens the close/info layer, shows the
// ladder (rows rebuilt, scrolled to the active row, the visible rows entering one after another) and the header, and
// starts the timer. While open, a progress change rebuilds the rows and the header; a cycle reset closes the popup.
// Closing closes the layer (and an open info popup) and releases the registration.
//
// SafeArea::ViewController is the close/info layer: the close button and the back key ask the popup to close; the
// info button (once at a time) makes both buttons non-interactable, stores "progressive_event_info_seen", hides the
// tooltip shown until then and opens the info popup; its closing gives the buttons back unless the layer itself is
// closing. Info::ViewController opens the info popup (ProgressiveEventInfo) with its own close layer; a tint tap, its
// close button, its back key and the popup's closing all end in one close and one closed callback. The back key goes
// to the most recently opened of the two (OpenedPopups). The three are the shared info popup controllers
// (InfoPopupControllers.h) over this popup's view contracts. Main thread.

#include <optional>
#include <string>

#include "Engine/Core/Callback.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextInitializer.h"
#include "Quillon/ServiceLocator/FunctionInstaller.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lazy.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "Quillon/Views/ViewSourceRegistration.h"
#include "_Game/InfoPopup/InfoPopupControllers.h"
#include "_Game/ProgressiveEventBar/Bar.h"
#include "_Game/ProgressiveEventPopup/PopupContracts.h"

namespace Lexaline::ProgressiveEvent::Popup {

namespace Info::SafeArea {
using ViewController = ::Lexaline::InfoPopup::CloseLayerController<IView>;
}  // namespace Info::SafeArea

namespace Info {
using ViewController =
    ::Lexaline::InfoPopup::InfoPopupController<IView, SafeArea::ViewController, ProgressiveEventInfoAnimationConstants>;
}  // namespace Info

namespace SafeArea {
using ViewController = ::Lexaline::InfoPopup::InfoButtonLayerController<
    IView, Info::ViewController, ProgressiveEventInfoAnimationConstants, INFO_SEEN_KEY>;
}  // namespace SafeArea

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public IProgressiveEventPopupOpener,
                       public Contracts::IProgressiveEventTimeProvider,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_data);
        in(_safeAreaViewController);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }
    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }

    void OpenPopup() override;
    std::string TimerText() const override { return EventTimeLeft::TimerText(_data); }
    bool IsTimerExpired() const override { return EventTimeLeft::IsTimerExpired(_data); }
    bool IsTimerCompact() const override { return EventTimeLeft::IsTimerCompact(_data); }

    void Initialize() override;
    void Dismiss() override;
    void Build() override;

private:
    bool IsOpened() const;
    void UpdateMissionList();
    void UpdateProgressBar();
    void OnProgressChanged();
    void OnCycleReset();
    void HandleCloseClicked() { Close(); }
    void ViewUnsubscribe();

    IProgressiveEventData* _data = nullptr;
    Kovrin::Quillon::ServiceLocator::Lazy<SafeArea::ViewController> _safeAreaViewController;
    bool _followsData = false;
};

// Registers the four controllers, the popup's non-lazy and also as the IProgressiveEventPopupOpener and the
// IProgressiveEventTimeProvider of the context.
class ProgressiveEventPopupInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

// Registers the four view sources it was given (IViewSource of each view contract).
class ProgressiveEventPopupComponentInstaller
    : public Kovrin::Quillon::ServiceLocator::FunctionInstallerOf<Kovrin::Quillon::ServiceLocator::ComponentInstaller> {
public:
    using ViewSources = Function;
    using FunctionInstallerOf::FunctionInstallerOf;
};

// Each opening spawns a fresh view from its template under the given parent; Despawn destroys the view's object.
template <class TContract, class TView>
class ViewFactory : public Kovrin::Quillon::View::ViewFactory<TContract, TView> {};

template <class TView, class TSafeAreaView, class TInfoView, class TInfoSafeAreaView>
ProgressiveEventPopupComponentInstaller::ViewSources ViewSourcesOf(Engine::TemplatePtr view,
                                                                   Engine::TemplatePtr safeAreaView,
                                                                   Engine::TemplatePtr infoView,
                                                                   Engine::TemplatePtr infoSafeAreaView) {
    return [=](Kovrin::Quillon::ServiceLocator::Context& context) {
        using Kovrin::Quillon::View::RegisterViewSource;
        RegisterViewSource<ViewFactory<IView, TView>>(context, view);
        RegisterViewSource<ViewFactory<SafeArea::IView, TSafeAreaView>>(context, safeAreaView);
        RegisterViewSource<ViewFactory<Info::IView, TInfoView>>(context, infoView);
        RegisterViewSource<ViewFactory<Info::SafeArea::IView, TInfoSafeAreaView>>(context, infoSafeAreaView);
    };
}

// The popup's child context: both installers and the given view sources, on a viewer of its own at `sortingOrder`.
// ExposeProgressiveEventPopupServices exposes the IProgressiveEventPopupOpener to the scene.
// Over the home interface's widgets and the start button (20), under the new-levels popup and the settings.
inline constexpr short ProgressiveEventPopupSortingOrder = 24;
Engine::TemplatePtr ProgressiveEventPopupContextTemplate(const std::string& name,
                                                         ProgressiveEventPopupComponentInstaller::ViewSources views,
                                                         std::optional<short> sortingOrder = ProgressiveEventPopupSortingOrder);
void ExposeProgressiveEventPopupServices(Kovrin::Quillon::ServiceLocator::TemplateObjectContextInitializer& context);

}  // namespace Lexaline::ProgressiveEvent::Popup
