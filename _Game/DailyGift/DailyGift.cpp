/*
 * Runs the daily gift popup of the home screen: when it opens, its two stages, the claims and
 * their payment. The rules object decides what can be claimed, the view shows it, and a separate
 * top-bar controller carries the close button and the coin bar. Stage A offers the first free
 * reward alone; stage B shows a window of today's unclaimed rewards. A claim pays the wallet or
 * the hint data, marks the entry and then moves the window on. Flags guard against double claims
 * and double opening, and asynchronous callbacks check that the controller is still alive.
 */
#include "_Game/DailyGift/DailyGift.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Ads/AdTypes.h"
#include "Tamber/Analytics/CommonEvents.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Core/DateUtilities/DateFunctions.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/SceneController.h"
#include "_Game/Economy/RewardedAdGate.h"
#include "_Game/GlobalSignals/Economy/EconomySignals.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"

namespace Lexaline::Economy::DailyGift {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Core::MainMenuAnimationGate;
using Core::OpenedPopups;
using Core::PopupNames;
using GameplayContracts::Economy::CollectibleType;

const Engine::TypeRegistrar<DailyGiftInstaller, SL::Installer> installerType{
    "Lexaline.Economy.DailyGift.DailyGiftInstaller", "Lexaline"};
const Engine::TypeRegistrar<DailyGiftComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.Economy.DailyGift.DailyGiftComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

// Today's unclaimed entries from the first one on, at most `count`, each with its index in today's list.
std::vector<WindowEntry> UnclaimedEntries(Controller& rules, int count) {
    // Claimed entries are skipped without using up a place: with the start at 1, entry 2 claimed
    // and a count of 3, the result is 1, 3 and 4. Fewer come back when the day's list runs out.
    std::vector<WindowEntry> entries;
    const int total = static_cast<int>(rules.Rewards().size());
    for (int index = rules.WindowStartIndex(); index < total && static_cast<int>(entries.size()) < count; ++index) {
        if (!rules.CanClaim(index)) continue;
        if (std::optional<Controller::RewardEntry> entry = rules.GetReward(index)) entries.push_back({index, *entry});
    }
    return entries;
}

// At least 1, even without a view. ClaimAndAdvance depends on this: with a count of 0 an empty
// list would pass its size check and it would read the last element of nothing.
int VisibleCount(IView* view) { return view ? std::max(1, view->WindowVisibleCount()) : 1; }

}  // namespace

// ---- top bar ----

namespace SafeArea {

// Passes the view's clicks on as this controller's own requests, so the popup can listen here
// without knowing the top bar's view. What is added here is removed in OnViewClosing.
void ViewController::Build() {
    if (IView* shown = view()) {
        shown->OnCloseClicked().Add(ENGINE_CALLBACK(this, ViewController, RaiseCloseRequested));
        shown->OnCoinBarClicked().Add(ENGINE_CALLBACK(this, ViewController, RaiseCoinBarRequested));
    }
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    Utilities::SafeAreaLimiter::TryApplyTopLimit(this, view());
}

void ViewController::OnViewClosing() {
    if (IView* shown = view()) {
        shown->OnCloseClicked().Remove(ENGINE_CALLBACK(this, ViewController, RaiseCloseRequested));
        shown->OnCoinBarClicked().Remove(ENGINE_CALLBACK(this, ViewController, RaiseCoinBarRequested));
    }
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
}

// Like the other calls below, it does nothing while the top bar has no view, so the popup may call
// it without checking.
void ViewController::SetCoinBalance(int amount) {
    if (IView* shown = view()) shown->SetCoinBalance(amount);
}

void ViewController::SetTopElementsVisible(bool visible) {
    if (IView* shown = view()) shown->SetTopElementsVisible(visible);
}

void ViewController::PlayTopElementsFadeIn(float startDelay, Engine::Callback<void()> onCoinBarVisible) {
    if (IView* shown = view()) shown->PlayTopElementsFadeIn(startDelay, std::move(onCoinBarVisible));
}

void ViewController::SetEscapeEnabled(bool enabled) {
    if (IView* shown = view()) shown->SetEscapeEnabled(enabled);
}

}  // namespace SafeArea

// ---- popup ----

ViewController::~ViewController() { Dismiss(); }

