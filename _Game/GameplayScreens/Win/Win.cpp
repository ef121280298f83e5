/*
 * Shows the win popup and, in a nested context, the level time above it. OpenPopup is the way in:
 * it compares place progress before and after the win, opens the popup, hands it the result and
 * then shows the timer. The popup view fades its groups in, then starts the bar fill and the wait
 * that unlocks the tap. An accepted tap runs back through the view's event to the controller,
 * which fades the timer and sends LevelEndToMainMenuClicked. Both views take their colours from
 * per-place tables and recolour when the place changes.
 */
#include "_Game/GameplayScreens/Win/Win.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/GameplayScreens/ScreenParts.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/Themes/PlaceThemes.h"
#include "_Game/Utilities/StringUtility.h"

namespace Lexaline::Gameplay::Win {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

// Six constants whose constructors register the views and installers by name during static
// initialization. The popup and the timer both have a class called View, so the strings carry the
// full namespace to keep them apart.
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.Gameplay.Win.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<Timer::View, Engine::Component> timerViewType{"Lexaline.Gameplay.Win.Timer.View",
                                                                          "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<GameplayWinInstaller, SL::Installer> installerType{
    "Lexaline.Gameplay.Win.GameplayWinInstaller", "Lexaline"};
const Engine::TypeRegistrar<GameplayWinComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.Gameplay.Win.GameplayWinComponentInstaller", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<GameplayWinTimerInstaller, SL::Installer> timerInstallerType{
    "Lexaline.Gameplay.Win.GameplayWinTimerInstaller", "Lexaline"};
const Engine::TypeRegistrar<GameplayWinTimerComponentInstaller, SL::ComponentInstaller> timerComponentInstallerType{
    "Lexaline.Gameplay.Win.GameplayWinTimerComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

// A missing table gives white, so callers can pass optional fields straight through. The place
// index is read on each call, which is why ApplyColors has to run again after a place change.
Engine::Color At(const std::shared_ptr<Art::PlaceIndexColorDict>& table) {
    return table ? (*table)[MetaContracts::MetaPlaceData::CurrentPlaceIndex] : Engine::Color::White();
}

void Hide(Engine::CanvasGroup* group) {
    if (group) group->SetAlpha(0);
}

}  // namespace

// ---- popup view ----

View::View(Fields fields)
    : _fields(std::move(fields)),
      _backgroundImage(_fields.backgroundImage),
      _lowerTextGroup(_fields.lowerTextGroup),
      _tapToContinueGroup(_fields.tapToContinueGroup),
      _mainGroup(_fields.mainGroup),
      _metaProgressGroup(_fields.metaProgressGroup) {}

// Safe to repeat at any moment of the popup's life: it changes colours and leaves the running
// fades alone.
void View::ApplyColors() {
    const Engine::Color foreground = At(_fields.foregroundColors);
    if (Engine::Image* tint = _backgroundImage.Get()) {
        Engine::Color color = At(_fields.backgroundColors);
        // Keeps the alpha the tint has right now. Initialize animates that alpha, and a place
        // change during the fade would otherwise make the background jump to the table's own
        // value.
        color.a = tint->GetAlpha();
        tint->SetColor(color);
    }
    for (BetterComponents::MyText* text : {_fields.congratsText, _fields.tapToContinueText, _fields.metaRemainingText}) {
        if (text) text->SetColor(foreground, 0);
    }
    if (_fields.metaIconImage) _fields.metaIconImage->SetColor(foreground);
    if (_fields.progressBar) _fields.progressBar->SetBackgroundColor(foreground);
    if (_fields.congratsFooterText) _fields.congratsFooterText->SetColor(At(_fields.congratsFooterColors), 0);
}

