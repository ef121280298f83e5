/*
 * Shows the strip on the home screen that tells how far the player is towards the next place, and
 * sends a signal when it is tapped. The controller opens with the home cover, computes the strip's
 * state from the place provider and the current level, and hands it to the view, which passes it
 * on to the bar. Taps travel the other way, from the bar through the view to the controller. All
 * fades of the strip go through one tween handle in the view. The template at the end builds the
 * objects and wires them together.
 */
#include "_Game/MainMenu/MetaProgress/MetaProgress.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Icons.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Widgets/Button.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"
#include "_Game/MainMenu/MetaProgress/MetaProgressSetup.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"

namespace Lexaline::MainMenu::UI::MetaProgress {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

// The registrars do their work in their constructors during static initialisation; nothing reads
// the constants afterwards, so they look unused but must stay.
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.MainMenu.UI.MetaProgress.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<MetaProgressInstaller, SL::Installer> installerType{
    "Lexaline.MainMenu.UI.MetaProgress.MetaProgressInstaller", "Lexaline"};
const Engine::TypeRegistrar<MetaProgressComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.MainMenu.UI.MetaProgress.MetaProgressComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

}  // namespace

// ---- view ----

void View::Awake() {
    // Under the home interface's own view in the shared canvas, so that the interface's popups (the close-game
    // confirmation) cover the strip and take the pointer first.
    GetGameObject()->SetAsFirstSibling();
    // The bar is optional in the fields, so this and the methods below check it before use.
    if (_fields.metaProgressBar) _fields.metaProgressBar->OnClicked.Add(ENGINE_CALLBACK(this, View, RaiseClicked));
}

// Takes back the callback added in Awake, so that the bar cannot call into a destroyed view.
void View::OnDestroy() {
    // An exception must not escape from teardown, and catching it here lets the fade below still
    // be killed.
    try {
        if (_fields.metaProgressBar) {
            _fields.metaProgressBar->OnClicked.Remove(ENGINE_CALLBACK(this, View, RaiseClicked));
        }
    } catch (...) {
    }
    // A running tween would otherwise go on writing to the group after the view has gone.
    _openFade.Kill();
}

void View::Setup(float progress, int remainingLevels, bool isFirstCard, bool isCompleted, int colorPlaceIndex) {
    if (_fields.metaProgressBar) {
        _fields.metaProgressBar->Setup(progress, remainingLevels, isFirstCard, isCompleted, colorPlaceIndex);
    }
}

// Alpha drops to 0 at once, not when the tween starts, so the strip stays hidden during the delay.
// With a delay of 0.2 and a duration of 0.3 it is fully visible after 0.5 seconds.
void View::PlayOpenFade(float delay, float duration, Engine::Ease ease) {
    if (!_fields.group) return;
    _fields.group->SetAlpha(0);
    // Two tweens on the same group would fight over its alpha, so the earlier one is ended before
    // a new one is stored.
    _openFade.Kill();
    _openFade = Engine::TweenAlpha(_fields.group, 1, duration).SetDelay(delay).SetEase(ease);
}

// Also cancels an entry fade still waiting in its delay, which would otherwise bring the strip
// back. A duration of zero or less hides it immediately.
void View::FadeOut(float duration) {
    _openFade.Kill();
    if (!_fields.group) return;
    if (duration > 0) {
        _openFade = Engine::TweenAlpha(_fields.group, 0, duration);
    } else {
        _fields.group->SetAlpha(0);
    }
}

// The duration is ignored: the strip jumps to full alpha, and any unfinished fade is dropped.
void View::FadeIn(float) {
    _openFade.Kill();
    if (_fields.group) _fields.group->SetAlpha(1);
}

void View::PlayEntryAnimation(const AnimationConstants::MetaProgressBarEntryAnimationConstants& c) {
    MetaProgressBar* bar = _fields.metaProgressBar;
    // Nothing is animated while the strip is inactive anywhere up its hierarchy.
    if (!bar || !bar->GetGameObject()->ActiveInHierarchy()) return;
    // The arguments are matched by position in the groups grow, fill, fade and intro, so keep this
    // order in step with the bar's signature.
    bar->PlayEntryAnimation(c.GrowInitialScaleX(), c.GrowDelay(), c.GrowDuration(), c.GrowEase(), c.FillDelay(),
                            c.FillDuration(), c.FillEase(), c.FadeDelay(), c.FadeDuration(), c.FadeEase(),
                            c.IntroAnimatorStartDelay());
}

