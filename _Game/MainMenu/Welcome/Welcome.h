#pragma once
// The first-run welcome: a player who has not won a level yet (SDK progress count at most 1) does not stay on the
// home screen. A full-screen title and subtitle fade in, stay (skippable by a tap after the skip delay), fade out,
// and the first level starts.
//
// ViewController::Initialize does nothing while the progress count is above 1 or the language selection is open;
// otherwise a progress count of at most 2 is raised to the current level index when that is 3 or more, and a count
// still at most 1 shows the welcome with "load the gameplay scene" at its end. TryShowWelcome (also the language
// selector's entry) below progress 2 stores both actions, saves "welcome_screen_shown", opens the view (forced) and
// starts the auto-close routine on the game's routine runner: skippable after SkipDelay, closing itself at
// DisplayDuration (game time). At progress 2 or more it only runs onComplete. The end of the fade-in runs
// onFullyShown once; a close (automatic, or by an allowed tap, one only) fades the view out and runs onComplete.
//
// The controller owns the auto-close routine through its handle and stops it when it is dismissed or destroyed, so a
// welcome whose scene ends before its time never loads a level afterwards. The view's fades step once per frame with
// the frame's game-time delta on the view itself. Main thread.

#include <memory>

#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/CommunicationAnimationConstants.h"
#include "_Game/AnimationConstants/Interfaces.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/MainMenuContracts/HomeRowLink.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::MainMenu::Welcome {

inline constexpr const char* TitleKey = "lexaline_welcome_title";
inline constexpr const char* SubtitleKey = "lexaline_welcome_subtitle";
inline constexpr const char* ShownKey = "welcome_screen_shown";

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& OnScreenTapped() = 0;
    virtual Engine::Notification<>& OnFadeInCompleted() = 0;
    virtual void OnOpen() = 0;
    virtual void FadeOut(std::function<void()> onComplete) = 0;
    virtual void TapFadeOut(std::function<void()> onComplete) = 0;
};

class View : public Engine::Component, public IView, public Engine::IPointerClickHandler {
public:
    struct Fields {
        std::shared_ptr<Art::PlaceIndexColorDict> titleSubtitleColors;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundColors;
        BetterComponents::MyText* titleText = nullptr;
        BetterComponents::MyText* subtitleText = nullptr;
        Engine::Image* backgroundImage = nullptr;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_animationConstants);
        in(_textAnimationConstants);
    }

    Engine::Notification<>& OnScreenTapped() override { return _screenTapped; }
    Engine::Notification<>& OnFadeInCompleted() override { return _fadeInCompleted; }
    void OnOpen() override;
    void FadeOut(std::function<void()> onComplete) override;
    void TapFadeOut(std::function<void()> onComplete) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    float Alpha() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine FadeInRoutine(float duration);
    Engine::Routine FadeOutRoutine(float duration, std::function<void()> onComplete);
    Engine::CanvasGroup* Group(Engine::Component* on) const;

    Fields _fields;
    AnimationConstants::IWelcomeAnimation* _animationConstants = nullptr;
    AnimationConstants::CommunicationAnimationConstants* _textAnimationConstants = nullptr;
    Engine::Notification<> _screenTapped;
    Engine::Notification<> _fadeInCompleted;
    Engine::RoutineHandle _fade;
    Engine::Tween _titleFade;
    Engine::Tween _subtitleFade;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public UI::HomeRowController<IView> {
public:
    ~ViewController() override { _autoClose.Stop(); }

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_animationConstants);
        in(_playerLevelDataProvider);
        UI::HomeRowController<IView>::Resolve(in);
    }

    void Initialize() override;
    void Build() override;
    // Stops the auto-close routine: nothing of the welcome runs after its scene.
    void Dismiss() override {
        _autoClose.Stop();
        UI::HomeRowController<IView>::Dismiss();
    }

    void TryShowWelcome(std::function<void()> onComplete, std::function<void()> onFullyShown);
    bool CanSkip() const { return _canSkip; }
    bool IsClosing() const { return _isClosing; }

private:
    Engine::Routine AutoClose();
    void OnScreenTapped();
    void OnFadeInCompleted();
    void OnStartedClosing();
    void CompleteWelcome(bool byTap);
    void RunOnComplete();

    AnimationConstants::IWelcomeAnimation* _animationConstants = nullptr;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    std::function<void()> _onComplete;
    std::function<void()> _onFullyShown;
    Engine::RoutineHandle _autoClose;
    bool _canSkip = false;
    bool _isClosing = false;
};

class WelcomeInstaller : public UI::HomeRowInstaller<ViewController> {};

class WelcomeComponentInstaller : public UI::HomeViewInstaller<View, ViewFactory, IView> {
public:
    using HomeViewInstaller::HomeViewInstaller;
};

// The full-screen welcome view: background, title and subtitle.
Engine::TemplatePtr WelcomeViewTemplate();

}  // namespace Lexaline::MainMenu::Welcome
