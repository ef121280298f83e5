// The game's products over the store purchaser and the simulated store: registration, coin and no-ads grants (with
// the ad components swapping), nothing granted for a failed or cancelled purchase, the development-build shortcut,
// the price texts and the one table of products and coin amounts.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/Ads/Placeholders.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Purchasing/PriceText.h"
#include "Tamber/Purchasing/Purchaser.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/StorePurchasing/MainPurchaser.h"
#include "Tamber/StorePurchasing/SimStore.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/IAP/IAPController.h"
#include "_Game/IAP/IAPProductUtility.h"
#include "tests/support/WaitUntil.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

namespace Sdk = Kovrin::Tamber::Core;
namespace IAP = Kovrin::Tamber::IAP;
namespace SimStore = Kovrin::Tamber::IAP::Internal::Store;
using Lexaline::Store::IAPController;
using Lexaline::Store::IAPProductType;
using Lexaline::Store::IAPProductUtility;

// Runs an IAPController against a simulated store and reads the results from three places: a fake
// wallet, the stored no-ads flag and the analytics events caught by a sink. The fixture puts the
// shared static services in place before a test body runs, and a test then calls Start before it
// buys through the store. The store's outcome has to be set before the purchase, because it
// decides how that purchase ends. The results are read straight after the call, without stepping a
// frame. The last test needs none of this, since it checks the static product table alone.
class Wallet : public Lexaline::GameplayContracts::Coin::ICoinData {
public:
    int CoinAmount() const override { return coins; }
    ChangedHandlers& CoinAmountChanged() override { return handlers; }
    // Changes the balance without calling the handlers, so a listener on CoinAmountChanged hears
    // nothing from this wallet.
    void AddCoins(int amount) override { coins += amount; }
    bool TrySpendCoins(int) override { return false; }
    // Starts above zero so that an event's amount and its resulting balance differ: a grant of
    // 1500 has to report 1500 and 1600.
    int coins = 100;
    ChangedHandlers handlers;
};

// The parts of one game_currency_change event that the tests compare. A number stays 0 if its
// parameter is absent and becomes -1 if it is present but not an integer.
struct CurrencyEvent {
    std::string reason;
    std::int64_t value = 0, final = 0;
};

// Members are destroyed in reverse order, the event lists first and the store last, so whatever
// still calls into them has to be disconnected in the destructor's body.
class IAPControllerTest : public Testing::SdkTest {
protected:
    IAPControllerTest() {
        auto resources = std::make_shared<Sdk::ResourceData>();
        resources->BuildStore = Sdk::Store::PlayStore;
        resources->LoadingBlocker = {};
        Sdk::ResourceData::SetInstance(resources);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        store->catalogue = {{"no_ads_1", {7.99}},        {"coin_pack_small", {1.99}}, {"coin_pack_medium", {4.99}},
                            {"coin_pack_large", {9.99}}, {"coin_pack_mega", {19.99}}};
        // Hands out the same store object on each call, so a second controller started in one test
        // meets the purchases made through the first.
        SimStore::MainPurchaser::ServiceFactory = [this] { return store; };
        IAP::PriceText::SeparatorOverride = '.';
        // Keeps the name of every event, but reads parameters only for currency changes. They are
        // matched by key, so their order does not matter.
        Kovrin::Tamber::GameData::Analytics::EventSink = [this](std::string_view name,
                                                                 const Kovrin::Tamber::GameData::Analytics::Parameters& p) {
            events.emplace_back(name);
            if (name != "game_currency_change") return;
            CurrencyEvent e;
            for (const auto& param : p) {
                if (param.Key == "reason") e.reason = param.ValueText();
                if (param.Key == "value") e.value = param.AsInteger().value_or(-1);
                if (param.Key == "final") e.final = param.AsInteger().value_or(-1);
            }
            currency.push_back(e);
        };
        Sdk::MainThreadDispatcher::Init();
        Sdk::ConnectionListener::Init();
        Sdk::AppPauseTracker::Init();
        // Given before Initialize, so that coin grants land in the wallet the tests read.
        controller.SetCoinDataForTesting(&wallet);
    }
    ~IAPControllerTest() override {
        // In the reinstall test this is the second Dismiss on the same controller, so repeating it
        // has to be harmless.
        controller.Dismiss();
        Sdk::ResourceData::SetInstance(nullptr);
        // The sink writes into this fixture's lists, so it is removed before they are destroyed.
        Kovrin::Tamber::GameData::Analytics::EventSink = nullptr;
    }