// Sets texts and colours, makes the groups transparent and starts the opening fades. The progress
// figures are not needed yet: OpenPopup supplies them after Open, and the fill reads them later.
void View::Initialize() {
    ApplyColors();
    // The title and the prompt in the player's language (the template holds the English ones).
    if (_fields.congratsText) _fields.congratsText->SetText(Core::LocalizationController::GetLocalizedText(TITLE_KEY));
    if (_fields.tapToContinueText) {
        _fields.tapToContinueText->SetText(Core::LocalizationController::GetLocalizedText(TAP_TO_CONTINUE_KEY));
    }
    // Subscribes once, even if Initialize runs again; OnDestroy uses the same flag to decide
    // whether to unsubscribe.
    if (!_followsPlace) {
        MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyColors));
        _followsPlace = true;
    }
    AnimationConstants::LevelWinAnimationConstants* c = _levelWinAnimationConstants;
    // The tint, texts, progress and prompt are cleared before the first tween is made, so nothing
    // flashes at full strength during the delays.
    if (Engine::Image* tint = _backgroundImage.Get()) tint->SetAlpha(0);
    Hide(_lowerTextGroup.Get());
    Hide(_metaProgressGroup.Get());
    Hide(_tapToContinueGroup.Get());
    if (!c) return;
    if (Engine::Image* tint = _backgroundImage.Get()) {
        // The tint stops at tintAmount rather than 1, so how much of the board shows through is
        // set in the constants.
        _tintFade = Engine::TweenAlpha(tint, c->tintAmount, c->tintAppearDuration)
                        .SetEase(c->tintAppearEase)
                        .SetDelay(c->tintAppearDelay);
    }
    // Shared by the texts and the progress block, so both appear with the same delay, duration and
    // ease. It captures the constants by pointer, so later calls read the same object.
    auto appear = [c](Engine::CanvasGroup* group) {
        return Engine::TweenAlpha(group, 1, c->congratsTextAppearDuration)
            .SetEase(c->congratsTextAppearEase)
            .SetDelay(c->congratsTextAppearDelay);
    };
    if (Engine::CanvasGroup* group = _lowerTextGroup.Get()) _lowerTextFade = appear(group);
    // The fill and the wait start when the congratulation texts are in, whichever of the faded groups the
    // template has, so the popup always becomes skippable.
    if (Engine::CanvasGroup* group = _metaProgressGroup.Get()) {
        _metaProgressFade = appear(group).OnComplete([this] { StartFillAndWait(); });
    } else {
        // Without a progress group there is no fade to wait for, so a timer of the same length
        // stands in: a delay of 0.5 s and a duration of 0.3 s fire at 0.8 s, when the fade would
        // have ended.
        _metaProgressFade = Engine::Tweens::DelayedCall(c->congratsTextAppearDelay + c->congratsTextAppearDuration,
                                                        [this] { StartFillAndWait(); });
    }
}

// The flag is set once and not cleared in this code, so a second call cannot start another pair of
// routines for the same view.
void View::StartFillAndWait() {
    if (_routinesStarted) return;
    _routinesStarted = true;
    _fillRoutine = StartRoutine(FillRoutine());
    _waitRoutine = StartRoutine(WaitAndCloseRoutine());
}

float View::CalculateMetaProgressFillDuration(float start, float target, float fillSpeed, float minimumDuration) {
    // Guards the division below: a zero or negative speed falls back to the minimum duration.
    if (fillSpeed <= 0) return minimumDuration;
    // A target below the start counts as no rise, so the duration cannot turn negative.
    const float rise = std::max(0.0f, target - start);
    if (rise == 0 || rise / fillSpeed < minimumDuration) return minimumDuration;
    return rise / fillSpeed;
}

// Moves the bar from the value SetupMetaProgress placed it at to the target. Both figures are read
// after the start delay, so they are the ones in force when the fill begins.
Engine::Routine View::FillRoutine() {
    AnimationConstants::ProgressiveEventBarAnimationConstants* c = _progressiveEventBarAnimationConstants;
    if (!c || !_fields.progressBar) co_return;
    // A delay of zero is not awaited at all, so the fill then starts without giving up control
    // first.
    if (c->FillStartDelay() > 0) co_await Engine::WaitForSeconds(c->FillStartDelay());
    _fields.progressBar->SetProgress(
        _targetProgress, true,
        CalculateMetaProgressFillDuration(_startProgress, _targetProgress, c->FillSpeed(), c->MinimumAnimationDuration()),
        c->FillEase());
}

