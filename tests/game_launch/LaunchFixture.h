#pragma once
// The launch tests' world: a booted player on a 1080 x 1920 screen stepped in frames of 1/64 s (exact in binary),
// the game's routine runner kept across scene loads, a resources folder of the test's own (an art data file with known colours, and the meta
// configuration when a test writes one), and the launch context built as the launch scene builds it but bound to
// nothing, with transition constants a test can change. Analytics events and crash-report keys are recorded; the
// routine's hold and server-time probes are answered by the test (both false unless set); the first scene and
// "MainMenu" are empty scenes.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Time.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/Views/Viewer.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Art/ViewType.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/Launch/LaunchController.h"
#include "_Game/Launch/LaunchInstallers.h"
#include "_Game/Launch/LaunchScene.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "tests/support/TestDriver.h"

namespace LaunchTest {

namespace fs = std::filesystem;
using Kovrin::Tamber::GameData::Analytics;
using Kovrin::Tamber::GameData::EventParam;
using Kovrin::Tamber::Core::RemoteConfigManager;

// Known colours of the test's art data file.
inline constexpr Engine::Color PlaceZeroText{0, 0, 1, 1};
inline constexpr Engine::Color PlaceFourText{0, 1, 0, 1};

inline std::string ArtDataText() {
    return R"({"loadingTextColors": {"0": "#0000FF", "4": "#00FF00"},
               "logoLetterColors": {"Light": "#FFFFFF", "Warm": "#FF0000"},
               "dotColors": {"Light": "#FFFF00", "Warm": "#00FFFF"},
               "logoTileFill": "#FF0000",
               "launchBackground": {"top": "#202020", "bottom": "#101010"}})";
}

class ResourceFolder {
public:
    ResourceFolder() {
        static std::atomic<int> counter{0};
        path = fs::temp_directory_path() / ("launch_test_resources_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(counter++));
        fs::create_directories(path / "art");
        Write("art/ArtData.json", ArtDataText());
    }
    ~ResourceFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }

    fs::path path;
};

class LaunchFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 64.0;

    LaunchFixture() : driver(Options(resources)) {
        ResetAll();
        Analytics::EventSink = [this](std::string_view name, const std::vector<EventParam>& parameters) {
            events.push_back({std::string(name), parameters});
        };
        Analytics::CustomKeySink = [this](std::string_view key, std::string_view value) {
            customKeys[std::string(key)] = std::string(value);
        };
        Lexaline::Launch::Controller::RequirementProbes() = {[this] { return holdRequired; },
                                                             [this] { return serverTimeRequesting; }};
        RemoteConfigManager::FetchStatus = false;
        // The first registered scene is the one the player boots into.
        Engine::SceneManager::RegisterScene("LaunchTestFirstScene", [](const Engine::Scene&) {});
        Engine::SceneManager::RegisterScene("MainMenu", [](const Engine::Scene&) {});
        driver.Boot();
        // The persistent-data domains are process-wide: no meta record left by an earlier test.
        Lexaline::Core::PersistentDataService::DeleteDomainData("Meta");
        Engine::GameObject* runner = Engine::GameObject::Create("RoutineRunner");
        runner->AddComponent<Lexaline::Core::RoutineRunner>();
        Engine::Object::DontDestroyOnLoad(runner);  // as on the bootstrap object
    }
    ~LaunchFixture() override { ResetAll(); }

    static void ResetAll() {
        Kovrin::Tamber::Core::StaticState::ResetAllForTesting();
        Lexaline::Launch::Controller::ResetForTesting();
        Lexaline::Art::ViewTypeData::ResetForTesting();
        Lexaline::MetaContracts::MetaPlaceData::ResetForTesting();
        Lexaline::Core::LaunchToMainMenuTransitionState::shouldPlayMainMenuTint = false;
        Analytics::EventSink = nullptr;
        Analytics::CustomKeySink = nullptr;
    }

    static Engine::Testing::TestDriver::Options Options(const ResourceFolder& folder) {
        Engine::Testing::TestDriver::Options o;
        o.frameSeconds = Frame;
        o.resourceDirectory = folder.path.string();
        return o;
    }

    // The launch context as the scene makes it, bound to nothing, with this fade-out duration.
    void StartLaunch(float fadeOutDuration = 0.75f) {
        using namespace Kovrin::Quillon::ServiceLocator;
        auto constants = std::make_shared<Lexaline::AnimationConstants::LaunchTransitionAnimationConstants>();
        SetFadeOut(*constants, fadeOutDuration);
        auto templ = Engine::MakeTemplate("LaunchTestContext", [constants](Engine::GameObject* parent) {
            Engine::GameObject* object = Engine::GameObject::Create("LaunchTestContext", parent);
            object->AddComponent<Kovrin::Quillon::View::ViewerSettings>();
            auto* context = object->AddComponent<Context>();
            context->SetHasViewer(true);
            context->AddInstaller<Lexaline::Launch::LaunchInstaller>();
            context->ComponentInstallers().emplace_back(
                object->AddComponent<Lexaline::Launch::LaunchComponentInstaller>(Lexaline::Launch::LaunchViewTemplate()));
            context->AssetInstallers() = {constants};
            return object;
        });
        Engine::GameObject::Create("LaunchScene")->AddComponent<SceneContextCreator>(templ, BoundContext::None);
        startTime = Engine::Time::RealtimeSinceStartup();
    }

    struct FadeOutSetter {
        float value;
        void operator()(const char* name, float& field) const {
            if (std::string(name) == "_launchContentFadeOutDuration") field = value;
        }
        template <class T>
        void operator()(const char*, T&) const {}
    };
    static void SetFadeOut(Lexaline::AnimationConstants::LaunchTransitionAnimationConstants& constants, float value) {
        FadeOutSetter visit{value};
        constants.VisitFields(visit);
    }

    double SinceStart() const { return Engine::Time::RealtimeSinceStartup() - startTime; }
    bool InMainMenu() const { return Engine::SceneManager::GetActiveScene().name == "MainMenu"; }
    // Steps until the main menu is the active scene (or `limit` seconds passed); the seconds since the launch began.
    double RunToMainMenu(double limit = 20) {
        while (!InMainMenu() && SinceStart() < limit) driver.Step(1, Frame);
        return SinceStart();
    }
    static Lexaline::Launch::View* LaunchView() { return Engine::GameObject::FindObjectOfType<Lexaline::Launch::View>(); }

    struct Event {
        std::string name;
        std::vector<EventParam> parameters;
    };
    // The integer parameter `key` of the one event `name` (fails the test otherwise).
    std::int64_t EventValue(const std::string& name, const std::string& key) const {
        std::vector<std::int64_t> found;
        for (const Event& e : events) {
            if (e.name != name) continue;
            for (const EventParam& p : e.parameters) {
                if (p.Key == key) found.push_back(p.AsInteger().value_or(0));
            }
        }
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? -999 : found.front();
    }

    ResourceFolder resources;
    Engine::LogCapture logs;
    Engine::Testing::TestDriver driver;
    bool holdRequired = false;
    bool serverTimeRequesting = false;
    double startTime = 0;
    std::vector<Event> events;
    std::map<std::string, std::string> customKeys;
};

}  // namespace LaunchTest
