#pragma once
// The second store's purchase plugin as the purchaser calls it: the owned list, the product details, the operation
// mode and the payment, each answered through a callback on the main thread. Error code 0 means success.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Kovrin::Tamber::IAP::Internal::Samsung {

struct ErrorInfo {
    int errorCode = 0;
    std::string errorString;
};

struct OwnedProductVo {
    std::string mItemId;
};

struct OwnedProductList {
    std::optional<ErrorInfo> errorInfo;
    std::vector<OwnedProductVo> results;
};

struct ProductVo {
    std::string mItemId;
    std::string mItemPriceString;  // the price as the store writes it ("1.99")
    std::string mCurrencyCode;
};

struct ProductInfoList {
    std::optional<ErrorInfo> errorInfo;
    std::vector<ProductVo> results;
};

struct PurchaseVo {
    std::string mItemId;
    std::string mPurchaseId;
};

struct PurchasedInfo {
    std::optional<ErrorInfo> errorInfo;
    std::optional<PurchaseVo> results;
};

enum class ItemType : int { item = 0, subscription = 1, all = 2 };
enum class OperationMode : int { OPERATION_MODE_PRODUCTION = 1, OPERATION_MODE_TEST = 2 };

class ISamsungIAP {
public:
    virtual ~ISamsungIAP() = default;
    virtual void GetOwnedList(ItemType type, std::function<void(const OwnedProductList&)> callback) = 0;
    // Empty ids: every product of the app.
    virtual void GetProductsDetails(const std::string& itemIds, std::function<void(const ProductInfoList&)> callback) = 0;
    virtual void SetOperationMode(OperationMode mode) = 0;
    virtual void StartPayment(const std::string& itemId, const std::string& passThrough,
                              std::function<void(const PurchasedInfo&)> callback) = 0;
};

// The plugin of builds without the second store's plugin: every request fails at once.
class SamsungIAPPlaceholder : public ISamsungIAP {
public:
    static constexpr int UnavailableCode = -1000;
    void GetOwnedList(ItemType, std::function<void(const OwnedProductList&)> callback) override;
    void GetProductsDetails(const std::string&, std::function<void(const ProductInfoList&)> callback) override;
    void SetOperationMode(OperationMode) override {}
    void StartPayment(const std::string& itemId, const std::string&,
                      std::function<void(const PurchasedInfo&)> callback) override;
};

}  // namespace Kovrin::Tamber::IAP::Internal::Samsung