    // Has to return void, because ASSERT_TRUE leaves the function with a plain return. It ends
    // only this helper, not the test that called it.
    void Start() {
        controller.Initialize();
        StepUntilInitialized(controller);
        ASSERT_TRUE(controller.PurchaserInitialized());
    }
    // The store's services start on a thread of their own and their end is posted back to the main thread, so the
    // wait is bounded in real time rather than in frames (a fast build runs many frames before a thread is scheduled).
    void StepUntilInitialized(const IAPController& c) {
        // The condition itself steps a frame, since the result posted to the main thread is picked
        // up only while frames run.
        Testing::WaitUntil(
            [&] {
                driver.Step();
                return c.PurchaserInitialized();
            },
            std::chrono::seconds(10));
    }
    // Goes through the static Purchaser rather than the controller, so a grant also proves that
    // the controller is connected to it.
    void Buy(IAPProductType type) { IAP::Purchaser::BuyProduct(IAPProductUtility::GetIAPId(type), {}); }

    std::shared_ptr<SimStore::SimStore> store = std::make_shared<SimStore::SimStore>();
    Wallet wallet;
    IAPController controller;
    std::vector<std::string> events;
    std::vector<CurrencyEvent> currency;
};

TEST_F(IAPControllerTest, TheMediumPackGrantsFifteenHundredCoinsWithTheCurrencyEvent) {
    int announced = 0;
    // Added before Start, because the announcement is made while the purchaser initialises.
    controller.OnPurchaserInitialized.AddLambda([&announced] { ++announced; });
    Start();
    EXPECT_EQ(announced, 1);
    store->outcome = SimStore::SimStore::Outcome::Succeed;
    Buy(IAPProductType::CoinPackMedium);
    EXPECT_EQ(wallet.coins, 1600);
    // Checked before the loop below, whose purchases add further currency events.
    ASSERT_EQ(currency.size(), 1u);
    EXPECT_EQ(currency[0].reason, "iap_coin_pack");
    EXPECT_EQ(currency[0].value, 1500);
    EXPECT_EQ(currency[0].final, 1600);
    for (const auto type : {IAPProductType::CoinPackSmall, IAPProductType::CoinPackLarge, IAPProductType::CoinPackMega}) {
        // The balance carries over from one purchase to the next, so each grant is measured as a
        // difference. For the large pack that is 5000.
        const int before = wallet.coins;
        Buy(type);
        EXPECT_EQ(wallet.coins - before, IAPProductUtility::GetCoinAmount(type)) << "the shop's amounts are the grants";
    }
}

TEST_F(IAPControllerTest, AFailedOrCancelledPurchaseGrantsNothing) {
    Start();
    store->outcome = SimStore::SimStore::Outcome::Fail;
    store->failReason = SimStore::PurchaseFailureReason::PaymentDeclined;
    Buy(IAPProductType::CoinPackLarge);
    // Unlike the declined purchase, this one stays open on its panel until Cancel ends it.
    store->outcome = SimStore::SimStore::Outcome::Panel;
    Buy(IAPProductType::NoAds);
    ASSERT_NE(store->Panel(), nullptr) << "the purchase shows its pay panel";
    store->Cancel();
    EXPECT_EQ(store->Panel(), nullptr);
    EXPECT_EQ(wallet.coins, 100);
    EXPECT_FALSE(Sdk::UserData::HasNoAds());
    EXPECT_TRUE(currency.empty());
    // Closing the pay panel must not leave the app marked as paused.
    EXPECT_FALSE(Sdk::AppPauseTracker::IsPaused());
}

TEST_F(IAPControllerTest, TheAdRemovalSurvivesAReinstallThroughTheStoreRestore) {
    Engine::BuildInfo::Current().platform = Engine::RuntimePlatform::Android;
    SimStore::StorePurchaserReflectionHelper::ResetForTesting();
    Start();
    store->outcome = SimStore::SimStore::Outcome::Succeed;
    Buy(IAPProductType::NoAds);
    EXPECT_TRUE(Sdk::UserData::HasNoAds());

    // Reinstall: preferences and purchaser gone, the store account kept.
    controller.Dismiss();
    IAP::Purchaser::ResetForTesting();
    Engine::PlayerPrefs::DeleteAll();
    // Shows that the flag went with the preferences. Without this check the final one could pass
    // on the value left by the first purchase.
    EXPECT_FALSE(Sdk::UserData::HasNoAds());
    IAPController fresh;
    fresh.SetCoinDataForTesting(&wallet);
    fresh.Initialize();
    StepUntilInitialized(fresh);
    IAP::Purchaser::RestorePurchases({});
    EXPECT_TRUE(Sdk::UserData::HasNoAds());
    // The fixture dismisses only its own controller, so this local one is dismissed here before it
    // goes out of scope.
    fresh.Dismiss();
}

