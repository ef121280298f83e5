/*
 * Drives in-app purchases between the purchaser base class and a store service. Start obtains the
 * service and waits for its set-up off the main thread, InitPurchasing then hands over the
 * registered products, and OnInitialized receives the store controller that buying and ownership
 * queries need. Work that differs by platform, restoring and subscription checks, goes to a part
 * found by name through a locator. Delayed callbacks hold a weak handle, _self, so that they do
 * nothing once the purchaser is gone.
 */
#include "Tamber/StorePurchasing/MainPurchaser.h"

#include <chrono>
#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Application.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Purchasing/PriceText.h"
#include "Tamber/Purchasing/Purchaser.h"
#include "Tamber/StorePurchasing/SimStore.h"
#include "Tamber/UserData/SessionTracker.h"

namespace Kovrin::Tamber::IAP::Internal::Store {

namespace {

using Core::Log;
using Core::Internal::Tag;
using GameData::Analytics;
using GameData::EventParam;

constexpr float SubscriptionCheckDelay = 0.1f;
// Negative prices mark a failed lookup and its kind: absent from the store, present without
// metadata, or an id that was not registered. Code that shows or sums prices must expect them.
constexpr float UnknownPrice = -0.03f;
constexpr float NoMetadataPrice = -0.04f;
constexpr float UnregisteredPrice = -0.02f;

const Engine::TypeRegistrar<MainPurchaser, BasePurchaserController> mainPurchaserType{
    Purchaser::MainPurchaserType, "Tamber.IAP.Store"};
const Engine::TypeRegistrar<BaseMainPurchaser> baseMainPurchaserType{
    "Kovrin.Tamber.IAP.Internal.Store.BaseMainPurchaser", "Tamber.IAP.Store"};
const Engine::TypeRegistrar<MainPurchaserAndroid, BaseMainPurchaser> androidPartType{
    "Kovrin.Tamber.IAP.Internal.Store.MainPurchaserAndroid", "Tamber.IAP.Store"};
const Engine::TypeRegistrar<Internal::MainPurchaserPlaceholder, BaseMainPurchaser> placeholderPartType{
    "Kovrin.Tamber.IAP.Internal.MainPurchaserPlaceholder", "Tamber.IAP.Store"};
// Locator builds the names of the two locator types from a fixed prefix and a platform suffix, so
// a rename has to be made in both places; the lookup would otherwise find no type.
const Engine::TypeRegistrar<AssemblyLocatorAndroid, BaseAssemblyLocator> androidLocatorType{
    "Kovrin.Tamber.IAP.Internal.Store.AssemblyLocatorAndroid", "Tamber.IAP.Store"};
const Engine::TypeRegistrar<AssemblyLocatorPlaceholder, BaseAssemblyLocator> placeholderLocatorType{
    "Kovrin.Tamber.IAP.Internal.Store.AssemblyLocatorPlaceholder", "Tamber.IAP.Store"};

std::shared_ptr<BaseAssemblyLocator>& LocatorSlot() {
    static std::shared_ptr<BaseAssemblyLocator> locator;
    return locator;
}
// Remembers that a lookup was made, even one that found nothing, so the registry is searched once
// and an empty slot is a final answer until the reset.
bool& LocatorLooked() {
    static bool looked = false;
    return looked;
}

const Core::StaticStateReset resetForTesting{[] {
    StorePurchaserReflectionHelper::ResetForTesting();
    MainPurchaser::ServiceFactory = nullptr;
}};

}  // namespace

// ---- locators ----

const Engine::TypeInfo& BaseAssemblyLocator::MainPurchaserType() const {
    return Engine::TypeOf<Internal::MainPurchaserPlaceholder>();
}
const Engine::TypeInfo& AssemblyLocatorAndroid::MainPurchaserType() const { return Engine::TypeOf<MainPurchaserAndroid>(); }
const Engine::TypeInfo& AssemblyLocatorPlaceholder::MainPurchaserType() const {
    return Engine::TypeOf<Internal::MainPurchaserPlaceholder>();
}

// Asks the virtual MainPurchaserType for the implementation, so it has to run after construction,
// when the derived locator's override is in force. Locator calls it right after creating the
// object.
void BaseAssemblyLocator::Init() { _serviceTypes = {{&Engine::TypeOf<BaseMainPurchaser>(), &MainPurchaserType()}}; }

const Engine::TypeInfo* BaseAssemblyLocator::GetServiceType(const Engine::TypeInfo& baseType) const {
    for (const auto& [base, implementation] : _serviceTypes) {
        if (base == &baseType) return implementation;
    }
    return nullptr;
}

// Finds the platform's locator once and keeps it. On Android the name ends in
// AssemblyLocatorAndroid and on a desktop in AssemblyLocatorPlaceholder. A name with no registered
// type leaves the slot empty and the result null, and MainPurchaser::Instance then falls back to
// its placeholder.
BaseAssemblyLocator* StorePurchaserReflectionHelper::Locator() {
    if (!LocatorLooked()) {
        LocatorLooked() = true;
        const char* suffix = "Placeholder";
        switch (Engine::Application::Platform()) {
            case Engine::RuntimePlatform::Android: suffix = "Android"; break;
            case Engine::RuntimePlatform::IPhonePlayer: suffix = "IOS"; break;
            default: break;
        }
        const std::string name = std::string("Kovrin.Tamber.IAP.Internal.Store.AssemblyLocator") + suffix;
        if (const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().FindByName(name)) {
            LocatorSlot() = type->CreateAs<BaseAssemblyLocator>();
            LocatorSlot()->Init();
        }
    }
    return LocatorSlot().get();
}

const Engine::TypeInfo* StorePurchaserReflectionHelper::GetServiceType(const Engine::TypeInfo& baseType) {
    BaseAssemblyLocator* locator = Locator();
    return locator ? locator->GetServiceType(baseType) : nullptr;
}

void StorePurchaserReflectionHelper::LogCreated(const Engine::TypeInfo& type) {
    Engine::Debug::Log("Instance created: " + type.Name());
}

void StorePurchaserReflectionHelper::ResetForTesting() {
    LocatorSlot().reset();
    LocatorLooked() = false;
}

// ---- platform parts ----

void MainPurchaserAndroid::RestorePurchases(const RestoreCallback& callback) {
    Log::Info(Tag::IAP, "Started restoring purchases");
    BasePurchaserController::SetLoadingBlockerVisible(true);
    IGooglePlayExtension* googlePlay =
        Controller && Controller->StoreExtensionProvider ? Controller->StoreExtensionProvider->GooglePlay() : nullptr;
    if (!googlePlay) {
        BasePurchaserController::SetLoadingBlockerVisible(false);
        BasePurchaserController::InvokeRestoreCallback(callback, RestorePurchasesResult::NothingToRestore);
        return;
    }
    // The answer may come after this method has returned, so the lambda holds its own copy of the
    // callback and does not use this object.
    googlePlay->RestoreTransactions([callback](bool success, const std::string& reason) {
        Log::Info(Tag::IAP, "Purchase restoration result: " + reason);
        BasePurchaserController::SetLoadingBlockerVisible(false);
        BasePurchaserController::InvokeRestoreCallback(callback, success ? RestorePurchasesResult::Succeeded : RestorePurchasesResult::NothingToRestore);
    });
}

// Walks the store's products and considers the registered subscriptions. One that was held but has
// no receipt is newly expired; one in the expired set counts as having used its trial. Example:
// held {vip}, expired {} and vip without a receipt give newlyExpired {vip}, expired {vip} and
// freeTrialUsed {vip}. The last follows because the set is extended before it is tested.
SubscriptionCheck MainPurchaserAndroid::CheckSubscriptions(const std::vector<ProductPtr>& productInfo,
                                                           const std::vector<std::string>& held,
                                                           std::set<std::string>& expired) {
    SubscriptionCheck result;
    if (!Controller || !Controller->StoreController) return result;
    for (const StoreProduct& product : Controller->StoreController->Products()) {
        const std::string& id = product.definition.id;
        const bool registered = std::any_of(productInfo.begin(), productInfo.end(),
                                            [&](const ProductPtr& p) { return p && p->Id == id; });
        if (!registered || product.definition.type != ProductType::Subscription) continue;
        if (std::find(held.begin(), held.end(), id) != held.end() && !product.hasReceipt) {
            result.newlyExpired.push_back(id);
            expired.insert(id);
        }
        if (expired.contains(id)) result.freeTrialUsed.insert(id);
    }
    return result;
}

// ---- the purchaser ----

MainPurchaser::MainPurchaser() : _self(std::make_shared<MainPurchaser*>(this)) {}

MainPurchaser::~MainPurchaser() {
    // Dropped first: from here on the weak handles can no longer be locked, so a posted or delayed
    // callback finds no purchaser.
    _self.reset();
    _servicesWaiter = {};  // stops and joins the continuation
    // The service is held by shared pointer and may live on, so it has to let go of this object
    // now.
    if (_service) _service->Detach(*this);
    Core::ConnectionListener::RemovePersistentListener(ENGINE_CALLBACK(this, MainPurchaser, OnConnectionChanged));
    Core::SessionTracker::RemoveSessionStartListener(ENGINE_CALLBACK(this, MainPurchaser, RecordVelocity));
}

// Creates the platform part on first use and gives it a pointer back to this purchaser, through
// which it reaches the store controller. Because of the fallback the caller gets an object even
// where no locator or service type is found.
BaseMainPurchaser& MainPurchaser::Instance() {
    if (!_instance) {
        _instance = StorePurchaserReflectionHelper::GetServiceInstance<BaseMainPurchaser>();
        if (!_instance) _instance = std::make_shared<Internal::MainPurchaserPlaceholder>();
        _instance->Controller = this;
    }
    return *_instance;
}

void MainPurchaser::SetInstanceForTesting(std::shared_ptr<BaseMainPurchaser> part) {
    _instance = std::move(part);
    if (_instance) _instance->Controller = this;
}

void MainPurchaser::InitInternal() {
    if (!Core::ConnectionListener::Reachable()) {
        Core::ConnectionListener::AddPersistentListener(ENGINE_CALLBACK(this, MainPurchaser, OnConnectionChanged));
        return;
    }
    Start();
    Core::SessionTracker::AddSessionStartListener(ENGINE_CALLBACK(this, MainPurchaser, RecordVelocity));
    if (Core::SessionTracker::IsNewSession()) RecordSessionVelocity();
}

void MainPurchaser::OnConnectionChanged(bool reachable) {
    if (!reachable) return;
    // Removed before Start, so that a connection that drops and returns does not start the
    // services a second time.
    Core::ConnectionListener::RemovePersistentListener(ENGINE_CALLBACK(this, MainPurchaser, OnConnectionChanged));
    Start();
}

// Gets the service, begins its set-up and sees to it that InitPurchasing follows on the main
// thread, whether the set-up ends later, gives no task, or throws a standard exception at once. In
// the last case task stays invalid and the posting happens here directly.
void MainPurchaser::Start() {
    if (!_service) _service = ServiceFactory ? ServiceFactory() : std::make_shared<SimStore>();
    const char* environment = Core::DevelopmentFlag::IsDebug ? "development" : "production";
    std::shared_future<void> task;
    try {
        task = _service->InitializeServices(environment);
    } catch (const std::exception& e) {
        Log::Error(Tag::IAP, std::string("Services start failed: ") + e.what());
    }
    std::weak_ptr<MainPurchaser*> self = _self;
    auto post = [self] {
        Core::MainThreadDispatcher::Enqueue(Core::MainThreadDispatcher::Action::Lambda(
            [self] {
                if (auto alive = self.lock()) (*alive)->InitPurchasing();
            },
            "InitPurchasing"));
    };
    if (!task.valid()) {
        post();
        return;
    }
    // The task ends on whatever thread the service chooses; only the posting happens off the main thread.
    _servicesWaiter = std::jthread([task, post](std::stop_token stop) {
        while (!stop.stop_requested()) {
            // Short waits let the thread notice a stop request, so the destructor's join takes
            // about 5 milliseconds at most rather than the service's whole set-up. The result is
            // not read: a task that ended in an exception also leads on to InitPurchasing.
            if (task.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready) {
                post();
                return;
            }
        }
    });
}

// Needs the service that Start has set, and sends the products registered by now. The entries are
// read without null tests, so _products must hold no null pointer.
void MainPurchaser::InitPurchasing() {
    std::vector<ProductDefinition> definitions;
    for (const ProductPtr& product : _products) definitions.push_back({product->Id, product->Type});
    _service->Initialize(*this, definitions);
}

void MainPurchaser::OnInitialized(IStoreController& controller, IExtensionProvider& extensions) {
    Log::InfoSilent(Tag::IAP, "OnInitialized: PASS");
    Initialized = true;
    Initializing = false;
    // Set before the price loop, because SetProductPrice looks products up through it. Both
    // pointers are unowned: the service must keep the objects alive as long as the purchaser uses
    // them.
    StoreController = &controller;
    StoreExtensionProvider = &extensions;
    try {
        const std::vector<StoreProduct>& products = controller.Products();
        if (!products.empty() && products.front().metadata) Currency = products.front().metadata->isoCurrencyCode;
        for (const ProductPtr& product : _products) SetProductPrice(*product);
    } catch (...) {
    }
    std::weak_ptr<MainPurchaser*> self = _self;
    Core::RoutineManager::InvokeAfterSecondsRealtime(
        [self] {
            if (auto alive = self.lock()) (*alive)->CheckSubscriptions();
        },
        SubscriptionCheckDelay);
    // Raised after the price loop, so listeners can read the prices; the subscription check comes
    // later, so the free-trial data is not refreshed yet.
    Purchaser::RaiseInitialized();
}

void MainPurchaser::SetProductPrice(KovrinProduct& product) {
    const StoreProduct* stored = StoreController ? StoreController->WithID(product.Id) : nullptr;
    if (stored && stored->metadata) {
        product.Price = static_cast<float>(stored->metadata->localizedPrice);
    } else if (stored) {
        Log::Error(Tag::IAP, "Product metadata is null for product: " + product.Id);
        product.Price = NoMetadataPrice;
    } else {
        Log::Error(Tag::IAP, "Product not found in initialized products: " + product.Id);
        product.Price = UnknownPrice;
    }
}

void MainPurchaser::OnInitializeFailed(InitializationFailureReason) {}

void MainPurchaser::OnInitializeFailed(InitializationFailureReason reason, const std::string& message) {
    Initializing = false;
    Analytics::LogEvent("iap_init_failure",
                        {EventParam("reason", static_cast<int32_t>(reason)), EventParam("action", "init")});
    Log::Error(Tag::IAP, "Initialization failed: " + ToString(reason) + ":" + message);
}

void MainPurchaser::RegisterNewProductsInternal(const std::vector<std::string>& ids) {
    // Before the store is ready there is nothing to add to; InitPurchasing sends whatever
    // _products holds when it runs.
    if (!StoreController) return;
    std::vector<ProductDefinition> definitions;
    for (const std::string& id : ids) {
        if (ProductPtr product = FindProduct(id)) definitions.push_back({id, product->Type});
    }
    std::weak_ptr<MainPurchaser*> self = _self;
    StoreController->FetchAdditionalProducts(
        definitions,
        [self, ids] {
            auto alive = self.lock();
            if (!alive) return;
            Log::Info(Tag::IAP, "Additional products fetched successfully");
            for (const std::string& id : ids) {
                if (ProductPtr product = (*alive)->FindProduct(id)) (*alive)->SetProductPrice(*product);
            }
        },
        [](InitializationFailureReason reason, const std::string& message) {
            Analytics::LogEvent("iap_init_failure",
                                {EventParam("reason", static_cast<int32_t>(reason)), EventParam("action", "addition")});
            Log::Error(Tag::IAP, "Failed to fetch additional products: " + ToString(reason) + ":" + message);
        });
}

// Only starts the purchase; its outcome arrives through ProcessPurchase or OnPurchaseFailed. An id
// unknown to the store and a product marked unavailable end in the same failure.
void MainPurchaser::BuyProductInternal(const std::string& productId, const AttemptCallback&) {
    const StoreProduct* product = StoreController ? StoreController->WithID(productId) : nullptr;
    if (product && product->availableToPurchase) {
        StoreController->InitiatePurchase(productId);
    } else {
        OnPurchaseFailed(productId, IAPAttemptResult::NotFoundOrNotAvailable, "Product is marked not available by store");
    }
}

PurchaseProcessingResult MainPurchaser::ProcessPurchase(const StoreProduct& product) {
    Log::Info(Tag::IAP, "Processing purchase");
    const bool isSubscription = product.definition.type == ProductType::Subscription;
    SendToAnalytics(product.transactionID, product.definition.id, isSubscription);
    OnPurchaseSucceeded(product.definition.id, product.transactionID, product.receipt, isSubscription);
    // Returned after OnPurchaseSucceeded has run, so the store hears that the purchase is finished
    // once the app has dealt with it; an exception before this point keeps that answer from being
    // given.
    return PurchaseProcessingResult::Complete;
}

void MainPurchaser::OnPurchaseFailed(const StoreProduct&, PurchaseFailureReason) {}

void MainPurchaser::OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& description) {
    // The two enums are matched by text, so a store reason without a counterpart becomes Unknown;
    // renaming a value on either side changes the mapping.
    const IAPAttemptResult result = ParseAttemptResult(ToString(description.reason)).value_or(IAPAttemptResult::Unknown);
    OnPurchaseFailed(product.definition.id, result, description.message);
}

