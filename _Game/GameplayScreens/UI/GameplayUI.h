#pragma once
// The gameplay top bar: the coin bar (opens the coin offer), the reset button, the settings button and the level
// clock; it also turns the device back key into BackToMenuButtonClicked while no popup is registered.
//
// Initialize follows LevelCompleted at STOP_TIMER (-1: the coin figure freezes, so coins paid for the win at later
// orders leave it as it was) and at PLAY_LEVEL_COMPLETED_ANIMATION (4: the bar fades out and stops taking input),
// ReplayEntryAnimationsAdmin, the timer's ticks and the wallet's changes; opens the bar (forced, on a safe-area
// rectangle with the limited top push); shows the clock exactly when the remote "show_gameplay_timer" (default true)
// and the first 12x12 win hold, which it also publishes in IsTimerVisible; hides settings and reset on level 1; shows
// the coin bar only when hints are enabled and the first 9x9 level is won. A reset pressed while the gameplay input
// lock is held is dropped. Dismiss undoes each subscription on its own, guarded.
//
// Entry (on open and on ReplayEntryAnimationsAdmin while open): the coin bar, the reset and the settings buttons, and
// the clock while it shows, each slide down from y + offset to their place and fade in from 0, linear; an inactive
// element (the buttons on level 1, a hidden coin bar) is left untouched. When both tweens of a widget end, after the
// intro delay in real time, its intro content (icons, the coin figure) fades in, its icon pops in scale and the reset
// and settings icons spin back to 0 degrees. A new entry first completes the running entry tweens (so nothing is left
// off its place) and drops the pending intro starts; destroying the view kills them all without completing. Main
// thread.

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/GameplayHudEntryAnimationConstants.h"
#include "_Game/AnimationConstants/Interfaces.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/CommonComponents/TimerText.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"
#include "_Game/GameplayContracts/GameplayContracts.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/GameplayContracts/IGameplayTimer.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Utilities/SafeAreaLimiter.h"

