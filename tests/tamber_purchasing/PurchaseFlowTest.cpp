// The store-independent purchase flow over a scripted purchaser: the buy flow and its bracket, a second purchase
// while one is under way, the development-build shortcut, the purchase record (count, pruning, junk), the session
// velocity, the comma lists and the purchaser choice.

#include "Engine/Core/DateTime.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Purchasing/LoadingIndicator.h"
#include "Tamber/Purchasing/WebPaymentSettings.h"
#include "Tamber/Tools/PreciseLocale.h"
#include "tests/tamber_purchasing/PurchasingFixture.h"

namespace Testing {
namespace {

using IAP::IAPAttemptResult;
using IAP::Purchaser;
using IAP::Transaction;

// A purchaser whose store answers nothing by itself: the test ends each attempt.
class ScriptedPurchaser : public IAP::BasePurchaserController {
public:
    // Finishes at once instead of waiting for a store, so the purchaser is ready for BuyProduct as
    // soon as Init returns.
    void InitInternal() override {
        Initialized = true;
        Initializing = false;
    }
    void RegisterNewProductsInternal(const std::vector<std::string>&) override {}
    // Only notes the id and lets the callback go. Succeed and Fail pass no callback either, so the
    // base class has to keep the caller's own until the attempt ends.
    void BuyProductInternal(const std::string& id, const IAP::AttemptCallback&) override { started.push_back(id); }
    bool IsProductAvailableInternal(const std::string&) override { return true; }
    void RestorePurchases(const IAP::RestoreCallback&) override {}
    std::string GetProductPriceString(const std::string&) override { return ""; }
    float GetProductPrice(const std::string&) override { return 0; }
    bool IsProductPurchased(const std::string&) override { return false; }
    std::vector<std::string> GetPurchasedProducts() override { return {}; }

    // Reports the purchase to analytics first and then ends the attempt. The two calls take their
    // arguments in opposite order: transaction before product in the first, product before
    // transaction in the second.
    void Succeed(const std::string& id, const std::string& transaction) {
        SendToAnalytics(transaction, id, false);
        OnPurchaseSucceeded(id, transaction, "", false);
    }
    // A failure goes straight to the base class, with no analytics call before it.
    void Fail(const std::string& id, IAPAttemptResult result) { OnPurchaseFailed(id, result, "scripted"); }
    void Velocity() { RecordSessionVelocity(); }

    std::vector<std::string> started;
};

class PurchaseFlowTest : public PurchasingTest {
protected:
    PurchaseFlowTest() {
        Purchaser::SetInstanceForTesting(purchaser);
        // Both products write to the same seen list, so it gathers the outcomes delivered to the
        // products, while the vectors given to Into hold those of a single BuyProduct call.
        purchaser->Init({Consumable("coin_pack_small", 1.99f, seen), Consumable("coin_pack_large", 9.99f, seen)});
    }
    std::shared_ptr<ScriptedPurchaser> purchaser = std::make_shared<ScriptedPurchaser>();
    std::vector<Transaction> seen;
};

TEST_F(PurchaseFlowTest, AnAttemptIsBracketedByThePauseAndEndsOnBothCallbacks) {
    std::vector<IAPAttemptResult> results;
    Purchaser::BuyProduct("coin_pack_small", Into(results));
    EXPECT_TRUE(purchaser->ActivePurchase());
    EXPECT_TRUE(HasAny(Kovrin::Tamber::Core::AppPauseTracker::GetPauseReason(), Kovrin::Tamber::Core::PauseReason::Purchase));
    // Until this call the attempt stays open, which is why the pause and the active flag could be
    // checked above. Ending it must clear both and tell the caller and the product.
    purchaser->Fail("coin_pack_small", IAPAttemptResult::PaymentDeclined);
    EXPECT_FALSE(purchaser->ActivePurchase());
    EXPECT_FALSE(Kovrin::Tamber::Core::AppPauseTracker::IsPaused());
    EXPECT_EQ(results, std::vector<IAPAttemptResult>{IAPAttemptResult::PaymentDeclined});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Result, IAPAttemptResult::PaymentDeclined);
    EXPECT_TRUE(seen[0].TransactionId.empty());
    EXPECT_EQ(Count("IAP_Attempt"), 1);

