#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Graphics/Texture.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Tools/DeviceClassifier.h"
#include "Tamber/Tools/NativePopup.h"
#include "Tamber/Tools/NativeServices.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using namespace Kovrin::Tamber::Tools;
using Internal::BaseNativePopup;

class DialogsTest : public Testing::SdkTest {
protected:
    std::vector<std::string> ran;
    NativeButton Button(const std::string& name) {
        return {name, [this, name] { ran.push_back(name); }};
    }
};

TEST_F(DialogsTest, EachPressRunsItsOwnButtonsAction) {
    struct Case {
        int buttons;
        MessageState press;
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {1, MessageState::Accepted, {"a"}},      {1, MessageState::Declined, {}},
        {2, MessageState::Accepted, {"a"}},      {2, MessageState::Declined, {"b"}},
        {2, MessageState::Remind, {}},           {3, MessageState::Accepted, {"a"}},
        {3, MessageState::Remind, {"b"}},        {3, MessageState::Declined, {"c"}},
        {3, static_cast<MessageState>(7), {}},
    };
    for (const Case& c : cases) {
        ran.clear();
        if (c.buttons == 1) BaseNativePopup::SetActionPackFor(Button("a"));
        if (c.buttons == 2) BaseNativePopup::SetActionPackFor(Button("a"), Button("b"));
        if (c.buttons == 3) BaseNativePopup::SetActionPackFor(Button("a"), Button("b"), Button("c"));
        BaseNativePopup::ReportResult(c.press);
        EXPECT_EQ(ran, c.ran) << c.buttons << " buttons, state " << static_cast<int>(c.press);
        // The pack is used up.
        BaseNativePopup::ReportResult(c.press);
        EXPECT_EQ(ran, c.ran);
    }
}

TEST_F(DialogsTest, NoPendingPackOrAnEmptyActionRunsNothingAndANewDialogTakesOver) {
    BaseNativePopup::ReportResult(MessageState::Accepted);
    BaseNativePopup::SetActionPackFor(NativeButton{"empty", {}});
    BaseNativePopup::ReportResult(MessageState::Accepted);
    BaseNativePopup::SetActionPackFor(Button("old"));
    BaseNativePopup::SetActionPackFor(Button("new"));
    BaseNativePopup::ReportResult(MessageState::Accepted);
    EXPECT_EQ(ran, std::vector<std::string>{"new"});
}

TEST_F(DialogsTest, TheFormPassesTheTrimmedTextToOkAndCancelRunsCancel) {
    std::vector<std::string> texts;
    const NativeFormButton ok{"OK", [&](const std::string& text) { texts.push_back("ok:" + text); }};
    const NativeFormButton cancel{"Cancel", [&](const std::string& text) { texts.push_back("cancel:" + text); }};
    BaseNativePopup::SetActionPackFor(ok, cancel);
    BaseNativePopup::ReportFormResult(MessageState::Accepted, "  my name \n");
    BaseNativePopup::SetActionPackFor(ok, cancel);
    BaseNativePopup::ReportFormResult(MessageState::Declined, "x");
    EXPECT_EQ(texts, (std::vector<std::string>{"ok:my name", "cancel:x"}));
}

TEST_F(DialogsTest, AThrowingActionIsReportedAndTheDialogLayerGoesOn) {
    BaseNativePopup::SetActionPackFor(NativeButton{"boom", [] { throw std::runtime_error("boom"); }});
    EXPECT_NO_THROW(BaseNativePopup::ReportResult(MessageState::Accepted));
    EXPECT_TRUE(log.Contains("method is broken"));
}

TEST_F(DialogsTest, ThePlaceholderOnlyLogs) {
    NativePopup::Prompt("T", "D", Button("a"));
    NativePopup::Prompt("T", "D", Button("a"), Button("b"), Button("c"));
    NativePopup::Prompt("T", "D", "here", "https://example.invalid", Button("a"));
    BaseNativePopup::ReportResult(MessageState::Accepted);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(log.Contains("Native popup is not supported on this platform"));
}

// A platform dialog that records the image file it was shown and optionally fails.
class RecordingPopup : public Internal::NativePopupPlaceholder {
public:
    bool fail = false;
    std::string shownPath;
    bool existedWhileShown = false;
    using NativePopupPlaceholder::ShowWithImage;
    void ShowWithImage(const std::string&, const std::string&, const std::string& imagePath,
                       const NativeButton&) override {
        shownPath = imagePath;
        existedWhileShown = std::filesystem::file_size(imagePath) > 0;
        if (fail) throw std::runtime_error("dialog failed");
    }
};

TEST_F(DialogsTest, AnImageDialogLeavesNoTemporaryFile) {
    auto image = std::make_shared<Engine::Texture2D>(4, 4);
    for (const bool fail : {false, true}) {
        auto popup = std::make_shared<RecordingPopup>();
        popup->fail = fail;
        NativePopup::SetInstanceForTesting(popup);
        if (fail) {
            EXPECT_THROW(NativePopup::PromptWithImage("T", "D", image, NativeButton{"OK", {}}), std::runtime_error);
        } else {
            NativePopup::PromptWithImage("T", "D", image, NativeButton{"OK", {}});
        }
        EXPECT_EQ(popup->shownPath,
                  (std::filesystem::path(driver.DataDirectory()) / "temp_popup_image.png").string());
        EXPECT_TRUE(popup->existedWhileShown);
        EXPECT_FALSE(std::filesystem::exists(popup->shownPath)) << (fail ? "after a failing dialog" : "");
    }
}

