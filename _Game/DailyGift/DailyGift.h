#pragma once
// The daily-gift popup of the home screen and its top bar. ViewController opens the popup by itself (forced) while
// the first free gift of the day waits, the automatic showing is on and no hint-reward popup is up: at the scene's
// start, when the hint-reward popup closes and at every state change of the rules while the popup is neither open nor
// being built (a change raised during the build counts as open, so the popup never opens twice); the side button
// opens it on demand while something is left to claim; the admin signal opens it whatever the rules say.
//
// Stage A (an unclaimed first free gift) shows that gift with one claim button and cannot be closed. Its claim grants
// the gift ("daily_gift_regular", "reward_index"), schedules the next-day reminder and crossfades to stage B, or, when
// the configuration shows no stage B, closes the popup and grants CoinRewardGrantDelay seconds later (a grant the
// scene's end drops: the gift stays due). Stage B is the window of today's unclaimed entries, only the top row
// claimable: free at once, rewarded after a rewarded ad through RewardedAdGate ("daily_gift"); the countdown to local
// midnight closes the popup when it ends. The coin bar closes the popup without giving back the home interface and
// opens the coin offer, whose closing reopens the popup with its tint at once.
//
// The window holds unclaimed entries only, so a day whose free entry follows rewarded entries never brings the claimed
// free entry to the top as a row that cannot be claimed. While open the popup is listed as DailyGift and hides the
// home interface under MainMenuAnimationGate's plain flag (the one the coin offer hands back).
//
// Lifetime: the delayed grant is killed at Dismiss; ad outcomes and view callbacks hold a weak token of this
// controller, expired at Dismiss: an ad that succeeds after the popup closed grants without animation, one that ends
// after the scene is gone grants nothing (the rules that record the claim are gone with it) and is logged. Main
// thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Callback.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextInitializer.h"
#include "Quillon/ServiceLocator/FunctionInstaller.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lazy.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "Quillon/Views/ViewSourceRegistration.h"
#include "_Game/AnimationConstants/DailyGiftMainMenuFadeAnimationConstants.h"
#include "_Game/DailyGift/DailyGiftViews.h"
#include "_Game/DailyGift/NotificationScheduler.h"
#include "_Game/Economy/DailyGift/Controller.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"
#include "_Game/GameplayContracts/EconomyContracts/ICoinOfferOpener.h"
#include "_Game/GameplayContracts/EconomyContracts/IDailyGiftOpener.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Utilities/SafeAreaLimiter.h"

namespace Lexaline::Economy::DailyGift {

namespace SafeArea {

class ViewController : public Kovrin::Quillon::View::ViewController<IView>, public Utilities::ISafeAreaTopLimited {
public:
    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    bool IsTopPushLimited() const override { return true; }

    void Build() override;
    void SetCoinBalance(int amount);
    void SetTopElementsVisible(bool visible);
    void PlayTopElementsFadeIn(float startDelay, Engine::Callback<void()> onCoinBarVisible);
    void SetEscapeEnabled(bool enabled);

    Engine::Notification<> OnCloseRequested;
    Engine::Notification<> OnCoinBarRequested;

private:
    void OnViewClosing();
    void RaiseCloseRequested() { OnCloseRequested.Invoke(); }
    void RaiseCoinBarRequested() { OnCoinBarRequested.Invoke(); }
};

}  // namespace SafeArea

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public GameplayContracts::Economy::IDailyGiftOpener,
                       public IDailyGiftTimeProvider,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* ANALYTICS_REGULAR_REASON = "daily_gift_regular";
    static constexpr const char* ANALYTICS_REWARDED_REASON = "daily_gift_rewarded";
    static constexpr const char* AD_REASON = "daily_gift";
    static constexpr const char* COIN_CURRENCY_NAME = "coin";
    static constexpr const char* HINT_CURRENCY_NAME = "hint";
    static constexpr const char* ANALYTICS_REWARD_INDEX_KEY = "reward_index";
    static constexpr const char* COIN_NAME_LOCALIZATION_KEY = "lexaline_currency_coin_name";
    static constexpr const char* HINT_NAME_LOCALIZATION_KEY = "lexaline_hint_name";
    // Stage A greeting keys by day segment (morning, noon, evening, night).
    static constexpr const char* STAGE_A_TITLE_KEYS[4] = {
        "lexaline_daily_gift_stage_a_morning_title", "lexaline_daily_gift_stage_a_noon_title",
        "lexaline_daily_gift_stage_a_evening_title", "lexaline_daily_gift_stage_a_night_title"};
    static constexpr const char* STAGE_A_DESCRIPTION_KEYS[4] = {
        "lexaline_daily_gift_stage_a_morning_description", "lexaline_daily_gift_stage_a_noon_description",
        "lexaline_daily_gift_stage_a_evening_description", "lexaline_daily_gift_stage_a_night_description"};

