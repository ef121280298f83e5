/*
 * Runs the bundle manager against a local HTTP server inside a simulated application. StartProcess
 * closes the previous run, creates a driver, resets static state and starts the services the
 * manager depends on; Start adds the manager itself. Requests go to AssetServer, which answers
 * from a locked map, while loaded bundles arrive in `heard` and the manager's analytics events in
 * `reports`. The data folder, server, record and date belong to the test object and last across
 * runs, whereas the driver is replaced.
 */
#pragma once
// Asset-bundle tests: each "process" is a new engine on one data folder of the test, with the process-wide state of
// a new process, the developer switch on, the remote record of the test, and an asset server fake on 127.0.0.1 that
// also answers the country lookup. Loopback answers arrive in real time, so Settle steps frames until a condition
// holds, bounded in real time; waits of the manager are driven by the manual clock.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/AssetCache/AssetBundle.h"
#include "Engine/AssetCache/AssetBundleCache.h"
#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/AssetBundles/AssetBundleManager.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Settings/ServiceUrl.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/tamber_lifecycle/LifecycleFixture.h"

namespace AssetTesting {

namespace Sdk = Kovrin::Tamber::Core;
using Kovrin::Tamber::Tools::AssetBundleManager;
using Bundle = AssetBundleManager::Bundle;

// The two values only have to differ and look like hashes. They are not computed from bundle
// bytes, so a test may pair either one with any text.
inline const std::string HashA = "0123456789abcdef0123456789abcdef";
inline const std::string HashB = "fedcba9876543210fedcba9876543210";

// There are two "Hash:" lines; the zeros after "TypeTreeHash:" are a decoy that a reader taking
// the last one would return.
inline std::string Manifest(const std::string& hash) {
    return "ManifestFileVersion: 0\nCRC: 1\nHashes:\n  AssetFileHash:\n    serializedVersion: 2\n    Hash: " + hash +
           "\n  TypeTreeHash:\n    serializedVersion: 2\n    Hash: 00000000000000000000000000000000\n";
}

inline std::string BundleBytes(const std::string& text) {
    return Engine::AssetBundle::Write({{"title", "TextAsset", text}});
}

// The asset server: "/android/<path>.manifest" and "/android/<path>", switchable answers, counted requests.
class AssetServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };

    AssetServer()
        : _server([this](httplib::Server& server) {
              server.Get(R"(/android/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
                  std::lock_guard lock(_mutex);
                  // Counted before the lookup, so requests that end in 404 are included.
                  ++_counts[request.path];
                  const auto found = _answers.find(request.path);
                  if (found == _answers.end()) {
                      response.status = 404;
                      return;
                  }
                  response.status = found->second.status;
                  response.set_content(found->second.body, "application/octet-stream");
              });
              server.Get("/geo/json/", [this](const httplib::Request&, httplib::Response& response) {
                  std::lock_guard lock(_mutex);
                  response.set_content(R"({"status":"success","countryCode":")" + _country +
                                           R"(","region":"BE","continentCode":"EU"})",
                                       "application/json");
              });
          }) {}

    // Set takes the lock itself and std::mutex is not recursive, so this method must not hold it.
    // The two routes change one after the other, so call it while this path is not being
    // downloaded.
    void Serve(const std::string& path, const std::string& hash, const std::string& text) {
        Set("/android/" + path + ".manifest", {200, Manifest(hash)});
        Set("/android/" + path, {200, BundleBytes(text)});
    }
    void Set(const std::string& route, Answer answer) {
        std::lock_guard lock(_mutex);
        _answers[route] = std::move(answer);
    }
    int Count(const std::string& route) {
        std::lock_guard lock(_mutex);
        // The index operator adds a zero for a route nobody has asked for, so the result is 0 and
        // the method cannot be const.
        return _counts[route];
    }
    void SetCountry(std::string country) {
        std::lock_guard lock(_mutex);
        _country = std::move(country);
    }
    std::string Base() const { return _server.Url(""); }

private:
    std::mutex _mutex;
    std::map<std::string, Answer> _answers;
    std::map<std::string, int> _counts;
    std::string _country = "US";
    // Declared last, so it is built after the mutex and maps its handlers use and is destroyed
    // before them.
    Testing::LocalServer _server;
};

// Tests empty this by assigning {} to the same object, which keeps the address given to
// ENGINE_CALLBACK valid.
struct Heard {
    std::vector<Bundle> bundles;
    void On(const Bundle& bundle) { bundles.push_back(bundle); }
};

class AssetTest : public ::testing::Test {
protected:
    ~AssetTest() override { EndProcess(); }

