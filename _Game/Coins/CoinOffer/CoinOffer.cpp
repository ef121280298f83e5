/*
 * Runs the coin shop popup and the separate safe-area bar that carries its balance and close
 * button. An opening call first stores the context and what is to follow the close; Build then
 * hides the main menu, opens the bar, joins the wallet and fills in the prices. OnViewClosing
 * undoes that set-up, and Dismiss covers a controller that goes away while the popup is still
 * open. Purchase results come back through callbacks that check whether the controller still
 * exists. Flags record what is currently joined or open, so the different ways of closing do not
 * undo the same thing twice.
 */
#include "_Game/Coins/CoinOffer/CoinOffer.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Coins/CoinOffer/CoinOfferView.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/GameplayContracts/EconomyContracts/InsufficientCoinsForHint.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"

namespace Lexaline::Economy::CoinOffer {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Core::MainMenuAnimationGate;
using Core::OpenedPopups;
using Core::PopupNames;
using Kovrin::Tamber::IAP::IAPAttemptResult;
using Kovrin::Tamber::IAP::Purchaser;
using Store::IAPProductType;
using Store::IAPProductUtility;

const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.Economy.CoinOffer.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<SafeArea::View, Engine::Component> safeAreaViewType{
    "Lexaline.Economy.CoinOffer.SafeArea.View", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<CoinOfferInstaller, SL::Installer> installerType{
    "Lexaline.Economy.CoinOffer.CoinOfferInstaller", "Lexaline"};
const Engine::TypeRegistrar<CoinOfferComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.Economy.CoinOffer.CoinOfferComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

// Used for the log lines. The switch has no default, so a value outside the enum also leaves it
// and gives "None".
std::string NameOf(IAPProductType type) {
    switch (type) {
        case IAPProductType::NoAds: return "NoAds";
        case IAPProductType::CoinPackSmall: return "CoinPackSmall";
        case IAPProductType::CoinPackMedium: return "CoinPackMedium";
        case IAPProductType::CoinPackLarge: return "CoinPackLarge";
        case IAPProductType::CoinPackMega: return "CoinPackMega";
        case IAPProductType::None: break;
    }
    return "None";
}

}  // namespace

// ---- safe-area bar ----

namespace SafeArea {

void ViewController::Build() {
    if (IView* shown = view()) shown->OnCloseClicked().Add(ENGINE_CALLBACK(this, ViewController, RaiseCloseRequested));
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    Utilities::SafeAreaLimiter::TryApplyTopLimit(this, view());
}

// Takes off both listeners that Build added, including the one that called this method, so that a
// later Build starts from none.
void ViewController::OnViewClosing() {
    if (IView* shown = view()) shown->OnCloseClicked().Remove(ENGINE_CALLBACK(this, ViewController, RaiseCloseRequested));
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
}

void ViewController::SetCoinBalance(int amount) {
    if (IView* shown = view()) shown->SetCoinBalance(amount);
}

void ViewController::PlayOpenFade() {
    if (IView* shown = view()) shown->PlayOpenFade();
}

}  // namespace SafeArea

// ---- popup ----

ViewController::~ViewController() { Dismiss(); }

// This subscription is not tied to the popup being open: it lasts until Dismiss, because the event
// itself is what opens the shop.
void ViewController::Initialize() {
    _insufficientCoins = SL::ScopedFollow::Event<GameplayContracts::Economy::InsufficientCoinsForHint>(
        this, ENGINE_CALLBACK(this, ViewController, OnInsufficientCoinsForHint), 0);
}

void ViewController::Dismiss() {
    // The destructor calls this, and an exception leaving a destructor would end the program, so
    // whatever is thrown is dropped here.
    try {
        _insufficientCoins.Reset();
        // From this point a purchase result that is still on its way finds its token expired and
        // is merely logged.
        _alive.reset();
        if (_listeningToPurchaser && _iap) {
            _iap->OnPurchaserInitialized.Remove(ENGINE_CALLBACK(this, ViewController, OnPurchaserInitialized));
        }
        _listeningToPurchaser = false;
        // A scene that ends with the popup open never starts its closing: what the build joined is left here.
        LeaveWallet();
        if (isOpen()) OpenedPopups::PopupClosed(PopupNames::CoinOffer);
    } catch (...) {
    }
}

// Reached from both OnViewClosing and Dismiss; the flag turns the second call into a no-op. The
// erase works by equality, so the callback built here has to match the one SetupCoinBalance
// pushed: same object, same method.
void ViewController::LeaveWallet() {
    if (!_walletListening) return;
    _walletListening = false;
    std::erase(_coinData->CoinAmountChanged(), ENGINE_CALLBACK(this, ViewController, OnCoinAmountChanged));
}

// All three values are set before Open because Build passes the context, and whether a return
// action exists, on to the view. The return action and the rewarded popup exclude each other: this
// entry clears the flag for the rewarded popup, while the hint event clears the return action.
void ViewController::OpenCoinOffer(GameplayContracts::Economy::CoinOfferContext context,
                                   Engine::Callback<void()> onCloseReturn) {
    _context = context;
    _openInGameRewardedOnClose = false;
    _reopenOnClose = std::move(onCloseReturn);
    Open(true, 0);
}

// The way in when coins run short for a hint. There is nothing to return to, so a close by the
// player leads on to the rewarded popup instead.
void ViewController::OnInsufficientCoinsForHint() {
    _context = GameplayContracts::Economy::CoinOfferContext::Gameplay;
    _openInGameRewardedOnClose = true;
    _reopenOnClose = {};
    Open(true, 0);
}

void ViewController::Build() {
    OpenedPopups::PopupOpened(PopupNames::CoinOffer, OpenedPopups::ObjectOf(view()));
    MainMenuAnimationGate::SetIsUiHidden(true);
    GlobalSignals::MainMenu::HideMainMenuUi hide;
    hide.Duration = _constants->MainMenuFadeOutDuration();
    SL::ContextExtensions::SendEvent<GlobalSignals::MainMenu::HideMainMenuUi>(this, hide);

    IView* shown = view();
    if (shown) {
        shown->OnCoinPackPurchaseClicked().Add(ENGINE_CALLBACK(this, ViewController, OnCoinPackPurchaseClickedHandler));
        shown->OnNoAdsPurchaseClicked().Add(ENGINE_CALLBACK(this, ViewController, OnNoAdsPurchaseClickedHandler));
    }
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    _safeArea->OnCloseRequested.Add(ENGINE_CALLBACK(this, ViewController, OnCloseClickedHandler));

    _safeArea->Open(false, 0);
    // Set by hand right after opening: balance updates are passed on only while it is true, and
    // both closing paths use it to close the bar once.
    _isSafeAreaOpen = true;
    _safeArea->PlayOpenFade();
    SetupCoinBalance();
    SetupPrices();
    if (shown) {
        shown->SetNoAdsVisible(!Kovrin::Tamber::Core::UserData::HasNoAds());
        // The second argument is true when no return action waits, for example after the hint
        // event, and false when OpenCoinOffer was given a callback.
        shown->OnOpen(_context, !static_cast<bool>(_reopenOnClose));
    }
}

void ViewController::OnViewClosing() {
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    // The suppress flag is tested first, so a close that hands over to a return action does not
    // even ask the gate to show the menu. Otherwise the event goes out only if the gate agrees.
    if (!_suppressHudRestoreOnClose && MainMenuAnimationGate::ShowUi(nullptr)) {
        GlobalSignals::MainMenu::ShowMainMenuUi show;
        show.Duration = _constants->MainMenuFadeInDuration();
        SL::ContextExtensions::SendEvent<GlobalSignals::MainMenu::ShowMainMenuUi>(this, show);
    }
    // Both values hold for one opening only. Since the return action is dropped here,
    // OnCloseClickedHandler has to take it out before it closes.
    _reopenOnClose = {};
    _suppressHudRestoreOnClose = false;
    if (_listeningToPurchaser) {
        _iap->OnPurchaserInitialized.Remove(ENGINE_CALLBACK(this, ViewController, OnPurchaserInitialized));
        _listeningToPurchaser = false;
    }
    if (IView* shown = view()) {
        shown->OnCoinPackPurchaseClicked().Remove(
            ENGINE_CALLBACK(this, ViewController, OnCoinPackPurchaseClickedHandler));
        shown->OnNoAdsPurchaseClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnNoAdsPurchaseClickedHandler));
    }
    _safeArea->OnCloseRequested.Remove(ENGINE_CALLBACK(this, ViewController, OnCloseClickedHandler));
    // Already false when the close came through CloseSafeAreaAndPopup; still true when the popup's
    // closing was started some other way, and then the bar is closed here.
    if (_isSafeAreaOpen) {
        _isSafeAreaOpen = false;
        _safeArea->Close();
    }
    LeaveWallet();
    OpenedPopups::PopupClosed(PopupNames::CoinOffer);
}