// Wraps a call so that it does nothing once Dismiss has run. It holds only a weak pointer to the
// life token, so a waiting animation or coin offer neither keeps the controller alive nor reaches
// into a destroyed one.
Engine::Callback<void()> ViewController::Owned(const char* name, std::function<void()> call) {
    std::weak_ptr<const int> alive = _alive;
    return Engine::Callback<void()>::Lambda(
        [alive, call = std::move(call)] {
            if (!alive.expired()) call();
        },
        name);
}

void ViewController::Initialize() {
    // Listeners go in before the first attempt to open, so a state change raised during that
    // attempt is heard.
    _controller->OnStateChanged.push_back(ENGINE_CALLBACK(this, ViewController, OnControllerStateChanged));
    _listeningToRules = true;
    _adminForceOpenFollow = SL::ScopedFollow::Event<GlobalSignals::Economy::DailyGiftAdminForceOpen>(
        this, ENGINE_CALLBACK(this, ViewController, OnAdminForceOpen), 0);
    _hintRewardClosedFollow = SL::ScopedFollow::Event<GlobalSignals::MainMenu::HintRewardClosed>(
        this, ENGINE_CALLBACK(this, ViewController, OnHintRewardClosed), 0);
    TryOpenDailyGift();
}

void ViewController::Dismiss() {
    // The destructor runs this, and an exception leaving a destructor would end the program, so
    // whatever is thrown is swallowed. The flags checked below make a second run harmless.
    try {
        // Dropped first: from here on every callback made by Owned, and a late ad result, finds
        // the token expired.
        _alive.reset();
        KillPendingGrant();
        _adminForceOpenFollow.Reset();
        _hintRewardClosedFollow.Reset();
        if (_listeningToRules && _controller) {
            std::erase(_controller->OnStateChanged, ENGINE_CALLBACK(this, ViewController, OnControllerStateChanged));
        }
        _listeningToRules = false;
        // A scene that ends with the popup open never starts its closing: the wallet and the registry are left here.
        if (_walletListening && _coinData) {
            std::erase(_coinData->CoinAmountChanged(), ENGINE_CALLBACK(this, ViewController, OnCoinAmountChanged));
        }
        _walletListening = false;
        if (_isPopupOpen) {
            _isPopupOpen = false;
            OpenedPopups::PopupClosed(PopupNames::DailyGift);
        }
    } catch (...) {
    }
}

void ViewController::KillPendingGrant() {
    _coinRewardGrantTween.Kill();
    _coinRewardGrantTween = {};
}

// The level index must have reached the minimum and something must be left to claim today;
// HasUnseenReward narrows this to days on which stage B has not been seen.
bool ViewController::IsAvailable() {
    return _controller->IsEnabled() && _playerLevelDataProvider->CurrentLevelIndex() >= _controller->MinLevel() &&
           _controller->HasAnyClaimableToday();
}

bool ViewController::HasUnseenReward() { return IsAvailable() && !_controller->HasSeenStageBToday(); }

// The automatic way in, tried at start and after each state change while the popup is not open or
// busy. It gives way to an open hint reward popup; the manual way in, OpenDailyGift, asks a
// different rule and has no such check.
void ViewController::TryOpenDailyGift() {
    // While the stage A grant waits for its delay the gift is still unclaimed: opening again would show stage A anew.
    if (IsOpenOrBusy() || _freeClaimGrantPending) return;
    if (!_controller->ShowPopupAuto()) return;
    if (!_controller->ShouldShowAuto(_playerLevelDataProvider->CurrentLevelIndex())) return;
    if (OpenedPopups::IsPopupOpened(PopupNames::HintReward)) return;
    // A state change raised by the queries above may have opened the popup meanwhile.
    if (IsOpenOrBusy()) return;
    OpenForced();
}

void ViewController::OpenDailyGift() {
    if (IsOpenOrBusy()) return;
    if (!_controller->CanOpenManually(_playerLevelDataProvider->CurrentLevelIndex())) return;
    // Asked again because CanOpenManually may raise a state change that opens the popup by itself.
    if (IsOpenOrBusy()) return;
    OpenForced();
}

// Skips the level, claim and automatic-opening rules; only a popup already open or busy stops it.
void ViewController::OnAdminForceOpen() {
    if (!IsOpenOrBusy()) OpenForced();
}

void ViewController::OnControllerStateChanged() {
    if (!IsOpenOrBusy()) TryOpenDailyGift();
    // Sent whether or not the popup opened, so followers can ask IsAvailable and HasUnseenReward
    // afresh.
    _onAvailabilityChanged.Invoke();
}

