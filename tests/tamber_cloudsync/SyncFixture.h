#pragma once
// Cloud-sync engine tests: each "device" is a new engine on a data folder of its own, with the process-wide state
// of a new process, a verified user id, the remote record of the test and the fixture's settings record; the
// platform store keeps its files in one cloud folder shared by every device of the test, and the HTTP path goes to
// a cloud-service fake on 127.0.0.1. Loopback answers arrive in real time, so Settle steps frames until a
// condition holds, bounded in real time.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/CloudSync/UserDataSynchronizer.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/Settings/ServiceUrl.h"
#include "Tamber/UserIdentification/UserIdentification.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/tamber_cloudsync/CloudServiceFake.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace CloudTesting {

namespace Sdk = Kovrin::Tamber::Core;
using Engine::PlayerPrefs;
using Kovrin::Tamber::Tools::JsonMap;
using Kovrin::Tamber::Tools::JsonObject;
using Kovrin::Tamber::Tools::TamberJson;

inline constexpr const char* AppId = "com.kovrin.lexaline.test";
inline const std::string UserId = "0f8fad5b-d9cb-469f-a165-70867728950e";
inline const std::string ItemsPath = std::string("/") + AppId + "/items/" + UserId;

struct Heard {
    std::vector<std::pair<std::optional<JsonMap>, Sdk::CloudFetchStatus>> calls;
    void On(const JsonMap* map, Sdk::CloudFetchStatus status) {
        calls.emplace_back(map ? std::optional<JsonMap>(*map) : std::nullopt, status);
    }
    std::vector<Sdk::CloudFetchStatus> Statuses() const {
        std::vector<Sdk::CloudFetchStatus> out;
        for (const auto& c : calls) out.push_back(c.second);
        return out;
    }
};

class SyncTest : public ::testing::Test {
protected:
    SyncTest() {
        savedDays = Sdk::CloudSyncEnvironment::ActiveDayCount;
        Sdk::CloudSyncEnvironment::ActiveDayCount = [this] { return activeDays; };
        config->IsActive = true;
        config->LocalDataVersion = 1;
        config->TrackedPrefKeys["DeckType"] = {Sdk::DataType::Int, Sdk::UpdatePriority::Secondary};
        config->TrackedPersistentDataKeys["Meta"]["meta_user_data"] = {Sdk::DataType::String,
                                                                      Sdk::UpdatePriority::Primary};
    }
    ~SyncTest() override {
        EndDevice();
        Sdk::CloudSyncEnvironment::ActiveDayCount = savedDays;
    }

    static void ResetProcess() {
        StartupTesting::ResetAll();
        Sdk::RemoteConfigManager::Values.clear();
        Sdk::ServiceUrl::AllowLoopbackHttp = false;
    }

