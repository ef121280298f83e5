#pragma once
// Economy tests on a fresh engine whose resources folder is the test's own (the configuration texts a test writes),
// with a project-like context holding the global signals and the services a test starts, the remote fetch pending
// until a test ends it, and every currency event recorded as "name(k=v,...)" in `events`. Restart() ends the run the
// way the app ends (the saves are flushed) and starts a new one on the same data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/_Context/Installers/ProjectInstaller.h"
#include "tests/game_shell/ShellFixture.h"
#include "tests/support/TestDriver.h"

namespace EconomyTesting {

using namespace Kovrin::Quillon::ServiceLocator;
using Kovrin::Tamber::Core::PersistentData;
using Kovrin::Tamber::Core::RemoteConfigManager;
namespace GameData = Kovrin::Tamber::GameData;

class FunctionInstaller : public AssetInstaller {
public:
    explicit FunctionInstaller(std::function<void(Context&)> install) : _install(std::move(install)) {}
    void Install(Context& context) override { _install(context); }

private:
    std::function<void(Context&)> _install;
};

// How the run's remote fetch stands when the services are made.
enum class Fetch { EndedBefore, PendingThenSuccess, PendingThenFailure };

class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() {
        driver = MakeDriver();
        NewRun();
        driver->Boot();
        EnterScene("MainMenu");
    }
    ~EconomyTest() override {
        EndRun();
        ShellTesting::ResetShellState();
        RemoteConfigManager::ResetForTesting();
        GameData::Analytics::EventSink = nullptr;
    }

    // A configuration text of the resources folder.
    void WriteResource(const std::string& name, const std::string& text) {
        std::ofstream(resources.Path() / (name + ".json"), std::ios::binary) << text;
        Engine::Resources::UnloadUnused();
    }
    void RemoveResource(const std::string& name) {
        std::filesystem::remove(resources.Path() / (name + ".json"));
        Engine::Resources::UnloadUnused();
    }

    // Makes and initialises the context with the global signals and what `install` registers.
    Context& Start(std::function<void(Context&)> install) {
        _install = install;
        context = std::make_unique<Context>("Project");
        context->AssetInstallers().push_back(std::make_shared<FunctionInstaller>([install](Context& c) {
            Lexaline::Installers::ProjectGlobalSignalsInstaller{}.Install(c);
            install(c);
        }));
        context->Register();
        context->Initialize();
        return *context;
    }

    template <class T>
    T* Get() {
        return context->Resolve<T>(nullptr, std::nullopt, true);
    }

    // Ends the run (context torn down, saves flushed) and starts a new one on the same data, fetch pending.
    void Restart() {
        EndRun();
        NewRun();
        if (_install) Start(_install);
    }

    // The stored text of a record, as the domain file holds it after a flush.
    static std::string Stored(const std::string& key, const char* domain = "Default") {
        std::string text;
        PersistentData::TryGet<std::string>(key, text, domain);
        return text;
    }

    void EnterScene(const std::string& name) {
        Engine::SceneManager::RegisterScene(name, [](const Engine::Scene&) {});
        Engine::SceneManager::LoadScene(name);
        driver->Step();
    }

    int LogCount(const std::string& fragment) const { return StartupTesting::CountLines(log, fragment); }

    Engine::Testing::TempDir data;
    Engine::Testing::TempDir resources;
    std::unique_ptr<Engine::Testing::TestDriver> driver;
    std::unique_ptr<Context> context;
    std::vector<std::string> events;
    Engine::LogCapture log;

private:
    std::unique_ptr<Engine::Testing::TestDriver> MakeDriver() {
        Engine::Testing::TestDriver::Options options;
        options.dataDirectory = data.String();
        options.resourceDirectory = resources.String();
        return std::make_unique<Engine::Testing::TestDriver>(options);
    }

    void NewRun() {
        ShellTesting::ResetShellState();
        RemoteConfigManager::ResetForTesting();
        RemoteConfigManager::FetchStatus.reset();
        Engine::Resources::UnloadUnused();
        PersistentData::Configure({});
        GameData::Analytics::EventSink = [this](std::string_view name, const std::vector<GameData::EventParam>& ps) {
            std::string line = std::string(name) + "(";
            for (std::size_t i = 0; i < ps.size(); ++i) line += (i ? "," : "") + ps[i].Key + "=" + ps[i].ValueText();
            events.push_back(line + ")");
        };
    }
    void EndRun() {
        if (context) context->Teardown();
        context.reset();
        PersistentData::Shutdown();
    }

    std::function<void(Context&)> _install;
};

}  // namespace EconomyTesting