// ---- controller ----

void ViewController::Initialize() {
    // The signals are followed before the opening is requested. One that arrives too early does no
    // harm, because the handlers below return while there is no open view.
    _home.FollowFades(this);
    _home.Follow<GlobalSignals::Animations::ReplayEntryAnimationsAdmin, &ViewController::OnReplayEntryAnimations>(
        this, "OnReplayEntryAnimations");
    _home.Follow<GlobalSignals::Setting::LanguageChanged, &ViewController::OnLanguageChanged>(this,
                                                                                              "OnLanguageChanged");
    HomeRowLink::OpenFollowingCover(this);
}

void ViewController::OnLanguageChanged() {
    // The levels-left text is written by the set-up: set up again in the new language.
    if (!isOpen() || !view()) return;
    // Computed afresh from the current level on each call, so no stored copy can go out of date.
    const MetaProgressSetup setup =
        ComputeMetaProgressSetup(*_metaPlaceProvider, _playerLevelDataProvider->CurrentLevelIndex());
    view()->Setup(setup.progress, setup.remainingLevels, setup.isFirstCard, setup.isCompleted, setup.colorPlaceIndex);
}

// Does not check the view; both callers do so first.
void ViewController::PlayEntry() {
    view()->PlayOpenFade(_entryAnimation->OpenFadeDelay(), _entryAnimation->OpenFadeDuration(),
                         _entryAnimation->OpenFadeEase());
}

void ViewController::Build() {
    if (!view()) return;
    // Comes first so that the group is already at alpha 0 while the strip is filled in.
    PlayEntry();
    const MetaProgressSetup setup =
        ComputeMetaProgressSetup(*_metaPlaceProvider, _playerLevelDataProvider->CurrentLevelIndex());
    view()->Setup(setup.progress, setup.remainingLevels, setup.isFirstCard, setup.isCompleted, setup.colorPlaceIndex);
    view()->Clicked().Add(ENGINE_CALLBACK(this, ViewController, OnClicked));
    // The click callback added above is removed when closing starts, so taps during the closing
    // animation send nothing.
    if (viewOperator()) viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnStartedClosing));
    // Runs after Setup, so the bar has its progress before its fill is animated.
    view()->PlayEntryAnimation(*_metaProgressEntryAnimation);
}

void ViewController::OnStartedClosing() {
    if (!view()) return;
    try {
        view()->Clicked().Remove(ENGINE_CALLBACK(this, ViewController, OnClicked));
    } catch (...) {
    }
}

void ViewController::OnClicked() {
    GlobalSignals::Meta::MetaButtonClicked signal;
    signal.FromPopupBack = false;
    // False marks the request as a tap on the strip, not a return from a popup.
    SL::ContextExtensions::SendEvent<GlobalSignals::Meta::MetaButtonClicked>(this, signal);
}

// Replays only the motion. Going through Build again would add the click callback a second time.
void ViewController::OnReplayEntryAnimations() {
    if (!isOpen() || !view()) return;
    PlayEntry();
    view()->PlayEntryAnimation(*_metaProgressEntryAnimation);
}

// ---- template ----

namespace {

// These are the colours the parts are created with; the themed sets assigned further down serve
// the individual places. Only the alpha of Track, 0.55, is carried over into its themed set.
constexpr Engine::Color Track{0.08f, 0.10f, 0.18f, 0.55f};
constexpr Engine::Color Fill{1.0f, 0.79f, 0.29f, 1};
constexpr Engine::Color Border{1, 1, 1, 0.85f};
constexpr Engine::Color Shadow{0, 0, 0, 0.3f};
constexpr Engine::Color Icon{1, 1, 1, 1};
constexpr int IconCount = 3;
constexpr Engine::Icon StripIcons[IconCount] = {Engine::Icon::Star, Engine::Icon::Explore, Engine::Icon::Star};
// The side buttons' stack and the places button stand 150 to either side of the centre, 56 wide.
constexpr float HitWidth = 2 * (150.0f - 28.0f);

}  // namespace

