#pragma once
// The coin wallet as every feature that shows, grants or spends coins sees it. The balance is a plain signed integer
// without bounds of its own; only TrySpendCoins refuses to take it below zero. CoinAmountChanged is a list of
// parameterless handlers that a caller reads, extends or reduces in place; they run after every change made through
// AddCoins or TrySpendCoins (not after the one-time starting grant). Main thread.

#include <vector>

#include "Engine/Core/Callback.h"

namespace Lexaline::GameplayContracts::Coin {

class ICoinData {
public:
    using ChangedHandlers = std::vector<Engine::Callback<void()>>;

    virtual ~ICoinData() = default;
    virtual int CoinAmount() const = 0;
    virtual ChangedHandlers& CoinAmountChanged() = 0;
    // Adds `amount`, whatever its sign, then runs the handlers and saves.
    virtual void AddCoins(int amount) = 0;
    // Takes `amount` when it is positive and not more than the balance (handlers, save, true); false otherwise.
    virtual bool TrySpendCoins(int amount) = 0;
};

}  // namespace Lexaline::GameplayContracts::Coin