std::string ViewController::TimerText() {
    Engine::TimeSpan left = _resetTarget - Core::LocalDateUtility::Now();
    // Time travel or a late refresh can put the clock past the target; the text then stays at zero
    // while IsTimerExpired answers true.
    if (left.Ticks() < 0) left = Engine::TimeSpan(0);
    return Core::DateFunctions::FormatTimeCountdown(left);
}

bool ViewController::IsTimerExpired() { return (_resetTarget - Core::LocalDateUtility::Now()).Ticks() <= 0; }

// Sets up one opening: hide the home interface, connect the view, choose the stage, open the top
// bar, then start the timer and the fades. The listeners added here are taken off in
// OnViewClosing, so a new one needs its counterpart there.
void ViewController::Build() {
    _isBuilding = true;
    _isClaimInProgress = false;
    _deferCoinBarUpdate = false;
    // Fixed once per opening, on the same clock that TimerText and IsTimerExpired read, so all
    // three move together under time travel.
    _resetTarget = Controller::CalculateNextLocalMidnight(Core::LocalDateUtility::Now());

    // Hides under the null owner, the one OnViewClosing gives back. An owner counts once, so
    // opening again after the coin offer, with the hide still in place, adds no second one.
    MainMenuAnimationGate::SetIsUiHidden(true);
    GlobalSignals::MainMenu::HideMainMenuUi hide;
    hide.Duration = _mainMenuFadeConstants->MainMenuFadeOutDuration();
    SL::ContextExtensions::SendEvent<GlobalSignals::MainMenu::HideMainMenuUi>(this, hide);

    IView* shown = view();
    if (shown) {
        shown->OnRewardClaimClicked().Add(ENGINE_CALLBACK(this, ViewController, HandleClaim));
        shown->OnFirstFreeClaimClicked().Add(ENGINE_CALLBACK(this, ViewController, HandleFirstFreeClaim));
        shown->OnAllClaimedBackClicked().Add(ENGINE_CALLBACK(this, ViewController, HandleCloseClicked));
    }
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    if (shown) shown->OnOpen();

    const int freeIndex = _controller->FirstFreeRewardIndex();
    // Stage B comes at once when today has no free reward (-1) or the first one is already
    // claimed; otherwise stage A offers that free entry.
    const bool stageB = freeIndex == -1 || _controller->HasClaimedFirstToday();
    // In stage B the index is -1, which makes HandleFirstFreeClaim ignore a tap.
    _stageAFreeIndex = stageB ? -1 : freeIndex;
    if (stageB) {
        if (shown) shown->SetInitialStage(false, 0, nullptr, std::string());
        BuildWindow();
        if (shown) shown->PlayRewardItemsEntry();
        _controller->MarkStageBSeen();
        // The view is fetched again instead of using `shown`, since the calls before may have led
        // to a close.
        if (!_controller->HasAnyClaimableToday() && view()) view()->ShowAllClaimed(false);
    } else {
        // One segment indexes both key tables, so title and description belong together; every
        // value GetDayTimeSegment can return needs an entry in both.
        const int segment = Core::DateFunctions::GetDayTimeSegment(Core::LocalDateUtility::Hour());
        const std::optional<Controller::RewardEntry> entry = _controller->GetReward(freeIndex);
        if (shown) {
            shown->SetStageAGreeting(Core::LocalizationController::GetLocalizedText(STAGE_A_TITLE_KEYS[segment]),
                                     Core::LocalizationController::GetLocalizedText(STAGE_A_DESCRIPTION_KEYS[segment]));
            const int amount = entry ? entry->amount : 0;
            const CollectibleType currency = entry ? entry->Currency() : CollectibleType::Coin;
            // Only the noun is built, as the amount goes to the view separately: in English, 5
            // hints read the key "lexaline_count_hint_other" and 1 hint "lexaline_count_hint_one".
            const std::string name = Core::LocalizationController::CountNoun(
                amount, currency == CollectibleType::Hint ? "lexaline_count_hint_" : "lexaline_count_coin_");
            shown->SetInitialStage(true, amount, shown->GetRewardSprite(currency), name);
        }
    }

    _safeAreaViewController->OnCloseRequested.Add(ENGINE_CALLBACK(this, ViewController, HandleCloseClicked));
    _safeAreaViewController->OnCoinBarRequested.Add(ENGINE_CALLBACK(this, ViewController, HandleCoinBarClicked));
    if (shown) shown->OnTimerExpired().Add(ENGINE_CALLBACK(this, ViewController, HandleTimerExpired));

    _safeAreaViewController->Open(false, 0);
    _isSafeAreaOpen = true;
    // The bar starts hidden. Stage B fades it in below; stage A leaves it hidden and the escape
    // key off until the free reward has been claimed.
    _safeAreaViewController->SetTopElementsVisible(false);
    _safeAreaViewController->SetEscapeEnabled(stageB);
    _safeAreaViewController->SetCoinBalance(_coinData->CoinAmount());
    // The flag keeps the wallet from holding this listener twice, which would also leave one
    // behind after a single removal.
    if (!_walletListening) {
        _coinData->CoinAmountChanged().push_back(ENGINE_CALLBACK(this, ViewController, OnCoinAmountChanged));
        _walletListening = true;
    }

    if (shown) shown->StartTimer();
    // On the way back from the coin offer the popup appears without delay and with the tint flag
    // off. The request is cleared right away, so it holds for one opening.
    const bool instant = _reopenInstantTint;
    const float startDelay = instant ? 0.0f : _mainMenuFadeConstants->PopupFadeInDelay();
    _reopenInstantTint = false;
    if (stageB) _safeAreaViewController->PlayTopElementsFadeIn(startDelay, {});
    if (shown) shown->PlayInitialFadeIn(startDelay, !instant);

    if (!_isPopupOpen) {
        _isPopupOpen = true;
        OpenedPopups::PopupOpened(PopupNames::DailyGift, OpenedPopups::ObjectOf(view()));
    }
    _isBuilding = false;
}