// Despite its name it closes nothing: it waits, unlocks Press and fades the prompt in.
Engine::Routine View::WaitAndCloseRoutine() {
    AnimationConstants::LevelWinAnimationConstants* c = _levelWinAnimationConstants;
    co_await Engine::WaitForSeconds(c ? c->tapToContinueTextAppearDelay : 0);
    // Set before the prompt's fade starts, so a tap is accepted while the prompt is still
    // appearing.
    _canSkip = true;
    if (Engine::CanvasGroup* group = _tapToContinueGroup.Get(); group && c) {
        _tapToContinueFade = Engine::TweenAlpha(group, 1, c->tapToContinueTextAppearDuration)
                                 .SetEase(c->tapToContinueTextAppearEase);
    }
}

// Prepares the progress block: the bar is placed at its old value now, and FillRoutine animates it
// later. A call that comes after the fill has begun changes the text but not the running
// animation's target.
void View::SetupMetaProgress(float fromProgress, float toProgress, int remainingLevels, bool isFirstMetaCard) {
    // The footer says that every place is open, which does not fit a popup that still has progress
    // to show.
    if (_fields.congratsFooterText) _fields.congratsFooterText->Disable();
    _startProgress = fromProgress;
    // Progress that drops means the win finished one card and the count started afresh for the
    // next. From 0.9 to 0.1 is treated as completed, as is 0.8 to 1; from 0.4 to 0.6 is not.
    _isProgressCompleted = fromProgress > toProgress || toProgress >= 1;
    if (_fields.progressBar) _fields.progressBar->SetProgress(fromProgress, false);
    // A finished card fills to the end: for 0.9 to 0.1 the bar runs from 0.9 up to 1 instead of
    // falling back to 0.1.
    _targetProgress = _isProgressCompleted ? 1 : toProgress;
    std::string text;
    if (_isProgressCompleted) {
        text = Core::LocalizationController::GetLocalizedText(isFirstMetaCard ? FIRST_PLACE_COMPLETED_KEY
                                                                              : PROGRESS_COMPLETED_KEY);
    } else {
        // The unfinished texts hold a placeholder for the number of levels; the completed ones
        // above are used as they are, so remainingLevels has no effect there.
        text = Core::LocalizationController::GetLocalizedText(isFirstMetaCard ? FIRST_CARD_LEVELS_LEFT_KEY
                                                                              : LEVELS_LEFT_KEY);
        const std::string number = std::to_string(remainingLevels);
        // Replaces each occurrence of the placeholder. The search goes on after the inserted
        // digits, two characters further for 12, so the new text is not scanned again and the loop
        // ends.
        for (std::size_t at = text.find(LEVEL_REPLACEMENT_KEY); at != std::string::npos;
             at = text.find(LEVEL_REPLACEMENT_KEY, at + number.size())) {
            text.replace(at, std::string_view(LEVEL_REPLACEMENT_KEY).size(), number);
        }
        // Runs after the number is in place and gets the same count, so wording and figure agree.
        text = Utilities::StringUtility::ApplyLevelPluralization(text, remainingLevels);
    }
    if (_fields.metaRemainingText) _fields.metaRemainingText->SetText(text);
}

// Deactivates the whole object instead of clearing its alpha, because the fade started in
// Initialize would bring the alpha back. The footer is not touched and stays with the title.
void View::HideMetaProgress() {
    if (Engine::CanvasGroup* group = _metaProgressGroup.Get()) group->GetGameObject()->SetActive(false);
}

// These getters read back the text the widgets hold, so they reflect localization and
// replacements; a missing widget gives an empty string.
std::string View::RemainingText() const { return _fields.metaRemainingText ? _fields.metaRemainingText->Text() : ""; }
std::string View::TitleText() const { return _fields.congratsText ? _fields.congratsText->Text() : ""; }
std::string View::TapToContinueText() const {
    return _fields.tapToContinueText ? _fields.tapToContinueText->Text() : "";
}

