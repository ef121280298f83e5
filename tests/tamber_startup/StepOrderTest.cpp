// The start-up phases run every step, each under its guard, in the order the SDK documents; a reordered, missing or
// extra step fails here.

#include <string>
#include <vector>

#include "Tamber/Tools/NativeData.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace {

using namespace Kovrin::Tamber::Core;
using StartupTesting::StartupTest;

class StepOrderTest : public StartupTest {
protected:
    StepOrderTest() {
        UIElements::RegisterBuiltInTemplates();
        Initializer::StepStarting = [this](const std::string& step) { steps.push_back(step); };
    }
    std::vector<std::string> steps;
};

TEST_F(StepOrderTest, EarlyAndLateStepsRunInTheirDocumentedOrder) {
    Initializer::EarlyInitializeSystems();
    const std::vector<std::string> early{
        "MainThreadDispatcher.Init", "ConnectionListener.Init", "ConnectionTracker.Init", "SuperUser.Init",
        "AppPauseTracker.Init",      "PersistentData.Init",     "SessionTracker.Init",    "UserData.Init",
        "DateTimeAPI.Init",          "Analytics.Init",          "EventRate.Init",         "CountryTierTracker.Init",
        "UserIdentification.Init",   "UserDataSynchronizer.Init", "ReengagementManager.Init", "PrivacyManager.Init",
        "OrientationManager.Init",   "Ads.EarlyInit",           "Updater.Init",           "RevenueTracker.Init",
        "FPSTracker.Init",           "AssetBundleManager.Init", "QuickActionManager.Init",
    };
    EXPECT_EQ(steps, early) << ::testing::PrintToString(steps);

    steps.clear();
    Initializer::LateInitializeSystems();
    const std::vector<std::string> late{
        "Initializer.StartDebugConsole", "ArcadePromotionManager.Init", "NativeData.InitMuteCheck",
        "AppsFlyer.EarlyInit", "NotificationManager.Init",    "PenaltyManager.Init",
        "FastConversionTracker.Init",    "DeeplinkManager.Init",        "SessionSummarizer.Init",
        "UserClassification.Init",       "NativeDataManager.Init",      "HelpCenter.Init",
        "ProgressiveReportLogger.Init",
    };
    // Not Android or iOS: the post-consent phase follows; its steps come after the late ones.
    ASSERT_GE(steps.size(), late.size());
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(late.size())), late)
        << ::testing::PrintToString(steps);
}

TEST_F(StepOrderTest, TheMuteCheckReachesTheDeviceDataThatTheEarlyPhaseCreated) {
    EXPECT_FALSE(Kovrin::Tamber::Tools::NativeData::HasInstance());
    Initializer::EarlyInitializeSystems();
    // User data asks the install source, which creates the device-data back-end before the late phase.
    EXPECT_TRUE(Kovrin::Tamber::Tools::NativeData::HasInstance());
    Initializer::LateInitializeSystems();
    EXPECT_EQ(Count("method is broken"), 0) << ::testing::PrintToString(log.AllTexts());
}

}  // namespace
