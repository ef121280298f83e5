#pragma once
// The safe-area bar of a home offer popup: a screen fitted to the device's safe area that carries the popup's close
// button. The popup's controller opens the bar while it builds the popup (queued, not forced), starts its fade-in and
// closes it when the popup closes; the bar only reports close requests (OnCloseRequested), for a tap on its close
// button and for the back key.
//
// One implementation serves the three bars, each a variant with the names of its own namespace
// (RemoveAds::SafeArea, RateUs::SafeArea, RateUs::FeedbackSafeArea: IView, View, ViewController, ViewFactory). A
// variant says which animation constants it reads, which fade-in it plays (the fade-out reuses that duration and ease
// without the delay), whether its owner fades it out, and which popup of the open-popup registry it belongs to.
//
// View: themed from the current meta place when it wakes and at every place change while it lives. PlayOpenFade
// takes the content group (the template's, else one found on or added to the bar's object) to alpha 0, inert and not
// blocking input, and fades it to 1, making it interactive when the fade completes: the close button does nothing
// during the fade-in. PlayCloseFade makes the group inert and fades it from its current alpha to 0, then calls its
// completion. The back key raises OnCloseClicked in any state, but only while someone listens and only when the
// popup registry grants the key of that frame to the bar's popup, so one press closes only the topmost popup.
//
// ViewController: hasSafeArea, no fade of its own, not affected by the banner, top push limited (the bar is moved up
// by whatever the top safe-area push exceeds 35 reference units). From the moment the bar starts closing it no longer
// raises OnCloseRequested. Main thread.

#include <functional>
#include <memory>
#include <optional>

#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/RateUsAnimationConstants.h"
#include "_Game/AnimationConstants/RemoveAdsAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Utilities/SafeAreaLimiter.h"

namespace Lexaline::MainMenu::OfferBar {

// One fade: its delay, duration and ease.
struct FadeTiming {
    float delay = 0;
    float duration = 0;
    Engine::Ease ease = Engine::Ease::OutQuad;
};

// The opening of an offer popup's two layers: both groups block input; the tint goes to alpha 0 and fades in with
// `tint`, or without a timing stands at alpha 1 at once (the screen stays dimmed); the body goes to 0 and fades in
// with `body`, then `onBodyShown` runs. A missing group is skipped; without a body group `onBodyShown` runs at once.
void PlayPopupOpening(Engine::CanvasGroup* tintGroup, Engine::CanvasGroup* bodyGroup, Engine::Tween& tintTween,
                      Engine::Tween& bodyTween, std::optional<FadeTiming> tint, FadeTiming body,
                      std::function<void()> onBodyShown);

template <class TVariant>
class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& OnCloseClicked() = 0;
    virtual void PlayOpenFade() = 0;
    // Only variants whose owner fades the bar out call it.
    virtual void PlayCloseFade(std::function<void()> onComplete) = 0;
};

template <class TVariant>
class View : public Engine::Component,
             public IView<TVariant>,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    using Constants = typename TVariant::Constants;

    struct Fields {
        Engine::Image* closeButtonBackgroundImage = nullptr;
        Engine::Graphic* closeButtonIconImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundPlaceColors;
        std::shared_ptr<Art::PlaceIndexColorDict> foregroundPlaceColors;
        BetterComponents::MyButton* closeButton = nullptr;
        // May be left unset: a group on the bar's own object is used then (added when missing).
        Engine::CanvasGroup* contentCanvasGroup = nullptr;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_animationConstants); }

    Engine::Notification<>& OnCloseClicked() override { return _closeClicked; }
    void PlayOpenFade() override;
    void PlayCloseFade(std::function<void()> onComplete) override;
    void Initialize() override;
    void Dismiss() override;

    const Fields& Parts() const { return _fields; }
    Engine::CanvasGroup* ContentGroup();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyTheme();
    void HandleCloseClicked() { _closeClicked.Invoke(); }

    Fields _fields;
    Constants* _animationConstants = nullptr;
    Engine::Notification<> _closeClicked;
    Engine::Tween _contentFadeTween;
    bool _listening = false;
};