// Looks at the enabled state of the label itself, which is what SetupMetaProgress changes, and not
// at the alpha: the result can be true while the text is still fading in.
bool View::FooterShown() const {
    return _fields.congratsFooterText && _fields.congratsFooterText->Label() && _fields.congratsFooterText->Label()->Enabled();
}

// Tells whether HideMetaProgress has run, not whether the block is visible at the moment, since
// its alpha is ignored.
bool View::MetaProgressShown() const {
    const Engine::CanvasGroup* group = _metaProgressGroup.Get();
    return group && group->GetGameObject()->ActiveSelf();
}

void View::OnPointerDown(Engine::PointerEventData&) { Press(); }

// Takes one tap. Taps before WaitAndCloseRoutine has unlocked it are dropped, and clearing the
// flag first drops repeated taps during the fade-out.
void View::Press() {
    if (!_canSkip) return;
    _canSkip = false;
    _fadeOut.Kill();
    // Fades the group on the root, which covers the tint, texts, progress and prompt together.
    if (Engine::CanvasGroup* group = _mainGroup.Get(); group && _levelWinAnimationConstants) {
        _fadeOut = Engine::TweenAlpha(group, 0, _levelWinAnimationConstants->GameplayLevelEndUiDisappearDuration())
                       .SetEase(_levelWinAnimationConstants->GameplayLevelEndUiDisappearEase())
                       .SetDelay(_levelWinAnimationConstants->GameplayLevelEndUiDisappearDelay());
    }
    // Raised as the fade-out starts, not when it ends, and also when there is no group to fade, so
    // leaving does not depend on the animation.
    _onAnimationComplete.Invoke();
}

// Ends both routines and the five fades without completing them. The routines and the callback of
// the progress fade use this view, so none may run on after it is destroyed.
void View::StopAll() {
    _fillRoutine.Stop();
    _waitRoutine.Stop();
    for (Engine::Tween* tween : {&_fadeOut, &_tintFade, &_lowerTextFade, &_tapToContinueFade, &_metaProgressFade}) {
        tween->Kill();
    }
}

void View::OnDestroy() {
    StopAll();
    if (_followsPlace) MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyColors));
    _followsPlace = false;
    // Drops the remaining listeners, so the event holds no callbacks once the view is gone.
    _onAnimationComplete.Clear();
}

// ---- popup controller ----

void ViewController::Build() {
    // Listens to the view for the tap and to the view operator for the closing, and
    // OnViewStartedClosing removes both again; a listener added here needs its counterpart there.
    if (IView* shown = view()) shown->OnAnimationComplete().Add(ENGINE_CALLBACK(this, ViewController, OnViewAnimationComplete));
    if (const auto& op = viewOperator()) op->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnViewStartedClosing));
}

// Unsubscribes as soon as closing starts, so a popup on its way out can no longer send the menu
// signal.
void ViewController::OnViewStartedClosing() {
    if (IView* shown = view()) shown->OnAnimationComplete().Remove(ENGINE_CALLBACK(this, ViewController, OnViewAnimationComplete));
    if (const auto& op = viewOperator()) op->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnViewStartedClosing));
}

void ViewController::OnViewAnimationComplete() {
    // The timer lives in its own view, outside the popup's root group, so it has to be told to
    // fade. This happens before the signal, whose listeners may already start leaving the screen.
    if (_timerViewController) _timerViewController->PlayDisappearAnimation();
    SL::ContextExtensions::SendEvent<Signals::LevelEndToMainMenuClicked>(this, Signals::LevelEndToMainMenuClicked{});
}

// Place 0 is skipped, so it is not reported even if locked. With places 0 to 3 and place 1
// unlocked the result is 2; -1 means that none is locked or there is no provider.
int ViewController::FindFirstLockedPlaceIndex() const {
    if (!_metaPlaceProvider) return -1;
    for (int p = 1; p < _metaPlaceProvider->PlaceCount(); ++p) {
        if (!_metaPlaceProvider->IsPlaceUnlocked(p)) return p;
    }
    return -1;
}

