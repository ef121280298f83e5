/*
 * Paints the screen behind the level in the current place's colours and fades it out when the
 * player leaves a finished level for the main menu. The installers register the controller and a
 * factory that supplies the view from a template. Once initialised, the controller opens the view
 * and passes the level-end signal on to it. The view follows place changes by itself, through a
 * static event, so that handler has to be removed before the view goes away.
 */
#include "_Game/GameplayScreens/Background/Background.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "_Game/Art/ArtData.h"
#include "_Game/GameplayScreens/ScreenParts.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Gameplay::Background {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

// Nothing reads these three constants; they exist for their constructors, which tie each type to
// its name string.
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.Gameplay.Background.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<GameplayBackgroundInstaller, SL::Installer> installerType{
    "Lexaline.Gameplay.Background.GameplayBackgroundInstaller", "Lexaline"};
const Engine::TypeRegistrar<GameplayBackgroundComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.Gameplay.Background.GameplayBackgroundComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

using ScreenParts::Stretched;

}  // namespace

// The handles read from _fields, not from the moved-from parameter; this relies on _fields being
// declared before them in the class.
View::View(Fields fields)
    : _fields(std::move(fields)),
      _backgroundImage(_fields.backgroundImage),
      _mainMenuBackgroundImage(_fields.mainMenuBackgroundImage) {}

// Colours are applied once directly because the event only reports later changes. The flag keeps a
// second call from adding the handler twice.
void View::Initialize() {
    ApplyPlaceColors();
    if (!_followsPlace) {
        MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
        _followsPlace = true;
    }
}

// Each target is checked separately, so a missing image, provider, table or camera does not stop
// the others from being coloured.
void View::ApplyPlaceColors() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (Engine::Image* image = _backgroundImage.Get(); image && _backgroundColorProvider) {
        image->SetColor(_backgroundColorProvider->GetBackgroundColor(place));
    }
    if (Engine::Image* image = _mainMenuBackgroundImage.Get()) {
        // Without a sprite the image draws as a flat area of its colour; this happens even when
        // there is no colour table.
        image->SetSprite(nullptr);
        if (_fields.mainMenuBackgroundColors) image->SetColor((*_fields.mainMenuBackgroundColors)[place]);
    }
    if (Engine::Camera* camera = Engine::Camera::Main(); camera && _fields.cameraBackgroundColors) {
        camera->SetBackgroundColor((*_fields.cameraBackgroundColors)[place]);
    }
}

void View::OnLevelEndToMainMenuClicked() {
    // Killed before the checks, so a running fade stops even if no new one can start.
    _fade.Kill();
    Engine::Image* image = _backgroundImage.Get();
    if (!image || !_levelEndDisappearAnimation) return;
    _fade = Engine::TweenAlpha(image, 0, _levelEndDisappearAnimation->GameplayLevelEndUiDisappearDuration())
                .SetEase(_levelEndDisappearAnimation->GameplayLevelEndUiDisappearEase())
                .SetDelay(_levelEndDisappearAnimation->GameplayLevelEndUiDisappearDelay());
}

void View::OnDestroy() {
    // The event is static and outlives the view; a handler left on it would later call into a
    // destroyed object.
    if (_followsPlace) MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
    _followsPlace = false;
    _fade.Kill();
}

Engine::TemplatePtr View::CreateTemplate() {
    return Engine::MakeTemplate("GameplayBackgroundView", [](Engine::GameObject* parent) {
        const Art::ArtData& art = Art::ArtData::Shipped();
        Engine::GameObject* root = Stretched("GameplayBackgroundView", parent)->GetGameObject();
        Fields fields;
        // The main-menu image lies under the level's own background, so it shows as that one fades at the level end.
        fields.mainMenuBackgroundImage =
            Stretched("MainMenuBackground", root)->GetGameObject()->AddComponent<Engine::Image>();
        fields.backgroundImage = Stretched("Background", root)->GetGameObject()->AddComponent<Engine::Image>();
        // Both images fill the screen and would otherwise catch touches meant for other elements.
        for (Engine::Image* image : {fields.mainMenuBackgroundImage, fields.backgroundImage}) {
            image->SetRaycastTarget(false);
        }
        fields.mainMenuBackgroundColors =
            std::make_shared<Art::PlaceIndexColorDict>(art.GameplayMainMenuBackgroundColors());
        fields.cameraBackgroundColors = std::make_shared<Art::PlaceIndexColorDict>(art.GameplayCameraBackgroundColors());
        // Added last, since the constructor takes its image handles from the completed fields.
        root->AddComponent<View>(std::move(fields));
        return root;
    });
}

void ViewController::Initialize() {
    Open(true, 0);
    _levelEndToMainMenu = SL::ScopedFollow::Event<Signals::LevelEndToMainMenuClicked>(
        this, ENGINE_CALLBACK(this, ViewController, OnLevelEndToMainMenuClicked), 0);
}

void ViewController::OnLevelEndToMainMenuClicked() {
    // The signal can arrive while no view is shown; it is then dropped, not kept for later.
    if (isOpen()) {
        if (IView* shown = view()) shown->OnLevelEndToMainMenuClicked();
    }
}

// Ends the signal follow; an exception from that is swallowed so it cannot reach the caller.
void ViewController::Dismiss() {
    try {
        _levelEndToMainMenu.Reset();
    } catch (...) {
    }
}

// Non-lazy because the controller has to exist without being requested: its own initialisation is
// what opens the background.
void GameplayBackgroundInstaller::Install(SL::Context& context) { context.Register<ViewController>().FromNew().NonLazy(); }

void GameplayBackgroundComponentInstaller::Install(SL::Context& context) {
    SL::RegisterFactory<View, ViewFactory>(context, _view).To<Kovrin::Quillon::View::IViewSource<IView>>();
}

}  // namespace Lexaline::Gameplay::Background
