/*
 * Shows a full-screen title and subtitle to players whose progress count is below 2, then runs an
 * action stored by the caller. The controller decides whether to show, keeps that action and times
 * the close; the view only fades and reports taps and the end of its fade-in. Build connects the
 * two and starts the fade-in, and CompleteWelcome, reached by timer or tap, asks for the fade-out
 * whose end runs the action. The view keeps its running fade in one handle, so starting a fade
 * replaces the previous one, while _canSkip and _isClosing decide which taps count.
 */
#include "_Game/MainMenu/Welcome/Welcome.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tween/UiTweens.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/Core/SceneController.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::MainMenu::Welcome {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Kovrin::Tamber::Core::UserData;

const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.MainMenu.Welcome.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<WelcomeInstaller, SL::Installer> installerType{
    "Lexaline.MainMenu.Welcome.WelcomeInstaller", "Lexaline"};
const Engine::TypeRegistrar<WelcomeComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.MainMenu.Welcome.WelcomeComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

// The progress count from which the welcome no longer shows.
constexpr int WelcomeProgressLimit = 2;
// The level index from which a low progress count is raised to it.
constexpr int RaiseProgressFromLevel = 3;

}  // namespace

// ---- view ----

void View::Awake() {
    // The place is read once, when the view awakes; a later change of CurrentPlaceIndex does not
    // repaint it.
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    Templates::Paint(_fields.titleText, _fields.titleSubtitleColors, place);
    Templates::Paint(_fields.subtitleText, _fields.titleSubtitleColors, place);
    Templates::Paint(_fields.backgroundImage, _fields.backgroundColors, place);
}

// Adds the canvas group on first use, so this can change the object although the method is const.
Engine::CanvasGroup* View::Group(Engine::Component* on) const { return Templates::GroupOf(on); }

// The cast is needed because Group takes a non-const component, to which it may have to add the
// canvas group.
float View::Alpha() const { return Group(const_cast<View*>(this))->Alpha(); }

// Called by the controller's Build once its handlers are attached. The texts are looked up at each
// opening, so they follow the language in force then.
void View::OnOpen() {
    if (_fields.titleText) _fields.titleText->SetText(Core::LocalizationController::GetLocalizedText(TitleKey));
    if (_fields.subtitleText) _fields.subtitleText->SetText(Core::LocalizationController::GetLocalizedText(SubtitleKey));
    Group(this)->SetAlpha(0);
    // The lines wait for the backdrop: over a backdrop still fading in, the home screen's texts would show through
    // under them.
    for (Engine::Component* line : {static_cast<Engine::Component*>(_fields.titleText),
                                    static_cast<Engine::Component*>(_fields.subtitleText)}) {
        if (Engine::CanvasGroup* group = line ? Group(line) : nullptr) group->SetAlpha(0);
    }
    // A fade still running would write the same alpha as the new one.
    StopRoutine(_fade);
    _fade = StartRoutine(FadeInRoutine(_animationConstants->FadeInDuration()));
}

// Raises the backdrop's alpha linearly: with a duration of 0.5 and frames of 0.1, the first step
// gives 0.2 and the fifth gives 1. A duration of 0 skips the loop, and with it the division, and
// goes straight to full alpha.
Engine::Routine View::FadeInRoutine(float duration) {
    Engine::CanvasGroup* group = Group(this);
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Engine::Time::DeltaTime();
        group->SetAlpha(std::min(1.0f, elapsed / duration));
        co_await Engine::WaitForNextFrame();
    }
    group->SetAlpha(1);
    Templates::PlayLineFadeIns(Group(_fields.titleText), Group(_fields.subtitleText), *_textAnimationConstants,
                               _titleFade, _subtitleFade);
    // Listeners hear of the opaque backdrop here; the title and subtitle tweens have only just
    // been started, with their own delays still to run.
    _fadeInCompleted.Invoke();
}

