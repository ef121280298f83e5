// Web payments against the loopback payment service: the create request and its headers and body, the browser
// redirect, the focus-return reads, the restore, and the faults a slow, failed or repeated read must not cause.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Purchasing/PriceText.h"
#include "Tamber/Purchasing/Purchaser.h"
#include "Tamber/Purchasing/WebPaymentSettings.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/ServiceUrl.h"
#include "Tamber/Tools/NativePopup.h"
#include "Tamber/Tools/PreciseLocale.h"
#include "Tamber/WebPayments/DeviceBrowser.h"
#include "Tamber/WebPayments/YooKassaPurchaser.h"
#include "tests/tamber_core/SdkTestFixture.h"
#include "tests/tamber_webpayments/PaymentServer.h"

namespace Testing {
namespace {

namespace IAP = Kovrin::Tamber::IAP;
namespace Sdk = Kovrin::Tamber::Core;
using IAP::IAPAttemptResult;
using IAP::RestorePurchasesResult;
using IAP::YooKassaPurchaser;

// Records the titles of the native popups shown.
class RecordingPopup : public Kovrin::Tamber::Tools::Internal::NativePopupPlaceholder {
public:
    using NativePopupPlaceholder::Show;
    void Show(const std::string& title, const std::string&, const Kovrin::Tamber::Tools::NativeButton&) override {
        titles.push_back(title);
    }
    std::vector<std::string> titles;
};

class WebPaymentsTest : public SdkTest {
protected:
    WebPaymentsTest() {
        auto settings = std::make_shared<IAP::WebPaymentSettings>();
        settings->BaseAddress = server.Base();
        settings->ShopId = "shop-42";
        settings->SecretKey = "dummy-key";
        IAP::WebPaymentSettings::SetInstance(settings);
        Sdk::ServiceUrl::AllowLoopbackHttp = true;
        auto resources = std::make_shared<Sdk::ResourceData>();
        resources->LoadingBlocker = {};
        Sdk::ResourceData::SetInstance(resources);
        Kovrin::Tamber::Tools::NativePopup::SetInstanceForTesting(popup);
        YooKassaPurchaser::RequestTimeout = std::chrono::milliseconds(300);
        IAP::PriceText::SeparatorOverride = '.';
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Sdk::MainThreadDispatcher::Init();
        Sdk::ConnectionListener::Init();
        Sdk::AppPauseTracker::Init();
        server.SetProduct("pay-1", "no_ads_1");
        server.SetProduct("pay-2", "coin_pack_small");
    }
    ~WebPaymentsTest() override {
        server.Release();
        purchaser.reset();
        IAP::WebPaymentSettings::SetInstance(nullptr);
        Sdk::ResourceData::SetInstance(nullptr);
        Sdk::ServiceUrl::AllowLoopbackHttp = false;
        Kovrin::Tamber::Tools::NativePopup::ResetForTesting();
    }

