#pragma once
// The home screen's start button and the popup that says new levels are coming.
//
// The button shows "Level <number>" (the player's next level) and stays disabled for its first 0.3 s. A press does
// nothing while MainMenuAnimationGate::IsStartButtonBlocked is set; when the next level lies beyond the level set's
// maximum it opens the new-levels popup; otherwise a circle in the gameplay colour of the current meta place grows
// from the button (CoverScale) and, once it covers the screen, the gameplay scene loads. From the first transition on
// the button stays disabled and further transitions are ignored, so quick repeated presses load the scene once. Until
// the first 12x12 win the button pulses (a copy of its image that grows and fades, first after InitialDelay, then every
// FadeDuration + LoopDelay, drawn only while the button's fade group is visible). The button follows the home
// interface's hide and show: while hidden its group neither blocks rays nor can be pressed.
//
// The new-levels popup registers PopupNames::NewLevelsAreComingSoon while open; its continue button or the back key
// (granted to it as the most recent popup) closes it once. Main thread.

#include <functional>
#include <memory>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/Interfaces.h"
#include "_Game/AnimationConstants/StartLevelButtonEntryAnimationConstants.h"
#include "_Game/Art/GameplayBackgroundColorData.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/MainMenuContracts/HomeRowLink.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::MainMenu::StartLevelButton {

inline constexpr const char* LevelTextKey = "lexaline_startlevelbutton_level";
inline constexpr float InitialDisableSeconds = 0.3f;

// The uniform scale of a circle of width `circleWidth`, centred at `buttonPosition` (in the root canvas's space, whose
// rectangle of `canvasSize` is centred on the origin), that reaches past the farthest canvas corner by `margin`:
// 2 * d * margin / circleWidth with d the distance to that corner; 1 for a circle without width.
float CoverScale(Engine::Vector2 buttonPosition, Engine::Vector2 canvasSize, float circleWidth, float margin);

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& OnButtonClicked() = 0;
    virtual void UpdateLocalizedText() = 0;
    virtual void PlayClickAnimation() = 0;
    virtual void StopClickAnimation() = 0;
    virtual void PlayOpenEntryAnimation(float delay, float fadeDuration, Engine::Ease fadeEase, float peakScale,
                                        Engine::Ease scaleUpEase, float returnDuration, Engine::Ease returnEase) = 0;
    virtual void FadeOut(float duration) = 0;
    virtual void FadeIn(float duration) = 0;
    virtual void PlayLevelStartTransition(Engine::Color circleColor, std::function<void()> onCovered) = 0;
};

class View : public BetterComponents::MyButton, public IView {
public:
    struct Fields {
        Engine::Image* buttonImage = nullptr;
        Engine::Image* borderImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> defaultButtonColors;
        std::shared_ptr<Art::PlaceIndexColorDict> borderColors;
        BetterComponents::MyText* levelIndexText = nullptr;
        Engine::Image* clickAnimationImage = nullptr;
        // The button's fade group (alpha, interactable, ray blocking).
        Engine::CanvasGroup* parentGroup = nullptr;
        Engine::GameObject* transitionCircleRoot = nullptr;
        Engine::RectTransform* transitionCircleRect = nullptr;
        Engine::Image* transitionCircleImage = nullptr;
    };

    View() = default;
    View(Engine::Button* button, Fields fields) : MyButton(button), _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_levelDataProvider);
        in(_animationConstants);
        in(_transitionAnimation);
        if (_levelDataProvider && !_initialized) Initialize();
    }

    Engine::Notification<>& OnButtonClicked() override { return _onButtonClicked; }
    void UpdateLocalizedText() override;
    void PlayClickAnimation() override;
    void StopClickAnimation() override;
    void PlayOpenEntryAnimation(float delay, float fadeDuration, Engine::Ease fadeEase, float peakScale,
                                Engine::Ease scaleUpEase, float returnDuration, Engine::Ease returnEase) override;
    void FadeOut(float duration) override;
    void FadeIn(float duration) override;
    void PlayLevelStartTransition(Engine::Color circleColor, std::function<void()> onCovered) override;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    bool TransitionPlaying() const { return _transitionPlaying; }
    bool PulseRunning() const { return static_cast<bool>(_pulseRoutine.IsActive()); }
    const Fields& GetFields() const { return _fields; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void HandleClick() override;

private:
    void Initialize();
    void ApplyPlaceColors();
    void ResetPulseImage();
    void PulseStep();
    bool ButtonVisible() const;
    void SetGroupInteractive(bool interactive);

    Fields _fields;
    Player::IPlayerLevelDataProvider* _levelDataProvider = nullptr;
    AnimationConstants::IStartLevelButtonClickAnimation* _animationConstants = nullptr;
    AnimationConstants::ILevelStartTransitionAnimation* _transitionAnimation = nullptr;
    Engine::Notification<> _onButtonClicked;
    Engine::Tween _pulseAlphaTween, _pulseScaleTween, _openFadeTween, _circleTween, _enableRoutine, _pulseRoutine;
    Engine::Sequence _entrySequence;
    bool _isAnimationActive = false;
    bool _transitionPlaying = false;
    bool _initialized = false;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public UI::HomeRowController<IView> {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_playerLevelDataProvider);
        in(_openAnimation);
        UI::HomeRowController<IView>::Resolve(in);
    }

    void Initialize() override;
    void Build() override;

private:
    void PlayEntry();
    void OnButtonClicked();
    void OnStartedClosing();
    void OnReplayEntryAnimations();

    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    AnimationConstants::StartLevelButtonEntryAnimationConstants* _openAnimation = nullptr;
};

class StartLevelButtonInstaller : public UI::HomeRowInstaller<ViewController> {};

class StartLevelButtonComponentInstaller : public UI::HomeViewInstaller<View, ViewFactory, IView> {
public:
    using HomeViewInstaller::HomeViewInstaller;
};

Engine::TemplatePtr StartLevelButtonViewTemplate();

namespace NewLevelsAreComing {

inline constexpr const char* TitleKey = "lexaline_newlevels_title";
inline constexpr const char* DescriptionKey = "lexaline_newlevels_description";
inline constexpr const char* ContinueKey = "lexaline_newlevels_continue";

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& ContinueButtonClicked() = 0;
    virtual void OnOpen() = 0;
};

class View : public Engine::Component, public IView {
public:
    struct Fields {
        Engine::Image* popupBaseImage = nullptr;
        Engine::Image* continueButtonImage = nullptr;
        BetterComponents::MyText* continueButtonText = nullptr;
        BetterComponents::MyText* titleText = nullptr;
        BetterComponents::MyText* descriptionText = nullptr;
        BetterComponents::MyButton* continueButton = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> popupBackgroundColors, titleColors, descriptionColors,
            continueButtonColors;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}

    Engine::Notification<>& ContinueButtonClicked() override { return _continueButtonClicked; }
    void OnOpen() override;
    void HandleContinueClicked();
    BetterComponents::MyButton* ContinueButton() const { return _fields.continueButton; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyPlaceColors();

    Fields _fields;
    Engine::Notification<> _continueButtonClicked;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return true; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override {}
    void Dismiss() override {}
    void Build() override;
    void OpenView();

private:
    void CloseView() { Close(); }
    void OnStartedClosing();
};

class NewLevelsAreComingInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class NewLevelsAreComingComponentInstaller : public UI::HomeViewInstaller<View, ViewFactory, IView> {
public:
    using HomeViewInstaller::HomeViewInstaller;
};

Engine::TemplatePtr NewLevelsAreComingViewTemplate();

}  // namespace NewLevelsAreComing

}  // namespace Lexaline::MainMenu::StartLevelButton
