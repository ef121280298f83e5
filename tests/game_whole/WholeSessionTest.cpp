// The whole session on the manual clock, headless, in this process, through pointer input only (the script of
// session/WholeSession.h): a new player from the first launch to the daily gift and the switches turned off; a restart
// on the same data folder; the switches still off and obeyed, turned on again; the round of the seven languages. The
// scenes in order and the saved records read back from the data folder after the program has quit; on the home screen
// and in level 2 every themed widget has a colour for every place of the place list.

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
        WholeSession::FeedbackLog::Uninstall();
        StartupTesting::ResetAll();
        Lexaline::Audio::EffectManager::ResetForTesting();
    }

    static Engine::Testing::TestDriver::Options Screen() {
        Engine::Testing::TestDriver::Options options;
        options.screenWidth = 540;
        options.screenHeight = 1170;
        return options;
    }

    void Boot() {
        WholeSession::FeedbackLog::Install();
        Lexaline::Shell::RegisterBoot(driver.GetPlayer());
        driver.Boot();
    }
    // As a new process on the same data folder would find it.
    void Restart() {
        driver.Quit();
        driver.Restart();
        StartupTesting::ResetAll();
        ForgetStoredDomains();
        Lexaline::Audio::EffectManager::ResetForTesting();
    }

    Engine::Testing::TestDriver driver{Screen()};
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST_F(WholeSessionTest, ANewPlayerPlaysTwoBootsFromTheFirstLaunchThroughTheSwitchesAndTheSevenLanguages) {
    Boot();
    DriverHost host(driver);
    WholeSession::Script first(host);
    std::map<std::string, std::vector<std::string>> unthemed;
    first.AtRest = [&](const std::string& where) {
        for (int place = 0; place <= WholeSession::LastPlace(); ++place) {
            const auto found = WholeSession::UnthemedGraphics(place);
            if (!found.empty()) unthemed[where + ", place " + std::to_string(place)] = found;
        }
    };
    WholeSession::Result result = first.RunFirstBoot();
    ASSERT_TRUE(result.ok) << result.failure << "\n" << Lines(result.journal);
    for (const auto& [where, graphics] : unthemed) ADD_FAILURE() << where << " falls back to pink:\n" << Lines(graphics);

    Restart();
    Boot();
    WholeSession::Script second(host, result);
    result = second.RunAfterRestart();
    ASSERT_TRUE(result.ok) << result.failure << "\n" << Lines(result.journal);

    // The language selector comes first only when the device's language and the player's country do not agree.
    const std::vector<std::string> states = {"welcome", "level 1", "win popup", "second-level prompt", "greeting",
                                             "start button", "level 2", "daily gift", "daily gift claimed",
                                             "switches off", "restart", "home after the restart", "silent while off",
                                             "switches on", "home in TR", "home in FR", "home in EN"};
    for (const std::string& state : states) {
        EXPECT_NE(std::find(result.journal.begin(), result.journal.end(), state), result.journal.end()) << state;
    }

    // What the data folder holds once the program has quit, read by a new process.
    Restart();
    const std::vector<std::string> problems = WholeSession::CheckSavedRecords(result);
    EXPECT_TRUE(problems.empty()) << Lines(problems) << Lines(result.languages) << Lines(result.journal);
}

}  // namespace