    results.clear();
    // An unknown id is refused within the call itself, so the result is there at once and no pause
    // may be left behind.
    Purchaser::BuyProduct("not_registered", Into(results));
    EXPECT_EQ(results, std::vector<IAPAttemptResult>{IAPAttemptResult::Unregistered});
    EXPECT_FALSE(Kovrin::Tamber::Core::AppPauseTracker::IsPaused());
}

TEST_F(PurchaseFlowTest, ASecondPurchaseWhileOneIsUnderWayFailsOnItsOwnCallbackOnly) {
    std::vector<IAPAttemptResult> first, second;
    Purchaser::BuyProduct("coin_pack_small", Into(first));
    Purchaser::BuyProduct("coin_pack_large", Into(second));
    // The refusal comes before the store is reached: started still holds the first id alone, and
    // the first caller has heard nothing.
    EXPECT_EQ(second, std::vector<IAPAttemptResult>{IAPAttemptResult::ExistingPurchasePending});
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(purchaser->started, std::vector<std::string>{"coin_pack_small"});
    EXPECT_TRUE(Kovrin::Tamber::Core::AppPauseTracker::IsPaused()) << "the first keeps its pause";
    purchaser->Succeed("coin_pack_small", "GPA.1");
    EXPECT_EQ(first, std::vector<IAPAttemptResult>{IAPAttemptResult::Succeeded});
    // One entry only: the refused attempt told its caller but not the product, so seen holds just
    // the first purchase.
    ASSERT_EQ(seen.size(), 1u);
    // A success with no attempt under way counts as restored, as the renewal test shows. The
    // refused second call must therefore not wipe the state of the first.
    EXPECT_FALSE(seen[0].IsRestored) << "the first outcome is still its own";
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(PurchaseFlowTest, ADevelopmentBuildSucceedsAtOnceWithoutTheStore) {
    Kovrin::Tamber::Core::DevelopmentFlag::IsDebug = true;
    std::vector<IAPAttemptResult> results;
    Purchaser::BuyProduct("coin_pack_small", Into(results));
    // The flag is static and a failing ASSERT leaves the function early, so it is put back before
    // the first check and cannot leak into other tests.
    Kovrin::Tamber::Core::DevelopmentFlag::IsDebug = false;
    if (!IAP::DevelopmentPurchasesCompiled) {
        // A release build has no shortcut, whatever the run-time flag says: the store is asked.
        EXPECT_EQ(purchaser->started, std::vector<std::string>{"coin_pack_small"});
        EXPECT_TRUE(results.empty());
        return;
    }
    EXPECT_EQ(results, std::vector<IAPAttemptResult>{IAPAttemptResult::Succeeded});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Result, IAPAttemptResult::Succeeded);
    EXPECT_TRUE(purchaser->started.empty());
    EXPECT_FALSE(Kovrin::Tamber::Core::AppPauseTracker::IsPaused());
    // The shortcut reports success to both callbacks but leaves no trace: no counted purchase, no
    // analytics event and no report.
    EXPECT_EQ(Purchaser::GetPurchaseCount(), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(PurchaseFlowTest, TheRenewalNumberOfATransactionIdGivesThePurchaseCount) {
    struct Case {
        const char* transaction;
        int count;
    };
    // The number after the two dots plus 2 is the reported count, so "..3" gives 5 and "..0" gives
    // 2. Without a suffix, or with one that is no number, it is 1.
    for (const Case& c : {Case{"GPA.1234..3", 5}, Case{"GPA.1234..0", 2}, Case{"GPA.1234", 1}, Case{"GPA.1234..x", 1}}) {
        purchaser->Succeed("coin_pack_small", c.transaction);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().count, c.count) << c.transaction;
    }
    // This total counts the successes handled, one for each of the four rounds, whatever number
    // was reported for them.
    EXPECT_EQ(Purchaser::GetPurchaseCount(), 4);
    EXPECT_EQ(seen.back().IsRestored, true) << "no BuyProduct was under way";
    ASSERT_EQ(Purchaser::GetLastPurchases(2).size(), 2u);
    EXPECT_EQ(Purchaser::GetLastPurchases(2)[0].TransactionId, "GPA.1234..x") << "newest first";
}

TEST_F(PurchaseFlowTest, RecordsOlderThanThreeMonthsInUniversalTimeArePrunedAtTheNextLoad) {
    // Ten hours east: a cut-off taken from the local clock would be ten hours late.
    driver.Clock().SetLocalOffset(Engine::TimeSpan::FromHours(10));
    const Engine::DateTime now = Engine::Time::UtcNow();
    const Engine::DateTime limit = now.AddMonths(-3);
    // Listed newest first, as the record is read back. "inside" lies 5 hours after the limit: a
    // cut-off 10 hours late would drop it too, so it tells universal from local time. "old" misses
    // the limit by a minute.
    std::vector<IAP::PurchaseData> record{
        {"coin_pack_small", "new", 1.99f, now.AddDays(-1)},
        {"coin_pack_small", "inside", 1.99f, limit + Engine::TimeSpan::FromHours(5)},
        {"coin_pack_small", "old", 1.99f, limit - Engine::TimeSpan::FromMinutes(1)},
    };
    Engine::PlayerPrefs::SetString(IAP::BasePurchaserController::LAST_PURCHASE_KEY,
                                   Kovrin::Tamber::Tools::TamberJson::Serialize(record));
    // The total has its own key and is larger than the record on purpose, to show that pruning
    // entries does not lower it.
    Engine::PlayerPrefs::SetInt(IAP::BasePurchaserController::PURCHASE_COUNT_KEY, 7);
    // A new purchaser has read nothing yet, so its first query has to load the record just
    // written.
    auto fresh = std::make_shared<ScriptedPurchaser>();
    Purchaser::SetInstanceForTesting(fresh);
    const auto kept = Purchaser::GetLastPurchases(10);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].TransactionId, "inside");
    EXPECT_EQ(Purchaser::GetPurchaseCount(), 7) << "counted purchases stay counted";
    // Reads the stored text itself, so the test would fail if old entries were only skipped in
    // memory and left in the preferences.
    EXPECT_EQ(Kovrin::Tamber::Tools::TamberJson::Deserialize(
                  Engine::PlayerPrefs::GetString(IAP::BasePurchaserController::LAST_PURCHASE_KEY))
                  .ArrayValue()
                  .size(),
              2u)
        << "rewritten";
}

