/*
 * Runs the home screen's start button, from its entry animation through the tap to the loading of
 * the gameplay scene, and the popup shown when the player has passed the last level. The view owns
 * the animations and raises a click notification; the controller answers it by opening the popup
 * or by playing the circle transition, which loads the scene once the screen is covered. Pulse,
 * entry, fades and transition share the button's group, scale and enabled state, so each one kills
 * the tweens it would clash with before it starts. The popup has its own view and controller,
 * which the start button's controller resolves only when needed.
 */
#include "_Game/MainMenu/StartLevelButton/StartLevelButton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Widgets/Button.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/SceneController.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::MainMenu::StartLevelButton {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.MainMenu.StartLevelButton.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<StartLevelButtonInstaller, SL::Installer> installerType{
    "Lexaline.MainMenu.StartLevelButton.StartLevelButtonInstaller", "Lexaline"};
const Engine::TypeRegistrar<StartLevelButtonComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.MainMenu.StartLevelButton.StartLevelButtonComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

// The circle's colour when no gameplay background colours are installed.
constexpr Engine::Color FallbackCircleColor{0.12f, 0.31f, 0.47f, 1};
// Starting colour of the start button, its pulse image and the popup's continue button, until the
// place colours are painted.
constexpr Engine::Color ButtonColor{0.16f, 0.62f, 0.36f, 1};

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. For example "Level <number>" with "12" for "<number>" gives "Level 12". The
// searched text must not be empty, since an empty one matches at every position.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

}  // namespace

// Gives the scale at which a circle centred at p reaches the farthest canvas corner; p is measured
// from the canvas centre. For a canvas of 800 by 600, p = (0, 0), a circle 100 wide and margin 1,
// the farthest corner is hypot(400, 300) = 500 away, so the result is 2 * 500 / 100 = 10. A margin
// of 1.1 makes it 11.
float CoverScale(Engine::Vector2 p, Engine::Vector2 canvasSize, float circleWidth, float margin) {
    // Written as a negated comparison so that a NaN width is caught along with zero and negative
    // ones, before the division below.
    if (!(circleWidth > 0)) return 1;
    const float halfW = canvasSize.x / 2, halfH = canvasSize.y / 2;
    float farthest = 0;
    for (const float cx : {-halfW, halfW}) {
        for (const float cy : {-halfH, halfH}) farthest = std::max(farthest, std::hypot(cx - p.x, cy - p.y));
    }
    return 2 * farthest * margin / circleWidth;
}

// ---- view ----

void View::Awake() {
    // The base class wakes first, then the colours are painted once, as OnPlaceChanged tells only
    // of later changes.
    MyButton::Awake();
    ApplyPlaceColors();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
}

void View::ApplyPlaceColors() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    Templates::Paint(_fields.buttonImage, _fields.defaultButtonColors, place);
    Templates::Paint(_fields.clickAnimationImage, _fields.defaultButtonColors, place);
    if (_fields.borderImage) Templates::Paint(_fields.borderImage, _fields.borderColors, place);
}

void View::Initialize() {
    _initialized = true;
    UpdateLocalizedText();
    // The button ignores clicks for the first InitialDisableSeconds, so a tap carried over from
    // the previous screen does not start a level.
    SetButtonEnabled(false);
    _enableRoutine = Engine::Tweens::DelayedCall(InitialDisableSeconds, [this] {
        // A transition started during the wait has disabled the button for good; without this
        // check the timer would enable it again under the growing circle.
        if (!_transitionPlaying) SetButtonEnabled(true);
    });
    if (_fields.clickAnimationImage) {
        Engine::Color color = _fields.clickAnimationImage->GetColor();
        // Only the alpha is cleared, so the place colour painted in Awake survives and the overlay
        // stays unseen until a pulse sets its start alpha.
        color.a = 0;
        _fields.clickAnimationImage->SetColor(color);
    }
}

// Leaves the label as it is when the text field or the level provider is absent. The level index
// is shown unchanged, so index 12 reads as 12.
void View::UpdateLocalizedText() {
    if (!_fields.levelIndexText || !_levelDataProvider) return;
    _fields.levelIndexText->SetText(ReplaceAll(Core::LocalizationController::GetLocalizedText(LevelTextKey),
                                               "<number>", std::to_string(_levelDataProvider->CurrentLevelIndex())));
}

