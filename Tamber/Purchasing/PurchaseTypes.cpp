/*
 * Turns the purchase enums into text and back, and builds products from the game's callbacks. Each
 * product constructor first passes its values through Accept, which checks the type against the
 * expiration form and fills the fields; callbacks are attached only after it agrees. A refused
 * product therefore keeps its default fields and unset callbacks.
 */
#include "Tamber/Purchasing/PurchaseTypes.h"

#include <array>
#include <utility>

#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"

namespace Kovrin::Tamber::IAP {

namespace {

using Core::Log;
using Core::Internal::Tag;

// Serves both directions, ToString and ParseAttemptResult, so an entry added here is at once
// printable and parsable. The array size must grow with it.
constexpr std::array<std::pair<IAPAttemptResult, const char*>, 12> AttemptNames{{
    {IAPAttemptResult::Succeeded, "Succeeded"},
    {IAPAttemptResult::Unknown, "Unknown"},
    {IAPAttemptResult::NotInitialized, "NotInitialized"},
    {IAPAttemptResult::NotFoundOrNotAvailable, "NotFoundOrNotAvailable"},
    {IAPAttemptResult::Unregistered, "Unregistered"},
    {IAPAttemptResult::PurchasingUnavailable, "PurchasingUnavailable"},
    {IAPAttemptResult::ExistingPurchasePending, "ExistingPurchasePending"},
    {IAPAttemptResult::ProductUnavailable, "ProductUnavailable"},
    {IAPAttemptResult::SignatureInvalid, "SignatureInvalid"},
    {IAPAttemptResult::UserCancelled, "UserCancelled"},
    {IAPAttemptResult::PaymentDeclined, "PaymentDeclined"},
    {IAPAttemptResult::DuplicateTransaction, "DuplicateTransaction"},
}};

// An empty function becomes an unset callback instead of a set one that wraps nothing, so testing
// the callback tells whether the game gave one.
KovrinProduct::Completion Named(std::function<void()> f, const char* name) {
    if (!f) return {};
    return KovrinProduct::Completion::Lambda(std::move(f), name);
}

KovrinProduct::TransactionCompletion NamedTransaction(std::function<void(const Transaction&)> f) {
    if (!f) return {};
    return KovrinProduct::TransactionCompletion::Lambda(std::move(f), "OnCompletedBuying");
}

}  // namespace

std::string ToString(IAPAttemptResult result) {
    for (const auto& [value, name] : AttemptNames) {
        if (value == result) return name;
    }
    // Reached by a value without a table entry, for example one cast from a number; the number
    // itself is returned, and ParseAttemptResult does not read it back.
    return std::to_string(static_cast<int32_t>(result));
}

std::string ToString(RestorePurchasesResult result) {
    switch (result) {
        case RestorePurchasesResult::NoConnection: return "NoConnection";
        case RestorePurchasesResult::NothingToRestore: return "NothingToRestore";
        case RestorePurchasesResult::Succeeded: return "Succeeded";
    }
    // The switch has no default, so compilers that check enum switches can point out an enumerator
    // added without a name.
    return std::to_string(static_cast<int32_t>(result));
}

std::string ToString(ProductType type) {
    switch (type) {
        case ProductType::Consumable: return "Consumable";
        case ProductType::NonConsumable: return "NonConsumable";
        case ProductType::Subscription: return "Subscription";
    }
    return std::to_string(static_cast<int32_t>(type));
}

std::optional<IAPAttemptResult> ParseAttemptResult(std::string_view name) {
    for (const auto& [value, text] : AttemptNames) {
        if (name == text) return value;
    }
    return std::nullopt;
}

// The type check comes before any field is written, so a refusal changes nothing. The opposite
// mismatch, an expiration callback on another type, only warns and the product is filled as usual.
bool KovrinProduct::Accept(std::string id, ProductType type, float price, bool hasExpiration) {
    if (type == ProductType::Subscription && !hasExpiration) {
        Log::Error(Tag::IAP, "An expiration event is needed for purchases of subscription type");
        return false;
    }
    if (type != ProductType::Subscription && hasExpiration) {
        Log::Warning(Tag::IAP, "An expiration event will not be called for purchases other than of subscription type");
    }
    Id = std::move(id);
    Type = type;
    UsdPrice = price;
    // Both prices start equal: 1.99 gives UsdPrice 1.99 and Price 1.99.
    Price = price;
    return true;
}

KovrinProduct::KovrinProduct(std::string id, ProductType type, float price, std::function<void()> onCompleted) {
    // The false tells Accept that this form has no expiration callback, which makes it refuse a
    // subscription.
    if (Accept(std::move(id), type, price, false)) OnCompletedBuying = Named(std::move(onCompleted), "OnCompletedBuying");
}

KovrinProduct::KovrinProduct(std::string id, ProductType type, float price,
                             std::function<void(const Transaction&)> onCompleted) {
    if (Accept(std::move(id), type, price, false)) OnCompletedWithTransaction = NamedTransaction(std::move(onCompleted));
}

KovrinProduct::KovrinProduct(std::string id, ProductType type, float price, std::function<void()> onCompleted,
                             std::function<void()> onExpiration) {
    // The true follows from the constructor chosen; the content of onExpiration is not looked at
    // here.
    if (!Accept(std::move(id), type, price, true)) return;
    OnCompletedBuying = Named(std::move(onCompleted), "OnCompletedBuying");
    OnExpiration = Named(std::move(onExpiration), "OnExpiration");
}

KovrinProduct::KovrinProduct(std::string id, ProductType type, float price,
                             std::function<void(const Transaction&)> onCompleted,
                             std::function<void()> onExpiration) {
    if (!Accept(std::move(id), type, price, true)) return;
    OnCompletedWithTransaction = NamedTransaction(std::move(onCompleted));
    OnExpiration = Named(std::move(onExpiration), "OnExpiration");
}

}  // namespace Kovrin::Tamber::IAP
