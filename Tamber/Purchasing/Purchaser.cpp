/*
 * Forwards the static purchase calls to a single purchaser, which Instance creates on the first
 * call that needs it and keeps in a function-local state. The choice runs from store to type name
 * to registered type, and ends in the placeholder when a step yields nothing usable. The same
 * state holds the two sets of initialise listeners, and a scene-unload handler empties the
 * per-scene one. The web-payment checks at the end feed the choice for two of the stores.
 */
#include "Tamber/Purchasing/Purchaser.h"

#include <utility>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/LifecycleSupport.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/Purchasing/WebPaymentSettings.h"
#include "Tamber/Revenue/UserClassification.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/ServiceUrl.h"
#include "Tamber/Tools/PreciseLocale.h"

namespace Kovrin::Tamber::IAP {

namespace {

using Core::Log;
using Core::Internal::Tag;

// All the facade's mutable state sits in one struct, so a reset is a single assignment.
struct FacadeState {
    std::shared_ptr<BasePurchaserController> instance;
    Core::Internal::PairedListeners<> initialized;
    bool followsScenes = false;
};

// Built at the first call, so code running during static initialisation can already use it,
// whatever the order of the source files.
FacadeState& State() {
    static FacadeState state;
    return state;
}

std::shared_ptr<BasePurchaserController> Create(const std::string& typeName) {
    // An empty name is the normal answer for a store without a purchaser, so the placeholder is
    // returned without a log entry.
    if (typeName.empty() || !Core::ResourceData::IsIAPAvailable()) return std::make_shared<PurchaserPlaceholder>();
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().FindByName(typeName);
    if (!type) {
        Log::Warning(Tag::IAP, "Purchaser not found in this build: " + typeName);
        return std::make_shared<PurchaserPlaceholder>();
    }
    // A constructor that throws a standard exception is logged and replaced by the placeholder, so
    // the caller still gets an object to call.
    try {
        return type->CreateAs<BasePurchaserController>();
    } catch (const std::exception& e) {
        Log::Error(Tag::IAP, "Purchaser could not be created: " + typeName + ": " + e.what());
        return std::make_shared<PurchaserPlaceholder>();
    }
}

// Lowering the code first lets "RU" and "ru" both match.
bool IsRussia(const std::string& code) { return Tools::Internal::Cased(code, false) == "ru"; }

// The user classification asks the purchaser whether the player holds a subscription.
const bool subscriptionCheckSet = [] {
    // Only the function's address is stored here; no purchaser is created until the check is
    // actually called.
    GameData::UserClassification::SubscriptionCheck = &Purchaser::IsSubscribed;
    return true;
}();

const Core::StaticStateReset resetForTesting{&Purchaser::ResetForTesting};

}  // namespace

std::string Purchaser::PurchaserTypeFor(Core::Store store) {
    switch (store) {
        case Core::Store::PlayStore:
        // The web check runs only for these two stores; the other cases never look at the shop
        // settings or the player's location.
        case Core::Store::Xiaomi: return CheckYookassa() ? WebPurchaserType : MainPurchaserType;
        case Core::Store::AppStore: return MainPurchaserType;
        case Core::Store::Samsung: return SamsungPurchaserType;
        default: return "";
    }
}

bool Purchaser::CheckYookassa() {
    if (!WebPaymentSettings::IsComplete()) return false;
    // A fresh geolocation is final: with "DE" stored and a device region of "RU" the answer is no.
    // The region counts only when the stored location is not fresh.
    if (Tools::GeoLocation::IsFresh()) return IsRussia(Tools::GeoLocation::GetLocationData().CountryCode);
    return IsRussia(Tools::PreciseLocale::GetRegion());
}

BasePurchaserController& Purchaser::Instance() {
    FacadeState& s = State();
    if (!s.instance) {
        EnsureSceneFollow();
        // The result is stored only after Create returns, so a purchaser's constructor must not
        // call back into Instance: it would find none and start another creation. Once stored, a
        // later change of country or settings does not alter the choice.
        s.instance = Create(PurchaserTypeFor(Core::ResourceData::GetStore()));
    }
    return *s.instance;
}

void Purchaser::EnsureSceneFollow() {
    FacadeState& s = State();
    // Without a current player the flag stays false, so a later call tries again.
    if (s.followsScenes || !Engine::Player::Current()) return;
    s.followsScenes = true;
    Core::Internal::FollowOnce(Engine::SceneManager::SceneUnloaded(), ENGINE_STATIC_CALLBACK(Purchaser::OnSceneUnloaded));
}

void Purchaser::OnSceneUnloaded(const Engine::Scene&) { State().initialized.DropSceneScoped(); }

bool Purchaser::Initialized() { return Instance().Initialized; }
std::string Purchaser::Currency() { return Instance().Currency; }

void Purchaser::Init(const std::vector<ProductPtr>& products) {
    // The key is set before and after the call, so a run that stops inside Init is left with the
    // start value.
    GameData::Analytics::SetCustomKey("last_tamber_event", "iap_init_start");
    Instance().Init(products);
    GameData::Analytics::SetCustomKey("last_tamber_event", "iap_init_end");
}

void Purchaser::AddInitializeListener(const InitializeListener& action) {
    // Listeners are often added before any purchaser exists, so the scene follow is also set up
    // here; otherwise an unload in between would leave them in the set.
    EnsureSceneFollow();
    State().initialized.scene += action;
}
void Purchaser::RemoveInitializeListener(const InitializeListener& action) { State().initialized.scene -= action; }
void Purchaser::AddPersistentInitializeListener(const InitializeListener& action) {
    // No scene follow is needed, since an unload leaves this set alone.
    State().initialized.persistent += action;
}
void Purchaser::RemovePersistentInitializeListener(const InitializeListener& action) {
    State().initialized.persistent -= action;
}

void Purchaser::RaiseInitialized() { State().initialized.Invoke(); }

void Purchaser::BuyProduct(const std::string& productId, const AttemptCallback& callback) {
    GameData::Analytics::SetCustomKey("last_tamber_event", "iap_purchase_start");
    Instance().BuyProduct(productId, callback);
}

void Purchaser::RestorePurchases(const RestoreCallback& callback) { Instance().RestorePurchases(callback); }
bool Purchaser::IsProductAvailable(const std::string& productId) { return Instance().IsProductAvailable(productId); }
std::string Purchaser::GetProductPriceString(const std::string& productId) {
    return Instance().GetProductPriceString(productId);
}
float Purchaser::GetProductPrice(const std::string& productId) { return Instance().GetProductPrice(productId); }
bool Purchaser::FreeTrialAvailable(const std::string& productId) { return Instance().FreeTrialAvailable(productId); }
int Purchaser::GetPurchaseCount() { return Instance().GetPurchaseCount(); }
bool Purchaser::IsSubscribed() { return Instance().IsSubscribed(); }
bool Purchaser::IsProductPurchased(const std::string& productId) { return Instance().IsProductPurchased(productId); }
std::vector<std::string> Purchaser::GetPurchasedProducts() { return Instance().GetPurchasedProducts(); }
std::vector<PurchaseData> Purchaser::GetLastPurchases(int count) { return Instance().GetLastPurchases(count); }
std::vector<PurchaseData> Purchaser::GetLastPurchases(const Engine::DateTime& start, const Engine::DateTime& end) {
    return Instance().GetLastPurchases(start, end);
}
std::vector<PurchaseData> Purchaser::GetLastPurchases(const Engine::TimeSpan& timeSpan) {
    return Instance().GetLastPurchases(timeSpan);
}
std::vector<PurchaseData> Purchaser::GetLastPurchases(const Engine::DateTime& start) {
    return Instance().GetLastPurchases(start);
}

void Purchaser::ResetForTesting() {
    FacadeState& s = State();
    // The flag must be read, and the handler removed, before the assignment below clears it.
    if (s.followsScenes) {
        Core::Internal::Unfollow(&Engine::SceneManager::SceneUnloaded, ENGINE_STATIC_CALLBACK(Purchaser::OnSceneUnloaded));
    }
    s = FacadeState{};
}

void Purchaser::SetInstanceForTesting(std::shared_ptr<BasePurchaserController> instance) {
    EnsureSceneFollow();
    // A null pointer leaves the slot empty, and the next Instance call makes its own choice by
    // store.
    State().instance = std::move(instance);
}

bool WebPaymentSettings::IsComplete() {
    const auto settings = Instance();
    // The null test comes first because the record may be absent. ReturnUrl is not part of the
    // check.
    return settings && IsAllowedBase(settings->BaseAddress) && !settings->ShopId.empty() && !settings->SecretKey.empty();
}

bool WebPaymentSettings::IsAllowedBase(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    return Core::ServiceUrl::AllowLoopbackHttp && url.rfind("http://127.0.0.1:", 0) == 0;
}

}  // namespace Kovrin::Tamber::IAP
