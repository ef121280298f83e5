#pragma once
// A start-up test on a fresh, booted engine (one empty scene "A", a manual clock), with an engine-log capture, a
// release build at the Info level, and the process-wide state of the start-up, the SDK core and the lifecycle
// services emptied before and after.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Build.h"
#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Lifecycle/ConnectionTracker.h"
#include "Tamber/Lifecycle/OrientationManager.h"
#include "Tamber/Lifecycle/PeriodicUpdater.h"
#include "Tamber/Neighbours/AppShell.h"
#include "Tamber/Neighbours/RemoteConfig.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/Startup/Initializer.h"
#include "Tamber/Startup/LoadTimer.h"
#include "Tamber/UserData/ReengagementManager.h"
#include "Tamber/UserData/SessionTracker.h"
#include "Tamber/UserData/UserData.h"
#include "tests/support/TestDriver.h"

namespace StartupTesting {

inline void ResetAll() {
    using namespace Kovrin::Tamber::Core;
    Initializer::ResetForTesting();
    LoadTimer::ResetForTesting();
    ReengagementManager::ResetForTesting();
    UserData::ResetForTesting();
    SessionTracker::ResetForTesting();
    OrientationManager::ResetForTesting();
    UIElements::ResetForTesting();
    ConnectionTracker::ResetForTesting();
    ConnectionListener::ResetForTesting();
    PeriodicUpdater::ResetForTesting();
    AppPauseTracker::ResetForTesting();
    BaseCallbackHost::OnUpdate = {};
    BaseCallbackHost::OnAppPause = {};
    BaseCallbackHost::OnAppQuit = {};
    BaseCallbackHost::OnAppFocus = {};
    RoutineManager::ConnectionReachable = nullptr;
    RemoteConfigManager::FetchStatus.reset();
    PrivacyManager::IsFirstRequest = true;
    Engine::BuildInfo::Current() = Engine::BuildInfo{};
}

class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        ResetAll();
        Engine::SceneManager::RegisterScene("A", [](const Engine::Scene&) {});
        driver.Boot();
        Kovrin::Tamber::Core::Log::SetLogRate(Kovrin::Tamber::Core::LogLevel::Info);
        log.Clear();
    }
    ~StartupTest() override { ResetAll(); }

    // How many engine-log entries contain `fragment`.
    int Count(const std::string& fragment) const {
        int n = 0;
        for (const auto& text : log.AllTexts()) n += text.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    Engine::Testing::TestDriver driver;
    Engine::LogCapture log;
};

}  // namespace StartupTesting
