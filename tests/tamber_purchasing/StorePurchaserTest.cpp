// The store purchaser over the simulated store: start-up (offline wait, the worker-thread start handed back to the
// main thread, a second Init), prices and currency, purchases and their failure mapping, outcomes without a
// purchase, subscriptions, and the price sentinels in the purchase report.

#include <chrono>
#include <thread>

#include "tests/support/WaitUntil.h"
#include "tests/tamber_purchasing/PurchasingFixture.h"

namespace Testing {
namespace {

using IAP::IAPAttemptResult;
using IAP::Purchaser;
using IAP::Transaction;

// Init is called with no connection. The purchaser must hold the start back, carry it out once
// when the connection returns, and not repeat it after another drop.
TEST_F(PurchasingTest, OfflineFirstLaunchInitialisesOnceWhenOnlineOnTheMainThread) {
    SetOnline(false);
    // The fixture's constructor has already initialised the listener while online, so it is reset
    // and initialised again to begin from the offline state.
    Kovrin::Tamber::Core::ConnectionListener::ResetForTesting();
    Kovrin::Tamber::Core::ConnectionListener::Init();
    std::vector<Transaction> seen;
    Purchaser::Init({Consumable("coin_pack_small", 1.99f, seen)});
    // Thirty frames of 0.5 s let 15 simulated seconds pass, so a start that merely lagged behind
    // would show up in the count below.
    driver.Step(30, 0.5);
    EXPECT_EQ(store->initializeCount, 0) << "nothing starts while offline";
    // The flag stays up during the offline wait: Init has been accepted and is unfinished, which
    // differs from a failed start, where the flag drops.
    EXPECT_TRUE(Purchaser::Instance().Initializing);

    SetOnline(true);
    StepUntilInitialized();
    ASSERT_TRUE(Purchaser::Initialized());
    EXPECT_FALSE(Purchaser::Instance().Initializing);
    // The test thread drives the frames and so acts as the main thread; the store records the
    // thread that called it, and the two ids must match.
    EXPECT_EQ(store->initializeThread, std::this_thread::get_id()) << "InitPurchasing runs on the main thread";
    EXPECT_EQ(store->environment, "production");

    SetOnline(false);
    // Seven simulated seconds offline and then seven online give the listener time to notice both
    // changes before the count is read.
    driver.Step(14, 0.5);
    SetOnline(true);
    driver.Step(14, 0.5);
    EXPECT_EQ(store->initializeCount, 1) << "a later reconnection starts nothing again";
}

TEST_F(PurchasingTest, ASecondInitRegistersItsProductsOnlyOnceThePurchaserIsUp) {
    std::vector<Transaction> seen;
    auto small = Consumable("coin_pack_small", 1.99f, seen);
    Purchaser::Init({small});
    // During: the store's start is still on its way back to the main thread.
    auto noAds = Consumable("no_ads_1", 7.99f, seen);
    // No frame has run since the first Init, so its start cannot have been completed on the main
    // thread yet. Products given now have to be kept until it is.
    Purchaser::Init({noAds});
    EXPECT_FALSE(Purchaser::IsProductAvailable("no_ads_1"));
    StepUntilInitialized();
    ASSERT_TRUE(Purchaser::Initialized());
    EXPECT_TRUE(Purchaser::IsProductAvailable("no_ads_1")) << "registered when the purchaser came up";
    EXPECT_FLOAT_EQ(Purchaser::GetProductPrice("no_ads_1"), 7.99f);

    // After: at once, and only ids not registered before (the first product of an id stays).
    auto again = Consumable("coin_pack_small", 5.0f, seen);
    auto sub = Consumable("sub_monthly", 2.99f, seen);
    // By now the purchaser is up, so registration needs no further frames. The list mixes a known
    // id at a new price with a new id, to show that one duplicate does not hold back the rest.
    Purchaser::Init({again, sub});
    EXPECT_TRUE(Purchaser::IsProductAvailable("sub_monthly"));
    // This compares pointers, not ids: the product from the first Init must still be registered,
    // so callers keep its callback and its 1.99 price rather than the later 5.0.
    EXPECT_EQ(Purchaser::Instance().FindProduct("coin_pack_small"), small);
    EXPECT_EQ(store->initializeCount, 1);
}

// Three negative prices tell apart why no price is available: -0.04 for an id whose catalogue
// entry yields none, -0.03 for a registered id absent from the catalogue, and -0.02 for an id
// never passed to Init.
TEST_F(PurchasingTest, PricesAndCurrencyComeFromTheStoreInTheDeviceNumberFormat) {
    store->currency = "TRY";
    store->catalogue = {{"coin_pack_medium", {4.99}}, {"no_meta", {1.0, true, false}}};
    std::vector<Transaction> seen;
    Purchaser::Init({Consumable("coin_pack_medium", 4.99f, seen), Consumable("no_meta", 0.99f, seen),
                     Consumable("not_in_store", 0.49f, seen)});
    StepUntilInitialized();
    // The separator is changed after the store has started, and changed back below. The same
    // product then reads "4,99 TRY" and later "4.99 TRY", so the text must follow the setting at
    // the time of the call and not be fixed at start-up.
    IAP::PriceText::SeparatorOverride = ',';
    EXPECT_EQ(Purchaser::Currency(), "TRY");
    EXPECT_EQ(Purchaser::GetProductPriceString("coin_pack_medium"), "4,99 TRY");
    EXPECT_FLOAT_EQ(Purchaser::GetProductPrice("no_meta"), -0.04f);
    EXPECT_FLOAT_EQ(Purchaser::GetProductPrice("not_in_store"), -0.03f);
    EXPECT_FLOAT_EQ(Purchaser::GetProductPrice("never_registered"), -0.02f);
    IAP::PriceText::SeparatorOverride = '.';
    EXPECT_EQ(Purchaser::GetProductPriceString("coin_pack_medium"), "4.99 TRY");
}

TEST_F(PurchasingTest, FailureReasonsMapByNameOntoTheAttemptResult) {
    struct Case {
        Store::PurchaseFailureReason reason;
        IAPAttemptResult expected;
    };
    // The last row casts 42, which none of the other rows uses, to show that a reason without a
    // matching name ends as Unknown instead of being passed on as a number.
    const Case cases[] = {
        {Store::PurchaseFailureReason::UserCancelled, IAPAttemptResult::UserCancelled},
        {Store::PurchaseFailureReason::PaymentDeclined, IAPAttemptResult::PaymentDeclined},
        {Store::PurchaseFailureReason::DuplicateTransaction, IAPAttemptResult::DuplicateTransaction},
        {Store::PurchaseFailureReason::Unknown, IAPAttemptResult::Unknown},
        {static_cast<Store::PurchaseFailureReason>(42), IAPAttemptResult::Unknown},
    };
    std::vector<Transaction> seen;
    Purchaser::Init({Consumable("coin_pack_small", 1.99f, seen)});
    StepUntilInitialized();
    store->outcome = Store::SimStore::Outcome::Fail;
    for (const Case& c : cases) {
        store->failReason = c.reason;
        // A fresh list per case makes the size check below prove one answer per attempt; it also
        // stops the test before an empty list is indexed.
        std::vector<IAPAttemptResult> results;
        // No frame is stepped after this call, so the attempt callback, the product's transaction
        // and the end of the pause must all have happened by the time it returns.
        Purchaser::BuyProduct("coin_pack_small", Into(results));
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.expected) << static_cast<int>(c.reason);
        // Pins UserCancelled to -104, so renumbering that enumerator breaks the test even if the
        // mapping by name still works.
        EXPECT_EQ(static_cast<int>(results[0]), c.expected == IAPAttemptResult::UserCancelled ? -104 : static_cast<int>(c.expected));
        // The product's own callback hears of failures too, not just the attempt callback. The
        // list grows across the cases, so the newest entry belongs to the current one.
        EXPECT_EQ(seen.back().Result, c.expected);
        EXPECT_FALSE(seen.back().IsRestored);
        EXPECT_FALSE(Kovrin::Tamber::Core::AppPauseTracker::IsPaused()) << "the pause ends with the outcome";
    }
}

TEST_F(PurchasingTest, AnOutcomeArrivingWithoutAPurchaseIsRestoredAndGranted) {
    // The store delivers an outcome for this id while starting, although BuyProduct has not been
    // called for it.
    store->completeAtStart = {"coin_pack_small"};
    int granted = 0;
    auto plain = std::make_shared<IAP::KovrinProduct>("coin_pack_small", IAP::ProductType::Consumable, 1.99f,
                                                      [&granted] { ++granted; });
    std::vector<Transaction> seen;
    auto watched = Consumable("no_ads_1", 7.99f, seen);
    Purchaser::Init({plain, watched});
    StepUntilInitialized();
    EXPECT_EQ(granted, 1) << "a callback without arguments still runs for a restored success";
    // The grant at start-up is also sent to analytics, as one report, just as a purchase made by
    // the player would be.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].productId, "coin_pack_small");

    store->completeAtStart = {};
    // With a pending outcome BuyProduct returns before the result is known, so the pause can be
    // observed in between; CompletePending then delivers the result.
    store->outcome = Store::SimStore::Outcome::Pending;
    std::vector<IAPAttemptResult> results;
    Purchaser::BuyProduct("no_ads_1", Into(results));
    EXPECT_TRUE(Kovrin::Tamber::Core::AppPauseTracker::IsPaused());
    store->CompletePending("no_ads_1");
    // The coin pack has its own callback and does not write here, so the single entry is the
    // bought product. It must not be marked as restored, since an attempt was waiting for it.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].IsRestored);
    EXPECT_EQ(seen[0].Result, IAPAttemptResult::Succeeded);
    EXPECT_EQ(results, std::vector<IAPAttemptResult>{IAPAttemptResult::Succeeded});
}

TEST_F(PurchasingTest, AHeldSubscriptionWithoutAReceiptExpires) {
    Engine::BuildInfo::Current().platform = Engine::RuntimePlatform::Android;
    Store::StorePurchaserReflectionHelper::ResetForTesting();
    // Written before Init so that the purchaser finds a subscription held from an earlier session,
    // while the simulated store has sold nothing and has no receipt for it.
    Engine::PlayerPrefs::SetString(IAP::BasePurchaserController::SUBSCRIPTIONS_KEY, "sub_monthly");
    int expirations = 0;
    auto sub = std::make_shared<IAP::KovrinProduct>(
        "sub_monthly", IAP::ProductType::Subscription, 2.99f, [] {}, [&expirations] { ++expirations; });
    Purchaser::Init({sub});
    StepUntilInitialized();
    // Read before the delayed check has run: the stored subscription alone does not use up the
    // trial. After the expiry the same call answers false.
    EXPECT_TRUE(Purchaser::FreeTrialAvailable("sub_monthly"));
    driver.Step(12);  // 0.2 s: the check runs 0.1 s after initialising
    EXPECT_EQ(expirations, 1);
    EXPECT_EQ(Count("subscription_expired"), 1);
    // Expiry moves the id from the held list to the expired list. Both are checked, because an id
    // left in the first would still count as held at the next start.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(IAP::BasePurchaserController::SUBSCRIPTIONS_KEY), "");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(IAP::BasePurchaserController::EXPIRED_SUBSCRIPTIONS_KEY), "sub_monthly");
    EXPECT_FALSE(Purchaser::FreeTrialAvailable("sub_monthly"));
    EXPECT_FALSE(Purchaser::IsSubscribed());
}

// The purchases are made in a fixed order, so the first report belongs to the product without a
// store price and the second to the one with a price in TRY.
TEST_F(PurchasingTest, APriceTheStoreDoesNotGiveIsReportedAtTheDollarPrice) {
    store->currency = "TRY";
    store->catalogue = {{"coin_pack_small", {49.99}}, {"no_meta", {1.0, true, false}}};
    store->outcome = Store::SimStore::Outcome::Succeed;
    std::vector<Transaction> seen;
    Purchaser::Init({Consumable("coin_pack_small", 1.99f, seen), Consumable("no_meta", 0.99f, seen)});
    StepUntilInitialized();
    // An empty callback is accepted; the purchase is still reported and counted.
    Purchaser::BuyProduct("no_meta", {});
    Purchaser::BuyProduct("coin_pack_small", {});
    ASSERT_EQ(reports.size(), 2u);
    // Amount and currency fall back together: 0.99 * 0.65 = 0.6435 is labelled USD although the
    // store sells in TRY. A dollar amount under the TRY label would be read as a far smaller sum.
    EXPECT_FLOAT_EQ(reports[0].localRevenue, 0.99f * 0.65f) << "never the -0.04 marker";
    EXPECT_EQ(reports[0].currency, "USD");
    EXPECT_FLOAT_EQ(reports[0].usdRevenue, 0.99f * 0.65f);
    // Here the store has a price, so its own amount is used: 49.99 * 0.65 = 32.4935, labelled TRY.
    EXPECT_FLOAT_EQ(reports[1].localRevenue, 49.99f * 0.65f);
    EXPECT_EQ(reports[1].currency, "TRY");
    EXPECT_EQ(Purchaser::GetPurchaseCount(), 2);
}

TEST_F(PurchasingTest, ARestoreOfTheStoreReturnsANonConsumableAfterAReinstall) {
    Engine::BuildInfo::Current().platform = Engine::RuntimePlatform::Android;
    Store::StorePurchaserReflectionHelper::ResetForTesting();
    store->outcome = Store::SimStore::Outcome::Succeed;
    int noAds = 0, coins = 0;
    // Builds new product objects for each Init, while the callbacks share the two counters, so
    // grants from before and after the reinstall add up.
    auto products = [&] {
        return std::vector<IAP::ProductPtr>{
            std::make_shared<IAP::KovrinProduct>("no_ads_1", IAP::ProductType::NonConsumable, 7.99f, [&] { ++noAds; }),
            std::make_shared<IAP::KovrinProduct>("coin_pack_small", IAP::ProductType::Consumable, 1.99f, [&] { ++coins; })};
    };
    Purchaser::Init(products());
    StepUntilInitialized();
    Purchaser::BuyProduct("no_ads_1", {});
    Purchaser::BuyProduct("coin_pack_small", {});
    // The consumable bought just before is absent from the saved list, which keeps what the player
    // owns for good.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(IAP::BasePurchaserController::NON_CONSUMABLES_KEY), "no_ads_1");

    // A reinstall: the preferences are gone, the store account stays.
    Purchaser::ResetForTesting();
    // The purchaser's state and its saved lists are both cleared, but the same store object lives
    // on with its record of the purchases. Ownership can therefore come back from the store alone.
    Engine::PlayerPrefs::DeleteAll();
    Purchaser::Init(products());
    StepUntilInitialized();
    std::vector<IAP::RestorePurchasesResult> restored;
    Purchaser::RestorePurchases(IAP::RestoreCallback::Lambda([&](IAP::RestorePurchasesResult r) { restored.push_back(r); }));
    EXPECT_EQ(restored, std::vector<IAP::RestorePurchasesResult>{IAP::RestorePurchasesResult::Succeeded});
    EXPECT_EQ(noAds, 2) << "the ad removal is granted again";
    EXPECT_EQ(coins, 1) << "a consumed pack is not";
    EXPECT_TRUE(Purchaser::IsProductPurchased("no_ads_1"));
}

// Init is not called here. The callers must still get an answer at once, and the two calls answer
// differently: NotInitialized for a purchase, NoConnection for a restore, even though the fixture
// is online.
TEST_F(PurchasingTest, BeforeInitialisationPurchasesFailAndRestoresAnswerNoConnection) {
    std::vector<IAPAttemptResult> results;
    Purchaser::BuyProduct("coin_pack_small", Into(results));
    EXPECT_EQ(results, std::vector<IAPAttemptResult>{IAPAttemptResult::NotInitialized});
    std::vector<IAP::RestorePurchasesResult> restored;
    Purchaser::RestorePurchases(IAP::RestoreCallback::Lambda([&](IAP::RestorePurchasesResult r) { restored.push_back(r); }));
    EXPECT_EQ(restored, std::vector<IAP::RestorePurchasesResult>{IAP::RestorePurchasesResult::NoConnection});
    // A refused request must leave no pause behind, since no outcome would arrive later to end it.
    EXPECT_FALSE(Kovrin::Tamber::Core::AppPauseTracker::IsPaused());
}

TEST_F(PurchasingTest, AFailedStoreStartLeavesThePurchaserDownUntilTheNextInit) {
    store->initFailure = Store::SimStore::Failure{Store::InitializationFailureReason::AppNotKnown, "no app"};
    std::vector<Transaction> seen;
    Purchaser::Init({Consumable("coin_pack_small", 1.99f, seen)});
    // The store is started once the purchaser's services are up, and they come up on a thread: the wait is bounded
    // in real time, since a fast build runs many frames before the thread is scheduled.
    Testing::WaitUntil(
        [&] {
            driver.Step();
            // Waits for the store to be asked, not for Initialized, which stays false when the
            // start fails and would use up the whole time limit.
            return store->initializeCount > 0;
        },
        std::chrono::seconds(10));
    EXPECT_FALSE(Purchaser::Initialized());
    // A failed start clears this flag, unlike the offline wait, so the purchaser is idle rather
    // than still trying.
    EXPECT_FALSE(Purchaser::Instance().Initializing);
    EXPECT_EQ(Count("iap_init_failure"), 1);
    EXPECT_TRUE(log.Contains("Initialization failed: AppNotKnown:no app"));
    store->initFailure.reset();
    // The purchaser is not reset in between, so this shows that a plain Init is enough to recover
    // once the store stops failing.
    Purchaser::Init({Consumable("coin_pack_small", 1.99f, seen)});
    StepUntilInitialized();
    EXPECT_TRUE(Purchaser::Initialized());
}

}  // namespace
}  // namespace Testing
