#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Screen.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Tools/NativeData.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using namespace Kovrin::Tamber::Tools;
using Kovrin::Tamber::Core::ResourceData;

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

TEST_F(NativeDataTest, TheBackEndIsMadeAtTheFirstCallAndAnnouncedOnce) {
    EXPECT_FALSE(NativeData::HasInstance());
    NativeData::IsDarkModeOn();
    NativeData::ScreenSize();
    NativeData::PersistentDataPath();
    EXPECT_TRUE(NativeData::HasInstance());
    EXPECT_EQ(Count("Instance created: NativeDataPlaceholder"), 1u);
}

TEST_F(NativeDataTest, InitMuteCheckBeforeAnythingElseCreatesNothing) {
    NativeData::InitMuteCheck();
    EXPECT_FALSE(NativeData::HasInstance());
    EXPECT_EQ(Count("Instance created: NativeDataPlaceholder"), 0u);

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

}  // namespace
