/*
 * Drives the rate-us popup and, after a "No", the feedback popup that replaces it. Controller
 * supplies the target level and the record of past openings, and its Initialize must have run
 * before ViewController decides in its own whether to open. Both popups follow one cycle: Build
 * subscribes to the view and opens the bar, an answer or close request starts the bar's fade-out,
 * and ViewUnsubscribe undoes what Build did. The home interface is hidden by a cover per popup, so
 * each Hide needs a Show from the same controller.
 */
#include "_Game/MainMenu/RateUs/RateUs.h"

#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/Views/ViewSourceRegistration.h"
#include "Tamber/HelpCenter/HelpCenter.h"
#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/Tools/NativeServices.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Economy/EconomySupport.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "_Game/MainMenu/RateUs/RateUsViews.h"
#include "_Game/MainMenuContracts/MainMenuUiCover.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::MainMenu::RateUs {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Core::OpenedPopups;
using Core::PopupNames;
using Economy::EconomySupport;
using Utilities::MyLog;

// Nothing here reads these four constants; they exist for the registration that their construction
// performs during static initialisation.
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.MainMenu.RateUs.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<FeedbackView, Engine::Component> feedbackViewType{"Lexaline.MainMenu.RateUs.FeedbackView",
                                                                              "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<RateUsInstaller, SL::Installer> installerType{"Lexaline.MainMenu.RateUs.RateUsInstaller",
                                                                          "Lexaline"};
const Engine::TypeRegistrar<RateUsComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.MainMenu.RateUs.RateUsComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

}  // namespace

// ---- controller ----

void Controller::Initialize() {
    _saveableData.Load();
    // Set before the fetch callback is registered, so that a remote value delivered by it is never
    // overwritten by the built-in one.
    _config = OfferBar::ReadLocalConfig<Config>(CONFIG_PATH);
    EconomySupport::RunAtFetchEnd(ENGINE_CALLBACK(this, Controller, OnFetchComplete));
}

void Controller::OnFetchComplete() {
    // Replaces the whole record. The target is compared with the level only in
    // ViewController::Initialize, so a value arriving after that opens nothing until the check
    // runs again.
    _config = OfferBar::ReadRemoteConfig<Config>(Kovrin::Tamber::Core::RC::rateus_config, CONFIG_PATH);
}

void Controller::Dismiss() { EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Controller, OnFetchComplete)); }

// ---- rate-us popup ----

ViewController::~ViewController() { Dismiss(); }

void ViewController::Initialize() {
    // Followed before the level check, because the branch that opens the popup returns early and
    // the signal must be heard on both paths.
    _adminForceOpen = SL::ScopedFollow::Event<GlobalSignals::MainMenu::RateUsAdminForceOpen>(
        this, ENGINE_CALLBACK(this, ViewController, OnAdminForceOpen), 0);
    const int level = _controller->CurrentLevel();
    const int target = _controller->TargetLevel();
    // With target 10, level 12 opens the popup and records 10; at level 13 the record stops it,
    // and a new target of 20 waits for level 20. The test for a negative target is needed because
    // any level would pass a comparison with -1.
    if (target >= 0 && level >= target && !_controller->WasShownAt(target)) {
        MyLog::Log("[RateUs] Showing at level " + std::to_string(level) + " (target: " + std::to_string(target) + ")");
        _controller->MarkShownAt(target);
        OpenPopup();
        return;
    }
    MyLog::Log("[RateUs] No target level to show for current level " + std::to_string(level) + " - skipping");
}

void ViewController::Dismiss() {
    // The destructor calls Dismiss too, so it must bear running twice and let no exception out;
    // resetting an already empty _alive does nothing.
    try {
        _adminForceOpen.Reset();
        // Expires the weak pointer held by a running "No" transition, whose completion then leaves
        // this object alone.
        _alive.reset();
    } catch (...) {
    }
}

void ViewController::OnAdminForceOpen() {
    if (isOpen()) return;
    MyLog::Log("[RateUs Admin] Force-open requested.");
    OpenPopup();
}

void ViewController::OpenPopup() {
    Open(true, 0);
    if (IView* shown = view()) shown->OnOpen();
}