void View::HandleClick() {
    MyButton::HandleClick();
    // The base class handles every click, but a disabled button raises no notification of its own,
    // which is what keeps a second tap from starting the level twice.
    if (!ButtonEnabled()) return;
    // With the flag cleared, a later pointer release no longer restarts the pulse.
    _isAnimationActive = false;
    _onButtonClicked.Invoke();
}

void View::OnPointerDown(Engine::PointerEventData& eventData) {
    // Stops the pulse for the time of the press but leaves _isAnimationActive set, which is how
    // OnPointerUp knows that it has to start again.
    StopClickAnimation();
    // The entry sequence drives the button's scale, so it is ended before the base class handles
    // the press.
    _entrySequence.Kill(true);
    MyButton::OnPointerDown(eventData);
}

void View::OnPointerUp(Engine::PointerEventData& eventData) {
    MyButton::OnPointerUp(eventData);
    if (_isAnimationActive) PlayClickAnimation();
}

// ---- pulse ----

void View::ResetPulseImage() {
    Engine::Image* image = _fields.clickAnimationImage;
    if (!image) return;
    Engine::Color color = image->GetColor();
    color.a = _animationConstants->StartAlpha();
    image->SetColor(color);
    Engine::RectTransform::Of(image->GetGameObject())->SetLocalScale(1);
}

// A button without a group cannot be faded out, so it counts as visible.
bool View::ButtonVisible() const { return !_fields.parentGroup || _fields.parentGroup->Alpha() > 0; }

void View::PlayClickAnimation() {
    // Set before the checks below, so the wish to pulse is remembered even when there is nothing
    // to animate yet.
    _isAnimationActive = true;
    if (!_fields.clickAnimationImage || !_animationConstants) return;
    // A second call replaces the waiting step; otherwise two loops would run side by side and
    // restart each other's tweens.
    _pulseRoutine.Kill();
    _fields.clickAnimationImage->SetEnabled(true);
    ResetPulseImage();
    _pulseRoutine = Engine::Tweens::DelayedCall(_animationConstants->InitialDelay(), [this] { PulseStep(); });
}

// One round of the pulse, which then schedules the next. While the button is faded out the round
// is skipped but the timer goes on, so the pulse comes back by itself after a FadeIn.
void View::PulseStep() {
    if (ButtonVisible()) {
        Engine::Image* image = _fields.clickAnimationImage;
        ResetPulseImage();
        _pulseAlphaTween.Kill();
        _pulseScaleTween.Kill();
        const float duration = _animationConstants->FadeDuration();
        // Read after the reset, so the tween starts from the start alpha and its target differs
        // from the present colour in alpha alone.
        Engine::Color target = image->GetColor();
        target.a = _animationConstants->TargetAlpha();
        _pulseAlphaTween = Engine::Tweens::To(
                               [image] { return image->GetColor(); }, [image](Engine::Color c) { image->SetColor(c); },
                               target, duration)
                               .SetEase(_animationConstants->AnimationEase())
                               .SetTarget(image);
        _pulseScaleTween = Engine::TweenLocalScale(Engine::RectTransform::Of(image->GetGameObject()),
                                                   Engine::Vector3{_animationConstants->TargetScaleX(),
                                                                   _animationConstants->TargetScaleY(), 1},
                                                   duration)
                               .SetEase(_animationConstants->AnimationEase());
    }
    // The wait covers the fade plus the pause: with a fade of 1 s and a loop delay of 0.5 s a new
    // pulse begins every 1.5 s, and the previous tweens have run out by then.
    _pulseRoutine = Engine::Tweens::DelayedCall(_animationConstants->FadeDuration() + _animationConstants->LoopDelay(),
                                                [this] { PulseStep(); });
}

// Disabling the image hides a pulse that was cut off halfway. _isAnimationActive is left alone, so
// the caller decides whether a pulse may resume.
void View::StopClickAnimation() {
    _pulseRoutine.Kill();
    _pulseAlphaTween.Kill();
    _pulseScaleTween.Kill();
    if (_fields.clickAnimationImage) _fields.clickAnimationImage->SetEnabled(false);
}

// ---- entry, hide and show ----

