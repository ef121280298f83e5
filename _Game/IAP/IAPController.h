#pragma once
// The game's purchase service (project context, created at once): registers the five store products with the SDK
// purchaser and grants what a completed purchase gives: coins into the wallet (with the "iap_coin_pack" currency
// event) or the SDK's no-ads right. The ad removal is registered as a non-consumable, so the store keeps it and a
// restore (a reinstall, a new device) grants it again. OnPurchaserInitialized is raised once the purchaser is ready,
// for the shop screens that opened before prices were known. Grants that arrive after the service was dismissed are
// dropped. Main thread.

#include <memory>

#include "Engine/Runtime/Notification.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"

namespace Lexaline::Store {

class IAPController : public Kovrin::Quillon::ServiceLocator::IInitializable,
                      public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* CoinPackReason = "iap_coin_pack";

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_coinData); }
    // The wallet without a context. For tests.
    void SetCoinDataForTesting(GameplayContracts::Coin::ICoinData* coins) { _coinData = coins; }
    void Initialize() override;
    void Dismiss() override;

    bool PurchaserInitialized() const;
    Engine::Notification<> OnPurchaserInitialized;

    void OnCoinPackPurchased(int amount);
    void OnNoAdsPurchased();

private:
    void OnInitialized();

    GameplayContracts::Coin::ICoinData* _coinData = nullptr;
    std::shared_ptr<IAPController*> _self;
};

}  // namespace Lexaline::Store
