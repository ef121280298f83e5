#pragma once
// The second store's purchaser: asks its plugin for the products the player owns and the products the store offers,
// starts payments and reports their outcome. Prices are the store's texts; a product priced "0.00" is not available.
// Local prices and the currency stay the game's US-dollar ones, so purchases are reported in USD. A held
// subscription the owned list does not name is revoked when the product details arrive (an owned-list error leaves
// the list empty, so every held subscription is then revoked). A restore always answers NothingToRestore.
//
// The plugin is made by PluginFactory (the build's plugin object); unset, the placeholder plugin, which fails every
// request, so the purchaser never initialises. Main thread only; the plugin answers on the main thread.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tamber/Purchasing/BasePurchaserController.h"
#include "Tamber/SamsungStore/SamsungPlugin.h"

namespace Kovrin::Tamber::IAP::Internal::Samsung {

class SamsungPurchaser : public BasePurchaserController {
public:
    SamsungPurchaser();
    ~SamsungPurchaser() override;

    static inline std::function<std::shared_ptr<ISamsungIAP>()> PluginFactory;

    void InitInternal() override;
    void RegisterNewProductsInternal(const std::vector<std::string>&) override {}
    void BuyProductInternal(const std::string& productId, const AttemptCallback& extraCallback) override;
    bool IsProductAvailableInternal(const std::string& productId) override;
    void RestorePurchases(const RestoreCallback& callback) override;
    std::string GetProductPriceString(const std::string& productId) override;
    float GetProductPrice(const std::string& productId) override;
    bool IsProductPurchased(const std::string& productId) override;
    std::vector<std::string> GetPurchasedProducts() override;

    void OnGetOwnedList(const OwnedProductList& list);
    void OnProductsDetails(const ProductInfoList& list);
    void OnPurchaseFinished(const PurchasedInfo& result);
    void OnInitialized(const ProductInfoList& list);
    void OnInitializeFailed(const ErrorInfo& error);
    void CheckSubscriptions();

    // The store's price text read as a number (any number style, a decimal point); 0 when it does not read.
    static float ParsePrice(const std::string& text);

private:
    template <class T>
    std::function<void(const T&)> Bound(void (SamsungPurchaser::*method)(const T&));

    std::shared_ptr<ISamsungIAP> _plugin;
    std::map<std::string, ProductVo> _availableProducts;
    std::set<std::string> _ownedProductIds;
    // The product of the payment under way, for a result that names none.
    std::string _buyingId;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Kovrin::Tamber::IAP::Internal::Samsung
