// The program's boot on the test driver, as the executable runs it: splash, early phase, the launch scene with its
// context under the bootstrap context, the end of the start-up hold, the project context made by the hold's listener,
// the main menu loaded by the launch with its context bound to the project context (a new player then goes on to
// level 1 through the first-run welcome), and "load_time" reported once. Also: each facade of the framework reaches the SDK through its wrapper.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Engine/Core/Build.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/SceneManager.h"
#include "Quillon/Contexts/RootContextCreator.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Quillon/Tamber/Initializer.h"
#include "Quillon/Tamber/Log.h"
#include "Quillon/Tamber/NativeData.h"
#include "_Game/Shell/Boot.h"
#include "tests/support/TestDriver.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace {

namespace Sdk = Kovrin::Tamber::Core;
using Kovrin::Quillon::ServiceLocator::Context;
using Kovrin::Quillon::ServiceLocator::RootContextCreator;
using Kovrin::Quillon::ServiceLocator::SceneContextCreator;

class BootTest : public ::testing::Test {
protected:
    BootTest() {
        // Offline: no time server or geolocation service is asked (the server-time request then fails after its
        // time-out, which the launch waits for).
        ::setenv("LEXALINE_NTP_SERVERS", "", 1);
        ::setenv("LEXALINE_GEOLOCATION_URL", "", 1);
        StartupTesting::ResetAll();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~BootTest() override { StartupTesting::ResetAll(); }

    int LogCount(const std::string& fragment) const { return StartupTesting::CountLines(log, fragment); }
    static Context* ContextNamed(const char* name) {
        Engine::GameObject* object = Engine::GameObject::Find(name);
        return object ? object->GetComponent<Context>() : nullptr;
    }

    Engine::Testing::TestDriver driver;
    Engine::LogCapture log;
    StartupTesting::EventRecorder recorded;
};

TEST_F(BootTest, BootsToTheLaunchSceneAndMakesTheProjectContextAtTheHoldsEnd) {
    Engine::BuildInfo::Current().isDevelopmentBuild = true;
    Lexaline::Shell::RegisterBoot(driver.GetPlayer());
    driver.Boot();

    // Splash and early phases ran; the launch scene is up; the hold is in force, so there is a bootstrap context
    // but no project context yet, and the launch scene's context hangs under the bootstrap context.
    EXPECT_TRUE(Sdk::Initializer::IsDebug);
    EXPECT_TRUE(Sdk::RemoteConfigManager::FetchStatus.has_value());
    EXPECT_EQ(LogCount("TAMBER/PRV: Loading process started"), 1);
    EXPECT_EQ(Sdk::SessionTracker::GetSessionCount(), 1);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name, Lexaline::Shell::LaunchSceneName);
    EXPECT_TRUE(Sdk::Initializer::LoaderHoldRequired());
    EXPECT_NE(ContextNamed("BootstrapContext"), nullptr);
    EXPECT_EQ(ContextNamed("ProjectContext"), nullptr);
    ASSERT_NE(SceneContextCreator::sceneContext(), nullptr);
    EXPECT_EQ(SceneContextCreator::sceneContext()->ParentContext(), ContextNamed("BootstrapContext"));
    EXPECT_TRUE(Sdk::Initializer::PostPrivacySystemsInitialized());
    ASSERT_EQ(recorded.Count("load_time"), 1);
    EXPECT_GE(std::stod(recorded.Find("load_time")->Param("dur")), 0.0);

