#pragma once
// The Linux build's purchasing service: a simulated store with scripted outcomes, used by the desktop build (whose
// settings name a store) and by tests.
//
// Its catalogue gives each known product a price in one currency; a product it does not list is unknown to it. Left
// empty, the catalogue is read from the built-in resource "SimStoreCatalogue" ({"Currency": "USD", "Products":
// {"id": 1.99, ...}, "Titles": {"id": "name", ...}}); the panel names a product by its title (its id when it has none). A purchase ends as the script says: paid at once, failed with a reason, left pending until the
// test completes it, or (the default) shown as a plain panel with "Pay" and "Cancel" (Cancel fails with
// UserCancelled). A consumable is consumed when its purchase is completed; non-consumables and subscriptions stay
// held (with a receipt) for as long as the store object lives, and the Google Play restore reports them again.
//
// The online-services start ends on a worker thread of its own. Every listener call is made on the main thread, at
// once. Main thread only otherwise.
//
//   auto store = std::make_shared<SimStore>();
//   store->catalogue = {{"coin_pack_small", {4.99}}};
//   store->currency = "TRY";
//   store->outcome = SimStore::Outcome::Succeed;
//   MainPurchaser::ServiceFactory = [store] { return store; };

#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Runtime/Object.h"
#include "Tamber/StorePurchasing/StoreService.h"

namespace Engine {
class GameObject;
}

namespace Kovrin::Tamber::IAP::Internal::Store {

class SimStore : public IPurchasingService,
                 public IStoreController,
                 public IExtensionProvider,
                 public IGooglePlayExtension {
public:
    static constexpr const char* CatalogueResource = "SimStoreCatalogue";

    struct Item {
        double price = 0;
        bool available = true;
        bool hasMetadata = true;
        std::string title = {};
    };
    enum class Outcome { Panel, Succeed, Fail, Pending };
    using Failure = std::pair<InitializationFailureReason, std::string>;

    SimStore() = default;
    ~SimStore() override;

    // ---- the script ----
    std::string currency = "USD";
    std::map<std::string, Item> catalogue;
    std::optional<Failure> initFailure;
    std::optional<Failure> additionalFailure;
    Outcome outcome = Outcome::Panel;
    PurchaseFailureReason failReason = PurchaseFailureReason::UserCancelled;
    std::string failMessage = "The purchase was not completed";
    bool restoreSucceeds = true;
    // Purchases the store reports right after initialising, without a BuyProduct (a purchase that finished while
    // the app was away).
    std::vector<std::string> completeAtStart;

    // ---- what the purchaser did ----
    std::string environment;
    int initializeCount = 0;
    std::thread::id initializeThread;
    std::vector<std::string> purchases;

    // ---- the store's own moves ----
    // Completes a pending purchase as paid, or fails it.
    void CompletePending(const std::string& id);
    void FailPending(const std::string& id, PurchaseFailureReason reason, const std::string& message);
    bool IsPending(const std::string& id) const { return _pending.contains(id); }
    // The panel's buttons: pay or cancel the purchase it shows (nothing while no panel is open).
    void Pay();
    void Cancel();
    Engine::GameObject* Panel() const { return _panel.Get(); }
    // Marks a product as held by the player's store account (a purchase made on another device).
    void Hold(const std::string& id);

    // IPurchasingService
    std::shared_future<void> InitializeServices(const std::string& environmentName) override;
    void Initialize(IStoreListener& listener, const std::vector<ProductDefinition>& products) override;
    void Detach(IStoreListener& listener) override;
    // IStoreController
    const std::vector<StoreProduct>& Products() const override { return _products; }
    const StoreProduct* WithID(const std::string& id) const override;
    void InitiatePurchase(const std::string& id) override;
    void FetchAdditionalProducts(const std::vector<ProductDefinition>& products, std::function<void()> success,
                                 std::function<void(InitializationFailureReason, const std::string&)> fail) override;
    // IExtensionProvider
    IGooglePlayExtension* GooglePlay() override { return this; }
    // IGooglePlayExtension
    void RestoreTransactions(std::function<void(bool, const std::string&)> callback) override;

private:
    StoreProduct* Find(const std::string& id);
    void AddProducts(const std::vector<ProductDefinition>& products);
    void Deliver(const std::string& id);
    void OpenPanel(const std::string& id);
    void ClosePanel();
    void LoadCatalogue();

    IStoreListener* _listener = nullptr;
    std::vector<StoreProduct> _products;
    std::set<std::string> _held;
    std::set<std::string> _pending;
    std::string _panelProduct;
    Engine::WeakHandle<Engine::GameObject> _panel;
    int _transactions = 0;
    std::jthread _servicesThread;
};

}  // namespace Kovrin::Tamber::IAP::Internal::Store
