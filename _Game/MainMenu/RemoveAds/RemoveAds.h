#pragma once
// The remove-ads offer of the home screen: a popup that sells the ad removal ("no_ads_1"), with its safe-area bar
// carrying the close button. It opens by itself when the player enters the home screen at one of the configured
// levels, at most once per level, and on demand from the remove-ads side button (RemoveAdsButtonClicked).
//
// Controller holds the two level lists (built-in resource "NoAdsOfferConfig", replaced by the remote key
// "noads_offer" when the run's fetch has ended, else at its first successful fetch; a list missing from a record is
// read as empty) and the saved record "noads_offer_data" {s: levels at which the offer opened by itself} in
// "Default". It answers IRemoveAdsDataProvider: false with the ad-free right, else true once the current level has
// reached the largest entry of continueWithNoAds.
//
// ViewController: at the scene's start it opens the popup by itself when the player has no ad-free right, the
// current level L is in one of the lists and the offer has not opened at L before; L is saved before the popup
// opens. The side button's signal opens it whatever the lists say and records nothing. While open the popup is
// listed in the popup registry, hides the home interface under its own cover (given back when it starts closing,
// so of two popups the first to close leaves the interface hidden under the other), shows the price (or the loading
// text until the purchaser initialises while it is open) and the bottom text: with n levels to the next entry of
// continueWithNoAds, "lexaline_removeads_continue_noads" with "{0}" = n ("levels" made singular for 1), else
// "lexaline_removeads_continue_ads". Every purchase result, the continue button and the bar's close request close
// the bar and the popup; results are logged by name.
//
// Lifetime: every listener joined at the build is left when the popup starts closing; the signal, the purchaser
// listener and the popup's registry entry are left at Dismiss, and a purchase result that arrives after Dismiss is
// only logged (the game's purchase service grants the right itself). Main thread.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextInitializer.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lazy.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "Tamber/Core/PurchaseResult.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/AnimationConstants/RemoveAdsAnimationConstants.h"
#include "_Game/Coins/ViewPairInstaller.h"
#include "_Game/IAP/IAPController.h"
#include "_Game/MainMenu/OfferBar/OfferBar.h"
#include "_Game/MainMenu/OfferBar/ShownLevels.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/RemoveAdsContracts/IRemoveAdsDataProvider.h"

namespace Lexaline::MainMenu::RemoveAds {

class Controller : public Kovrin::Quillon::ServiceLocator::IInitializable,
                   public Kovrin::Quillon::ServiceLocator::IDismissible,
                   public RemoveAdsContracts::IRemoveAdsDataProvider {
public:
    static constexpr const char* CONFIG_PATH = "NoAdsOfferConfig";
    static constexpr const char* SAVE_KEY = "noads_offer_data";

    struct Config {
        std::vector<int> continueWithNoAds;
        std::vector<int> continueWithAds;
        TAMBER_JSON_RECORD(Config, TAMBER_JSON_FIELD(continueWithNoAds), TAMBER_JSON_FIELD(continueWithAds))
    };

    using SaveableData = OfferBar::ShownLevelsRecord;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_playerLevelDataProvider); }

    void Initialize() override;
    void Dismiss() override;
    bool IsRemoveAdsButtonVisible() const override;

    int CurrentLevel() const { return _playerLevelDataProvider->CurrentLevelIndex(); }
    bool IsTargetLevel(int level) const;
    bool WasShownAt(int level) const { return _saveableData.Contains(level); }
    // Appends the level (once) and saves the record at once.
    void MarkShownAt(int level) { _saveableData.Mark(level); }
    // The smallest entry of continueWithNoAds above `level`; -1 when there is none.
    int NextNoAdsLevelAfter(int level) const;
    bool IsNoAdsLevel(int level) const;

    const Config& CurrentConfig() const { return _config; }
    const std::vector<int>& ShownLevels() const { return _saveableData.Levels(); }

private:
    void OnFetchComplete();

    Config _config;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    OfferBar::ShownLevels _saveableData{SAVE_KEY};
};

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& OnPurchaseClicked() = 0;
    virtual Engine::Notification<>& OnContinueClicked() = 0;
    virtual void SetPriceText(const std::string& text) = 0;
    virtual void SetBottomText(const std::string& text) = 0;
    virtual void OnOpen(bool isFromButton) = 0;
};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* PRICE_LOADING_KEY = "lexaline_removeads_price_loading";
    static constexpr const char* CONTINUE_NO_ADS_KEY = "lexaline_removeads_continue_noads";
    static constexpr const char* CONTINUE_ADS_KEY = "lexaline_removeads_continue_ads";

    ViewController() = default;
    ~ViewController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_controller);
        in(_iapController);
        in(_safeAreaViewController);
        in(_animationConstants);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return true; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override;
    void Build() override;
    void Dismiss() override;

    // The bottom text for a player at `level` under the current configuration.
    std::string BottomTextFor(int level) const;

private:
    void OnRemoveAdsButtonClicked();
    void OpenPopup(bool isFromButton);
    void SetupPriceText();
    void ApplyPrice();
    void OnPurchaserInitializedWhileOpen();
    void LeavePurchaser();
    void OnPurchaseClickedHandler();
    void OnPurchaseResult(Kovrin::Tamber::IAP::IAPAttemptResult result);
    void OnContinueClickedHandler() { CloseSafeAreaAndPopup(); }
    void OnCloseClickedHandler() { CloseSafeAreaAndPopup(); }
    void CloseSafeAreaAndPopup();
    void CloseSafeArea();
    void OnViewClosing();

    Controller* _controller = nullptr;
    Store::IAPController* _iapController = nullptr;
    Kovrin::Quillon::ServiceLocator::Lazy<SafeArea::ViewController> _safeAreaViewController;
    AnimationConstants::RemoveAdsAnimationConstants* _animationConstants = nullptr;

    bool _isSafeAreaOpen = false;
    bool _listeningToPurchaser = false;
    bool _listed = false;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _buttonClicked;
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

class RemoveAdsInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class ViewFactory;  // RemoveAdsView.h

// Made with the popup's view template and its safe-area bar's.
class RemoveAdsComponentInstaller : public Coins::Parts::ViewPairInstaller<ViewFactory, SafeArea::ViewFactory> {
public:
    using ViewPairInstaller::ViewPairInstaller;
};

// The home row: both installers with the shipped views on a viewer of its own at `sortingOrder` (above the home
// interface). ExposeRemoveAdsServices exposes IRemoveAdsDataProvider to the scene.
inline constexpr short RemoveAdsSortingOrder = 22;
Engine::TemplatePtr RemoveAdsContextTemplate(const std::string& name, short sortingOrder = RemoveAdsSortingOrder);
void ExposeRemoveAdsServices(Kovrin::Quillon::ServiceLocator::TemplateObjectContextInitializer& context);

}  // namespace Lexaline::MainMenu::RemoveAds
