/*
 * Drives the home screen's coin bar, settings button and quit confirmation. The controller
 * receives its data sources in Resolve, follows the home signals from Initialize and pushes state
 * into the view through IView in Build. Clicks travel the other way, from widget to View
 * notification to controller, which then opens the settings or the coin offer. Both widgets take
 * their colours from the shared MetaPlaceData index without passing through the controller. The
 * view owns the tweens and the confirmation popup, and pairs that popup with a separate safe-area
 * controller whose close request it forwards to the popup.
 */
#include "_Game/MainMenu/UI/MainMenuUI.h"

#include <algorithm>
#include <map>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/MainMenu/UI/CloseGame.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/SettingsContracts/SettingsContracts.h"

namespace Lexaline::MainMenu::UI {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Core::PopupNames;
using GlobalSignals::MainMenu::HideMainMenuUi;
using GlobalSignals::MainMenu::ShowMainMenuUi;

// These objects register their types during static initialisation, with no call from this code.
// The registered strings are independent of the C++ names: the installers are listed under
// Installers although the classes live in the UI namespace, so renaming a class does not change
// its string.
const Engine::TypeRegistrar<MainMenuUIInstaller, SL::Installer> uiInstallerType{
    "Lexaline.MainMenu.Installers.MainMenuUIInstaller", "Lexaline"};
const Engine::TypeRegistrar<MainMenuUIComponentInstaller, SL::ComponentInstaller> uiComponentInstallerType{
    "Lexaline.MainMenu.Installers.MainMenuUIComponentInstaller", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.MainMenu.UI.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<CoinBar, Engine::Component> coinBarType{"Lexaline.MainMenu.UI.CoinBar", "Lexaline",
                                                                    Engine::TypeFlags::Component};
const Engine::TypeRegistrar<SettingsButton, BetterComponents::MyButton> settingsButtonType{
    "Lexaline.MainMenu.UI.SettingsButton", "Lexaline", Engine::TypeFlags::Component};

class UiViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

// The step count and interval SetCoinAmount falls back to when no balance animation constants were
// resolved.
constexpr int DefaultStepCount = 1;
constexpr float DefaultStepInterval = 0;

// Returns the object's existing group or adds one, so the result is null only for a null object.
// Repeated calls reach the same group, which is what lets the fades below act on one alpha value.
Engine::CanvasGroup* GroupOn(Engine::GameObject* object) {
    if (!object) return nullptr;
    auto* group = object->GetComponent<Engine::CanvasGroup>();
    return group ? group : object->AddComponent<Engine::CanvasGroup>();
}

// Reads the colour back and replaces only its alpha, so the border keeps the red, green and blue
// it was built with.
void SetBorderAlpha(Engine::Image* border, int place) {
    if (!border) return;
    Engine::Color color = border->GetColor();
    color.a = BorderAlphaForPlace(place);
    border->SetColor(color);
}

}  // namespace

// Place 6 gives 0.8 and place 12 gives 0.7, while place 7 is not in the map and gives 1. The map
// is built on the first call and reused.
float BorderAlphaForPlace(int placeIndex) {
    static const std::map<int, float> borderAlphaDict{{6, 0.8f}, {8, 0.8f}, {12, 0.7f}};
    const auto found = borderAlphaDict.find(placeIndex);
    return found == borderAlphaDict.end() ? 1.0f : found->second;
}

// Built once, on the first call, and handed out by reference. The order of the entries does not
// matter, because View::Update stops at whichever open popup it meets first.
const std::vector<PopupNames>& BackKeySkipList() {
    // The listed home popups, with the new-levels popup and the hint-reward popup, which take the back key
    // themselves.
    static const std::vector<PopupNames> list{
        PopupNames::MainMenuSettings, PopupNames::LanguageSelection,     PopupNames::CloseGameConfirmation,
        PopupNames::RemoveAds,        PopupNames::RateUs,                PopupNames::RateUsFeedback,
        PopupNames::ProgressiveEvent, PopupNames::CoinOffer,             PopupNames::DailyGift,
        PopupNames::DailyQuest,       PopupNames::DailyQuestInfo,        PopupNames::NewLevelsAreComingSoon,
        PopupNames::HintReward,
    };
    return list;
}

// ---- coin bar ----

CoinBar::CoinBar(Fields fields)
    : _fields(std::move(fields)),
      _coinAmountText(_fields.coinAmountText),
      _bgImage(_fields.bgImage),
      _borderImage(_fields.borderImage),
      _coinBarButton(_fields.coinBarButton) {}

// SetAmount may have created the animator before the component woke, so an existing one is kept
// together with the amount it already shows. Colours are applied directly as well as on the event,
// since the event only reports later changes.
void CoinBar::Awake() {
    if (!_animator) _animator = std::make_unique<CommonComponents::CoinAmountTextAnimator>(_coinAmountText.Get());
    if (BetterComponents::MyButton* button = _coinBarButton.Get()) {
        button->OnClick.Add(ENGINE_CALLBACK(this, CoinBar, HandleClick));
    }
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, CoinBar, ApplyPlaceColors));
    ApplyPlaceColors();
}

