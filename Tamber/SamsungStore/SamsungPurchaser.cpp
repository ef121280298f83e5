/*
 * Connects the shared purchase flow to the store plugin. InitInternal obtains the plugin and sends
 * its requests; the answers come back through Bound wrappers and fill the owned ids and the
 * product map, from which the price, availability and ownership queries are answered without
 * asking the store again. A payment goes out through BuyProductInternal and ends in
 * OnPurchaseFinished, which hands success or failure to the base controller. InitInternal has to
 * run before any purchase, because it is what sets the plugin.
 */
#include "Tamber/SamsungStore/SamsungPurchaser.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Purchasing/PriceText.h"
#include "Tamber/Purchasing/Purchaser.h"

namespace Kovrin::Tamber::IAP::Internal::Samsung {

namespace {

using Core::Log;
using Core::Internal::Tag;
using GameData::Analytics;
using GameData::EventParam;

const Engine::TypeRegistrar<SamsungPurchaser, BasePurchaserController> samsungPurchaserType{
    Purchaser::SamsungPurchaserType, "Tamber.IAP.Samsung"};

// After a reset the next InitInternal uses the placeholder until a factory is set again.
const Core::StaticStateReset resetForTesting{[] { SamsungPurchaser::PluginFactory = nullptr; }};

// Marks a product without store details. It differs from the 0 that ParsePrice gives for
// unreadable text, so callers can tell the two apart.
constexpr float NoDetailsPrice = -0.01f;

ErrorInfo Unavailable() { return {SamsungIAPPlaceholder::UnavailableCode, "The store's purchase plugin is not available"}; }

}  // namespace

// The placeholder answers inside the call itself, so the purchaser's handlers can run before the
// requesting line has returned.
void SamsungIAPPlaceholder::GetOwnedList(ItemType, std::function<void(const OwnedProductList&)> callback) {
    if (callback) callback(OwnedProductList{Unavailable(), {}});
}

void SamsungIAPPlaceholder::GetProductsDetails(const std::string&,
                                               std::function<void(const ProductInfoList&)> callback) {
    if (callback) callback(ProductInfoList{Unavailable(), {}});
}

void SamsungIAPPlaceholder::StartPayment(const std::string& itemId, const std::string&,
                                         std::function<void(const PurchasedInfo&)> callback) {
    // The failed result still names the item, so the failure is reported for the right product.
    if (callback) callback(PurchasedInfo{Unavailable(), PurchaseVo{itemId, ""}});
}

SamsungPurchaser::SamsungPurchaser() = default;
SamsungPurchaser::~SamsungPurchaser() { _alive.reset(); }

// Wraps a handler so that a late plugin answer is dropped once the purchaser is gone. The lambda
// holds a raw `this` and a weak reference to `_alive`; the destructor releases the only strong
// one, so lock() fails from then on and `this` is not touched. Plugin callbacks that reach this
// object should be made here.
template <class T>
std::function<void(const T&)> SamsungPurchaser::Bound(void (SamsungPurchaser::*method)(const T&)) {
    std::weak_ptr<int> alive = _alive;
    return [this, alive, method](const T& value) {
        if (alive.lock()) (this->*method)(value);
    };
}

void SamsungPurchaser::InitInternal() {
    _plugin = PluginFactory ? PluginFactory() : nullptr;
    // Covers both an unset factory and one that returns null, so later code can use `_plugin`
    // without a check.
    if (!_plugin) _plugin = std::make_shared<SamsungIAPPlaceholder>();
    _plugin->GetOwnedList(ItemType::all, Bound(&SamsungPurchaser::OnGetOwnedList));
    _plugin->GetProductsDetails("", Bound(&SamsungPurchaser::OnProductsDetails));
    _plugin->SetOperationMode(Core::DevelopmentFlag::IsDebug ? OperationMode::OPERATION_MODE_TEST
                                                             : OperationMode::OPERATION_MODE_PRODUCTION);
}

void SamsungPurchaser::OnGetOwnedList(const OwnedProductList& list) {
    // A missing errorInfo counts as no answer, not as success.
    if (!list.errorInfo || list.errorInfo->errorCode != 0) return;
    for (const OwnedProductVo& item : list.results) _ownedProductIds.insert(item.mItemId);
}

void SamsungPurchaser::OnProductsDetails(const ProductInfoList& list) {
    // Without errorInfo neither outcome is reported, and the initialisation flags stay as they
    // were.
    if (!list.errorInfo) return;
    if (list.errorInfo->errorCode != 0) {
        OnInitializeFailed(*list.errorInfo);
    } else {
        OnInitialized(list);
    }
}

// The order matters: the flags, the product map and the subscription check are finished before
// RaiseInitialized, so its listeners can query prices and availability straight away. A product id
// listed twice keeps its last entry.
void SamsungPurchaser::OnInitialized(const ProductInfoList& list) {
    Log::InfoSilent(Tag::IAP, "OnInitialized: PASS");
    Initialized = true;
    Initializing = false;
    for (const ProductVo& product : list.results) _availableProducts[product.mItemId] = product;
    CheckSubscriptions();
    Purchaser::RaiseInitialized();
}

void SamsungPurchaser::OnInitializeFailed(const ErrorInfo& error) {
    Initializing = false;
    Analytics::LogEvent("iap_init_failure", {EventParam("reason", error.errorString)});
    Log::Error(Tag::IAP, "Initialization failed: " + error.errorString);
}

// Compares the subscriptions recorded as held with the store's owned ids. With "a" and "b" held
// and only "a" owned, "b" goes to RevokeSubscriptions as newly expired.
void SamsungPurchaser::CheckSubscriptions() {
    Log::Info(Tag::IAP, "Checking subscription status");
    std::vector<std::string> held = GetPurchasedSubscriptions();
    std::vector<std::string> newlyExpired;
    for (const std::string& id : held) {
        if (!_ownedProductIds.contains(id)) newlyExpired.push_back(id);
    }
    RevokeSubscriptions(held, newlyExpired);
}

void SamsungPurchaser::BuyProductInternal(const std::string& productId, const AttemptCallback&) {
    // Stored before StartPayment because a plugin may answer within that call, as the placeholder
    // does. Stored afterwards, the id would outlive its own payment.
    _buyingId = productId;
    _plugin->StartPayment(productId, "", Bound(&SamsungPurchaser::OnPurchaseFinished));
}

// Settles one payment. The id comes from the result, or from `_buyingId` when the result names
// none, and the stored id is cleared before anything is reported. Success needs both code 0 and a
// purchase record; code 0 without a record is reported as a failure with Unknown.
void SamsungPurchaser::OnPurchaseFinished(const PurchasedInfo& result) {
    if (!result.errorInfo) return;
    const std::string productId = result.results && !result.results->mItemId.empty() ? result.results->mItemId : _buyingId;
    _buyingId.clear();
    if (result.errorInfo->errorCode == 0 && result.results) {
        const ProductPtr product = FindProduct(productId);
        // A product FindProduct does not know is treated as a non-subscription.
        const bool isSubscription = product && product->Type == ProductType::Subscription;
        SendToAnalytics(result.results->mPurchaseId, productId, isSubscription);
        OnPurchaseSucceeded(productId, result.results->mPurchaseId, "", isSubscription);
        return;
    }
    // The failure code is read from the error text, not from the numeric code; text that does not
    // parse becomes Unknown.
    const IAPAttemptResult code = result.errorInfo->errorCode == 0
                                      ? IAPAttemptResult::Unknown
                                      : ParseAttemptResult(result.errorInfo->errorString).value_or(IAPAttemptResult::Unknown);
    OnPurchaseFailed(productId, code, result.errorInfo->errorString);
}

bool SamsungPurchaser::IsProductAvailableInternal(const std::string& productId) {
    const auto it = _availableProducts.find(productId);
    // Compares the store's text, not the parsed price, so an unreadable price does not make a
    // product unavailable.
    return it != _availableProducts.end() && it->second.mItemPriceString != "0.00";
}

// Collects the digits, the point and any exponent, skips separators and the dollar sign, and
// converts what is left. "$1,234.50" becomes "1234.50" and gives 1234.5; "(5)" gives -5. A comma
// is always a thousands separator, so "1,99" reads as 199.
float SamsungPurchaser::ParsePrice(const std::string& text) {
    std::string digits;
    bool negative = false;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E') {
            digits += c;
        } else if (c == '-' || c == '(') {
            negative = true;
        } else if (c == '+' && !digits.empty() && (digits.back() == 'e' || digits.back() == 'E')) {
            digits += c;
        } else if (c != ',' && c != ' ' && c != ')' && c != '+' && c != '$' && c != '\t') {
            return 0;  // not a number text
        }
    }
    float value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed: "1.2.3" stops at the second point and gives 0, as do empty
    // and out-of-range texts.
    if (error != std::errc{} || end != digits.data() + digits.size()) return 0;
    return negative ? -value : value;
}

float SamsungPurchaser::GetProductPrice(const std::string& productId) {
    const auto it = _availableProducts.find(productId);
    return it == _availableProducts.end() ? NoDetailsPrice : ParsePrice(it->second.mItemPriceString);
}

std::string SamsungPurchaser::GetProductPriceString(const std::string& productId) {
    const auto it = _availableProducts.find(productId);
    if (it == _availableProducts.end()) return "-0.01 " + Currency;
    // The number is formatted anew from the parsed price, and the currency code is the store's own
    // for that product.
    return PriceText::Format(GetProductPrice(productId), '.') + " " + it->second.mCurrencyCode;
}

void SamsungPurchaser::RestorePurchases(const RestoreCallback& callback) {
    // Asks the plugin nothing; what the player owns was already requested in InitInternal.
    InvokeRestoreCallback(callback, RestorePurchasesResult::NothingToRestore);
}

bool SamsungPurchaser::IsProductPurchased(const std::string& productId) { return _ownedProductIds.contains(productId); }

std::vector<std::string> SamsungPurchaser::GetPurchasedProducts() {
    return {_ownedProductIds.begin(), _ownedProductIds.end()};
}

}  // namespace Kovrin::Tamber::IAP::Internal::Samsung
