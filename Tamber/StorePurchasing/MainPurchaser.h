#pragma once
// The store purchaser: drives the purchasing service (StoreService.h) for the Google Play and App Store builds. It
// starts the online-services core, whose task may end on a worker thread; the continuation only posts the
// purchasing start (InitPurchasing) to the main thread through MainThreadDispatcher. It then takes the currency of
// the store's first product and each registered product's localized price (a product the store does not know reads
// -0.03, one without metadata -0.04), completes every purchase the service reports (new or restored: granted at
// once and finished with the store), maps the store's failure reasons onto IAPAttemptResult by name, and 0.1 s
// after initialising checks the held subscriptions through its platform part.
//
// Offline at Init, it waits for the first connectivity change to online; only an Init made online sets up the
// per-session velocity record. The purchasing service is made by ServiceFactory (the simulated store unless set).
//
// The platform part (BaseMainPurchaser) is found through a locator named after the platform
// ("Kovrin.Tamber.IAP.Internal.Store.AssemblyLocator" + "Android" / "IOS" / "Placeholder"); Linux uses the
// placeholder part, whose restore answers NothingToRestore and which finds no subscription expired.
//
// Main thread only, except the continuation above.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Purchasing/BasePurchaserController.h"
#include "Tamber/StorePurchasing/StoreService.h"

namespace Kovrin::Tamber::IAP::Internal::Store {

class MainPurchaser;

// What the platform part decides: the newly expired subscriptions and the new free-trial-used set.
struct SubscriptionCheck {
    std::vector<std::string> newlyExpired;
    std::set<std::string> freeTrialUsed;
};

class BaseMainPurchaser {
public:
    virtual ~BaseMainPurchaser() = default;
    MainPurchaser* Controller = nullptr;

    virtual void RestorePurchases(const RestoreCallback& callback) = 0;
    // May add ids to `expired`.
    virtual SubscriptionCheck CheckSubscriptions(const std::vector<ProductPtr>& productInfo,
                                                 const std::vector<std::string>& held,
                                                 std::set<std::string>& expired) = 0;
};

// Restores through the Google Play extension; a held subscription whose store product has no receipt has expired.
class MainPurchaserAndroid : public BaseMainPurchaser {
public:
    void RestorePurchases(const RestoreCallback& callback) override;
    SubscriptionCheck CheckSubscriptions(const std::vector<ProductPtr>& productInfo,
                                         const std::vector<std::string>& held,
                                         std::set<std::string>& expired) override;
};

}  // namespace Kovrin::Tamber::IAP::Internal::Store

namespace Kovrin::Tamber::IAP::Internal {

class MainPurchaserPlaceholder : public Store::BaseMainPurchaser {
public:
    void RestorePurchases(const RestoreCallback& callback) override {
        BasePurchaserController::InvokeRestoreCallback(callback, RestorePurchasesResult::NothingToRestore);
    }
    Store::SubscriptionCheck CheckSubscriptions(const std::vector<ProductPtr>&, const std::vector<std::string>&,
                                                std::set<std::string>&) override {
        return {};
    }
};

}  // namespace Kovrin::Tamber::IAP::Internal

namespace Kovrin::Tamber::IAP::Internal::Store {

class BaseAssemblyLocator {
public:
    virtual ~BaseAssemblyLocator() = default;
    virtual const Engine::TypeInfo& MainPurchaserType() const;
    void Init();
    // The implementation mapped to the base type; null when none is.
    const Engine::TypeInfo* GetServiceType(const Engine::TypeInfo& baseType) const;

private:
    std::vector<std::pair<const Engine::TypeInfo*, const Engine::TypeInfo*>> _serviceTypes;
};

class AssemblyLocatorAndroid : public BaseAssemblyLocator {
public:
    const Engine::TypeInfo& MainPurchaserType() const override;
};

class AssemblyLocatorPlaceholder : public BaseAssemblyLocator {
public:
    const Engine::TypeInfo& MainPurchaserType() const override;
};

class StorePurchaserReflectionHelper {
public:
    StorePurchaserReflectionHelper() = delete;

    // The locator of this platform, made at first use; null when the platform has none (iOS).
    static BaseAssemblyLocator* Locator();
    static const Engine::TypeInfo* GetServiceType(const Engine::TypeInfo& baseType);
    // A new instance of the type mapped to T ("Instance created: <name>" in the engine log); null without one.
    template <class T>
    static std::shared_ptr<T> GetServiceInstance() {
        const Engine::TypeInfo* type = GetServiceType(Engine::TypeOf<T>());
        if (!type) return nullptr;
        std::shared_ptr<T> instance = type->CreateAs<T>();
        LogCreated(*type);
        return instance;
    }
    // Forgets the locator (made again at the next use). For tests.
    static void ResetForTesting();

private:
    static void LogCreated(const Engine::TypeInfo& type);
};

class MainPurchaser : public BasePurchaserController, public IStoreListener {
public:
    MainPurchaser();
    ~MainPurchaser() override;

    // Makes the purchasing service at the first Init; the simulated store while unset.
    static inline std::function<std::shared_ptr<IPurchasingService>()> ServiceFactory;

    IStoreController* StoreController = nullptr;
    IExtensionProvider* StoreExtensionProvider = nullptr;

    // The platform part, made on first use.
    BaseMainPurchaser& Instance();
    // Puts a platform part in place. For tests.
    void SetInstanceForTesting(std::shared_ptr<BaseMainPurchaser> part);

    void InitInternal() override;
    void RegisterNewProductsInternal(const std::vector<std::string>& ids) override;
    void BuyProductInternal(const std::string& productId, const AttemptCallback& extraCallback) override;
    bool IsProductAvailableInternal(const std::string& productId) override;
    void RestorePurchases(const RestoreCallback& callback) override;
    std::string GetProductPriceString(const std::string& productId) override;
    float GetProductPrice(const std::string& productId) override;
    bool IsProductPurchased(const std::string& productId) override;
    std::vector<std::string> GetPurchasedProducts() override;

    void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override;
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;
    void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& description) override;

    void SetProductPrice(KovrinProduct& product);
    void CheckSubscriptions();

    // The purchasing service in use (null before the first start).
    IPurchasingService* Service() const { return _service.get(); }

protected:
    using BasePurchaserController::OnPurchaseFailed;

private:
    void Start();
    void InitPurchasing();
    void OnConnectionChanged(bool reachable);
    void RecordVelocity() { RecordSessionVelocity(); }

    std::shared_ptr<IPurchasingService> _service;
    std::shared_ptr<BaseMainPurchaser> _instance;
    // Read by the continuation's main-thread action: gone once this purchaser is.
    std::shared_ptr<MainPurchaser*> _self;
    std::jthread _servicesWaiter;
};

}  // namespace Kovrin::Tamber::IAP::Internal::Store