void ViewController::BuildWindow() {
    IView* shown = view();
    if (!shown) return;
    shown->BuildVisibleWindow(UnclaimedEntries(*_controller, VisibleCount(shown)));
}

// Claims stage A's reward. With stage B enabled the popup stays open and turns into the window;
// without it, the popup closes first and pays after a delay.
void ViewController::HandleFirstFreeClaim() {
    if (_isClaimInProgress || _freeClaimGrantPending) return;
    const int index = _stageAFreeIndex;
    if (index == -1 || !_controller->CanClaim(index)) return;
    const std::optional<Controller::RewardEntry> entry = _controller->GetReward(index);
    if (!entry) return;
    if (!_controller->ShowStageB()) {
        CloseAfterFreeClaim(index, *entry);
        return;
    }
    _isClaimInProgress = true;
    // The grant changes the wallet while the coin bar is still hidden; OnCoinAmountChanged skips
    // the update until the bar has faded in.
    _deferCoinBarUpdate = true;
    GrantReward(index, *entry, ANALYTICS_REGULAR_REASON);
    _notificationScheduler->ScheduleForNextDay();
    _stageAFreeIndex = -1;
    if (!view()) return;  // a state listener closed the popup during the grant
    BuildWindow();
    _controller->MarkStageBSeen();
    if (!_controller->HasAnyClaimableToday() && view()) view()->ShowAllClaimed(false);
    _safeAreaViewController->SetEscapeEnabled(true);
    if (IView* shown = view()) {
        // The steps run in a chain: the transition starts stage B, the rows enter, the bar fades
        // in, and when the coin bar is visible the balance is set and claims are unlocked. Until
        // then HandleClaim ignores taps on the rows.
        shown->PlayStageTransition(Owned("DailyGiftStageBStarted", [this] {
            if (IView* current = view()) current->PlayRewardItemsEntry();
            _safeAreaViewController->PlayTopElementsFadeIn(0.0f, Owned("DailyGiftCoinBarVisible", [this] {
                _deferCoinBarUpdate = false;
                // Set by hand, because the wallet's change was skipped while updates were
                // deferred.
                if (_isSafeAreaOpen) _safeAreaViewController->SetCoinBalance(_coinData->CoinAmount());
                _isClaimInProgress = false;
            }));
        }));
    }
}

