/*
 * Runs the bar that stays on screen during a level: the view half owns the widgets and their
 * tweens, the controller half decides what they show. Presses and the back key leave the view
 * through four std::function slots, which Build fills and Dismiss empties, and the controller
 * turns them into context events or opens another screen. Values travel the other way, from the
 * level, coin, hint and timer providers through IView calls. Initialize has to set visibility
 * before it plays the entry, because the entry skips hidden elements. The installers and templates
 * join both halves in one context.
 */
#include "_Game/GameplayScreens/UI/GameplayUI.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Widgets/Button.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/GameplayContracts/EconomyContracts/ICoinOfferOpener.h"
#include "_Game/GameplayScreens/ScreenParts.h"
#include "_Game/GlobalSignals/GlobalSignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Settings/_Context/SettingsInstallers.h"
#include "_Game/SettingsContracts/SettingsContracts.h"
#include "_Game/Themes/PlaceThemes.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::UI {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
namespace Level = GlobalSignals::Level;
using ScreenParts::Label;
using ScreenParts::Rect;

// These namespace-scope constants do their work in their constructors, during static
// initialization: they enter the types in the registry under the given strings. Nothing refers to
// the variables afterwards, and a renamed class needs its string changed by hand.
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.Gameplay.UI.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<GameplayUIInstaller, SL::Installer> installerType{"Lexaline.Gameplay.UI.GameplayUIInstaller",
                                                                              "Lexaline"};
const Engine::TypeRegistrar<GameplayUIComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.Gameplay.UI.GameplayUIComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

// Runs one teardown step and swallows whatever it throws, so the caller goes on to its next step.
// The rest of a step that throws is skipped, so work that has to run regardless belongs in its own
// call, as in ViewController::Dismiss.
template <class F>
void Guarded(F&& step) noexcept {
    try {
        step();
    } catch (...) {
    }
}

// A null component is accepted because widgets in Fields may be missing from a template.
void SetActive(Engine::Component* component, bool active) {
    if (component) component->GetGameObject()->SetActive(active);
}

}  // namespace

// ---- view ----

View::View(Fields fields) : _fields(std::move(fields)), _group(_fields.group) {
    // _fields is declared before _group, so it is already filled when _group is set from it. The
    // three intros are built from whichever parts exist; a missing icon leaves a null that
    // PlayIntro checks, and the coin icon is the one that does not spin.
    if (_fields.coinIcon) _coinIntro.parts.push_back(_fields.coinIcon);
    if (_fields.coinAmountText) _coinIntro.parts.push_back(_fields.coinAmountText->GetGameObject());
    _coinIntro.icon = _fields.coinIcon;
    if (_fields.resetIcon) _resetIntro.parts.push_back(_fields.resetIcon);
    _resetIntro.icon = _fields.resetIcon;
    _resetIntro.spins = true;
    if (_fields.settingsIcon) _settingsIntro.parts.push_back(_fields.settingsIcon);
    _settingsIntro.icon = _fields.settingsIcon;
    _settingsIntro.spins = true;
}

namespace {

// Adds the CanvasGroup on first use, so parts that fade need no group in the template. The object
// itself must not be null.
Engine::CanvasGroup* GroupOf(Engine::GameObject* object) {
    auto* group = object->GetComponent<Engine::CanvasGroup>();
    return group ? group : object->AddComponent<Engine::CanvasGroup>();
}

// The list is emptied by the swap before the first Kill. With complete set, completion callbacks
// run inside this loop, and they then meet an empty member list instead of changing the one being
// walked.
void KillAll(std::vector<Engine::Tween>& tweens, bool complete) {
    std::vector<Engine::Tween> running;
    running.swap(tweens);
    for (Engine::Tween& tween : running) tween.Kill(complete);
}

}  // namespace

// Stops a running intro before zeroing the alphas; a fade left alive would raise them again while
// the widget is still sliding in.
void View::HideIntroContent(Intro& intro) {
    KillAll(intro.tweens, false);
    for (Engine::GameObject* part : intro.parts) GroupOf(part)->SetAlpha(0);
}

