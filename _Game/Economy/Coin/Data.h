#pragma once
// The coin wallet of the whole run (project context, created at once, exposed as ICoinData). The balance is saved as
// the record "CoinData" ({"c": balance, "i": starting coins granted}) in the domain "Default" after every change.
//
// Configuration: the built-in resource "CoinConfig" ({"initialCoin": n}), replaced by the remote key "coin_config"
// once the run's remote values are known (at creation when the fetch has already ended, else at the first successful
// fetch; a failed fetch leaves the local record for the run). At that moment the starting coins are granted once per
// installation: they are ADDED to the balance (coins gained or bought before the grant are kept), one "initial_coin"
// currency event is logged and the record saved; the change handlers do not run for it. initialCoin is clamped to
// [0, MAX_INITIAL_COIN] (an out-of-range value is logged).
//
// AddCoins / TrySpendCoins: the balance changes, then each handler runs guarded (a throwing handler is logged and the
// rest still run), then the record is saved. The wallet logs no event for them; callers log their own. Main thread.

#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"

namespace Lexaline::Economy::Coin {

class Data : public GameplayContracts::Coin::ICoinData,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* SAVE_KEY = "CoinData";
    static constexpr const char* CONFIG_PATH = "CoinConfig";
    static constexpr const char* CURRENCY_TYPE = "coin";
    static constexpr int MAX_INITIAL_COIN = 100000;

    struct Config {
        int initialCoin = 0;
        TAMBER_JSON_RECORD(Config, TAMBER_JSON_FIELD(initialCoin))
    };

    struct SaveableData {
        int _coinAmount = 0;
        bool _initialClaimApplied = false;
        TAMBER_JSON_RECORD(SaveableData, TAMBER_JSON_FIELD(_coinAmount, JsonAlias("c")),
                           TAMBER_JSON_FIELD(_initialClaimApplied, JsonAlias("i")))
    };

    void Initialize() override;
    void Dismiss() override {}

    int CoinAmount() const override { return _saveableData._coinAmount; }
    ChangedHandlers& CoinAmountChanged() override { return _coinAmountChanged; }
    void AddCoins(int amount) override;
    bool TrySpendCoins(int amount) override;

    const Config& CurrentConfig() const { return _config; }

private:
    void Load();
    void ReadConfig();
    void OnFetchComplete();
    void TrySetInitialCoins();
    void ChangedAndSave();
    void Save();

    ChangedHandlers _coinAmountChanged;
    Config _config;
    Config _localConfig;
    SaveableData _saveableData;
};

}  // namespace Lexaline::Economy::Coin
