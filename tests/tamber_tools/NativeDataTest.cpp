#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Screen.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Tools/NativeData.h"
#include "tests/support/TestDriver.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using namespace Kovrin::Tamber::Tools;
using Kovrin::Tamber::Core::ResourceData;
namespace fs = std::filesystem;

class NativeDataTest : public Testing::SdkTest {
protected:
    std::size_t Count(const std::string& text) {
        const auto lines = log.AllTexts();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
    }
};

// A back-end whose answers a test sets, counting the questions it is asked.
class ScriptedNativeData : public Internal::NativeDataPlaceholder {
public:
    std::vector<std::string> versions;
    int versionAsks = 0;
    int tabletAsks = 0;
    int muteChecks = 0;
    std::string GetVersionCode() override {
        const std::string answer = versionAsks < static_cast<int>(versions.size()) ? versions[versionAsks] : "9";
        ++versionAsks;
        return answer;
    }
    std::string tcString;
    std::string GetTCString() override { return tcString; }
    bool GetIsTablet() override {
        ++tabletAsks;
        return tabletAsks == 1;
    }
    void InitMuteCheck() override { ++muteChecks; }
};

// The Linux product's locator names the Linux back-end.
TEST_F(NativeDataTest, TheBackEndIsMadeAtTheFirstCallAndAnnouncedOnce) {
    EXPECT_FALSE(NativeData::HasInstance());
    NativeData::IsDarkModeOn();
    NativeData::ScreenSize();
    NativeData::PersistentDataPath();
    EXPECT_TRUE(NativeData::HasInstance());
    EXPECT_EQ(Count("Instance created: NativeDataLinux"), 1u);
}

TEST_F(NativeDataTest, InitMuteCheckBeforeAnythingElseCreatesNothing) {
    NativeData::InitMuteCheck();
    EXPECT_FALSE(NativeData::HasInstance());
    EXPECT_EQ(Count("Instance created: NativeDataLinux"), 0u);

    auto scripted = std::make_shared<ScriptedNativeData>();
    NativeData::SetInstanceForTesting(scripted);
    NativeData::InitMuteCheck();
    EXPECT_EQ(scripted->muteChecks, 1);
}

TEST_F(NativeDataTest, AnEmptyTextIsAskedAgainAndAValueIsKept) {
    auto scripted = std::make_shared<ScriptedNativeData>();
    scripted->versions = {"", "42", "43"};
    NativeData::SetInstanceForTesting(scripted);
    EXPECT_EQ(NativeData::VersionCode(), "");
    EXPECT_EQ(NativeData::VersionCode(), "42");
    EXPECT_EQ(NativeData::VersionCode(), "42");
    EXPECT_EQ(scripted->versionAsks, 2);
}

TEST_F(NativeDataTest, TheConsentStringIsReadAgainAtEveryCall) {
    auto scripted = std::make_shared<ScriptedNativeData>();
    scripted->tcString = "CPold";
    NativeData::SetInstanceForTesting(scripted);
    EXPECT_EQ(NativeData::TCString(), "CPold");
    scripted->tcString = "CPnew";
    EXPECT_EQ(NativeData::TCString(), "CPnew");
}

TEST_F(NativeDataTest, TheTabletFlagIsAskedOnce) {
    auto scripted = std::make_shared<ScriptedNativeData>();
    NativeData::SetInstanceForTesting(scripted);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(NativeData::IsTablet());
    EXPECT_EQ(scripted->tabletAsks, 1);
}

TEST_F(NativeDataTest, ThePlaceholderAnswers) {
    NativeData::SetInstanceForTesting(std::make_shared<Internal::NativeDataPlaceholder>());
    Engine::Screen::SetSafeArea(Engine::Rect{0, 40, 1080, 1800});
    EXPECT_EQ(NativeData::StoreURL(), "market://details?id=" + Engine::Application::Identifier());
    EXPECT_EQ(NativeData::PersistentDataPath(), driver.DataDirectory());
    EXPECT_EQ(NativeData::VersionCode(), Engine::Application::Version());
    EXPECT_EQ(NativeData::FontSize(), -1);
    EXPECT_EQ(NativeData::DisplaySize(), -1);
    EXPECT_EQ(NativeData::TCString(), "");
    EXPECT_EQ(NativeData::InstallerPackageName(), "");
    EXPECT_FALSE(NativeData::IntentData().has_value());
    EXPECT_FALSE(NativeData::IsTablet() || NativeData::IsRunningOnMac() || NativeData::IsDarkModeOn() ||
                 NativeData::IsMusicPlaying() || NativeData::IsMuted());
    for (const float size : {NativeData::PrefsFileSize(), NativeData::AllPrefsFileSize(), NativeData::AppSize(),
                             NativeData::DataSize(), NativeData::CacheSize(), NativeData::SubstitutePrefsFileSize()}) {
        EXPECT_EQ(size, 0.0f);
    }
    EXPECT_EQ(NativeData::PrefsCount() + NativeData::SubstitutePrefsCount() + NativeData::SoundLevel(), 0);
    EXPECT_EQ(NativeData::SafeArea(), (Engine::Rect{0, 40, 1080, 1800}));
    EXPECT_EQ(NativeData::ScreenSize(), (ScreenSize{1080, 1920}));
}

TEST_F(NativeDataTest, TheInstallSourceIsTheBuildStoreAndTheSettingsRecordAsksIt) {
    for (const Store store : {Store::Unknown, Store::PlayStore, Store::Huawei}) {
        auto resources = std::make_shared<ResourceData>();
        resources->BuildStore = store;
        ResourceData::SetInstance(resources);
        EXPECT_EQ(NativeData::InstallSource(), store);
    }
    // A build naming no store asks the device data, whose platform here knows none either.
    auto unknown = std::make_shared<ResourceData>();
    ResourceData::SetInstance(unknown);
    EXPECT_EQ(ResourceData::GetStore(), Store::Unknown);
    ResourceData::SetInstance(nullptr);
}

