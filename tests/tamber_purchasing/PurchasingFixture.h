#pragma once
// A booted engine for the purchase tests: the SDK services the purchaser leans on started (main-thread queue,
// connectivity, pause tracker, sessions), a release build, the simulated store as the store purchaser's service,
// and the analytics calls recorded (events by name, the purchase reports with their revenue).

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Purchasing/PriceText.h"
#include "Tamber/Purchasing/Purchaser.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/StorePurchasing/MainPurchaser.h"
#include "Tamber/StorePurchasing/SimStore.h"
#include "Tamber/UserData/SessionTracker.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace Testing {

namespace IAP = Kovrin::Tamber::IAP;
namespace Store = Kovrin::Tamber::IAP::Internal::Store;

struct IAPReport {
    std::string transactionId, productId, currency;
    float localRevenue = 0, usdRevenue = 0;
    int count = 0;
};

// Records the purchase reports; every other call is the placeholder's.
class RecordingAnalytics : public Kovrin::Tamber::GameData::AnalyticsManagerPlaceholder {
public:
    explicit RecordingAnalytics(std::vector<IAPReport>& reports) : _reports(reports) {}
    void LogIAPEvent(const std::string& transactionId, const std::string& productId, float local,
                     const std::string& currency, float usd, std::int32_t count) override {
        _reports.push_back({transactionId, productId, currency, local, usd, count});
    }

private:
    std::vector<IAPReport>& _reports;
};

class PurchasingTest : public SdkTest {
protected:
    PurchasingTest() {
        using namespace Kovrin::Tamber;
        GameData::Analytics::InstallBackend([this] { return std::make_unique<RecordingAnalytics>(reports); });
        GameData::Analytics::EventSink = [this](std::string_view name, const GameData::Analytics::Parameters&) {
            events.emplace_back(name);
        };
        auto resources = std::make_shared<Core::ResourceData>();
        resources->BuildStore = Core::Store::PlayStore;
        resources->LoadingBlocker = {};
        Core::ResourceData::SetInstance(resources);
        Store::MainPurchaser::ServiceFactory = [this] { return store; };
        IAP::PriceText::SeparatorOverride = '.';
        SetOnline(true);
        Core::MainThreadDispatcher::Init();
        Core::ConnectionListener::Init();
        Core::AppPauseTracker::Init();
        store->catalogue = {{"coin_pack_small", {1.99}}, {"no_ads_1", {7.99}}, {"sub_monthly", {2.99}}};
    }
    ~PurchasingTest() override {
        Kovrin::Tamber::Core::ResourceData::SetInstance(nullptr);
        Kovrin::Tamber::GameData::Analytics::EventSink = nullptr;
    }

    void SetOnline(bool online) {
        Engine::Application::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : Engine::NetworkReachability::NotReachable);
    }
    // Lets frames pass until the main-thread queue has run the store's start (bounded: the worker ends at once).
    // The store starts on a worker thread and hands its answer back to the main thread, so the bound is wall time:
    // a loaded machine can take longer than any fixed number of quick frames to run the worker.
    void StepUntilInitialized(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!IAP::Purchaser::Initialized() && std::chrono::steady_clock::now() < deadline) {
            driver.Step();
            std::this_thread::yield();
        }
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }

    IAP::ProductPtr Consumable(const std::string& id, float price, std::vector<IAP::Transaction>& seen) {
        return std::make_shared<IAP::KovrinProduct>(id, IAP::ProductType::Consumable, price,
                                                    [&seen](const IAP::Transaction& t) { seen.push_back(t); });
    }
    static IAP::AttemptCallback Into(std::vector<IAP::IAPAttemptResult>& results) {
        return IAP::AttemptCallback::Lambda([&results](IAP::IAPAttemptResult r) { results.push_back(r); });
    }

    std::shared_ptr<Store::SimStore> store = std::make_shared<Store::SimStore>();
    std::vector<IAPReport> reports;
    std::vector<std::string> events;
};

}  // namespace Testing