    ViewController() = default;
    ~ViewController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_controller);
        in(_notificationScheduler);
        in(_coinData);
        in(_hintData);
        in(_playerLevelDataProvider);
        in(_safeAreaViewController);
        in(_mainMenuFadeConstants);
        in(_coinOfferOpener);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return true; }
    bool affectedByBanner() const override { return false; }

    // IDailyGiftOpener
    bool IsAvailable() override;
    bool HasUnseenReward() override;
    void TryOpenDailyGift() override;
    void OpenDailyGift() override;
    Engine::Notification<>& OnAvailabilityChanged() override { return _onAvailabilityChanged; }
    // IDailyGiftTimeProvider
    std::string TimerText() override;
    bool IsTimerExpired() override;

    void Initialize() override;
    void Dismiss() override;
    void Build() override;

    // Registered as open (listed as DailyGift), or being built.
    bool IsPopupOpen() const { return _isPopupOpen || _isBuilding; }
    bool IsClaimInProgress() const { return _isClaimInProgress; }
    bool IsFreeClaimGrantPending() const { return _freeClaimGrantPending; }

private:
    void OnAdminForceOpen();
    void OnHintRewardClosed() { TryOpenDailyGift(); }
    void OnControllerStateChanged();
    bool IsOpenOrBusy() const { return IsPopupOpen() || isOpen(); }
    void OpenForced() { Open(true, 0); }
    void BuildWindow();
    void HandleFirstFreeClaim();
    void CloseAfterFreeClaim(int index, Controller::RewardEntry entry);
    void HandleClaim(int index);
    void OnRewardedResult(int index, int result);
    void ClaimAndAdvance(int index, const Controller::RewardEntry& entry, const char* reason);
    void GrantReward(int index, const Controller::RewardEntry& entry, const char* reason);
    // Pays the entry into the wallet or the hint data (both live for the whole run) and logs the currency change.
    static void PayReward(GameplayContracts::Coin::ICoinData* coins, GameplayContracts::Hint::IHintData* hints, int index,
                          const Controller::RewardEntry& entry, const char* reason);
    void HandleCoinBarClicked();
    void ReopenFromCoinOffer();
    void OnCoinAmountChanged();
    void HandleTimerExpired();
    void HandleCloseClicked();
    void OnViewClosing();
    void KillPendingGrant();
    // `call` bound to this controller's lifetime: it does nothing once the controller is dismissed.
    Engine::Callback<void()> Owned(const char* name, std::function<void()> call);

    Controller* _controller = nullptr;
    NotificationScheduler* _notificationScheduler = nullptr;
    GameplayContracts::Coin::ICoinData* _coinData = nullptr;
    GameplayContracts::Hint::IHintData* _hintData = nullptr;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    Kovrin::Quillon::ServiceLocator::Lazy<SafeArea::ViewController> _safeAreaViewController;
    AnimationConstants::DailyGiftMainMenuFadeAnimationConstants* _mainMenuFadeConstants = nullptr;
    Kovrin::Quillon::ServiceLocator::Lazy<GameplayContracts::Economy::ICoinOfferOpener> _coinOfferOpener;

    bool _isPopupOpen = false;
    bool _isBuilding = false;
    bool _handingOffToCoinOffer = false;
    bool _reopenInstantTint = false;
    int _stageAFreeIndex = -1;
    bool _isClaimInProgress = false;
    bool _deferCoinBarUpdate = false;
    bool _freeClaimGrantPending = false;
    bool _isSafeAreaOpen = false;
    bool _walletListening = false;
    bool _listeningToRules = false;
    Engine::Tween _coinRewardGrantTween;
    Engine::DateTime _resetTarget;
    Engine::Notification<> _onAvailabilityChanged;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _adminForceOpenFollow;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _hintRewardClosedFollow;
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

class DailyGiftInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

// Registers the view sources of the popup and its bar (IViewSource of IView and of SafeArea::IView).
class DailyGiftComponentInstaller
    : public Kovrin::Quillon::ServiceLocator::FunctionInstallerOf<Kovrin::Quillon::ServiceLocator::ComponentInstaller> {
public:
    using ViewSources = Function;
    using FunctionInstallerOf::FunctionInstallerOf;
};

// The object factories of the two view templates: each opening spawns a fresh view, despawned when it closes.
template <class TView>
class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, TView> {};
namespace SafeArea {
template <class TView>
class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, TView> {};
}  // namespace SafeArea

// The view sources of view components TView (an IView) and TSafeAreaView (a SafeArea::IView) made from templates.
template <class TView, class TSafeAreaView>
DailyGiftComponentInstaller::ViewSources ViewSourcesOf(Engine::TemplatePtr view, Engine::TemplatePtr safeAreaView) {
    return [view, safeAreaView](Kovrin::Quillon::ServiceLocator::Context& context) {
        Kovrin::Quillon::View::RegisterViewSource<ViewFactory<TView>>(context, view);
        Kovrin::Quillon::View::RegisterViewSource<SafeArea::ViewFactory<TSafeAreaView>>(context, safeAreaView);
    };
}

// The feature's child context: both installers and the given view sources, on a viewer of its own at
// `sortingOrder`. ExposeDailyGiftServices exposes IDailyGiftOpener to the scene.
inline constexpr short DailyGiftSortingOrder = 18;
Engine::TemplatePtr DailyGiftContextTemplate(const std::string& name, DailyGiftComponentInstaller::ViewSources views,
                                             std::optional<short> sortingOrder = DailyGiftSortingOrder);
void ExposeDailyGiftServices(Kovrin::Quillon::ServiceLocator::TemplateObjectContextInitializer& context);

}  // namespace Lexaline::Economy::DailyGift