void View::SetGroupInteractive(bool interactive) {
    // Both flags change together: a group that is not interactable but still blocks raycasts would
    // swallow taps meant for what lies beneath it.
    if (!_fields.parentGroup) return;
    _fields.parentGroup->SetInteractable(interactive);
    _fields.parentGroup->SetBlocksRaycasts(interactive);
}

void View::PlayOpenEntryAnimation(float delay, float fadeDuration, Engine::Ease fadeEase, float peakScale,
                                  Engine::Ease scaleUpEase, float returnDuration, Engine::Ease returnEase) {
    Engine::RectTransform* rect = Engine::RectTransform::Of(GetGameObject());
    // The running fades go first: a show cut short sets alpha 1 as it ends, which would undo the start from 0.
    _openFadeTween.Kill();
    _entrySequence.Kill();
    if (_fields.parentGroup) _fields.parentGroup->SetAlpha(0);
    // A sequence killed midway leaves the button at some scale between 1 and the peak, so a
    // replayed entry has to begin from 1 again.
    rect->SetLocalScale(1);
    SetGroupInteractive(false);
    if (_fields.parentGroup) {
        // Input is off during the delay and returns as the fade starts, so an invisible button
        // cannot be tapped but the player need not wait for the full animation.
        _openFadeTween = Engine::TweenAlpha(_fields.parentGroup, 1, fadeDuration)
                             .SetDelay(delay)
                             .SetEase(fadeEase)
                             .OnStart([this] { SetGroupInteractive(true); });
    }
    // The growth uses the same delay and duration as the fade, so the button is fully opaque just
    // as it reaches its peak. With a delay of 0.2 s, a fade of 0.3 s and a return of 0.1 s, the
    // peak comes at 0.5 s and the rest scale at 0.6 s.
    _entrySequence = Engine::Tweens::NewSequence();
    _entrySequence.AppendInterval(delay)
        .Append(Engine::TweenLocalScale(rect, peakScale, fadeDuration).SetEase(scaleUpEase))
        .Append(Engine::TweenLocalScale(rect, 1.0f, returnDuration).SetEase(returnEase));
}

void View::FadeOut(float duration) {
    // The kill has to come first: ending an unfinished FadeIn sets alpha 1, which would otherwise
    // undo the alpha set below.
    _openFadeTween.Kill();
    SetGroupInteractive(false);
    if (!_fields.parentGroup) return;
    // A duration of zero or less hides the button at once, without a tween.
    if (duration > 0) {
        _openFadeTween = Engine::TweenAlpha(_fields.parentGroup, 0, duration);
    } else {
        _fields.parentGroup->SetAlpha(0);
    }
}

void View::FadeIn(float duration) {
    _openFadeTween.Kill();
    // The button takes input from the beginning of the fade, not from its end.
    SetGroupInteractive(true);
    Engine::CanvasGroup* group = _fields.parentGroup;
    if (!group) return;
    if (duration <= 0) {
        group->SetAlpha(1);
        return;
    }
    // A fade cut short (by a hide, the next entry, or the view's end) still leaves the button fully shown.
    _openFadeTween = Engine::TweenAlpha(group, 1, duration).OnKill([group] {
        if (group->Alpha() < 1) group->SetAlpha(1);
    });
}

// ---- transition ----

