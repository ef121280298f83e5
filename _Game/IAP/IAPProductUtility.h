#pragma once
// The game's five store products: their kinds, store ids, US-dollar prices and what each gives, in one table that
// both the grants and the shop's coin labels read, and the shop's price texts.
//
//   IAPProductUtility::GetIAPId(IAPProductType::CoinPackSmall);   // "coin_pack_small"
//   IAPProductUtility::GetPriceString(IAPProductType::NoAds);      // "" until the purchaser is ready, then "7.99 USD"

#include <array>
#include <string>

namespace Lexaline::Store {

enum class IAPProductType : int { None = 0, NoAds = 1, CoinPackSmall = 2, CoinPackMedium = 3, CoinPackLarge = 4, CoinPackMega = 5 };

struct IAPProductInfo {
    IAPProductType type;
    const char* id;
    float usdPrice;
    int coins;  // 0 for the ad removal
};

// In registration order.
inline constexpr std::array<IAPProductInfo, 5> IAPProducts{{
    {IAPProductType::NoAds, "no_ads_1", 7.99f, 0},
    {IAPProductType::CoinPackSmall, "coin_pack_small", 1.99f, 500},
    {IAPProductType::CoinPackMedium, "coin_pack_medium", 4.99f, 1500},
    {IAPProductType::CoinPackLarge, "coin_pack_large", 9.99f, 5000},
    {IAPProductType::CoinPackMega, "coin_pack_mega", 19.99f, 7500},
}};

class IAPProductUtility {
public:
    IAPProductUtility() = delete;

    // The store id of types 1 to 5; "" otherwise.
    static std::string GetIAPId(IAPProductType type);
    // The type whose store id is exactly `id` (letter case counts); None otherwise.
    static IAPProductType GetIAPProductType(const std::string& id);
    // The coins a pack grants (the same table the grants use); 0 for the ad removal and None.
    static int GetCoinAmount(IAPProductType type);
    // "" while the purchaser is not initialised; else the store's price text with every "," replaced by ".".
    static std::string GetPriceString(IAPProductType type);
};

}  // namespace Lexaline::Store