    // Registers the two products and brings the purchaser up (online: at once).
    void Start(std::vector<std::string> pending = {}) {
        YooKassaPurchaser::SetPendingPurchases(pending);
        purchaser = std::make_shared<YooKassaPurchaser>();
        IAP::Purchaser::SetInstanceForTesting(purchaser);
        auto count = [this](const char* id) {
            return [this, id](const IAP::Transaction& t) {
                if (t.Result == IAPAttemptResult::Succeeded) ++granted[id];
                transactions.push_back(t);
            };
        };
        IAP::Purchaser::Init({std::make_shared<IAP::KovrinProduct>("no_ads_1", IAP::ProductType::NonConsumable, 7.99f,
                                                                  std::function<void(const IAP::Transaction&)>(count("no_ads_1"))),
                              std::make_shared<IAP::KovrinProduct>("coin_pack_small", IAP::ProductType::Consumable, 1.99f,
                                                                  std::function<void(const IAP::Transaction&)>(count("coin_pack_small")))});
    }
    // Frames of 0.5 s of engine time until the condition holds; real time bounds the wait for the loopback answers.
    template <class Done>
    bool StepUntil(Done done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            driver.Step(1, 0.5);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void Buy(const std::string& id) {
        IAP::Purchaser::BuyProduct(id, IAP::AttemptCallback::Lambda([this](IAPAttemptResult r) { results.push_back(r); }));
    }
    void Restore() {
        IAP::Purchaser::RestorePurchases(
            IAP::RestoreCallback::Lambda([this](RestorePurchasesResult r) { restores.push_back(r); }));
    }
    bool Pending(const std::string& id) const {
        const auto ids = YooKassaPurchaser::GetPendingPurchases();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    void ReturnFromBrowser() {
        driver.Focus(false);
        driver.Step();
        driver.Focus(true);
        driver.Step();
    }

    PaymentServer server;
    std::shared_ptr<RecordingPopup> popup = std::make_shared<RecordingPopup>();
    std::shared_ptr<YooKassaPurchaser> purchaser;
    std::map<std::string, int> granted;
    std::vector<IAP::Transaction> transactions;
    std::vector<IAPAttemptResult> results;
    std::vector<RestorePurchasesResult> restores;
};

TEST_F(WebPaymentsTest, APurchaseCreatesAPaymentOpensItsPageAndGrantsItOncePaid) {
    Start();
    ASSERT_TRUE(IAP::Purchaser::Initialized());
    EXPECT_EQ(IAP::Purchaser::Currency(), "RUB");
    EXPECT_EQ(IAP::Purchaser::GetProductPriceString("no_ads_1"), "799.00 RUB");
    IAP::PriceText::SeparatorOverride = ',';
    EXPECT_EQ(IAP::Purchaser::GetProductPriceString("no_ads_1"), "799,00 RUB");
    EXPECT_EQ(IAP::Purchaser::GetProductPriceString("unknown"), "-0.02 RUB");

    server.Script("pay-1", {"pending", "paid"});
    Buy("no_ads_1");
    ASSERT_TRUE(StepUntil([&] { return purchaser->RedirectedToStore(); }));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& create = requests[0];
    EXPECT_EQ(create.method, "POST");
    EXPECT_EQ(create.path, "/v3/payments");
    EXPECT_EQ(create.authorization, "Basic c2hvcC00MjpkdW1teS1rZXk=");
    EXPECT_EQ(create.idempotenceKey.size(), 36u);
    EXPECT_EQ(create.contentType, "application/json");
    const auto body = nlohmann::json::parse(create.body);
    EXPECT_EQ(body["amount"]["value"], "799");
    EXPECT_EQ(body["amount"]["currency"], "RUB");
    EXPECT_EQ(body["capture"], true) << "a JSON boolean";
    EXPECT_EQ(body["confirmation"]["type"], "redirect");
    EXPECT_EQ(body["confirmation"]["return_url"], IAP::WebPaymentSettings::DefaultReturnUrl);
    EXPECT_EQ(body["description"], "no_ads_1");
    EXPECT_TRUE(body["metadata"]["user_id"].is_string());
    EXPECT_EQ(Kovrin::Tamber::Tools::DeviceBrowser::Opened,
              std::vector<std::string>{"https://pay.invalid/confirm?orderId=pay-1"});
    EXPECT_TRUE(Pending("pay-1"));
    EXPECT_TRUE(Sdk::AppPauseTracker::IsPaused()) << "the purchase stays under way while in the browser";

    ReturnFromBrowser();
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<IAPAttemptResult>{IAPAttemptResult::Succeeded});
    EXPECT_EQ(granted["no_ads_1"], 1);
    EXPECT_FALSE(Pending("pay-1"));
    EXPECT_FALSE(Sdk::AppPauseTracker::IsPaused());
    EXPECT_EQ(server.Reads("pay-1"), 2);
    EXPECT_EQ(server.Requests()[1].authorization, "Basic c2hvcC00MjpkdW1teS1rZXk=");

    // A second purchase has a key of its own.
    server.SetCreate("created", "pay-2");
    Buy("coin_pack_small");
    ASSERT_TRUE(StepUntil([&] { return server.Requests().size() >= 4; }));
    EXPECT_NE(server.Requests()[3].idempotenceKey, create.idempotenceKey);
}

TEST_F(WebPaymentsTest, ACancelledPaymentFailsWithUnknownOnceAndLeavesThePendingList) {
    Start();
    server.Script("pay-1", {"canceled"});
    Buy("no_ads_1");
    ASSERT_TRUE(StepUntil([&] { return purchaser->RedirectedToStore(); }));
    ReturnFromBrowser();
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<IAPAttemptResult>{IAPAttemptResult::Unknown});
    EXPECT_EQ(static_cast<int>(results[0]), -1);
    EXPECT_EQ(transactions.back().Result, IAPAttemptResult::Unknown);
    EXPECT_TRUE(log.Contains("Description: canceled"));
    EXPECT_FALSE(Pending("pay-1")) << "a cancelled payment is not checked again at the next online start";
    const int reads = server.Reads("pay-1");
    purchaser->CheckPendingPurchases();
    driver.Step(4, 0.5);
    EXPECT_EQ(server.Reads("pay-1"), reads);
    EXPECT_EQ(results.size(), 1u) << "its failure is reported once";
    Restore();
    ASSERT_TRUE(StepUntil([&] { return !restores.empty(); }));
    EXPECT_EQ(restores, std::vector<RestorePurchasesResult>{RestorePurchasesResult::NothingToRestore});
    EXPECT_EQ(granted["no_ads_1"], 0);
}

TEST_F(WebPaymentsTest, AStillPendingPaymentEndsTheAttemptAfterTheFourthRead) {
    Start();
    for (const char* answer : {"pending", "nonjson", "500", "held"}) {
        SCOPED_TRACE(answer);
        server.Script("pay-1", {answer});
        results.clear();
        popup->titles.clear();
        Buy("no_ads_1");
        ASSERT_TRUE(StepUntil([&] { return purchaser->RedirectedToStore(); }));
        const int before = server.Reads("pay-1");
        ReturnFromBrowser();
        ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
        EXPECT_EQ(server.Reads("pay-1") - before, 4) << "four reads, 1 s apart";
        EXPECT_EQ(results, std::vector<IAPAttemptResult>{IAPAttemptResult::ExistingPurchasePending});
        EXPECT_EQ(popup->titles, std::vector<std::string>{"Error"});
        EXPECT_FALSE(Sdk::AppPauseTracker::IsPaused()) << "the Purchase pause ends with the attempt";
        EXPECT_FALSE(purchaser->ActivePurchase());
        EXPECT_TRUE(Pending("pay-1")) << "kept for a later check";
        EXPECT_EQ(granted["no_ads_1"], 0);
    }
}

TEST_F(WebPaymentsTest, ARestoreGrantsThePaidPaymentsAndKeepsThePendingOnes) {
    Start();
    Restore();
    EXPECT_EQ(restores, std::vector<RestorePurchasesResult>{RestorePurchasesResult::NothingToRestore});

    server.Script("pay-1", {"held"});  // the start-up check of pay-1 stays in flight
    server.Script("pay-2", {"held"});
    restores.clear();
    Start({"pay-1", "pay-2"});
    server.Script("pay-1", {"paid"});
    server.Script("pay-2", {"pending"});
    ASSERT_TRUE(StepUntil([&] { return !purchaser->IsChecking("pay-1") && !purchaser->IsChecking("pay-2"); }));
    Restore();
    ASSERT_TRUE(StepUntil([&] { return !restores.empty(); }));
    EXPECT_EQ(restores, std::vector<RestorePurchasesResult>{RestorePurchasesResult::Succeeded});
    EXPECT_EQ(granted["no_ads_1"], 1);
    EXPECT_TRUE(transactions.back().IsRestored);
    EXPECT_FALSE(Pending("pay-1"));
    EXPECT_TRUE(Pending("pay-2"));
}

TEST_F(WebPaymentsTest, ASlowAnswerKeepsThePaymentAndItIsGrantedLater) {
    server.Script("pay-1", {"held"});
    Start({"pay-1"});
    ASSERT_TRUE(StepUntil([&] { return !purchaser->IsChecking("pay-1"); }));
    Restore();
    // The restore returns at once: the read runs on its own while frames go on.
    EXPECT_TRUE(restores.empty());
    driver.Step(3);
    ASSERT_TRUE(StepUntil([&] { return !restores.empty(); }));
    EXPECT_EQ(restores, std::vector<RestorePurchasesResult>{RestorePurchasesResult::Succeeded});
    EXPECT_TRUE(Pending("pay-1")) << "an unanswered read never drops the payment";
    EXPECT_EQ(granted["no_ads_1"], 0);

    server.Script("pay-1", {"paid"});
    restores.clear();
    Restore();
    ASSERT_TRUE(StepUntil([&] { return !restores.empty(); }));
    EXPECT_EQ(granted["no_ads_1"], 1);
    EXPECT_FALSE(Pending("pay-1"));
}

TEST_F(WebPaymentsTest, ARestoreOfSeveralSlowPaymentsTakesOneTimeOut) {
    server.Script("pay-1", {"held"});
    server.Script("pay-2", {"held"});
    server.Script("pay-3", {"held"});
    Start({"pay-1", "pay-2", "pay-3"});
    ASSERT_TRUE(StepUntil([&] { return !purchaser->IsChecking("pay-1"); }));
    ASSERT_TRUE(StepUntil([&] { return !purchaser->IsChecking("pay-3"); }));
    const int frames = static_cast<int>(Engine::Time::FrameCount());
    Restore();
    EXPECT_TRUE(restores.empty()) << "nothing waits on the main thread";
    ASSERT_TRUE(StepUntil([&] { return !restores.empty(); }));
    EXPECT_GT(Engine::Time::FrameCount(), frames) << "frames ran while the reads were out";
    for (const char* id : {"pay-1", "pay-2", "pay-3"}) EXPECT_TRUE(Pending(id)) << id;
}

TEST_F(WebPaymentsTest, OverlappingChecksOfOnePaidPaymentGrantItOnce) {
    server.Script("pay-1", {"held", "paid"});
    Start({"pay-1"});  // the start-up check is in flight, held at the server
    ASSERT_TRUE(purchaser->IsChecking("pay-1"));
    purchaser->CheckPendingPurchases();  // a second check (a focus return) while it is out
    Restore();                            // and a restore
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return !restores.empty() && !purchaser->IsChecking("pay-1"); }));
    EXPECT_EQ(granted["no_ads_1"], 1);
    EXPECT_FALSE(Pending("pay-1"));

    // Granted ids are kept: the id back in the list (a write lost in a crash) is not granted again.
    YooKassaPurchaser::SetPendingPurchases({"pay-1"});
    server.Script("pay-1", {"paid"});
    purchaser->CheckPendingPurchases();
    ASSERT_TRUE(StepUntil([&] { return !Pending("pay-1"); }));
    restores.clear();
    EXPECT_EQ(granted["no_ads_1"], 1);
}

