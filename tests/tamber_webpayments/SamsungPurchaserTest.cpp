// The second store over a scripted plugin: start-up from the owned list and the product details, prices from the
// store's texts, payments reported in US dollars, failures named by the store's error text, held subscriptions
// missing from the owned list revoked, and a restore that has nothing to restore.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Purchasing/Purchaser.h"
#include "Tamber/SamsungStore/SamsungPurchaser.h"
#include "Tamber/Settings/ResourceData.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace Testing {
namespace {

namespace IAP = Kovrin::Tamber::IAP;
namespace Samsung = Kovrin::Tamber::IAP::Internal::Samsung;
using IAP::IAPAttemptResult;

class FakePlugin : public Samsung::ISamsungIAP {
public:
    void GetOwnedList(Samsung::ItemType type, std::function<void(const Samsung::OwnedProductList&)> callback) override {
        ownedType = type;
        callback(owned);
    }
    void GetProductsDetails(const std::string& ids, std::function<void(const Samsung::ProductInfoList&)> callback) override {
        askedIds = ids;
        callback(details);
    }
    void SetOperationMode(Samsung::OperationMode m) override { mode = m; }
    void StartPayment(const std::string& id, const std::string&,
                      std::function<void(const Samsung::PurchasedInfo&)> callback) override {
        payments.push_back(id);
        Samsung::PurchasedInfo answer = payment;
        if (answer.results && answer.results->mItemId.empty()) answer.results->mItemId = id;
        callback(answer);
    }

    Samsung::OwnedProductList owned{Samsung::ErrorInfo{0, ""}, {}};
    Samsung::ProductInfoList details{Samsung::ErrorInfo{0, ""}, {}};
    Samsung::PurchasedInfo payment{Samsung::ErrorInfo{0, ""}, Samsung::PurchaseVo{"", "SPAY-1"}};
    Samsung::ItemType ownedType = Samsung::ItemType::item;
    std::string askedIds = "unset";
    Samsung::OperationMode mode{};
    std::vector<std::string> payments;
};

struct Report {
    std::string productId, currency;
    float local = 0, usd = 0;
};

class RecordingBackend : public Kovrin::Tamber::GameData::AnalyticsManagerPlaceholder {
public:
    explicit RecordingBackend(std::vector<Report>& reports) : _reports(reports) {}
    void LogIAPEvent(const std::string&, const std::string& productId, float local, const std::string& currency,
                     float usd, std::int32_t) override {
        _reports.push_back({productId, currency, local, usd});
    }

private:
    std::vector<Report>& _reports;
};

class SamsungPurchaserTest : public SdkTest {
protected:
    SamsungPurchaserTest() {
        Kovrin::Tamber::GameData::Analytics::InstallBackend([this] { return std::make_unique<RecordingBackend>(reports); });
        Kovrin::Tamber::GameData::Analytics::EventSink = [this](std::string_view name, const auto&) {
            events.emplace_back(name);
        };
        auto resources = std::make_shared<Kovrin::Tamber::Core::ResourceData>();
        resources->LoadingBlocker = {};
        Kovrin::Tamber::Core::ResourceData::SetInstance(resources);
        Kovrin::Tamber::Core::AppPauseTracker::Init();
        Samsung::SamsungPurchaser::PluginFactory = [this] { return plugin; };
        plugin->details.results = {{"coin_pack_small", "2,500.50", "TRY"}, {"free_gift", "0.00", "TRY"},
                                   {"sub_monthly", "49.99", "TRY"}};
    }
    ~SamsungPurchaserTest() override {
        Kovrin::Tamber::Core::ResourceData::SetInstance(nullptr);
        Kovrin::Tamber::GameData::Analytics::EventSink = nullptr;
    }
    void Start() {
        purchaser = std::make_shared<Samsung::SamsungPurchaser>();
        IAP::Purchaser::SetInstanceForTesting(purchaser);
        auto record = [this](const IAP::Transaction& t) { transactions.push_back(t); };
        IAP::Purchaser::Init(
            {std::make_shared<IAP::KovrinProduct>("coin_pack_small", IAP::ProductType::Consumable, 1.99f,
                                                  std::function<void(const IAP::Transaction&)>(record)),
             std::make_shared<IAP::KovrinProduct>("free_gift", IAP::ProductType::Consumable, 0.0f, [] {}),
             std::make_shared<IAP::KovrinProduct>("sub_monthly", IAP::ProductType::Subscription, 2.99f, [] {},
                                                  [this] { ++expirations; })});
    }

