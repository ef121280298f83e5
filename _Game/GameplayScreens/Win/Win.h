#pragma once
// The win popup and its time display.
//
// Win::ViewController::OpenPopup(showTimer), once at the win (order 4, after the level index L has advanced): from =
// progress at L - 2 completed levels, RefreshPlace, to = progress at L - 1, lockedBefore = first locked place at
// L - 2, storyStart = first place of story 1, target = first place not unlocked (from 1), remaining = its required
// count - L + 1 (at least 0; 0 without a target), completed = from > to or to >= 1 (then target = lockedBefore); the
// popup opens (forced); lockedBefore < 0 hides the meta progress, otherwise it is set up; the time display opens
// with the timer's seconds, its text shown exactly when showTimer.
//
// View: tint, lower texts and meta progress fade in after their delays; the fill and the wait for "tap to continue"
// start when the lower-text fade completes, whatever groups the template has (a template without the meta-progress
// group still becomes skippable). Once skippable, the first press fades the popup out over the level-end values and
// raises OnAnimationComplete; the controller then fades the time display out and sends LevelEndToMainMenuClicked.
// Presses before that and after the first accepted one do nothing. Colours follow the meta place until the view is
// destroyed. Main thread.

#include <functional>
#include <memory>
#include <string>

#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/LevelWinAnimationConstants.h"
#include "_Game/AnimationConstants/ProgressiveEventBarAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/CommonComponents/ProgressBar.h"
#include "_Game/CommonComponents/TimerText.h"
#include "_Game/GameplayContracts/IGameplayTimer.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Utilities/SafeAreaLimiter.h"

namespace Lexaline::Gameplay::Win::Timer {

class IView {
public:
    virtual ~IView() = default;
    virtual void SetTime(int seconds) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void PlayAppearAnimation() = 0;
    virtual void PlayDisappearAnimation() = 0;
};

class View : public Engine::Component, public IView, public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    struct Fields {
        std::shared_ptr<Art::PlaceIndexColorDict> timerTextColors;
        Engine::CanvasGroup* group = nullptr;
        CommonComponents::TimerText* timerText = nullptr;
    };
    View() = default;
    explicit View(Fields fields);
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in.Optional(_levelWinAnimationConstants); }
    void Initialize() override;
    void SetTime(int seconds) override;
    void SetVisible(bool visible) override;
    void PlayAppearAnimation() override;
    void PlayDisappearAnimation() override;
    static Engine::TemplatePtr CreateTemplate();

protected:
    void OnDestroy() override;

private:
    void ApplyColors();
    AnimationConstants::LevelWinAnimationConstants* _levelWinAnimationConstants = nullptr;
    Fields _fields;
    Engine::WeakHandle<Engine::CanvasGroup> _group;
    Engine::WeakHandle<CommonComponents::TimerText> _timerText;
    Engine::Tween _appear, _disappear;
    bool _followsPlace = false;
};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>, public Utilities::ISafeAreaTopLimited {
public:
    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    bool IsTopPushLimited() const override { return true; }
    void Build() override;
    void Show(int timerSeconds, bool showTimer);
    void PlayDisappearAnimation();
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

}  // namespace Lexaline::Gameplay::Win::Timer

namespace Lexaline::Gameplay::Win {

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& OnAnimationComplete() = 0;
    virtual void SetupMetaProgress(float fromProgress, float toProgress, int remainingLevels, bool isFirstMetaCard) = 0;
    virtual void HideMetaProgress() = 0;
};