void ViewController::SetupCoinBalance() {
    _safeArea->SetCoinBalance(_coinData->CoinAmount());
    // The balance is refreshed on every call, but the listener is added once; a second entry would
    // update the bar twice per change.
    if (_walletListening) return;
    _walletListening = true;
    _coinData->CoinAmountChanged().push_back(ENGINE_CALLBACK(this, ViewController, OnCoinAmountChanged));
}

void ViewController::OnCoinAmountChanged() {
    if (_isSafeAreaOpen) _safeArea->SetCoinBalance(_coinData->CoinAmount());
}

// With the purchaser ready, the real prices go in at once. Until then all five price labels show
// the loading text, and a listener swaps in the prices later. The flag keeps that listener single
// and tells OnViewClosing and Dismiss whether there is one to remove.
void ViewController::SetupPrices() {
    if (_iap->PurchaserInitialized()) {
        ApplyPrices();
        return;
    }
    const std::string loading = Core::LocalizationController::GetLocalizedText(PRICE_LOADING_KEY);
    if (IView* shown = view()) {
        shown->SetCoinPackPrices(loading, loading, loading, loading);
        shown->SetNoAdsPrice(loading);
    }
    if (!_listeningToPurchaser) {
        _iap->OnPurchaserInitialized.Add(ENGINE_CALLBACK(this, ViewController, OnPurchaserInitialized));
        _listeningToPurchaser = true;
    }
}

