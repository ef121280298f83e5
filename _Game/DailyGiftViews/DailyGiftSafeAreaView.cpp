/*
 * Drives the top bar of the daily-gift popup: it paints the bar for the current place, turns
 * button presses and the back key into notifications, shows the balance and times the bar's
 * entrance. Awake and OnDestroy bracket the place-colour subscription, while Initialize and
 * Dismiss bracket the button listeners. Visibility rests on nested canvas groups: the outer one
 * hides the whole bar, the inner ones act on their own part.
 */
#include "_Game/DailyGiftViews/DailyGiftSafeAreaView.h"

#include "Engine/Runtime/Input.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/DailyGiftViews/ViewSupport.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Economy::DailyGift::SafeArea {

namespace {

// A part left out of Fields arrives here as null, and so does a group that is gone when its
// delayed call runs; both are skipped.
void SetGroup(Engine::CanvasGroup* group, float alpha, bool interactable) {
    if (!group) return;
    group->SetAlpha(alpha);
    group->SetInteractable(interactable);
}

}  // namespace

const AnimationConstants::DailyGiftAnimationConstants& View::Constants() const {
    return Support::ConstantsOrDefaults(_animationConstants);
}

void View::Awake() {
    ApplyPlaceColors();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
}

void View::ApplyPlaceColors() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    Support::Paint(_fields.closeButtonBackground, _fields.backgroundPlaceColors, place);
    Support::Paint(_fields.closeIcon, _fields.foregroundPlaceColors, place);
    Support::Paint(_fields.coinBalanceText, _fields.foregroundPlaceColors, place);
    Support::Paint(_fields.coinBarBackground, _fields.coinBarBackgroundColors, place);
}

void View::Initialize() {
    // The flag keeps a second Initialize from adding the handlers twice, which would raise each
    // notification twice per press.
    if (_listening) return;
    _listening = true;
    _balance = std::make_unique<CommonComponents::CoinAmountTextAnimator>(_fields.coinBalanceText);
    if (_fields.closeButton) _fields.closeButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseCloseClicked));
    if (_fields.coinBarButton) _fields.coinBarButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseCoinBarClicked));
}

void View::Dismiss() {
    // Stopping comes before the listening check because SetCoinBalance can make an animator
    // without Initialize having run.
    if (_balance) _balance->Stop();
    if (!_listening) return;
    _listening = false;
    if (_fields.closeButton) _fields.closeButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseCloseClicked));
    if (_fields.coinBarButton) _fields.coinBarButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseCoinBarClicked));
}

void View::OnDestroy() {
    _balance.reset();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
    _topElementsTween.Kill();
    _coinBarRevealCall.Kill();
}

void View::Update() {
    // The checks short-circuit, so the registry is asked to consume the key only when escape is
    // enabled and the key is down.
    if (_isEscapeEnabled && Engine::Input::BackKeyDown() &&
        Core::OpenedPopups::TryConsumeBackKey(Core::PopupNames::DailyGift)) {
        RaiseCloseClicked();
    }
}

void View::SetCoinBalance(int amount) {
    if (!_fields.coinBalanceText) return;
    if (!_balance) _balance = std::make_unique<CommonComponents::CoinAmountTextAnimator>(_fields.coinBalanceText);
    if (_coinBalanceAnimationConstants) {
        _balance->SetAmount(amount, _coinBalanceAnimationConstants->StepCount(),
                            _coinBalanceAnimationConstants->StepInterval());
    } else {
        _balance->SetAmount(amount, 1, 0);
    }
}

void View::SetTopElementsVisible(bool visible) {
    // The inner groups go back to full because a fade-in sets the close button's to 0, which would
    // keep it hidden inside a visible bar.
    SetGroup(_fields.coinBarGroup, 1, true);
    SetGroup(_fields.closeButtonGroup, 1, true);
    SetGroup(_fields.topElementsGroup, visible ? 1.0f : 0.0f, visible);
}

void View::PlayTopElementsFadeIn(float startDelay, Engine::Callback<void()> onCoinBarVisible) {
    const AnimationConstants::DailyGiftAnimationConstants& c = Constants();
    // Ends an earlier run first, whose reveal could otherwise fire during the new delay.
    _topElementsTween.Kill();
    _coinBarRevealCall.Kill();
    SetGroup(_fields.topElementsGroup, 0, false);
    SetGroup(_fields.coinBarGroup, 1, true);
    SetGroup(_fields.closeButtonGroup, 0, false);
    Engine::WeakHandle<Engine::CanvasGroup> top(_fields.topElementsGroup);
    _coinBarRevealCall = Engine::Tweens::DelayedCall(startDelay, [top, onCoinBarVisible] {
                             SetGroup(top.Get(), 1, true);
                             if (onCoinBarVisible) onCoinBarVisible();
                         }).SetTarget(GetGameObject());
    Engine::WeakHandle<Engine::CanvasGroup> close(_fields.closeButtonGroup);
    // The fade waits the same startDelay as the reveal: with 0.5, the coin bar appears at 0.5
    // while the close button starts from 0 there, and it takes presses once the fade is complete.
    _topElementsTween =
        Support::Fade(_fields.closeButtonGroup, 1, c.StageBElementFadeDuration(), startDelay, c.StageBElementFadeEase())
            .OnComplete([close] {
                if (Engine::CanvasGroup* group = close.Get()) group->SetInteractable(true);
            });
}

}  // namespace Lexaline::Economy::DailyGift::SafeArea
