#pragma once
// The gameplay background: the screen behind the level, coloured after the current meta place, and faded away when
// the player leaves a won level.
//
// View colouring, when the view initialises and at every MetaPlaceData::OnPlaceChanged until it is destroyed, for
// the place p = MetaPlaceData::CurrentPlaceIndex: the background image takes the provider's gameplay colour of p; the
// main-menu image loses its picture and takes its own colour table's entry for p; the main camera, when there is
// one, clears to the camera table's entry for p. An unmapped place gives the tables' pink fallback.
//
// On LevelEndToMainMenuClicked (followed at 0 by the controller while the view is open) the view kills a running
// fade and fades the background image's opacity to 0 over the level-end disappear values (delay, duration, ease);
// the main-menu image and the camera keep their colours. The controller opens the view, forced, when it initialises
// and never closes it; no safe area, no fade, not affected by the banner. Every missing part is skipped. Main thread.

#include <memory>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/Interfaces.h"
#include "_Game/Art/GameplayBackgroundColorData.h"
#include "_Game/Art/LookupMaps.h"

namespace Lexaline::Gameplay::Background {

class IView {
public:
    virtual ~IView() = default;
    virtual void OnLevelEndToMainMenuClicked() = 0;
};

class View : public Engine::Component, public IView, public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    // The editor fields.
    struct Fields {
        Engine::Image* backgroundImage = nullptr;
        Engine::Image* mainMenuBackgroundImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> mainMenuBackgroundColors;
        std::shared_ptr<Art::PlaceIndexColorDict> cameraBackgroundColors;
    };

    View() = default;
    explicit View(Fields fields);

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in.Optional(_levelEndDisappearAnimation);
        in.Optional(_backgroundColorProvider);
    }
    void Initialize() override;
    void OnLevelEndToMainMenuClicked() override;

    Engine::Image* BackgroundImage() const { return _backgroundImage.Get(); }
    Engine::Image* MainMenuBackgroundImage() const { return _mainMenuBackgroundImage.Get(); }
    const Engine::Tween& Fade() const { return _fade; }

    // The view template: a full-screen root with the two images, coloured from the shipped art data.
    static Engine::TemplatePtr CreateTemplate();

protected:
    void OnDestroy() override;

private:
    void ApplyPlaceColors();

    AnimationConstants::IGameplayLevelEndDisappearAnimation* _levelEndDisappearAnimation = nullptr;
    Art::IGameplayBackgroundColorProvider* _backgroundColorProvider = nullptr;
    Fields _fields;
    Engine::WeakHandle<Engine::Image> _backgroundImage;
    Engine::WeakHandle<Engine::Image> _mainMenuBackgroundImage;
    Engine::Tween _fade;
    bool _followsPlace = false;
};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

private:
    void OnLevelEndToMainMenuClicked();

    Kovrin::Quillon::ServiceLocator::ScopedFollow _levelEndToMainMenu;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class GameplayBackgroundInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class GameplayBackgroundComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    GameplayBackgroundComponentInstaller() = default;
    explicit GameplayBackgroundComponentInstaller(Engine::TemplatePtr view) : _view(std::move(view)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

private:
    Engine::TemplatePtr _view;
};

}  // namespace Lexaline::Gameplay::Background