TEST_F(DialogsTest, TheGalleryWritesPlainNamesOnlyUnderItsFolder) {
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(NativeGallery::SaveImageToGallery(bytes, 1, "shot.png").has_value());
    const auto folder = std::filesystem::path(driver.DataDirectory()) / "TamberImages";
    EXPECT_EQ(std::filesystem::file_size(folder / "shot.png"), 3u);
    for (const char* name : {"", ".", "..", "../escape.png", "a/b.png", "a\\b.png", "line\nbreak"}) {
        EXPECT_FALSE(NativeGallery::SaveImageToGallery(bytes, 3, name).has_value());
        EXPECT_FALSE(Internal::NativeGalleryPlaceholder::IsPlainFileName(name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(driver.DataDirectory()) / "escape.png"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

// A classifier whose score a test sets, counting how often it is computed.
class ScriptedClassifier : public Internal::BaseDeviceClassifier {
public:
    double value = 60;
    int computed = 0;
    double CalculateScoreInternal() override {
        ++computed;
        return value;
    }
    DeviceClass GetDeviceClass() override {
        return DeviceClassificationConfig::ClassOf(Score(), DeviceClassificationConfig::Current().androidConfig.tierThresholds);
    }
};

TEST_F(DialogsTest, TheScoreIsKeptAndTheThresholdsAreReadAtEveryUse) {
    using Kovrin::Tamber::Core::RemoteConfigManager;
    auto classifier = std::make_shared<ScriptedClassifier>();
    DeviceClassifier::SetInstanceForTesting(classifier);
    EXPECT_EQ(DeviceClassifier::GetDeviceType(), DeviceClass::Tier2);  // 60 between 50 and 75
    classifier->value = 90;
    EXPECT_EQ(DeviceClassifier::Score(), 60);
    RemoteConfigManager::Values[DeviceClassificationConfig::RemoteKey] =
        R"({"androidConfig": {"tier_thresholds": [20, 55]}})";
    EXPECT_EQ(DeviceClassifier::GetDeviceType(), DeviceClass::Tier1);
    RemoteConfigManager::Values[DeviceClassificationConfig::RemoteKey] = "not json";
    EXPECT_EQ(DeviceClassifier::GetDeviceType(), DeviceClass::Tier2);
    EXPECT_EQ(classifier->computed, 1);
    RemoteConfigManager::Values.clear();

    for (const auto& [score, expected] : std::vector<std::pair<double, DeviceClass>>{
             {49.9, DeviceClass::Tier3}, {50, DeviceClass::Tier2}, {74.9, DeviceClass::Tier2}, {75, DeviceClass::Tier1}}) {
        EXPECT_EQ(DeviceClassificationConfig::ClassOf(score, {50, 75}), expected) << score;
    }
}

TEST_F(DialogsTest, ThePlaceholderClassifierScoresMinusOneAndIsUnknown) {
    EXPECT_EQ(DeviceClassifier::Score(), -1);
    EXPECT_EQ(DeviceClassifier::GetDeviceType(), DeviceClass::Unknown);
}

TEST_F(DialogsTest, RatingLogsAndCallsBackFalseAndGameServicesSucceedEveryTimeOnThePlaceholder) {
    std::vector<bool> answers;
    InAppRating::Request([&](bool succeeded) { answers.push_back(succeeded); });
    InAppRating::Request();  // no callback: nothing to call
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("Requested to show in-app rating."));

    std::vector<GameCenterAuthResult> results;
    GameCenterManager::Authenticate([&](GameCenterAuthResult r) { results.push_back(r); });
    GameCenterManager::Authenticate([&](GameCenterAuthResult r) { results.push_back(r); });
    GameCenterManager::Authenticate({});
    EXPECT_EQ(results, (std::vector<GameCenterAuthResult>{GameCenterAuthResult::Success, GameCenterAuthResult::Success}));
    EXPECT_FALSE(GameCenterManager::IsAuthenticated());
}

class SignedInGameCenter : public Internal::GameCenterManagerPlaceholder {
public:
    bool IsAuthenticated() override { return true; }
};
class FailingGameCenter : public Internal::GameCenterManagerPlaceholder {
public:
    void AuthenticateInternal(std::function<void()>, std::function<void()> fail) override { fail(); }
};

TEST_F(DialogsTest, SignInAnswersByTheBackEndsState) {
    std::vector<GameCenterAuthResult> results;
    const auto record = [&](GameCenterAuthResult r) { results.push_back(r); };
    GameCenterManager::SetInstanceForTesting(std::make_shared<SignedInGameCenter>());
    GameCenterManager::Authenticate(record);
    GameCenterManager::SetInstanceForTesting(std::make_shared<FailingGameCenter>());
    GameCenterManager::Authenticate(record);
    EXPECT_EQ(results,
              (std::vector<GameCenterAuthResult>{GameCenterAuthResult::AlreadyAuthenticated, GameCenterAuthResult::Fail}));
}

}  // namespace
