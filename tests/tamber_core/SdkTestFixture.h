#pragma once
// A test of the SDK core on a fresh engine: a test driver on a manual clock whose local time is fixed at
// 13:04:05.678 (offset zero), an engine-log capture, a release build at the Info level, and the engine-callback
// hub's process-wide sets and the static services linked into the program (StaticState) emptied before and after,
// so that no listener of one test reaches the next.

#include <gtest/gtest.h>

#include "Engine/Core/Build.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Debug.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Startup/Initializer.h"
#include "tests/support/TestDriver.h"

namespace Testing {

inline void ResetSdkCore() {
    using Kovrin::Tamber::Core::BaseCallbackHost;
    BaseCallbackHost::OnUpdate = {};
    BaseCallbackHost::OnAppPause = {};
    BaseCallbackHost::OnAppQuit = {};
    BaseCallbackHost::OnAppFocus = {};
    Kovrin::Tamber::Core::RoutineManager::ConnectionReachable = nullptr;
    Kovrin::Tamber::Core::Initializer::IsDebug = false;
    Kovrin::Tamber::Core::StaticState::ResetAllForTesting();
    Engine::BuildInfo::Current() = Engine::BuildInfo{};
}

class SdkTest : public ::testing::Test {
protected:
    SdkTest() {
        ResetSdkCore();
        driver.Clock().SetLocalOffset(Engine::TimeSpan(0));
        driver.Clock().SetUtcNow(Engine::DateTime(2024, 1, 15, 13, 4, 5, 678, Engine::DateTimeKind::Utc));
        Kovrin::Tamber::Core::Log::SetLogRate(Kovrin::Tamber::Core::LogLevel::Info);
        log.Clear();
    }
    ~SdkTest() override { ResetSdkCore(); }

    Engine::Testing::TestDriver driver;
    Engine::LogCapture log;
};

}  // namespace Testing