// The action is taken by value so that the routine owns it across frames. A routine stopped before
// its end never calls it.
Engine::Routine View::FadeOutRoutine(float duration, std::function<void()> onComplete) {
    Engine::CanvasGroup* group = Group(this);
    // The lines go in the first third of the fade, before the home screen shows through.
    _titleFade.Kill();
    // Both tweens must be dead before the loop, or they would go on raising the alphas that it
    // lowers.
    _subtitleFade.Kill();
    Engine::CanvasGroup* title = _fields.titleText ? Group(_fields.titleText) : nullptr;
    Engine::CanvasGroup* subtitle = _fields.subtitleText ? Group(_fields.subtitleText) : nullptr;
    // The lines may be only partly visible when the close begins, so they fade from their present
    // alpha rather than jumping to 1 first.
    const float titleFrom = title ? title->Alpha() : 0;
    const float subtitleFrom = subtitle ? subtitle->Alpha() : 0;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Engine::Time::DeltaTime();
        const float t = std::min(1.0f, elapsed / duration);
        group->SetAlpha(1 - t);
        // Reaches 0 at a third of the duration. At t = 0.2 the group stands at 0.8 and this factor
        // at 0.4, so a line that began at 0.5 is at 0.2.
        const float lines = std::max(0.0f, 1 - 3 * t);
        if (title) title->SetAlpha(titleFrom * lines);
        if (subtitle) subtitle->SetAlpha(subtitleFrom * lines);
        co_await Engine::WaitForNextFrame();
    }
    // Also covers a duration of 0, where the loop never ran. The action comes last, when the view
    // is fully transparent.
    group->SetAlpha(0);
    if (onComplete) onComplete();
}

// Replacing a fade-in that is still running also means that its completion is never reported.
void View::FadeOut(std::function<void()> onComplete) {
    StopRoutine(_fade);
    _fade = StartRoutine(FadeOutRoutine(_animationConstants->FadeOutDuration(), std::move(onComplete)));
}

void View::TapFadeOut(std::function<void()> onComplete) {
    StopRoutine(_fade);
    _fade = StartRoutine(FadeOutRoutine(_animationConstants->TapFadeOutDuration(), std::move(onComplete)));
}

// Reports every click; whether it may close the welcome is the controller's decision.
void View::OnPointerClick(Engine::PointerEventData&) { _screenTapped.Invoke(); }

void View::OnDestroy() {
    _titleFade.Kill();
    _subtitleFade.Kill();
}

// ---- controller ----

void ViewController::Initialize() {
    // Only counts below 2 get past this check. With progress 1 and level 5, progress becomes 5 and
    // the second check shows nothing; with level 2 it stays 1 and the welcome opens.
    if (UserData::GetProgress() >= WelcomeProgressLimit ||
        Core::OpenedPopups::IsPopupOpened(Core::PopupNames::LanguageSelection)) {
        return;
    }
    const int level = _playerLevelDataProvider->CurrentLevelIndex();
    if (level >= RaiseProgressFromLevel && UserData::GetProgress() <= WelcomeProgressLimit) UserData::SetProgress(level);
    if (UserData::GetProgress() < WelcomeProgressLimit) {
        TryShowWelcome([] { Core::SceneController::LoadGameplayScene(); }, {});
    }
}

// At the limit onFullyShown is dropped, since nothing is shown. Otherwise the actions and flags
// are set before Open, so the handlers attached in Build find the values of this showing.
void ViewController::TryShowWelcome(std::function<void()> onComplete, std::function<void()> onFullyShown) {
    if (UserData::GetProgress() >= WelcomeProgressLimit) {
        if (onComplete) onComplete();
        return;
    }
    _onComplete = std::move(onComplete);
    _onFullyShown = std::move(onFullyShown);
    _canSkip = false;
    _isClosing = false;
    Core::PersistentDataService::SaveData(ShownKey, true);
    Open(true, 0);
    // A timer left from an earlier showing would close this one too soon. The new routine provides
    // both the permission to skip and the timed close.
    _autoClose.Stop();
    if (Core::RoutineRunner* runner = Core::RoutineRunner::Instance()) _autoClose = runner->StartRoutine(AutoClose());
}