// Fades in the parts, then pops and, where asked, turns the icon. The handles go into
// intro.tweens, so the next HideIntroContent or KillIntros can stop them together.
void View::PlayIntro(Intro& intro, const AnimationConstants::GameplayHudEntryAnimationConstants& c) {
    KillAll(intro.tweens, false);
    for (Engine::GameObject* part : intro.parts) {
        intro.tweens.push_back(Engine::TweenAlpha(GroupOf(part), 1, c.IntroContentFadeDuration()).SetEase(Engine::Ease::Linear));
    }
    Engine::GameObject* icon = intro.icon;
    // The part fades above are already running at this point; a missing or inactive icon merely
    // goes without its pop and spin.
    if (!icon || !icon->ActiveInHierarchy()) return;
    Engine::RectTransform* rect = Engine::RectTransform::Ensure(icon);
    const float s = c.IntroIconScaleStart();
    // The start value is written directly and the two appended steps run one after the other: with
    // a start of 0.5 and an overshoot of 1.2, the icon goes from 0.5 to 1.2 and then back to 1.
    rect->SetLocalScale({s, s, s});
    Engine::Sequence scale = Engine::Tweens::NewSequence();
    scale.Append(Engine::TweenLocalScale(rect, c.IntroIconScaleOvershoot(), c.IntroIconScaleUpDuration()).SetEase(Engine::Ease::Linear));
    scale.Append(Engine::TweenLocalScale(rect, 1.0f, c.IntroIconScaleSettleDuration()).SetEase(Engine::Ease::Linear));
    // Stores the sequence as a plain Tween handle through its id, so KillAll can treat it like the
    // fades.
    intro.tweens.push_back(Engine::Tween(scale.Id()));
    if (!intro.spins) return;
    rect->SetLocalAngleZ(c.IntroIconRotationStartAngle());
    Engine::Sequence spin = Engine::Tweens::NewSequence();
    spin.Append(Engine::TweenLocalAngleZ(rect, c.IntroIconRotationOvershootAngle(), c.IntroIconRotationOvershootDuration())
                    .SetEase(Engine::Ease::Linear));
    spin.Append(Engine::TweenLocalAngleZ(rect, 0.0f, c.IntroIconRotationSettleDuration()).SetEase(Engine::Ease::Linear));
    // Scale and rotation are separate sequences because they run side by side on the same
    // rectangle, each with its own durations.
    intro.tweens.push_back(Engine::Tween(spin.Id()));
}

void View::PlayEntryAnimations(const AnimationConstants::GameplayHudEntryAnimationConstants& c) {
    // The order of these two lines matters. Completing the entry tweens runs their callbacks,
    // which may add delayed intro starts; killing the starts second removes those too, so an old
    // intro cannot begin in the middle of the new entry.
    KillAll(_entryTweens, true);
    KillAll(_introStarts, false);
    // The coin bar, reset and settings get identical offsets, delays and durations, so the row
    // moves as one; what differs is the intro handed over.
    PlayElementEntry(_fields.coinBar, c.TopUiEntryMoveOffset(), c.TopUiEntryMoveDelay(), c.TopUiEntryMoveDuration(),
                     c.TopUiEntryFadeDelay(), c.TopUiEntryFadeDuration(), c.IntroAnimatorStartDelay(), &_coinIntro, c);
    PlayElementEntry(_fields.resetLevelButton, c.TopUiEntryMoveOffset(), c.TopUiEntryMoveDelay(),
                     c.TopUiEntryMoveDuration(), c.TopUiEntryFadeDelay(), c.TopUiEntryFadeDuration(),
                     c.IntroAnimatorStartDelay(), &_resetIntro, c);
    PlayElementEntry(_fields.settingsButton, c.TopUiEntryMoveOffset(), c.TopUiEntryMoveDelay(),
                     c.TopUiEntryMoveDuration(), c.TopUiEntryFadeDelay(), c.TopUiEntryFadeDuration(),
                     c.IntroAnimatorStartDelay(), &_settingsIntro, c);
    // The clock has timing constants of its own and passes no intro, so its entry ends with the
    // slide and the fade.
    if (_isTimerVisible) {
        PlayElementEntry(_fields.timerText, c.TimerEntryMoveOffset(), c.TimerEntryMoveDelay(), c.TimerEntryMoveDuration(),
                         c.TimerEntryFadeDelay(), c.TimerEntryFadeDuration(), c.IntroAnimatorStartDelay(), nullptr, c);
    }
}

