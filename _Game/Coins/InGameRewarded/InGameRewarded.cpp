/*
 * Runs the in-level rewarded-ad button and its one-time explainer popup, and pays coins for a
 * completed ad. Controller keeps the clamped config and the saved "seen" flag; ViewController
 * wires the view, the popup registry, the ad listeners and the level signals to it. A first press
 * with an ad ready opens the explainer, and later presses go straight to the ad. Callbacks that
 * may outlive the view controller hold a weak reference to _alive, which Dismiss releases.
 */
#include "_Game/Coins/InGameRewarded/InGameRewarded.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Tamber/Ads/AdCallbacks.h"
#include "Tamber/Ads/AdTypes.h"
#include "Tamber/Analytics/CommonEvents.h"
#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Coins/InGameRewarded/InGameRewardedView.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Economy/Coin/Data.h"
#include "_Game/Economy/EconomySupport.h"
#include "_Game/Economy/RewardedAdGate.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/GlobalSignals/Economy/EconomySignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"

namespace Lexaline::Economy::InGameRewarded {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Core::OpenedPopups;
using Core::PopupNames;
using Kovrin::Tamber::Monetization::AdCallbacks;

// The order at which the level-completed animations play.
constexpr int PLAY_LEVEL_COMPLETED_ANIMATION = 4;

// These objects register the types under their names when they are constructed during static
// initialisation, so nothing in this file refers to them.
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.Economy.InGameRewarded.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<InGameRewardedInstaller, SL::Installer> installerType{
    "Lexaline.Economy.InGameRewarded.InGameRewardedInstaller", "Lexaline"};
const Engine::TypeRegistrar<InGameRewardedComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.Economy.InGameRewarded.InGameRewardedComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

}  // namespace

// ---- controller ----

void Controller::Initialize() {
    // The record is loaded before anything can call Save, which writes the whole record back and
    // would otherwise overwrite the stored one with defaults.
    _saveableData = EconomySupport::ReadRecord<SaveableData>(SAVE_KEY, Core::PersistentDataService::DefaultDomain);
    ReadConfig();
    _adminReset = SL::ScopedFollow::Event<GlobalSignals::Economy::InGameRewardedAdminReset>(
        this, ENGINE_CALLBACK(this, Controller, AdminResetPopupSeen), 0);
}

// Applies the bundled config first, or the defaults if it cannot be read, so an amount is
// available before the remote fetch ends and _config can serve as the fallback for it.
void Controller::ReadConfig() {
    SetConfig(EconomySupport::ReadResource<Config>(CONFIG_PATH).value_or(Config{}));
    EconomySupport::RunAtFetchEnd(ENGINE_CALLBACK(this, Controller, OnRemoteConfigFetched));
}

// Passes the present config along as the default for the remote value, then stores the result
// through the same clamp.
void Controller::OnRemoteConfigFetched() {
    SetConfig(Kovrin::Tamber::Core::RemoteConfigManager::GetJsonClass<Config>(
        Kovrin::Tamber::Core::RC::in_game_rewarded_config, _config));
}

void Controller::SetConfig(Config config) {
    // Both config sources pass through here, so the stored amount has been limited by
    // MAX_COIN_AMOUNT wherever it came from.
    config.coinAmount = EconomySupport::ClampAmount(config.coinAmount, MAX_COIN_AMOUNT, "coinAmount");
    _config = config;
}

void Controller::Dismiss() {
    try {
        // Removal needs the same callback that ReadConfig registered; a fetch ending later would
        // otherwise call into a dismissed controller.
        EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Controller, OnRemoteConfigFetched));
        _adminReset.Reset();
    } catch (...) {
    }
}

void Controller::MarkPopupSeen() {
    _saveableData.hasSeenPopup = true;
    Save();
}

// Clears the flag and saves it, so the next press of the button shows the explainer again.
void Controller::AdminResetPopupSeen() {
    _saveableData.hasSeenPopup = false;
    Save();
}

void Controller::Save() const { Core::PersistentDataService::SaveData(SAVE_KEY, _saveableData); }

// ---- persistent ad lists ----

PersistentAdListeners::PersistentAdListeners(Engine::Callback<void(float)> loaded, Engine::Callback<void()> dismissed)
    : _loaded(std::move(loaded)), _dismissed(std::move(dismissed)) {
    // The callbacks are kept as members because the destructor must hand the same ones back to
    // leave the lists.
    AdCallbacks::AddPersistentRewardedInterAdLoadListener(_loaded);
    AdCallbacks::AddPersistentRewardedInterAdDismissedListener(_dismissed);
}

PersistentAdListeners::~PersistentAdListeners() {
    // An exception leaving a destructor would end the program, so a failed removal is swallowed.
    try {
        AdCallbacks::RemovePersistentRewardedInterAdLoadListener(_loaded);
        AdCallbacks::RemovePersistentRewardedInterAdDismissedListener(_dismissed);
    } catch (...) {
    }
}