// OnPlaceChanged is static and outlives this component, so a handler left in it would be called on
// a destroyed object. The button is reached through a weak handle because it may already be gone.
void CoinBar::OnDestroy() {
    if (_animator) _animator->Stop();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, CoinBar, ApplyPlaceColors));
    if (BetterComponents::MyButton* button = _coinBarButton.Get()) {
        button->OnClick.Remove(ENGINE_CALLBACK(this, CoinBar, HandleClick));
    }
}

// Can be called before Awake, for instance while the bar is still inactive, so it creates the
// animator itself when there is none.
void CoinBar::SetAmount(int amount, int stepCount, float stepInterval) {
    if (!_animator) _animator = std::make_unique<CommonComponents::CoinAmountTextAnimator>(_coinAmountText.Get());
    _animator->SetAmount(amount, stepCount, stepInterval);
}

// Background and text are each recoloured only when both the widget and its colour map exist. The
// border takes no colour from the maps, only the alpha for the place.
void CoinBar::ApplyPlaceColors() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (Engine::Image* background = _bgImage.Get(); background && _fields.backgroundPlaceColors) {
        background->SetColor((*_fields.backgroundPlaceColors)[place]);
    }
    if (BetterComponents::MyText* text = _coinAmountText.Get(); text && _fields.foregroundPlaceColors) {
        text->SetColor((*_fields.foregroundPlaceColors)[place], 0);
    }
    SetBorderAlpha(_borderImage.Get(), place);
}

// ---- settings button ----

SettingsButton::SettingsButton(Engine::Button* button, Fields fields)
    : MyButton(button),
      _iconImage(fields.iconImage),
      _bgImage(fields.bgImage),
      _borderImage(fields.borderImage),
      _backgroundPlaceColors(std::move(fields.backgroundPlaceColors)),
      _foregroundPlaceColors(std::move(fields.foregroundPlaceColors)) {}

// The base class wakes first and is destroyed last, so the place subscription exists only while
// the base button is set up.
void SettingsButton::Awake() {
    MyButton::Awake();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, SettingsButton, ApplyPlaceColors));
    ApplyPlaceColors();
}

void SettingsButton::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, SettingsButton, ApplyPlaceColors));
    MyButton::OnDestroy();
}

// The icon takes the foreground map and the tile the background map; a missing widget or map
// leaves that part as it was built.
void SettingsButton::ApplyPlaceColors() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (Engine::Graphic* icon = _iconImage.Get(); icon && _foregroundPlaceColors) {
        icon->SetColor((*_foregroundPlaceColors)[place]);
    }
    if (Engine::Image* background = _bgImage.Get(); background && _backgroundPlaceColors) {
        background->SetColor((*_backgroundPlaceColors)[place]);
    }
    SetBorderAlpha(_borderImage.Get(), place);
}

// ---- view ----

View::View(Fields fields)
    : _settingsButton(fields.settingsButton),
      _coinBar(fields.coinBar),
      _closeGameViewTemplate(std::move(fields.closeGameViewTemplate)) {}

