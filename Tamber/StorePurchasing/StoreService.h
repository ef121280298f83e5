#pragma once
// The purchasing service the store purchaser drives, as the engine's store service offers it: the start of the
// online-services core (a task that may end on another thread), the configuration of products by id and type, the
// listener it reports to, the store controller (products with their receipts and localized prices, purchases,
// additional products) and the Google Play extension's restore. Every listener call arrives on the main thread.
//
// The Linux build's implementation is the simulated store (SimStore.h).

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "Tamber/Purchasing/PurchaseTypes.h"

namespace Kovrin::Tamber::IAP::Internal::Store {

enum class InitializationFailureReason : int32_t { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

enum class PurchaseFailureReason : int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

enum class PurchaseProcessingResult : int32_t { Complete = 0, Pending = 1 };

std::string ToString(InitializationFailureReason reason);
std::string ToString(PurchaseFailureReason reason);

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    double localizedPrice = 0;  // the store's decimal price
    std::string isoCurrencyCode;
    std::string localizedTitle;  // the product's name as the store shows it (empty: none given)
};

struct StoreProduct {
    ProductDefinition definition;
    bool availableToPurchase = true;
    bool hasReceipt = false;
    std::string receipt;
    std::string transactionID;
    std::optional<ProductMetadata> metadata;
};

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

class IStoreController {
public:
    virtual ~IStoreController() = default;
    // In the store's order; valid until the controller's next change.
    virtual const std::vector<StoreProduct>& Products() const = 0;
    virtual const StoreProduct* WithID(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::string& id) = 0;
    virtual void FetchAdditionalProducts(const std::vector<ProductDefinition>& products, std::function<void()> success,
                                         std::function<void(InitializationFailureReason, const std::string&)> fail) = 0;
};

class IGooglePlayExtension {
public:
    virtual ~IGooglePlayExtension() = default;
    // Re-reports the held purchases through ProcessPurchase, then answers (success, reason text).
    virtual void RestoreTransactions(std::function<void(bool, const std::string&)> callback) = 0;
};

class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
    // Null where the store has no such extension.
    virtual IGooglePlayExtension* GooglePlay() = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& description) = 0;
};

class IPurchasingService {
public:
    virtual ~IPurchasingService() = default;
    // Starts the online-services core in the named environment; the task may end on any thread.
    virtual std::shared_future<void> InitializeServices(const std::string& environment) = 0;
    // Starts purchasing with the products; the answer reaches the listener on the main thread. The listener must
    // stay alive while the service may call it (see Detach).
    virtual void Initialize(IStoreListener& listener, const std::vector<ProductDefinition>& products) = 0;
    // Forgets the listener: nothing more reaches it.
    virtual void Detach(IStoreListener& listener) = 0;
};

}  // namespace Kovrin::Tamber::IAP::Internal::Store
