#pragma once
// The coin price of one hint (project context, created at once, exposed as IHintCoinPriceProvider): 80 until the
// run's remote values are known, then max(0, "hint_coin_price") with 80 for a key without value. Applied at creation
// when the fetch has already ended (successfully or not), else at the first successful fetch; a fetch that fails
// later leaves 80 for the run. Main thread.

#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/GameplayContracts/EconomyContracts/IHintCoinPriceProvider.h"

namespace Lexaline::Economy {

class HintCoinPriceProvider : public GameplayContracts::Economy::IHintCoinPriceProvider,
                              public Kovrin::Quillon::ServiceLocator::IInitializable,
                              public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr int DEFAULT_HINT_COIN_PRICE = 80;

    void Initialize() override { ReadConfig(); }
    void Dismiss() override {}
    int HintCoinPrice() const override { return _hintCoinPrice; }

private:
    void ReadConfig();
    void OnFetchComplete();

    int _hintCoinPrice = DEFAULT_HINT_COIN_PRICE;
};

}  // namespace Lexaline::Economy
