#pragma once
// User-data tests across simulated restarts: each run is a new engine on the same data folder and the same manual
// clock (starting Monday 2026-03-02 00:00:00 UTC, whole seconds, as the stored dates keep whole seconds), with the
// process-wide state of the SDK emptied as a new process would have it. Analytics events are recorded.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/OnlineServices/DateTimeAPI.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace UserDataTesting {

namespace Sdk = Kovrin::Tamber::Core;
using StartupTesting::Heard;

class UserDataTest : public ::testing::Test {
protected:
    UserDataTest() {
        driver.Clock().SetLocalOffset(Engine::TimeSpan(0));
        driver.Clock().SetUtcNow(Engine::DateTime(2026, 3, 2, 0, 0, 0, 0, Engine::DateTimeKind::Utc));
        NewProcess();
        driver.Boot();
        StartServices();
    }
    ~UserDataTest() override {
        StartupTesting::ResetAll();
        Kovrin::Tamber::Tools::DateTimeAPI::SetServerBasedForTesting(false);
        Sdk::RemoteConfigManager::Values.clear();
    }

    // The process-wide state of a new process.
    void NewProcess() {
        StartupTesting::ResetAll();
        Kovrin::Tamber::Tools::DateTimeAPI::SetServerBasedForTesting(serverBased);
        LifecycleTesting::RegisterScenes();
        Sdk::Log::SetLogRate(Sdk::LogLevel::Info);
    }

    // What the Early phase starts for these services.
    void StartServices() {
        Sdk::AppPauseTracker::Init();
        Sdk::SessionTracker::Init();
        Sdk::UserData::Init();
    }

    // Ends the run (orderly when `pauseFirst`, else as a kill would, without a pause), lets `away` seconds pass and
    // starts the next one.
    void Restart(double away, bool pauseFirst = true) {
        if (pauseFirst) {
            driver.Pause(true);
            driver.Step(1, 0.0);
        }
        driver.Restart();
        driver.Clock().Advance(away);
        recorded.events.clear();
        log.Clear();
        NewProcess();
        driver.Boot();
        StartServices();
    }

    // A background stay of `seconds`, then the resume reaching the services.
    void Background(double seconds) {
        driver.Pause(true);
        driver.Clock().Advance(seconds);
        driver.Pause(false);
        driver.Step(2, 0.0);
    }

    int LogCount(const std::string& fragment) const { return StartupTesting::CountLines(log, fragment); }

    bool serverBased = false;
    Engine::Testing::TestDriver driver;
    Engine::LogCapture log;
    StartupTesting::EventRecorder recorded;
};

}  // namespace UserDataTesting
