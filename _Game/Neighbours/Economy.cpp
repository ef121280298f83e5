/*
 * Changes the coin balance and hands listeners the new total: 10 plus 5 passes 15.
 */
#include "_Game/Neighbours/Economy.h"

#include "Quillon/Kernel/SafeListenerExtensions.h"

namespace Lexaline::Coin {

void Data::AddCoins(int amount) {
    _coinAmount += amount;
    Kovrin::Quillon::SafeListenerExtensions::SafeInvoke(CoinAmountChanged, _coinAmount);
}

}  // namespace Lexaline::Coin