// The entry is taken by value since it is used after the delay, when the caller's copy is gone. If
// Dismiss runs before that, the tween is killed and the reward is neither paid nor marked as
// claimed.
void ViewController::CloseAfterFreeClaim(int index, Controller::RewardEntry entry) {
    // Set before Close, so a state change during the closing or the wait can't open stage A again
    // for a reward already taken.
    _freeClaimGrantPending = true;
    _stageAFreeIndex = -1;
    if (isOpen()) Close();
    KillPendingGrant();
    std::weak_ptr<const int> alive = _alive;
    _coinRewardGrantTween = Engine::Tweens::DelayedCall(_mainMenuFadeConstants->CoinRewardGrantDelay(),
                                                        [this, alive, index, entry] {
                                                            if (alive.expired()) return;
                                                            // The handle is emptied before the grant, so a
                                                            // Dismiss reached from a listener does not kill the
                                                            // tween that is running.
                                                            _coinRewardGrantTween = {};
                                                            GrantReward(index, entry, ANALYTICS_REGULAR_REASON);
                                                            _notificationScheduler->ScheduleForNextDay();
                                                            // Cleared after MarkClaimed, so a state change it
                                                            // raises still finds automatic opening blocked.
                                                            _freeClaimGrantPending = false;
                                                        });
}

void ViewController::HandleClaim(int index) {
    if (_isClaimInProgress) return;
    IView* shown = view();
    // Only the row the view calls active can be claimed, and the rules must agree; a tap on
    // another row is ignored.
    if (!shown || index != shown->ActiveRewardIndex() || !_controller->CanClaim(index)) return;
    const std::optional<Controller::RewardEntry> entry = _controller->GetReward(index);
    if (!entry) return;
    if (entry->Type() == Controller::RewardType::Free) {
        _isClaimInProgress = true;
        ClaimAndAdvance(index, *entry, ANALYTICS_REGULAR_REASON);
        return;
    }
    // Checked before anything is locked, so the row stays usable for another try.
    if (!RewardedAdGate::IsRewardedReady()) {
        Engine::Debug::Log("[DailyGift] Rewarded ad not ready");
        return;
    }
    // Locked before the ad is shown, so that a result delivered straight away can unlock it again.
    _isClaimInProgress = true;
    shown->SetActiveRewardInteractable(false, false);
    std::weak_ptr<const int> alive = _alive;
    // The ad may end after the home scene has gone: the reward is then paid into the run's wallet or hint data and
    // its claim written to the saved record for the day the row was shown on.
    const std::string day = _controller->TodayDate();
    // The callback copies the entry, the day and the two data pointers, because it may not touch
    // members once the token has expired. While the controller lives, OnRewardedResult handles the
    // result instead.
    RewardedAdGate::ShowRewarded(Kovrin::Tamber::GameData::ScreenName::Game.ToString(), AD_REASON,
                                 [this, alive, index, entry = *entry, day, coins = _coinData,
                                  hints = _hintData](int result) {
                                     if (!alive.expired()) {
                                         OnRewardedResult(index, result);
                                     } else if (result == RewardedAdGate::SUCCESS &&
                                                Controller::MarkClaimedInRecord(day, index)) {
                                         // Reached only after MarkClaimedInRecord answered true,
                                         // so here the claim is recorded before the payment, the
                                         // reverse of GrantReward. When it answers false, nothing
                                         // is paid.
                                         Engine::Debug::Log("[DailyGift] Rewarded ad ended after the daily gift was "
                                                            "gone; granted");
                                         PayReward(coins, hints, index, entry, ANALYTICS_REWARDED_REASON);
                                     }
                                 });
}

// A successful ad for an entry still claimable pays and returns early. A failed ad, an entry
// claimed meanwhile or a missing entry falls through to the end, where the row is unlocked again.
void ViewController::OnRewardedResult(int index, int result) {
    if (result != RewardedAdGate::SUCCESS) {
        Engine::Debug::Log(std::string("[DailyGift] Rewarded ad result: ") +
                           Kovrin::Tamber::Monetization::ToString(
                               static_cast<Kovrin::Tamber::Monetization::RewardedAttemptResult>(result)));
    } else if (!_controller->CanClaim(index)) {
        Engine::Debug::Log("[DailyGift] Rewarded ad succeeded but reward already claimed");
    } else if (std::optional<Controller::RewardEntry> entry = _controller->GetReward(index)) {
        // If the popup closed during the ad, the reward is still paid, without the animation.
        if (isOpen() && view()) {
            ClaimAndAdvance(index, *entry, ANALYTICS_REWARDED_REASON);
        } else {
            GrantReward(index, *entry, ANALYTICS_REWARDED_REASON);
            _isClaimInProgress = false;
        }
        return;
    }
    _isClaimInProgress = false;
    if (isOpen()) {
        if (IView* shown = view()) shown->SetActiveRewardInteractable(true, true);
    }
}

