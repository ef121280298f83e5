#pragma once
// The controllers of an info popup opened from a popup's info button: the popup's close/info layer, the info popup and
// the info popup's close layer, made for the view contracts of each popup that has one.
//
// InfoButtonLayerController<TView, TInfoController, TConstants, InfoSeenKey> is the popup's safe-area layer (TView:
// OnCloseClicked(), OnInfoClicked(), ShowTooltip/HideTooltip(constants), SetButtonsInteractable(bool)). Its build
// shows the tooltip until the stored flag InfoSeenKey is true. The close button and the back key raise
// OnCloseRequested. The info button (once at a time) makes both buttons non-interactable, stores the flag, hides the
// tooltip, raises OnInfoPopupVisibilityChanged(true) and opens the info popup (TInfoController, resolved lazily); its
// closing raises OnInfoPopupVisibilityChanged(false) and gives the buttons back unless the layer itself is closing.
// The start of the layer's closing closes an open info popup and unhooks the view.
//
// CloseLayerController<TView> is the info popup's safe-area layer (TView: OnCloseClicked(), SetCloseButtonInteractable
// (bool)). A close tap makes the button non-interactable and raises OnCloseRequested; the back key, handled by the
// view as a close tap, does the same. Both layers' screens take the top-inset cap.
//
// InfoPopupController<TView, TCloseLayer, TConstants> opens the info popup (TView: OnTintClicked(), OnOpen(),
// OnClose(), PlayIntro(constants)) forced, with its close layer (TCloseLayer, resolved lazily) over it. OpenSynced
// does nothing while it is open or opening and keeps the callback to run once it has closed. The build opens the
// layer, registers the popup as open (the view's OnOpen) and plays the intro. A tint tap, the layer's close request
// and CloseSynced all end in one closing; the end of any closing (also one started elsewhere) unhooks everything,
// closes the layer and ends the registration each at most once, and runs the kept callback once.
//
// A view that takes the animation constants by reference needs them in the context; one that takes a pointer copes
// without them (it is given null). Main thread.

#include <utility>

#include "Engine/Core/Callback.h"
#include "Engine/Runtime/Notification.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lazy.h"
#include "Quillon/Views/ViewController.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Utilities/SafeAreaLimiter.h"

namespace Lexaline::InfoPopup {

namespace Detail {
// The constants taken by pointer may be absent; taken by reference they are required.
template <class TConstants>
void InjectConstants(Kovrin::Quillon::ServiceLocator::Injector& in, TConstants*& constants, bool optional) {
    if (optional) {
        in.Optional(constants);
    } else {
        in(constants);
    }
}
}  // namespace Detail

template <class TView, class TInfoController, class TConstants, const char* InfoSeenKey>
class InfoButtonLayerController : public Kovrin::Quillon::View::ViewController<TView>,
                                  public Utilities::ISafeAreaTopLimited {
    using Base = Kovrin::Quillon::View::ViewController<TView>;
    static constexpr bool TooltipTakesPointer = requires(TView& view, const TConstants* constants) {
        view.ShowTooltip(constants);
        view.HideTooltip(constants);
    };

public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_infoViewController);
        Detail::InjectConstants(in, _animationConstants, TooltipTakesPointer);
        Base::Resolve(in);
    }
    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    bool IsTopPushLimited() const override { return true; }

    void Build() override {
        _isClosing = false;
        _isInfoOpen = false;
        if (this->view()) {
            this->view()->OnCloseClicked().Add(ENGINE_CALLBACK(this, Self, RaiseCloseRequested));
            this->view()->OnInfoClicked().Add(ENGINE_CALLBACK(this, Self, HandleInfoClicked));
        }
        if (this->viewOperator())
            this->viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, Self, OnViewClosing));
        Utilities::SafeAreaLimiter::TryApplyTopLimit(this, this->view());
        using Core::PersistentDataService;
        if (!PersistentDataService::DataExists(InfoSeenKey) || !PersistentDataService::GetData<bool>(InfoSeenKey))
            SetTooltipShown(true);
    }

    Engine::Notification<> OnCloseRequested;
    Engine::Notification<bool> OnInfoPopupVisibilityChanged;

private:
    using Self = InfoButtonLayerController;

    void RaiseCloseRequested() { OnCloseRequested.Invoke(); }

    void SetTooltipShown(bool shown) {
        TView* layer = this->view();
        if (!layer) return;
        if constexpr (TooltipTakesPointer) {
            shown ? layer->ShowTooltip(_animationConstants) : layer->HideTooltip(_animationConstants);
        } else {
            shown ? layer->ShowTooltip(*_animationConstants) : layer->HideTooltip(*_animationConstants);
        }
    }

    void HandleInfoClicked() {
        if (_isInfoOpen) return;
        _isInfoOpen = true;
        if (this->view()) this->view()->SetButtonsInteractable(false);
        Core::PersistentDataService::SaveData(InfoSeenKey, true);
        SetTooltipShown(false);
        OnInfoPopupVisibilityChanged.Invoke(true);
        _infoViewController->OpenSynced(ENGINE_CALLBACK(this, Self, OnInfoClosed));
    }

    void OnInfoClosed() {
        _isInfoOpen = false;
        OnInfoPopupVisibilityChanged.Invoke(false);
        if (!_isClosing && this->view()) this->view()->SetButtonsInteractable(true);
    }

    void OnViewClosing() {
        _isClosing = true;
        _isInfoOpen = false;
        _infoViewController->CloseSynced();
        if (this->view()) {
            this->view()->OnCloseClicked().Remove(ENGINE_CALLBACK(this, Self, RaiseCloseRequested));
            this->view()->OnInfoClicked().Remove(ENGINE_CALLBACK(this, Self, HandleInfoClicked));
        }
        if (this->viewOperator())
            this->viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, Self, OnViewClosing));
    }

    Kovrin::Quillon::ServiceLocator::Lazy<TInfoController> _infoViewController;
    TConstants* _animationConstants = nullptr;
    bool _isClosing = false;
    bool _isInfoOpen = false;
};

