/*
 * Keeps the hint price current by handing OnFetchComplete to EconomySupport; the callback
 * unsubscribes itself before it stores the value.
 */
#include "_Game/Economy/HintCoinPriceProvider.h"

#include <algorithm>

#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Economy/EconomySupport.h"

namespace Lexaline::Economy {

using Kovrin::Tamber::Core::RC;
using Kovrin::Tamber::Core::RemoteConfigManager;

void HintCoinPriceProvider::ReadConfig() {
    EconomySupport::RunAtFetchEnd(ENGINE_CALLBACK(this, HintCoinPriceProvider, OnFetchComplete));
}

void HintCoinPriceProvider::OnFetchComplete() {
    EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, HintCoinPriceProvider, OnFetchComplete));
    // The floor keeps a negative remote value from becoming a negative price: -5 is stored as 0.
    _hintCoinPrice = std::max(0, RemoteConfigManager::GetIntValue(RC::hint_coin_price, DEFAULT_HINT_COIN_PRICE));
}

}  // namespace Lexaline::Economy
