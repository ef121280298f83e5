/*
 * Turns the product table into purchaser products and applies what each completed purchase grants.
 * Initialize gives every product a callback that leads back to the matching grant method, then
 * starts the purchaser, whose ready signal is passed on through OnPurchaserInitialized. Dismiss
 * cuts both links, the grant callbacks through _self and the ready listener by removal.
 */
#include "_Game/IAP/IAPController.h"

#include <string>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Purchasing/Purchaser.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/SceneController.h"
#include "_Game/IAP/IAPProductUtility.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Store {

namespace {

namespace IAP = Kovrin::Tamber::IAP;

const Engine::TypeRegistrar<IAPController> iapControllerType{"Lexaline.Store.IAPController"};

}  // namespace

void IAPController::Initialize() {
    // _self wraps a plain pointer and owns no controller; its lifetime is the mark the callbacks
    // test through their weak copies. A second Initialize would replace it and silence the
    // callbacks made before.
    _self = std::make_shared<IAPController*>(this);
    std::weak_ptr<IAPController*> self = _self;
    std::vector<IAP::ProductPtr> products;
    for (const IAPProductInfo& info : IAPProducts) {
        if (info.type == IAPProductType::NoAds) {
            products.push_back(std::make_shared<IAP::KovrinProduct>(info.id, IAP::ProductType::NonConsumable,
                                                                    info.usdPrice, [self] {
                                                                        if (auto alive = self.lock()) (*alive)->OnNoAdsPurchased();
                                                                    }));
        } else {
            // Every type other than NoAds lands here, so a new table row of another kind would be
            // sold as a consumable coin pack.
            const int coins = info.coins;
            products.push_back(std::make_shared<IAP::KovrinProduct>(info.id, IAP::ProductType::Consumable,
                                                                    info.usdPrice, [self, coins] {
                                                                        if (auto alive = self.lock()) (*alive)->OnCoinPackPurchased(coins);
                                                                    }));
        }
    }
    // Added before Init, so a purchaser that becomes ready during that call still reaches
    // OnInitialized.
    IAP::Purchaser::AddPersistentInitializeListener(ENGINE_CALLBACK(this, IAPController, OnInitialized));
    IAP::Purchaser::Init(products);
}

void IAPController::Dismiss() {
    _self.reset();
    IAP::Purchaser::RemovePersistentInitializeListener(ENGINE_CALLBACK(this, IAPController, OnInitialized));
}

bool IAPController::PurchaserInitialized() const { return IAP::Purchaser::Initialized(); }

void IAPController::OnInitialized() {
    Utilities::MyLog::Log("Purchaser Initialized");
    OnPurchaserInitialized.Invoke();
}

void IAPController::OnCoinPackPurchased(int amount) {
    if (!_coinData) return;
    _coinData->AddCoins(amount);
    // The balance is read after AddCoins, so this order decides which total the event carries
    // beside the amount.
    Kovrin::Tamber::GameData::Analytics::LogGameCurrencyChangeEvent(Core::SceneController::CurrentSceneName(), "coin",
                                                                   amount, _coinData->CoinAmount(), CoinPackReason);
    Utilities::MyLog::Log("[IAP] Coin pack purchased: " + std::to_string(amount));
}

void IAPController::OnNoAdsPurchased() { Kovrin::Tamber::Core::UserData::SetNoAds(); }

}  // namespace Lexaline::Store