template <class TView>
class CloseLayerController : public Kovrin::Quillon::View::ViewController<TView>,
                             public Utilities::ISafeAreaTopLimited {
    using Self = CloseLayerController;

public:
    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    bool IsTopPushLimited() const override { return true; }

    void Build() override {
        if (this->view()) this->view()->OnCloseClicked().Add(ENGINE_CALLBACK(this, Self, HandleCloseClicked));
        if (this->viewOperator())
            this->viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, Self, OnViewClosing));
        Utilities::SafeAreaLimiter::TryApplyTopLimit(this, this->view());
    }

    Engine::Notification<> OnCloseRequested;

private:
    void HandleCloseClicked() {
        if (this->view()) this->view()->SetCloseButtonInteractable(false);
        OnCloseRequested.Invoke();
    }

    void OnViewClosing() {
        if (this->view()) this->view()->OnCloseClicked().Remove(ENGINE_CALLBACK(this, Self, HandleCloseClicked));
        if (this->viewOperator())
            this->viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, Self, OnViewClosing));
    }
};

template <class TView, class TCloseLayer, class TConstants>
class InfoPopupController : public Kovrin::Quillon::View::ViewController<TView> {
    using Base = Kovrin::Quillon::View::ViewController<TView>;
    using Self = InfoPopupController;
    static constexpr bool IntroTakesPointer = requires(TView& view, const TConstants* constants) {
        view.PlayIntro(constants);
    };

public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        Detail::InjectConstants(in, _animationConstants, IntroTakesPointer);
        in(_closeLayer);
        Base::Resolve(in);
    }
    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }

    void Build() override {
        _isClosing = false;
        _viewPopupRegistered = false;
        _closeLayerCloseRequested = false;
        if (this->viewOperator()) this->viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, Self, Unsubscribe));
        _closeLayer->OnCloseRequested.Add(ENGINE_CALLBACK(this, Self, CloseSynced));
        if (this->view()) this->view()->OnTintClicked().Add(ENGINE_CALLBACK(this, Self, CloseSynced));
        _closeLayer->Open(true, 0);
        if (!this->view()) return;
        this->view()->OnOpen();
        _viewPopupRegistered = true;
        if constexpr (IntroTakesPointer) {
            this->view()->PlayIntro(_animationConstants);
        } else {
            this->view()->PlayIntro(*_animationConstants);
        }
    }

    // Opens the info popup (nothing while it is open or opening); `onClosed` runs once it has closed.
    void OpenSynced(Engine::Callback<void()> onClosed) {
        if (_isOpenOrOpening) return;
        _onClosed = std::move(onClosed);
        _isOpenOrOpening = true;
        this->Open(true, 0);
    }

    // Closes it (once, whichever path asks first).
    void CloseSynced() {
        if (_isClosing || !_isOpenOrOpening) return;
        _isClosing = true;
        ReleaseRegistration();
        CloseLayer();
        this->Close();
    }

    bool IsOpenOrOpening() const { return _isOpenOrOpening; }

private:
    void ReleaseRegistration() {
        if (!_viewPopupRegistered) return;
        _viewPopupRegistered = false;
        if (this->view()) this->view()->OnClose();
    }

    void CloseLayer() {
        if (_closeLayerCloseRequested) return;
        _closeLayerCloseRequested = true;
        _closeLayer->Close();
    }

    void Unsubscribe() {
        if (this->viewOperator())
            this->viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, Self, Unsubscribe));
        _closeLayer->OnCloseRequested.Remove(ENGINE_CALLBACK(this, Self, CloseSynced));
        if (this->view()) this->view()->OnTintClicked().Remove(ENGINE_CALLBACK(this, Self, CloseSynced));
        CloseLayer();
        ReleaseRegistration();
        _isOpenOrOpening = false;
        _isClosing = false;
        Engine::Callback<void()> closed = std::move(_onClosed);
        _onClosed = {};
        if (closed) closed();
    }

    TConstants* _animationConstants = nullptr;
    Kovrin::Quillon::ServiceLocator::Lazy<TCloseLayer> _closeLayer;
    bool _isOpenOrOpening = false;
    bool _isClosing = false;
    bool _viewPopupRegistered = false;
    bool _closeLayerCloseRequested = false;
    Engine::Callback<void()> _onClosed;
};

}  // namespace Lexaline::InfoPopup