void ViewController::OnPurchaserInitialized() {
    // Good for one call: it removes itself and clears the flag, so the closing does not try to
    // remove it again.
    _iap->OnPurchaserInitialized.Remove(ENGINE_CALLBACK(this, ViewController, OnPurchaserInitialized));
    _listeningToPurchaser = false;
    ApplyPrices();
}

void ViewController::ApplyPrices() {
    IView* shown = view();
    if (!shown) return;
    shown->SetCoinPackPrices(IAPProductUtility::GetPriceString(IAPProductType::CoinPackSmall),
                             IAPProductUtility::GetPriceString(IAPProductType::CoinPackMedium),
                             IAPProductUtility::GetPriceString(IAPProductType::CoinPackLarge),
                             IAPProductUtility::GetPriceString(IAPProductType::CoinPackMega));
    shown->SetNoAdsPrice(IAPProductUtility::GetPriceString(IAPProductType::NoAds));
}

// Wraps a result handler that captures the bare controller pointer, since a purchase can finish
// after the controller is gone. The wrapper holds a weak copy of the token and calls the handler
// only while the token lives. The text pointer is stored as it is, so pass a string literal or
// something else that outlives the purchase.
template <class Handle>
Kovrin::Tamber::IAP::AttemptCallback ViewController::Guarded(const char* what, Handle handle) {
    std::weak_ptr<const int> alive = _alive;
    return Kovrin::Tamber::IAP::AttemptCallback::Lambda([alive, what, handle](IAPAttemptResult result) {
        if (alive.expired()) {
            Engine::Debug::Log(std::string("[CoinOffer] ") + what + " result after the shop was gone: " +
                               Kovrin::Tamber::IAP::ToString(result));
            return;
        }
        handle(result);
    });
}

void ViewController::OnCoinPackPurchaseClickedHandler(IAPProductType productType) {
    Engine::Debug::Log("[CoinOffer] Purchasing: " + NameOf(productType));
    Purchaser::BuyProduct(IAPProductUtility::GetIAPId(productType),
                          Guarded("Purchase", [this, productType](IAPAttemptResult result) {
                              OnCoinPackResult(productType, result);
                          }));
}