// Starts the slide and the fade of one element and hands over to its intro when the later of the
// two ends. Callers must first have completed the running entry tweens, since the present position
// is taken as the resting place.
void View::PlayElementEntry(Engine::Component* element, float offset, float moveDelay, float moveDuration,
                            float fadeDelay, float fadeDuration, float introDelay, Intro* intro,
                            const AnimationConstants::GameplayHudEntryAnimationConstants& c) {
    // Tests the element's own active flag, so SetButtonsVisible and SetCoinBarVisible must have
    // run before the entry.
    if (!element || !element->GetGameObject()->ActiveSelf()) return;
    Engine::GameObject* object = element->GetGameObject();
    Engine::CanvasGroup* group = GroupOf(object);
    // The intro content sits inside the element, so it has to be transparent before the element
    // itself starts to show.
    if (intro) HideIntroContent(*intro);
    // The intro starts once both tweens have ended (or been completed by a new entry).
    auto pending = std::make_shared<int>(ELEMENT_ENTRY_TWEEN_COUNT);
    // The constants are captured by address and read again when the intro starts, so the object
    // behind c must outlive the delayed call.
    const auto* constants = &c;
    // Both tweens get a copy of this callback, and the copies share one counter through the shared
    // pointer. If the move ends at 0.4 s and the fade at 0.6 s, the first call lowers 2 to 1 and
    // returns, the second reaches 0 and schedules the intro at 0.6 s plus introDelay.
    auto done = [this, pending, intro, introDelay, constants] {
        if (--*pending != 0 || !intro) return;
        _introStarts.push_back(
            Engine::Tweens::DelayedCall(introDelay, [this, intro, constants] { PlayIntro(*intro, *constants); }, true));
    };
    Engine::RectTransform* rect = Engine::RectTransform::Ensure(object);
    // Reading the position in mid-slide would shift the element for good: with a rest of -20 and
    // an offset of 100 the slide starts at 80, and a replay that read 30 halfway would make 30 the
    // new resting place.
    const float rest = rect->AnchoredPosition().y;
    rect->SetAnchoredPositionY(rest + offset);
    // The start position is written before the tween is made, so the element already waits at the
    // offset during moveDelay.
    _entryTweens.push_back(Engine::TweenAnchoredPositionY(rect, rest, moveDuration)
                               .SetDelay(moveDelay)
                               .SetEase(Engine::Ease::Linear)
                               .OnComplete(done));
    // Zeroed at once, so the element stays invisible through fadeDelay as well.
    group->SetAlpha(0);
    _entryTweens.push_back(
        Engine::TweenAlpha(group, 1, fadeDuration).SetDelay(fadeDelay).SetEase(Engine::Ease::Linear).OnComplete(done));
}

// Stops the intro tweens where they are. Delayed starts are kept in _introStarts and have to be
// killed separately, as OnDestroy does.
void View::KillIntros() {
    for (Intro* intro : {&_coinIntro, &_resetIntro, &_settingsIntro}) KillAll(intro->tweens, false);
}

// Runs once from Initialize and again on place changes. Without a colour table the clock keeps the
// colour it has.
void View::ApplyColors() {
    if (_fields.timerText && _fields.timerTextColors) {
        _fields.timerText->SetColor((*_fields.timerTextColors)[MetaContracts::MetaPlaceData::CurrentPlaceIndex]);
    }
}

void View::Initialize() {
    ApplyColors();
    // The flag keeps a second Initialize from subscribing twice and tells OnDestroy whether there
    // is something to remove.
    if (!_followsPlace) {
        MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyColors));
        _followsPlace = true;
    }
    if (_fields.settingsButton) _fields.settingsButton->OnClick.Add(ENGINE_CALLBACK(this, View, OnSettings));
    if (_fields.resetLevelButton) _fields.resetLevelButton->OnClick.Add(ENGINE_CALLBACK(this, View, OnReset));
    if (_fields.coinBar) _fields.coinBar->OnClick.Add(ENGINE_CALLBACK(this, View, OnCoinBar));
}

// Takes back the click handlers that Initialize added. The place subscription stays until
// OnDestroy, so the view still follows place changes between the two.
void View::Dismiss() {
    Guarded([&] {
        if (_fields.settingsButton) _fields.settingsButton->OnClick.Remove(ENGINE_CALLBACK(this, View, OnSettings));
        if (_fields.resetLevelButton) _fields.resetLevelButton->OnClick.Remove(ENGINE_CALLBACK(this, View, OnReset));
        if (_fields.coinBar) _fields.coinBar->OnClick.Remove(ENGINE_CALLBACK(this, View, OnCoinBar));
        _fadeOut.Kill();
    });
}

void View::Update() {
    // The popup test comes first, so while one is open the key press is left to it. BackRequested
    // is empty before Build and after Dismiss, hence the last test.
    if (!Core::OpenedPopups::IsAnyPopupOpened() && Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && BackRequested) {
        BackRequested();
    }
}