// The animation constants may be absent, in which case the pointer stays null and SetCoinAmount
// uses the defaults.
void View::Resolve(SL::Injector& in) {
    in.Optional(_coinBalanceAnimationConstants);
    in(_closeGameSafeAreaViewController);
}

// Widget clicks are re-raised as the view's own notifications, so the controller depends on IView
// and not on the button classes.
void View::Initialize() {
    if (SettingsButton* button = _settingsButton.Get()) button->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseSettingsClicked));
    if (CoinBar* bar = _coinBar.Get()) bar->OnClicked.Add(ENGINE_CALLBACK(this, View, RaiseCoinBarClicked));
}

// Widgets already destroyed come back as null from their weak handles and are skipped. An
// exception stops here instead of reaching the caller during teardown.
void View::Dismiss() {
    try {
        if (SettingsButton* button = _settingsButton.Get()) {
            button->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseSettingsClicked));
        }
        if (CoinBar* bar = _coinBar.Get()) bar->OnClicked.Remove(ENGINE_CALLBACK(this, View, RaiseCoinBarClicked));
    } catch (...) {
    }
}

void View::SetCoinAmount(int amount) {
    CoinBar* bar = _coinBar.Get();
    if (!bar) return;
    if (_coinBalanceAnimationConstants) {
        bar->SetAmount(amount, _coinBalanceAnimationConstants->StepCount(),
                       _coinBalanceAnimationConstants->StepInterval());
    } else {
        bar->SetAmount(amount, DefaultStepCount, DefaultStepInterval);
    }
}

// Switches the bar's whole object. PlayElementEntry skips inactive objects, so visibility has to
// be set before PlayEntryAnimations, as Build does.
void View::SetCoinBarVisible(bool visible) {
    if (CoinBar* bar = _coinBar.Get()) bar->GetGameObject()->SetActive(visible);
}

// Alpha drops to 0 at once, so the interface stays invisible through the delay and not just from
// the start of the fade. The previous fade is killed first, or two tweens would write the same
// alpha.
void View::PlayOpenFade(float delay, float duration, Engine::Ease ease) {
    Engine::CanvasGroup* group = GroupOn(GetGameObject());
    group->SetAlpha(0);
    _openFade.Kill();
    _openFade = Engine::TweenAlpha(group, 1, duration).SetDelay(delay).SetEase(ease);
}

// PlayElementEntry takes the current y as the resting position, so the running tweens are killed
// with true before anything is measured. A rect left halfway through its slide would otherwise
// adopt that halfway point as its new rest.
void View::PlayEntryAnimations(const MainMenuUIEntryAnimationConstants& constants) {
    for (Engine::Tween& tween : _entryTweens) tween.Kill(true);
    _entryTweens.clear();
    CoinBar* bar = _coinBar.Get();
    PlayElementEntry(bar ? GroupOn(bar->GetGameObject()) : nullptr, constants);
    SettingsButton* button = _settingsButton.Get();
    PlayElementEntry(button ? GroupOn(button->GetGameObject()) : nullptr, constants);
}

// The element is moved off its resting place and tweened back to it. With a rest of y = -16 and an
// offset of 40, it starts at 24 and slides back to -16. A null group or an inactive object is
// skipped, and an object without a rect only fades.
void View::PlayElementEntry(Engine::CanvasGroup* group, const MainMenuUIEntryAnimationConstants& constants) {
    if (!group || !group->GetGameObject()->ActiveSelf()) return;
    if (Engine::RectTransform* rect = Engine::RectTransform::Of(group->GetGameObject())) {
        const float rest = rect->AnchoredPosition().y;
        rect->SetAnchoredPositionY(rest + constants.EntryMoveOffset());
        _entryTweens.push_back(Engine::TweenAnchoredPositionY(rect, rest, constants.EntryMoveDuration())
                                   .SetDelay(constants.EntryMoveDelay())
                                   .SetEase(Engine::Ease::Linear));
    }
    // This is the element's own group, separate from the root group that PlayOpenFade drives. Fade
    // and slide have their own delays and durations, so they need not end together.
    group->SetAlpha(0);
    _entryTweens.push_back(Engine::TweenAlpha(group, 1, constants.EntryFadeDuration())
                               .SetDelay(constants.EntryFadeDelay())
                               .SetEase(Engine::Ease::Linear));
}

