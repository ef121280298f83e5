#pragma once
// The views of the rate-us offer. Both have a full-screen dimming tint and a popup body, each under an opacity group,
// and take the current meta place's colours from waking to destruction (the tint from PopupScrim).
//
// View (rate-us): title, subtitle, a divider, "Yes" and "No" buttons. OnOpen lists RateUs in the popup registry,
// disables both buttons and fades the tint and then the body in; the buttons are enabled when the body's fade
// completes. Either button unlists the popup before raising its list. PlayCloseTransition fades the body from its
// current alpha to 0 (the tint stays) and then calls its completion, at once without a body group.
//
// FeedbackView: title, subtitle, question, a divider and the mail button. OnOpen lists RateUsFeedback, disables the
// button and fades tint and body in; OnOpenFromTransition does the same with the tint at alpha 1 at once. The mail
// button unlists the popup before raising OnMailClicked. Main thread.

#include <memory>
#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/ButtonClicks.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/MainMenu/RateUs/RateUs.h"

namespace Lexaline::MainMenu::RateUs {

class View : public Engine::Component,
             public IView,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    struct Fields {
        Engine::Image* tintImage = nullptr;
        Engine::Image* dividerImage = nullptr;
        Engine::Image* yesButtonImage = nullptr;
        Engine::Image* noButtonBaseImage = nullptr;
        Engine::Image* noButtonBorderImage = nullptr;
        BetterComponents::MyText* yesButtonText = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> titleDescriptionColors, dividerColors, yesButtonBackgroundColors,
            yesButtonTextColors, noButtonBaseColors, noButtonBorderColors;
        BetterComponents::MyText* titleText = nullptr;
        BetterComponents::MyText* subtitleText = nullptr;
        BetterComponents::MyButton* yesButton = nullptr;
        BetterComponents::MyButton* noButton = nullptr;
        Engine::CanvasGroup* tintCanvasGroup = nullptr;
        Engine::CanvasGroup* popupCanvasGroup = nullptr;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_animationConstants); }

    Engine::Notification<>& OnYesClicked() override { return _yesClicked; }
    Engine::Notification<>& OnNoClicked() override { return _noClicked; }
    void OnOpen() override;
    void PlayCloseTransition(std::function<void()> onComplete) override;
    void Initialize() override;
    void Dismiss() override;

    const Fields& Parts() const { return _fields; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyTheme();
    void SetButtonsEnabled(bool enabled);
    void HandleYesClicked();
    void HandleNoClicked();

    Fields _fields;
    AnimationConstants::RateUsAnimationConstants* _animationConstants = nullptr;
    Engine::Notification<> _yesClicked, _noClicked;
    Engine::Tween _tintFadeTween, _popupFadeTween, _popupFadeOutTween;
    BetterComponents::ButtonClicks _clicks;
    bool _listed = false;
};

class FeedbackView : public Engine::Component,
                     public FeedbackIView,
                     public Kovrin::Quillon::ServiceLocator::IInitializable,
                     public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    struct Fields {
        Engine::Image* tintImage = nullptr;
        Engine::Image* dividerImage = nullptr;
        Engine::Image* mailButtonImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> titleDescriptionColors, dividerColors, mailButtonBackgroundColors;
        BetterComponents::MyText* titleText = nullptr;
        BetterComponents::MyText* subtitleText = nullptr;
        BetterComponents::MyText* questionText = nullptr;
        BetterComponents::MyButton* mailButton = nullptr;
        Engine::CanvasGroup* tintCanvasGroup = nullptr;
        Engine::CanvasGroup* popupCanvasGroup = nullptr;
    };

    FeedbackView() = default;
    explicit FeedbackView(Fields fields) : _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_animationConstants); }

    Engine::Notification<>& OnMailClicked() override { return _mailClicked; }
    void OnOpen() override { Open(true); }
    void OnOpenFromTransition() override { Open(false); }
    void Initialize() override;
    void Dismiss() override;

    const Fields& Parts() const { return _fields; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Open(bool fadeTint);
    void ApplyTheme();
    void SetMailButtonEnabled(bool enabled);
    void HandleMailClicked();

    Fields _fields;
    AnimationConstants::RateUsAnimationConstants* _animationConstants = nullptr;
    Engine::Notification<> _mailClicked;
    Engine::Tween _tintFadeTween, _popupFadeTween;
    BetterComponents::ButtonClicks _clicks;
    bool _listed = false;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};
class FeedbackViewFactory : public Kovrin::Quillon::View::ViewFactory<FeedbackIView, FeedbackView> {};

// The shipped popups.
Engine::TemplatePtr RateUsViewTemplate();
Engine::TemplatePtr FeedbackViewTemplate();

}  // namespace Lexaline::MainMenu::RateUs
