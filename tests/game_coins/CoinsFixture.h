/*
 * Boots the home screen with a simulated store and scripted ads, so the test decides when a
 * payment or an ad ends. The constructor installs the store factory, price separator and analytics
 * sink before anything boots; a test then calls Start, which boots, waits for the purchaser and
 * places the ad hooks. A shown ad parks its callback in pendingAd until EndAd delivers a result.
 * Views and services are looked up afresh at each call, so the lookups keep working after a scene
 * change. The hooks are static and capture the fixture, which is why the destructor clears them.
 */
#pragma once
// A coin-screen test on the booted home screen: the simulated store as the purchaser's store (prices written with a
// decimal comma), a scripted rewarded ad (ready or not; each show waits until the test ends it) in front of the game's
// rewarded-ad gate, the currency events recorded, and the free-coins context built under the home scene on demand.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Purchasing/PriceText.h"
#include "Tamber/Purchasing/Purchaser.h"
#include "Tamber/StorePurchasing/MainPurchaser.h"
#include "Tamber/StorePurchasing/SimStore.h"
#include "_Game/Coins/CoinOffer/CoinOffer.h"
#include "_Game/Coins/CoinOffer/CoinOfferView.h"
#include "_Game/Coins/InGameRewarded/InGameRewarded.h"
#include "_Game/Coins/InGameRewarded/InGameRewardedView.h"
#include "_Game/Economy/RewardedAdGate.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "tests/game_home/HomeFixture.h"

namespace CoinsTesting {

namespace IAP = Kovrin::Tamber::IAP;
namespace SimStore = Kovrin::Tamber::IAP::Internal::Store;
namespace CoinOffer = Lexaline::Economy::CoinOffer;
namespace InGameRewarded = Lexaline::Economy::InGameRewarded;
using Lexaline::Economy::RewardedAdGate;
using Lexaline::GameplayContracts::Coin::ICoinData;

// One game_currency_change event. A number is -1 when its parameter was sent but is not an
// integer, and 0 when the parameter was absent.
struct CurrencyEvent {
    std::string reason;
    std::int64_t value = 0, final = 0;
};

class CoinsTest : public HomeTesting::HomeTest {
protected:
    CoinsTest() : CoinsTest(Engine::Testing::TestDriver::Options{}) {}
    // Members are initialised before this body, so store already exists when the factory captures
    // the fixture. Everything set here is in force before Start boots the game.
    explicit CoinsTest(Engine::Testing::TestDriver::Options options) : HomeTesting::HomeTest(std::move(options)) {
        store->catalogue = {{"no_ads_1", {7.99}},        {"coin_pack_small", {1.99}}, {"coin_pack_medium", {4.99}},
                            {"coin_pack_large", {9.99}}, {"coin_pack_mega", {19.99}}};
        // With this outcome a purchase stays open until the test calls Pay or Cancel on the store.
        store->outcome = SimStore::SimStore::Outcome::Panel;
        // Hands out the shared pointer, so the purchaser uses the same store object that the test
        // later pays or cancels on.
        SimStore::MainPurchaser::ServiceFactory = [this] { return store; };
        IAP::PriceText::SeparatorOverride = ',';
        Kovrin::Tamber::GameData::Analytics::EventSink = [this](std::string_view name,
                                                                 const Kovrin::Tamber::GameData::Analytics::Parameters& p) {
            // Other events are dropped here, so a test can compare the size of currency with the
            // number of balance changes.
            if (name != "game_currency_change") return;
            CurrencyEvent e;
            for (const auto& param : p) {
                if (param.Key == "reason") e.reason = param.ValueText();
                if (param.Key == "value") e.value = param.AsInteger().value_or(-1);
                if (param.Key == "final") e.final = param.AsInteger().value_or(-1);
            }
            currency.push_back(e);
        };
    }
    // Runs before the members are destroyed. Without it, a later event or ad request in the same
    // process would call a lambda whose fixture is gone.
    ~CoinsTest() override {
        RewardedAdGate::ReadinessHook = nullptr;
        RewardedAdGate::ShowHook = nullptr;
        SimStore::MainPurchaser::ServiceFactory = nullptr;
        IAP::PriceText::SeparatorOverride.reset();
        Kovrin::Tamber::GameData::Analytics::EventSink = nullptr;
    }

