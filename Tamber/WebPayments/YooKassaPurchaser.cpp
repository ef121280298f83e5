#include "Tamber/WebPayments/YooKassaPurchaser.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Crypto/Base64.h"
#include "Tamber/Json/JsonFormat.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Purchasing/PriceText.h"
#include "Tamber/Purchasing/Purchaser.h"
#include "Tamber/Purchasing/WebPaymentSettings.h"
#include "Tamber/Tools/NativePopup.h"
#include "Tamber/UserIdentification/UserIdentification.h"
#include "Tamber/WebPayments/DeviceBrowser.h"

namespace Kovrin::Tamber::IAP {

namespace {

using Core::Log;
using Core::Internal::Tag;
using Engine::PlayerPrefs;
using Json = nlohmann::json;

const Engine::TypeRegistrar<YooKassaPurchaser, BasePurchaserController> webPurchaserType{Purchaser::WebPurchaserType,
                                                                                         "Tamber.IAP.YooKassa"};

constexpr float UnregisteredPrice = -0.02f;

const Core::StaticStateReset resetForTesting{[] {
    YooKassaPurchaser::RequestTimeout = std::chrono::milliseconds(YooKassaPurchaser::PURCHASE_RESPONSE_TIMEOUT * 1000);
}};

void Popup(const std::string& title, const std::string& message) {
    Tools::NativePopup::Prompt(title, message, Tools::NativeButton{"OK", {}});
}

std::vector<std::string> ReadIdList(const char* key) {
    std::vector<std::string> ids;
    const Json list = Json::parse(PlayerPrefs::GetString(key, "[]"), nullptr, false);
    if (!list.is_array()) return ids;
    for (const Json& item : list) {
        if (item.is_string()) ids.push_back(item.get<std::string>());
    }
    return ids;
}

void WriteIdList(const char* key, const std::vector<std::string>& ids) { PlayerPrefs::SetString(key, Json(ids).dump()); }

// A payment id as one path segment: every byte outside the unreserved set percent-encoded.
std::string PathSegment(const std::string& id) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : id) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The ISO-8859-1 bytes of UTF-8 text: characters beyond U+00FF become '?'.
std::string Latin1(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            out += '?';
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
        }
    }
    return out;
}

bool IsPendingStatus(const std::string& status) {
    return status.empty() || status == "pending" || status == "waiting_for_capture";
}