void ViewController::ClaimAndAdvance(int index, const Controller::RewardEntry& entry, const char* reason) {
    // Granted first, so that the entry just claimed is no longer among the unclaimed ones gathered
    // below.
    GrantReward(index, entry, reason);
    IView* shown = view();
    if (!shown) {
        _isClaimInProgress = false;
        return;
    }
    // The entry that joins the window at the bottom: the next unclaimed one after those still shown.
    const int count = VisibleCount(shown);
    // Example with a count of 3: entries 1 to 4 are open and 1 is claimed. The list is now 2, 3,
    // 4, which is full, so 4 joins at the bottom. Had only 1 to 3 been open, the list would be 2,
    // 3 and no entry joins.
    const std::vector<WindowEntry> unclaimed = UnclaimedEntries(*_controller, count);
    std::optional<Controller::RewardEntry> newEntry;
    int newIndex = -1;
    if (static_cast<int>(unclaimed.size()) == count) {
        newEntry = unclaimed.back().entry;
        newIndex = unclaimed.back().index;
    } else {
        // No entry joins, but the view still gets the index of the bottom place: a window starting
        // at 2 with 3 places gives 4.
        newIndex = _controller->WindowStartIndex() + count - 1;
    }
    shown->AnimateClaimAndAdvance(newEntry, newIndex, Owned("DailyGiftAdvanced", [this] {
                                      // Claims stay locked until the animation ends, so the active
                                      // row can't change under a second tap.
                                      _isClaimInProgress = false;
                                      if (isOpen() && !_controller->HasAnyClaimableToday()) {
                                          if (IView* current = view()) current->ShowAllClaimed(true);
                                      }
                                  }));
}

// Pays before marking, so listeners told of the claim already read the new balance. Neither step
// checks whether the entry is still open; callers ask CanClaim first.
void ViewController::GrantReward(int index, const Controller::RewardEntry& entry, const char* reason) {
    PayReward(_coinData, _hintData, index, entry, reason);
    _controller->MarkClaimed(index);
}

// Works from its arguments alone, because the ad callback also uses it after the controller has
// gone. The balance is read after adding, so 50 coins on top of 120 are logged with a final amount
// of 170. Any currency other than Hint is paid as coins.
void ViewController::PayReward(GameplayContracts::Coin::ICoinData* coins, GameplayContracts::Hint::IHintData* hints,
                               int index, const Controller::RewardEntry& entry, const char* reason) {
    const bool hint = entry.Currency() == CollectibleType::Hint;
    int finalAmount = 0;
    if (hint) {
        hints->AddHints(entry.amount);
        finalAmount = hints->HintAmount();
    } else {
        coins->AddCoins(entry.amount);
        finalAmount = coins->CoinAmount();
    }
    Kovrin::Tamber::GameData::Analytics::LogGameCurrencyChangeEvent(
        Core::SceneController::CurrentSceneName(), hint ? HINT_CURRENCY_NAME : COIN_CURRENCY_NAME, entry.amount,
        finalAmount, reason, {{ANALYTICS_REWARD_INDEX_KEY, static_cast<std::int32_t>(index)}});
    Engine::Debug::Log(std::string(hint ? "[DailyGift] Hint reward granted (" : "[DailyGift] Coin reward granted (") +
                       reason + "): " + std::to_string(entry.amount));
}

void ViewController::HandleCoinBarClicked() {
    if (!isOpen() || _isClaimInProgress) return;
    // Set before Close, since OnViewClosing reads it to leave the home interface hidden while the
    // coin offer takes over.
    _handingOffToCoinOffer = true;
    if (IView* shown = view()) shown->HideTintInstant();
    Close();
    if (auto* opener = _coinOfferOpener.GetValue(false)) {
        // The callback is wrapped by Owned, so an offer that outlives this controller does not try
        // to open the gift again.
        opener->OpenCoinOffer(GameplayContracts::Economy::CoinOfferContext::MainMenu,
                              Owned("ReopenFromCoinOffer", [this] { ReopenFromCoinOffer(); }));
    } else {
        Engine::Debug::LogWarning("[DailyGift] No coin offer in this scene; the daily gift opens again");
        ReopenFromCoinOffer();
    }
}

