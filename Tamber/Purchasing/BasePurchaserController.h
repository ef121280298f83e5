#pragma once
// The store-independent half of every purchaser: the product table, the buy flow, the outcome records in the
// preferences, the subscription bookkeeping and the purchase analytics. A store purchaser derives from it, talks to
// its store in the virtual operations and reports every outcome through OnPurchaseSucceeded / OnPurchaseFailed (and
// a completed purchase through SendToAnalytics just before).
//
// The buy flow: BuyProduct sets the Purchase pause reason, shows the SDK loading blocker and stores the per-call
// callback; the outcome clears the pause and the blocker, hands the product's completion callback a Transaction
// (IsRestored when no BuyProduct was under way) and then the per-call callback its result. One purchase is under way
// at a time: a BuyProduct while another is under way is answered at once on its own callback with
// ExistingPurchasePending and leaves the first untouched. In a development build (compiled in only when the build
// is one, and switched on by the SDK's debug flag) a purchase on an initialised purchaser succeeds at once without
// the store, the pause, the blocker, a record or an event.
//
// Preference entries: "DUZ.IAP.PurchaseCount", "DUZ.IAP.LastPurchase" (JSON array of PurchaseData, newest first),
// "DUZ.IAP.SessionVelocity", and the comma lists "DUZ.Subscriptions", "DUZ.NonConsumables",
// "DUZ.ExpiredSubscriptions". An entry that does not read (junk, a wrong kind) reads as absent. Record times are
// universal time and are pruned after three calendar months, compared in universal time.
//
// Main thread only; store callbacks are handed back to the main thread before they reach these operations.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Engine/Core/DateTime.h"
#include "Tamber/Purchasing/PurchaseTypes.h"

namespace Kovrin::Tamber::IAP {

using ProductPtr = std::shared_ptr<KovrinProduct>;
using AttemptCallback = Engine::Callback<void(IAPAttemptResult)>;
using RestoreCallback = Engine::Callback<void(RestorePurchasesResult)>;

// Whether the development-build purchase shortcut is compiled into this build.
#ifdef NDEBUG
inline constexpr bool DevelopmentPurchasesCompiled = false;
#else
inline constexpr bool DevelopmentPurchasesCompiled = true;
#endif

class BasePurchaserController {
public:
    static constexpr const char* PURCHASE_COUNT_KEY = "DUZ.IAP.PurchaseCount";
    static constexpr const char* LAST_PURCHASE_KEY = "DUZ.IAP.LastPurchase";
    static constexpr const char* SESSION_VELOCITY_KEY = "DUZ.IAP.SessionVelocity";
    static constexpr const char* SUBSCRIPTIONS_KEY = "DUZ.Subscriptions";
    static constexpr const char* NON_CONSUMABLES_KEY = "DUZ.NonConsumables";
    static constexpr const char* EXPIRED_SUBSCRIPTIONS_KEY = "DUZ.ExpiredSubscriptions";
    // The share of a purchase's price the purchase events report.
    static constexpr float REVENUE_SHARE = 0.65f;

    BasePurchaserController() = default;
    virtual ~BasePurchaserController() = default;
    BasePurchaserController(const BasePurchaserController&) = delete;
    BasePurchaserController& operator=(const BasePurchaserController&) = delete;

    bool Initialized = false;
    bool Initializing = false;
    std::string Currency = "USD";

    // The store operations.
    virtual void InitInternal() = 0;
    virtual void RegisterNewProductsInternal(const std::vector<std::string>& ids) = 0;
    virtual void BuyProductInternal(const std::string& productId, const AttemptCallback& extraCallback) = 0;
    virtual bool IsProductAvailableInternal(const std::string& productId) = 0;
    virtual void RestorePurchases(const RestoreCallback& callback) = 0;
    virtual std::string GetProductPriceString(const std::string& productId) = 0;
    virtual float GetProductPrice(const std::string& productId) = 0;
    virtual bool IsProductPurchased(const std::string& productId) = 0;
    virtual std::vector<std::string> GetPurchasedProducts() = 0;

    void Init(const std::vector<ProductPtr>& products);
    void RegisterNewProducts(const std::vector<ProductPtr>& products);
    void BuyProduct(const std::string& productId, const AttemptCallback& callback);