    // The home screen with the purchaser ready and the scripted ad in front of the gate.
    void Start(int progress = 2) {
        // Set before the boot, so start-up code finds a connection from its first frame.
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        BootToHome(progress);
        // Gives the purchaser at most 600 frames and stops at the first ready one. If it is still
        // not ready, the assertion below leaves Start alone: the ad hooks stay unset and the test
        // body carries on after a recorded failure.
        for (int i = 0; i < 600 && !IAP::Purchaser::Initialized(); ++i) driver.Step();
        ASSERT_TRUE(IAP::Purchaser::Initialized());
        // Reads adReady at the moment of the question, so a test may flip the field after Start.
        RewardedAdGate::ReadinessHook = [this] { return adReady; };
        // Records the reason and holds the callback without answering. There is one slot, so a
        // second show before EndAd replaces the first callback.
        RewardedAdGate::ShowHook = [this](const std::string&, const std::string& reason, RewardedAdGate::Callback cb) {
            adReasons.push_back(reason);
            pendingAd = std::move(cb);
        };
    }
    // Ends the shown ad with `result`.
    void EndAd(int result) {
        ASSERT_TRUE(pendingAd);
        // Moved out and the slot cleared before the call, so a callback that shows another ad can
        // fill pendingAd without having it wiped afterwards.
        auto callback = std::move(pendingAd);
        pendingAd = nullptr;
        callback(result);
    }

    static ICoinData* Wallet() { return Scene()->Resolve<ICoinData>(nullptr, std::nullopt, true); }

    // The shop of the home scene and its two views.
    static CoinOffer::ViewController* Shop() {
        return Child("CoinOfferContext")->Resolve<CoinOffer::ViewController>(nullptr, std::nullopt, true);
    }
    // Null while no such view exists, which tests use as the sign that the shop has fully gone.
    static CoinOffer::View* ShopView() {
        Engine::GameObject* object = Engine::GameObject::Find("CoinOfferView");
        return object ? object->GetComponent<CoinOffer::View>() : nullptr;
    }
    static CoinOffer::SafeArea::View* Bar() {
        Engine::GameObject* object = Engine::GameObject::Find("CoinOfferSafeAreaView");
        return object ? object->GetComponent<CoinOffer::SafeArea::View>() : nullptr;
    }
    // Has no null check, so the shop must be open; pack runs from 0 to 3.
    static std::string PriceOf(int pack) { return ShopView()->Parts().packs[static_cast<std::size_t>(pack)].priceText->Text(); }

    // The free-coins context under the home scene at the given level index (the scene's start, as in a level).
    void BuildFreeCoins(int levelIndex) {
        // The level goes in first because the feature decides whether it is eligible when its
        // context starts; a later change would come after that decision.
        Scene()->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)->SetCurrentLevelIndex(levelIndex);
        freeCoins = InGameRewarded::InGameRewardedContextTemplate("InGameRewardedContext")->Instantiate(Scene()->GetGameObject());
        auto* context = freeCoins->GetComponent<Kovrin::Quillon::ServiceLocator::Context>();
        // The scene is registered as a source before Initialize, so services of the feature can
        // reach those of the scene while they start.
        context->Register(Scene());
        context->Initialize();
        driver.Step();
    }
    void DestroyFreeCoins() {
        // Destroyed at once and not at the end of the frame, so a test can deliver an ad result
        // right after the context has gone.
        Engine::Object::DestroyImmediate(freeCoins);
        freeCoins = nullptr;
        driver.Step();
    }
    // Valid only between BuildFreeCoins and DestroyFreeCoins, since freeCoins is null outside that
    // span.
    InGameRewarded::ViewController* FreeCoins() const {
        return freeCoins->GetComponent<Kovrin::Quillon::ServiceLocator::Context>()
            ->Resolve<InGameRewarded::ViewController>(nullptr, std::nullopt, true);
    }
    static InGameRewarded::View* FreeCoinsView() {
        Engine::GameObject* object = Engine::GameObject::Find("InGameRewardedView");
        return object ? object->GetComponent<InGameRewarded::View>() : nullptr;
    }
    // False covers both a missing view and a hidden button, so an ineligible player and an unready
    // ad look the same here; ask FreeCoins()->isOpen() to tell them apart.
    static bool SideButtonShown() {
        InGameRewarded::View* view = FreeCoinsView();
        return view && view->Parts().buttonContainer->ActiveSelf();
    }
    static bool ExplainerShown() {
        InGameRewarded::View* view = FreeCoinsView();
        return view && view->Parts().popupContainer->ActiveSelf();
    }
    // Lets every fade run out.
    void Settle() { driver.Step(60); }

    std::shared_ptr<SimStore::SimStore> store = std::make_shared<SimStore::SimStore>();
    std::vector<CurrencyEvent> currency;
    bool adReady = true;
    std::vector<std::string> adReasons;
    RewardedAdGate::Callback pendingAd;
    Engine::GameObject* freeCoins = nullptr;
};

}  // namespace CoinsTesting
