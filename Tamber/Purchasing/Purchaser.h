#pragma once
// The purchase front of the SDK: one purchaser for the whole run, chosen by the build's store at the first use of
// any member that reaches it, and the "initialised" events.
//
// The choice: PlayStore and Xiaomi builds take web payments when the shop settings are complete and the player is in
// Russia (by the fresh stored geolocation, else the device region), else the store purchaser; AppStore the store
// purchaser; Samsung the second store; any other store the placeholder. The purchaser is created by its full type
// name among the types registered with the engine's type registry that derive from BasePurchaserController (an
// allow-list: a store module that is not linked, or IAPAvailable off, gives the placeholder).
//
// The "initialised" events come in a pair: the per-scene set, emptied at every scene unload, and the persistent one.
// A purchaser raises them once, when its store is ready.
//
//   Purchaser::Init({noAds, smallPack});
//   Purchaser::BuyProduct("coin_pack_small", AttemptCallback::Lambda([](IAPAttemptResult r) { ... }));
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "Tamber/Core/Listener.h"
#include "Tamber/Purchasing/BasePurchaserController.h"
#include "Tamber/Settings/Store.h"

namespace Engine {
struct Scene;
}

namespace Kovrin::Tamber::IAP {

class Purchaser {
public:
    using InitializeListener = Tools::Listener<>::Function;

    static constexpr const char* MainPurchaserType = "Kovrin.Tamber.IAP.Internal.Store.MainPurchaser";
    static constexpr const char* WebPurchaserType = "Kovrin.Tamber.IAP.YooKassaPurchaser";
    static constexpr const char* SamsungPurchaserType = "Kovrin.Tamber.IAP.Internal.Samsung.SamsungPurchaser";

    Purchaser() = delete;

    static bool Initialized();
    static std::string Currency();

    static void Init(const std::vector<ProductPtr>& products);
    static void AddInitializeListener(const InitializeListener& action);
    static void RemoveInitializeListener(const InitializeListener& action);
    static void AddPersistentInitializeListener(const InitializeListener& action);
    static void RemovePersistentInitializeListener(const InitializeListener& action);

    static void BuyProduct(const std::string& productId, const AttemptCallback& callback);
    static void RestorePurchases(const RestoreCallback& callback);
    static bool IsProductAvailable(const std::string& productId);
    static std::string GetProductPriceString(const std::string& productId);
    static float GetProductPrice(const std::string& productId);
    static bool FreeTrialAvailable(const std::string& productId);
    static int GetPurchaseCount();
    static bool IsSubscribed();
    static bool IsProductPurchased(const std::string& productId);
    static std::vector<std::string> GetPurchasedProducts();
    static std::vector<PurchaseData> GetLastPurchases(int count);
    static std::vector<PurchaseData> GetLastPurchases(const Engine::DateTime& start, const Engine::DateTime& end);
    static std::vector<PurchaseData> GetLastPurchases(const Engine::TimeSpan& timeSpan);
    static std::vector<PurchaseData> GetLastPurchases(const Engine::DateTime& start);

    // The purchaser, created on first use.
    static BasePurchaserController& Instance();
    // The type name the store picks (empty for the placeholder).
    static std::string PurchaserTypeFor(Core::Store store);
    // Whether web payments apply: complete shop settings and a player in Russia.
    static bool CheckYookassa();

    // Raises the per-scene "initialised" event, then the persistent one, each guarded.
    static void RaiseInitialized();

    // Forgets the purchaser and both event sets. For tests.
    static void ResetForTesting();
    // Puts a purchaser in place (its events and scene follow as at a first use). For tests.
    static void SetInstanceForTesting(std::shared_ptr<BasePurchaserController> instance);

private:
    static void EnsureSceneFollow();
    static void OnSceneUnloaded(const Engine::Scene& scene);
};

}  // namespace Kovrin::Tamber::IAP