TEST_F(IAPControllerTest, ADevelopmentBuildGrantsAtOnceAndTheAdComponentsChange) {
    if (!IAP::DevelopmentPurchasesCompiled) GTEST_SKIP() << "compiled out of this build";
    Sdk::UserData::SetProgress(30);
    Kovrin::Tamber::Monetization::Ads::EarlyInit();
    Kovrin::Tamber::Monetization::Ads::Init();
    using Vip = Kovrin::Tamber::Monetization::Internal::BannerVipPlaceholder;
    // Establishes the state before the purchase, so that finding the placeholder afterwards proves
    // a swap.
    EXPECT_EQ(dynamic_cast<Vip*>(Kovrin::Tamber::Monetization::Ads::Banner().get()), nullptr);
    Start();
    // Drops whatever start-up reported, leaving only the events of the two purchases.
    events.clear();
    Sdk::DevelopmentFlag::IsDebug = true;
    Buy(IAPProductType::CoinPackSmall);
    Buy(IAPProductType::NoAds);
    // The flag is static, so it is switched off as soon as the purchases are done.
    Sdk::DevelopmentFlag::IsDebug = false;
    // The 100 coins at the start plus 500 for the small pack. The no-ads product adds none.
    EXPECT_EQ(wallet.coins, 600);
    EXPECT_TRUE(Sdk::UserData::HasNoAds());
    // Banner is asked again, because the purchase replaces the component and an earlier result
    // would still be the old one.
    EXPECT_NE(dynamic_cast<Vip*>(Kovrin::Tamber::Monetization::Ads::Banner().get()), nullptr);
    EXPECT_TRUE(store->purchases.empty()) << "the store is not involved";
    EXPECT_EQ(IAP::Purchaser::GetPurchaseCount(), 0) << "no record";
    EXPECT_EQ(std::count(events.begin(), events.end(), "IAP_Attempt"), 0) << "no attempt event";
}

TEST_F(IAPControllerTest, PriceTextsWaitForThePurchaserAndUseADecimalPoint) {
    store->currency = "TRY";
    store->catalogue["coin_pack_medium"] = {4.99};
    // Before the purchaser is ready the price is an empty text, not an error or a placeholder
    // price.
    EXPECT_EQ(IAPProductUtility::GetPriceString(IAPProductType::CoinPackMedium), "");
    Start();
    // With a comma set, the two texts differ: the Purchaser's follows the separator, while the
    // game's own keeps the point.
    IAP::PriceText::SeparatorOverride = ',';
    EXPECT_EQ(IAP::Purchaser::GetProductPriceString("coin_pack_medium"), "4,99 TRY");
    EXPECT_EQ(IAPProductUtility::GetPriceString(IAPProductType::CoinPackMedium), "4.99 TRY");
}

TEST(IAPProductUtilityTest, IdsAndTypesMapExactly) {
    EXPECT_EQ(IAPProductUtility::GetIAPId(IAPProductType::NoAds), "no_ads_1");
    EXPECT_EQ(IAPProductUtility::GetIAPId(IAPProductType::CoinPackMega), "coin_pack_mega");
    // 0 and 6 lie just outside the five products, and both give an empty id instead of failing.
    EXPECT_EQ(IAPProductUtility::GetIAPId(static_cast<IAPProductType>(0)), "");
    EXPECT_EQ(IAPProductUtility::GetIAPId(static_cast<IAPProductType>(6)), "");
    EXPECT_EQ(IAPProductUtility::GetIAPProductType("coin_pack_large"), IAPProductType::CoinPackLarge);
    // Ids are compared with case, so the upper-case form is an unknown product and maps to None.
    EXPECT_EQ(IAPProductUtility::GetIAPProductType("COIN_PACK_LARGE"), IAPProductType::None);
    EXPECT_EQ(IAPProductUtility::GetCoinAmount(IAPProductType::CoinPackMedium), 1500);
    EXPECT_EQ(IAPProductUtility::GetCoinAmount(IAPProductType::CoinPackLarge), 5000);
    // A product without coins yields 0, so the amount can be asked for any product type.
    EXPECT_EQ(IAPProductUtility::GetCoinAmount(IAPProductType::NoAds), 0);
}

}  // namespace
