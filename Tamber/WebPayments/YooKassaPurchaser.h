#pragma once
// Web payments: products are sold through the web-payment REST service instead of the store. A purchase creates a
// payment (POST "/v3/payments", Basic authorisation of the shop id and key, a new Idempotence-Key GUID per request),
// keeps its id in the pending list "DUZ.Pending.Purchases", opens the confirmation page in the device browser and,
// when the app regains focus, reads the payment (GET "/v3/payments/<id>") up to four times, 1 s apart, granting the
// product once it is paid. A restore reads every pending payment. Prices are the US-dollar prices times 100, in
// rubles.
//
// Guarantees beyond the service's own flow:
// - every request has a time-out of PURCHASE_RESPONSE_TIMEOUT; an answer that does not arrive, is not JSON or is
//   malformed is a failed read of that request, never a crash;
// - a payment id leaves the pending list only once its product was granted or the service reported it "canceled";
//   a failed or slow read keeps it for a later check;
// - a payment is granted at most once: granted ids are kept in "DUZ.Granted.Purchases" and only one read of an id
//   is in flight at a time;
// - a purchase attempt always ends: when the fourth read still finds the payment pending (or unreadable) the attempt
//   fails with ExistingPurchasePending, which ends the Purchase pause, the loading blocker and the per-call
//   callback, after the "Error" popup;
// - the restore never blocks the main thread: it is a routine whose reads run side by side within one overall
//   budget of PURCHASE_RESPONSE_TIMEOUT;
// - the shop's key is never logged; requests go only to the settings' base address.
//
// The shop settings come from WebPaymentSettings (an uncommitted file). The purchaser raises the facade's
// "initialised" events when it is ready, like the store purchasers. Main thread only.

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Http/HttpRequest.h"
#include "Engine/Runtime/Routine.h"
#include "Tamber/Purchasing/BasePurchaserController.h"

namespace Kovrin::Tamber::IAP {

class YooKassaPurchaser : public BasePurchaserController {
public:
    static constexpr float RUBLE_COEFFICIENT = 100.0f;
    static constexpr int PURCHASE_RESPONSE_TIMEOUT = 3;  // seconds
    static constexpr int PENDING_READS = 4;
    static constexpr const char* PENDING_PURCHASES_KEY = "DUZ.Pending.Purchases";
    static constexpr const char* GRANTED_PURCHASES_KEY = "DUZ.Granted.Purchases";
    // The time-out of every request (PURCHASE_RESPONSE_TIMEOUT; tests shorten it).
    static inline std::chrono::milliseconds RequestTimeout{PURCHASE_RESPONSE_TIMEOUT * 1000};

    YooKassaPurchaser();
    ~YooKassaPurchaser() override;

    void InitInternal() override;
    void RegisterNewProductsInternal(const std::vector<std::string>&) override {}
    void BuyProductInternal(const std::string& productId, const AttemptCallback& extraCallback) override;
    bool IsProductAvailableInternal(const std::string&) override { return true; }
    void RestorePurchases(const RestoreCallback& callback) override;
    std::string GetProductPriceString(const std::string& productId) override;
    float GetProductPrice(const std::string& productId) override;
    bool IsProductPurchased(const std::string&) override { return false; }
    std::vector<std::string> GetPurchasedProducts() override { return {}; }

    void CheckPendingPurchases();

    static std::vector<std::string> GetPendingPurchases();
    static void SetPendingPurchases(const std::vector<std::string>& ids);
    static void RemovePendingPurchase(const std::string& id);
    static std::vector<std::string> GetGrantedPurchases();

    // The request body of a new payment for the product (the JSON text sent).
    static std::string PaymentBody(const KovrinProduct& product);
    // The amount text: Price x 100 in the general format, 7 significant digits, a decimal point ("799").
    static std::string AmountText(float price);
    // "Basic " and the Base64 of the ISO-8859-1 bytes of "id:key".
    static std::string AuthorizationHeader(const std::string& shopId, const std::string& secretKey);

    const std::string& PurchaseId() const { return _purchaseId; }
    bool RedirectedToStore() const { return _redirectedToStore; }
    // Whether a read of the payment is in flight.
    bool IsChecking(const std::string& paymentId) const { return _inFlight.contains(paymentId); }

private:
    // What one status read found.
    struct PaymentStatus {
        bool read = false;  // an answer that is a JSON object
        bool paid = false;
        std::string status;  // "" when the answer has none
        std::string productId;
        std::string id;
    };

    void OnConnectionChanged(bool reachable);
    void OnFocus(bool focused);
    void BecomeReady();
    std::shared_ptr<Engine::HttpRequest> ReadPayment(const std::string& paymentId) const;
    static PaymentStatus ParseStatus(const Engine::HttpResult& result);
    // Grants the payment's product once: false (nothing granted) when it was granted before or names no product.
    bool GrantOnce(const std::string& paymentId, const std::string& productId, bool restored);
    void EndAttemptStillPending(const std::string& productId);

    static Engine::Routine StoreResponse(YooKassaPurchaser* self, std::weak_ptr<void> alive, ProductPtr product);
    static Engine::Routine PurchaseCheckAsync(YooKassaPurchaser* self, std::weak_ptr<void> alive, std::string id);
    static Engine::Routine RestoreRoutine(YooKassaPurchaser* self, std::weak_ptr<void> alive,
                                          RestoreCallback callback);

    std::string _purchaseId;
    ProductPtr _product;
    bool _redirectedToStore = false;
    std::set<std::string> _inFlight;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Kovrin::Tamber::IAP
