/*
 * Builds a small project context around the level catalogue and the player's level data, so that
 * tests can drive both through signals and interfaces. Start puts one FunctionInstaller in the
 * context, which registers the signals, the services and the probe; Register and Initialize then
 * bring them up. A test reaches the services through Get, Catalogue and PlayerLevels, none of
 * which can be used until Start has run. The languages asset has to be set before Start, because
 * the installer reads it there.
 */
#pragma once
// A project-like context on a fresh engine for the level catalogue and the player records: the global signals, the
// catalogue, the player's level data and a probe that counts ResetInLevelData and sends signals. Remote values,
// the deck type and the build version are reset around every test.

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "Engine/Core/Build.h"
#include "Engine/Runtime/SceneManager.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/Levels/LanguageLevelsAssetInstaller.h"
#include "_Game/Levels/LevelsController.h"
#include "_Game/Player/PlayerLevelData.h"
#include "_Game/_Context/Installers/ProjectInstaller.h"
#include "tests/game_shell/ShellFixture.h"

namespace CatalogueTesting {

using namespace Kovrin::Quillon::ServiceLocator;

class FunctionInstaller : public AssetInstaller {
public:
    explicit FunctionInstaller(std::function<void(Context&)> install) : _install(std::move(install)) {}
    void Install(Context& context) override { _install(context); }

private:
    std::function<void(Context&)> _install;
};

// Counts ResetInLevelData and sends the signals a test needs.
class Probe : public IInitializable, public IDismissible {
public:
    void Initialize() override {
        ContextExtensions::FollowEvent<Lexaline::GlobalSignals::Level::ResetInLevelData>(
            this, ENGINE_CALLBACK(this, Probe, OnReset));
    }
    // Passes the same object and method as Initialize, so that the entry made there is the one
    // removed.
    void Dismiss() override {
        ContextExtensions::UnfollowEvent<Lexaline::GlobalSignals::Level::ResetInLevelData>(
            this, ENGINE_CALLBACK(this, Probe, OnReset));
    }
    void OnReset() { ++resets; }
    template <class T>
    void Send() {
        ContextExtensions::SendEvent<T>(this, T{});
    }
    int resets = 0;
};

// The text of a file of the source tree.
inline std::string SourceText(const std::string& relativePath) {
    // A path that cannot be opened gives an empty text and no error; binary mode keeps the line
    // ends as they are in the file.
    std::ifstream file(std::string(LEXALINE_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class CatalogueTest : public ShellTesting::ShellTest {
protected:
    CatalogueTest() {
        Kovrin::Tamber::Core::RemoteConfigManager::ResetForTesting();
        // The build information is shared by the whole program, so the version is kept here and
        // the destructor puts it back after a test that changed it.
        _version = Engine::BuildInfo::Current().version;
        using Kovrin::Tamber::Tools::Language;
        Kovrin::Tamber::Tools::Localization::SetTables(Kovrin::Tamber::Tools::Localization::Tables{
            {Language::English, {}}, {Language::French, {}}, {Language::German, {}}, {Language::Italian, {}},
            {Language::Russian, {}}, {Language::Spanish, {}}, {Language::Turkish, {}}, {Language::Greek, {}}});
        driver.Boot();
    }
    ~CatalogueTest() override {
        // A test may never call Start, hence the null check. The services are torn down and freed
        // while the remote values and the version they ran with are still in place.
        if (_context) _context->Teardown();
        _context.reset();
        Kovrin::Tamber::Core::RemoteConfigManager::ResetForTesting();
        Engine::BuildInfo::Current().version = _version;
    }

    // Makes and initialises the context; `extra` registers more services.
    Context& Start(std::function<void(Context&)> extra = {}) {
        // Meant for one call a test: a second one replaces the context without calling Teardown on
        // the first.
        _context = std::make_unique<Context>("Project");
        _context->AssetInstallers().push_back(std::make_shared<FunctionInstaller>([this, extra](Context& c) {
            Lexaline::Installers::ProjectGlobalSignalsInstaller{}.Install(c);
            if (languages) languages->Install(c);
            c.Register<Lexaline::Levels::LevelsController>()
                .To<Lexaline::Levels::ILevelDataProvider>()
                .To<Lexaline::Levels::ILevelDataSetter>()
                .To<Lexaline::Levels::ILevelSetDataProvider>()
                .FromNew()
                .NonLazy();
            c.Register<Lexaline::Player::PlayerLevelData>()
                .To<Lexaline::Player::IPlayerLevelDataProvider>()
                .To<Lexaline::Player::IPlayerLevelDataSetter>()
                .FromNew()
                .NonLazy();
            // No other service here asks for the probe, so it is NonLazy to be there and following
            // the signal without a Get.
            c.Register<Probe>().ToSelf().FromNew().NonLazy();
            if (extra) extra(c);
        }));
        _context->Register();
        _context->Initialize();
        return *_context;
    }

    template <class T>
    T* Get() {
        return _context->Resolve<T>(nullptr, std::nullopt, true);
    }
    Lexaline::Levels::LevelsController& Catalogue() {
        // The controller is bound to its interfaces only, without the ToSelf that the probe has,
        // so it is resolved through one of them and cast back to the class.
        return *dynamic_cast<Lexaline::Levels::LevelsController*>(Get<Lexaline::Levels::ILevelDataProvider>());
    }
    Lexaline::Player::PlayerLevelData& PlayerLevels() {
        return *dynamic_cast<Lexaline::Player::PlayerLevelData*>(Get<Lexaline::Player::IPlayerLevelDataProvider>());
    }

    // Makes `name` the active scene.
    void EnterScene(const std::string& name) {
        // The scene gets an empty loader, so only its name matters; the step lets the load take
        // effect before the test goes on.
        Engine::SceneManager::RegisterScene(name, [](const Engine::Scene&) {});
        Engine::SceneManager::LoadScene(name);
        driver.Step();
    }

    // An entry of the level in progress.
    static void SaveInLevelData() {
        Lexaline::Core::PersistentDataService::SaveData("PiecesControllerData", std::string("positions"),
                                                        Lexaline::Core::PersistentDataService::InLevelDataDomain);
    }
    // Must name the same key and domain as SaveInLevelData. Only the presence of the entry is
    // looked at, so the saved text may be anything.
    static bool HasInLevelData() {
        return Lexaline::Core::PersistentDataService::DataExists(
            "PiecesControllerData", Lexaline::Core::PersistentDataService::InLevelDataDomain);
    }

    // The asset the context lists; null: the catalogue uses the build's map.
    std::shared_ptr<Lexaline::Levels::LanguageLevelsAssetInstaller> languages;
    std::unique_ptr<Context> _context;

private:
    std::string _version;
};

}  // namespace CatalogueTesting
