#pragma once
// The coin offer: the game's shop popup (four coin packs and the ad removal) with a safe-area bar above it (the
// balance and a close button). Each scene composes one coin-offer child context and exposes its ICoinOfferOpener.
//
// ViewController opens the popup on OpenCoinOffer(context, onCloseReturn) and, in a scene that registers it, on
// InsufficientCoinsForHint (closing by the player then opens the in-game rewarded explainer). While open it lists
// CoinOffer in the popup registry, hides the home interface (MainMenuAnimationGate's plain flag and HideMainMenuUi),
// shows the bar with the balance counting up to every change, the prices (or the loading text until the purchaser
// initialises, then the prices without a reopen) and the ad-removal row only for a player without the no-ads right.
// A pack bought closes the popup (no return action, no explainer, the home interface back); the ad removal bought
// hides its row and keeps the popup. Closing by the player with a return action hands the home interface over to it
// (the flag stays set, the tint goes at once) and runs it after the close.
//
// Lifetime: every listener joined at the build (wallet, purchaser initialisation, the view's lists, the bar) is left
// when the popup starts closing; the signal is unfollowed at Dismiss. A purchase result that arrives after the
// controller was dismissed is only logged (the coins and the no-ads right were already granted by the game's
// purchase service), and one that arrives after the popup closed touches no view. Main thread.

#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Callback.h"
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
#include "Tamber/Purchasing/Purchaser.h"
#include "_Game/AnimationConstants/CoinOfferAnimationConstants.h"
#include "_Game/Coins/ViewPairInstaller.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"
#include "_Game/GameplayContracts/EconomyContracts/ICoinOfferOpener.h"
#include "_Game/GameplayContracts/EconomyContracts/IInGameRewardedOpener.h"
#include "_Game/IAP/IAPController.h"
#include "_Game/IAP/IAPProductUtility.h"
#include "_Game/Utilities/SafeAreaLimiter.h"

namespace Lexaline::Economy::CoinOffer {

namespace SafeArea {

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& OnCloseClicked() = 0;
    virtual void SetCoinBalance(int amount) = 0;
    virtual void PlayOpenFade() = 0;
};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>, public Utilities::ISafeAreaTopLimited {
public:
    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    bool IsTopPushLimited() const override { return true; }

    void Build() override;
    void SetCoinBalance(int amount);
    void PlayOpenFade();

    Engine::Notification<> OnCloseRequested;

private:
    void OnViewClosing();
    void RaiseCloseRequested() { OnCloseRequested.Invoke(); }
};

}  // namespace SafeArea

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<Store::IAPProductType>& OnCoinPackPurchaseClicked() = 0;
    virtual Engine::Notification<>& OnNoAdsPurchaseClicked() = 0;
    virtual void SetCoinPackPrices(const std::string& smallPrice, const std::string& mediumPrice,
                                   const std::string& largePrice, const std::string& megaPrice) = 0;
    virtual void SetNoAdsPrice(const std::string& price) = 0;
    virtual void SetNoAdsVisible(bool visible) = 0;
    virtual void OnOpen(GameplayContracts::Economy::CoinOfferContext context, bool playTintFade) = 0;
    virtual void HideTintInstant() = 0;
};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public GameplayContracts::Economy::ICoinOfferOpener,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* PRICE_LOADING_KEY = "lexaline_coin_offer_price_loading";

    ViewController() = default;
    ~ViewController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_iap);
        in(_inGameRewarded);
        in(_coinData);
        in(_safeArea);
        in(_constants);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return true; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override;
    void Build() override;
    void Dismiss() override;
    void OpenCoinOffer(GameplayContracts::Economy::CoinOfferContext context,
                       Engine::Callback<void()> onCloseReturn) override;

    GameplayContracts::Economy::CoinOfferContext Context() const { return _context; }

private:
    void OnInsufficientCoinsForHint();
    void OnViewClosing();
    void SetupCoinBalance();
    void OnCoinAmountChanged();
    void SetupPrices();
    void ApplyPrices();
    void OnPurchaserInitialized();
    void OnCoinPackPurchaseClickedHandler(Store::IAPProductType productType);
    void OnNoAdsPurchaseClickedHandler();
    void OnCoinPackResult(Store::IAPProductType productType, Kovrin::Tamber::IAP::IAPAttemptResult result);
    void OnNoAdsResult(Kovrin::Tamber::IAP::IAPAttemptResult result);
    void OnCloseClickedHandler();
    void CloseSafeAreaAndPopup();
    void LeaveWallet();
    // A purchase callback that reaches `handle` only while this controller lives.
    template <class Handle>
    Kovrin::Tamber::IAP::AttemptCallback Guarded(const char* what, Handle handle);

    Store::IAPController* _iap = nullptr;
    Kovrin::Quillon::ServiceLocator::Lazy<GameplayContracts::Economy::IInGameRewardedOpener> _inGameRewarded;
    GameplayContracts::Coin::ICoinData* _coinData = nullptr;
    Kovrin::Quillon::ServiceLocator::Lazy<SafeArea::ViewController> _safeArea;
    AnimationConstants::CoinOfferAnimationConstants* _constants = nullptr;

    GameplayContracts::Economy::CoinOfferContext _context = GameplayContracts::Economy::CoinOfferContext::MainMenu;
    bool _openInGameRewardedOnClose = false;
    Engine::Callback<void()> _reopenOnClose;
    bool _suppressHudRestoreOnClose = false;
    bool _isSafeAreaOpen = false;
    bool _listeningToPurchaser = false;
    bool _walletListening = false;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _insufficientCoins;
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

class CoinOfferInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class ViewFactory;  // CoinOfferView.h
namespace SafeArea {
class ViewFactory;  // CoinOfferView.h
}

// Made with the popup's view template and its safe-area bar's.
class CoinOfferComponentInstaller : public Coins::Parts::ViewPairInstaller<ViewFactory, SafeArea::ViewFactory> {
public:
    using ViewPairInstaller::ViewPairInstaller;
};

// The feature's child context for a scene: both installers with the shipped views, on a viewer of its own at
// `sortingOrder` when one is given. ExposeCoinOfferServices exposes the opener to the scene.
inline constexpr short CoinOfferSortingOrder = 20;
Engine::TemplatePtr CoinOfferContextTemplate(const std::string& name,
                                             std::optional<short> sortingOrder = CoinOfferSortingOrder);
void ExposeCoinOfferServices(Kovrin::Quillon::ServiceLocator::TemplateObjectContextInitializer& context);

}  // namespace Lexaline::Economy::CoinOffer