TEST_F(WebPaymentsTest, ACreateThatFailsEndsTheAttemptWithAPopup) {
    struct Case {
        std::string create;
        bool refused;
        std::string popup;
    };
    const Case cases[] = {{"500", false, "Protocol Error"},
                          {"nonjson", false, "Protocol Error"},
                          {"noid", false, "Protocol Error"},
                          {"held", false, "Connection Error"},
                          {"created", true, "Connection Error"}};
    RefusedPort refused;
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.create + (c.refused ? " refused" : ""));
        auto settings = IAP::WebPaymentSettings::Instance();
        settings->BaseAddress = c.refused ? refused.Url("") : server.Base();
        server.SetCreate(c.create);
        results.clear();
        popup->titles.clear();
        Buy("no_ads_1");
        ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
        EXPECT_EQ(results, std::vector<IAPAttemptResult>{IAPAttemptResult::PurchasingUnavailable});
        EXPECT_EQ(popup->titles, std::vector<std::string>{c.popup});
        EXPECT_FALSE(Sdk::AppPauseTracker::IsPaused());
        EXPECT_FALSE(purchaser->RedirectedToStore());
    }
    EXPECT_TRUE(YooKassaPurchaser::GetPendingPurchases().empty());
    EXPECT_TRUE(Kovrin::Tamber::Tools::DeviceBrowser::Opened.empty());
    EXPECT_FALSE(log.Contains("dummy-key")) << "the key is never logged";
    EXPECT_FALSE(log.Contains("c2hvcC00MjpkdW1teS1rZXk="));
}

