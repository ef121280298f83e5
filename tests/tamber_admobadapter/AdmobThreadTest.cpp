// The second ad network's SDK calls back on its own threads: every callback must reach the controllers on the main
// thread, in the order the SDK raised them, and a paid impression raised while newer ads load must be credited to
// the ad that earned it. The program runs under ThreadSanitizer too.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "tests/tamber_admobadapter/AdmobFixture.h"

namespace {

using namespace AdmobTesting;
using AdI::Admob::AdmobInterstitialController;
using AdI::Admob::GmaAdValue;

class OpenInterstitial : public AdmobInterstitialController {
public:
    using AdmobInterstitialController::AdmobInterstitialController;
    using AdmobInterstitialController::RequestInternal;
};

struct Report {
    std::thread::id thread;
    std::string source;
    double value = 0;
};

TEST_F(AdmobTest, TenThousandBackgroundCallbacksRunOnTheMainThreadInOrderAndCreditTheirOwnAd) {
    constexpr int Callbacks = 10000;
    std::vector<Report> reports;
    Gd::Analytics::EventSink = [&reports](std::string_view name, const std::vector<Gd::EventParam>& parameters) {
        if (name != "Ad_Revenue") return;
        Report report{std::this_thread::get_id(), parameters[1].ValueText(), std::stod(parameters[4].ValueText())};
        reports.push_back(report);
    };
    sdk->interstitialScript.network = "Net0";
    StartSdk();
    auto inter = std::make_shared<OpenInterstitial>(sdk);
    inter->Initialize();
    Frames(2);
    ASSERT_TRUE(sdk->LatestAd(SimGmaSdk::Format::Interstitial));

    // The worker raises paid impressions worth i x 1000 micros (an eCPM of i) on whatever ad is newest, noting the
    // network of the ad each went to, and now and then completes the loads the main thread keeps asking for, so
    // ads are replaced (and their events detached) while their impressions are on their way.
    std::atomic<bool> done{false};
    std::vector<std::string> raisedOn;
    std::thread sdkThread([&] {
        for (int i = 1; raisedOn.size() < static_cast<std::size_t>(Callbacks); ++i) {
            if (i % 200 == 0) sdk->DeliverAll();
            const auto ad = sdk->LatestAd(SimGmaSdk::Format::Interstitial);
            if (!ad) continue;
            const auto response = ad->GetResponseInfo();
            const std::int64_t micros = static_cast<std::int64_t>(raisedOn.size() + 1) * 1000;
            if (ad->RaisePaid(GmaAdValue{micros, "USD", "Precise"})) {
                raisedOn.push_back(response->loadedAdapter->adSourceName);
            }
        }
        done = true;
    });
    const std::thread::id mainThread = std::this_thread::get_id();
    int loads = 0;
    while (!done) {
        driver.Step(1, 0.5);
        if (sdk->Pending() == 0) {
            sdk->interstitialScript.network = "Net" + std::to_string(++loads);
            inter->RequestInternal();
        }
    }
    sdkThread.join();
    sdk->DeliverAll();
    driver.Step(1, 0.5);
    driver.Step(1, 0.5);

    ASSERT_EQ(reports.size(), static_cast<std::size_t>(Callbacks));
    int replaced = 0;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const Report& report = reports[i];
        ASSERT_EQ(report.thread, mainThread) << i;
        ASSERT_NEAR(report.value, static_cast<double>(i + 1) / 1000, 1e-9 * static_cast<double>(i + 1)) << i;
        ASSERT_EQ(report.source, raisedOn[i]) << i;
        replaced += i > 0 && raisedOn[i] != raisedOn[i - 1];
    }
    EXPECT_GT(replaced, 0) << "ads were replaced while impressions were raised";
}

}  // namespace
