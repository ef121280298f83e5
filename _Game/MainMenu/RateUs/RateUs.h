#pragma once
// The rate-us offer of the home screen and its feedback popup, each with a safe-area bar carrying its close button.
//
// Controller holds the configured level T (built-in resource "RateUsConfig", offerOneTimeLevel, -1 when missing;
// replaced by the remote key "rateus_config" when the run's fetch has ended, else at its first successful fetch) and
// the saved record "rateus_data" {s: the values of T for which the popup opened by itself} in "Default".
//
// ViewController: at the scene's start it opens the popup by itself when T >= 0, the current level L >= T and the
// popup has not opened for T before; T is saved before the popup opens, so it opens once per distinct T. The admin
// signal RateUsAdminForceOpen opens it whatever L and the record say (nothing saved), unless it is already opening,
// open or closing. While open it hides the home interface under its own cover. "Yes" asks the platform for its
// review prompt (without waiting for it), fades the bar out and closes the popup. "No" fades the bar and the popup's
// body out (the tint stays, the home interface stays hidden) and then opens the feedback popup in its place, which
// takes the home interface over. The bar's close request (its button, or the back key granted to the popup) closes
// the popup.
//
// FeedbackViewController: OpenViewFromTransition opens the feedback popup over the still dimmed screen (tint at once,
// body faded in) and gives the home interface back when it starts closing; OpenView opens it on its own (tint and
// body faded in) and leaves the home interface as it is. Its mail button composes the support mail through the help
// centre: the localised "lexaline_rateusfeedback_mail_body", "\n\n[Level: p]" with the SDK progress count p, and
// the extra lines ("L:", p) and ("R:", "rateus_feedback"); then the bar fades out and the popup closes.
//
// The bars fade out when an answer or a close request closes their popup and are closed when the fade-out ends (or
// at once when the popup starts closing without one). Both popups list themselves in the popup registry from their
// view's opening to the answer or close request (and unlist themselves if destroyed while listed). Lifetime: the
// signal and the fetch listener are left at Dismiss; a bar fade-out that ends after its controller has gone does
// nothing. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextInitializer.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lazy.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/AnimationConstants/RateUsAnimationConstants.h"
#include "_Game/MainMenu/OfferBar/OfferBar.h"
#include "_Game/MainMenu/OfferBar/ShownLevels.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::MainMenu::RateUs {

class Controller : public Kovrin::Quillon::ServiceLocator::IInitializable,
                   public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* CONFIG_PATH = "RateUsConfig";
    static constexpr int INVALID_LEVEL = -1;
    static constexpr const char* SAVE_KEY = "rateus_data";

    struct Config {
        int offerOneTimeLevel = INVALID_LEVEL;
        TAMBER_JSON_RECORD(Config, TAMBER_JSON_FIELD(offerOneTimeLevel))
    };

    using SaveableData = OfferBar::ShownLevelsRecord;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_playerLevelDataProvider); }

    void Initialize() override;
    void Dismiss() override;

    int CurrentLevel() const { return _playerLevelDataProvider->CurrentLevelIndex(); }
    int TargetLevel() const { return _config.offerOneTimeLevel; }
    bool WasShownAt(int targetLevel) const { return _saveableData.Contains(targetLevel); }
    // Appends the target level (once) and saves the record at once.
    void MarkShownAt(int targetLevel) { _saveableData.Mark(targetLevel); }
    const std::vector<int>& ShownLevels() const { return _saveableData.Levels(); }

private:
    void OnFetchComplete();

    Config _config;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    OfferBar::ShownLevels _saveableData{SAVE_KEY};
};

