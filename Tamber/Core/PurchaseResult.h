#pragma once
// The outcome of one purchase attempt: 1 for success, -1 when unknown, negative numbers for the reasons a store or
// the purchase flow gives. It lives in the core so that modules below the purchase flow (the admin mode's simulated
// outcome) can hold one; the numbers are part of what analytics and callers see and never change.

#include <cstdint>

namespace Kovrin::Tamber::IAP {

enum class IAPAttemptResult : int32_t {
    Succeeded = 1,
    Unknown = -1,
    NotInitialized = -10,
    NotFoundOrNotAvailable = -20,
    Unregistered = -30,
    PurchasingUnavailable = -100,
    ExistingPurchasePending = -101,
    ProductUnavailable = -102,
    SignatureInvalid = -103,
    UserCancelled = -104,
    PaymentDeclined = -105,
    DuplicateTransaction = -106,
};

}  // namespace Kovrin::Tamber::IAP
