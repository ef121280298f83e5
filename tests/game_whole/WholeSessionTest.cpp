// The whole session on the manual clock, headless, in this process: a new player from the first launch to the daily
// gift through pointer input only (the script of session/WholeSession.h); the scenes in order and the saved records
// read back from the data folder after the program has quit; on the home screen and in level 2 every themed widget
// has a colour for every place of the place list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/Persistence/PersistentDataPlatform.h"
#include "_Game/Audio/EffectManager.h"
#include "_Game/Shell/Boot.h"
#include "tests/game_whole/session/WholeSession.h"
#include "tests/support/TestDriver.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace {

class DriverHost : public WholeSession::SessionHost {
public:
    explicit DriverHost(Engine::Testing::TestDriver& driver) : _driver(driver) {}
    void Frame() override { _driver.Step(); }
    void Pointer(Engine::PointerEventKind kind, Engine::Vector2 screen) override {
        Engine::Input::QueuePointer({kind, 0, screen});
    }
    bool Picture(const std::string&) override { return false; }

private:
    Engine::Testing::TestDriver& _driver;
};

void ForgetStoredDomains() {
    Kovrin::Tamber::Core::PersistentData::Configure(Kovrin::Tamber::Core::PersistentDataPlatform{});
}

class WholeSessionTest : public ::testing::Test {
protected:
    WholeSessionTest() {
        ::setenv("LEXALINE_NTP_SERVERS", "", 1);
        ::setenv("LEXALINE_GEOLOCATION_URL", "", 1);
        StartupTesting::ResetAll();
        ForgetStoredDomains();
        Lexaline::Audio::EffectManager::ResetForTesting();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~WholeSessionTest() override {
        StartupTesting::ResetAll();
        Lexaline::Audio::EffectManager::ResetForTesting();
    }

    static Engine::Testing::TestDriver::Options Screen() {
        Engine::Testing::TestDriver::Options options;
        options.screenWidth = 540;
        options.screenHeight = 1170;
        return options;
    }

    Engine::Testing::TestDriver driver{Screen()};
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST_F(WholeSessionTest, ANewPlayerGoesFromTheFirstLaunchToTheDailyGiftClaim) {
    Lexaline::Shell::RegisterBoot(driver.GetPlayer());
    driver.Boot();
    DriverHost host(driver);
    WholeSession::Script script(host);
    std::map<std::string, std::vector<std::string>> unthemed;
    script.AtRest = [&](const std::string& where) {
        for (int place = 0; place <= WholeSession::LastPlace(); ++place) {
            const auto found = WholeSession::UnthemedGraphics(place);
            if (!found.empty()) unthemed[where + ", place " + std::to_string(place)] = found;
        }
    };
    const WholeSession::Result result = script.Run();
    ASSERT_TRUE(result.ok) << result.failure << "\n" << Lines(result.journal);

    // The language selector comes first only when the device's language and the player's country do not agree.
    const std::vector<std::string> states = {"welcome", "level 1", "win popup",
                                             "second-level prompt", "greeting", "start button", "level 2",
                                             "daily gift", "daily gift claimed"};
    for (const std::string& state : states) {
        EXPECT_NE(std::find(result.journal.begin(), result.journal.end(), state), result.journal.end()) << state;
    }
    for (const auto& [where, graphics] : unthemed) ADD_FAILURE() << where << " falls back to pink:\n" << Lines(graphics);

    // What the data folder holds once the program has quit, read by a new process.
    driver.Quit();
    driver.Restart();
    StartupTesting::ResetAll();
    ForgetStoredDomains();
    const std::vector<std::string> problems = WholeSession::CheckSavedRecords(result);
    EXPECT_TRUE(problems.empty()) << Lines(problems) << Lines(result.journal);
}

}  // namespace