void ViewController::Build() {
    UI::MainMenuUiCover::Hide(this, _animationConstants->MainMenuFadeOutDuration());
    if (IView* shown = view()) {
        shown->OnYesClicked().Add(ENGINE_CALLBACK(this, ViewController, OnYesClickedHandler));
        shown->OnNoClicked().Add(ENGINE_CALLBACK(this, ViewController, OnNoClickedHandler));
    }
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, ViewUnsubscribe));
    // Lets ViewUnsubscribe act once per Build, though both the "No" handler and the start of
    // closing can lead to it.
    _subscribed = true;
    // Subscribed before the bar opens, so no close request goes unheard.
    _safeAreaViewController->OnCloseRequested.Add(ENGINE_CALLBACK(this, ViewController, OnCloseClickedHandler));
    _safeAreaViewController->Open(false, 0);
    // BeginFadeOut and Close on _safeArea do nothing until this marks the bar as open.
    _safeArea.Opened();
    _safeAreaViewController->PlayOpenFade();
}

void ViewController::ViewUnsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, ViewUnsubscribe));
    if (_keepMainMenuHiddenOnClose) {
        // The feedback popup takes the home interface over once it opens.
    } else {
        // Answers the Hide in Build. After a "No" it is left to OnCloseTransitionEnded, so the
        // home interface does not reappear between the two popups.
        UI::MainMenuUiCover::Show(this, _animationConstants->MainMenuFadeInDuration());
    }
    if (IView* shown = view()) {
        shown->OnYesClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnYesClickedHandler));
        shown->OnNoClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnNoClickedHandler));
    }
    _safeAreaViewController->OnCloseRequested.Remove(ENGINE_CALLBACK(this, ViewController, OnCloseClickedHandler));
    // A bar that is already fading is closed by its fade's completion; closing it here would cut
    // the fade short.
    if (!_safeArea.IsClosing()) _safeArea.Close(*_safeAreaViewController);
}

void ViewController::OnYesClickedHandler() {
    Kovrin::Tamber::Tools::InAppRating::Request();
    // Must come before Close: when closing starts, ViewUnsubscribe runs and shuts the bar at once
    // unless it is already marked as fading. The other handlers keep the same order.
    _safeArea.BeginFadeOut(*_safeAreaViewController);
    Close();
}

void ViewController::OnNoClickedHandler() {
    // Set before ViewUnsubscribe, which reads it to decide whether to show the home interface.
    _keepMainMenuHiddenOnClose = true;
    _safeArea.BeginFadeOut(*_safeAreaViewController);
    // Called directly because the popup does not start closing until its transition has ended;
    // meanwhile a second tap on either answer must find no handler.
    ViewUnsubscribe();
    std::weak_ptr<const int> alive = _alive;
    if (IView* shown = view()) {
        shown->PlayCloseTransition([this, alive] {
            if (!alive.expired()) OnCloseTransitionEnded();
        });
    }
}

void ViewController::OnCloseTransitionEnded() {
    // Comes first so that the feedback popup takes its own cover while this one is still held; in
    // the reverse order there would be a moment with no cover.
    _feedbackViewController->OpenViewFromTransition();
    // The feedback popup now covers the home interface: this popup's cover is given back without showing it.
    _keepMainMenuHiddenOnClose = false;
    UI::MainMenuUiCover::Show(this, _animationConstants->MainMenuFadeInDuration());
    // ViewUnsubscribe has already left OnStartedClosing, so this closing does not run it again.
    CloseImmediately();
}

void ViewController::OnCloseClickedHandler() {
    // Unlisted before the fades begin, so the registry stops granting the back key to a popup that
    // is on its way out.
    OpenedPopups::PopupClosed(PopupNames::RateUs);
    _safeArea.BeginFadeOut(*_safeAreaViewController);
    Close();
}

// ---- feedback popup ----

void FeedbackViewController::OpenView() {
    // Set before Open, since Build hands the flag to the bar and ViewUnsubscribe later uses it to
    // decide whether a cover must be given back.
    _openFromTransition = false;
    Open(true, 0);
    if (FeedbackIView* shown = view()) shown->OnOpen();
}

void FeedbackViewController::OpenViewFromTransition() {
    _openFromTransition = true;
    UI::MainMenuUiCover::Hide(this, _animationConstants->MainMenuFadeOutDuration());
    Open(true, 0);
    if (FeedbackIView* shown = view()) shown->OnOpenFromTransition();
}

