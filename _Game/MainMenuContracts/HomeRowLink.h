#pragma once
// What the home screen's rows and popups share around their view controllers, so that each controller keeps only
// what is its own. An owner is a view controller (ViewController<IView>) registered in a home context; its view
// interface offers FadeOut(float) and FadeIn(float) for the fades and UpdateLocalizedText() for the language follow.
//
// HomeRowLink, held as a member of the controller, owns its bus follows:
// - FollowFades(owner): HideMainMenuUi and ShowMainMenuUi fade the owner's view out and in (the signal's duration),
//   while the owner is open and has a view.
// - FollowLanguage(owner): LanguageChanged swaps the open view's texts (UpdateLocalizedText).
// - Follow<TEvent, &Owner::Handler>(owner, "Handler"): any other event, handed to the owner's own member.
// - Drop(): every follow ends (the owner's Dismiss); a failing unfollow is logged, never thrown. The follows also end
//   when the link goes.
// The follows are made on the owner's context under the owner's class, as ScopedFollow does for a service object.
//
// The static steps:
// - OpenFollowingCover(owner): opens forced at once and, when a cover already hides the home interface
//   (MainMenuAnimationGate::IsUiHidden), sets the new view faded out at once (FadeOut(0)).
// - CoverHome(owner, hideDuration, showDuration): for a popup that covers the home screen, called from its Build:
//   hides the home interface under the owner's cover now (MainMenuUiCover::Hide) and gives the cover back when this
//   opening's view starts closing (MainMenuUiCover::Show), so of two overlapping popups the interface comes back
//   only after the last one.
// - BackKeyFor(popup): true when the back key went down this frame and the popup registry grants it to `popup` (the
//   most recent open popup); a view asks it in its Update and closes itself on true.
//
// HomeRowController<IView> is the base of a home row's controller: a view controller with no safe area, no fade and
// no banner strip, initialized and dismissed with its context, holding a HomeRowLink (`_home`) whose follows its
// Dismiss drops. A row that has more to stop overrides Dismiss and calls the base's. HomeRowInstaller<Controller>
// registers the controller non-lazily; HomeViewInstaller<View, Factory, IView> registers the view factory from the
// template it was given, as the row's IViewSource<IView>. Main thread.

#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "_Game/GlobalSignals/Setting/SettingSignals.h"
#include "_Game/MainMenuContracts/MainMenuUiCover.h"

namespace Lexaline::MainMenu::UI {

class HomeRowLink {
public:
    HomeRowLink() = default;
    HomeRowLink(const HomeRowLink&) = delete;
    HomeRowLink& operator=(const HomeRowLink&) = delete;
    ~HomeRowLink() { Drop(); }

    template <class TOwner>
    void FollowFades(TOwner* owner) {
        using GlobalSignals::MainMenu::HideMainMenuUi;
        using GlobalSignals::MainMenu::ShowMainMenuUi;
        Add<HideMainMenuUi>(owner, "OnHideMainMenuUi", [owner](HideMainMenuUi& signal) {
            if (owner->isOpen() && owner->view()) owner->view()->FadeOut(signal.Duration);
        });
        Add<ShowMainMenuUi>(owner, "OnShowMainMenuUi", [owner](ShowMainMenuUi& signal) {
            if (owner->isOpen() && owner->view()) owner->view()->FadeIn(signal.Duration);
        });
    }

    template <class TOwner>
    void FollowLanguage(TOwner* owner) {
        Add<GlobalSignals::Setting::LanguageChanged>(owner, "OnLanguageChanged", [owner] {
            if (owner->isOpen() && owner->view()) owner->view()->UpdateLocalizedText();
        });
    }

    template <class TEvent, auto Handler, class TOwner>
    void Follow(TOwner* owner, const char* handlerName) {
        _follows.push_back(Kovrin::Quillon::ServiceLocator::ScopedFollow::Event<TEvent>(
            owner, Engine::MakeCallback<Handler>(owner, handlerName), 0));
    }

    void Drop() noexcept {
        for (auto& follow : _follows) follow.Reset();
        _follows.clear();
    }

    template <class TOwner>
    static void OpenFollowingCover(TOwner* owner) {
        owner->Open(true, 0);
        if (Core::MainMenuAnimationGate::IsUiHidden() && owner->view()) owner->view()->FadeOut(0);
    }

    template <class TOwner>
    static void CoverHome(TOwner* owner, float hideDuration, float showDuration) {
        MainMenuUiCover::Hide(owner, hideDuration);
        if (!owner->viewOperator()) return;
        owner->viewOperator()->OnStartedClosing.Add(Engine::Callback<void()>::Lambda(
            [owner, showDuration] { MainMenuUiCover::Show(owner, showDuration); }, "GiveBackHomeCover", owner,
            &Engine::RuntimeTypeOf(*owner)));
    }

    static bool BackKeyFor(Core::PopupNames popup) {
        return Engine::Input::BackKeyDown() && Core::OpenedPopups::TryConsumeBackKey(popup);
    }

private:
    template <class TEvent, class TOwner, class F>
    void Add(TOwner* owner, const char* name, F handler) {
        using Signature = std::conditional_t<std::is_invocable_v<F>, void(), void(TEvent&)>;
        _follows.push_back(Kovrin::Quillon::ServiceLocator::ScopedFollow::Event<TEvent>(
            owner, Engine::Callback<Signature>::Lambda(std::move(handler), name, owner, &Engine::RuntimeTypeOf(*owner)),
            0));
    }

    std::vector<Kovrin::Quillon::ServiceLocator::ScopedFollow> _follows;
};

template <class TView>
class HomeRowController : public Kovrin::Quillon::View::ViewController<TView>,
                          public Kovrin::Quillon::ServiceLocator::IInitializable,
                          public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        Kovrin::Quillon::View::ViewController<TView>::Resolve(in);
    }

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }

    void Dismiss() override { _home.Drop(); }

protected:
    HomeRowLink _home;
};

template <class TController>
class HomeRowInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override {
        context.Register<TController>().ToSelf().FromNew().NonLazy();
    }
};

template <class TView, class TFactory, class TIView>
class HomeViewInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    HomeViewInstaller() = default;
    explicit HomeViewInstaller(Engine::TemplatePtr view) : _view(std::move(view)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override {
        Kovrin::Quillon::ServiceLocator::RegisterFactory<TView, TFactory>(context, _view)
            .template To<Kovrin::Quillon::View::IViewSource<TIView>>();
    }

private:
    Engine::TemplatePtr _view;
};

}  // namespace Lexaline::MainMenu::UI
