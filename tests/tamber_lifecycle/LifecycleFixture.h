#pragma once
// A lifecycle-services test on a fresh, booted engine: scenes "A" and "B", a manual clock at 60 frames a second, an
// engine-log capture, a release build at the Info level, and every process-wide set of the SDK core and of the
// static services linked into the program (StaticState) emptied before and after.

#include <gtest/gtest.h>

#include "Engine/Core/Build.h"
#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Lifecycle/ConnectionTracker.h"
#include "Tamber/Lifecycle/OrientationManager.h"
#include "Tamber/Lifecycle/PeriodicUpdater.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/Startup/Initializer.h"
#include "tests/support/TestDriver.h"

namespace LifecycleTesting {

inline void ResetAll() {
    using namespace Kovrin::Tamber::Core;
    StaticState::ResetAllForTesting();
    BaseCallbackHost::OnUpdate = {};
    BaseCallbackHost::OnAppPause = {};
    BaseCallbackHost::OnAppQuit = {};
    BaseCallbackHost::OnAppFocus = {};
    RoutineManager::ConnectionReachable = nullptr;
    Initializer::IsDebug = false;
    Engine::BuildInfo::Current() = Engine::BuildInfo{};
}

inline void RegisterScenes() {
    Engine::SceneManager::RegisterScene("A", [](const Engine::Scene&) {});
    Engine::SceneManager::RegisterScene("B", [](const Engine::Scene&) {});
}

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() {
        ResetAll();
        RegisterScenes();
        driver.Boot();
        Kovrin::Tamber::Core::Log::SetLogRate(Kovrin::Tamber::Core::LogLevel::Info);
        log.Clear();
    }
    ~LifecycleTest() override { ResetAll(); }

    // Loads the other scene and runs the frame that carries the load out.
    void ChangeScene() {
        const bool onA = Engine::SceneManager::GetActiveScene().name == "A";
        Engine::SceneManager::LoadScene(onA ? "B" : "A");
        driver.Step();
    }

    Engine::Testing::TestDriver driver;
    Engine::LogCapture log;
};

}  // namespace LifecycleTesting
