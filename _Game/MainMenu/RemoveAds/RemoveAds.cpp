/*
 * Decides whether the remove-ads offer appears at the current level and runs its popup from
 * opening to purchase result. Controller holds the level lists and the record of levels already
 * offered, and ViewController asks it once on start and again when the popup's bottom text is
 * chosen. A home-screen button opens the same popup without the level checks. What Build
 * subscribes, hides and lists is undone in OnViewClosing, and Dismiss covers an end of the scene
 * with the popup still open. The flags _listed, _isSafeAreaOpen and _listeningToPurchaser let
 * these cleanup paths overlap without undoing anything twice.
 */
#include "_Game/MainMenu/RemoveAds/RemoveAds.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Tamber/Purchasing/Purchaser.h"
#include "Tamber/Purchasing/PurchaseTypes.h"
#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Economy/EconomySupport.h"
#include "_Game/GlobalSignals/HomeSideButtons/HomeSideButtonsSignals.h"
#include "_Game/IAP/IAPProductUtility.h"
#include "_Game/MainMenu/RemoveAds/RemoveAdsView.h"
#include "_Game/MainMenuContracts/MainMenuUiCover.h"
#include "_Game/Utilities/MyLog.h"
#include "_Game/Utilities/StringUtility.h"

namespace Lexaline::MainMenu::RemoveAds {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Core::OpenedPopups;
using Core::PopupNames;
using Economy::EconomySupport;
using Kovrin::Tamber::IAP::IAPAttemptResult;
using Kovrin::Tamber::IAP::Purchaser;
using Store::IAPProductType;
using Store::IAPProductUtility;
using Utilities::MyLog;

// These objects are not read anywhere; their constructors register the types under the given names
// during static initialization.
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.MainMenu.RemoveAds.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<RemoveAdsInstaller, SL::Installer> installerType{
    "Lexaline.MainMenu.RemoveAds.RemoveAdsInstaller", "Lexaline"};
const Engine::TypeRegistrar<RemoveAdsComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.MainMenu.RemoveAds.RemoveAdsComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

bool Contains(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// ---- controller ----

void Controller::Initialize() {
    // Saved data and the local config are read first, so level questions can be answered before
    // the remote fetch has ended.
    _saveableData.Load();
    _config = OfferBar::ReadLocalConfig<Config>(CONFIG_PATH);
    EconomySupport::RunAtFetchEnd(ENGINE_CALLBACK(this, Controller, OnFetchComplete));
}

// Replaces the whole config. The automatic offer is decided once in ViewController::Initialize, so
// a later fetch changes button visibility and bottom text but does not open the popup by itself.
void Controller::OnFetchComplete() {
    _config = OfferBar::ReadRemoteConfig<Config>(Kovrin::Tamber::Core::RC::noads_offer, CONFIG_PATH);
}

void Controller::Dismiss() { EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Controller, OnFetchComplete)); }

// The button appears from the highest no-ads level onwards. With continueWithNoAds holding 5, 12
// and 20 it is hidden at 19 and visible at 20 and above. The empty check must stay ahead of
// max_element, whose result could not be dereferenced for an empty list.
bool Controller::IsRemoveAdsButtonVisible() const {
    if (Kovrin::Tamber::Core::UserData::HasNoAds()) return false;
    const std::vector<int>& noAds = _config.continueWithNoAds;
    if (noAds.empty()) return false;
    return CurrentLevel() >= *std::max_element(noAds.begin(), noAds.end());
}

bool Controller::IsNoAdsLevel(int level) const { return Contains(_config.continueWithNoAds, level); }

bool Controller::IsTargetLevel(int level) const { return IsNoAdsLevel(level) || Contains(_config.continueWithAds, level); }

// Finds the smallest entry strictly above level, or -1 if there is none; the list need not be
// sorted. For 20, 5, 12 and level 5, it takes 20 first, skips 5, then settles on 12.
int Controller::NextNoAdsLevelAfter(int level) const {
    int next = -1;
    for (int entry : _config.continueWithNoAds) {
        if (entry > level && (next < 0 || entry < next)) next = entry;
    }
    return next;
}

// ---- view controller ----

ViewController::~ViewController() { Dismiss(); }

void ViewController::Initialize() {
    // Subscribed before the checks below, because each of them returns early and the button must
    // work even when no automatic offer is due.
    _buttonClicked = SL::ScopedFollow::Event<GlobalSignals::HomeSideButtons::RemoveAdsButtonClicked>(
        this, ENGINE_CALLBACK(this, ViewController, OnRemoveAdsButtonClicked), 0);
    const int level = _controller->CurrentLevel();
    if (Kovrin::Tamber::Core::UserData::HasNoAds()) {
        MyLog::Log("[RemoveAds] User already has no ads - skipping");
        return;
    }
    if (!_controller->IsTargetLevel(level)) {
        MyLog::Log("[RemoveAds] Level " + std::to_string(level) + " is not a target level - skipping");
        return;
    }
    if (_controller->WasShownAt(level)) {
        MyLog::Log("[RemoveAds] Offer already shown at level " + std::to_string(level) + " - skipping");
        return;
    }
    MyLog::Log("[RemoveAds] Showing offer at level " + std::to_string(level));
    // Marked before opening, so a second start at this level skips the offer however the popup was
    // left.
    _controller->MarkShownAt(level);
    OpenPopup(false);
}