    std::shared_ptr<FakePlugin> plugin = std::make_shared<FakePlugin>();
    std::shared_ptr<Samsung::SamsungPurchaser> purchaser;
    std::vector<IAP::Transaction> transactions;
    std::vector<Report> reports;
    std::vector<std::string> events;
    int expirations = 0;
};

TEST_F(SamsungPurchaserTest, StartsFromTheStoreAnswersAndPricesComeFromItsTexts) {
    Start();
    ASSERT_TRUE(IAP::Purchaser::Initialized());
    EXPECT_EQ(plugin->ownedType, Samsung::ItemType::all);
    EXPECT_EQ(plugin->askedIds, "");
    EXPECT_EQ(plugin->mode, Samsung::OperationMode::OPERATION_MODE_PRODUCTION);
    EXPECT_EQ(IAP::Purchaser::Currency(), "USD");
    EXPECT_TRUE(IAP::Purchaser::IsProductAvailable("coin_pack_small"));
    EXPECT_FALSE(IAP::Purchaser::IsProductAvailable("free_gift")) << "priced 0.00";
    EXPECT_FALSE(IAP::Purchaser::IsProductAvailable("not_registered"));
    EXPECT_FLOAT_EQ(IAP::Purchaser::GetProductPrice("coin_pack_small"), 2500.5f);
    EXPECT_EQ(IAP::Purchaser::GetProductPriceString("coin_pack_small"), "2500.50 TRY");
    EXPECT_FLOAT_EQ(IAP::Purchaser::GetProductPrice("unknown"), -0.01f);
    EXPECT_EQ(IAP::Purchaser::GetProductPriceString("unknown"), "-0.01 USD");
    for (const auto& [text, value] : std::vector<std::pair<std::string, float>>{
             {"1.99", 1.99f}, {" 7.50 ", 7.5f}, {"$3.25", 3.25f}, {"(1.00)", -1.0f}, {"1e2", 100.0f}, {"free", 0.0f},
             {"", 0.0f}, {"1.2.3", 0.0f}}) {
        EXPECT_FLOAT_EQ(Samsung::SamsungPurchaser::ParsePrice(text), value) << text;
    }
}

TEST_F(SamsungPurchaserTest, APaymentIsReportedInDollarsAndFailuresAreNamedByTheStore) {
    Start();
    IAP::Purchaser::BuyProduct("coin_pack_small", {});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].currency, "USD");
    EXPECT_FLOAT_EQ(reports[0].local, 1.99f * 0.65f) << "the game's dollar price as local price";
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(transactions[0].Result, IAPAttemptResult::Succeeded);
    EXPECT_EQ(transactions[0].TransactionId, "SPAY-1");

    for (const auto& [text, expected] : std::vector<std::pair<std::string, IAPAttemptResult>>{
             {"UserCancelled", IAPAttemptResult::UserCancelled},
             {"PaymentDeclined", IAPAttemptResult::PaymentDeclined},
             {"Payment is cancelled", IAPAttemptResult::Unknown}}) {
        plugin->payment = {Samsung::ErrorInfo{1, text}, Samsung::PurchaseVo{"", ""}};
        std::vector<IAPAttemptResult> results;
        IAP::Purchaser::BuyProduct("coin_pack_small",
                                   IAP::AttemptCallback::Lambda([&results](IAPAttemptResult r) { results.push_back(r); }));
        EXPECT_EQ(results, std::vector<IAPAttemptResult>{expected}) << text;
        EXPECT_FALSE(Kovrin::Tamber::Core::AppPauseTracker::IsPaused());
    }
    // A result that names no item still ends the attempt under way.
    plugin->payment = {Samsung::ErrorInfo{2, "Unknown"}, std::nullopt};
    std::vector<IAPAttemptResult> results;
    IAP::Purchaser::BuyProduct("coin_pack_small",
                               IAP::AttemptCallback::Lambda([&results](IAPAttemptResult r) { results.push_back(r); }));
    EXPECT_EQ(results, std::vector<IAPAttemptResult>{IAPAttemptResult::Unknown});
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SamsungPurchaserTest, HeldSubscriptionsTheOwnedListDoesNotNameAreRevoked) {
    Engine::PlayerPrefs::SetString(IAP::BasePurchaserController::SUBSCRIPTIONS_KEY, "sub_monthly,sub_yearly");
    plugin->owned.results = {{"sub_yearly"}};
    Start();
    EXPECT_EQ(expirations, 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(IAP::BasePurchaserController::SUBSCRIPTIONS_KEY), "sub_yearly");
    EXPECT_TRUE(IAP::Purchaser::IsProductPurchased("sub_yearly"));

    // An error in the owned list leaves it empty: every held subscription is revoked.
    IAP::Purchaser::ResetForTesting();
    expirations = 0;
    events.clear();
    plugin->owned = {Samsung::ErrorInfo{7, "owned list failed"}, {{"sub_monthly"}, {"sub_yearly"}}};
    Engine::PlayerPrefs::SetString(IAP::BasePurchaserController::SUBSCRIPTIONS_KEY, "sub_monthly,sub_yearly");
    Start();
    EXPECT_EQ(expirations, 1) << "sub_monthly is registered; sub_yearly has no product to call";
    EXPECT_EQ(std::count(events.begin(), events.end(), "subscription_expired"), 2);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(IAP::BasePurchaserController::SUBSCRIPTIONS_KEY), "");
}

TEST_F(SamsungPurchaserTest, ARestoreHasNothingToRestoreAndADetailsErrorKeepsItDown) {
    plugin->details = {Samsung::ErrorInfo{3, "no products"}, {}};
    Start();
    EXPECT_FALSE(IAP::Purchaser::Initialized());
    EXPECT_FALSE(purchaser->Initializing);
    EXPECT_EQ(std::count(events.begin(), events.end(), "iap_init_failure"), 1);
    std::vector<IAP::RestorePurchasesResult> restored;
    IAP::Purchaser::RestorePurchases(
        IAP::RestoreCallback::Lambda([&restored](IAP::RestorePurchasesResult r) { restored.push_back(r); }));
    EXPECT_EQ(restored, std::vector<IAP::RestorePurchasesResult>{IAP::RestorePurchasesResult::NothingToRestore});
    std::vector<IAPAttemptResult> results;
    IAP::Purchaser::BuyProduct("coin_pack_small",
                               IAP::AttemptCallback::Lambda([&results](IAPAttemptResult r) { results.push_back(r); }));
    EXPECT_EQ(results, std::vector<IAPAttemptResult>{IAPAttemptResult::NotInitialized});
}

}  // namespace
}  // namespace Testing
