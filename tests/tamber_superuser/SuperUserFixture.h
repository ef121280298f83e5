#pragma once
// Admin-mode tests on a fresh engine: a release build, every SDK service reset, persistent data on the driver's data
// folder, the remote defaults set per test (the admin key among them), and pointer traces given in screen fractions
// of the 1080 x 1920 test screen, one press or release per frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Core/Debug.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Startup/Initializer.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "tests/support/TestDriver.h"

namespace SuperUserTesting {

namespace Sdk = Kovrin::Tamber::Core;
using Kovrin::Tamber::Admin::SuperUser;

// U+222B, the value-set separator.
inline const std::string Sep = "\xE2\x88\xAB";

struct Touch {
    bool press;  // false: release
    float x, y;  // screen fractions
};

// Strokes of the gesture, as traces.
inline std::vector<Touch> Tap(float x, float y) { return {{true, x, y}, {false, x, y}}; }
inline std::vector<Touch> Stroke(float x0, float y0, float x1, float y1) { return {{true, x0, y0}, {false, x1, y1}}; }
inline std::vector<Touch> Cross() {
    return {{true, 0.1f, 0.9f}, {false, 0.9f, 0.1f}, {true, 0.9f, 0.9f}, {false, 0.1f, 0.1f}};
}
inline std::vector<Touch> Join(std::initializer_list<std::vector<Touch>> parts) {
    std::vector<Touch> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class SuperUserTest : public ::testing::Test {
protected:
    SuperUserTest() {
        Reset();
        Sdk::PersistentData::Configure({});
        Sdk::Log::SetLogRate(Sdk::LogLevel::Info);
        log.Clear();
    }
    ~SuperUserTest() override {
        Sdk::PersistentData::Shutdown();
        Sdk::PersistentData::Configure({});
        Reset();
    }

    static void Reset() {
        Sdk::StaticState::ResetAllForTesting();
        // The remote layers of these tests are the defaults and the stored set; the placeholder back-end answers the
        // defaults as its fetched values.
        Sdk::RemoteConfigManager::SetBackendFactory(
            [] { return std::make_unique<Sdk::RemoteConfigManagerPlaceholder>(); });
        Sdk::Initializer::IsDebug = false;
        Engine::BuildInfo::Current() = Engine::BuildInfo{};
    }

    // The remote value in force of a key (through the local defaults; the placeholder back-end answers them too).
    static void SetRemote(const std::string& key, const std::string& value) {
        Sdk::BaseRemoteConfigManager::_Defaults.insert_or_assign(key, value);
    }
    // A fetch that brought new values: the succeeded-listeners are told.
    static void AnnounceFetch() { Sdk::RemoteConfigManager::CompleteFetch(true); }

    // One frame per press or release.
    void Play(const std::vector<Touch>& trace) {
        for (const Touch& t : trace) {
            const Engine::Vector2 pixel{t.x * 1080.0f, t.y * 1920.0f};
            if (t.press) {
                driver.PointerDown(pixel);
            } else {
                driver.PointerUp(pixel);
            }
            driver.Step();
        }
    }

    // Ends the run and starts the next on the same data: stored entries kept, process-wide state emptied.
    void Restart() {
        Sdk::PersistentData::Shutdown();
        const Sdk::ValueSet defaults = Sdk::BaseRemoteConfigManager::_Defaults;
        const Sdk::ValueSet lastFetched = Sdk::BaseRemoteConfigManager::_LastFetched;
        Reset();
        Sdk::PersistentData::Configure({});
        Sdk::BaseRemoteConfigManager::_Defaults = defaults;
        Sdk::BaseRemoteConfigManager::_LastFetched = lastFetched;
    }

    static bool Stored(const char* key) { return Sdk::PersistentData::Has(key, SuperUser::PD_DOMAIN); }

    Engine::Testing::TestDriver driver;
    Engine::LogCapture log;
};

}  // namespace SuperUserTesting
