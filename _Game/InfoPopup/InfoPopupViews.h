#pragma once
// The drawn views a popup with an info button shares with its info popup: the popup's close/info layer with the
// tooltip, the info popup (a tint and rows that enter one after another) and the info popup's close layer. Each popup
// derives its own views from these and answers its view contracts with them; the small differences between popups
// are the Behaviour switches and the TakesBackKey hook.
//
// InfoButtonLayerView: the close and info buttons raise CloseClicked/InfoClicked, and so does the back key (for the
// close) while the layer takes it (TakesBackKey, by default always) and the popup it is named for may consume it. The
// tooltip starts hidden; FadeTooltipIn shows it at alpha 0 and fades it in; FadeTooltipOut fades it out and hides it
// at the end, or hides it at once when the fade-out lasts no time. With enableButtonsOnEnable each enabling gives
// both buttons back.
//
// InfoPanelView: RegisterOpen/RegisterClose list the info popup as open and let the tint take taps only while it is.
// PlayRowsIntro fades the tint in and each row after the start delay plus a step per row, sliding the rows that have
// a rectangle down from the slide distance onto the place they had when the view woke. Tweens are killed on replay
// and on destroy.
//
// CloseLayerView: the close button, and the back key for its popup, raise CloseClicked.
//
// InfoButtonLayerViewOf, InfoPanelViewOf and CloseLayerViewOf answer a popup's contracts (InfoPopupContracts.h) with
// these views. Timing comes from the popup's animation constants (any type with the tooltip, tint and row accessors);
// a contract that takes them by pointer gets the constants' defaults for a null pointer. Main thread.

#include <optional>
#include <type_traits>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/InfoPopup/InfoPopupContracts.h"

namespace Lexaline::InfoPopup {

class InfoButtonLayerView : public Engine::Component {
public:
    struct Buttons {
        BetterComponents::MyButton* close = nullptr;
        BetterComponents::MyButton* info = nullptr;
        Engine::CanvasGroup* tooltip = nullptr;
    };
    struct Behaviour {
        Core::PopupNames backKeyPopup = Core::PopupNames::None;
        // Every enabling makes both buttons interactable again.
        bool enableButtonsOnEnable = false;
        // A fade-out that lasts no time also leaves the tooltip at alpha 0.
        bool clearAlphaOnInstantHide = false;
    };

    bool IsTooltipShown() const { return _buttons.tooltip && _buttons.tooltip->GetGameObject()->ActiveSelf(); }

protected:
    InfoButtonLayerView(Buttons buttons, Behaviour behaviour) : _buttons(buttons), _behaviour(behaviour) {}

    const Buttons& LayerButtons() const { return _buttons; }
    Engine::Notification<>& CloseClicked() { return _close; }
    Engine::Notification<>& InfoClicked() { return _info; }
    void SetLayerButtonsInteractable(bool interactable);
    template <class TConstants>
    void FadeTooltipIn(const TConstants& c) {
        FadeTooltipIn(c.TooltipFadeInDuration(), c.TooltipFadeInDelay(), c.TooltipFadeEase());
    }
    template <class TConstants>
    void FadeTooltipOut(const TConstants& c) {
        FadeTooltipOut(c.TooltipFadeOutDuration(), c.TooltipFadeEase());
    }
    // Whether the back key is for this layer now.
    virtual bool TakesBackKey() const { return true; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override { _tooltipTween.Kill(); }

private:
    void FadeTooltipIn(float duration, float delay, Engine::Ease ease);
    void FadeTooltipOut(float duration, Engine::Ease ease);
    void RaiseClose() { _close.Invoke(); }
    void RaiseInfo() { _info.Invoke(); }

    Buttons _buttons;
    Behaviour _behaviour;
    Engine::Notification<> _close, _info;
    Engine::Tween _tooltipTween;
};

class InfoPanelView : public Engine::Component {
public:
    struct Panel {
        Engine::CanvasGroup* tint = nullptr;
        BetterComponents::MyButton* tintButton = nullptr;
        std::vector<Engine::CanvasGroup*> rows;
        // The rectangle each row slides, by index (missing or null: the row only fades).
        std::vector<Engine::RectTransform*> rowRects;
    };

protected:
    InfoPanelView(Panel panel, Core::PopupNames popup) : _panel(std::move(panel)), _popup(popup) {}

