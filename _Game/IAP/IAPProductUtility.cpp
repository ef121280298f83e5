/*
 * Scans the shared product table in either direction between type and store id, turning a miss
 * into an empty id, None or 0 coins, and takes price texts from the purchaser, not from the
 * table's dollar prices.
 */
#include "_Game/IAP/IAPProductUtility.h"

#include <algorithm>

#include "Tamber/Purchasing/Purchaser.h"

namespace Lexaline::Store {

namespace {
// The result points into the constant table, so it stays valid; None has no row and gives null,
// which callers must check.
const IAPProductInfo* Info(IAPProductType type) {
    for (const IAPProductInfo& info : IAPProducts) {
        if (info.type == type) return &info;
    }
    return nullptr;
}
}  // namespace

std::string IAPProductUtility::GetIAPId(IAPProductType type) {
    const IAPProductInfo* info = Info(type);
    return info ? info->id : "";
}

IAPProductType IAPProductUtility::GetIAPProductType(const std::string& id) {
    for (const IAPProductInfo& info : IAPProducts) {
        if (id == info.id) return info.type;
    }
    return IAPProductType::None;
}

int IAPProductUtility::GetCoinAmount(IAPProductType type) {
    const IAPProductInfo* info = Info(type);
    return info ? info->coins : 0;
}

std::string IAPProductUtility::GetPriceString(IAPProductType type) {
    namespace IAP = Kovrin::Tamber::IAP;
    if (!IAP::Purchaser::Initialized()) return "";
    std::string text = IAP::Purchaser::GetProductPriceString(GetIAPId(type));
    // A price text such as "7,99 USD" becomes "7.99 USD".
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

}  // namespace Lexaline::Store
