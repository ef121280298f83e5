#pragma once
// Stand-ins of the coin economy: the wallet, the hint price and the notification-permission report.
//
// Stand-in behaviour: the wallet keeps its balance in memory only (it is not saved until the economy is built) and
// raises CoinAmountChanged on every change; the hint price is fixed at 0; the permission reporter does nothing.

#include <vector>

#include "Engine/Core/Callback.h"

namespace Lexaline::Coin {

class ICoinData {
public:
    virtual ~ICoinData() = default;
    // Adds `amount` to the balance, then raises CoinAmountChanged.
    virtual void AddCoins(int amount) = 0;
    virtual int CoinAmount() const = 0;
    std::vector<Engine::Callback<void(int)>> CoinAmountChanged;
};

class Data : public ICoinData {
public:
    void AddCoins(int amount) override;
    int CoinAmount() const override { return _coinAmount; }

private:
    int _coinAmount = 0;
};

}  // namespace Lexaline::Coin

namespace Lexaline::Economy {

class IHintCoinPriceProvider {
public:
    virtual ~IHintCoinPriceProvider() = default;
    virtual int HintCoinPrice() const = 0;
};

class HintCoinPriceProvider : public IHintCoinPriceProvider {
public:
    int HintCoinPrice() const override { return 0; }
};

class PermissionStatusReporter {};

}  // namespace Lexaline::Economy