void View::Disappear() {
    Engine::CanvasGroup* group = _group.Get();
    if (!group || !_gameplayUIDisappearAnimation) return;
    // Input is cut off at once, not when the fade ends, so the buttons cannot be pressed during
    // the delay or the fade.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    // A fade from an earlier call is stopped first, so two tweens never drive the same alpha.
    _fadeOut.Kill();
    _fadeOut = Engine::TweenAlpha(group, 0, _gameplayUIDisappearAnimation->GameplayUiDisappearDuration())
                   .SetEase(_gameplayUIDisappearAnimation->GameplayUiDisappearEase())
                   .SetDelay(_gameplayUIDisappearAnimation->GameplayUiDisappearDelay());
}

float View::Opacity() const {
    const Engine::CanvasGroup* group = _group.Get();
    // Reports full opacity when there is no group, since nothing could have faded the bar then.
    return group ? group->Alpha() : 1.0f;
}

void View::SetCoinAmount(int amount) {
    if (_fields.coinAmountText) _fields.coinAmountText->SetText(std::to_string(amount));
}

void View::UpdateTimerText(int seconds) {
    if (_fields.timerText) _fields.timerText->SetTime(seconds);
}

void View::SetTimerVisible(bool visible) {
    // The flag is stored even without a timer text, because PlayEntryAnimations decides by it
    // whether the clock takes part.
    _isTimerVisible = visible;
    if (_fields.timerText) visible ? _fields.timerText->Enable() : _fields.timerText->Disable();
}

void View::SetButtonsVisible(bool visible) {
    SetActive(_fields.settingsButton, visible);
    SetActive(_fields.resetLevelButton, visible);
}

void View::SetCoinBarVisible(bool visible) { SetActive(_fields.coinBar, visible); }

// The tween callbacks capture this, so they are killed without completing: none may fire into a
// destroyed view.
void View::OnDestroy() {
    if (_followsPlace) MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyColors));
    _followsPlace = false;
    _fadeOut.Kill();
    KillAll(_entryTweens, false);
    KillAll(_introStarts, false);
    KillIntros();
}

// ---- controller ----

void ViewController::Initialize() {
    _lock = SL::ScopedFollow::Event<Level::LevelCompleted>(this, ENGINE_CALLBACK(this, ViewController, OnLevelCompletedLock),
                                                           Level::LevelCompletedPriorityOrder::STOP_TIMER);
    _disappear = SL::ScopedFollow::Event<Level::LevelCompleted>(
        this, ENGINE_CALLBACK(this, ViewController, OnLevelCompletedDisappear),
        Level::LevelCompletedPriorityOrder::PLAY_LEVEL_COMPLETED_ANIMATION);
    _replay = SL::ScopedFollow::Event<GlobalSignals::Animations::ReplayEntryAnimationsAdmin>(
        this, ENGINE_CALLBACK(this, ViewController, OnReplayEntryAnimations), 0);
    // The timer belongs to the scene context, which may be dismissed before this child: the tick listener holds the
    // controller weakly and is never removed from the timer here.
    if (_gameplayTimer) {
        // _self owns a small cell holding this pointer, not the controller itself. Dismiss
        // releases the cell, lock() then returns null, and a late tick does nothing.
        std::weak_ptr<ViewController*> self = _self;
        _gameplayTimer->OnTimerTick().Add(Engine::Callback<void(int)>::Lambda(
            [self](int seconds) {
                if (const auto alive = self.lock()) (*alive)->OnTimerTick(seconds);
            },
            "OnTimerTick", this));
    }
    if (_coinData) _coinData->CoinAmountChanged().push_back(ENGINE_CALLBACK(this, ViewController, OnCoinsChanged));
    // Cleared before the first OnCoinsChanged below, which would otherwise leave the figure unset.
    _lockCoinAmountAfterLevelCompleted = false;
    Open(true, 0);
    IView* shown = view();
    // Worked out before the null check on the view, so the flag is published even when no view
    // came up. Without a level provider it is false whatever the remote value says.
    IsTimerVisible = Kovrin::Tamber::Core::RemoteConfigManager::GetBoolValue(ShowTimerKey, true) &&
                     _playerLevelDataProvider && _playerLevelDataProvider->First12x12Completed();
    if (!shown) return;
    shown->SetTimerVisible(IsTimerVisible);
    // A missing level provider counts as a later level here and shows the buttons, while the coin
    // bar below needs both of its providers and stays hidden without them.
    shown->SetButtonsVisible(!_playerLevelDataProvider || _playerLevelDataProvider->CurrentLevelIndex() != FIRST_LEVEL_INDEX);
    shown->SetCoinBarVisible(_hintData && _hintData->IsEnabled() && _playerLevelDataProvider &&
                             _playerLevelDataProvider->First9x9Completed());
    shown->UpdateTimerText(_gameplayTimer ? _gameplayTimer->TimerSeconds() : 0);
    // Called by hand because the subscription reports changes, not the current amount.
    OnCoinsChanged();
    // Comes last: the entry skips inactive elements and the hidden clock, so the visibility calls
    // above must already have taken effect.
    if (_openAnimation) shown->PlayEntryAnimations(*_openAnimation);
}