void View::PlayLevelStartTransition(Engine::Color circleColor, std::function<void()> onCovered) {
    // The flag is not cleared when the circle has covered the screen, so the transition plays
    // once. A later call is dropped together with its onCovered.
    if (_transitionPlaying) return;
    _transitionPlaying = true;
    SetButtonEnabled(false);
    // Without all three circle parts there is nothing to animate, so onCovered runs straight away
    // and the level still starts.
    if (!_fields.transitionCircleRoot || !_fields.transitionCircleRect || !_fields.transitionCircleImage) {
        if (onCovered) onCovered();
        return;
    }
    _fields.transitionCircleRoot->SetActive(true);
    _fields.transitionCircleImage->SetEnabled(true);
    _fields.transitionCircleImage->SetColor(circleColor);
    // Set before the first frame in which the circle is active, so it grows from nothing and never
    // flashes up at full size.
    _fields.transitionCircleRect->SetLocalScale(0);

    float scale = 1;
    Engine::Canvas* canvas = Engine::Canvas::NearestAbove(GetGameObject());
    // The root canvas spans the whole screen, while a nested one may be smaller and would leave
    // the edges uncovered. If there is no canvas, the scale stays 1.
    if (canvas) canvas = canvas->RootCanvas();
    if (Engine::RectTransform* canvasRect = canvas ? Engine::RectTransform::Of(canvas->GetGameObject()) : nullptr) {
        // The circle's centre, which the template places at the button's centre.
        const auto corners = _fields.transitionCircleRect->GetWorldCorners();
        // The mean of two opposite corners is the centre. It is brought into the canvas's own
        // space because CoverScale compares it with corners given in canvas units.
        const Engine::Vector3 local = canvasRect->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
        const Engine::Rect area = canvasRect->GetRect();
        scale = CoverScale({local.x, local.y}, {area.width, area.height}, _fields.transitionCircleRect->GetRect().width,
                           _transitionAnimation->CoverScaleMargin());
    }
    _circleTween.Kill();
    _circleTween = Engine::TweenLocalScale(_fields.transitionCircleRect, scale, _transitionAnimation->ExpandDuration())
                       .SetEase(_transitionAnimation->ExpandEase())
                       .OnComplete([onCovered = std::move(onCovered)] {
                           if (onCovered) onCovered();
                       });
}

// Every timer and tween the view starts is ended here, because their callbacks use this view or
// objects below it. Killing _openFadeTween can still run the OnKill step of FadeIn, which writes
// to the group, so this must happen while the group exists. The base class goes last.
void View::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
    _enableRoutine.Kill();
    _pulseRoutine.Kill();
    _pulseAlphaTween.Kill();
    _pulseScaleTween.Kill();
    _openFadeTween.Kill();
    _entrySequence.Kill();
    _circleTween.Kill();
    MyButton::OnDestroy();
}

// ---- controller ----

void ViewController::Initialize() {
    _home.FollowLanguage(this);
    _home.FollowFades(this);
    _home.Follow<GlobalSignals::Animations::ReplayEntryAnimationsAdmin, &ViewController::OnReplayEntryAnimations>(
        this, "OnReplayEntryAnimations");
    // The view is opened only after the signals are joined, so no language, fade or replay signal
    // is missed in between.
    UI::HomeRowLink::OpenFollowingCover(this);
}

// Shared by Build and the replay signal, so both play the same entry from the same constants.
void ViewController::PlayEntry() {
    const auto& c = *_openAnimation;
    view()->PlayOpenEntryAnimation(c.OpenFadeDelay(), c.OpenFadeDuration(), c.OpenFadeEase(), c.EntryPeakScale(),
                                   c.EntryScaleUpEase(), c.EntryReturnDuration(), c.EntryReturnEase());
}

void ViewController::Build() {
    // Without a view there is nothing to listen to or animate, so the whole setup is skipped.
    if (!view()) return;
    PlayEntry();
    view()->OnButtonClicked().Add(ENGINE_CALLBACK(this, ViewController, OnButtonClicked));
    if (viewOperator()) viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnStartedClosing));
    // The pulse is a hint for new players; it stays off once First12x12Completed is true.
    if (!_playerLevelDataProvider->First12x12Completed()) view()->PlayClickAnimation();
}

void ViewController::OnStartedClosing() {
    if (!view()) return;
    try {
        view()->OnButtonClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnButtonClicked));
    } catch (...) {
    }
    view()->StopClickAnimation();
}

void ViewController::OnButtonClicked() {
    // A click during a blocking menu animation is dropped, not kept for later.
    if (Core::MainMenuAnimationGate::IsStartButtonBlocked()) return;
    const int level = _playerLevelDataProvider->CurrentLevelIndex();
    auto* levels = SL::ContextExtensions::Resolve<Levels::ILevelSetDataProvider>(this);
    // The highest level itself can still be played. With a maximum of 200, level 200 loads and
    // level 201 opens the popup, leaving the button usable because no transition was started.
    if (level > levels->GetMaximumLevelIndex()) {
        SL::ContextExtensions::Resolve<NewLevelsAreComing::ViewController>(this)->OpenView();
        return;
    }
    Engine::Color circle = FallbackCircleColor;
    // The lookup is optional here: the false argument lets it come back empty, and the fallback
    // colour is kept.
    if (auto* colors = SL::ContextExtensions::Resolve<Art::IGameplayBackgroundColorProvider>(this, false)) {
        circle = colors->GetBackgroundColor(MetaContracts::MetaPlaceData::CurrentPlaceIndex);
    }
    // The scene is loaded only when the circle has covered the screen, so the player does not see
    // the switch.
    view()->PlayLevelStartTransition(circle, [] { Core::SceneController::LoadGameplayScene(); });
}