// ---- view controller ----

ViewController::~ViewController() { Dismiss(); }

void ViewController::Initialize() {
    // On a level that is not eligible nothing is followed and the button is not opened. OpenPopup
    // can still open the view later, on request.
    if (!_controller->IsEligible(_levels->CurrentLevelIndex())) return;
    _levelCompleted = SL::ScopedFollow::Event<GlobalSignals::Level::LevelCompleted>(
        this, ENGINE_CALLBACK(this, ViewController, OnLevelCompleted), PLAY_LEVEL_COMPLETED_ANIMATION);
    _replayEntry = SL::ScopedFollow::Event<GlobalSignals::Animations::ReplayEntryAnimationsAdmin>(
        this, ENGINE_CALLBACK(this, ViewController, OnReplayEntryAnimations), 0);
    // Owning the ad listeners through a pointer ties the subscription to this controller:
    // resetting it in Dismiss removes both.
    _adListeners = std::make_unique<PersistentAdListeners>(ENGINE_CALLBACK(this, ViewController, OnAdLoaded),
                                                           ENGINE_CALLBACK(this, ViewController, OnAdDismissed));
    Open(true, 0);
}

// Joins the view's notifications, then fills in its content. Each listener added here has its
// counterpart in OnViewClosing, so the two lists must be changed together.
void ViewController::Build() {
    IView* shown = view();
    if (!shown) return;
    shown->OnButtonClicked().Add(ENGINE_CALLBACK(this, ViewController, OnButtonClickedHandler));
    shown->OnWatchAdClicked().Add(ENGINE_CALLBACK(this, ViewController, OnWatchAdClickedHandler));
    shown->OnCloseClicked().Add(ENGINE_CALLBACK(this, ViewController, ClosePopup));
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    shown->SetRewardAmount(
        Core::LocalizationController::CountText(_controller->RewardedCoinAmount(), "lexaline_count_coin_"));
    shown->SetBadgeVisible(_controller->IsBadgeVisible());
    shown->OnOpen();
    // The opening is handed to the viewer after this build, so the open check of UpdateButtonVisibility waits.
    shown->SetButtonVisible(RewardedAdGate::IsRewardedReady());
    PlayEntryAnimation();
}

void ViewController::OnViewClosing() {
    // The view may already be gone at this point, so its lists and the operator's are checked
    // separately.
    if (IView* shown = view()) {
        shown->OnButtonClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnButtonClickedHandler));
        shown->OnWatchAdClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnWatchAdClickedHandler));
        shown->OnCloseClicked().Remove(ENGINE_CALLBACK(this, ViewController, ClosePopup));
    }
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
}

// Runs from the destructor as well as on dismissal, so it must bear a second call: the resets then
// find nothing, and _popupOpen keeps the registry from being told twice. Exceptions stay inside
// for the destructor's sake.
void ViewController::Dismiss() {
    try {
        _levelCompleted.Reset();
        _replayEntry.Reset();
        _adListeners.reset();
        // From here on the weak references held by the fade and ad callbacks are expired, so they
        // no longer touch this object.
        _alive.reset();
        if (_popupOpen) OpenedPopups::PopupClosed(PopupNames::InGameRewarded);
        _popupOpen = false;
    } catch (...) {
    }
}

void ViewController::OpenPopup() {
    // The explainer is part of the same view as the button, so that view is opened first if
    // needed.
    if (!isOpen()) Open(true, 0);
    _popupOpen = true;
    OpenedPopups::PopupOpened(PopupNames::InGameRewarded, OpenedPopups::ObjectOf(view()));
    if (IView* shown = view()) shown->ShowPopup();
}

void ViewController::UpdateButtonVisibility() {
    // Ad events can arrive while the view is closed; there is no button to update then.
    if (!isOpen()) return;
    if (IView* shown = view()) shown->SetButtonVisible(RewardedAdGate::IsRewardedReady());
}

void ViewController::OnButtonClickedHandler() {
    // Readiness is tested before the seen flag, so a press without an ad does not use up the one
    // explainer.
    if (!RewardedAdGate::IsRewardedReady()) {
        Engine::Debug::Log(NOT_READY_MESSAGE);
        return;
    }
    if (_controller->HasSeenPopup()) {
        ShowRewardedAd();
        return;
    }
    // Marked and saved before opening, so the explainer counts as seen even if the player leaves
    // without closing it.
    _controller->MarkPopupSeen();
    OpenPopup();
}

void ViewController::OnWatchAdClickedHandler() {
    // The popup leaves the registry before the ad starts; its fade-out may still be running then,
    // and AfterPopupFadedOut finishes it.
    ClosePopup();
    ShowRewardedAd();
}

