#pragma once
// The close overlay: the small screen inside the safe area that carries the close button of a popup whose main view
// covers the whole screen (the home settings, the support topics, the language selector). Each popup has its own
// overlay types (an interface deriving from ICloseOverlayView, a view, a controller), built on these bases.
//
// CloseOverlayView colours its close button per meta place (at creation and on every place change) and raises
// OnCloseClicked on the button's click and in every frame in which the back key went down while the popup registry
// grants it to the owning popup. Its open fade makes the content layer (taken from the view, added when missing)
// transparent, not interactive and not blocking input, fades it to 1 over the content timing after the content delay,
// and makes it interactive at the end; its close fade makes it not interactive at once and fades it to 0, then runs
// the completion.
//
// CloseOverlayController hooks the view's OnCloseClicked when it builds and relays it as OnCloseRequested, unhooks
// when its popup starts closing, and applies the top-push limit to its view. Main thread.

#include <functional>
#include <memory>

#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Settings/Base/PopupFade.h"
#include "_Game/Utilities/SafeAreaLimiter.h"

namespace Lexaline::Settings::Base {

class ICloseOverlayView {
public:
    virtual ~ICloseOverlayView() = default;
    virtual Engine::Notification<>& OnCloseClicked() = 0;
    virtual void PlayOpenFade() = 0;
    virtual void PlayCloseFade(std::function<void()> onComplete) = 0;
};

class CloseOverlayView : public Engine::Component,
                         public virtual ICloseOverlayView,
                         public Kovrin::Quillon::ServiceLocator::IInitializable,
                         public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    struct Fields {
        Engine::Image* closeButtonBackgroundImage = nullptr;
        Engine::Graphic* closeButtonIconImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundPlaceColors;
        std::shared_ptr<Art::PlaceIndexColorDict> foregroundPlaceColors;
        BetterComponents::MyButton* closeButton = nullptr;
        Engine::CanvasGroup* contentCanvasGroup = nullptr;
    };

    CloseOverlayView() = default;
    CloseOverlayView(Fields fields, Core::PopupNames owner) : _fields(std::move(fields)), _owner(owner) {}

    Engine::Notification<>& OnCloseClicked() override { return _closeClicked; }
    void PlayOpenFade() override;
    void PlayCloseFade(std::function<void()> onComplete) override;
    void Initialize() override;
    void Dismiss() override;
    BetterComponents::MyButton* CloseButton() const { return _fields.closeButton; }

protected:
    // The content fade's duration, delay and ease.
    virtual PopupFadeTiming Timing() const = 0;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyPlaceColors();
    void RaiseCloseClicked() { _closeClicked.Invoke(); }
    Engine::CanvasGroup* Content();

    Fields _fields;
    Core::PopupNames _owner = Core::PopupNames::None;
    Engine::Notification<> _closeClicked;
    Engine::Tween _contentFadeTween;
    bool _listening = false;
};

// An overlay view timed by an injected animation-constants record.
template <class TConstants>
class CloseOverlayViewWith : public CloseOverlayView {
public:
    using CloseOverlayView::CloseOverlayView;
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_animationConstants); }

protected:
    PopupFadeTiming Timing() const override { return PopupFadeTiming::Of(*_animationConstants); }

private:
    TConstants* _animationConstants = nullptr;
};

// The parts of an overlay view's template under `root` (a rectangle filling the safe area): a round close button at the
// top right with a cross, white on a translucent dark disc at every place.
CloseOverlayView::Fields BuildCloseOverlayParts(Engine::GameObject* root);

template <class TView>
class CloseOverlayController : public Kovrin::Quillon::View::ViewController<TView>,
                               public Utilities::ISafeAreaTopLimited {

public:
    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    bool IsTopPushLimited() const override { return true; }

    void Build() override {
        if (TView* shown = this->view()) shown->OnCloseClicked().Add(RelayListener());
        this->viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, CloseOverlayController, OnStartedClosing));
        Utilities::SafeAreaLimiter::TryApplyTopLimit(this, this->view());
    }
    void PlayOpenFade() {
        if (TView* shown = this->view()) shown->PlayOpenFade();
    }
    // Runs onComplete at once when the overlay shows no view.
    void PlayCloseFade(std::function<void()> onComplete) {
        if (TView* shown = this->view()) {
            shown->PlayCloseFade(std::move(onComplete));
        } else if (onComplete) {
            onComplete();
        }
    }

    Engine::Notification<> OnCloseRequested;