// Handlers are attached before OnOpen starts the fade, so its completion cannot be missed.
void ViewController::Build() {
    IView* shown = view();
    if (!shown) return;
    shown->OnScreenTapped().Add(ENGINE_CALLBACK(this, ViewController, OnScreenTapped));
    shown->OnFadeInCompleted().Add(ENGINE_CALLBACK(this, ViewController, OnFadeInCompleted));
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnStartedClosing));
    shown->OnOpen();
}

// Undoes what Build attached, including this handler itself, so a later opening does not call the
// handlers twice.
void ViewController::OnStartedClosing() {
    if (IView* shown = view()) {
        shown->OnScreenTapped().Remove(ENGINE_CALLBACK(this, ViewController, OnScreenTapped));
        shown->OnFadeInCompleted().Remove(ENGINE_CALLBACK(this, ViewController, OnFadeInCompleted));
    }
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnStartedClosing));
}

void ViewController::OnFadeInCompleted() {
    if (IView* shown = view()) shown->OnFadeInCompleted().Remove(ENGINE_CALLBACK(this, ViewController, OnFadeInCompleted));
    // Moved out and cleared before the call, so it runs once and an action stored during the call
    // is not wiped afterwards.
    std::function<void()> fullyShown = std::move(_onFullyShown);
    _onFullyShown = {};
    if (fullyShown) fullyShown();
}

// Both times count from TryShowWelcome, not from the end of the fade-in. With a skip delay of 1
// and a display duration of 4, taps count from second 1, and the remaining wait of 3 closes at
// second 4.
Engine::Routine ViewController::AutoClose() {
    const float skipDelay = _animationConstants->SkipDelay();
    co_await Engine::WaitForSeconds(skipDelay);
    _canSkip = true;
    co_await Engine::WaitForSeconds(_animationConstants->DisplayDuration() - skipDelay);
    CompleteWelcome(false);
}

// A tap before the skip delay is discarded, not remembered.
void ViewController::OnScreenTapped() {
    if (_canSkip && !_isClosing) CompleteWelcome(true);
}

// The flag is set before anything else, so a tap and the timer cannot both start a fade-out and
// only the first decides its duration.
void ViewController::CompleteWelcome(bool byTap) {
    if (_isClosing) return;
    _isClosing = true;
    _autoClose.Stop();
    IView* shown = view();
    if (!shown) return;
    std::function<void()> done = [this] { RunOnComplete(); };
    if (byTap) {
        shown->TapFadeOut(std::move(done));
    } else {
        shown->FadeOut(std::move(done));
    }
}

void ViewController::RunOnComplete() {
    // Emptied before the call for the same reason as in OnFadeInCompleted: the action may itself
    // store a new one.
    std::function<void()> complete = std::move(_onComplete);
    _onComplete = {};
    if (complete) complete();
}

// ---- template ----

Engine::TemplatePtr WelcomeViewTemplate() {
    return Engine::MakeTemplate("WelcomeView", [](Engine::GameObject* parent) {
        using namespace Templates;
        Engine::RectTransform* rootRect = Stretched("WelcomeView", parent);
        Engine::GameObject* root = rootRect->GetGameObject();
        View::Fields fields;
        fields.backgroundImage = root->AddComponent<Engine::Image>();  // takes the taps
        // Anchor and pivot are equal, which keeps the boxes apart: in a parent 800 high the title
        // spans about 405 to 469 and the subtitle about 320 to 392. Label turns raycasts off, so
        // taps on the texts reach the backdrop.
        fields.titleText = Label(Anchored("Title", root, {0.5f, 0.55f}, {340, 64})->GetGameObject(), "", 40,
                                 Engine::FontStyle::Bold);
        // Two lines of the subtitle fit (a single-line box cut the second line off).
        fields.subtitleText = Label(Anchored("Subtitle", root, {0.5f, 0.44f}, {350, 72})->GetGameObject(), "", 22);
        // The place's backdrop over the whole screen, the texts as on the home backdrop.
        fields.titleSubtitleColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        fields.backgroundColors = ThemedForEveryPlace(Themes::Role::Backdrop);
        // The fields are moved into the view, so they must be complete by now; Awake paints from
        // them.
        root->AddComponent<View>(std::move(fields));
        return root;
    });
}

}  // namespace Lexaline::MainMenu::Welcome