    static void ResetProcess() {
        LifecycleTesting::ResetAll();
        Sdk::RemoteConfigManager::Values.clear();
        Sdk::ServiceUrl::AllowLoopbackHttp = false;
        Sdk::DeveloperData::SetInstance(nullptr);
        // The sink installed by StartProcess captures the test object, so it has to be gone before
        // that object is.
        Kovrin::Tamber::GameData::Analytics::EventSink = nullptr;
        Engine::AssetBundleCache::RemoveFailsForTesting = nullptr;
    }

    // The remote record of the asset bundles; the base address has no trailing "/".
    std::string Record(int forceRefresh = 0) const {
        return R"({"server_url":")" + server.Base() + R"(","force_refresh_hash":)" + std::to_string(forceRefresh) +
               "}";
    }

    // A new process on the test's data folder, up to (not including) the manager's start.
    void StartProcess(bool active = true) {
        // Ending the old run first saves its data before the new driver opens the same folder.
        EndProcess();
        Engine::Testing::TestDriver::Options options;
        options.dataDirectory = data.String();
        driver = std::make_unique<Engine::Testing::TestDriver>(options);
        ResetProcess();
        // Must follow ResetProcess, which turns this off; otherwise each request to the local
        // server would be refused.
        Sdk::ServiceUrl::AllowLoopbackHttp = true;
        // With no offset the local day equals the UTC day, so the dates in records do not depend
        // on the machine.
        driver->Clock().SetLocalOffset(Engine::TimeSpan(0));
        driver->Clock().SetUtcNow(now);
        LifecycleTesting::RegisterScenes();
        driver->Boot();
        Sdk::Log::SetLogRate(Sdk::LogLevel::Info);
        Sdk::MainThreadDispatcher::Init();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Sdk::ConnectionListener::Init();
        Sdk::AppPauseTracker::Init();
        Sdk::PersistentData::Configure(Sdk::PersistentDataPlatform{});
        Sdk::PersistentData::Init();
        Kovrin::Tamber::Tools::GeoLocation::Settings().BaseAddress = server.Base() + "/geo";
        auto developer = std::make_shared<Sdk::DeveloperData>();
        developer->AssetBundleManagerActive = active;
        developer->LogAssetBundleResult = 2;
        Sdk::DeveloperData::SetInstance(developer);
        Sdk::RemoteConfigManager::Values[AssetBundleManager::CONFIG_KEY] = record;
        reports.clear();
        Kovrin::Tamber::GameData::Analytics::EventSink =
            [this](std::string_view name, const Kovrin::Tamber::GameData::Analytics::Parameters& parameters) {
                if (name != AssetBundleManager::ASSET_BUNDLE_RESPONSE_ANALYTICS_EVENT_KEY) return;
                std::map<std::string, std::string> values;
                for (const auto& parameter : parameters) values[parameter.Key] = parameter.ValueText();
                reports.push_back(values);
            };
    }
    void Start(bool active = true) {
        StartProcess(active);
        AssetBundleManager::Init();
        SettleQuietly();
    }
    void EndProcess() {
        // Makes a second call harmless: both StartProcess and the destructor call this, and before
        // the first run there is no driver.
        if (!driver) return;
        // Both saves need the driver's data folder, so they come before the reset and the driver
        // goes last.
        Sdk::PersistentData::Shutdown();
        Engine::PlayerPrefs::Save();
        ResetProcess();
        driver.reset();
    }

    // Frames until `done` holds (bounded in real time).
    template <class Done>
    bool Settle(Done done) {
        // A frame is stepped before each check, so at least one runs even if the condition already
        // holds. The result is false when time runs out.
        return Testing::WaitUntil([&] {
            driver->Step();
            return done();
        });
    }
    // Frames until no download is active and a few frames passed quietly.
    void SettleQuietly(const std::string& path = "skins/b") {
        // A download seen in any frame sets the count back to 0, so 20 quiet frames in a row are
        // needed. Only the given path is watched, so tests of other bundles have to name theirs.
        int quiet = 0;
        Settle([&] {
            quiet = AssetBundleManager::IsDownloading(path) ? 0 : quiet + 1;
            return quiet >= 20;
        });
    }

    std::string Stored(const char* key) {
        return Sdk::PersistentData::Get<std::string>(key, std::string(), AssetBundleManager::DOMAIN);
    }

    Engine::Testing::TempDir data;
    AssetServer server;
    // The initializer calls server.Base(), so `server` must stay declared above this member.
    std::string record = Record();
    Engine::DateTime now{2026, 3, 10, 12, 0, 0, 0, Engine::DateTimeKind::Utc};
    std::unique_ptr<Engine::Testing::TestDriver> driver;
    std::vector<std::map<std::string, std::string>> reports;
    Heard heard;
};

}  // namespace AssetTesting