private:
    Engine::Callback<void()> RelayListener() { return ENGINE_CALLBACK(this, CloseOverlayController, RaiseCloseRequested); }
    void RaiseCloseRequested() { OnCloseRequested.Invoke(); }
    void OnStartedClosing() {
        this->viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, CloseOverlayController, OnStartedClosing));
        if (TView* shown = this->view()) shown->OnCloseClicked().Remove(RelayListener());
    }
};

// A popup's hold on its close overlay: opening it (not forced, priority 0) with its fade and the popup's handler
// hooked to its close requests; unhooking; closing it at once; or fading it out and closing it at the end. The
// flags tell whether it is open and whether it is fading out.
template <class TView>
class CloseOverlaySlot {
public:
    void Open(CloseOverlayController<TView>* overlay, const Engine::Callback<void()>& onCloseRequested) {
        _overlay = overlay;
        _onCloseRequested = onCloseRequested;
        overlay->OnCloseRequested.Add(onCloseRequested);
        overlay->Open(false, 0);
        _isOpen = true;
        _isClosing = false;
        overlay->PlayOpenFade();
    }
    void Unhook() {
        if (_overlay) _overlay->OnCloseRequested.Remove(_onCloseRequested);
    }
    void Close() {
        if (!_isOpen) return;
        _isOpen = false;
        _isClosing = false;
        _overlay->Close();
    }
    void FadeOutAndClose() {
        if (!_isOpen) return;
        _isClosing = true;
        _overlay->PlayCloseFade([this] { Close(); });
    }
    // Turns a running fade-out back (its completion never comes).
    void CancelFadeOut() {
        if (!_isOpen || !_isClosing) return;
        _isClosing = false;
        _overlay->PlayOpenFade();
    }
    bool IsOpen() const { return _isOpen; }
    bool IsClosing() const { return _isClosing; }

private:
    CloseOverlayController<TView>* _overlay = nullptr;
    Engine::Callback<void()> _onCloseRequested;
    bool _isOpen = false;
    bool _isClosing = false;
};

// An opening asked while the popup plays a hand-over's fade-out (it is still open, not yet closing): the popup stays.
// Its fades turn back (the view's, and the close overlay's in a slot given), so the pending close never comes, and
// the closing flag clears; true when that happened. The framework's own rule covers a popup that has started closing.
template <class TController>
bool ResumeDuringFadeOut(TController& controller, bool& isClosing, bool playTintFade) {
    const auto& current = controller.viewOperator();
    if (!isClosing || !current || current->State() == Kovrin::Quillon::View::ViewState::Closing) return false;
    isClosing = false;
    if (auto* view = controller.view()) view->PlayOpenFade(playTintFade);
    return true;
}
template <class TController, class TOverlayView>
bool ResumeDuringFadeOut(TController& controller, bool& isClosing, CloseOverlaySlot<TOverlayView>& overlay,
                         bool playTintFade) {
    if (!ResumeDuringFadeOut(controller, isClosing, playTintFade)) return false;
    overlay.CancelFadeOut();
    return true;
}

// A hand-over's closing of a popup with a close overlay, ignored while `isClosing`: the overlay fades out and closes,
// the view plays its close fade, and `close` runs when that has finished (at once without a view).
template <class TOverlayView, class TView>
void CloseWithFades(bool& isClosing, CloseOverlaySlot<TOverlayView>& overlay, TView* view, bool playTintFade,
                    std::function<void()> close) {
    if (isClosing) return;
    isClosing = true;
    overlay.FadeOutAndClose();
    if (view) {
        view->PlayCloseFade(playTintFade, std::move(close));
    } else {
        close();
    }
}

}  // namespace Lexaline::Settings::Base