// Only a success closes the shop. After a cancelled or failed purchase the popup, its return
// action and the rewarded flag stay as they were, so the player can try again.
void ViewController::OnCoinPackResult(IAPProductType productType, IAPAttemptResult result) {
    const std::string name = NameOf(productType);
    if (result == IAPAttemptResult::Succeeded) {
        Engine::Debug::Log("[CoinOffer] Purchase succeeded: " + name);
        // This closing is not the player's: neither the return action nor the explainer runs.
        _reopenOnClose = {};
        _openInGameRewardedOnClose = false;
        CloseSafeAreaAndPopup();
    } else if (result == IAPAttemptResult::UserCancelled) {
        Engine::Debug::Log("[CoinOffer] Purchase cancelled: " + name);
    } else {
        Engine::Debug::Log("[CoinOffer] Purchase failed: " + name + " result: " + Kovrin::Tamber::IAP::ToString(result));
    }
}

void ViewController::OnNoAdsPurchaseClickedHandler() {
    Engine::Debug::Log("[CoinOffer] Purchasing No Ads");
    Purchaser::BuyProduct(IAPProductUtility::GetIAPId(IAPProductType::NoAds),
                          Guarded("No Ads purchase", [this](IAPAttemptResult result) { OnNoAdsResult(result); }));
}

// Unlike a coin pack, a success here keeps the shop open and just hides the No Ads offer. Later
// openings hide it through the HasNoAds check in Build.
void ViewController::OnNoAdsResult(IAPAttemptResult result) {
    if (result == IAPAttemptResult::Succeeded) {
        Engine::Debug::Log("[CoinOffer] No Ads purchase succeeded");
        if (IView* shown = view()) shown->SetNoAdsVisible(false);
    } else if (result == IAPAttemptResult::UserCancelled) {
        Engine::Debug::Log("[CoinOffer] No Ads purchase cancelled");
    } else {
        Engine::Debug::Log("[CoinOffer] No Ads purchase failed: " + Kovrin::Tamber::IAP::ToString(result));
    }
}

void ViewController::OnCloseClickedHandler() {
    if (_reopenOnClose) {
        // Moved to a local because the closing below runs OnViewClosing, which empties the member;
        // calling the member afterwards would find nothing.
        Engine::Callback<void()> returnAction = std::move(_reopenOnClose);
        _reopenOnClose = {};
        // Has to be set before the close, since OnViewClosing reads it to decide whether the main
        // menu comes back.
        _suppressHudRestoreOnClose = true;
        if (IView* shown = view()) shown->HideTintInstant();
        CloseSafeAreaAndPopup();
        // Runs last, when this popup has been told to close and its own state no longer matters to
        // the action.
        returnAction();
        return;
    }
    CloseSafeAreaAndPopup();
    if (_openInGameRewardedOnClose) {
        if (auto* opener = _inGameRewarded.GetValue(false)) opener->OpenPopup();
    }
    _openInGameRewardedOnClose = false;
}

// The flag is cleared before the bar closes, so when Close leads to OnViewClosing the bar is not
// closed a second time. The isOpen check lets this be called on a popup that is already closed.
void ViewController::CloseSafeAreaAndPopup() {
    if (_isSafeAreaOpen) {
        _isSafeAreaOpen = false;
        _safeArea->Close();
    }
    if (isOpen()) Close();
}

// ---- installers and the context ----

void CoinOfferInstaller::Install(SL::Context& context) {
    // One controller serves both as itself and as the opener interface. NonLazy creates it without
    // anyone asking for it, which it needs in order to hear the hint event before the shop was
    // ever opened.
    context.Register<ViewController>().ToSelf().To<GameplayContracts::Economy::ICoinOfferOpener>().FromNew().NonLazy();
    context.Register<SafeArea::ViewController>().ToSelf().FromNew();
}

// Builds the child context that holds the shop: the installer brings the two controllers, and the
// component installer, added to the same object, is given the templates of the popup and bar
// views.
Engine::TemplatePtr CoinOfferContextTemplate(const std::string& name, std::optional<short> sortingOrder) {
    return Coins::Parts::ChildContext(name, sortingOrder, [](Engine::GameObject& object, SL::Context& context) {
        context.AddInstaller<CoinOfferInstaller>();
        context.ComponentInstallers().emplace_back(
            object.AddComponent<CoinOfferComponentInstaller>(CoinOfferViewTemplate(), CoinOfferSafeAreaViewTemplate()));
    });
}

void ExposeCoinOfferServices(SL::TemplateObjectContextInitializer& context) {
    // Code outside the child context gets the opener interface alone, not the controller or the
    // bar.
    context.Expose<GameplayContracts::Economy::ICoinOfferOpener>();
}

}  // namespace Lexaline::Economy::CoinOffer
