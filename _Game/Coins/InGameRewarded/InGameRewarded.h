#pragma once
// Free coins for a rewarded ad during a level: a side button of the gameplay screen, and a small explainer popup the
// first time (also opened by the coin offer through IInGameRewardedOpener).
//
// Controller holds the configuration (built-in resource "InGameRewardedConfig", replaced by the remote key
// "in_game_rewarded_config" when the run's fetch has ended and at every later successful fetch) and the saved record
// "in_game_rewarded_data" {hasSeenPopup} in "Default". coinAmount is clamped to [0, MAX_COIN_AMOUNT]; a value out of
// that range is logged and the nearest bound used. The admin signal InGameRewardedAdminReset clears the seen flag.
//
// ViewController: when the player is eligible at the scene's start (enabled and current level index >= minLevel) it
// follows LevelCompleted (order 4, the view fades away) and the entry-animation replay, joins the two persistent
// rewarded-or-interstitial ad lists (loaded, dismissed) and opens itself. While open the side button is shown exactly
// when a rewarded ad is ready. A tap shows the ad once the explainer was seen; the first tap marks it seen (saved at
// once) and opens the explainer. A completed ad adds coinAmount to the wallet and logs the "in_game_rewarded"
// currency event with the new balance.
//
// Lifetime: the ad lists are left and the signals unfollowed at Dismiss (RAII members, also on destruction). An ad
// result that arrives after the controller was dismissed still grants its coins (the wallet is a project service
// that outlives the scene) but touches neither the controller nor its view. Main thread.

#include <memory>
#include <optional>
#include <string>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextInitializer.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/AnimationConstants/GameplaySideButtonsEntryAnimationConstants.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"
#include "_Game/GameplayContracts/EconomyContracts/IInGameRewardedOpener.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Economy::InGameRewarded {

class Controller : public Kovrin::Quillon::ServiceLocator::IInitializable,
                   public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* CONFIG_PATH = "InGameRewardedConfig";
    static constexpr const char* SAVE_KEY = "in_game_rewarded_data";
    static constexpr int MAX_COIN_AMOUNT = 10000;

    struct Config {
        bool enabled = true;
        int minLevel = 5;
        int coinAmount = 80;
        bool badgeVisible = false;
        TAMBER_JSON_RECORD(Config, TAMBER_JSON_FIELD(enabled), TAMBER_JSON_FIELD(minLevel),
                           TAMBER_JSON_FIELD(coinAmount), TAMBER_JSON_FIELD(badgeVisible))
    };

    struct SaveableData {
        bool hasSeenPopup = false;
        TAMBER_JSON_RECORD(SaveableData, TAMBER_JSON_FIELD(hasSeenPopup))
    };

    void Initialize() override;
    void Dismiss() override;

    bool IsEnabled() const { return _config.enabled; }
    int MinLevel() const { return _config.minLevel; }
    int RewardedCoinAmount() const { return _config.coinAmount; }
    bool IsBadgeVisible() const { return _config.badgeVisible; }
    bool HasSeenPopup() const { return _saveableData.hasSeenPopup; }
    bool IsEligible(int currentLevel) const { return _config.enabled && currentLevel >= _config.minLevel; }
    void MarkPopupSeen();
    void AdminResetPopupSeen();

    void ReadConfig();
    void OnRemoteConfigFetched();

private:
    void SetConfig(Config config);
    void Save() const;

    Config _config;
    SaveableData _saveableData;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _adminReset;
};

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& OnWatchAdClicked() = 0;
    virtual Engine::Notification<>& OnCloseClicked() = 0;
    virtual Engine::Notification<>& OnButtonClicked() = 0;
    virtual void SetRewardAmount(const std::string& popupText) = 0;
    virtual void SetBadgeVisible(bool visible) = 0;
    virtual void SetButtonVisible(bool visible) = 0;
    virtual void ShowPopup() = 0;
    virtual void HidePopup() = 0;
    virtual void PlayPopupFadeOut(std::function<void()> onComplete) = 0;
    virtual void OnOpen() = 0;
    virtual void Disappear() = 0;
    virtual void PlayEntryAnimation(const AnimationConstants::GameplaySideButtonsEntryAnimationConstants& constants) = 0;
};

// Joins the two persistent rewarded-or-interstitial ad lists for its lifetime.
class PersistentAdListeners {
public:
    PersistentAdListeners(Engine::Callback<void(float)> loaded, Engine::Callback<void()> dismissed);
    ~PersistentAdListeners();
    PersistentAdListeners(const PersistentAdListeners&) = delete;
    PersistentAdListeners& operator=(const PersistentAdListeners&) = delete;

private:
    Engine::Callback<void(float)> _loaded;
    Engine::Callback<void()> _dismissed;
};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public GameplayContracts::Economy::IInGameRewardedOpener,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* AD_REASON = "in_game_rewarded";
    static constexpr const char* NOT_READY_MESSAGE = "[InGameRewarded] Rewarded video not ready";
    static constexpr const char* COIN_NAME_KEY = "lexaline_currency_coin_name";

    ViewController() = default;
    ~ViewController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_controller);
        in(_coinData);
        in(_levels);
        in.Optional(_entryConstants);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return true; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override;
    void Build() override;
    void Dismiss() override;
    void OpenPopup() override;

    bool IsPopupOpen() const { return _popupOpen; }

private:
    void OnViewClosing();
    void UpdateButtonVisibility();
    void OnButtonClickedHandler();
    void OnWatchAdClickedHandler();
    void ClosePopup();
    void ShowRewardedAd();
    void OnAdResult(int result);
    void OnAdLoaded(float) { UpdateButtonVisibility(); }
    void OnAdDismissed() { UpdateButtonVisibility(); }
    void OnLevelCompleted();
    void OnReplayEntryAnimations();
    void PlayEntryAnimation();
    void AfterPopupFadedOut();

    Controller* _controller = nullptr;
    GameplayContracts::Coin::ICoinData* _coinData = nullptr;
    Player::IPlayerLevelDataProvider* _levels = nullptr;
    AnimationConstants::GameplaySideButtonsEntryAnimationConstants* _entryConstants = nullptr;
    bool _popupOpen = false;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _levelCompleted, _replayEntry;
    std::unique_ptr<PersistentAdListeners> _adListeners;
    // Expires at Dismiss: late ad results and fades check it before they reach this controller.
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

class InGameRewardedInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class InGameRewardedComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    InGameRewardedComponentInstaller() = default;
    explicit InGameRewardedComponentInstaller(Engine::TemplatePtr view) : _view(std::move(view)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

private:
    Engine::TemplatePtr _view;
};

// The feature's child context for a scene: both installers with the shipped view, on a viewer of its own at
// `sortingOrder` when one is given. ExposeInGameRewardedServices exposes the opener to the scene.
inline constexpr short InGameRewardedSortingOrder = 15;
Engine::TemplatePtr InGameRewardedContextTemplate(const std::string& name,
                                                  std::optional<short> sortingOrder = InGameRewardedSortingOrder);
void ExposeInGameRewardedServices(Kovrin::Quillon::ServiceLocator::TemplateObjectContextInitializer& context);

}  // namespace Lexaline::Economy::InGameRewarded