// Shares the _openFade slot with PlayOpenFade, so whichever of the two starts later replaces the
// other. A duration of 0 or less hides the view immediately without a tween.
void View::FadeOut(float duration) {
    Engine::CanvasGroup* group = GroupOn(GetGameObject());
    _openFade.Kill();
    if (duration > 0) {
        _openFade = Engine::TweenAlpha(group, 0, duration);
    } else {
        group->SetAlpha(0);
    }
}

// The root fade is killed before alpha is set to 1, because a fade-out still running would pull
// the root back towards 0. Only the settings button's own group is then faded, or set straight to
// 1 when the duration is 0 or less.
void View::FadeIn(float duration) {
    _openFade.Kill();
    _settingsFade.Kill();
    GroupOn(GetGameObject())->SetAlpha(1);
    SettingsButton* button = _settingsButton.Get();
    if (!button) return;
    Engine::CanvasGroup* settings = GroupOn(button->GetGameObject());
    if (duration > 0) {
        settings->SetAlpha(0);
        _settingsFade = Engine::TweenAlpha(settings, 1, duration);
    } else {
        settings->SetAlpha(1);
    }
}

// The skip list is checked before TryConsumeBackKey, so a press made while a listed popup is open
// is never claimed here.
void View::Update() {
    if (!Engine::Input::BackKeyDown()) return;
    for (PopupNames name : BackKeySkipList()) {
        if (Core::OpenedPopups::IsPopupOpened(name)) return;
    }
    // Any other popup open takes the key first: this screen only acts under no popup.
    if (!Core::OpenedPopups::TryConsumeBackKey(PopupNames::None)) return;
    OpenCloseGame();
}

// The weak handle doubles as the "already open" flag: it empties when the popup is destroyed or
// its subscriptions are dropped, and a new popup can then be created.
void View::OpenCloseGame() {
    if (_closeGameView.Get() || !_closeGameViewTemplate) return;
    // The popup becomes a sibling of the view where there is a parent, which keeps it outside the
    // root group that the fades change. Without a parent it goes under the view itself.
    Engine::GameObject* parent = GetGameObject()->Parent() ? GetGameObject()->Parent() : GetGameObject();
    Engine::GameObject* object = _closeGameViewTemplate->Instantiate(parent);
    object->SetAsLastSibling();
    // CloseGameConfirmation is on the skip list, so once it is registered as open, further back
    // presses no longer get past the first check in Update.
    Core::OpenedPopups::PopupOpened(PopupNames::CloseGameConfirmation, object);
    CloseGameView* popup = object->GetComponent<CloseGameView>();
    _closeGameView = Engine::WeakHandle<CloseGameView>(popup);
    if (popup) popup->OnClosed.Add(ENGINE_CALLBACK(this, View, OnCloseGameClosed));
    if (_closeGameSafeAreaViewController) {
        // The handler is added and the liveness token stored before Open, so a close request
        // raised while opening already finds both in place.
        _closeGameSafeAreaViewController->OnCloseRequested.Add(ENGINE_CALLBACK(this, View, OnCloseRequested));
        _safeAreaAlive = _closeGameSafeAreaViewController->Liveness();
        _closeGameSafeAreaViewController->Open(false, 0);
    }
}

// Guards the raw controller pointer with the token taken in OpenCloseGame. An empty token counts
// as expired, so this also returns null before the first opening and after the subscriptions are
// dropped.
CloseGameSafeArea::ViewController* View::LiveSafeArea() const {
    return _safeAreaAlive.expired() ? nullptr : _closeGameSafeAreaViewController;
}

// Only asks the popup to close. The safe area itself is closed later, in OnCloseGameClosed, once
// the popup reports that it has closed.
void View::OnCloseRequested() {
    if (CloseGameView* popup = _closeGameView.Get()) popup->RequestClose();
}

