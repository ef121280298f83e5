/*
 * Shows the home background in the current place's colour and turns a long press on it into a
 * request event. BackgroundViewTemplate builds the layers and hands them to View, which recolours
 * them whenever the place changes and feeds pointer events to a LongPressDetector.
 * ViewController::Build connects the two sides: it sets the hold duration, enables pressing and
 * installs the callback. A completed hold then travels from View::Update through that callback to
 * HandleLongPressTriggered, which checks the menu's state before it sends the event.
 */
#include "_Game/MainMenu/Background/HomeBackground.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Audio/EffectManager.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"

namespace Lexaline::MainMenu::Background {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.MainMenu.Background.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<MainMenuBackgroundInstaller, SL::Installer> installerType{
    "Lexaline.MainMenu.Background.MainMenuBackgroundInstaller", "Lexaline"};
const Engine::TypeRegistrar<MainMenuBackgroundComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.MainMenu.Background.MainMenuBackgroundComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

constexpr int PlaceholderPlace = 0;

// BeginPress and Update both take their time from here; a hold is only measured correctly while
// the two use the same clock.
float Now() { return static_cast<float>(Engine::Time::UnscaledTime()); }

}  // namespace

// ---- view ----

void View::Awake() {
    // Used when the view was made without this field: it searches the direct children by name, and
    // the last match wins. The template below sets the field itself.
    if (!_fields.backgroundTintImage) {
        for (Engine::GameObject* child : GetGameObject()->Children()) {
            if (child->Name() == BackgroundTintName) _fields.backgroundTintImage = child->GetComponent<Engine::Image>();
        }
    }
    // The event only reports later changes, so the current place is applied once by hand.
    ApplyMeta();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyMeta));
}

void View::OnDestroy() {
    // OnPlaceChanged is static and outlives this view, so the subscription made in Awake has to be
    // taken back here.
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyMeta));
    _launchTransitionTintTween.Kill();
}

void View::ApplyMeta() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (_fields.backgroundTintImage) _fields.backgroundTintImage->SetEnabled(place != PlaceholderPlace);
    // Without a colour table only the tint layer follows the place; camera and background keep
    // their colours.
    if (!_fields.backgroundColors) return;
    const Engine::Color color = (*_fields.backgroundColors)[place];
    if (Engine::Camera* camera = Engine::Camera::Main()) camera->SetBackgroundColor(color);
    if (_fields.backgroundImage) _fields.backgroundImage->SetColor(color);
}

void View::SetLongPressEnabled(bool enabled) {
    _longPressEnabled = enabled;
    // Drops a hold in progress, so it cannot complete after pressing is enabled again.
    if (!enabled && _longPressDetector) _longPressDetector->CancelPress();
}

void View::SetLongPressHoldDuration(float duration) {
    if (!_longPressDetector) _longPressDetector.emplace(duration);
    _longPressDetector->SetHoldDuration(duration);
}

void View::OnPointerDown(Engine::PointerEventData&) {
    if (!_longPressEnabled) return;
    // Covers a press that arrives before any hold duration was set. The 0 is replaced on the next
    // line when the animation constants have been resolved.
    if (!_longPressDetector) _longPressDetector.emplace(0.0f);
    if (_metaTransitionAnimation) _longPressDetector->SetHoldDuration(_metaTransitionAnimation->HoldDuration());
    _longPressDetector->BeginPress(Now());
}

void View::OnPointerUp(Engine::PointerEventData&) {
    if (_longPressDetector) _longPressDetector->CancelPress();
}

void View::OnPointerExit(Engine::PointerEventData&) {
    if (_longPressDetector) _longPressDetector->CancelPress();
}

void View::Update() {
    if (!_longPressEnabled || !_longPressDetector || !_longPressDetector->IsPressing()) return;
    // The detector is advanced first, whether or not a callback is set, so a hold that completes
    // without a listener is not reported late.
    if (_longPressDetector->Update(Now()) && _onLongPressTriggered) _onLongPressTriggered();
}

Engine::Vector3 View::GetBackgroundWorldCenter() const {
    Engine::RectTransform* rect =
        _fields.backgroundImage ? Engine::RectTransform::Of(_fields.backgroundImage->GetGameObject()) : nullptr;
    if (!rect) return GetGameObject()->WorldPosition();
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are used as a diagonal, so their average is the centre wherever the pivot
    // lies: (-2, -4) and (2, 4) give (0, 0). Without a background image the object's own position
    // serves instead.
    return (corners[0] + corners[2]) * 0.5f;
}

// Despite its name, targetAlpha is where the fade starts: the tint jumps to it, holds it for the
// delay and then runs to 0 over the duration. Without a tint image the call does nothing.
void View::PlayLaunchTransitionTintFade(float targetAlpha, float delay, float duration, Engine::Ease ease) {
    Engine::Image* tint = _fields.launchTransitionTintImage;
    if (!tint) return;
    // An earlier fade must stop first, or it would go on writing alpha and could switch the image
    // off in the middle of the new one.
    _launchTransitionTintTween.Kill();
    tint->SetAlpha(targetAlpha);
    tint->SetEnabled(true);
    _launchTransitionTintTween = Engine::TweenAlpha(tint, 0, duration).SetDelay(delay).SetEase(ease).OnComplete(
        [handle = Engine::WeakHandle<Engine::Image>(tint)] {
            if (Engine::Image* image = handle.Get()) image->SetEnabled(false);
        });
}

