#pragma once
// The home screen's meta-progress row: its controller in the home interface's context and its view over the strip
// (MetaProgressBar).
//
// The controller opens its view, forced, when its context starts (faded out at once while a cover hides the home
// interface) and follows the home interface's hide and show. Building the view plays the interface's open fade, sets
// the strip up once from the player's next level L (ComputeMetaProgressSetup over the place provider), relays the
// view's click as MetaButtonClicked (the explore screen's request) until the view starts closing, and plays the
// strip's entry. The admin replay plays the fade and entry again while open, without new arithmetic. A language change
// sets the open strip up again, so that its levels-left text is in the new language.
//
// The view: Setup goes to the strip; PlayOpenFade sets the view's alpha to 0 and tweens it to 1; FadeOut tweens to 0
// (at once for no duration); FadeIn sets alpha 1 at once; the entry plays only while the strip's object is active.
// Main thread.

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/MainMenuUIEntryAnimationConstants.h"
#include "_Game/AnimationConstants/MetaProgressBarEntryAnimationConstants.h"
#include "_Game/MainMenu/MetaProgress/MetaProgressBar.h"
#include "_Game/MainMenuContracts/HomeRowLink.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::MainMenu::UI::MetaProgress {

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& Clicked() = 0;
    virtual void Setup(float progress, int remainingLevels, bool isFirstCard, bool isCompleted,
                       int colorPlaceIndex) = 0;
    virtual void PlayOpenFade(float delay, float duration, Engine::Ease ease) = 0;
    virtual void PlayEntryAnimation(const AnimationConstants::MetaProgressBarEntryAnimationConstants& constants) = 0;
    virtual void FadeOut(float duration) = 0;
    virtual void FadeIn(float duration) = 0;
};

class View : public Engine::Component, public IView {
public:
    struct Fields {
        MetaProgressBar* metaProgressBar = nullptr;
        // The view's fade group.
        Engine::CanvasGroup* group = nullptr;
    };

    View() = default;
    explicit View(Fields fields) : _fields(fields) {}

    Engine::Notification<>& Clicked() override { return _clicked; }
    void Setup(float progress, int remainingLevels, bool isFirstCard, bool isCompleted, int colorPlaceIndex) override;
    void PlayOpenFade(float delay, float duration, Engine::Ease ease) override;
    void PlayEntryAnimation(const AnimationConstants::MetaProgressBarEntryAnimationConstants& constants) override;
    void FadeOut(float duration) override;
    void FadeIn(float duration) override;

    const Fields& GetFields() const { return _fields; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RaiseClicked() { _clicked.Invoke(); }

    Fields _fields;
    Engine::Notification<> _clicked;
    Engine::Tween _openFade;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public HomeRowController<IView> {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_playerLevelDataProvider);
        in(_metaPlaceProvider);
        in(_entryAnimation);
        in(_metaProgressEntryAnimation);
        HomeRowController<IView>::Resolve(in);
    }

    void Initialize() override;
    void Build() override;

private:
    void PlayEntry();
    void OnClicked();
    void OnStartedClosing();
    void OnReplayEntryAnimations();
    void OnLanguageChanged();

    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    MetaContracts::IMetaPlaceProvider* _metaPlaceProvider = nullptr;
    AnimationConstants::MainMenuUIEntryAnimationConstants* _entryAnimation = nullptr;
    AnimationConstants::MetaProgressBarEntryAnimationConstants* _metaProgressEntryAnimation = nullptr;
};

// Registers the controller, non-lazy (beside the home interface's own, in the interface's context).
class MetaProgressInstaller : public HomeRowInstaller<ViewController> {};

class MetaProgressComponentInstaller : public HomeViewInstaller<View, ViewFactory, IView> {
public:
    using HomeViewInstaller::HomeViewInstaller;
};

// The strip under the home interface's top bar: three icons, the bar and the levels-left text, the whole strip a
// button.
Engine::TemplatePtr MetaProgressViewTemplate();

}  // namespace Lexaline::MainMenu::UI::MetaProgress