    // The stand-in services settle at once: the hold ends in the first frame and its listener makes the project
    // context; the launch goes on to the main menu once the server-time request has failed (offline), within its
    // 5 s, and the menu's context is bound to the project.
    driver.Step();
    EXPECT_FALSE(Sdk::Initializer::LoaderHoldRequired());
    Context* project = ContextNamed("ProjectContext");
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->ParentContext(), ContextNamed("BootstrapContext"));
    // A new player stays on the home screen only until the first-run welcome opens level 1, so the home scene is
    // looked at as soon as it is up.
    for (int frame = 0; frame < 5 * 60 && Engine::SceneManager::GetActiveScene().name != "MainMenu"; ++frame) {
        driver.Step();
    }
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name, "MainMenu");
    Context* scene = SceneContextCreator::sceneContext();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->ParentContext(), project);
    EXPECT_EQ(RootContextCreator::ProjectContext(), project);
    EXPECT_EQ(LogCount("ProjectContext was created sooner than expected"), 0);
    EXPECT_EQ(LogCount("method is broken"), 0) << ::testing::PrintToString(log.AllTexts());

    driver.Step(120);
    EXPECT_EQ(recorded.Count("load_time"), 1);
    EXPECT_NE(ContextNamed("ProjectContext"), nullptr);
}

TEST_F(BootTest, TheHoldWaitsForTheRemoteConfigurationFetch) {
    Lexaline::Shell::RegisterBoot(driver.GetPlayer());
    // As if the fetch of this run were still under way after the early phase.
    Engine::Application::LoadHooks(Engine::LoadPhase::BeforeSceneLoad)
        .AddLambda([] { Sdk::RemoteConfigManager::FetchStatus.reset(); }, "FetchUnderWay");
    driver.Boot();
    driver.Step(30, 0.1);
    EXPECT_TRUE(Sdk::Initializer::LoaderHoldRequired());
    EXPECT_EQ(ContextNamed("ProjectContext"), nullptr);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name, Lexaline::Shell::LaunchSceneName);  // the launch waits
    Sdk::RemoteConfigManager::FetchStatus = true;
    driver.Step(1, 0.1);
    EXPECT_FALSE(Sdk::Initializer::LoaderHoldRequired());
    ASSERT_NE(ContextNamed("ProjectContext"), nullptr);
    for (int frame = 0; frame < 25 && Engine::SceneManager::GetActiveScene().name != "MainMenu"; ++frame) {
        driver.Step(1, 0.1);
    }
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name, "MainMenu");
    ASSERT_NE(SceneContextCreator::sceneContext(), nullptr);
    EXPECT_EQ(SceneContextCreator::sceneContext()->ParentContext(), ContextNamed("ProjectContext"));
    EXPECT_EQ(LogCount("ProjectContext was created sooner than expected"), 0);
}

TEST_F(BootTest, HoldListenersAddedThroughTheFrameworkWaitForTheSdkHold) {
    Lexaline::Shell::RegisterBoot(driver.GetPlayer());
    driver.Boot();
    StartupTesting::Heard<> done;
    Kovrin::Quillon::Tamber::Initializer::AddLoaderHoldCompletedListener(
        ENGINE_CALLBACK(&done, StartupTesting::Heard<>, On));
    EXPECT_EQ(done.count, 0);  // the framework's placeholder would have called it at once
    driver.Step();
    EXPECT_EQ(done.count, 1);
}

TEST_F(BootTest, FrameworkFacadesReachTheSdk) {
    const char* wrappers[] = {"LogWrapper",        "AnalyticsWrapper",  "SuperUserWrapper",
                              "InitializerWrapper", "BottomAreaWrapper", "NativeDataWrapper"};
    for (const char* name : wrappers) {
        const std::string qualified = std::string("Kovrin.Quillon.Tamber.") + name +
                                      ", Quillon.Tamber, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().FindByName(qualified);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->Module(), "Quillon.Tamber") << name;
    }
    Sdk::Log::SetLogRate(Sdk::LogLevel::Info);
    Kovrin::Quillon::Tamber::Log::Info("CTX", 42);
    EXPECT_TRUE(log.Contains("TAMBER/CTX: 42\n"));  // the SDK's line, with its time below
    driver.SetScreen(720, 1280);
    const Engine::Vector2Int size = Kovrin::Quillon::Tamber::NativeData::ScreenSize();
    EXPECT_EQ(size.x, 720);
    EXPECT_EQ(size.y, 1280);
}

}  // namespace
