#pragma once
// The home interface: the permanent top layer of the home screen with the coin bar (balance, opens the coin shop)
// and the settings button, their entry animations and per-place colours, and the back key that asks whether to quit.
//
// ViewController opens the view once, forced, when it initialises (and fades it out at once when a cover already
// hides the home interface); the view lives until the scene ends. Its build plays the open fade, shows the coin bar
// only once it is unlocked (hints enabled and a 9x9 board won), shows the balance less the progressive-event coins the
// event bar has not played yet (never below 0) with a count-up, follows the balance, the event bar and both buttons
// until the view starts closing, caps the top safe-area push and plays the entry animations. HideMainMenuUi fades the
// view out over its duration; ShowMainMenuUi (ignored while another cover still hides the interface) shows it at once
// and fades only the settings button in, then looks at the coin bar's unlock again. The admin replay plays the open
// fade and the entry again while the view is open.
//
// The view polls the back key every frame: while none of the home popups of the skip list is open and no popup at
// all holds the back key (OpenedPopups::TryConsumeBackKey(None)), a press opens the close-game confirmation. Main
// thread.

#include <memory>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/CoinBalanceAnimationConstants.h"
#include "_Game/AnimationConstants/MainMenuUIEntryAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/CommonComponents/CoinAmountTextAnimator.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"
#include "_Game/GameplayContracts/EconomyContracts/ICoinOfferOpener.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "_Game/MainMenuContracts/HomeRowLink.h"
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Utilities/SafeAreaLimiter.h"

namespace Lexaline::MainMenu::UI {

namespace CloseGameSafeArea {
class ViewController;
}
class CloseGameView;

using AnimationConstants::CoinBalanceAnimationConstants;
using AnimationConstants::MainMenuUIEntryAnimationConstants;

// The alpha of the coin bar's and settings button's borders by meta place; 1 for places not listed.
float BorderAlphaForPlace(int placeIndex);

// The home popups under which the back key does not ask to quit.
const std::vector<Core::PopupNames>& BackKeySkipList();

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& SettingsButtonClicked() = 0;
    virtual Engine::Notification<>& CoinBarClicked() = 0;
    virtual void SetCoinAmount(int amount) = 0;
    virtual void SetCoinBarVisible(bool visible) = 0;
    virtual void PlayOpenFade(float delay, float duration, Engine::Ease ease) = 0;
    virtual void PlayEntryAnimations(const MainMenuUIEntryAnimationConstants& constants) = 0;
    virtual void FadeOut(float duration) = 0;
    virtual void FadeIn(float duration) = 0;
};

// The coin bar: the balance (counting up when it grows), the coin icon, a background and a border in the current
// place's colours, and a button. Colours are applied when it wakes and on every place change.
class CoinBar : public Engine::Component {
public:
    struct Fields {
        BetterComponents::MyText* coinAmountText = nullptr;
        Engine::Image* coinIcon = nullptr;
        Engine::Image* bgImage = nullptr;
        Engine::Image* borderImage = nullptr;
        BetterComponents::MyButton* coinBarButton = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundPlaceColors;
        std::shared_ptr<Art::PlaceIndexColorDict> foregroundPlaceColors;
    };

    CoinBar() = default;
    explicit CoinBar(Fields fields);

    Engine::Notification<> OnClicked;
    void SetAmount(int amount, int stepCount, float stepInterval);
    // The number the label shows (the count-up's current step).
    int DisplayedAmount() const { return _animator ? _animator->DisplayedAmount() : 0; }
    void ApplyPlaceColors();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HandleClick() { OnClicked.Invoke(); }

    Fields _fields;
    Engine::WeakHandle<BetterComponents::MyText> _coinAmountText;
    Engine::WeakHandle<Engine::Image> _bgImage;
    Engine::WeakHandle<Engine::Image> _borderImage;
    Engine::WeakHandle<BetterComponents::MyButton> _coinBarButton;
    std::unique_ptr<CommonComponents::CoinAmountTextAnimator> _animator;
};

// The settings button: a game button whose icon, background and border take the current place's colours.
class SettingsButton : public BetterComponents::MyButton {
public:
    struct Fields {
        Engine::Graphic* iconImage = nullptr;
        Engine::Image* bgImage = nullptr;
        Engine::Image* borderImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundPlaceColors;
        std::shared_ptr<Art::PlaceIndexColorDict> foregroundPlaceColors;
    };

    SettingsButton() = default;
    SettingsButton(Engine::Button* button, Fields fields);
    void ApplyPlaceColors();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::WeakHandle<Engine::Graphic> _iconImage;
    Engine::WeakHandle<Engine::Image> _bgImage;
    Engine::WeakHandle<Engine::Image> _borderImage;
    std::shared_ptr<Art::PlaceIndexColorDict> _backgroundPlaceColors;
    std::shared_ptr<Art::PlaceIndexColorDict> _foregroundPlaceColors;
};