// levelIndex is the level to play next, so levelIndex - 1 levels are done. A place that needs 10
// levels, at index 8, leaves 10 - 8 + 1 = 3.
int ViewController::CalculateRemainingLevels(int target, int levelIndex) const {
    // Covers the -1 from FindFirstLockedPlaceIndex as well as an index past the last place; both
    // give 0.
    if (target < 0 || !_metaPlaceProvider || target >= _metaPlaceProvider->PlaceCount()) return 0;
    return std::max(0, _metaPlaceProvider->GetPlace(target).RequiredLevelCount - levelIndex + 1);
}

// Expects the level index to have moved on already: with index 8 the level just won is 7, so
// progress is compared between 6 and 7 completed levels.
void ViewController::OpenPopup(bool showTimer) {
    const int level = _playerLevelDataProvider ? _playerLevelDataProvider->CurrentLevelIndex() : 1;
    // Without a place provider these defaults remain, and the negative lockedBefore hides the
    // progress block.
    float from = 1, to = 1;
    int lockedBefore = -1, storyStart = 0, target = -1, remaining = 0;
    if (_metaPlaceProvider) {
        // Read before RefreshPlace, which can change the current place; the value after the win is
        // read once the refresh is done. Swapping these lines would measure both against the new
        // state.
        from = _metaPlaceProvider->CalculateProgressForCompletedLevels(level - 2);
        _metaPlaceProvider->RefreshPlace();
        to = _metaPlaceProvider->CalculateProgressForCompletedLevels(level - 1);
        // Asks by the number of completed levels, not by the present unlock state, so it still
        // names the place that was locked before this win.
        lockedBefore = _metaPlaceProvider->FindFirstLockedPlaceIndexForCompletedLevels(level - 2);
        storyStart = _metaPlaceProvider->GetStoryStartPlaceIndex(FIRST_NON_PLACEHOLDER_STORY_INDEX);
        target = FindFirstLockedPlaceIndex();
        remaining = CalculateRemainingLevels(target, level);
    }
    // When the win finished a card, the first locked place is already the next one. If place 2 was
    // just unlocked, target is 3 and goes back to 2, so the first-card text is chosen for the card
    // that was finished.
    if (from > to || to >= 1) target = lockedBefore;
    // The view has to exist before the progress can be handed over, so Open comes first.
    Open(true, 0);
    if (IView* shown = view()) {
        // A negative value means that no place was locked before this win, so there is nothing to
        // fill and the footer remains.
        if (lockedBefore < 0) {
            shown->HideMetaProgress();
        } else {
            shown->SetupMetaProgress(from, to, remaining, target == storyStart);
        }
    }
    // Shown even when showTimer is false: the view opens with its text disabled. Without a timer
    // source the time is 0.
    if (_timerViewController) _timerViewController->Show(_gameplayTimer ? _gameplayTimer->TimerSeconds() : 0, showTimer);
}

}  // namespace Lexaline::Gameplay::Win

namespace Lexaline::Gameplay::Win::Timer {

View::View(Fields fields) : _fields(std::move(fields)), _group(_fields.group), _timerText(_fields.timerText) {}

// Both the text and the table may be missing; the clock then keeps its present colour.
void View::ApplyColors() {
    if (CommonComponents::TimerText* text = _timerText.Get(); text && _fields.timerTextColors) {
        text->SetColor((*_fields.timerTextColors)[MetaContracts::MetaPlaceData::CurrentPlaceIndex]);
    }
}

void View::Initialize() {
    ApplyColors();
    if (!_followsPlace) {
        MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyColors));
        _followsPlace = true;
    }
    // Hidden until PlayAppearAnimation, so the time can be set before it is seen.
    if (Engine::CanvasGroup* group = _group.Get()) group->SetAlpha(0);
}

void View::SetTime(int seconds) {
    if (CommonComponents::TimerText* text = _timerText.Get()) text->SetTime(seconds);
}

void View::SetVisible(bool visible) {
    if (CommonComponents::TimerText* text = _timerText.Get()) visible ? text->Enable() : text->Disable();
}