    // The remote record: the HTTP path to the fake, or the platform path.
    std::string RemoteRecord(bool serverSave) const {
        return std::string(R"({"db_active":true,"server_save":)") + (serverSave ? "true" : "false") +
               R"(,"api_url":")" + ServiceBaseUrl() + "\"}";
    }

    // A child process started by a test runs against its parent's service and cloud folder (see KillTest.cpp).
    static const char* Inherited(const char* name) { return std::getenv(name); }
    std::string ServiceBaseUrl() const {
        const char* url = Inherited("LEXALINE_CLOUD_CHILD_URL");
        return url ? url : service.BaseUrl();
    }
    std::filesystem::path CloudFolder() const {
        const char* folder = Inherited("LEXALINE_CLOUD_CHILD_CLOUD");
        return folder ? std::filesystem::path(folder) : cloud.Path();
    }

    // A new process of a device on its own data folder, up to (not including) cloud sync's start.
    void StartDevice(const Engine::Testing::TempDir& data, bool serverSave = true) { StartDevice(data.String(), serverSave); }
    void StartDevice(const std::string& dataDirectory, bool serverSave = true) {
        EndDevice();
        Engine::Testing::TestDriver::Options options;
        options.dataDirectory = dataDirectory;
        driver = std::make_unique<Engine::Testing::TestDriver>(options);
        // A new process: the state of every static service is reset while an engine exists.
        ResetProcess();
        Engine::BuildInfo::Current().identifier = AppId;
        Sdk::ServiceUrl::AllowLoopbackHttp = true;
        driver->Clock().SetLocalOffset(Engine::TimeSpan(0));
        driver->Clock().SetUtcNow(now);
        LifecycleTesting::RegisterScenes();
        driver->Boot();
        Sdk::Log::SetLogRate(Sdk::LogLevel::Info);
        Sdk::MainThreadDispatcher::Init();
        Sdk::AppPauseTracker::Init();
        // The domains of this device's folder, none kept from the last one.
        Sdk::PersistentData::Configure(Sdk::PersistentDataPlatform{});
        Sdk::PersistentData::Init();
        PlayerPrefs::SetString(BaseUserIdentification::USER_ID_KEY, UserId);
        PlayerPrefs::SetInt(BaseUserIdentification::VERIFICATION_STATUS_KEY, 1);
        UserIdentification::Init();
        Sdk::RemoteConfigManager::Values[Sdk::BaseUserDataSynchronizer::USER_DATA_CONFIG_KEY] = RemoteRecord(serverSave);
        store = std::make_shared<Sdk::UserDataSynchronizerFileStore>(CloudFolder());
        store->SetConfigForTesting(config);
        Sdk::UserDataSynchronizer::SetInstanceForTesting(store);
        heard = Heard{};
        Sdk::UserDataSynchronizer::AddPersistentChangeListener(
            ENGINE_CALLBACK(&heard, Heard, On));
    }
    // Cloud sync's start, then frames until its requests and uploads have settled.
    void StartSync() {
        Sdk::UserDataSynchronizer::Init();
        SettleSync();
    }
    void SettleSync() {
        // Routines poll their requests once per frame; a few quiet frames after the last change end the wait. While
        // a fetch or an upload is on its way the frames have no length: its answer comes in real time, and the
        // engine's clock must not run into a time-out meanwhile.
        int quiet = 0;
        std::size_t seen = service.Requests().size();
        Testing::WaitUntil([&] {
            const bool busy = Sdk::UserDataSynchronizer::IsRequesting() || Sdk::UserDataSynchronizer::IsSending();
            if (busy) driver->Step(1, 0.0);
            else driver->Step();
            const std::size_t count = service.Requests().size();
            quiet = (count == seen && !busy) ? quiet + 1 : 0;
            seen = count;
            return quiet >= 30;
        });
    }
    // Zero-length frames until the fake has received `count` requests of `method` in all, bounded in real time: a
    // test that lets a held request time out on the engine's clock first waits here until the request has really
    // reached the fake, so how far the clock runs never races the loopback connection.
    bool AwaitRequests(const std::string& method, std::size_t count) {
        return Testing::WaitUntil([&] {
            driver->Step(1, 0.0);
            return service.Requests(method).size() >= count;
        });
    }
    // Frames of `seconds` of engine time each until the total has passed.
    void Advance(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) driver->Step(1, 0.25);
    }
    void EndDevice() {
        if (!driver) return;
        Sdk::PersistentData::Shutdown();
        PlayerPrefs::Save();
        ResetProcess();
        store.reset();
        driver.reset();
    }
    std::string Timestamps() const {
        std::ifstream in(cloud.Path() / Sdk::BaseUserDataSynchronizer::DEVICE_TIMESTAMPS_KEY);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text;
    }
    // A timestamps map naming this app at some earlier time, as another device wrote it.
    void OtherDeviceChangedTheCloud() {
        std::filesystem::create_directories(cloud.Path());
        std::ofstream(cloud.Path() / Sdk::BaseUserDataSynchronizer::DEVICE_TIMESTAMPS_KEY)
            << std::string(R"({")") + AppId + R"(":"-8584000000000000000"})";
    }
    int LogCount(const std::string& fragment) const { return StartupTesting::CountLines(log, fragment); }

    CloudServiceFake service;
    Engine::Testing::TempDir cloud;
    Engine::Testing::TempDir deviceA;
    Engine::Testing::TempDir deviceB;
    std::shared_ptr<Sdk::CloudPrefsConfig> config = std::make_shared<Sdk::CloudPrefsConfig>();
    std::shared_ptr<Sdk::UserDataSynchronizerFileStore> store;
    std::unique_ptr<Engine::Testing::TestDriver> driver;
    Engine::DateTime now = Engine::DateTime(2026, 3, 2, 12, 0, 0, 0, Engine::DateTimeKind::Utc);
    int activeDays = 5;
    std::function<int()> savedDays;
    Heard heard;
    Engine::LogCapture log;
    StartupTesting::EventRecorder recorded;
};

}  // namespace CloudTesting
