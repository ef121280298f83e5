#include "tests/game_whole/session/Headless.h"

#include <cstdlib>
#include <filesystem>

#include "Engine/Runtime/Application.h"
#include "Quillon/Admin/AdminRegistry.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/Persistence/PersistentDataPlatform.h"
#include "_Game/Audio/EffectManager.h"
#include "_Game/Shell/Boot.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace WholeSession {

namespace {

void ResetProcess() {
    StartupTesting::ResetAll();
    // The SDK's admin listeners are emptied: the framework's late admin pass is armed again, as in a new process.
    Kovrin::Quillon::Admin::QuillonAdminLateRegistry::ResetForTesting();
    Kovrin::Tamber::Core::PersistentData::Configure(Kovrin::Tamber::Core::PersistentDataPlatform{});
    Lexaline::Audio::EffectManager::ResetForTesting();
}

}  // namespace

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

HeadlessTest::HeadlessTest() {
    // Offline: the launch's time request and the location look-up fail at once instead of asking a server.
    ::setenv("LEXALINE_NTP_SERVERS", "", 1);
    ::setenv("LEXALINE_GEOLOCATION_URL", "", 1);
    ResetProcess();
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

HeadlessTest::~HeadlessTest() {
    FeedbackLog::Uninstall();
    ResetProcess();
}

void HeadlessTest::Boot() {
    FeedbackLog::Install();
    Lexaline::Shell::RegisterBoot(driver.GetPlayer());
    driver.Boot();
}

void HeadlessTest::Restart(bool newPlayer) {
    driver.Quit();
    if (newPlayer) {
        for (const auto& entry : std::filesystem::directory_iterator(driver.DataDirectory())) {
            std::filesystem::remove_all(entry.path());
        }
    }
    driver.Restart();
    ResetProcess();
}

Engine::Testing::TestDriver::Options HeadlessTest::Screen() {
    Engine::Testing::TestDriver::Options options;
    options.screenWidth = 540;
    options.screenHeight = 1170;
    return options;
}

}  // namespace WholeSession