namespace Lexaline::Gameplay::UI {

class IView {
public:
    virtual ~IView() = default;
    std::function<void()> BackRequested, SettingsButtonClicked, ResetButtonClicked, CoinBarClicked;
    virtual void Disappear() = 0;
    virtual void SetCoinAmount(int amount) = 0;
    virtual void UpdateTimerText(int seconds) = 0;
    virtual void SetTimerVisible(bool visible) = 0;
    virtual void SetButtonsVisible(bool visible) = 0;
    virtual void SetCoinBarVisible(bool visible) = 0;
    virtual void PlayEntryAnimations(const AnimationConstants::GameplayHudEntryAnimationConstants& c) = 0;
};

class View : public Engine::Component,
             public IView,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    struct Fields {
        std::shared_ptr<Art::PlaceIndexColorDict> timerTextColors;
        Engine::CanvasGroup* group = nullptr;
        BetterComponents::MyButton* settingsButton = nullptr;
        BetterComponents::MyButton* resetLevelButton = nullptr;
        BetterComponents::MyButton* coinBar = nullptr;
        BetterComponents::MyText* coinAmountText = nullptr;
        CommonComponents::TimerText* timerText = nullptr;
        // The intro icons of the coin bar, the reset and the settings buttons (each may be missing).
        Engine::GameObject* coinIcon = nullptr;
        Engine::GameObject* resetIcon = nullptr;
        Engine::GameObject* settingsIcon = nullptr;
    };
    static constexpr int ELEMENT_ENTRY_TWEEN_COUNT = 2;
    View() = default;
    explicit View(Fields fields);
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in.Optional(_gameplayUIDisappearAnimation); }
    void Initialize() override;
    void Dismiss() override;

    void Disappear() override;
    void SetCoinAmount(int amount) override;
    void UpdateTimerText(int seconds) override;
    void SetTimerVisible(bool visible) override;
    void SetButtonsVisible(bool visible) override;
    void SetCoinBarVisible(bool visible) override;
    void PlayEntryAnimations(const AnimationConstants::GameplayHudEntryAnimationConstants& c) override;

    // What the bar shows (tests).
    const Fields& Parts() const { return _fields; }
    float Opacity() const;

    static Engine::TemplatePtr CreateTemplate();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyColors();
    void OnSettings() { if (SettingsButtonClicked) SettingsButtonClicked(); }
    void OnReset() { if (ResetButtonClicked) ResetButtonClicked(); }
    void OnCoinBar() { if (CoinBarClicked) CoinBarClicked(); }

    // The parts of one widget that fade in at its intro, its icon, and whether the icon also spins.
    struct Intro {
        std::vector<Engine::GameObject*> parts;
        Engine::GameObject* icon = nullptr;
        bool spins = false;
        std::vector<Engine::Tween> tweens;
    };
    void HideIntroContent(Intro& intro);
    void PlayIntro(Intro& intro, const AnimationConstants::GameplayHudEntryAnimationConstants& c);
    void PlayElementEntry(Engine::Component* element, float offset, float moveDelay, float moveDuration,
                          float fadeDelay, float fadeDuration, float introDelay, Intro* intro,
                          const AnimationConstants::GameplayHudEntryAnimationConstants& c);
    void KillIntros();

    AnimationConstants::IGameplayUIDisappearAnimation* _gameplayUIDisappearAnimation = nullptr;
    Fields _fields;
    Engine::WeakHandle<Engine::CanvasGroup> _group;
    Engine::Tween _fadeOut;
    std::vector<Engine::Tween> _entryTweens, _introStarts;
    Intro _coinIntro, _resetIntro, _settingsIntro;
    bool _isTimerVisible = false, _followsPlace = false;
};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Utilities::ISafeAreaTopLimited,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr int FIRST_LEVEL_INDEX = 1;
    static constexpr const char* ShowTimerKey = "show_gameplay_timer";
    // Whether the last top bar showed its clock (read by the gameplay screen at the win).
    static inline bool IsTimerVisible = false;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in.Optional(_gameplayTimer);
        in.Optional(_playerLevelDataProvider);
        in.Optional(_coinData);
        in.Optional(_hintData);
        in.Optional(_inputLock);
        in.Optional(_openAnimation);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }
    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    bool IsTopPushLimited() const override { return true; }

    void Initialize() override;
    void Dismiss() override;
    void Build() override;

    // True when a lock is given and held.
    static bool ShouldBlockReset(const GameplayContracts::IGameplayInputLock* inputLock) {
        return inputLock && inputLock->IsLocked();
    }

private:
    void OnBackRequested();
    void OnSettingsClicked();
    void OnResetClicked();
    void OnCoinBarClicked();
    void OnTimerTick(int seconds);
    void OnCoinsChanged();
    void OnLevelCompletedLock() { _lockCoinAmountAfterLevelCompleted = true; }
    void OnLevelCompletedDisappear();
    void OnReplayEntryAnimations();

    GameplayContracts::IGameplayTimer* _gameplayTimer = nullptr;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    GameplayContracts::Coin::ICoinData* _coinData = nullptr;
    GameplayContracts::Hint::IHintData* _hintData = nullptr;
    GameplayContracts::IGameplayInputLock* _inputLock = nullptr;
    AnimationConstants::GameplayHudEntryAnimationConstants* _openAnimation = nullptr;
    bool _lockCoinAmountAfterLevelCompleted = false;
    std::shared_ptr<ViewController*> _self = std::make_shared<ViewController*>(this);
    Kovrin::Quillon::ServiceLocator::ScopedFollow _lock, _disappear, _replay;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class GameplayUIInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

// The view factory and, until the settings screens come, a logging settings viewer under "Gameplay".
class GameplayUIComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    GameplayUIComponentInstaller() = default;
    explicit GameplayUIComponentInstaller(Engine::TemplatePtr view) : _viewTemplate(std::move(view)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
    static Engine::TemplatePtr ShippedContext(const char* name);

private:
    Engine::TemplatePtr _viewTemplate;
};

}  // namespace Lexaline::Gameplay::UI
