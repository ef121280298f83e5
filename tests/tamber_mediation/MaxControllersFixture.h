#pragma once
// MAX controller tests on the ad-flow fixture (booted engine, manual clock, analytics capture) over the simulated
// mediation and pre-bid SDKs: one unit and one pre-bid slot per ad type in the settings, the device online, the
// process-wide SDK state and the controllers' pre-bid sets emptied. `StepTo(seconds)` moves the clock in half-second
// frames; `prebidChecks` are the clock times at which the pre-bid SDK was asked whether it is ready (the recording
// pre-bid SDK answers ready from `prebidReadyAt` on).

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Mediation/MaxAdManager.h"
#include "Tamber/Mediation/SimMaxSdk.h"
#include "tests/tamber_ads/AdsFixture.h"

namespace MaxTesting {

namespace AdI = Kovrin::Tamber::Monetization::Internal;
using AdI::Max::SimMaxSdk;
using Format = SimMaxSdk::Format;

class RecordingAmazon : public AdI::SimAmazonSdk {
public:
    RecordingAmazon(std::vector<double>& checks, double& readyAt) : _checks(checks), _readyAt(readyAt) {}
    bool IsInitialized() override {
        const double now = Engine::Time::RealtimeSinceStartup();
        _checks.push_back(now);
        return now >= _readyAt;
    }

private:
    std::vector<double>& _checks;
    double& _readyAt;
};

class MaxControllersTest : public AdsTesting::AdsTest {
protected:
    MaxControllersTest() {
        SimMaxSdk::ResetForTesting();
        AdI::SimAmazonSdk::ResetForTesting();
        settings->ApplovinIOSBannerAdUnitId = "banner-unit";
        settings->ApplovinIOSBannerMultiMediationAdUnitId = "banner-multi";
        settings->ApplovinIOSInterstitialAdUnitId = "inter-unit";
        settings->ApplovinIOSInterstitialMultiMediationAdUnitId = "inter-multi";
        settings->ApplovinIOSRewardedAdUnitId = "rewarded-unit";
        settings->ApplovinIOSRewardedMultiMediationAdUnitId = "rewarded-multi";
        settings->AmazonIOSBannerSlotUUID = "banner-slot";
        settings->AmazonIOSVideoInterstitialSlotUUID = "inter-slot";
        settings->AmazonIOSRewardedSlotUUID = "rewarded-slot";
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        AdsTesting::Sdk::ConnectionListener::Init();
    }
    ~MaxControllersTest() override {
        SimMaxSdk::ResetForTesting();
        AdI::SimAmazonSdk::ResetForTesting();
    }

    std::vector<double> prebidChecks;
    double prebidReadyAt = std::numeric_limits<double>::infinity();
    std::shared_ptr<SimMaxSdk> max = std::make_shared<SimMaxSdk>();
    std::shared_ptr<RecordingAmazon> amazon = std::make_shared<RecordingAmazon>(prebidChecks, prebidReadyAt);

    void StepTo(double seconds) {
        while (Engine::Time::RealtimeSinceStartup() < seconds) {
            driver.Step(1, 0.5);
            SimMaxSdk::Update();
        }
    }
    // The recorded calls from `from` on.
    static std::vector<std::string> CallsSince(std::size_t from) {
        const auto& calls = SimMaxSdk::State().calls;
        return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())), calls.end()};
    }
    static int Count(const std::vector<std::string>& lines, const std::string& prefix) {
        int count = 0;
        for (const auto& line : lines) count += line.rfind(prefix, 0) == 0;
        return count;
    }
    // The pre-bid SDK was asked before each wait and once after the last; a wait lasts until the first frame at or
    // after its end (a wait of 0, one frame).
    void ExpectWaits(const std::vector<double>& waits) const {
        ASSERT_EQ(prebidChecks.size(), waits.size() + 1);
        for (std::size_t i = 0; i < waits.size(); ++i) {
            const double gap = prebidChecks[i + 1] - prebidChecks[i];
            EXPECT_GE(gap, waits[i] - 1e-6) << "wait " << i;
            EXPECT_LE(gap, std::max(waits[i], 0.5) + 0.5 + 1e-6) << "wait " << i;
        }
    }
};

}  // namespace MaxTesting