std::string BaseAddress() {
    const auto settings = WebPaymentSettings::Instance();
    std::string base = settings ? settings->BaseAddress : "";
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace

YooKassaPurchaser::YooKassaPurchaser() = default;

YooKassaPurchaser::~YooKassaPurchaser() {
    _alive.reset();
    Core::ConnectionListener::RemovePersistentListener(ENGINE_CALLBACK(this, YooKassaPurchaser, OnConnectionChanged));
    Core::BaseCallbackHost::RemoveFocusListener(ENGINE_CALLBACK(this, YooKassaPurchaser, OnFocus));
}

std::vector<std::string> YooKassaPurchaser::GetPendingPurchases() { return ReadIdList(PENDING_PURCHASES_KEY); }
void YooKassaPurchaser::SetPendingPurchases(const std::vector<std::string>& ids) { WriteIdList(PENDING_PURCHASES_KEY, ids); }
std::vector<std::string> YooKassaPurchaser::GetGrantedPurchases() { return ReadIdList(GRANTED_PURCHASES_KEY); }

void YooKassaPurchaser::RemovePendingPurchase(const std::string& id) {
    std::vector<std::string> ids = GetPendingPurchases();
    if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
    SetPendingPurchases(ids);
}

std::string YooKassaPurchaser::AmountText(float price) {
    return Tools::JsonFormat::General(price * RUBLE_COEFFICIENT, 7);
}

std::string YooKassaPurchaser::AuthorizationHeader(const std::string& shopId, const std::string& secretKey) {
    return "Basic " + Tools::Base64::Encode(Latin1(shopId + ":" + secretKey));
}

std::string YooKassaPurchaser::PaymentBody(const KovrinProduct& product) {
    const auto settings = WebPaymentSettings::Instance();
    Json body = Json::object();
    body["amount"] = {{"value", AmountText(product.Price)}, {"currency", "RUB"}};
    body["capture"] = true;
    body["confirmation"] = {{"type", "redirect"},
                            {"return_url", settings ? settings->ReturnUrl : WebPaymentSettings::DefaultReturnUrl}};
    body["description"] = product.Id;
    body["metadata"] = {{"user_id", ::UserIdentification::GetID()}};
    return body.dump();
}

void YooKassaPurchaser::InitInternal() {
    if (Core::ConnectionListener::Reachable()) {
        BecomeReady();
        return;
    }
    Core::ConnectionListener::AddPersistentListener(ENGINE_CALLBACK(this, YooKassaPurchaser, OnConnectionChanged));
}

void YooKassaPurchaser::OnConnectionChanged(bool reachable) {
    if (!reachable) return;
    Core::ConnectionListener::RemovePersistentListener(ENGINE_CALLBACK(this, YooKassaPurchaser, OnConnectionChanged));
    BecomeReady();
}

void YooKassaPurchaser::BecomeReady() {
    Currency = "RUB";
    Initialized = true;
    Initializing = false;
    Log::Info(Tag::IAP, "YooKassa Purchaser initialized");
    CheckPendingPurchases();
    Purchaser::RaiseInitialized();
}

float YooKassaPurchaser::GetProductPrice(const std::string& productId) {
    const ProductPtr product = FindProduct(productId);
    return product ? product->Price * RUBLE_COEFFICIENT : UnregisteredPrice;
}

std::string YooKassaPurchaser::GetProductPriceString(const std::string& productId) {
    if (!FindProduct(productId)) return "-0.02 " + Currency;
    return PriceText::Format(GetProductPrice(productId)) + " " + Currency;
}

void YooKassaPurchaser::BuyProductInternal(const std::string& productId, const AttemptCallback&) {
    _product = FindProduct(productId);
    Core::RoutineManager::Invoke(StoreResponse(this, _alive, _product));
}

std::shared_ptr<Engine::HttpRequest> YooKassaPurchaser::ReadPayment(const std::string& paymentId) const {
    const auto settings = WebPaymentSettings::Instance();
    return Engine::HttpRequest::Send(
        "GET", BaseAddress() + "/v3/payments/" + PathSegment(paymentId), "", RequestTimeout,
        {"Authorization: " + AuthorizationHeader(settings ? settings->ShopId : "", settings ? settings->SecretKey : "")});
}

YooKassaPurchaser::PaymentStatus YooKassaPurchaser::ParseStatus(const Engine::HttpResult& result) {
    PaymentStatus status;
    if (!result.Succeeded()) return status;
    const Json answer = Json::parse(result.body, nullptr, false);
    if (!answer.is_object()) return status;
    status.read = true;
    if (auto it = answer.find("paid"); it != answer.end() && it->is_boolean()) status.paid = it->get<bool>();
    if (auto it = answer.find("status"); it != answer.end() && it->is_string()) status.status = it->get<std::string>();
    if (auto it = answer.find("description"); it != answer.end() && it->is_string()) {
        status.productId = it->get<std::string>();
    }
    if (auto it = answer.find("id"); it != answer.end() && it->is_string()) status.id = it->get<std::string>();
    return status;
}

bool YooKassaPurchaser::GrantOnce(const std::string& paymentId, const std::string& productId, bool restored) {
    std::vector<std::string> granted = GetGrantedPurchases();
    if (std::find(granted.begin(), granted.end(), paymentId) != granted.end()) {
        Log::Info(Tag::IAP, "Payment already granted: " + paymentId);
        RemovePendingPurchase(paymentId);
        return false;
    }
    if (!FindProduct(productId)) {
        Log::Error(Tag::IAP, "A paid payment names no registered product: " + paymentId);
        return false;
    }
    granted.push_back(paymentId);
    WriteIdList(GRANTED_PURCHASES_KEY, granted);
    RemovePendingPurchase(paymentId);
    if (restored) {
        InvokeMainCallback(productId, Transaction{productId, "", "", true, IAPAttemptResult::Succeeded});
    } else {
        OnPurchaseSucceeded(productId, paymentId, "", false);
    }
    return true;
}

void YooKassaPurchaser::EndAttemptStillPending(const std::string& productId) {
    SetLoadingBlockerVisible(false);
    Popup("Error",
          "Failed to retrieve purchase data. Please use Restore Purchases button in settings if you have already made "
          "a purchase.");
    if (ActivePurchase()) OnPurchaseFailed(productId, IAPAttemptResult::ExistingPurchasePending, "pending");
}

Engine::Routine YooKassaPurchaser::StoreResponse(YooKassaPurchaser* self, std::weak_ptr<void> alive,
                                                 ProductPtr product) {
    const auto settings = WebPaymentSettings::Instance();
    if (!product || !WebPaymentSettings::IsComplete()) {
        self->OnPurchaseFailed(product ? product->Id : "", IAPAttemptResult::PurchasingUnavailable,
                               "Web payments are not configured");
        co_return;
    }
    auto request = Engine::HttpRequest::Send(
        "POST", BaseAddress() + "/v3/payments", PaymentBody(*product), RequestTimeout,
        {"Authorization: " + AuthorizationHeader(settings->ShopId, settings->SecretKey),
         "Idempotence-Key: " + ::NewUserIdGuid(), "Content-Type: application/json"});
    auto finished = [request] { return request->IsDone(); };
    co_await Engine::WaitUntil(finished);
    if (alive.expired()) co_return;
    const Engine::HttpResult& result = request->Result();
    if (result.Succeeded()) {
        const Json answer = Json::parse(result.body, nullptr, false);
        std::string id, url;
        if (answer.is_object()) {
            if (auto it = answer.find("id"); it != answer.end() && it->is_string()) id = it->get<std::string>();
            if (auto c = answer.find("confirmation"); c != answer.end() && c->is_object()) {
                if (auto u = c->find("confirmation_url"); u != c->end() && u->is_string()) url = u->get<std::string>();
            }
        }
        if (!id.empty() && Tools::DeviceBrowser::IsOpenable(url)) {
            Log::Info(Tag::IAP, "Response: " + result.body);
            self->_purchaseId = id;
            std::vector<std::string> pending = GetPendingPurchases();
            pending.push_back(id);
            SetPendingPurchases(pending);
            self->_redirectedToStore = true;
            Core::BaseCallbackHost::AddFocusListener(ENGINE_CALLBACK(self, YooKassaPurchaser, OnFocus));
            Tools::DeviceBrowser::OpenURL(url);
            co_return;
        }
        // An answer without a payment or a page to open ends the attempt like an error status.
        Log::Error(Tag::IAP, "The payment answer has no payment id or confirmation page");
    }
    if (result.status == Engine::HttpResult::Status::ConnectionError || result.status == Engine::HttpResult::Status::Timeout) {
        Popup("Connection Error", "Please check your internet connection and try again");
        self->OnPurchaseFailed(product->Id, IAPAttemptResult::PurchasingUnavailable, "Connection Error");
    } else {
        Popup("Protocol Error", "An error occurred while processing your request. Please try again later.");
        self->OnPurchaseFailed(product->Id, IAPAttemptResult::PurchasingUnavailable, "Protocol Error");
    }
    if (!result.error.empty()) Log::Error(Tag::IAP, "Payment request failed: " + result.error);
}

void YooKassaPurchaser::OnFocus(bool focused) {
    if (!focused) return;
    Core::BaseCallbackHost::RemoveFocusListener(ENGINE_CALLBACK(this, YooKassaPurchaser, OnFocus));
    CheckPendingPurchases();
}

void YooKassaPurchaser::CheckPendingPurchases() {
    if (!Initialized || !Core::ConnectionListener::Reachable()) return;
    Log::Info(Tag::IAP, "Checking pending purchases");
    const std::vector<std::string> pending = GetPendingPurchases();
    if (pending.empty()) return;
    if (_redirectedToStore) {
        Core::RoutineManager::Invoke(PurchaseCheckAsync(this, _alive, pending.back()));
        return;
    }
    for (const std::string& id : pending) Core::RoutineManager::Invoke(PurchaseCheckAsync(this, _alive, id));
}

Engine::Routine YooKassaPurchaser::PurchaseCheckAsync(YooKassaPurchaser* self, std::weak_ptr<void> alive,
                                                      std::string id) {
    if (!self->_inFlight.insert(id).second) co_return;  // a read of this payment is already on its way
    int pendingReads = 0;
    while (true) {
        auto request = self->ReadPayment(id);
        auto finished = [request] { return request->IsDone(); };
        co_await Engine::WaitUntil(finished);
        if (alive.expired()) co_return;
        const PaymentStatus status = ParseStatus(request->Result());
        const bool attempt = self->_redirectedToStore && id == self->_purchaseId;
        const std::string productId =
            !status.productId.empty() ? status.productId : (attempt && self->_product ? self->_product->Id : "");
        if (status.read) Log::Info(Tag::IAP, "Purchase id: " + status.id);
        if (status.read && status.paid) {
            Log::Info(Tag::IAP, "Purchase Succeeded");
            if (attempt) self->_redirectedToStore = false;
            self->_inFlight.erase(id);
            self->GrantOnce(id, productId, false);
            co_return;
        }
        if (!status.read || IsPendingStatus(status.status)) {
            if (!status.read) Log::Warning(Tag::IAP, "Payment status not read: " + id);
            if (++pendingReads < PENDING_READS) {
                co_await Engine::WaitForSecondsRealtime(1);
                if (alive.expired()) co_return;
                continue;
            }
            if (attempt) {
                self->_redirectedToStore = false;
                self->EndAttemptStillPending(productId);
            }
            break;  // the payment stays pending
        }
        Log::Info(Tag::IAP, "Purchase Failed");
        if (attempt) self->_redirectedToStore = false;
        // A cancelled payment can never be paid: its failure is reported once, not again at every online start.
        if (status.status == "canceled") RemovePendingPurchase(id);
        self->OnPurchaseFailed(productId, IAPAttemptResult::Unknown, status.status);
        break;  // any other failed status is kept until a restore removes it
    }
    self->_inFlight.erase(id);
}

void YooKassaPurchaser::RestorePurchases(const RestoreCallback& callback) {
    if (!Core::ConnectionListener::Reachable() || !Initialized) {
        InvokeRestoreCallback(callback, RestorePurchasesResult::NoConnection);
        return;
    }
    if (GetPendingPurchases().empty()) {
        Log::Info(Tag::IAP, "Nothing to restore.");
        InvokeRestoreCallback(callback, RestorePurchasesResult::NothingToRestore);
        return;
    }
    Core::RoutineManager::Invoke(RestoreRoutine(this, _alive, callback));
}

Engine::Routine YooKassaPurchaser::RestoreRoutine(YooKassaPurchaser* self, std::weak_ptr<void> alive,
                                                  RestoreCallback callback) {
    struct Read {
        std::string id;
        std::shared_ptr<Engine::HttpRequest> request;  // null: another read of it is in flight
    };
    std::vector<Read> reads;
    for (const std::string& id : GetPendingPurchases()) {
        Log::Info(Tag::IAP, "Restoring purchase: " + id);
        if (!self->_inFlight.insert(id).second) {
            reads.push_back({id, nullptr});
            continue;
        }
        reads.push_back({id, self->ReadPayment(id)});
    }
    // The reads run side by side, each with the request time-out: the whole restore takes at most one time-out.
    auto settled = [reads] {
        return std::all_of(reads.begin(), reads.end(), [](const Read& r) { return !r.request || r.request->IsDone(); });
    };
    co_await Engine::WaitUntil(settled);
    if (alive.expired()) co_return;
    for (const Read& read : reads) {
        if (!read.request) {
            Log::Info(Tag::IAP, "Purchase is pending: " + read.id);
            continue;
        }
        self->_inFlight.erase(read.id);
        const PaymentStatus status =
            read.request->IsDone() ? ParseStatus(read.request->Result()) : PaymentStatus{};
        IAPAttemptResult result = IAPAttemptResult::Unknown;
        if (status.read && status.paid) {
            Log::Info(Tag::IAP, "Purchase Succeeded");
            self->GrantOnce(read.id, status.productId, true);
            result = IAPAttemptResult::Succeeded;
        } else if (status.read && IsPendingStatus(status.status) && !status.status.empty()) {
            result = IAPAttemptResult::ExistingPurchasePending;
        } else if (status.read && status.status == "canceled") {
            result = IAPAttemptResult::UserCancelled;
            RemovePendingPurchase(read.id);
        } else if (status.read && !status.status.empty()) {
            result = IAPAttemptResult::PaymentDeclined;
        }
        if (result == IAPAttemptResult::ExistingPurchasePending) {
            Log::Info(Tag::IAP, "Purchase is pending: " + read.id);
        } else if (result != IAPAttemptResult::Succeeded) {
            Log::Info(Tag::IAP, "Failed to restore purchase: " + read.id + "Result: " + ToString(result));
        }
    }
    Log::Info(Tag::IAP, "Restored purchases.");
    InvokeRestoreCallback(callback, RestorePurchasesResult::Succeeded);
}

}  // namespace Kovrin::Tamber::IAP