// A bar whose owner fades it out before closing it: open, fading out, closed.
template <class TBar>
class FadingSafeArea {
public:
    void Opened() {
        _isSafeAreaOpen = true;
        _isSafeAreaClosing = false;
    }
    bool IsClosing() const { return _isSafeAreaClosing; }
    // Nothing when the bar is not open or already fading out; otherwise the fade-out, then the closing.
    void BeginFadeOut(TBar& bar) {
        if (!_isSafeAreaOpen || _isSafeAreaClosing) return;
        _isSafeAreaClosing = true;
        std::weak_ptr<const int> alive = _alive;
        bar.PlayCloseFade([this, alive, &bar] {
            if (!alive.expired()) Close(bar);
        });
    }
    void Close(TBar& bar) {
        if (!_isSafeAreaOpen) return;
        _isSafeAreaOpen = false;
        _isSafeAreaClosing = false;
        bar.Close();
    }

private:
    bool _isSafeAreaOpen = false;
    bool _isSafeAreaClosing = false;
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& OnYesClicked() = 0;
    virtual Engine::Notification<>& OnNoClicked() = 0;
    virtual void OnOpen() = 0;
    virtual void PlayCloseTransition(std::function<void()> onComplete) = 0;
};

class FeedbackIView {
public:
    virtual ~FeedbackIView() = default;
    virtual Engine::Notification<>& OnMailClicked() = 0;
    virtual void OnOpen() = 0;
    virtual void OnOpenFromTransition() = 0;
};

class FeedbackViewController : public Kovrin::Quillon::View::ViewController<FeedbackIView>,
                               public Kovrin::Quillon::ServiceLocator::IInitializable,
                               public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* KEY_BODY_FEEDBACK = "lexaline_rateusfeedback_mail_body";
    static constexpr const char* TAG_RATEUS_FEEDBACK = "rateus_feedback";

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_feedbackSafeAreaViewController);
        in(_animationConstants);
        Kovrin::Quillon::View::ViewController<FeedbackIView>::Resolve(in);
    }

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return true; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override {}
    void Dismiss() override {}
    void Build() override;

    void OpenView();
    void OpenViewFromTransition();

private:
    void ViewUnsubscribe();
    void OnMailClickedHandler();
    void OnCloseClickedHandler();

    Kovrin::Quillon::ServiceLocator::Lazy<FeedbackSafeArea::ViewController> _feedbackSafeAreaViewController;
    AnimationConstants::RateUsAnimationConstants* _animationConstants = nullptr;
    FadingSafeArea<FeedbackSafeArea::ViewController> _safeArea;
    bool _openFromTransition = false;
};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    ViewController() = default;
    ~ViewController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_controller);
        in(_feedbackViewController);
        in(_safeAreaViewController);
        in(_animationConstants);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return true; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override;
    void Build() override;
    void Dismiss() override;

private:
    void OnAdminForceOpen();
    void OpenPopup();
    void ViewUnsubscribe();
    void OnYesClickedHandler();
    void OnNoClickedHandler();
    void OnCloseClickedHandler();
    void OnCloseTransitionEnded();

    Controller* _controller = nullptr;
    Kovrin::Quillon::ServiceLocator::Lazy<FeedbackViewController> _feedbackViewController;
    Kovrin::Quillon::ServiceLocator::Lazy<SafeArea::ViewController> _safeAreaViewController;
    AnimationConstants::RateUsAnimationConstants* _animationConstants = nullptr;

    FadingSafeArea<SafeArea::ViewController> _safeArea;
    bool _keepMainMenuHiddenOnClose = false;
    bool _subscribed = false;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _adminForceOpen;
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

class RateUsInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class RateUsComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    struct Templates {
        Engine::TemplatePtr rateUsView, feedbackView, safeAreaView, feedbackSafeAreaView;
    };
    RateUsComponentInstaller() = default;
    explicit RateUsComponentInstaller(Templates templates) : _templates(std::move(templates)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

private:
    Templates _templates;
};

// The home row: both installers with the shipped views on a viewer of its own at `sortingOrder` (above the home
// interface and the remove-ads offer).
inline constexpr short RateUsSortingOrder = 23;
Engine::TemplatePtr RateUsContextTemplate(const std::string& name, short sortingOrder = RateUsSortingOrder);

}  // namespace Lexaline::MainMenu::RateUs