// Uses the timing of the congratulation texts, so the clock comes in together with them. Without
// constants it returns early and the alpha stays as it is.
void View::PlayAppearAnimation() {
    Engine::CanvasGroup* group = _group.Get();
    if (!group || !_levelWinAnimationConstants) return;
    _appear.Kill();
    _appear = Engine::TweenAlpha(group, 1, _levelWinAnimationConstants->congratsTextAppearDuration)
                  .SetEase(_levelWinAnimationConstants->congratsTextAppearEase)
                  .SetDelay(_levelWinAnimationConstants->congratsTextAppearDelay);
}

// Uses the same duration, ease and delay as the popup's own fade in Press, so the two views vanish
// together.
void View::PlayDisappearAnimation() {
    Engine::CanvasGroup* group = _group.Get();
    if (!group || !_levelWinAnimationConstants) return;
    _disappear.Kill();
    _disappear = Engine::TweenAlpha(group, 0, _levelWinAnimationConstants->GameplayLevelEndUiDisappearDuration())
                     .SetEase(_levelWinAnimationConstants->GameplayLevelEndUiDisappearEase())
                     .SetDelay(_levelWinAnimationConstants->GameplayLevelEndUiDisappearDelay());
}

// Removes the place listener and kills both fades, so neither the event nor a tween reaches the
// view later.
void View::OnDestroy() {
    if (_followsPlace) MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyColors));
    _followsPlace = false;
    _appear.Kill();
    _disappear.Kill();
}

void ViewController::Build() { Utilities::SafeAreaLimiter::TryApplyTopLimit(this, view()); }

// Time and visibility are set before the fade starts, so the first visible frame already has the
// right figure.
void ViewController::Show(int timerSeconds, bool showTimer) {
    Open(true, 0);
    if (IView* shown = view()) {
        shown->SetTime(timerSeconds);
        shown->SetVisible(showTimer);
        shown->PlayAppearAnimation();
    }
}

// Does nothing if the timer view is not there, so the popup can call it without asking.
void ViewController::PlayDisappearAnimation() {
    if (IView* shown = view()) shown->PlayDisappearAnimation();
}

}  // namespace Lexaline::Gameplay::Win::Timer