TEST_F(NativeDataTest, TheUpdateCheckAnswersFalseAtOnceAndAnEmptyCallbackIsSkipped) {
    std::vector<bool> answers;
    NativeData::GetIsUpdateAvailableAsync([&](bool available) { answers.push_back(available); });
    NativeData::GetIsUpdateAvailableAsync({});
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// The Linux back-end's storage facts, over a data folder the test fills.
class LinuxNativeDataTest : public NativeDataTest {
protected:
    LinuxNativeDataTest() { NativeData::SetInstanceForTesting(std::make_shared<Internal::NativeDataLinux>()); }
    fs::path Data() const { return driver.DataDirectory(); }
    static void Write(const fs::path& file, std::size_t bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << std::string(bytes, 'x');
    }
    std::size_t Errors() const {
        const auto lines = log.AllTexts();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("TAMBER/DATA") != std::string::npos;
        }));
    }
};

TEST_F(LinuxNativeDataTest, BeforeAnythingIsSavedThePreferenceFilesCountNothingAndNothingFails) {
    fs::remove(Data() / Engine::PrefsStore::FileName);
    EXPECT_EQ(NativeData::PrefsFileSize(), 0.0f);
    EXPECT_EQ(NativeData::AllPrefsFileSize(), 0.0f);
    EXPECT_EQ(Errors(), 0u);
    // The placeholder's answers stay where Linux has nothing of its own.
    EXPECT_EQ(NativeData::CacheSize() + NativeData::SubstitutePrefsFileSize(), 0.0f);
    EXPECT_EQ(NativeData::FontSize(), -1);
}

TEST_F(LinuxNativeDataTest, TheSizesAreTheFilesOnDiskAndTheCountTheStoresEntries) {
    Engine::PlayerPrefs::SetInt("a", 1);
    Engine::PlayerPrefs::SetString("b", "two");
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    const fs::path prefs = Data() / Engine::PrefsStore::FileName;
    const auto prefsBytes = static_cast<float>(fs::file_size(prefs));
    Write(Data() / "prefs.json.corrupted", 30);
    Write(Data() / "prefsold.json", 7);  // not a companion of the preference file
    Write(Data() / "Domains/one/payload", 1000);
    Write(Data() / "Domains/two", 24);
    // A link is not followed: the file it names lies outside the data folder.
    Engine::Testing::TempDir outside;
    Write(outside.Path() / "big", 100000);
    fs::create_symlink(outside.Path() / "big", Data() / "link");
    fs::create_directory_symlink(outside.Path(), Data() / "folder-link");

    std::uintmax_t expectedData = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Data())) {
        if (entry.is_regular_file() && !entry.is_symlink()) expectedData += entry.file_size();
    }
    EXPECT_GE(expectedData, 1000u + 24 + 30 + 7);
    EXPECT_EQ(NativeData::PrefsFileSize(), prefsBytes);
    EXPECT_GT(prefsBytes, 0.0f);
    EXPECT_EQ(NativeData::AllPrefsFileSize(), prefsBytes + 30);
    EXPECT_EQ(NativeData::PrefsCount(), static_cast<int>(Engine::PlayerPrefs::Store().Keys().size()));
    EXPECT_GE(NativeData::PrefsCount(), 2);
    EXPECT_EQ(NativeData::DataSize(), static_cast<float>(expectedData));
    // The program's own file at least.
    EXPECT_GE(NativeData::AppSize(), static_cast<float>(fs::file_size("/proc/self/exe")));
    EXPECT_EQ(Errors(), 0u);
}

// The free space and the memory are the system's own figures, in bytes: checked against the file system's space
// query and the kernel's memory table; without a data folder the free space is 0 with an error line.
TEST_F(LinuxNativeDataTest, FreeSpaceAndMemoryAreTheSystemsFiguresInBytes) {
    const double available = static_cast<double>(fs::space(Data()).available);
    EXPECT_NEAR(NativeData::FreeDiskSpace(), available, available * 0.01 + 1e6);
    double totalKb = 0;
    std::ifstream table("/proc/meminfo");
    for (std::string name; table >> name;) {
        if (name == "MemTotal:") {
            table >> totalKb;
            break;
        }
        std::getline(table, name);
    }
    ASSERT_GT(totalKb, 0);
    EXPECT_NEAR(NativeData::MemorySize(), totalKb * 1024, totalKb * 1024 * 0.001);
    EXPECT_EQ(Errors(), 0u);

    const fs::path kept = Data().string() + ".kept";
    fs::rename(Data(), kept);
    EXPECT_EQ(NativeData::FreeDiskSpace(), 0.0f);
    fs::rename(kept, Data());
    EXPECT_EQ(Errors(), 1u);
}

TEST_F(LinuxNativeDataTest, AFolderThatCannotBeReadCountsNothingWithAnErrorLine) {
    EXPECT_EQ(Internal::NativeDataLinux::FolderBytes((Data() / "missing").string()), std::nullopt);
    Write(Data() / "file", 5);
    EXPECT_EQ(Internal::NativeDataLinux::FolderBytes((Data() / "file").string()), std::nullopt);
    EXPECT_EQ(Internal::NativeDataLinux::FolderBytes(Data().string()).value_or(0) >= 5, true);
    // A preference file that is no regular file cannot be measured.
    fs::remove(Data() / Engine::PrefsStore::FileName);
    fs::create_directory(Data() / Engine::PrefsStore::FileName);
    EXPECT_EQ(NativeData::PrefsFileSize(), 0.0f);
    EXPECT_EQ(Errors(), 1u);
}

}  // namespace
