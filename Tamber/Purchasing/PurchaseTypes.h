#pragma once
// The values of the purchase flow: product kinds, attempt and restore results, the product the game registers, the
// outcome handed to a completion callback and one entry of the stored purchase record.
//
// A product is made by the game and shared with the purchaser, which keeps it for the run. Its completion callback
// comes in one of two forms: without arguments (called for a successful outcome only) or taking a Transaction (called
// for every outcome).
//
//   auto pack = std::make_shared<KovrinProduct>("coin_pack_small", ProductType::Consumable, 1.99f,
//                                               [this] { Grant(500); });

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Callback.h"
#include "Engine/Core/DateTime.h"
#include "Tamber/Core/PurchaseResult.h"
#include "Tamber/Json/JsonAttributes.h"

namespace Kovrin::Tamber::IAP {

enum class ProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class RestorePurchasesResult : int32_t { NoConnection = 0, NothingToRestore = 1, Succeeded = 2 };

// The enumerator's name; the number for a value without one.
std::string ToString(IAPAttemptResult result);
std::string ToString(RestorePurchasesResult result);
std::string ToString(ProductType type);
// The result of exactly this name (letter case counts); none for any other text.
std::optional<IAPAttemptResult> ParseAttemptResult(std::string_view name);

// The outcome of one purchase attempt, as a completion callback taking one receives it.
struct Transaction {
    std::string ProductId;
    std::string TransactionId;  // empty when the outcome has none
    std::string Receipt;        // empty when none
    bool IsRestored = false;    // arrived while no purchase started by BuyProduct was under way
    IAPAttemptResult Result = IAPAttemptResult::Unknown;
};

class KovrinProduct {
public:
    using Completion = Engine::Callback<void()>;
    using TransactionCompletion = Engine::Callback<void(const Transaction&)>;
    using Expiration = Engine::Callback<void()>;

    // Without an expiration callback: the type Subscription is refused (an error is logged and the product is left
    // without an id or fields; it must not be registered).
    KovrinProduct(std::string id, ProductType type, float price, std::function<void()> onCompleted);
    KovrinProduct(std::string id, ProductType type, float price, std::function<void(const Transaction&)> onCompleted);
    // With one: every type; for a type other than Subscription a warning says it will not be called.
    KovrinProduct(std::string id, ProductType type, float price, std::function<void()> onCompleted,
                  std::function<void()> onExpiration);
    KovrinProduct(std::string id, ProductType type, float price, std::function<void(const Transaction&)> onCompleted,
                  std::function<void()> onExpiration);

    std::string Id;
    ProductType Type = ProductType::Consumable;
    Completion OnCompletedBuying;                    // the form without arguments, or unset
    TransactionCompletion OnCompletedWithTransaction;  // the form taking a Transaction, or unset
    Expiration OnExpiration;
    float UsdPrice = 0;
    // The local price: the US-dollar price until a store replaces it with its localized one.
    float Price = 0;

private:
    // False (and the product left empty) when the type needs an expiration callback that is missing.
    bool Accept(std::string id, ProductType type, float price, bool hasExpiration);
};

// One entry of the purchase record "DUZ.IAP.LastPurchase".
struct PurchaseData {
    std::string ProductId;
    std::string TransactionId;
    float Price = 0;  // US dollars
    Engine::DateTime DateTime;  // universal time of the purchase

    TAMBER_JSON_RECORD(PurchaseData, TAMBER_JSON_FIELD(ProductId, JsonAlias("i")),
                       TAMBER_JSON_FIELD(TransactionId, JsonAlias("t")), TAMBER_JSON_FIELD(Price, JsonAlias("p")),
                       TAMBER_JSON_FIELD(DateTime, JsonAlias("d")))
};

}  // namespace Kovrin::Tamber::IAP
