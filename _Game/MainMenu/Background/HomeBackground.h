#pragma once
// The home background: the current meta place's picture, or a plain colour by place (also the camera's clear colour),
// a tint layer that is off on the placeholder place, the launch tint that fades out once after the launch scene showed
// a stored meta background, and a long press anywhere on it.
//
// ViewController opens the view (forced) when it initialises; its build sets the hold duration, enables the long
// press, makes HandleLongPressTriggered the view's long-press action, and plays the launch tint (TintAlpha, waiting
// MainMenuTintFadeOutDelay, fading over MainMenuTintFadeOutDuration) when the launch left its one-shot flag. A
// triggered long press does nothing on the placeholder place, under any open popup or while the home interface is
// hidden (in that order); otherwise it plays the long-press effect and sends MetaLongPressOpenRequested with the
// background's world centre. The view reads the hold duration again at every pointer down, so an admin change applies
// to the next press; presses are timed on unscaled time. Main thread.

#include <functional>
#include <memory>
#include <optional>

#include "Engine/Core/Math.h"
#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/LaunchTransitionAnimationConstants.h"
#include "_Game/AnimationConstants/MainMenuMetaTransitionAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/MainMenu/Background/LongPressDetector.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::MainMenu::Background {

inline constexpr const char* BackgroundTintName = "BackgroundTint";

class IView {
public:
    virtual ~IView() = default;
    virtual std::function<void()>& OnLongPressTriggered() = 0;
    virtual void SetLongPressEnabled(bool enabled) = 0;
    virtual void SetLongPressHoldDuration(float duration) = 0;
    virtual Engine::Vector3 GetBackgroundWorldCenter() const = 0;
    virtual void PlayLaunchTransitionTintFade(float targetAlpha, float delay, float duration, Engine::Ease ease) = 0;
};

class View : public Engine::Component,
             public IView,
             public Engine::IPointerDownHandler,
             public Engine::IPointerUpHandler,
             public Engine::IPointerExitHandler {
public:
    struct Fields {
        Engine::Image* backgroundImage = nullptr;
        Engine::Image* backgroundTintImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundColors;
        Engine::Image* launchTransitionTintImage = nullptr;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_metaTransitionAnimation); }

    std::function<void()>& OnLongPressTriggered() override { return _onLongPressTriggered; }
    void SetLongPressEnabled(bool enabled) override;
    void SetLongPressHoldDuration(float duration) override;
    Engine::Vector3 GetBackgroundWorldCenter() const override;
    void PlayLaunchTransitionTintFade(float targetAlpha, float delay, float duration, Engine::Ease ease) override;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;

    void ApplyMeta();
    Engine::Image* LaunchTint() const { return _fields.launchTransitionTintImage; }
    Engine::Image* BackgroundTint() const { return _fields.backgroundTintImage; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Fields _fields;
    AnimationConstants::MainMenuMetaTransitionAnimationConstants* _metaTransitionAnimation = nullptr;
    std::function<void()> _onLongPressTriggered;
    std::optional<LongPressDetector> _longPressDetector;
    Engine::Tween _launchTransitionTintTween;
    bool _longPressEnabled = false;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_metaTransitionAnimation);
        in(_launchTransitionAnimation);
        in(_metaPlaceProvider);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override { Open(true, 0); }
    void Build() override;
    void HandleLongPressTriggered();

private:
    AnimationConstants::MainMenuMetaTransitionAnimationConstants* _metaTransitionAnimation = nullptr;
    AnimationConstants::LaunchTransitionAnimationConstants* _launchTransitionAnimation = nullptr;
    MetaContracts::IMetaPlaceProvider* _metaPlaceProvider = nullptr;
};

class MainMenuBackgroundInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class MainMenuBackgroundComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    MainMenuBackgroundComponentInstaller() = default;
    explicit MainMenuBackgroundComponentInstaller(Engine::TemplatePtr view) : _view(std::move(view)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

private:
    Engine::TemplatePtr _view;
};

// The background view: the launch gradient tinted by place, the tint layer and the launch tint.
Engine::TemplatePtr BackgroundViewTemplate();

}  // namespace Lexaline::MainMenu::Background