class View : public Engine::Component,
             public IView,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    struct Fields {
        SettingsButton* settingsButton = nullptr;
        Engine::TemplatePtr closeGameViewTemplate;
        CoinBar* coinBar = nullptr;
    };

    View() = default;
    explicit View(Fields fields);

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in);
    void Initialize() override;
    void Dismiss() override;

    Engine::Notification<>& SettingsButtonClicked() override { return _settingsButtonClicked; }
    Engine::Notification<>& CoinBarClicked() override { return _coinBarClicked; }
    void SetCoinAmount(int amount) override;
    void SetCoinBarVisible(bool visible) override;
    void PlayOpenFade(float delay, float duration, Engine::Ease ease) override;
    void PlayEntryAnimations(const MainMenuUIEntryAnimationConstants& constants) override;
    void FadeOut(float duration) override;
    void FadeIn(float duration) override;

    CoinBar* GetCoinBar() const { return _coinBar.Get(); }
    SettingsButton* GetSettingsButton() const { return _settingsButton.Get(); }
    // The open confirmation, or null.
    CloseGameView* OpenCloseGameView() const { return _closeGameView.Get(); }
    // Opens the close-game confirmation (nothing while one is open).
    void OpenCloseGame();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void RaiseSettingsClicked() { _settingsButtonClicked.Invoke(); }
    void RaiseCoinBarClicked() { _coinBarClicked.Invoke(); }
    void OnCloseGameClosed();
    void OnCloseRequested();
    void DropCloseGameSubscriptions();
    CloseGameSafeArea::ViewController* LiveSafeArea() const;
    void PlayElementEntry(Engine::CanvasGroup* group, const MainMenuUIEntryAnimationConstants& constants);

    Engine::WeakHandle<SettingsButton> _settingsButton;
    Engine::WeakHandle<CoinBar> _coinBar;
    Engine::TemplatePtr _closeGameViewTemplate;
    CoinBalanceAnimationConstants* _coinBalanceAnimationConstants = nullptr;
    CloseGameSafeArea::ViewController* _closeGameSafeAreaViewController = nullptr;

    Engine::Notification<> _settingsButtonClicked;
    Engine::Notification<> _coinBarClicked;
    Engine::WeakHandle<CloseGameView> _closeGameView;
    std::weak_ptr<const void> _safeAreaAlive;
    Engine::Tween _openFade;
    Engine::Tween _settingsFade;
    std::vector<Engine::Tween> _entryTweens;
};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible,
                       public Utilities::ISafeAreaTopLimited {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in);

    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    bool IsTopPushLimited() const override { return true; }

    void Initialize() override;
    void Build() override;
    void Dismiss() override;

    // Hints enabled and a 9x9 board won.
    bool IsCoinBarUnlocked() const;
    // The balance as the bar shows it.
    int DisplayedCoinAmount() const;

private:
    void UpdateCoinAmount();
    void OnStartedClosing();
    void DropSubscriptions();
    void OnShowMainMenuUi(GlobalSignals::MainMenu::ShowMainMenuUi& signal);
    void OnHideMainMenuUi(GlobalSignals::MainMenu::HideMainMenuUi& signal);
    void OnReplayEntryAnimations();
    void OnSettingsButtonClicked();
    void OnCoinBarClicked();

    GameplayContracts::Coin::ICoinData* _coinData = nullptr;
    GameplayContracts::Economy::ICoinOfferOpener* _coinOfferOpener = nullptr;
    ProgressiveEvent::IProgressiveEventData* _progressiveEventData = nullptr;
    GameplayContracts::Hint::IHintData* _hintData = nullptr;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    MainMenuUIEntryAnimationConstants* _entryAnimation = nullptr;

    HomeRowLink _home;
    bool _subscribed = false;
};

// The UI child context: the home interface's controller (non-lazy) and the close-game safe area's (lazy).
class MainMenuUIInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

// The view factories of the home interface and the close-game safe area, from their templates.
class MainMenuUIComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    MainMenuUIComponentInstaller() = default;
    MainMenuUIComponentInstaller(Engine::TemplatePtr uiView, Engine::TemplatePtr closeGameSafeAreaView)
        : _uiView(std::move(uiView)), _closeGameSafeAreaView(std::move(closeGameSafeAreaView)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

private:
    Engine::TemplatePtr _uiView;
    Engine::TemplatePtr _closeGameSafeAreaView;
};

}  // namespace Lexaline::MainMenu::UI