void ViewController::OnReplayEntryAnimations() {
    // A replay request for a closed button is ignored; its next Build plays the entry anyway.
    if (isOpen() && view()) PlayEntry();
}

// ---- template ----

Engine::TemplatePtr StartLevelButtonViewTemplate() {
    return Engine::MakeTemplate("StartLevelButtonView", [](Engine::GameObject* parent) {
        using namespace Templates;
        // The fade group sits on the button itself, so the view and its group come and go together.
        Engine::GameObject* button = Anchored("StartLevelButton", parent, {0.5f, 0.22f}, {240, 84})->GetGameObject();
        View::Fields fields;
        fields.parentGroup = button->AddComponent<Engine::CanvasGroup>();
        fields.buttonImage = RoundedTile(button, ButtonColor, 0.5f);
        fields.defaultButtonColors = ThemedForEveryPlace(Themes::Role::Accent);
        Engine::GameObject* pulse = Stretched("Pulse", button)->GetGameObject();
        fields.clickAnimationImage = RoundedTile(pulse, ButtonColor, 0.5f);
        // The overlay lies over the button, so it must let taps through to the button's own image.
        fields.clickAnimationImage->SetRaycastTarget(false);
        fields.levelIndexText =
            Label(Stretched("LevelText", button)->GetGameObject(), "", 30, Engine::FontStyle::Bold);
        fields.transitionCircleRoot = Stretched("TransitionCircle", button)->GetGameObject();
        fields.transitionCircleRect = Anchored("Circle", fields.transitionCircleRoot, {0.5f, 0.5f}, {100, 100});
        fields.transitionCircleImage = RoundedTile(fields.transitionCircleRect->GetGameObject(), FallbackCircleColor, 0.5f);
        fields.transitionCircleImage->SetRaycastTarget(false);
        // Kept inactive until PlayLevelStartTransition turns it on; otherwise the circle would sit
        // on the button from the start.
        fields.transitionCircleRoot->SetActive(false);
        auto* engineButton = button->AddComponent<Engine::Button>();
        engineButton->SetTargetGraphic(fields.buttonImage);
        // The view takes over the collected fields and the engine button it drives, so both have
        // to be complete by now.
        button->AddComponent<View>(engineButton, std::move(fields));
        return button;
    });
}

// ---- new-levels popup ----

namespace NewLevelsAreComing {

namespace {
const Engine::TypeRegistrar<View, Engine::Component> popupViewType{
    "Lexaline.MainMenu.StartLevelButton.NewLevelsAreComing.View", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<NewLevelsAreComingInstaller, SL::Installer> popupInstallerType{
    "Lexaline.MainMenu.StartLevelButton.NewLevelsAreComing.NewLevelsAreComingInstaller", "Lexaline"};
const Engine::TypeRegistrar<NewLevelsAreComingComponentInstaller, SL::ComponentInstaller> popupComponentInstallerType{
    "Lexaline.MainMenu.StartLevelButton.NewLevelsAreComing.NewLevelsAreComingComponentInstaller", "Lexaline",
    Engine::TypeFlags::Component};
}  // namespace

void View::Awake() {
    ApplyPlaceColors();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
    // Joined once for the view's whole life and left in OnDestroy, as opening the popup again does
    // not repeat Awake.
    if (_fields.continueButton) _fields.continueButton->OnClick.Add(ENGINE_CALLBACK(this, View, HandleContinueClicked));
}

void View::ApplyPlaceColors() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    Templates::Paint(_fields.popupBaseImage, _fields.popupBackgroundColors, place);
    Templates::Paint(_fields.titleText, _fields.titleColors, place);
    Templates::Paint(_fields.descriptionText, _fields.descriptionColors, place);
    Templates::Paint(_fields.continueButtonImage, _fields.continueButtonColors, place);
}

// Reads the texts anew at each opening, so a language change since the last one is picked up. The
// popup is then entered in the registry, which the back key check in Update relies on.
void View::OnOpen() {
    using Core::LocalizationController;
    if (_fields.titleText) _fields.titleText->SetText(LocalizationController::GetLocalizedText(TitleKey));
    if (_fields.descriptionText) _fields.descriptionText->SetText(LocalizationController::GetLocalizedText(DescriptionKey));
    if (_fields.continueButtonText) {
        _fields.continueButtonText->SetText(LocalizationController::GetLocalizedText(ContinueKey));
    }
    Core::OpenedPopups::PopupOpened(Core::PopupNames::NewLevelsAreComingSoon, GetGameObject());
}

void View::HandleContinueClicked() {
    // The registry entry goes before the notification is raised, because the listener closes the
    // view and the entry should not outlast it.
    Core::OpenedPopups::PopupClosed(Core::PopupNames::NewLevelsAreComingSoon);
    _continueButtonClicked.Invoke();
}

void View::Update() {
    // The back key takes the same path as the button, so the registry and the controller are
    // informed in both cases.
    if (UI::HomeRowLink::BackKeyFor(Core::PopupNames::NewLevelsAreComingSoon)) HandleContinueClicked();
}

void View::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
    if (_fields.continueButton) {
        _fields.continueButton->OnClick.Remove(ENGINE_CALLBACK(this, View, HandleContinueClicked));
    }
    // A popup destroyed with its scene leaves no stale entry behind.
    Core::OpenedPopups::PopupClosed(Core::PopupNames::NewLevelsAreComingSoon);
}