namespace Lexaline::Gameplay::Win {

namespace {

using ScreenParts::Label;
using ScreenParts::Rect;

// Builds a table that covers the places up to Themes::LastPlace(). With two colours and a last
// place of 4, place 0 gets the first and places 1 to 4 get the second.
std::shared_ptr<Art::PlaceIndexColorDict> PlaceColors(std::initializer_list<Engine::Color> colors) {
    auto table = std::make_shared<Art::PlaceIndexColorDict>();
    int place = 0;
    for (const Engine::Color& color : colors) table->Set(place++, color);
    // Places the list does not name keep the look of the last one listed.
    const Engine::Color last = colors.size() ? *(colors.end() - 1) : Engine::Color::White();
    // Goes on from where the first loop stopped. A single colour therefore serves the whole range,
    // an empty list gives white, and a list that is long enough adds nothing here.
    for (; place <= Themes::LastPlace(); ++place) table->Set(place, last);
    return table;
}

Engine::TemplatePtr LevelWinViewTemplate() {
    return Engine::MakeTemplate("LevelWinView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Rect("LevelWinView", parent, {0, 0}, {1, 1}, {0, 0})->GetGameObject();
        View::Fields f;
        // Sits on the root so that Press can fade the popup through one alpha, while the groups
        // below keep their own for the entry.
        f.mainGroup = root->AddComponent<Engine::CanvasGroup>();
        f.backgroundImage = Rect("Tint", root, {0, 0}, {1, 1}, {0, 0})->GetGameObject()->AddComponent<Engine::Image>();
        Engine::GameObject* lower = Rect("LowerTexts", root, {0, 0}, {1, 1}, {0, 0})->GetGameObject();
        // One group for title and footer, so a single tween brings both in.
        f.lowerTextGroup = lower->AddComponent<Engine::CanvasGroup>();
        // The title and its footer above the board (centred at 0.62 of the height, reaching up to about 0.8 on the
        // largest boards), the place's progress and the prompt below it, where the emptied tray was: nothing is drawn
        // over the solved board.
        f.congratsText = Label(Rect("Congrats", lower, {0.5f, 0.88f}, {0.5f, 0.88f}, {340, 60})->GetGameObject(), 36,
                               Engine::FontStyle::Bold, "Level complete!");
        f.congratsFooterText = Label(Rect("Footer", lower, {0.5f, 0.84f}, {0.5f, 0.84f}, {320, 40})->GetGameObject(),
                                     18, Engine::FontStyle::Normal, "Every place is open");
        Engine::GameObject* meta = Rect("MetaProgress", root, {0.5f, 0.3f}, {0.5f, 0.3f}, {300, 90})->GetGameObject();
        // A group of its own, on its own object, so that HideMetaProgress can switch the block off
        // without touching the title.
        f.metaProgressGroup = meta->AddComponent<Engine::CanvasGroup>();
        f.metaIconImage = Engine::Icons::Add(Rect("MetaIcon", meta, {0, 1}, {0, 1}, {28, 28}, {14, -14})->GetGameObject(),
                                             Engine::Icon::Explore, 28);
        Engine::RectTransform* barBackground = Rect("Bar", meta, {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 18}, {16, 16});
        auto* barImage = barBackground->GetGameObject()->AddComponent<Engine::Image>();
        barImage->SetMaterial(Engine::RoundedRectMaterial(0.5f));
        barImage->SetColor({1, 1, 1, 0.25f});
        Engine::RectTransform* barFill = Rect("Fill", barBackground->GetGameObject(), {0, 0.5f}, {0, 0.5f}, {14, 14});
        // The pivot moves to the left edge so that the fill grows to the right. It is set before
        // the position, which is measured from the pivot: 2 units in from the left, matching the
        // (18 - 14) / 2 = 2 left above and below.
        barFill->SetPivot({0, 0.5f});
        barFill->SetAnchoredPosition({2, 0});
        auto* fillImage = barFill->GetGameObject()->AddComponent<Engine::Image>();
        fillImage->SetMaterial(Engine::RoundedRectMaterial(0.5f));
        fillImage->SetColor({1.0f, 0.79f, 0.29f, 1});
        f.progressBar = barBackground->GetGameObject()->AddComponent<CommonComponents::ProgressBar>(barBackground, barFill);
        f.metaRemainingText = Label(Rect("Remaining", meta, {0.5f, 0}, {0.5f, 0}, {300, 30}, {0, 15})->GetGameObject(),
                                    16, Engine::FontStyle::Normal, "");
        Engine::GameObject* tap = Rect("TapToContinue", root, {0.5f, 0.17f}, {0.5f, 0.17f}, {300, 40})->GetGameObject();
        // The prompt has its own group because it appears later than the texts, once the tap is
        // unlocked.
        f.tapToContinueGroup = tap->AddComponent<Engine::CanvasGroup>();
        f.tapToContinueText = Label(tap, 18, Engine::FontStyle::Normal, "Tap to continue");
        // Backgrounds and foregrounds list seven colours each, matched by place index, so a colour
        // added to one list needs its partner in the other. The alpha given here is not used for
        // the tint, since ApplyColors keeps the animated one.
        f.backgroundColors = PlaceColors({{0.05f, 0.07f, 0.12f, 1}, {0.12f, 0.08f, 0.20f, 1}, {0.04f, 0.15f, 0.10f, 1},
                                          {0.18f, 0.07f, 0.12f, 1}, {0.07f, 0.10f, 0.22f, 1}, {0.18f, 0.12f, 0.05f, 1},
                                          {0.04f, 0.15f, 0.18f, 1}});
        f.foregroundColors = PlaceColors({Engine::Color::White(), {1, 0.95f, 0.84f, 1}, {0.9f, 1, 0.92f, 1},
                                          {1, 0.9f, 0.94f, 1}, {0.9f, 0.92f, 1, 1}, {1, 0.94f, 0.88f, 1},
                                          {0.88f, 0.98f, 1, 1}});
        f.congratsFooterColors = PlaceColors({{0.8f, 0.85f, 0.95f, 1}});
        // Added last, because the view's constructor copies its group and image handles out of the
        // finished fields.
        root->AddComponent<View>(std::move(f));
        return root;
    });
}

Engine::TemplatePtr TimerViewTemplate() {
    return Engine::MakeTemplate("LevelWinTimerView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Rect("LevelWinTimerView", parent, {0, 0}, {1, 1}, {0, 0})->GetGameObject();
        Timer::View::Fields f;
        Engine::GameObject* time = Rect("Time", root, {0.5f, 0.72f}, {0.5f, 0.72f}, {200, 50})->GetGameObject();
        // The group sits on the clock's own object, which is the only thing this view draws.
        f.group = time->AddComponent<Engine::CanvasGroup>();
        f.timerText = time->AddComponent<CommonComponents::TimerText>(Label(time, 30, Engine::FontStyle::Bold, ""));
        f.timerTextColors = PlaceColors({{1.0f, 0.85f, 0.48f, 1}});
        root->AddComponent<Timer::View>(std::move(f));
        return root;
    });
}