    bool IsProductAvailable(const std::string& productId);
    bool FreeTrialAvailable(const std::string& productId) const;
    int GetPurchaseCount() const;
    bool IsSubscribed() const;
    // Copies of the record, newest first, each read after pruning (rewritten when entries were dropped).
    std::vector<PurchaseData> GetLastPurchases(int count);
    std::vector<PurchaseData> GetLastPurchases(const Engine::DateTime& start, const Engine::DateTime& end);
    std::vector<PurchaseData> GetLastPurchases(const Engine::TimeSpan& timeSpan);
    std::vector<PurchaseData> GetLastPurchases(const Engine::DateTime& start);

    // The registered product of the id, or null.
    ProductPtr FindProduct(const std::string& productId) const;
    // Whether a purchase started by BuyProduct is under way.
    bool ActivePurchase() const { return _activePurchase; }

    // The outcome every development-build purchase gets (Succeeded). For tests.
    IAPAttemptResult _debugResult = IAPAttemptResult::Succeeded;

    // Shows or hides the SDK loading blocker (made from the plain template with the spinner when the build registers
    // none under the record's name); a failure to make it is logged once and the flow goes on.
    static void SetLoadingBlockerVisible(bool visible);

    // Calls a restore callback under guard; nothing for an unset one.
    static void InvokeRestoreCallback(const RestoreCallback& callback, RestorePurchasesResult result);
    // Calls a per-call callback under guard; nothing for an unset one.
    static void InvokeAttemptCallback(const AttemptCallback& callback, IAPAttemptResult result);

    // The comma lists of the preferences: split at ",", empty items kept; missing or empty reads as empty.
    static std::vector<std::string> ReadCommaList(const char* key);
    static void WriteCommaList(const char* key, const std::vector<std::string>& ids);

protected:
    void OnPurchaseStarted(const std::string& productId, const AttemptCallback& callback);
    void OnPurchaseSucceeded(const std::string& productId, const std::string& transactionId,
                             const std::string& receipt, bool isSubscription);
    void OnPurchaseFailed(const std::string& productId, IAPAttemptResult result, const std::string& description);
    void InvokeMainCallback(const std::string& productId, const Transaction& transaction);
    void InvokeExtraCallback(const std::string& productId, IAPAttemptResult result);

    void SendToAnalytics(const std::string& transactionId, const std::string& productId, bool isSubscription);
    void RecordSessionVelocity();
    void RevokeSubscriptions(std::vector<std::string>& held, const std::vector<std::string>& newlyExpired);

    std::vector<std::string> GetPurchasedSubscriptions() const;
    void AddPurchasedSubscription(const std::string& id);
    void SetPurchasedSubscriptions(const std::vector<std::string>& ids);
    std::vector<std::string> GetPurchasedNonConsumables() const;
    void AddPurchasedNonConsumable(const std::string& id);
    std::set<std::string> GetExpiredSubscriptions() const;
    void SetExpiredSubscriptions(const std::set<std::string>& ids);

    // Raises the facade's "initialised" events: the per-scene one, then the persistent one, each guarded.
    static void RaiseInitialized();

    std::set<std::string> freeTrialUsedSubscriptions;
    // The product table in registration order (ids are unique).
    std::vector<ProductPtr> _products;
    std::map<std::string, AttemptCallback> _extraCallbackDict;

private:
    void AddToTable(const std::vector<ProductPtr>& products, std::vector<std::string>* newIds);
    void RecordPurchase(const std::string& productId, const std::string& transactionId, float usdPrice);
    std::vector<PurchaseData>& LoadPurchaseRecord(bool rewrite);

    bool _activePurchase = false;
    bool _recordLoaded = false;
    std::vector<PurchaseData> _purchaseRecord;
};

// The purchaser of builds without purchases: nothing happens, nothing is available, Initialized never turns true.
class PurchaserPlaceholder : public BasePurchaserController {
public:
    void InitInternal() override {}
    void RegisterNewProductsInternal(const std::vector<std::string>&) override {}
    void BuyProductInternal(const std::string&, const AttemptCallback&) override {}
    bool IsProductAvailableInternal(const std::string&) override { return false; }
    void RestorePurchases(const RestoreCallback&) override {}
    std::string GetProductPriceString(const std::string&) override { return "Not Available"; }
    float GetProductPrice(const std::string&) override { return 0; }
    bool IsProductPurchased(const std::string&) override { return false; }
    std::vector<std::string> GetPurchasedProducts() override { return {}; }
};

}  // namespace Kovrin::Tamber::IAP
