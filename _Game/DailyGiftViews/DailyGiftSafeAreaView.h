#pragma once
// The daily-gift popup's top bar in the safe area: the close button and the coin bar with the balance. The coin bar
// root and the close button root lie inside the top elements root, which hides and shows both; the fade-in shows the
// coin bar at once after its delay and fades the close button in on its own. The balance counts up in the steps of
// the coin-balance constants when they are bound (at once without them, and on a decrease).
//
// The close button raises OnCloseClicked, and so does the back key while escape is enabled and the popup registry
// grants the key to the daily gift (the most recently opened popup): in stage A the controller disables escape, so
// the key does nothing there. Colours follow the current meta place. Main thread only.

#include <memory>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/AnimationConstants/CoinBalanceAnimationConstants.h"
#include "_Game/AnimationConstants/DailyGiftAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/CommonComponents/CoinAmountTextAnimator.h"
#include "_Game/DailyGift/DailyGiftViews.h"

namespace Lexaline::Economy::DailyGift::SafeArea {

class View : public Engine::Component,
             public IView,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    struct Fields {
        Engine::Image* closeButtonBackground = nullptr;
        Engine::Image* closeIcon = nullptr;
        BetterComponents::MyButton* closeButton = nullptr;
        Engine::Image* coinBarBackground = nullptr;
        BetterComponents::MyButton* coinBarButton = nullptr;
        BetterComponents::MyText* coinBalanceText = nullptr;
        Engine::Image* coinIcon = nullptr;
        Engine::CanvasGroup* topElementsGroup = nullptr;
        Engine::CanvasGroup* coinBarGroup = nullptr;
        Engine::CanvasGroup* closeButtonGroup = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundPlaceColors, coinBarBackgroundColors, foregroundPlaceColors;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_animationConstants);
        in.Optional(_coinBalanceAnimationConstants);
    }
    // What Resolve fills, for a bar made outside a context.
    void Bind(AnimationConstants::DailyGiftAnimationConstants* constants,
              AnimationConstants::CoinBalanceAnimationConstants* coinBalanceConstants) {
        _animationConstants = constants;
        _coinBalanceAnimationConstants = coinBalanceConstants;
    }

    Engine::Notification<>& OnCloseClicked() override { return _closeClicked; }
    Engine::Notification<>& OnCoinBarClicked() override { return _coinBarClicked; }
    void SetCoinBalance(int amount) override;
    void SetTopElementsVisible(bool visible) override;
    void PlayTopElementsFadeIn(float startDelay, Engine::Callback<void()> onCoinBarVisible) override;
    void SetEscapeEnabled(bool enabled) override { _isEscapeEnabled = enabled; }

    void Initialize() override;
    void Dismiss() override;

    const Fields& Parts() const { return _fields; }
    bool IsEscapeEnabled() const { return _isEscapeEnabled; }
    int DisplayedBalance() const { return _balance ? _balance->DisplayedAmount() : 0; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    const AnimationConstants::DailyGiftAnimationConstants& Constants() const;
    void ApplyPlaceColors();
    void RaiseCloseClicked() { _closeClicked.Invoke(); }
    void RaiseCoinBarClicked() { _coinBarClicked.Invoke(); }

    Fields _fields;
    AnimationConstants::DailyGiftAnimationConstants* _animationConstants = nullptr;
    AnimationConstants::CoinBalanceAnimationConstants* _coinBalanceAnimationConstants = nullptr;
    Engine::Notification<> _closeClicked, _coinBarClicked;
    bool _isEscapeEnabled = true;
    bool _listening = false;
    Engine::Tween _topElementsTween, _coinBarRevealCall;
    std::unique_ptr<CommonComponents::CoinAmountTextAnimator> _balance;
};

}  // namespace Lexaline::Economy::DailyGift::SafeArea