void ViewController::OnReplayEntryAnimations() {
    if (!isOpen() || !_openAnimation) return;
    if (IView* shown = view()) shown->PlayEntryAnimations(*_openAnimation);
}

void ViewController::Build() {
    if (IView* shown = view()) {
        // Each slot captures this, which is why Dismiss empties all four: the view may outlive the
        // controller.
        shown->BackRequested = [this] { OnBackRequested(); };
        shown->SettingsButtonClicked = [this] { OnSettingsClicked(); };
        shown->ResetButtonClicked = [this] { OnResetClicked(); };
        shown->CoinBarClicked = [this] { OnCoinBarClicked(); };
    }
    Utilities::SafeAreaLimiter::TryApplyTopLimit(this, view());
}

void ViewController::Dismiss() {
    // One guard for each subscription, so a failing Reset does not keep the others attached.
    Guarded([&] { _lock.Reset(); });
    Guarded([&] { _disappear.Reset(); });
    Guarded([&] { _replay.Reset(); });
    // From here on the timer's listener finds nothing to call, though it stays registered with the
    // timer.
    _self.reset();
    Guarded([&] {
        if (!_coinData) return;
        auto& handlers = _coinData->CoinAmountChanged();
        // Finds the handler by comparing callbacks, so it has to be built from the same object and
        // method as in Initialize. The end check covers a Dismiss without a matching subscription.
        const auto it = std::find(handlers.begin(), handlers.end(), ENGINE_CALLBACK(this, ViewController, OnCoinsChanged));
        if (it != handlers.end()) handlers.erase(it);
    });
    if (IView* shown = view()) shown->BackRequested = shown->SettingsButtonClicked = shown->ResetButtonClicked =
                                   shown->CoinBarClicked = nullptr;
}

void ViewController::OnBackRequested() {
    SL::ContextExtensions::SendEvent<Signals::BackToMenuButtonClicked>(this, Signals::BackToMenuButtonClicked{});
}

void ViewController::OnSettingsClicked() {
    // Looked up on each press rather than injected, so a context without a settings viewer just
    // ignores the button.
    if (auto* settings = SL::ContextExtensions::Resolve<Settings::ISettingsViewer>(this, "Gameplay", false)) {
        settings->OpenView(true);
    }
}

void ViewController::OnResetClicked() {
    if (ShouldBlockReset(_inputLock)) return;
    SL::ContextExtensions::SendEvent<Level::ResetButtonClicked>(this, Level::ResetButtonClicked{});
}

void ViewController::OnCoinBarClicked() {
    namespace Economy = GameplayContracts::Economy;
    if (auto* offer = SL::ContextExtensions::Resolve<Economy::ICoinOfferOpener>(this, false)) {
        offer->OpenCoinOffer(Economy::CoinOfferContext::Gameplay, {});
    } else {
        Utilities::MyLog::Log("[CoinOffer] the coin offer is not built yet");
    }
}

void ViewController::OnTimerTick(int seconds) {
    if (IView* shown = view()) shown->UpdateTimerText(seconds);
}

void ViewController::OnCoinsChanged() {
    // Once the level is completed, changes are ignored until the next Initialize, so the figure
    // keeps the amount shown at the win.
    if (_lockCoinAmountAfterLevelCompleted || !_coinData) return;
    if (IView* shown = view()) shown->SetCoinAmount(_coinData->CoinAmount());
}

void ViewController::OnLevelCompletedDisappear() {
    if (isOpen()) {
        if (IView* shown = view()) shown->Disappear();
    } else {
        Utilities::MyLog::LogError("View is not open when trying to close it on level completed.");
    }
}