void FeedbackViewController::Build() {
    if (FeedbackIView* shown = view()) {
        shown->OnMailClicked().Add(ENGINE_CALLBACK(this, FeedbackViewController, OnMailClickedHandler));
    }
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, FeedbackViewController, ViewUnsubscribe));
    _feedbackSafeAreaViewController->OnCloseRequested.Add(
        ENGINE_CALLBACK(this, FeedbackViewController, OnCloseClickedHandler));
    _feedbackSafeAreaViewController->Open(false, 0);
    _safeArea.Opened();
    _feedbackSafeAreaViewController->PlayOpenFade(_openFromTransition);
}

void FeedbackViewController::ViewUnsubscribe() {
    if (viewOperator()) {
        viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, FeedbackViewController, ViewUnsubscribe));
    }
    if (FeedbackIView* shown = view()) {
        shown->OnMailClicked().Remove(ENGINE_CALLBACK(this, FeedbackViewController, OnMailClickedHandler));
    }
    _feedbackSafeAreaViewController->OnCloseRequested.Remove(
        ENGINE_CALLBACK(this, FeedbackViewController, OnCloseClickedHandler));
    if (!_safeArea.IsClosing()) _safeArea.Close(*_feedbackSafeAreaViewController);
    // Only the transition path called Hide, so only it calls Show; clearing the flag keeps a
    // repeated call from showing twice.
    if (_openFromTransition) {
        _openFromTransition = false;
        UI::MainMenuUiCover::Show(this, _animationConstants->MainMenuFadeInDuration());
    }
}

void FeedbackViewController::OnMailClickedHandler() {
    // Read once, so the mail body and the "L:" line carry the same number: progress 42 gives
    // "[Level: 42]" and "L:" with 42.
    const std::string progress = std::to_string(Kovrin::Tamber::Core::UserData::GetProgress());
    const std::string body =
        Core::LocalizationController::GetLocalizedText(KEY_BODY_FEEDBACK) + "\n\n[Level: " + progress + "]";
    const std::vector<Kovrin::Tamber::Support::MailInfo> extra{{"L:", progress}, {"R:", TAG_RATEUS_FEEDBACK}};
    Kovrin::Tamber::Support::HelpCenter::GetSupport(body, extra);
    _safeArea.BeginFadeOut(*_feedbackSafeAreaViewController);
    Close();
}

void FeedbackViewController::OnCloseClickedHandler() {
    OpenedPopups::PopupClosed(PopupNames::RateUsFeedback);
    _safeArea.BeginFadeOut(*_feedbackSafeAreaViewController);
    Close();
}

// ---- installers and the context ----

void RateUsInstaller::Install(SL::Context& context) {
    // The first two are created without being asked for, because their Initialize must run at the
    // scene's start; the popup and bars below are reached through Lazy handles.
    context.Register<Controller>().ToSelf().FromNew().NonLazy();
    context.Register<ViewController>().ToSelf().FromNew().NonLazy();
    context.Register<FeedbackViewController>().ToSelf().FromNew();
    context.Register<SafeArea::ViewController>().ToSelf().FromNew();
    context.Register<FeedbackSafeArea::ViewController>().ToSelf().FromNew();
}

void RateUsComponentInstaller::Install(SL::Context& context) {
    using Kovrin::Quillon::View::RegisterViewSource;
    RegisterViewSource<ViewFactory>(context, _templates.rateUsView);
    RegisterViewSource<FeedbackViewFactory>(context, _templates.feedbackView);
    RegisterViewSource<SafeArea::ViewFactory>(context, _templates.safeAreaView);
    RegisterViewSource<FeedbackSafeArea::ViewFactory>(context, _templates.feedbackSafeAreaView);
}

Engine::TemplatePtr RateUsContextTemplate(const std::string& name, short sortingOrder) {
    return Coins::Parts::ChildContext(name, sortingOrder, [](Engine::GameObject& object, SL::Context& context) {
        context.AddInstaller<RateUsInstaller>();
        // The braces fill Templates by position and its four fields share one type, so a swapped
        // pair would compile and give a factory the wrong view. Keep the order of the struct's
        // declaration.
        context.ComponentInstallers().emplace_back(object.AddComponent<RateUsComponentInstaller>(
            RateUsComponentInstaller::Templates{RateUsViewTemplate(), FeedbackViewTemplate(),
                                                OfferBar::ViewTemplate<SafeArea::Variant>(),
                                                OfferBar::ViewTemplate<FeedbackSafeArea::Variant>()}));
    });
}

}  // namespace Lexaline::MainMenu::RateUs