// Used both when the popup closes and when the view is destroyed; with nothing open it does
// nothing. The handler is removed before the handle is reset, since the handle is the only way to
// reach the popup.
void View::DropCloseGameSubscriptions() {
    if (CloseGameView* popup = _closeGameView.Get()) popup->OnClosed.Remove(ENGINE_CALLBACK(this, View, OnCloseGameClosed));
    _closeGameView.Reset();
    if (CloseGameSafeArea::ViewController* safeArea = LiveSafeArea()) {
        safeArea->OnCloseRequested.Remove(ENGINE_CALLBACK(this, View, OnCloseRequested));
    }
    _safeAreaAlive.reset();
}

void View::OnCloseGameClosed() {
    // Fetched before the subscriptions are dropped, because dropping them resets the liveness
    // token. Asked afterwards, LiveSafeArea would return null and the safe area would stay open.
    CloseGameSafeArea::ViewController* safeArea = LiveSafeArea();
    DropCloseGameSubscriptions();
    if (safeArea) safeArea->Close();
}

void View::OnDestroy() {
    _openFade.Kill();
    _settingsFade.Kill();
    for (Engine::Tween& tween : _entryTweens) tween.Kill(false);
    _entryTweens.clear();
    DropCloseGameSubscriptions();
}

// ---- controller ----

void ViewController::Resolve(SL::Injector& in) {
    in(_coinData);
    in(_coinOfferOpener);
    // The progressive event may be missing; the pointer is then null, and Build and
    // DropSubscriptions check it before subscribing or unsubscribing.
    in.Optional(_progressiveEventData);
    in(_hintData);
    in(_playerLevelDataProvider);
    in(_entryAnimation);
    Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
}

void ViewController::Initialize() {
    _home.Follow<ShowMainMenuUi, &ViewController::OnShowMainMenuUi>(this, "OnShowMainMenuUi");
    _home.Follow<HideMainMenuUi, &ViewController::OnHideMainMenuUi>(this, "OnHideMainMenuUi");
    _home.Follow<GlobalSignals::Animations::ReplayEntryAnimationsAdmin, &ViewController::OnReplayEntryAnimations>(
        this, "OnReplayEntryAnimations");
    // Comes last, so the show and hide handlers are already registered when the view opens.
    HomeRowLink::OpenFollowingCover(this);
}

// A missing hint or level provider counts as locked.
bool ViewController::IsCoinBarUnlocked() const {
    return _hintData && _hintData->IsEnabled() && _playerLevelDataProvider &&
           _playerLevelDataProvider->First9x9Completed();
}

int ViewController::DisplayedCoinAmount() const {
    return ProgressiveEvent::ProgressiveEventCoinDisplayCalculator::CalculateDisplayedCoinAmount(
        _coinData ? _coinData->CoinAmount() : 0, _progressiveEventData);
}

// Takes no argument and recomputes from the data sources, so one handler serves both the coin and
// the progressive-event notifications. Without a view the change is ignored, and the next Build
// reads the current value.
void ViewController::UpdateCoinAmount() {
    if (IView* shown = view()) shown->SetCoinAmount(DisplayedCoinAmount());
}

void ViewController::Build() {
    IView* shown = view();
    if (!shown) return;
    shown->PlayOpenFade(_entryAnimation->OpenFadeDelay(), _entryAnimation->OpenFadeDuration(),
                        _entryAnimation->OpenFadeEase());
    // Must precede PlayEntryAnimations below, which animates the coin bar only if it is active.
    shown->SetCoinBarVisible(IsCoinBarUnlocked());
    UpdateCoinAmount();
    // The data sources are not tied to one opening of the view; the flag keeps a second Build from
    // adding the same handler to them twice.
    if (!_subscribed) {
        _coinData->CoinAmountChanged().push_back(ENGINE_CALLBACK(this, ViewController, UpdateCoinAmount));
        if (_progressiveEventData) {
            _progressiveEventData->OnDisplayedStateChanged().Add(ENGINE_CALLBACK(this, ViewController, UpdateCoinAmount));
        }
        _subscribed = true;
    }
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnStartedClosing));
    shown->SettingsButtonClicked().Add(ENGINE_CALLBACK(this, ViewController, OnSettingsButtonClicked));
    shown->CoinBarClicked().Add(ENGINE_CALLBACK(this, ViewController, OnCoinBarClicked));
    Utilities::SafeAreaLimiter::TryApplyTopLimit(this, shown);
    shown->PlayEntryAnimations(*_entryAnimation);
}

