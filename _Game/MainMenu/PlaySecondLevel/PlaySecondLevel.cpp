#include "_Game/MainMenu/PlaySecondLevel/PlaySecondLevel.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/UiTweens.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::MainMenu::PlaySecondLevel {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.MainMenu.PlaySecondLevel.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<PlaySecondLevelInstaller, SL::Installer> installerType{
    "Lexaline.MainMenu.PlaySecondLevel.PlaySecondLevelInstaller", "Lexaline"};
const Engine::TypeRegistrar<PlaySecondLevelComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.MainMenu.PlaySecondLevel.PlaySecondLevelComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

}  // namespace

// ---- view ----

void View::Awake() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    Templates::Paint(_fields.titleText, _fields.titleSubtitleColors, place);
    Templates::Paint(_fields.subtitleText, _fields.titleSubtitleColors, place);
    Templates::Paint(_fields.bgImage, _fields.backgroundColors, place);
}

void View::UpdateLocalizedText() {
    if (_fields.titleText) _fields.titleText->SetText(Core::LocalizationController::GetLocalizedText(TitleKey));
    if (_fields.subtitleText) _fields.subtitleText->SetText(Core::LocalizationController::GetLocalizedText(SubtitleKey));
}

void View::OnOpen() {
    UpdateLocalizedText();
    Templates::PlayLineFadeIns(Templates::GroupOf(_fields.titleText), Templates::GroupOf(_fields.subtitleText),
                               *_animationConstants, _titleFadeTween, _subtitleFadeTween);
}

float View::Alpha() const { return Templates::GroupOf(const_cast<View*>(this))->Alpha(); }

void View::FadeOut(float duration) {
    Engine::CanvasGroup* root = Templates::GroupOf(this);
    _rootFadeTween.Kill();
    if (duration > 0) {
        _rootFadeTween = Engine::TweenAlpha(root, 0, duration);
    } else {
        root->SetAlpha(0);
    }
}

void View::FadeIn(float duration) {
    Engine::CanvasGroup* root = Templates::GroupOf(this);
    _rootFadeTween.Kill();
    if (duration > 0) {
        root->SetAlpha(0);
        _rootFadeTween = Engine::TweenAlpha(root, 1, duration);
    } else {
        root->SetAlpha(1);
    }
}

void View::OnPointerClick(Engine::PointerEventData&) { OnTapped.Invoke(); }

void View::OnDestroy() {
    _titleFadeTween.Kill();
    _subtitleFadeTween.Kill();
    _rootFadeTween.Kill();
}

// ---- controller ----

void ViewController::Initialize() {
    _home.FollowLanguage(this);
    _home.FollowFades(this);
    if (_playerLevelDataProvider->JustCompletedFirstLevel()) {
        _playerLevelDataProvider->ClearJustCompletedFirstLevel();
        TryShowPlaySecondLevel();
    }
}

void ViewController::TryShowPlaySecondLevel() {
    if (Core::PersistentDataService::DataExists(ShownKey)) return;
    Core::PersistentDataService::SaveData(ShownKey, true);
    Open(true, 0);
}

void ViewController::Build() {
    auto* shown = dynamic_cast<View*>(view());
    if (shown) shown->OnTapped.Add(ENGINE_CALLBACK(this, ViewController, CloseView));
    if (view()) view()->OnOpen();
}

// ---- template ----

Engine::TemplatePtr PlaySecondLevelViewTemplate() {
    return Engine::MakeTemplate("PlaySecondLevelView", [](Engine::GameObject* parent) {
        using namespace Templates;
        // The band between the greeting's lines and the meta-progress strip, 4 units clear of each: its edges follow
        // the screen's height as theirs do (the strip's top some 60 units over 0.46 of it, the greeting's lowest line
        // some 92 under 0.78 with the placeholder's shift), so the prompt grows on taller screens (53 units high on a
        // 16:9 screen, 100 on a 19.5:9 one) and never reaches the start button below the strip. Across it stays
        // between the home side buttons' columns (150 units either side of the centre, 55 wide), 4 units clear.
        Engine::RectTransform* band = Engine::RectTransform::Create("PlaySecondLevelView", parent);
        band->SetAnchors({0.5f, 0.46f}, {0.5f, 0.78f});
        band->SetPivot({0.5f, 0.5f});
        band->SetOffsetMin({-118, 64});
        band->SetOffsetMax({118, -96});
        Engine::GameObject* root = band->GetGameObject();
        View::Fields fields;
        fields.bgImage = RoundedTile(root, {0.12f, 0.31f, 0.47f, 0.9f}, 0.15f);  // takes the taps
        // One line each, shrinking to fit the narrower band.
        fields.titleText = Label(Anchored("Title", root, {0.5f, 0.5f}, {224, 24}, {0, 12})->GetGameObject(), "", 20,
                                 Engine::FontStyle::Bold);
        fields.titleText->Label()->SetBestFit(true, 12);
        fields.subtitleText =
            Label(Anchored("Subtitle", root, {0.5f, 0.5f}, {224, 22}, {0, -13})->GetGameObject(), "", 15);
        fields.subtitleText->Label()->SetBestFit(true, 10);
        fields.titleSubtitleColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        fields.backgroundColors = ThemedForEveryPlace(Themes::Role::Accent, 0.9f);
        root->AddComponent<View>(std::move(fields));
        return root;
    });
}

}  // namespace Lexaline::MainMenu::PlaySecondLevel