void ViewController::OpenView() {
    // The view is looked up only after Open, since that call is what brings it up; OnOpen then
    // fills in the texts.
    Open(true, 0);
    if (view()) view()->OnOpen();
}

void ViewController::Build() {
    if (!view()) return;
    // The listener is joined at each build and left when closing starts, so one tap on the button
    // leads to a single CloseView.
    view()->ContinueButtonClicked().Add(ENGINE_CALLBACK(this, ViewController, CloseView));
    if (viewOperator()) viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnStartedClosing));
}

void ViewController::OnStartedClosing() {
    try {
        if (view()) view()->ContinueButtonClicked().Remove(ENGINE_CALLBACK(this, ViewController, CloseView));
    } catch (...) {
    }
}

void NewLevelsAreComingInstaller::Install(SL::Context& context) {
    // Registered under its own type, which is how the start button's controller finds it when the
    // levels have run out.
    context.Register<ViewController>().ToSelf().FromNew();
}

Engine::TemplatePtr NewLevelsAreComingViewTemplate() {
    return Engine::MakeTemplate("NewLevelsAreComingView", [](Engine::GameObject* parent) {
        using namespace Templates;
        constexpr Engine::Color Base{0.12f, 0.31f, 0.47f, 0.96f};
        Engine::GameObject* root = Anchored("NewLevelsAreComingView", parent, {0.5f, 0.5f}, {320, 260})->GetGameObject();
        View::Fields fields;
        fields.popupBaseImage = RoundedTile(root, Base, 0.1f);
        // Base.a is carried into the themed colours, so the panel keeps its opacity of 0.96 at
        // every place.
        fields.popupBackgroundColors = ThemedForEveryPlace(Themes::Role::BackdropDeep, Base.a);
        fields.titleText = Label(Anchored("Title", root, {0.5f, 1}, {300, 44}, {0, -20})->GetGameObject(), "", 28,
                                 Engine::FontStyle::Bold);
        fields.titleColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        fields.descriptionText =
            Label(Anchored("Description", root, {0.5f, 0.55f}, {290, 80})->GetGameObject(), "", 18);
        fields.descriptionColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        Engine::GameObject* button = Anchored("ContinueButton", root, {0.5f, 0}, {200, 56}, {0, 24})->GetGameObject();
        fields.continueButtonImage = RoundedTile(button, ButtonColor, 0.5f);
        fields.continueButtonColors = ThemedForEveryPlace(Themes::Role::Accent);
        fields.continueButton = GameButton(button);
        fields.continueButtonText = Label(Stretched("Text", button)->GetGameObject(), "", 22, Engine::FontStyle::Bold);
        root->AddComponent<View>(std::move(fields));
        return root;
    });
}

}  // namespace NewLevelsAreComing

}  // namespace Lexaline::MainMenu::StartLevelButton