// Wraps the common steps of a context template: create the object, add the context, then let fill
// add installers. fill is stored in the template and called through a non-mutable lambda, so it
// must be copyable and callable as const. The name is kept as a pointer and must outlive the
// template.
template <class Fill>
Engine::TemplatePtr ContextTemplate(const char* name, Fill fill) {
    return Engine::MakeTemplate(name, [name, fill](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        auto* context = object->AddComponent<SL::Context>(name);
        fill(*object, *context);
        return object;
    });
}

}  // namespace

Engine::TemplatePtr GameplayWinComponentInstaller::ShippedContext(const char* name) {
    return ContextTemplate(name, [](Engine::GameObject& object, SL::Context& context) {
        context.AddInstaller<GameplayWinInstaller>();
        // The timer's template is made inside the popup's fill and handed to its component
        // installer, which later registers it as a child context. That keeps the two view sources
        // and controllers in separate contexts.
        Engine::TemplatePtr timer = ContextTemplate("GameplayWinTimerContext", [](Engine::GameObject& o, SL::Context& c) {
            c.AddInstaller<GameplayWinTimerInstaller>();
            c.ComponentInstallers().emplace_back(o.AddComponent<GameplayWinTimerComponentInstaller>(TimerViewTemplate()));
        });
        context.ComponentInstallers().emplace_back(
            object.AddComponent<GameplayWinComponentInstaller>(LevelWinViewTemplate(), std::move(timer)));
    });
}

// No NonLazy here: the popup has nothing to show until OpenPopup is called.
void GameplayWinInstaller::Install(SL::Context& context) { context.Register<ViewController>().FromNew(); }

void GameplayWinComponentInstaller::Install(SL::Context& context) {
    SL::RegisterFactory<View, ViewFactory>(context, _levelWinView).To<Kovrin::Quillon::View::IViewSource<IView>>();
    // The timer context is optional, and OpenPopup and OnViewAnimationComplete check for a missing
    // timer controller. Expose lets the popup's context reach the controller that lives in the
    // child one.
    if (_timerContext) {
        context.RegisterContext().FromTemplate(_timerContext).WithParent(GetGameObject()).Expose<Timer::ViewController>();
    }
}

void GameplayWinTimerInstaller::Install(SL::Context& context) { context.Register<Timer::ViewController>().FromNew(); }

void GameplayWinTimerComponentInstaller::Install(SL::Context& context) {
    // The Timer:: qualifiers matter: in this namespace a plain View, ViewFactory or IView would
    // name the popup's types.
    SL::RegisterFactory<Timer::View, Timer::ViewFactory>(context, _timerView)
        .To<Kovrin::Quillon::View::IViewSource<Timer::IView>>();
}

}  // namespace Lexaline::Gameplay::Win