TEST_F(WebPaymentsTest, WebPaymentsNeedCompleteSettingsAndAPlayerInRussia) {
    struct RussianLocale : Kovrin::Tamber::Tools::Internal::PreciseLocalePlaceholder {
        std::string GetRegion() override { return "ru"; }
    };
    EXPECT_FALSE(IAP::Purchaser::CheckYookassa()) << "placeholder locale: US";
    Kovrin::Tamber::Tools::PreciseLocale::SetInstanceForTesting(std::make_shared<RussianLocale>());
    EXPECT_TRUE(IAP::Purchaser::CheckYookassa());
    IAP::WebPaymentSettings::Instance()->SecretKey.clear();
    EXPECT_FALSE(IAP::Purchaser::CheckYookassa()) << "no key: not chosen";
    IAP::WebPaymentSettings::Instance()->SecretKey = "dummy-key";
    Sdk::ServiceUrl::AllowLoopbackHttp = false;
    EXPECT_FALSE(IAP::Purchaser::CheckYookassa()) << "the key never goes over plain http";
    IAP::WebPaymentSettings::SetInstance(nullptr);
    EXPECT_FALSE(IAP::Purchaser::CheckYookassa()) << "no settings file";
    Kovrin::Tamber::Tools::PreciseLocale::ResetForTesting();
    EXPECT_EQ(YooKassaPurchaser::AmountText(19.99f), "1999");
    EXPECT_EQ(YooKassaPurchaser::AmountText(1.99f), "199");
}