TEST_F(PurchaseFlowTest, JunkInThePreferencesReadsAsAbsent) {
    // Covers text that is no JSON, an object in place of the array, entries of the wrong type, a
    // date that cannot be parsed, an unfinished array and an empty string.
    for (const char* junk : {"not json", "{\"i\":1}", "[1,2,3]", "[{\"d\":\"yesterday\"}]", "[[[", ""}) {
        Engine::PlayerPrefs::SetString(IAP::BasePurchaserController::LAST_PURCHASE_KEY, junk);
        auto fresh = std::make_shared<ScriptedPurchaser>();
        Purchaser::SetInstanceForTesting(fresh);
        // 3 is the length of the longest array above. The bound leaves open how many bad entries
        // are kept, as long as reading does not throw.
        EXPECT_NO_THROW(EXPECT_LE(Purchaser::GetLastPurchases(5).size(), 3u)) << junk;
        fresh->Init({Consumable("coin_pack_small", 1.99f, seen)});
        EXPECT_NO_THROW(fresh->Succeed("coin_pack_small", "GPA.9")) << junk;
        // After the junk a new purchase must still be recorded and come first, so a bad record
        // does not block later ones.
        EXPECT_EQ(Purchaser::GetLastPurchases(1).at(0).TransactionId, "GPA.9") << junk;
    }
    // An integer under a key that is read as text must count as no subscription rather than fail.
    Engine::PlayerPrefs::SetInt(IAP::BasePurchaserController::SUBSCRIPTIONS_KEY, 5);
    EXPECT_FALSE(Purchaser::IsSubscribed());
    // Empty parts are kept: the leading comma and the double one each yield an empty string,
    // giving four entries.
    Engine::PlayerPrefs::SetString(IAP::BasePurchaserController::SUBSCRIPTIONS_KEY, ",a,,b");
    EXPECT_EQ(IAP::BasePurchaserController::ReadCommaList(IAP::BasePurchaserController::SUBSCRIPTIONS_KEY),
              (std::vector<std::string>{"", "a", "", "b"}));
}

TEST_F(PurchaseFlowTest, TheSessionVelocityKeepsNineteenCharactersBeforeTheNewCount) {
    using Kovrin::Tamber::Core::SessionTracker;
    SessionTracker::Init();
    // The first session has to be the real starting point, since the velocity is not recorded
    // during it and the next check relies on that.
    ASSERT_TRUE(SessionTracker::IsFirstSessionEver());
    auto fresh = std::make_shared<ScriptedPurchaser>();
    fresh->Velocity();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(IAP::BasePurchaserController::SESSION_VELOCITY_KEY)) << "not in the first";
    Engine::PlayerPrefs::SetString(IAP::BasePurchaserController::SESSION_VELOCITY_KEY, "1234567890123456789");
    // An hour later: the next session of the install.
    SessionTracker::ResetForTesting();
    driver.Clock().SetUtcNow(Engine::Time::UtcNow() + Engine::TimeSpan::FromHours(1));
    SessionTracker::Init();
    ASSERT_FALSE(Kovrin::Tamber::Core::SessionTracker::IsFirstSessionEver());
    // The 19 stored characters all fit, so the new count, 0 as nothing was bought, goes in front
    // and makes 20.
    fresh->Velocity();
    EXPECT_EQ(Engine::PlayerPrefs::GetString(IAP::BasePurchaserController::SESSION_VELOCITY_KEY),
              "01234567890123456789");
    // Now 20 characters are stored. The last one, 9, is cut off to leave 19 and another 0 goes in
    // front, so the length stays at 20 and the oldest count drops out.
    fresh->Velocity();
    EXPECT_EQ(Engine::PlayerPrefs::GetString(IAP::BasePurchaserController::SESSION_VELOCITY_KEY),
              "00123456789012345678")
        << "cut to 19, then the count in front";
}