void ViewController::ClosePopup() {
    // A second close, such as a tap on the cross during the fade-out, ends here, so the registry
    // is told once and one fade is started.
    if (!_popupOpen) return;
    _popupOpen = false;
    OpenedPopups::PopupClosed(PopupNames::InGameRewarded);
    IView* shown = view();
    if (!shown) return;
    std::weak_ptr<const int> alive = _alive;
    shown->PlayPopupFadeOut([this, alive] {
        if (!alive.expired()) AfterPopupFadedOut();
    });
}

void ViewController::AfterPopupFadedOut() {
    if (IView* shown = view()) {
        // The popup is hidden once it has faded, not at the close itself, which would cut the fade
        // short. The button is brought back first, and the update then adjusts it to ad readiness
        // if the view is still open.
        shown->HidePopup();
        shown->SetButtonVisible(true);
    }
    UpdateButtonVisibility();
}

void ViewController::ShowRewardedAd() {
    // Checked again because the explainer may have stayed open for a while since the button was
    // pressed.
    if (!RewardedAdGate::IsRewardedReady()) {
        Engine::Debug::Log(NOT_READY_MESSAGE);
        return;
    }
    // The grant needs only the wallet, a project service; the rest of the result needs this controller.
    std::weak_ptr<const int> alive = _alive;
    GameplayContracts::Coin::ICoinData* wallet = _coinData;
    // The amount is fixed when the ad is requested, so a config that arrives while it plays does
    // not change the reward.
    const int amount = _controller->RewardedCoinAmount();
    RewardedAdGate::ShowRewarded(
        Kovrin::Tamber::GameData::ScreenName::Game.ToString(), AD_REASON, [this, alive, wallet, amount](int result) {
            if (result == RewardedAdGate::SUCCESS) {
                // Coins are added before the balance is read for the log: with 100 in the wallet
                // and a reward of 50, the logged balance is 150.
                wallet->AddCoins(amount);
                EconomySupport::LogCurrencyChange(Coin::Data::CURRENCY_TYPE, amount, wallet->CoinAmount(), AD_REASON);
                Engine::Debug::Log("[InGameRewarded] Rewarded ad completed, granted " + std::to_string(amount) +
                                   " coins");
            } else {
                Engine::Debug::Log(std::string("[InGameRewarded] Rewarded ad result: ") +
                                   Kovrin::Tamber::Monetization::ToString(
                                       static_cast<Kovrin::Tamber::Monetization::RewardedAttemptResult>(result)));
            }
            // Comes last and is the one step that uses this controller; the grant above goes
            // through even after a dismissal.
            if (!alive.expired()) OnAdResult(result);
        });
}

void ViewController::OnAdResult(int) { UpdateButtonVisibility(); }

// Sends the button away at its place in the order of the level-completed animations, if the view
// is open.
void ViewController::OnLevelCompleted() {
    if (!isOpen()) return;
    if (IView* shown = view()) shown->Disappear();
}

void ViewController::OnReplayEntryAnimations() {
    if (isOpen()) PlayEntryAnimation();
}

void ViewController::PlayEntryAnimation() {
    IView* shown = view();
    // The entry constants may be absent, and the view then appears without an entry animation.
    if (shown && _entryConstants) shown->PlayEntryAnimation(*_entryConstants);
}

// ---- installers and the context ----

void InGameRewardedInstaller::Install(SL::Context& context) {
    context.Register<Controller>().ToSelf().FromNew().NonLazy();
    // One registration serves both the class and the opener interface, so those who ask for the
    // opener reach the controller that owns the button.
    context.Register<ViewController>().ToSelf().To<GameplayContracts::Economy::IInGameRewardedOpener>().FromNew().NonLazy();
}

void InGameRewardedComponentInstaller::Install(SL::Context& context) {
    // The view is made from the template this installer was given and is offered to the view
    // controller as the source of its IView.
    SL::RegisterFactory<View, ViewFactory>(context, _view).To<Kovrin::Quillon::View::IViewSource<IView>>();
}

Engine::TemplatePtr InGameRewardedContextTemplate(const std::string& name, std::optional<short> sortingOrder) {
    // The child context gets two installers: one for the controllers, and a component on the
    // context's object that carries the view template.
    return Coins::Parts::ChildContext(name, sortingOrder, [](Engine::GameObject& object, SL::Context& context) {
        context.AddInstaller<InGameRewardedInstaller>();
        context.ComponentInstallers().emplace_back(
            object.AddComponent<InGameRewardedComponentInstaller>(InGameRewardedViewTemplate()));
    });
}

void ExposeInGameRewardedServices(SL::TemplateObjectContextInitializer& context) {
    // Only the opener is exposed to the scene; Controller and ViewController stay inside the child
    // context.
    context.Expose<GameplayContracts::Economy::IInGameRewardedOpener>();
}

}  // namespace Lexaline::Economy::InGameRewarded