void ViewController::ReopenFromCoinOffer() {
    if (IsOpenOrBusy()) return;
    // Set only after the check above; otherwise a refused return would leave the instant tint to
    // some later opening.
    _reopenInstantTint = true;
    OpenForced();
}

void ViewController::OnCoinAmountChanged() {
    if (!_deferCoinBarUpdate && _isSafeAreaOpen) _safeAreaViewController->SetCoinBalance(_coinData->CoinAmount());
}

void ViewController::HandleTimerExpired() {
    if (isOpen()) Close();
}

void ViewController::HandleCloseClicked() {
    if (isOpen()) Close();
}

// Undoes what Build set up, whichever way the popup was closed, and returns the flags to their
// resting state for the next opening.
void ViewController::OnViewClosing() {
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    // On a hand-off to the coin offer ShowUi is not even called, so the null owner's hide stays.
    // Otherwise the home interface is told to fade in only when no other owner still hides it.
    if (!_handingOffToCoinOffer && MainMenuAnimationGate::ShowUi(nullptr)) {
        GlobalSignals::MainMenu::ShowMainMenuUi show;
        show.Duration = _mainMenuFadeConstants->MainMenuFadeInDuration();
        SL::ContextExtensions::SendEvent<GlobalSignals::MainMenu::ShowMainMenuUi>(this, show);
    }
    _handingOffToCoinOffer = false;
    if (IView* shown = view()) {
        shown->OnRewardClaimClicked().Remove(ENGINE_CALLBACK(this, ViewController, HandleClaim));
        shown->OnFirstFreeClaimClicked().Remove(ENGINE_CALLBACK(this, ViewController, HandleFirstFreeClaim));
        shown->OnAllClaimedBackClicked().Remove(ENGINE_CALLBACK(this, ViewController, HandleCloseClicked));
        shown->OnTimerExpired().Remove(ENGINE_CALLBACK(this, ViewController, HandleTimerExpired));
    }
    _safeAreaViewController->OnCloseRequested.Remove(ENGINE_CALLBACK(this, ViewController, HandleCloseClicked));
    _safeAreaViewController->OnCoinBarRequested.Remove(ENGINE_CALLBACK(this, ViewController, HandleCoinBarClicked));
    if (_walletListening) {
        std::erase(_coinData->CoinAmountChanged(), ENGINE_CALLBACK(this, ViewController, OnCoinAmountChanged));
        _walletListening = false;
    }
    if (_isSafeAreaOpen) {
        // Cleared before Close, so a wallet change during the closing no longer reaches the bar.
        _isSafeAreaOpen = false;
        _safeAreaViewController->Close();
    }
    _isClaimInProgress = false;
    _deferCoinBarUpdate = false;
    if (_isPopupOpen) {
        // Dismiss tests the same flag, so the registry is told of the closing once.
        _isPopupOpen = false;
        OpenedPopups::PopupClosed(PopupNames::DailyGift);
    }
}

// ---- installers and the context ----

void DailyGiftInstaller::Install(SL::Context& context) {
    context.Register<Controller>().ToSelf().FromNew().NonLazy();
    context.Register<NotificationScheduler>().ToSelf().FromNew().NonLazy();
    context.Register<SafeArea::ViewController>().ToSelf().FromNew();
    // The popup controller is registered under its own type and both interfaces, so the opener and
    // the countdown's time provider are the object that holds the popup's state.
    context.Register<ViewController>()
        .ToSelf()
        .To<GameplayContracts::Economy::IDailyGiftOpener>()
        .To<IDailyGiftTimeProvider>()
        .FromNew()
        .NonLazy();
}

Engine::TemplatePtr DailyGiftContextTemplate(const std::string& name, DailyGiftComponentInstaller::ViewSources views,
                                             std::optional<short> sortingOrder) {
    // The view sources are captured by copy, since the function may run after this call has
    // returned and its parameters are gone.
    return Coins::Parts::ChildContext(name, sortingOrder, [views](Engine::GameObject& object, SL::Context& context) {
        context.AddInstaller<DailyGiftInstaller>();
        context.ComponentInstallers().emplace_back(object.AddComponent<DailyGiftComponentInstaller>(views));
    });
}

void ExposeDailyGiftServices(SL::TemplateObjectContextInitializer& context) {
    // Only the opener is exposed here; the time provider is not.
    context.Expose<GameplayContracts::Economy::IDailyGiftOpener>();
}

}  // namespace Lexaline::Economy::DailyGift