    Engine::Notification<>& TintClicked() { return _tint; }
    void RegisterOpen();
    void RegisterClose();
    template <class TConstants>
    void PlayRowsIntro(const TConstants& c) {
        PlayRowsIntro({c.TintFadeDuration(), c.TintFadeEase(), c.RowStartDelay(), c.RowDelayStep(),
                       c.RowSlideDistance(), c.RowFadeDuration(), c.RowFadeEase()});
    }

    void Awake() override;
    void OnDestroy() override { KillTweens(); }

private:
    struct Timing {
        float tintDuration;
        Engine::Ease tintEase;
        float rowStartDelay, rowDelayStep, rowSlideDistance, rowDuration;
        Engine::Ease rowEase;
    };
    void PlayRowsIntro(const Timing& timing);
    void KillTweens();
    void RaiseTint() { _tint.Invoke(); }

    Panel _panel;
    Core::PopupNames _popup;
    Engine::Notification<> _tint;
    std::vector<Engine::Tween> _tweens;
    std::vector<std::optional<float>> _rowBaseY;
};

class CloseLayerView : public Engine::Component {
public:
    BetterComponents::MyButton* CloseButton() const { return _closeButton; }

protected:
    CloseLayerView(BetterComponents::MyButton* close, Core::PopupNames backKeyPopup, bool enableOnEnable)
        : _closeButton(close), _popup(backKeyPopup), _enableOnEnable(enableOnEnable) {}

    Engine::Notification<>& CloseClicked() { return _close; }
    void SetCloseInteractable(bool interactable) {
        if (_closeButton) _closeButton->SetButtonEnabled(interactable);
    }

    void Awake() override;
    void OnEnable() override {
        if (_enableOnEnable) SetCloseInteractable(true);
    }
    void Update() override;

private:
    void RaiseClose() { _close.Invoke(); }

    BetterComponents::MyButton* _closeButton;
    Core::PopupNames _popup;
    bool _enableOnEnable;
    Engine::Notification<> _close;
};

namespace Detail {
// The constants a contract passes, or their defaults for a null pointer.
template <class TConstants>
const auto& ConstantsOrDefaults(TConstants constants) {
    if constexpr (std::is_pointer_v<TConstants>) {
        static const std::remove_cv_t<std::remove_pointer_t<TConstants>> defaults;
        return constants ? *constants : defaults;
    } else {
        return constants;
    }
}
}  // namespace Detail

template <class TContract>
class InfoButtonLayerViewOf : public InfoButtonLayerView, public TContract {
public:
    Engine::Notification<>& OnCloseClicked() override { return CloseClicked(); }
    Engine::Notification<>& OnInfoClicked() override { return InfoClicked(); }
    void ShowTooltip(typename TContract::Constants constants) override {
        FadeTooltipIn(Detail::ConstantsOrDefaults<typename TContract::Constants>(constants));
    }
    void HideTooltip(typename TContract::Constants constants) override {
        FadeTooltipOut(Detail::ConstantsOrDefaults<typename TContract::Constants>(constants));
    }
    void SetButtonsInteractable(bool interactable) override { SetLayerButtonsInteractable(interactable); }

protected:
    using InfoButtonLayerView::InfoButtonLayerView;
};

template <class TContract>
class InfoPanelViewOf : public InfoPanelView, public TContract {
public:
    Engine::Notification<>& OnTintClicked() override { return TintClicked(); }
    void OnOpen() override { RegisterOpen(); }
    void OnClose() override { RegisterClose(); }
    void PlayIntro(typename TContract::Constants constants) override {
        PlayRowsIntro(Detail::ConstantsOrDefaults<typename TContract::Constants>(constants));
    }

protected:
    using InfoPanelView::InfoPanelView;
};

template <class TContract>
class CloseLayerViewOf : public CloseLayerView, public TContract {
public:
    Engine::Notification<>& OnCloseClicked() override { return CloseClicked(); }
    void SetCloseButtonInteractable(bool interactable) override { SetCloseInteractable(interactable); }

protected:
    using CloseLayerView::CloseLayerView;
};

}  // namespace Lexaline::InfoPopup
