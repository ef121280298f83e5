#pragma once
// The view of the free-coins feature: the side button (its container, the button with its label, icon and badge)
// and the explainer popup (a tint overlay and a panel, each with its own opacity group, a title, the reward text, a
// watch-ad button and a close button). Colours follow the current meta place (applied at creation and at every place
// change, for as long as the view exists). The popup's buttons are disabled while it fades in or out; the back key
// runs the close callbacks while the popup is shown and the popup registry grants it the key. The entry animation
// slides the button container in from the left and fades it in, then pops the icon after a real-time delay. Main
// thread.

#include <memory>
#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/CoinOfferAnimationConstants.h"
#include "_Game/Coins/InGameRewarded/InGameRewarded.h"
#include "_Game/Coins/ViewParts.h"

namespace Lexaline::Economy::InGameRewarded {

class View : public Engine::Component,
             public IView,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* FREE_KEY = "lexaline_in_game_rewarded_free";

    struct Fields {
        Engine::GameObject* buttonContainer = nullptr;
        BetterComponents::MyButton* rewardedButton = nullptr;
        BetterComponents::MyText* buttonLabel = nullptr;
        Engine::Image* buttonBackground = nullptr;
        Engine::Image* icon = nullptr;
        Engine::GameObject* badge = nullptr;
        Engine::GameObject* popupContainer = nullptr;
        Engine::Image* overlay = nullptr;
        Engine::Image* panel = nullptr;
        BetterComponents::MyText* title = nullptr;
        BetterComponents::MyText* rewardText = nullptr;
        BetterComponents::MyButton* watchAdButton = nullptr;
        BetterComponents::MyText* watchAdLabel = nullptr;
        BetterComponents::MyButton* closeButton = nullptr;
        // Colour tables by meta place.
        std::shared_ptr<Art::PlaceIndexColorDict> buttonBackgroundColors, titleColors, tintColors, popupBaseColors,
            rewardAmountColors, watchAdButtonColors;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in.Optional(_fadeConstants); }

    Engine::Notification<>& OnWatchAdClicked() override { return _watchAd; }
    Engine::Notification<>& OnCloseClicked() override { return _close; }
    Engine::Notification<>& OnButtonClicked() override { return _button; }
    void SetRewardAmount(const std::string& popupText) override;
    void SetBadgeVisible(bool visible) override;
    void SetButtonVisible(bool visible) override;
    void ShowPopup() override;
    void HidePopup() override;
    void PlayPopupFadeOut(std::function<void()> onComplete) override;
    void OnOpen() override;
    void Disappear() override;
    void PlayEntryAnimation(const AnimationConstants::GameplaySideButtonsEntryAnimationConstants& constants) override;
    void Initialize() override;
    void Dismiss() override;

    const Fields& Parts() const { return _fields; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyPlaceColors();
    void SetPopupButtonsEnabled(bool enabled);
    void RaiseWatchAd() { _watchAd.Invoke(); }
    void RaiseClose() { _close.Invoke(); }
    void RaiseButton() { _button.Invoke(); }
    float FadeDuration() const;
    Engine::Ease FadeEase() const;

    Fields _fields;
    Coins::Parts::Palette _palette, _popupPalette;
    AnimationConstants::CoinOfferAnimationConstants* _fadeConstants = nullptr;
    Engine::Notification<> _watchAd, _close, _button;
    Engine::Tween _overlayFade, _panelFade, _rootFade, _entryMove, _entryFade, _introDelay, _iconFade, _iconScale;
    int _entryTweensLeft = 0;
    bool _listening = false;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

// The shipped layout of the view.
Engine::TemplatePtr InGameRewardedViewTemplate();

}  // namespace Lexaline::Economy::InGameRewarded