// Reached from both OnStartedClosing and Dismiss, and the flag makes the second call do nothing. A
// set flag also means Build has already used _coinData, so it is not checked again.
void ViewController::DropSubscriptions() {
    if (!_subscribed) return;
    _subscribed = false;
    auto& handlers = _coinData->CoinAmountChanged();
    const auto own = ENGINE_CALLBACK(this, ViewController, UpdateCoinAmount);
    // CoinAmountChanged is a plain list of callbacks, so the handler is found by comparing with an
    // equal callback and erased; the event's notification has its own Remove.
    handlers.erase(std::remove(handlers.begin(), handlers.end(), own), handlers.end());
    if (_progressiveEventData) _progressiveEventData->OnDisplayedStateChanged().Remove(own);
}

void ViewController::OnStartedClosing() {
    DropSubscriptions();
    if (IView* shown = view()) {
        shown->SettingsButtonClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnSettingsButtonClicked));
        shown->CoinBarClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnCoinBarClicked));
    }
}

// Covers a context that ends without the view having started to close. Exceptions are kept from
// the caller, as in View::Dismiss.
void ViewController::Dismiss() {
    try {
        _home.Drop();
        DropSubscriptions();
    } catch (...) {
    }
}

void ViewController::OnShowMainMenuUi(ShowMainMenuUi& signal) {
    // A cover that is still open keeps the interface hidden.
    if (Core::MainMenuAnimationGate::IsUiHidden()) return;
    IView* shown = view();
    if (!shown) return;
    shown->FadeIn(signal.Duration);
    // The unlock conditions may have become true since Build, so they are read again each time the
    // interface returns.
    shown->SetCoinBarVisible(IsCoinBarUnlocked());
}

void ViewController::OnHideMainMenuUi(HideMainMenuUi& signal) {
    if (IView* shown = view()) shown->FadeOut(signal.Duration);
}

// Repeats only the visual part of Build; subscriptions and the coin amount stay untouched, so it
// can run any number of times while the view is open.
void ViewController::OnReplayEntryAnimations() {
    IView* shown = view();
    if (!isOpen() || !shown) return;
    shown->PlayOpenFade(_entryAnimation->OpenFadeDelay(), _entryAnimation->OpenFadeDuration(),
                        _entryAnimation->OpenFadeEase());
    shown->PlayEntryAnimations(*_entryAnimation);
}

void ViewController::OnSettingsButtonClicked() {
    // The settings viewer is looked up in the "MainMenu" context at each click rather than held as
    // a resolved dependency.
    SL::ContextExtensions::Resolve<Settings::ISettingsViewer>(this, "MainMenu")->OpenView(true);
}

void ViewController::OnCoinBarClicked() {
    _coinOfferOpener->OpenCoinOffer(GameplayContracts::Economy::CoinOfferContext::MainMenu, {});
}

// ---- installers ----

void MainMenuUIInstaller::Install(SL::Context& context) {
    // NonLazy creates the controller without anyone asking for it, which matters because its own
    // Initialize is what opens the view.
    context.Register<ViewController>().FromNew().NonLazy();
    context.Register<CloseGameSafeArea::ViewController>().FromNew();
}

// Each factory is bound to the IViewSource of its interface, so the concrete view classes and
// their templates are named only here.
void MainMenuUIComponentInstaller::Install(SL::Context& context) {
    SL::RegisterFactory<View, UiViewFactory>(context, _uiView).To<Kovrin::Quillon::View::IViewSource<IView>>();
    SL::RegisterFactory<CloseGameSafeArea::View, CloseGameSafeArea::ViewFactory>(context, _closeGameSafeAreaView)
        .To<Kovrin::Quillon::View::IViewSource<CloseGameSafeArea::IView>>();
}

}  // namespace Lexaline::MainMenu::UI