// ---- controller ----

void ViewController::Build() {
    IView* shown = view();
    if (!shown) return;
    shown->SetLongPressHoldDuration(_metaTransitionAnimation->HoldDuration());
    shown->SetLongPressEnabled(true);
    shown->OnLongPressTriggered() = [this] { HandleLongPressTriggered(); };
    // Asked only once a view exists, so a return above leaves the pending flag for a later build.
    if (Core::LaunchToMainMenuTransitionState::ConsumePending()) {
        shown->PlayLaunchTransitionTintFade(_launchTransitionAnimation->TintAlpha(),
                                            _launchTransitionAnimation->MainMenuTintFadeOutDelay(),
                                            _launchTransitionAnimation->MainMenuTintFadeOutDuration(),
                                            _launchTransitionAnimation->MainMenuTintFadeOutEase());
    }
}

void ViewController::HandleLongPressTriggered() {
    if (_metaPlaceProvider->IsPlaceholderActive() || Core::OpenedPopups::IsAnyPopupOpened() ||
        Core::MainMenuAnimationGate::IsUiHidden()) {
        return;
    }
    // Tested before the sound is played, so without a view there is neither effect nor event.
    IView* shown = view();
    if (!shown) return;
    Audio::EffectManager::PlayEffect(Audio::EffectTypes::MainMenuLongPressOpen);
    GlobalSignals::Meta::MetaLongPressOpenRequested request;
    request.BackgroundWorldCenter = shown->GetBackgroundWorldCenter();
    SL::ContextExtensions::SendEvent<GlobalSignals::Meta::MetaLongPressOpenRequested>(this, request);
}

// ---- installers and template ----

void MainMenuBackgroundInstaller::Install(SL::Context& context) {
    // The controller opens the view from its own Initialize, so it is registered to be created
    // without anyone asking for it.
    context.Register<ViewController>().ToSelf().FromNew().NonLazy();
}

void MainMenuBackgroundComponentInstaller::Install(SL::Context& context) {
    SL::RegisterFactory<View, ViewFactory>(context, _view).To<Kovrin::Quillon::View::IViewSource<IView>>();
}

Engine::TemplatePtr BackgroundViewTemplate() {
    return Engine::MakeTemplate("BackgroundView", [](Engine::GameObject* parent) {
        using namespace Templates;
        Engine::RectTransform* rootRect = Stretched("BackgroundView", parent);
        // The background reaches under the notch and the bottom strip too.
        rootRect->SetOffsetMin({-2000, -2000});
        rootRect->SetOffsetMax({2000, 2000});
        Engine::GameObject* root = rootRect->GetGameObject();
        View::Fields fields;
        fields.backgroundImage = root->AddComponent<Engine::Image>();  // takes the presses
        // The gradient is drawn in greys and tinted by the place: the placeholder place in the launch screen's top
        // colour, so the launch hands over without a jump, every other place in the home backdrop of its theme (the
        // one a level shows behind its board).
        const Art::ArtData::Gradient launch = Art::ArtData::Shipped().LaunchBackground();
        // The share of the top colour left at the bottom, per channel. Bottom 0.1 under top 0.4
        // gives 0.25, and tinting with 0.4 brings back 0.1. A top of 0 gives 1 to avoid dividing
        // by zero, and the cap at 1 is there because a tint cannot brighten.
        auto ratio = [](float bottom, float top) { return top > 0 ? std::min(bottom / top, 1.0f) : 1.0f; };
        const Engine::Color shade{ratio(launch.bottom.r, launch.top.r), ratio(launch.bottom.g, launch.top.g),
                                  ratio(launch.bottom.b, launch.top.b), 1};
        fields.backgroundImage->SetSprite(Art::ArtData::GradientSprite({Engine::Color::White(), shade}));
        // Every place starts with the launch colour; the loop then overwrites those listed in the
        // art data. A place missing there keeps the launch colour, and the placeholder keeps it
        // even if it is listed.
        auto colors = OneColorForEveryPlace(launch.top);
        for (const auto& [place, color] : Art::ArtData::Shipped().GameplayMainMenuBackgroundColors().Entries()) {
            if (place != PlaceholderPlace) colors->Set(place, color);
        }
        fields.backgroundColors = colors;
        fields.backgroundTintImage = Picture(Stretched(BackgroundTintName, root)->GetGameObject(), {0, 0, 0, 0.15f});
        fields.launchTransitionTintImage =
            Picture(Stretched("LaunchTransitionTint", root)->GetGameObject(), Art::ArtData::Shipped().LaunchTint());
        // Starts hidden; PlayLaunchTransitionTintFade switches it on for the length of the fade.
        fields.launchTransitionTintImage->SetEnabled(false);
        // Added last, because the fields are moved into the view and must already point at the
        // finished layers.
        root->AddComponent<View>(std::move(fields));
        return root;
    });
}

}  // namespace Lexaline::MainMenu::Background
