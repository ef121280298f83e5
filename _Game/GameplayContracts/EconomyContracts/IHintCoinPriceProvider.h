#pragma once
// How many coins one hint costs when the player has no hint allowance left (never negative).

namespace Lexaline::GameplayContracts::Economy {

class IHintCoinPriceProvider {
public:
    virtual ~IHintCoinPriceProvider() = default;
    virtual int HintCoinPrice() const = 0;
};

}  // namespace Lexaline::GameplayContracts::Economy
