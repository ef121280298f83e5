/*
 * Holds the coin balance in _saveableData and writes that record back after each grant, gain or
 * spend. Initialize loads the record and then the configuration, whose remote step may run at once
 * or much later. Until that step runs, the local configuration is in force and the starting coins
 * are still pending.
 */
#include "_Game/Economy/Coin/Data.h"

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Resources.h"
#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Economy/EconomySupport.h"

namespace Lexaline::Economy::Coin {

using Core::PersistentDataService;
using Kovrin::Tamber::Core::RC;
using Kovrin::Tamber::Core::RemoteConfigManager;

void Data::Initialize() {
    // The record has to be loaded first: ReadConfig can run OnFetchComplete before it returns, and
    // a grant made on an empty record would be saved over the stored balance.
    Load();
    ReadConfig();
}

void Data::Load() {
    _saveableData = EconomySupport::ReadRecord<SaveableData>(SAVE_KEY, PersistentDataService::DefaultDomain);
}

void Data::ReadConfig() {
    _localConfig = EconomySupport::ReadResource<Config>(CONFIG_PATH).value_or(Config{});
    _config = _localConfig;
    EconomySupport::RunAtFetchEnd(ENGINE_CALLBACK(this, Data, OnFetchComplete));
}

void Data::OnFetchComplete() {
    EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Data, OnFetchComplete));
    _config = RemoteConfigManager::GetJsonClass<Config>(RC::coin_config, _localConfig);
    TrySetInitialCoins();
}

void Data::TrySetInitialCoins() {
    if (_saveableData._initialClaimApplied) return;
    const int grant = EconomySupport::ClampAmount(_config.initialCoin, MAX_INITIAL_COIN, "initialCoin");
    // The flag is set even when the grant is 0, so a larger initialCoin that arrives in a later
    // run adds nothing.
    _saveableData._initialClaimApplied = true;
    _saveableData._coinAmount += grant;
    EconomySupport::LogCurrencyChange(CURRENCY_TYPE, grant, _saveableData._coinAmount, "initial_coin");
    Save();
}

void Data::AddCoins(int amount) {
    _saveableData._coinAmount += amount;
    ChangedAndSave();
}

bool Data::TrySpendCoins(int amount) {
    // Without the first test a negative amount would pass the balance check and add coins.
    // Spending the exact balance is allowed: 50 of 50 leaves 0.
    if (amount <= 0 || _saveableData._coinAmount < amount) return false;
    _saveableData._coinAmount -= amount;
    ChangedAndSave();
    return true;
}

void Data::ChangedAndSave() {
    EconomySupport::InvokeGuarded(_coinAmountChanged, "CoinAmountChanged");
    Save();
}

void Data::Save() { PersistentDataService::SaveData(SAVE_KEY, _saveableData); }

}  // namespace Lexaline::Economy::Coin