TEST_F(WebPaymentsTest, AnUnreadablePendingListReadsAsEmpty) {
    for (const char* junk : {"not json", "{\"id\":1}", "[[[", ""}) {
        Engine::PlayerPrefs::SetString(YooKassaPurchaser::PENDING_PURCHASES_KEY, junk);
        EXPECT_TRUE(YooKassaPurchaser::GetPendingPurchases().empty()) << junk;
    }
    Engine::PlayerPrefs::SetString(YooKassaPurchaser::PENDING_PURCHASES_KEY, "[1,null,\"pay-9\"]");
    EXPECT_EQ(YooKassaPurchaser::GetPendingPurchases(), std::vector<std::string>{"pay-9"});
    Start(YooKassaPurchaser::GetPendingPurchases());
    Engine::PlayerPrefs::SetString(YooKassaPurchaser::PENDING_PURCHASES_KEY, "garbage");
    Restore();
    EXPECT_EQ(restores, std::vector<RestorePurchasesResult>{RestorePurchasesResult::NothingToRestore});
}

TEST(DeviceBrowserTest, OnlySecurePagesAreHandedOn) {
    using Kovrin::Tamber::Tools::DeviceBrowser;
    EXPECT_TRUE(DeviceBrowser::IsOpenable("https://pay.invalid/confirm?x=1"));
    for (const char* url : {"http://pay.invalid/", "file:///etc/passwd", "javascript:alert(1)", "https://",
                            "https://a b", "--help", ""}) {
        EXPECT_FALSE(DeviceBrowser::IsOpenable(url)) << url;
    }
}

}  // namespace
}  // namespace Testing