Engine::TemplatePtr MetaProgressViewTemplate() {
    return Engine::MakeTemplate("MetaProgressView", [](Engine::GameObject* parent) {
        using namespace Templates;
        // The root is 300 wide and the hit area 2 * (150 - 28) = 244, which leaves 28 on either
        // side that does not take taps.
        Engine::GameObject* root = Anchored("MetaProgressView", parent, {0.5f, 0.46f}, {300, 110})->GetGameObject();
        View::Fields view;
        view.group = root->AddComponent<Engine::CanvasGroup>();

        Engine::GameObject* strip = Stretched("MetaProgressBar", root)->GetGameObject();
        // The strip's hit area: an invisible tile under everything, narrower than the strip so that it stops at the
        // inner edges of the home side buttons beside it (their canvas lies under this one).
        Engine::Image* hit =
            RoundedTile(Anchored("HitArea", strip, {0.5f, 0.5f}, {HitWidth, 110})->GetGameObject(), {1, 1, 1, 0}, 0.2f);
        MetaProgressBar::Fields bar;
        // The way to the next place: a star on either side of the explore compass, which is where the strip leads.
        for (int i = 0; i < IconCount; ++i) {
            // Offsets are -34, 0 and 34, so the middle icon, drawn at 28 instead of 20, sits on
            // the centre line.
            Engine::GameObject* icon =
                Anchored("Icon" + std::to_string(i), strip, {0.5f, 1}, {28, 28}, {(i - 1) * 34.0f, -10})
                    ->GetGameObject();
            bar.iconGlyphs.push_back(Engine::Icons::Add(icon, StripIcons[i], i == 1 ? 28 : 20, Icon));
        }
        // Created before the track so that it draws behind it; it is 2 wider and sits 3 lower,
        // which leaves a thin edge showing.
        bar.progressBarShadowImage =
            RoundedTile(Anchored("Shadow", strip, {0.5f, 0.5f}, {262, 22}, {0, -5})->GetGameObject(), Shadow, 0.5f);
        Engine::RectTransform* track = Anchored("Bar", strip, {0.5f, 0.5f}, {260, 22}, {0, -2});
        bar.progressBarBackgroundImage = RoundedTile(track->GetGameObject(), Track, 0.5f);
        // At 18 high in a track of 22 the fill has a margin of 2 above and below, matched by the
        // offset of 2 from the left end.
        Engine::RectTransform* fill = Anchored("Fill", track->GetGameObject(), {0, 0.5f}, {18, 18});
        fill->SetAnchoredPosition({2, 0});
        bar.progressBarFillImage = RoundedTile(fill->GetGameObject(), Fill, 0.5f);
        bar.progressBarBorderImage =
            RoundedTile(Stretched("Border", track->GetGameObject())->GetGameObject(), Border, 0.5f, 0.1f);
        // The drawn parts let the pointer through, so that the narrower hit tile decides where a
        // tap counts.
        for (Engine::Image* image : {bar.progressBarBackgroundImage, bar.progressBarFillImage, bar.progressBarBorderImage,
                                     bar.progressBarShadowImage}) {
            image->SetRaycastTarget(false);
        }
        bar.progressBar = track->GetGameObject()->AddComponent<CommonComponents::ProgressBar>(track, fill);
        // Starts empty; the set-up writes the text once the remaining levels are known.
        bar.remainingText =
            Label(Anchored("Remaining", strip, {0.5f, 0}, {300, 26}, {0, 6})->GetGameObject(), "", 18);
        bar.fillColors = ThemedForEveryPlace(Themes::Role::Highlight);
        bar.iconColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        bar.backgroundColors = ThemedForEveryPlace(Themes::Role::BackdropDeep, Track.a);
        bar.textColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        // The first place's look: a plain track and fill.
        auto* engineButton = strip->AddComponent<Engine::Button>();
        engineButton->SetTargetGraphic(hit);
        bar.button = strip->AddComponent<BetterComponents::MyButton>(engineButton);
        // The fields are moved away here, so everything in bar must be assigned before this line.
        view.metaProgressBar = strip->AddComponent<MetaProgressBar>(std::move(bar));
        // Added last because Awake reads the bar from these fields to connect its click.
        root->AddComponent<View>(view);
        return root;
    });
}

}  // namespace Lexaline::MainMenu::UI::MetaProgress