// Opening by button neither consults nor changes the record of shown levels, so it can be repeated
// at one level.
void ViewController::OnRemoveAdsButtonClicked() { OpenPopup(true); }

void ViewController::OpenPopup(bool isFromButton) {
    Open(true, 0);
    // Price and bottom text are set before OnOpen, so the popup does not start its opening with
    // blank texts.
    SetupPriceText();
    if (IView* shown = view()) {
        shown->SetBottomText(BottomTextFor(_controller->CurrentLevel()));
        shown->OnOpen(isFromButton);
    }
}

// Also called by the destructor, so it must bear running twice: the second pass finds the flags
// cleared. Exceptions are swallowed because one leaving a destructor would end the program.
void ViewController::Dismiss() {
    try {
        _buttonClicked.Reset();
        // Expires the weak pointers held by pending purchase callbacks, which then leave this
        // object untouched.
        _alive.reset();
        LeavePurchaser();
        // A scene that ends with the popup open never starts its closing.
        if (_listed) OpenedPopups::PopupClosed(PopupNames::RemoveAds);
        _listed = false;
    } catch (...) {
    }
}

// Anything added here needs its counterpart in OnViewClosing, or a second opening would subscribe
// the same handler again.
void ViewController::Build() {
    OpenedPopups::PopupOpened(PopupNames::RemoveAds, OpenedPopups::ObjectOf(view()));
    _listed = true;
    UI::MainMenuUiCover::Hide(this, _animationConstants->MainMenuFadeOutDuration());
    if (IView* shown = view()) {
        shown->OnPurchaseClicked().Add(ENGINE_CALLBACK(this, ViewController, OnPurchaseClickedHandler));
        shown->OnContinueClicked().Add(ENGINE_CALLBACK(this, ViewController, OnContinueClickedHandler));
    }
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    _safeAreaViewController->OnCloseRequested.Add(ENGINE_CALLBACK(this, ViewController, OnCloseClickedHandler));
    _safeAreaViewController->Open(false, 0);
    _isSafeAreaOpen = true;
    _safeAreaViewController->PlayOpenFade();
}

// Runs when closing starts, whatever caused it. The safe area may already be closed by
// CloseSafeAreaAndPopup, in which case CloseSafeArea does nothing.
void ViewController::OnViewClosing() {
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    UI::MainMenuUiCover::Show(this, _animationConstants->MainMenuFadeInDuration());
    LeavePurchaser();
    if (IView* shown = view()) {
        shown->OnPurchaseClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnPurchaseClickedHandler));
        shown->OnContinueClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnContinueClickedHandler));
    }
    _safeAreaViewController->OnCloseRequested.Remove(ENGINE_CALLBACK(this, ViewController, OnCloseClickedHandler));
    CloseSafeArea();
    OpenedPopups::PopupClosed(PopupNames::RemoveAds);
    _listed = false;
}

// Promises ad-free levels only if the current level is a no-ads level and another one follows.
// With no-ads levels 5 and 12, level 5 gives 12 - 5 = 7 and the counted text; level 12 has no
// successor, so levels stays 0 and the continue-with-ads text is used.
std::string ViewController::BottomTextFor(int level) const {
    int levels = 0;
    if (_controller->IsNoAdsLevel(level)) {
        const int next = _controller->NextNoAdsLevelAfter(level);
        if (next > 0) levels = next - level;
    }
    if (levels < 1) return Core::LocalizationController::GetLocalizedText(CONTINUE_ADS_KEY);
    std::string text = Core::LocalizationController::GetLocalizedText(CONTINUE_NO_ADS_KEY);
    const std::string count = std::to_string(levels);
    // Replaces every placeholder and resumes behind the inserted digits. A translation without a
    // placeholder passes through unchanged.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + count.size())) {
        text.replace(at, 3, count);
    }
    return Utilities::StringUtility::ApplyLevelPluralization(text, levels);
}

// ---- price ----

void ViewController::SetupPriceText() {
    const bool ready = _iapController->PurchaserInitialized();
    MyLog::Log(std::string("[RemoveAds] SetupPriceText - PurchaserInitialized: ") + TrueFalse(ready));
    if (ready) {
        ApplyPrice();
        return;
    }
    const std::string loading = Core::LocalizationController::GetLocalizedText(PRICE_LOADING_KEY);
    MyLog::Log("[RemoveAds] Purchaser not ready, showing loading text: " + loading);
    if (IView* shown = view()) shown->SetPriceText(loading);
    // The flag keeps a second opening from adding the handler twice while the purchaser is still
    // starting.
    if (!_listeningToPurchaser) {
        _iapController->OnPurchaserInitialized.Add(ENGINE_CALLBACK(this, ViewController, OnPurchaserInitializedWhileOpen));
        _listeningToPurchaser = true;
    }
}