bool MainPurchaser::IsProductAvailableInternal(const std::string& productId) {
    return StoreController && StoreController->WithID(productId);
}

void MainPurchaser::RestorePurchases(const RestoreCallback& callback) {
    if (Initialized) {
        Instance().RestorePurchases(callback);
        return;
    }
    // The callback is answered on this path too, so a caller waiting for a result gets one even
    // when the store is not ready.
    Log::Error(Tag::IAP, "Failed to restore purchases: IAP module is not initialized");
    BasePurchaserController::InvokeRestoreCallback(callback, RestorePurchasesResult::NoConnection);
}

std::string MainPurchaser::GetProductPriceString(const std::string& productId) {
    return PriceText::Format(GetProductPrice(productId)) + " " + Currency;
}

float MainPurchaser::GetProductPrice(const std::string& productId) {
    const ProductPtr product = FindProduct(productId);
    return product ? product->Price : UnregisteredPrice;
}

bool MainPurchaser::IsProductPurchased(const std::string& productId) {
    const StoreProduct* product = StoreController ? StoreController->WithID(productId) : nullptr;
    // A receipt is the sole sign of ownership here, so before the store is ready every product
    // reads as not purchased.
    return product && product->hasReceipt;
}

std::vector<std::string> MainPurchaser::GetPurchasedProducts() {
    std::vector<std::string> ids;
    if (!StoreController) return ids;
    for (const StoreProduct& product : StoreController->Products()) {
        if (product.hasReceipt) ids.push_back(product.definition.id);
    }
    return ids;
}

void MainPurchaser::CheckSubscriptions() {
    Log::Info(Tag::IAP, "Checking subscription status");
    std::vector<std::string> held = GetPurchasedSubscriptions();
    std::set<std::string> expired = GetExpiredSubscriptions();
    // The part extends expired in place, so the set stored below already contains the newly
    // expired ids. It is saved before RevokeSubscriptions runs, so code that reacts to the
    // revocation finds the new state.
    SubscriptionCheck check = Instance().CheckSubscriptions(_products, held, expired);
    freeTrialUsedSubscriptions = std::move(check.freeTrialUsed);
    SetExpiredSubscriptions(expired);
    RevokeSubscriptions(held, check.newlyExpired);
}

}  // namespace Kovrin::Tamber::IAP::Internal::Store