// NonLazy because nothing here asks for the controller: it opens its own bar from Initialize.
void GameplayUIInstaller::Install(SL::Context& context) { context.Register<ViewController>().FromNew().NonLazy(); }

void GameplayUIComponentInstaller::Install(SL::Context& context) {
    // The view is offered through IViewSource<IView>, so the controller depends on the interface
    // and not on View.
    SL::RegisterFactory<View, ViewFactory>(context, _viewTemplate).To<Kovrin::Quillon::View::IViewSource<IView>>();
    context.RegisterContext()
        .FromTemplate(Settings::SettingsContextTemplate("GameplaySettingsContext"))
        .WithParent(GetGameObject())
        .Expose<Settings::ISettingsViewer>(Settings::SettingsViewerIds::GAMEPLAY);
}

Engine::TemplatePtr View::CreateTemplate() {
    return Engine::MakeTemplate("GameplayUIView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Rect("GameplayUIView", parent, {0, 0}, {1, 1}, {0, 0})->GetGameObject();
        Fields f;
        f.group = root->AddComponent<Engine::CanvasGroup>();
        // Makes a tinted, rounded button with a stretched child called Icon, and returns both so
        // that the caller can store them in Fields. The child is separate so that the intro can
        // scale and turn it without moving the button.
        auto button = [root](const char* name, Engine::Vector2 anchor, Engine::Vector2 size,
                             std::optional<Engine::Icon> glyph) {
            Engine::GameObject* object = Rect(name, root, anchor, anchor, size)->GetGameObject();
            auto* image = object->AddComponent<Engine::Image>();
            image->SetColor({1, 1, 1, 0.18f});
            image->SetMaterial(Engine::RoundedRectMaterial(0.3f));
            auto* wrapped = object->AddComponent<Engine::Button>();
            auto* my = object->AddComponent<BetterComponents::MyButton>(wrapped);
            Engine::GameObject* icon = Rect("Icon", object, {0, 0}, {1, 1}, {0, 0})->GetGameObject();
            if (glyph) Engine::Icons::Add(icon, *glyph, 28);
            return std::pair{my, icon};
        };
        // One row: settings and reset on the left, the clock, the coin bar, and the hint button (its own view) at
        // the right end.
        std::tie(f.settingsButton, f.settingsIcon) =
            button("SettingsButton", {0.08f, 0.95f}, {44, 44}, Engine::Icon::Settings);
        std::tie(f.resetLevelButton, f.resetIcon) = button("ResetButton", {0.21f, 0.95f}, {44, 44}, Engine::Icon::Reset);
        // Without a glyph the Icon child stays an empty holder. The coin is added beneath it in
        // the next statement, so fading and scaling the holder carries the coin along.
        std::tie(f.coinBar, f.coinIcon) = button("CoinBar", {0.66f, 0.95f}, {88, 40}, std::nullopt);
        Engine::Icons::Add(Rect("Coin", f.coinIcon, {0, 0.5f}, {0, 0.5f}, {24, 24}, {16, 0})->GetGameObject(), Engine::Icon::Coin,
                           24, {1, 0.84f, 0.1f, 1});
        f.coinAmountText = Label(Rect("Amount", f.coinBar->GetGameObject(), {0, 0}, {1, 1}, {0, 0})->GetGameObject(), 18,
                                 Engine::FontStyle::Bold);
        Engine::GameObject* clock = Rect("Clock", root, {0.43f, 0.95f}, {0.43f, 0.95f}, {80, 40})->GetGameObject();
        f.timerText = clock->AddComponent<CommonComponents::TimerText>(Label(clock, 22, Engine::FontStyle::Bold));
        f.timerTextColors = Themes::SharedSame(Engine::Color::White());
        // The view is added last because its constructor takes the finished fields and builds the
        // intro lists from them.
        root->AddComponent<View>(std::move(f));
        return root;
    });
}

Engine::TemplatePtr GameplayUIComponentInstaller::ShippedContext(const char* name) {
    // The lambda captures the name as a bare pointer, so the string must live as long as the
    // template; a literal does.
    return Engine::MakeTemplate(name, [name](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        auto* context = object->AddComponent<SL::Context>(name);
        context->AddInstaller<GameplayUIInstaller>();
        // The component installer is listed with the context by hand, next to the plain installer,
        // so that the view source and the controller end up in the same context.
        context->ComponentInstallers().emplace_back(object->AddComponent<GameplayUIComponentInstaller>(View::CreateTemplate()));
        return object;
    });
}

}  // namespace Lexaline::Gameplay::UI
