/*
 * Carries purchases from request to outcome without touching a store, and keeps their traces in
 * PlayerPrefs. BuyProduct opens a purchase and OnPurchaseSucceeded or OnPurchaseFailed closes it;
 * both ends share _activePurchase and _extraCallbackDict, so an outcome must be reported for the
 * next purchase to be accepted. SendToAnalytics is a separate step that records the sale, and its
 * record feeds GetLastPurchases and the session velocity string. Subscriptions, non-consumables
 * and expired ids are re-read from the preferences at each use, while the purchase record is
 * loaded once and then kept in memory.
 */
#include "Tamber/Purchasing/BasePurchaserController.h"

#include "Tamber/Purchasing/Purchaser.h"

#include <algorithm>
#include <exception>
#include <type_traits>
#include <utility>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Penalty/PenaltyManager.h"
#include "Tamber/Purchasing/LoadingIndicator.h"
#include "Tamber/Revenue/RevenueTracker.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/UserData/SessionTracker.h"

namespace Kovrin::Tamber::IAP {

namespace {

using Core::Log;
using Core::Internal::Tag;
using Engine::PlayerPrefs;
using GameData::Analytics;
using GameData::EventParam;
using Tools::Internal::ListenerControlExtensions;

constexpr const char* LastTamberEvent = "last_tamber_event";
// Age limit in calendar months: a record loaded on 15 June loses entries from 15 March, same time
// of day, and earlier.
constexpr int RecordMonths = 3;
// Characters of the old velocity string kept before a new count goes in front: 19 plus a one-digit
// count makes 20.
constexpr std::size_t VelocityKeep = 19;

// The argument types are deduced from the callback alone; type_identity_t keeps args out of
// deduction, so a call whose arguments merely convert to the callback's types still compiles. An
// unset callback is skipped.
template <class... A>
void Guarded(const Engine::Callback<void(A...)>& callback, const std::type_identity_t<A>&... args) {
    if (callback) ListenerControlExtensions::SafeInvoke(Tools::Listener<A...>(callback), args...);
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void BasePurchaserController::InvokeRestoreCallback(const RestoreCallback& callback, RestorePurchasesResult result) {
    Guarded(callback, result);
}

void BasePurchaserController::InvokeAttemptCallback(const AttemptCallback& callback, IAPAttemptResult result) {
    Guarded(callback, result);
}

// Splits by hand so that empty items survive: "a,,b" gives "a", "" and "b", and "a," gives "a" and
// "".
std::vector<std::string> BasePurchaserController::ReadCommaList(const char* key) {
    const std::string text = PlayerPrefs::GetString(key, "");
    std::vector<std::string> ids;
    // Without this return the loop would turn an empty text into a list holding one empty id, and
    // IsSubscribed would then report true.
    if (text.empty()) return ids;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        ids.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// Ids are joined without escaping, so an id must not contain a comma or it reads back as two. An
// empty list is stored as an empty string, which ReadCommaList turns back into an empty list.
void BasePurchaserController::WriteCommaList(const char* key, const std::vector<std::string>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) text += ',';
        text += ids[i];
    }
    PlayerPrefs::SetString(key, text);
}

std::vector<std::string> BasePurchaserController::GetPurchasedSubscriptions() const {
    return ReadCommaList(SUBSCRIPTIONS_KEY);
}

// Adding an id that is already held leaves the list as it was, so a renewal or a repeated restore
// creates no duplicate.
void BasePurchaserController::AddPurchasedSubscription(const std::string& id) {
    std::vector<std::string> ids = GetPurchasedSubscriptions();
    if (!Contains(ids, id)) ids.push_back(id);
    SetPurchasedSubscriptions(ids);
}

// Replaces the whole stored list; pass every id still held, not only the changes.
void BasePurchaserController::SetPurchasedSubscriptions(const std::vector<std::string>& ids) {
    WriteCommaList(SUBSCRIPTIONS_KEY, ids);
}

std::vector<std::string> BasePurchaserController::GetPurchasedNonConsumables() const {
    return ReadCommaList(NON_CONSUMABLES_KEY);
}

void BasePurchaserController::AddPurchasedNonConsumable(const std::string& id) {
    std::vector<std::string> ids = GetPurchasedNonConsumables();
    if (!Contains(ids, id)) ids.push_back(id);
    WriteCommaList(NON_CONSUMABLES_KEY, ids);
}

// Going through a set drops duplicates and loses the stored order.
std::set<std::string> BasePurchaserController::GetExpiredSubscriptions() const {
    const std::vector<std::string> ids = ReadCommaList(EXPIRED_SUBSCRIPTIONS_KEY);
    return {ids.begin(), ids.end()};
}

void BasePurchaserController::SetExpiredSubscriptions(const std::set<std::string>& ids) {
    WriteCommaList(EXPIRED_SUBSCRIPTIONS_KEY, {ids.begin(), ids.end()});
}

void BasePurchaserController::SetLoadingBlockerVisible(bool visible) {
    try {
        // A build without a blocker of its own gets the plain one: an object carrying the spinner.
        const auto resources = Core::ResourceData::Instance();
        // Registers the plain template only when the record names a blocker that does not resolve;
        // a blocker supplied by the build is left alone.
        if (resources && resources->LoadingBlocker.IsSet() && !resources->LoadingBlocker.Get()) {
            Engine::Resources::RegisterTemplate(resources->LoadingBlocker.Name, [](Engine::GameObject* parent) {
                Engine::GameObject* blocker = Engine::GameObject::Create("LoadingBlocker", parent);
                Engine::GameObject::Create("LoadingIndicator", blocker)->AddComponent<Internal::LoadingIndicator>();
                return blocker;
            });
        }
        Core::UIElements::LoadingBlocker()->SetActive(visible);
    } catch (const std::exception& e) {
        // Static, so the warning appears once per run however many purchases hit the same failure.
        static bool reported = false;
        if (!reported) Log::Warning(Tag::IAP, std::string("No loading blocker: ") + e.what());
        reported = true;
    }
}

// Linear search that dereferences each entry, relying on AddToTable never letting a null into the
// table.
ProductPtr BasePurchaserController::FindProduct(const std::string& productId) const {
    for (const ProductPtr& product : _products) {
        if (product->Id == productId) return product;
    }
    return nullptr;
}

// The first registration of an id wins. Each product is checked against the table as it grows, so
// a duplicate within the same list is skipped too. newIds, when given, receives just the ids that
// were added.
void BasePurchaserController::AddToTable(const std::vector<ProductPtr>& products, std::vector<std::string>* newIds) {
    for (const ProductPtr& product : products) {
        if (!product || FindProduct(product->Id)) continue;
        _products.push_back(product);
        if (newIds) newIds->push_back(product->Id);
    }
}

// Can be called repeatedly: the first call starts the store, and later ones only add products.
// Nothing in this class sets Initialized or clears Initializing, so the derived purchaser has to
// do that when its store answers.
void BasePurchaserController::Init(const std::vector<ProductPtr>& products) {
    if (!Core::ResourceData::IsIAPAvailable() || products.empty()) return;
    // The table is not touched while the store is starting. The lambda keeps its own copy of the
    // list but a bare this, so the controller must outlive the listener.
    if (Initializing) {
        // Registered once the purchaser is up, when it raises the facade's persistent "initialised" event.
        Purchaser::AddPersistentInitializeListener(Engine::Callback<void()>::Lambda(
            [this, products] { RegisterNewProducts(products); }, "RegisterNewProducts"));
        return;
    }
    if (Initialized) {
        RegisterNewProducts(products);
        return;
    }
    // The flag and the table are set before InitInternal, so the store purchaser finds its
    // products in _products and may finish within the call.
    Initializing = true;
    AddToTable(products, nullptr);
    InitInternal();
}

void BasePurchaserController::RegisterNewProducts(const std::vector<ProductPtr>& products) {
    std::vector<std::string> newIds;
    AddToTable(products, &newIds);
    // The store is asked about the added ids only; a list with nothing new causes no store call.
    if (!newIds.empty()) RegisterNewProductsInternal(newIds);
}

// Every path answers the callback: at once for a shortcut or a refusal, otherwise through the
// outcome methods.
void BasePurchaserController::BuyProduct(const std::string& productId, const AttemptCallback& callback) {
    if (DevelopmentPurchasesCompiled && Core::DevelopmentFlag::IsDebug) {
        if (Initialized) {
            // The product's own callback runs first, as in the real flow. For an unregistered id
            // it does nothing, yet the per-call callback still gets _debugResult.
            InvokeMainCallback(productId, Transaction{productId, "", "", false, _debugResult});
            Guarded(callback, _debugResult);
        } else {
            Guarded(callback, IAPAttemptResult::NotInitialized);
        }
        return;
    }
    if (_activePurchase) {
        // One purchase at a time: the first keeps its pause, blocker and callback.
        Log::Warning(Tag::IAP, "Purchase refused while another is under way. Product: " + productId);
        Guarded(callback, IAPAttemptResult::ExistingPurchasePending);
        return;
    }
    // Started before the two checks below, so their failures can go through OnPurchaseFailed: it
    // undoes the pause and the blocker, finds the stored callback, and reports the transaction as
    // not restored.
    OnPurchaseStarted(productId, callback);
    if (!Initialized) {
        OnPurchaseFailed(productId, IAPAttemptResult::NotInitialized, "IAP module not initialized");
    } else if (!FindProduct(productId)) {
        OnPurchaseFailed(productId, IAPAttemptResult::Unregistered, "Product not found in the provided product list");
    } else {
        // The callback is already stored, and InvokeExtraCallback delivers it with the outcome; a
        // purchaser that also called it directly would answer twice.
        BuyProductInternal(productId, callback);
    }
}

// Takes the pause, the blocker and the _activePurchase flag that both outcome methods later
// release. An unset callback is stored as well and is skipped on delivery.
void BasePurchaserController::OnPurchaseStarted(const std::string& productId, const AttemptCallback& callback) {
    Log::Info(Tag::IAP, "Purchasing started: " + productId);
    _activePurchase = true;
    Core::AppPauseTracker::NotifyPause(Core::PauseReason::Purchase);
    SetLoadingBlockerVisible(true);
    _extraCallbackDict[productId] = callback;
}

// Handles bought and restored products alike. Ownership is saved before the callbacks run, so a
// callback that asks IsSubscribed already sees the new subscription.
void BasePurchaserController::OnPurchaseSucceeded(const std::string& productId, const std::string& transactionId,
                                                  const std::string& receipt, bool isSubscription) {
    Analytics::SetCustomKey(LastTamberEvent, "iap_purchase_end_success");
    Log::Info(Tag::IAP, "Purchasing succeeded: " + productId);
    Core::AppPauseTracker::NotifyResume(Core::PauseReason::Purchase);
    Analytics::LogIAPAttemptEvent(productId, static_cast<int32_t>(IAPAttemptResult::Succeeded));
    SetLoadingBlockerVisible(false);
    if (isSubscription) {
        AddPurchasedSubscription(productId);
        // Logged for a subscription whose id is not in freeTrialUsedSubscriptions.
        if (FreeTrialAvailable(productId)) {
            Analytics::LogEvent("first_time_subscription", {EventParam("product", productId)});
        }
    }
    // The type comes from the product table, so an id that is not registered is not stored as a
    // non-consumable.
    if (ProductPtr product = FindProduct(productId); product && product->Type == ProductType::NonConsumable) {
        AddPurchasedNonConsumable(productId);
    }
    // _activePurchase must still hold its value here, because its negation becomes the
    // transaction's restored flag.
    InvokeMainCallback(productId,
                       Transaction{productId, transactionId, receipt, !_activePurchase, IAPAttemptResult::Succeeded});
    InvokeExtraCallback(productId, IAPAttemptResult::Succeeded);
    // Cleared last: a BuyProduct made inside either callback is still refused with
    // ExistingPurchasePending.
    _activePurchase = false;
}

// Mirrors the success path without saving ownership. The description goes to the log only;
// callbacks see just the result, with an empty transaction id and receipt.
void BasePurchaserController::OnPurchaseFailed(const std::string& productId, IAPAttemptResult result,
                                               const std::string& description) {
    Analytics::SetCustomKey(LastTamberEvent, "iap_purchase_end_fail");
    Log::Warning(Tag::IAP, "Purchase failed. Product: " + productId + ", Reason: " + ToString(result) +
                               ", Description: " + description);
    Core::AppPauseTracker::NotifyResume(Core::PauseReason::Purchase);
    Analytics::LogIAPAttemptEvent(productId, static_cast<int32_t>(result));
    SetLoadingBlockerVisible(false);
    InvokeMainCallback(productId, Transaction{productId, "", "", !_activePurchase, result});
    InvokeExtraCallback(productId, result);
    _activePurchase = false;
}

// A product with OnCompletedWithTransaction hears of every outcome and its OnCompletedBuying is
// then ignored. The older-style OnCompletedBuying takes no argument, so it is called on success
// only.
void BasePurchaserController::InvokeMainCallback(const std::string& productId, const Transaction& transaction) {
    const ProductPtr product = FindProduct(productId);
    if (!product) return;
    if (product->OnCompletedWithTransaction) {
        Guarded(product->OnCompletedWithTransaction, transaction);
    } else if (product->OnCompletedBuying && transaction.Result == IAPAttemptResult::Succeeded) {
        Guarded(product->OnCompletedBuying);
    }
}

void BasePurchaserController::InvokeExtraCallback(const std::string& productId, IAPAttemptResult result) {
    const auto it = _extraCallbackDict.find(productId);
    if (it == _extraCallbackDict.end()) return;
    // Copied and removed before the call: erasing destroys the stored callback, and removing it
    // first means one purchase delivers it at most once.
    const AttemptCallback callback = it->second;
    _extraCallbackDict.erase(it);
    Guarded(callback, result);
}

// An unregistered id is answered here and does not reach the store purchaser.
bool BasePurchaserController::IsProductAvailable(const std::string& productId) {
    return FindProduct(productId) && IsProductAvailableInternal(productId);
}

// Reads true for any id until freeTrialUsedSubscriptions contains it, including ids that are not
// subscriptions.
bool BasePurchaserController::FreeTrialAvailable(const std::string& productId) const {
    return !freeTrialUsedSubscriptions.contains(productId);
}

int BasePurchaserController::GetPurchaseCount() const { return PlayerPrefs::GetInt(PURCHASE_COUNT_KEY, 0); }

bool BasePurchaserController::IsSubscribed() const { return !GetPurchasedSubscriptions().empty(); }

// Events report REVENUE_SHARE of the price, while the purchase record and RevenueTracker get the
// full US-dollar price. With a price of 10, the events carry 6.5.
void BasePurchaserController::SendToAnalytics(const std::string& transactionId, const std::string& productId,
                                              bool isSubscription) {
    (void)isSubscription;
    const ProductPtr product = FindProduct(productId);
    if (!product) {
        Log::Error(Tag::IAP, "Purchase report of an unregistered product: " + productId);
        return;
    }
    const float usd = product->UsdPrice;
    // A store that does not know the product leaves a negative marker as its price: report the US-dollar price.
    const bool localKnown = product->Price >= 0;
    const float local = localKnown ? product->Price : usd;
    const std::string currency = localKnown ? Currency : "USD";
    // Must come before the iap_count property is set below, so that the count includes this
    // purchase.
    RecordPurchase(productId, transactionId, usd);
    // The number after the first ".." in the transaction id sets the count: "T" gives 1, "T..0"
    // gives 2 and "T..3" gives 5. A further ".." ends the number.
    int count = 1;
    if (const std::size_t dots = transactionId.find(".."); dots != std::string::npos) {
        const std::string rest = transactionId.substr(dots + 2);
        const std::string renewal = rest.substr(0, rest.find(".."));
        try {
            std::size_t used = 0;
            const int n = std::stoi(renewal, &used);
            // The whole piece must be a number: "3b" parses as 3 with one character used out of
            // two, so the count stays 1. Text that is empty or has no leading number throws and
            // also leaves 1.
            if (used == renewal.size()) count = n + 2;
        } catch (const std::exception&) {
        }
    }
    Analytics::LogIAPEvent(transactionId, productId, local * REVENUE_SHARE, currency, usd * REVENUE_SHARE, count);
    Analytics::SetUserProperty("iap_count", static_cast<std::int64_t>(GetPurchaseCount()));
    GameData::RevenueTracker::AddIAPRevenue(usd);
    GameData::AppsFlyer::LogPurchaseEvent(transactionId, productId, local * REVENUE_SHARE, currency);
    Tools::PenaltyManager::RegisterInAppPurchase();
}

// The count is a lifetime total that pruning does not reduce. The new entry goes to the front
// because pruning and GetLastPurchases(int) both rely on newest-first order.
void BasePurchaserController::RecordPurchase(const std::string& productId, const std::string& transactionId,
                                             float usdPrice) {
    PlayerPrefs::SetInt(PURCHASE_COUNT_KEY, GetPurchaseCount() + 1);
    // No rewrite is requested, since the full record is saved two steps later anyway.
    std::vector<PurchaseData>& record = LoadPurchaseRecord(false);
    record.insert(record.begin(), PurchaseData{productId, transactionId, usdPrice, Engine::Time::UtcNow()});
    PlayerPrefs::SetString(LAST_PURCHASE_KEY, Tools::TamberJson::Serialize(record));
}

// Reads and prunes on the first call; later calls return the cached vector as it stands. The
// reference is to the member itself, so changes made through it stay in the cache.
std::vector<PurchaseData>& BasePurchaserController::LoadPurchaseRecord(bool rewrite) {
    if (_recordLoaded) return _purchaseRecord;
    // Set before reading, so an absent or unreadable record counts as loaded and empty and is not
    // parsed again.
    _recordLoaded = true;
    _purchaseRecord.clear();
    if (!PlayerPrefs::HasKey(LAST_PURCHASE_KEY)) return _purchaseRecord;
    const std::string text = PlayerPrefs::GetString(LAST_PURCHASE_KEY, "");
    try {
        // Checked untyped first, so valid JSON of another kind, such as an object, reads as empty
        // without a warning.
        if (Tools::TamberJson::Deserialize(text).IsArray()) {
            _purchaseRecord = Tools::TamberJson::Deserialize<std::vector<PurchaseData>>(text);
        }
    } catch (const std::exception& e) {
        Log::Warning(Tag::IAP, std::string("Unreadable purchase record, read as empty: ") + e.what());
        _purchaseRecord.clear();
    }
    if (_purchaseRecord.empty()) return _purchaseRecord;
    // Times are stored in universal time, so the cut-off is universal time too.
    const Engine::DateTime cutoff = Engine::Time::UtcNow().AddMonths(-RecordMonths);
    bool dropped = false;
    // The oldest entry is last, so popping stops at the first one newer than the cut-off. An entry
    // exactly at the cut-off is dropped.
    while (!_purchaseRecord.empty() && !(_purchaseRecord.back().DateTime > cutoff)) {
        _purchaseRecord.pop_back();
        dropped = true;
    }
    if (rewrite && dropped) PlayerPrefs::SetString(LAST_PURCHASE_KEY, Tools::TamberJson::Serialize(_purchaseRecord));
    return _purchaseRecord;
}

// Out-of-range counts are clamped: -1 gives an empty list, and 5 with two entries recorded gives
// both.
std::vector<PurchaseData> BasePurchaserController::GetLastPurchases(int count) {
    const std::vector<PurchaseData>& record = LoadPurchaseRecord(true);
    const std::size_t n = std::min(record.size(), static_cast<std::size_t>(std::max(count, 0)));
    return {record.begin(), record.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Both ends are inclusive; a start later than the end matches nothing.
std::vector<PurchaseData> BasePurchaserController::GetLastPurchases(const Engine::DateTime& start,
                                                                    const Engine::DateTime& end) {
    std::vector<PurchaseData> result;
    for (const PurchaseData& entry : LoadPurchaseRecord(true)) {
        if (start <= entry.DateTime && entry.DateTime <= end) result.push_back(entry);
    }
    return result;
}

std::vector<PurchaseData> BasePurchaserController::GetLastPurchases(const Engine::TimeSpan& timeSpan) {
    // Read once, so the window is exactly timeSpan long.
    const Engine::DateTime now = Engine::Time::UtcNow();
    return GetLastPurchases(now - timeSpan, now);
}

std::vector<PurchaseData> BasePurchaserController::GetLastPurchases(const Engine::DateTime& start) {
    return GetLastPurchases(start, Engine::Time::UtcNow());
}

// Counts the purchases made from the start of the previous session to the start of this one and
// puts that number in front of the history: 2 before "010" gives "2010". The first session has no
// predecessor to count.
void BasePurchaserController::RecordSessionVelocity() {
    if (Core::SessionTracker::IsFirstSessionEver()) return;
    const std::size_t n =
        GetLastPurchases(Core::SessionTracker::PreviousSessionStart(), Core::SessionTracker::SessionStart()).size();
    std::string s = PlayerPrefs::GetString(SESSION_VELOCITY_KEY, "");
    // Trimmed from the end, which drops the oldest counts.
    if (s.size() >= VelocityKeep + 1) s.resize(VelocityKeep);
    s = std::to_string(n) + s;
    PlayerPrefs::SetString(SESSION_VELOCITY_KEY, s);
    Analytics::SetUserProperty("iap_session", s);
}

// held must be the complete list of held ids, because what remains of it replaces the stored list;
// the caller's vector is changed too. newlyExpired must be a different vector, since held is
// erased from during the loop.
void BasePurchaserController::RevokeSubscriptions(std::vector<std::string>& held,
                                                  const std::vector<std::string>& newlyExpired) {
    if (newlyExpired.empty()) return;
    Log::Info(Tag::IAP, "Revoking subscriptions: " + Tools::TamberJson::Serialize(newlyExpired));
    for (const std::string& id : newlyExpired) {
        // An id missing from the product table has no handler to call but is still removed and
        // logged.
        if (ProductPtr product = FindProduct(id)) Guarded(product->OnExpiration);
        if (auto it = std::find(held.begin(), held.end(), id); it != held.end()) held.erase(it);
        Analytics::LogEvent("subscription_expired", {EventParam("product", id)});
    }
    // Written once after the loop, so IsSubscribed called from an OnExpiration handler still reads
    // the earlier list.
    SetPurchasedSubscriptions(held);
}

}  // namespace Kovrin::Tamber::IAP