TEST_F(PurchaseFlowTest, TheStoreChoosesThePurchaserByNameAmongTheLinkedOnes) {
    auto web = std::make_shared<IAP::WebPaymentSettings>();
    web->BaseAddress = "https://pay.invalid";
    web->ShopId = "shop";
    web->SecretKey = "dummy-key";
    struct Case {
        Kovrin::Tamber::Core::Store store;
        bool webReady;
        std::string type;
    };
    using S = Kovrin::Tamber::Core::Store;
    // Web readiness only matters for some stores: the Play Store switches to the web purchaser
    // once the settings are filled in, while the App Store keeps the main one. A store without a
    // purchaser gives an empty name.
    const Case cases[] = {
        {S::PlayStore, false, Purchaser::MainPurchaserType},
        {S::PlayStore, true, Purchaser::WebPurchaserType},
        {S::Xiaomi, true, Purchaser::WebPurchaserType},
        {S::AppStore, true, Purchaser::MainPurchaserType},
        {S::Samsung, false, Purchaser::SamsungPurchaserType},
        {S::Amazon, true, ""},
    };
    // The region is fixed for all cases, so the table varies only the store and the web settings.
    struct RussianLocale : Kovrin::Tamber::Tools::Internal::PreciseLocalePlaceholder {
        std::string GetRegion() override { return "RU"; }
    };
    Kovrin::Tamber::Tools::PreciseLocale::SetInstanceForTesting(std::make_shared<RussianLocale>());
    for (const Case& c : cases) {
        // Settings created without values stand for a web shop that is not ready.
        IAP::WebPaymentSettings::SetInstance(c.webReady ? web : std::make_shared<IAP::WebPaymentSettings>());
        EXPECT_EQ(Purchaser::PurchaserTypeFor(c.store), c.type) << static_cast<int>(c.store);
    }
    // The web settings and the locale are taken back before the instances are checked, otherwise
    // they could still steer the choice below.
    IAP::WebPaymentSettings::SetInstance(nullptr);
    Kovrin::Tamber::Tools::PreciseLocale::ResetForTesting();

    // The store purchaser is linked here; the second store is not, so it gives the placeholder.
    Purchaser::ResetForTesting();
    EXPECT_NE(dynamic_cast<Store::MainPurchaser*>(&Purchaser::Instance()), nullptr);
    // Instance keeps the purchaser it has chosen, so each change to the resources needs a reset
    // before it can take effect.
    Purchaser::ResetForTesting();
    Kovrin::Tamber::Core::ResourceData::Require().BuildStore = S::Samsung;
    EXPECT_NE(dynamic_cast<IAP::PurchaserPlaceholder*>(&Purchaser::Instance()), nullptr);
    Purchaser::ResetForTesting();
    Kovrin::Tamber::Core::ResourceData::Require().BuildStore = S::PlayStore;
    // The store is set back to one whose purchaser is linked, so the placeholder now comes from
    // this switch alone.
    Kovrin::Tamber::Core::ResourceData::Require().IAPAvailable = false;
    EXPECT_NE(dynamic_cast<IAP::PurchaserPlaceholder*>(&Purchaser::Instance()), nullptr);
    Purchaser::Init({Consumable("coin_pack_small", 1.99f, seen)});
    // Init on the placeholder is accepted but never makes purchasing ready.
    EXPECT_FALSE(Purchaser::Initialized());
}

TEST(LoadingIndicatorTest, TurnsClockwiseInThirtyDegreeSteps) {
    IAP::Internal::LoadingIndicator spinner;
    struct Step {
        float seconds;
        float angle;
    };
    // 480 degrees a second: the angle runs negative and wraps at a full turn.
    for (const Step& step : {Step{0.05f, -24}, Step{0.05f, -48}, Step{0.5f, -288}, Step{0.2f, -24}}) {
        spinner.Advance(step.seconds);
        EXPECT_NEAR(spinner.Angle(), step.angle, 1e-3) << step.seconds;
    }
}

}  // namespace
}  // namespace Testing