template <class TVariant>
class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView<TVariant>, View<TVariant>> {};

template <class TVariant>
class ViewController : public Kovrin::Quillon::View::ViewController<IView<TVariant>>,
                       public Utilities::ISafeAreaTopLimited {
public:
    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    bool IsTopPushLimited() const override { return true; }

    void Build() override;
    void PlayOpenFade();
    // The feedback bar's form: the same fade whether it opens after the rate-us popup or on its own.
    void PlayOpenFade(bool /*fromTransition*/) requires TVariant::TakesTransitionFlag { PlayOpenFade(); }
    void PlayCloseFade(std::function<void()> onComplete) requires TVariant::HasCloseFade;

    Engine::Notification<> OnCloseRequested;

private:
    void OnViewClosing();
    void HandleCloseClicked() { OnCloseRequested.Invoke(); }
};

// The shipped bar: a round close button at the top right of the safe area.
template <class TVariant>
Engine::TemplatePtr ViewTemplate();

}  // namespace Lexaline::MainMenu::OfferBar

namespace Lexaline::MainMenu::RemoveAds::SafeArea {

struct Variant {
    using Constants = AnimationConstants::RemoveAdsAnimationConstants;
    static constexpr const char* Name = "RemoveAdsSafeAreaView";
    static constexpr Core::PopupNames Popup = Core::PopupNames::RemoveAds;
    static constexpr bool HasCloseFade = false;
    static constexpr bool TakesTransitionFlag = false;
    // The offer constants, whether the offer opened by itself or from its button.
    static OfferBar::FadeTiming OpenFade(const Constants& c) {
        return {c.OfferPopupFadeInDelay(), c.OfferPopupFadeInDuration(), c.OfferPopupFadeInEase()};
    }
};
using IView = OfferBar::IView<Variant>;
using View = OfferBar::View<Variant>;
using ViewFactory = OfferBar::ViewFactory<Variant>;
using ViewController = OfferBar::ViewController<Variant>;

}  // namespace Lexaline::MainMenu::RemoveAds::SafeArea

namespace Lexaline::MainMenu::RateUs::SafeArea {

struct Variant {
    using Constants = AnimationConstants::RateUsAnimationConstants;
    static constexpr const char* Name = "RateUsSafeAreaView";
    static constexpr Core::PopupNames Popup = Core::PopupNames::RateUs;
    static constexpr bool HasCloseFade = true;
    static constexpr bool TakesTransitionFlag = false;
    static OfferBar::FadeTiming OpenFade(const Constants& c) {
        return {c.PopupFadeInDelay(), c.PopupFadeInDuration(), c.PopupFadeInEase()};
    }
};
using IView = OfferBar::IView<Variant>;
using View = OfferBar::View<Variant>;
using ViewFactory = OfferBar::ViewFactory<Variant>;
using ViewController = OfferBar::ViewController<Variant>;

}  // namespace Lexaline::MainMenu::RateUs::SafeArea

namespace Lexaline::MainMenu::RateUs::FeedbackSafeArea {

struct Variant {
    using Constants = AnimationConstants::RateUsAnimationConstants;
    static constexpr const char* Name = "RateUsFeedbackSafeAreaView";
    static constexpr Core::PopupNames Popup = Core::PopupNames::RateUsFeedback;
    static constexpr bool HasCloseFade = true;
    static constexpr bool TakesTransitionFlag = true;
    static OfferBar::FadeTiming OpenFade(const Constants& c) {
        return {c.FeedbackPopupFadeInDelay(), c.FeedbackPopupFadeInDuration(), c.FeedbackPopupFadeInEase()};
    }
};
using IView = OfferBar::IView<Variant>;
using View = OfferBar::View<Variant>;
using ViewFactory = OfferBar::ViewFactory<Variant>;
using ViewController = OfferBar::ViewController<Variant>;

}  // namespace Lexaline::MainMenu::RateUs::FeedbackSafeArea
