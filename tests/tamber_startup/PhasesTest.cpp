// The start-up phases: the guard's report, the order of the phases' effects, the once-only post-consent phase.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Analytics/Analytics.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace StartupSteps {

struct Steps {
    static inline std::string trace;
    static void Broken() {
        trace += "B";
        throw Engine::InvalidOperationException("no back-end");
    }
    static void Fine() { trace += "F"; }
};

}  // namespace StartupSteps

namespace {

using namespace Kovrin::Tamber::Core;
using Kovrin::Tamber::GameData::Analytics;
using StartupSteps::Steps;
using StartupTesting::StartupTest;

TEST_F(StartupTest, GuardLogsTheStepsTypeAndOperationAndGoesOn) {
    // An analytics back-end that reports at once (the service's own queues until its start).
    Analytics::InstallBackend([] { return std::make_unique<Kovrin::Tamber::GameData::AnalyticsManagerPlaceholder>(); });
    Steps::trace.clear();
    Initializer::Try(TAMBER_STEP(Steps, Broken));
    Initializer::Try(TAMBER_STEP(Steps, Fine));
    Initializer::Try({});
    EXPECT_EQ(Steps::trace, "BF");
    const auto errors = log.Texts(Engine::LogType::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().rfind("TAMBER/DATA: StartupSteps.Steps.Broken method is broken:\n"
                                   "System.InvalidOperationException: no back-end",
                                   0),
              0u)
        << errors.front();
    // The report to analytics writes its own "EXEC" line.
    EXPECT_TRUE(log.Contains("TAMBER/EXEC:"));
}

TEST_F(StartupTest, GuardReportsEvenInADevelopmentBuild) {
    Initializer::IsDebug = true;
    EXPECT_NO_THROW(Initializer::Try(TAMBER_STEP(Steps, Broken)));
    EXPECT_TRUE(log.Contains("StartupSteps.Steps.Broken method is broken:"));
}

TEST_F(StartupTest, PhasesStartTheServicesAndTheHold) {
    Engine::BuildInfo::Current().isDevelopmentBuild = true;
    UIElements::RegisterBuiltInTemplates();
    Initializer::SplashInitializeSystems();
    EXPECT_TRUE(Initializer::IsDebug);
    EXPECT_FALSE(RemoteConfigManager::FetchStatus.has_value());  // the splash phase only loads the layers

    Initializer::EarlyInitializeSystems();
    // The analytics start-up started the fetch, which the build's back-end settles at once.
    EXPECT_TRUE(RemoteConfigManager::FetchStatus.has_value());
    // Sessions and user data started; the hold routine runs.
    EXPECT_EQ(SessionTracker::GetSessionCount(), 1);
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(UserData::FIRST_VERSION_KEY));
    EXPECT_EQ(UserData::GetGroup(), 0);  // a development build puts every user in group 0
    EXPECT_EQ(Count("Loading process started"), 1);
    EXPECT_EQ(Count("method is broken"), 0) << ::testing::PrintToString(log.AllTexts());

    EXPECT_FALSE(Initializer::PostPrivacySystemsInitialized());
    int adsInits = 0;
    Analytics::CustomKeySink = [&](std::string_view key, std::string_view value) {
        adsInits += key == "last_tamber_event" && value == "ads_init" ? 1 : 0;
    };
    Initializer::LateInitializeSystems();  // not Android or iOS: the post-consent phase follows at once
    EXPECT_TRUE(Initializer::PostPrivacySystemsInitialized());
    Initializer::PostPrivacyInitializeSystems();  // once per process
    Analytics::CustomKeySink = nullptr;
    EXPECT_EQ(adsInits, 1);
    EXPECT_EQ(Count("method is broken"), 0);

    // The stand-in services settle at once: the hold ends in the next frame.
    EXPECT_TRUE(Initializer::LoaderHoldRequired());
    driver.Step();
    EXPECT_FALSE(Initializer::LoaderHoldRequired());
}

TEST_F(StartupTest, LateOnAndroidLeavesThePostConsentPhaseToTheConsentFlow) {
    Engine::BuildInfo::Current().platform = Engine::RuntimePlatform::Android;
    Initializer::LateInitializeSystems();
    EXPECT_FALSE(Initializer::PostPrivacySystemsInitialized());
    Initializer::PostPrivacyInitializeSystems();
    EXPECT_TRUE(Initializer::PostPrivacySystemsInitialized());
}

TEST_F(StartupTest, LoadTimeIsReportedOnceWithTheSecondsBetweenTheTwoPoints) {
    StartupTesting::EventRecorder recorded;
    LoadTimer::Start();
    driver.Step(3, 0.5);
    LoadTimer::Stop();
    LoadTimer::Stop();
    ASSERT_EQ(recorded.Count("load_time"), 1);
    const auto& parameters = recorded.Find("load_time")->parameters;
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters[0].Key, "dur");
    EXPECT_NEAR(parameters[0].AsDouble().value_or(0), 1.5, 1e-6);
}

TEST_F(StartupTest, EarlyPhaseGoesOnPastAFailingService) {
    UIElements::RegisterBuiltInTemplates();
    std::vector<std::string> keys;
    Analytics::CustomKeySink = [&](std::string_view key, std::string_view value) {
        if (key == "country") throw std::runtime_error("analytics back-end gone");
        keys.push_back(std::string(key) + "=" + std::string(value));
    };
    Initializer::EarlyInitializeSystems();
    Analytics::CustomKeySink = nullptr;
    EXPECT_EQ(Count("TAMBER/DATA: Kovrin.Tamber.Core.UserData.Init method is broken:\n"), 1);
    EXPECT_TRUE(log.Contains("analytics back-end gone"));
    EXPECT_EQ(Count("method is broken"), 1);
    // Steps after the failing one ran: re-engagement, the hold (privacy) and the ads' early set-up.
    EXPECT_GE(Count("[Reengagement] Init."), 1);
    EXPECT_EQ(Count("Loading process started"), 1);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "last_tamber_event=ads_early_init"), keys.end());
}

}  // namespace