void ViewController::ApplyPrice() {
    // The raw store string is only logged, for comparison; the popup shows the one from
    // IAPProductUtility.
    const std::string raw = Purchaser::GetProductPriceString(IAPProductUtility::GetIAPId(IAPProductType::NoAds));
    const std::string price = IAPProductUtility::GetPriceString(IAPProductType::NoAds);
    MyLog::Log("[RemoveAds] Price - raw: '" + raw + "' | after replace: '" + price +
               "' | Purchaser.Initialized: " + TrueFalse(Purchaser::Initialized()));
    if (IView* shown = view()) shown->SetPriceText(price);
}

void ViewController::OnPurchaserInitializedWhileOpen() {
    // Unsubscribes first, so the price update happens once per wait.
    LeavePurchaser();
    MyLog::Log("[RemoveAds] Purchaser initialized while popup open, updating price");
    ApplyPrice();
}

// Reached from closing, dismissal and the purchaser's own signal, so it returns at once when
// nothing is subscribed.
void ViewController::LeavePurchaser() {
    if (!_listeningToPurchaser) return;
    _listeningToPurchaser = false;
    _iapController->OnPurchaserInitialized.Remove(ENGINE_CALLBACK(this, ViewController, OnPurchaserInitializedWhileOpen));
}

// ---- answers ----

void ViewController::OnPurchaseClickedHandler() {
    // The store may answer after this object is gone. The callback holds a weak copy beside the
    // raw this and checks it before touching any member.
    std::weak_ptr<const int> alive = _alive;
    Purchaser::BuyProduct(IAPProductUtility::GetIAPId(IAPProductType::NoAds),
                          Kovrin::Tamber::IAP::AttemptCallback::Lambda([this, alive](IAPAttemptResult result) {
                              if (alive.expired()) {
                                  MyLog::Log("[RemoveAds] Purchase result after the offer was gone: " +
                                             Kovrin::Tamber::IAP::ToString(result));
                                  return;
                              }
                              OnPurchaseResult(result);
                          }));
}

// The outcomes differ only in their log line: cancelled and failed purchases close the popup just
// as a successful one does.
void ViewController::OnPurchaseResult(IAPAttemptResult result) {
    if (result == IAPAttemptResult::UserCancelled) {
        MyLog::Log("[RemoveAds] Purchase cancelled by user");
    } else if (result == IAPAttemptResult::Succeeded) {
        MyLog::Log("[RemoveAds] Purchase succeeded");
    } else {
        MyLog::Log("[RemoveAds] Purchase failed: " + Kovrin::Tamber::IAP::ToString(result));
    }
    CloseSafeAreaAndPopup();
}

void ViewController::CloseSafeAreaAndPopup() {
    CloseSafeArea();
    // The player may have closed the popup while the purchase was pending, so Close is called only
    // if it is still open.
    if (isOpen()) Close();
}

void ViewController::CloseSafeArea() {
    if (!_isSafeAreaOpen) return;
    // Cleared before Close, so a call that comes back here during closing returns at once.
    _isSafeAreaOpen = false;
    _safeAreaViewController->Close();
}

// ---- installers and the context ----

void RemoveAdsInstaller::Install(SL::Context& context) {
    // ViewController::Initialize reads the config and shown levels that Controller::Initialize
    // loads, so Controller has to be initialized first; keep it registered ahead. Both are NonLazy
    // because they must start without anyone asking for them.
    context.Register<Controller>().ToSelf().To<RemoveAdsContracts::IRemoveAdsDataProvider>().FromNew().NonLazy();
    context.Register<ViewController>().ToSelf().FromNew().NonLazy();
    context.Register<SafeArea::ViewController>().ToSelf().FromNew();
}

Engine::TemplatePtr RemoveAdsContextTemplate(const std::string& name, short sortingOrder) {
    return Coins::Parts::ChildContext(name, sortingOrder, [](Engine::GameObject& object, SL::Context& context) {
        context.AddInstaller<RemoveAdsInstaller>();
        context.ComponentInstallers().emplace_back(object.AddComponent<RemoveAdsComponentInstaller>(
            RemoveAdsViewTemplate(), OfferBar::ViewTemplate<SafeArea::Variant>()));
    });
}

// Only the data provider interface leaves this context; the controllers behind it stay internal.
void ExposeRemoveAdsServices(SL::TemplateObjectContextInitializer& context) {
    context.Expose<RemoveAdsContracts::IRemoveAdsDataProvider>();
}

}  // namespace Lexaline::MainMenu::RemoveAds
