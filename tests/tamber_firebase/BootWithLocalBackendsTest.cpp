// The program's boot on the test driver with the Linux product's back-ends (nothing installed by the test): the
// analytics service comes up in the early phase, the remote-config fetch fails at once offline so the launch scene
// goes on to the main menu, and what analytics sends lands in the bounded local log of the data folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <string>

#include "Engine/Core/Build.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Firebase/FirebaseSDK.h"
#include "Tamber/Firebase/LocalFirebase.h"
#include "_Game/Shell/Boot.h"
#include "tests/support/TestDriver.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace {

namespace Sdk = Kovrin::Tamber::Core;
using Kovrin::Tamber::Data::FirebaseSDK;
using Kovrin::Tamber::Data::LocalAnalyticsLog;

class BootWithLocalBackendsTest : public ::testing::Test {
protected:
    BootWithLocalBackendsTest() {
        ::setenv("LEXALINE_NTP_SERVERS", "", 1);
        ::setenv("LEXALINE_GEOLOCATION_URL", "", 1);
        StartupTesting::ResetAll();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~BootWithLocalBackendsTest() override { StartupTesting::ResetAll(); }

    std::filesystem::path LogPath() const {
        return std::filesystem::path(driver.DataDirectory()) / LocalAnalyticsLog::FILE_NAME;
    }
    std::string LogText() const {
        std::ifstream in(LogPath());
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    Engine::Testing::TestDriver driver;
    Engine::LogCapture log;
};

TEST_F(BootWithLocalBackendsTest, TheLaunchReachesTheMainMenuOfflineAndTheLocalLogHoldsTheSentEvents) {
    // A release build, with a log left by earlier runs that is already at its cap.
    Engine::BuildInfo::Current().isDevelopmentBuild = false;
    {
        std::ofstream old(LogPath());
        for (std::size_t i = 0; i < LocalAnalyticsLog::DEFAULT_CAPACITY / 100; ++i) {
            old << "old-" << std::setw(6) << std::setfill('0') << i << ' ' << std::string(88, 'o') << '\n';
        }
    }
    Lexaline::Shell::RegisterBoot(driver.GetPlayer());
    driver.Boot();

    EXPECT_EQ(FirebaseSDK::InitializationStatus(), true);
    const std::optional<bool> status = Sdk::RemoteConfigManager::FetchStatus;
    EXPECT_EQ(status, std::optional<bool>(false));
    // A new player stays on the home screen only until the first-run welcome opens level 1.
    bool reachedHome = false;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        driver.Step();
        reachedHome = reachedHome || Engine::SceneManager::GetActiveScene().name == "MainMenu";
    }
    EXPECT_FALSE(Sdk::Initializer::LoaderHoldRequired());
    EXPECT_TRUE(reachedHome);

    const std::string text = LogText();
    EXPECT_NE(text.find("key last_rc_fetch=Error"), std::string::npos);
    EXPECT_NE(text.find("event load_time dur="), std::string::npos);
    EXPECT_NE(text.find("event DeckTypeSelected"), std::string::npos);
    EXPECT_LE(std::filesystem::file_size(LogPath()), LocalAnalyticsLog::DEFAULT_CAPACITY);
    EXPECT_EQ(text.find("old-000000 "), std::string::npos);  // the oldest lines went first
    EXPECT_NE(text.find("old-00" + std::to_string(LocalAnalyticsLog::DEFAULT_CAPACITY / 100 - 1) + " "),
              std::string::npos);
}

}  // namespace
