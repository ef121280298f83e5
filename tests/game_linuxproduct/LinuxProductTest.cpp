// The game booted as the Linux executable boots it, with the Android module linked in: every platform service is the
// Linux or placeholder one (the platform word is not "Android"), the mediation adapters run on the placeholder
// interpreters unless the simulated SDKs are asked for, the FAQ stays off with the build's empty help-centre
// settings, and a support request composes the mail at once: recorded and logged headless, handed to the desktop's
// opener in the window.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Core/Build.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Android/AssemblyLocatorAndroid.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/HelpCenter/HelpCenter.h"
#include "Tamber/HelpCenter/MailSender.h"
#include "Tamber/Mediation/MediationModules.h"
#include "Tamber/Tools/NativeServices.h"
#include "Tamber/Tools/PreciseLocale.h"
#include "_Game/Shell/Boot.h"
#include "tests/support/TestDriver.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace {

namespace fs = std::filesystem;
using Kovrin::Tamber::Core::Internal::AssemblyLocatorAndroid;
using Kovrin::Tamber::Core::Internal::ReflectionHelper;
using Kovrin::Tamber::Monetization::Mediation::MediationModules;
using Kovrin::Tamber::Support::HelpCenter;
using Kovrin::Tamber::Support::MailLinkOpener;

constexpr const char* MaxPlaceholderLine = "Instance created: MaxInterpreterPlaceholder";

class LinuxProductTest : public ::testing::Test {
protected:
    LinuxProductTest() {
        ::setenv("LEXALINE_NTP_SERVERS", "", 1);
        ::setenv("LEXALINE_GEOLOCATION_URL", "", 1);
        StartupTesting::ResetAll();
        Engine::BuildInfo::Current().platform = Engine::RuntimePlatform::LinuxPlayer;
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~LinuxProductTest() override {
        MediationModules::SimulatedSdks = false;
        MailLinkOpener::UseDesktopOpener = false;
        StartupTesting::ResetAll();
    }

    // Boots as the executable does and runs until the home screen is up.
    void BootToMainMenu() {
        Lexaline::Shell::RegisterBoot(driver.GetPlayer());
        driver.Boot();
        for (int frame = 0; frame < 6 * 60 && Engine::SceneManager::GetActiveScene().name != "MainMenu"; ++frame) {
            driver.Step();
        }
        ASSERT_EQ(Engine::SceneManager::GetActiveScene().name, "MainMenu");
    }

    int LogCount(const std::string& fragment) const { return StartupTesting::CountLines(log, fragment); }

    Engine::Testing::TestDriver driver;
    Engine::LogCapture log;
};

TEST_F(LinuxProductTest, NoAndroidServiceIsChosenAndTheServicesAnswerSafely) {
    // As the development executable runs, whose log keeps the SDK's information lines.
    Engine::BuildInfo::Current().isDevelopmentBuild = true;
    BootToMainMenu();
    ASSERT_NE(Engine::TypeRegistry::Instance().FindByName(AssemblyLocatorAndroid::ClassName), nullptr)
        << "the Android locator is linked, so only the platform word keeps it out";
    EXPECT_NE(ReflectionHelper::PlatformSuffix(), "Android");
    const auto& locator = ReflectionHelper::AssemblyLocator();
    EXPECT_NE(Engine::RuntimeTypeOf(locator).FullName(), AssemblyLocatorAndroid::ClassName);
    ASSERT_FALSE(locator.serviceTypes.empty());
    for (const auto& [contract, implementation] : locator.serviceTypes) {
        EXPECT_EQ(implementation->FullName().find("Android"), std::string::npos)
            << contract->FullName() << " -> " << implementation->FullName();
    }

    // The placeholders answer without acting.
    std::vector<bool> rated;
    Kovrin::Tamber::Tools::InAppRating::Request([&rated](bool ran) { rated.push_back(ran); });
    EXPECT_EQ(rated, std::vector<bool>{false});
    EXPECT_FALSE(Kovrin::Tamber::Tools::PreciseLocale::GetRegion().empty());

    // Ads: the placeholder interpreters, which report no ad ready.
    EXPECT_GE(LogCount(MaxPlaceholderLine), 1);

    // The FAQ is off with the build's empty settings; a support request composes the mail at once, recorded and
    // logged, and no desktop opener is started headless.
    EXPECT_FALSE(HelpCenter::IsFAQActive());
    MailLinkOpener::Opened.clear();
    HelpCenter::GetSupport("headless request", std::nullopt);
    driver.Step();
    EXPECT_FALSE(HelpCenter::IsFAQActive());
    ASSERT_EQ(MailLinkOpener::Opened.size(), 1u);
    EXPECT_EQ(MailLinkOpener::Opened[0].rfind("mailto:", 0), 0u);
    EXPECT_EQ(LogCount("Opening the support mail"), 1);
    EXPECT_EQ(LogCount("The desktop could not open the mail"), 0);
}

TEST_F(LinuxProductTest, TheSimulatedAdsOptionReplacesThePlaceholderInterpreters) {
    MediationModules::SimulatedSdks = true;
    BootToMainMenu();
    EXPECT_EQ(LogCount(MaxPlaceholderLine), 0);
}

// A stand-in for the desktop's opener on PATH that writes the address it was given into a pipe the test reads: the
// test waits for the opener itself, not for time.
TEST_F(LinuxProductTest, InTheWindowTheSupportMailGoesToTheDesktopOpener) {
    Engine::Testing::TempDir dir;
    const fs::path pipe = dir.Path() / "opened";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path opener = dir.Path() / "xdg-open";
    {
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << pipe.string() << "'\n";
    }
    fs::permissions(opener, fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.Path().string() + ":" + savedPath).c_str(), 1);

    BootToMainMenu();
    MailLinkOpener::UseDesktopOpener = true;
    MailLinkOpener::Opened.clear();
    HelpCenter::GetSupport("window request", std::nullopt);
    ::setenv("PATH", savedPath.c_str(), 1);
    ASSERT_EQ(MailLinkOpener::Opened.size(), 1u);

    // Opened without waiting; each read waits for the opener's data or its end (bounded, so that an opener that was
    // never started fails the test instead of hanging it).
    const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    std::string received;
    char buffer[4096];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 30000) <= 0) break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            received.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EAGAIN) {
            break;
        }
    }
    ::close(fd);
    EXPECT_EQ(received, MailLinkOpener::Opened[0]);
    EXPECT_EQ(LogCount("The desktop could not open the mail"), 0);
}

}  // namespace