class View : public Engine::Component,
             public IView,
             public Engine::IPointerDownHandler,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* LEVELS_LEFT_KEY = "lexaline_meta_levels_left";
    static constexpr const char* FIRST_CARD_LEVELS_LEFT_KEY = "lexaline_meta_first_card_levels_left";
    static constexpr const char* PROGRESS_COMPLETED_KEY = "lexaline_meta_progress_completed";
    static constexpr const char* FIRST_PLACE_COMPLETED_KEY = "lexaline_meta_first_place";
    static constexpr const char* LEVEL_REPLACEMENT_KEY = "<number>";
    static constexpr const char* TITLE_KEY = "lexaline_win_title";
    static constexpr const char* TAP_TO_CONTINUE_KEY = "lexaline_win_tap_to_continue";

    struct Fields {
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundColors, foregroundColors, congratsFooterColors;
        Engine::Image* backgroundImage = nullptr;
        Engine::CanvasGroup* lowerTextGroup = nullptr;
        BetterComponents::MyText* congratsText = nullptr;
        BetterComponents::MyText* congratsFooterText = nullptr;
        Engine::CanvasGroup* tapToContinueGroup = nullptr;
        BetterComponents::MyText* tapToContinueText = nullptr;
        Engine::CanvasGroup* mainGroup = nullptr;
        Engine::CanvasGroup* metaProgressGroup = nullptr;
        Engine::Graphic* metaIconImage = nullptr;
        CommonComponents::ProgressBar* progressBar = nullptr;
        BetterComponents::MyText* metaRemainingText = nullptr;
    };

    View() = default;
    explicit View(Fields fields);
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in.Optional(_levelWinAnimationConstants);
        in.Optional(_progressiveEventBarAnimationConstants);
    }
    // The timings the container would inject (a view made outside a context).
    void SetAnimationConstants(AnimationConstants::LevelWinAnimationConstants* win,
                               AnimationConstants::ProgressiveEventBarAnimationConstants* bar) {
        _levelWinAnimationConstants = win;
        _progressiveEventBarAnimationConstants = bar;
    }
    void Initialize() override;
    void Dismiss() override { StopAll(); }
    Engine::Notification<>& OnAnimationComplete() override { return _onAnimationComplete; }
    void SetupMetaProgress(float fromProgress, float toProgress, int remainingLevels, bool isFirstMetaCard) override;
    void HideMetaProgress() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    // The press handling without a pointer (tests).
    void Press();

    bool CanSkip() const { return _canSkip; }
    float TargetProgress() const { return _targetProgress; }
    std::string RemainingText() const;
    std::string TitleText() const;
    std::string TapToContinueText() const;
    bool FooterShown() const;
    bool MetaProgressShown() const;

    // The fill's length: the minimum when the speed is at most 0, the rise is 0 or rise / speed is below it.
    static float CalculateMetaProgressFillDuration(float start, float target, float fillSpeed, float minimumDuration);

    static Engine::TemplatePtr CreateTemplate();

protected:
    void OnDestroy() override;

private:
    void ApplyColors();
    void StopAll();
    void StartFillAndWait();
    Engine::Routine FillRoutine();
    Engine::Routine WaitAndCloseRoutine();

    AnimationConstants::LevelWinAnimationConstants* _levelWinAnimationConstants = nullptr;
    AnimationConstants::ProgressiveEventBarAnimationConstants* _progressiveEventBarAnimationConstants = nullptr;
    Fields _fields;
    Engine::WeakHandle<Engine::Image> _backgroundImage;
    Engine::WeakHandle<Engine::CanvasGroup> _lowerTextGroup, _tapToContinueGroup, _mainGroup, _metaProgressGroup;
    Engine::Notification<> _onAnimationComplete;
    float _startProgress = 0, _targetProgress = 0;
    bool _canSkip = false, _isProgressCompleted = false, _followsPlace = false, _routinesStarted = false;
    Engine::Tween _fadeOut, _tintFade, _lowerTextFade, _tapToContinueFade, _metaProgressFade;
    Engine::RoutineHandle _fillRoutine, _waitRoutine;
};

class ViewController : public Kovrin::Quillon::View::ViewController<IView> {
public:
    static constexpr int FIRST_NON_PLACEHOLDER_STORY_INDEX = 1;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in.Optional(_timerViewController);
        in.Optional(_gameplayTimer);
        in.Optional(_metaPlaceProvider);
        in.Optional(_playerLevelDataProvider);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }
    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    void Build() override;
    void OpenPopup(bool showTimer);

private:
    void OnViewAnimationComplete();
    void OnViewStartedClosing();
    int FindFirstLockedPlaceIndex() const;
    int CalculateRemainingLevels(int target, int levelIndex) const;

    Timer::ViewController* _timerViewController = nullptr;
    GameplayContracts::IGameplayTimer* _gameplayTimer = nullptr;
    MetaContracts::IMetaPlaceProvider* _metaPlaceProvider = nullptr;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class GameplayWinInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class GameplayWinComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    GameplayWinComponentInstaller() = default;
    GameplayWinComponentInstaller(Engine::TemplatePtr levelWinView, Engine::TemplatePtr timerContext)
        : _levelWinView(std::move(levelWinView)), _timerContext(std::move(timerContext)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
    // The shipped win context (the popup and the time display's child context).
    static Engine::TemplatePtr ShippedContext(const char* name);

private:
    Engine::TemplatePtr _levelWinView, _timerContext;
};

class GameplayWinTimerInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class GameplayWinTimerComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    GameplayWinTimerComponentInstaller() = default;
    explicit GameplayWinTimerComponentInstaller(Engine::TemplatePtr timerView) : _timerView(std::move(timerView)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

private:
    Engine::TemplatePtr _timerView;
};

}  // namespace Lexaline::Gameplay::Win
