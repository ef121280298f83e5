// Tracking authorisation and the tracking re-ask: the Android/Linux path (advertising id and hold at once), the
// prompt path of a fake platform with and without pre-prompt templates, guarded status listeners, the re-ask's
// remote limits, its buttons and the return from the system settings, and the pre-prompt layout's spacing.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Ads/AdCallbacks.h"
#include "Tamber/Privacy/NativeConsentBeggar.h"
#include "Tamber/Privacy/PreATTPopups.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Tools/Localization.h"
#include "Tamber/Tools/NativePopup.h"
#include "Tamber/UserData/UserData.h"
#include "tests/tamber_privacy/PrivacyFixture.h"

namespace {

using namespace Kovrin::Tamber::Privacy;
using Kovrin::Tamber::Monetization::AdCallbacks;
using Kovrin::Tamber::Core::AppPauseTracker;
using Kovrin::Tamber::Core::PauseReason;
using Kovrin::Tamber::Tools::NativeConsentBeggar;
using PrivacyTesting::PrivacyTest;

// A platform with a system prompt whose answer the test gives.
class PromptPlatform : public Internal::BaseNativeConsent {
public:
    AuthorizationStatus GetAuthorizationStatus() override { return status; }
    bool FlowCompleted() override { return false; }
    // Answers within the call, so tests can check the stored id without stepping a frame.
    void GetAdIdAsync(AdIdCallback callback) override { callback("ABCDEF-123456", true, ""); }
    bool PromptRequired() override { return true; }
    // Keeps the callback without calling it: the prompt counts as open until the test calls
    // Answer.
    void NativeConsentOptIn(StatusCallback callback) override {
        ++prompts;
        pending = std::move(callback);
    }
    bool IsPopupShownBefore() override { return shownBefore; }
    void OpenSettings() override { ++settingsOpened; }

    // The status is updated before the callback runs, so a listener that asks the platform again
    // sees the same answer it was given. Without a pending prompt only the status changes.
    void Answer(AuthorizationStatus answer) {
        status = answer;
        if (StatusCallback callback = std::move(pending)) callback(answer);
    }

    AuthorizationStatus status = AuthorizationStatus::NotDetermined;
    bool shownBefore = true;
    int prompts = 0;
    int settingsOpened = 0;
    StatusCallback pending;
};

// Stands in for the dialog that asks the user to enable tracking. It keeps both button actions, so
// a test presses a button by calling goToSettings or askLater; each new dialog replaces the
// actions of the last.
class RecordingBeggar : public Internal::BaseNativeConsentBeggar {
public:
    void ShowEnableTrackingPopup(const std::string& title, const std::string&, std::function<void()> positive,
                                 std::function<void()> negative) override {
        ++shown;
        lastTitle = title;
        goToSettings = std::move(positive);
        askLater = std::move(negative);
    }
    int shown = 0;
    std::string lastTitle;
    std::function<void()> goToSettings;
    std::function<void()> askLater;
};

class TrackingTest : public PrivacyTest {
protected:
    // Has to run before Init, which already talks to the platform. The manager shares ownership of
    // the platform, which keeps the returned reference valid after the local pointer is gone.
    PromptPlatform& UsePromptPlatform() {
        auto platform = std::make_shared<PromptPlatform>();
        NativeConsentManager::SetInstanceForTesting(platform);
        return *platform;
    }
};

// On a platform that needs no prompt, Init fetches the id and starts the loading process within
// the call. No status change is reported, as nobody was asked.
TEST_F(TrackingTest, WithoutAPromptTheAdIdIsFetchedAndTheHoldStartsAtOnce) {
    Engine::PlayerPrefs::SetString(PrivacyManager::LAST_IDFA_KEY, "kept");
    NativeConsentManager::Init();
    EXPECT_EQ(PrivacyManager::GetIDFA(), "default");
    // The key is spelled out here, so changing the stored name, which would lose the ids of
    // existing installs, makes this test fail.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("DUZ.LastIDFA"), "default");
    EXPECT_EQ(Count("Loading process started"), 1);
    EXPECT_EQ(events.Count("att_status_changed"), 0);
    EXPECT_FALSE(NativeConsentManager::LoaderHoldRequired());
    EXPECT_EQ(NativeConsentManager::GetAuthorizationStatus(), AuthorizationStatus::Authorized);
}

// An empty id never overwrites a stored one, whatever the reason for it. The log shows only the
// start of an id: "ABCD" appears, the full text does not.
TEST_F(TrackingTest, AnEmptyAnswerKeepsTheStoredIdAndTheLogShowsFourCharacters) {
    Engine::PlayerPrefs::SetString(PrivacyManager::LAST_IDFA_KEY, "kept");
    NativeConsentManager::HandleAdvertisingIdentifierCallback("", false, "limited");
    EXPECT_EQ(PrivacyManager::GetIDFA(), "kept");
    NativeConsentManager::HandleAdvertisingIdentifierCallback("ABCDEF-123456", true, "");
    EXPECT_EQ(PrivacyManager::GetIDFA(), "ABCDEF-123456");
    EXPECT_EQ(Count("ABCDEF-123456"), 0);
    EXPECT_EQ(Count("Advertising ID fetch: advertisingId: \"ABCD"), 1);
    EXPECT_EQ(Count("| trackingEnabled: False | errorMsg: \"limited\""), 1);
}

// The loading process and the id fetch both hang on the answer to the prompt, not on a positive
// answer: after Denied the id is still fetched and loading starts.
TEST_F(TrackingTest, PromptPlatformHoldsUntilTheAnswerThenFetchesAndStarts) {
    PromptPlatform& platform = UsePromptPlatform();
    NativeConsentManager::Init();  // no pre-prompt wanted: the system prompt at once
    EXPECT_EQ(platform.prompts, 1);
    EXPECT_TRUE(NativeConsentManager::LoaderHoldRequired());
    EXPECT_TRUE(PrivacyManager::LoaderHoldRequired());
    EXPECT_EQ(Count("Loading process started"), 0);
    platform.Answer(AuthorizationStatus::Denied);
    ASSERT_EQ(events.Count("att_status_changed"), 1);
    EXPECT_EQ(events.Find("att_status_changed")->Param("status"), "Denied");
    EXPECT_EQ(PrivacyManager::GetIDFA(), "ABCDEF-123456");
    EXPECT_EQ(Count("Loading process started"), 1);
    EXPECT_FALSE(PrivacyManager::LoaderHoldRequired());  // denied tracking never holds
}

TEST_F(TrackingTest, EmptyTemplateListRequestsTheSystemPromptDirectly) {
    PromptPlatform& platform = UsePromptPlatform();
    // The flag alone is not enough for a pre-prompt. With no template to show, waiting for one
    // would hold the start for good, so the system prompt is requested directly.
    Kovrin::Tamber::Core::DeveloperData::Require().PreATTPopupActive = true;  // both template lists empty
    NativeConsentManager::Init();
    EXPECT_EQ(platform.prompts, 1);
    platform.Answer(AuthorizationStatus::Authorized);
    EXPECT_EQ(Count("Loading process started"), 1);
    EXPECT_EQ(PrivacyManager::GetIDFA(), "ABCDEF-123456");
}

// A pre-prompt without any interface passes control on at once, so the system prompt is already
// open when Init returns. It is still logged like a visible one.
TEST_F(TrackingTest, EmptyPrePromptRunsThePromptAtOnceAndIsLoggedByName) {
    Engine::Resources::RegisterTemplate("EmptyPreATT", [](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create("EmptyPreATT", parent);
        object->AddComponent<PreATTEmptyPopup>();
        return object;
    });
    PromptPlatform& platform = UsePromptPlatform();
    Kovrin::Tamber::Core::DeveloperData::Require().PreATTPopupActive = true;
    Kovrin::Tamber::Core::ResourceData::Require().PreATTPopups = {{"EmptyPreATT"}};
    NativeConsentManager::Init();
    EXPECT_EQ(platform.prompts, 1);
    ASSERT_EQ(events.Count("pre_att_shown"), 1);
    EXPECT_EQ(events.Find("pre_att_shown")->Param("popupId"), "EmptyPreATT");
    platform.Answer(AuthorizationStatus::Authorized);
    // The answer carries the name of the pre-prompt shown before it, which ties each answer to its
    // template.
    EXPECT_EQ(events.Find("att_status_changed")->Param("popupId"), "EmptyPreATT");
}

// Here the template comes from the custom list in DeveloperData. The system prompt must wait for
// the button, however many frames pass.
TEST_F(TrackingTest, DefaultPrePromptWaitsForContinueAndRemovesItself) {
    Engine::Resources::RegisterTemplate("ButtonPreATT", [](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create("ButtonPreATT", parent);
        auto* popup = object->AddComponent<DefaultATTPopup>();
        popup->_continueButton = Engine::GameObject::Create("Continue", object)->AddComponent<Engine::Button>();
        return object;
    });
    PromptPlatform& platform = UsePromptPlatform();
    Kovrin::Tamber::Core::DeveloperData::Require().PreATTPopupActive = true;
    Kovrin::Tamber::Core::DeveloperData::Require().CustomPreATTPopups = {{"ButtonPreATT"}};
    NativeConsentManager::Init();
    driver.Step();
    EXPECT_EQ(platform.prompts, 0);
    Engine::GameObject* popup = Engine::GameObject::Find("ButtonPreATT");
    ASSERT_NE(popup, nullptr);
    popup->GetComponent<DefaultATTPopup>()->_continueButton->Press();
    EXPECT_EQ(platform.prompts, 1);
    // The popup leaves the scene with the frame after the press, so the lookup comes only after a
    // step.
    driver.Step();
    EXPECT_EQ(Engine::GameObject::Find("ButtonPreATT"), nullptr);
}

// The failing listener is added before Init and therefore runs first. If its exception got
// through, neither the id fetch nor the start of loading would happen and the hold would never
// end.
TEST_F(TrackingTest, AFailingStatusListenerDoesNotStopTheOthers) {
    PromptPlatform& platform = UsePromptPlatform();
    NativeConsentManager::AddAuthorizationStatusChangedListener(
        Engine::Callback<void(AuthorizationStatus)>::Lambda([](AuthorizationStatus) { throw std::runtime_error("x"); }));
    NativeConsentManager::Init();  // its two listeners come after the failing one
    platform.Answer(AuthorizationStatus::Authorized);
    EXPECT_EQ(Count("Loading process started"), 1);
    EXPECT_EQ(PrivacyManager::GetIDFA(), "ABCDEF-123456");
}

// The platform dialog, recording the prompt with a link.
class RecordingDialog : public Kovrin::Tamber::Tools::Internal::NativePopupPlaceholder {
public:
    void ShowWithLink(const std::string& t, const std::string& d, const std::string& link, const std::string& url,
                      const Kovrin::Tamber::Tools::NativeButton& button) override {
        title = t;
        description = d;
        linkLabel = link;
        linkUrl = url;
        // The parameter hides the member of the same name, hence this->.
        this->button = button;
    }
    std::string title, description, linkLabel, linkUrl;
    Kovrin::Tamber::Tools::NativeButton button;
};

// Traces the text from table to dialog: the part between the # marks becomes the link label and
// the marks disappear from the title, %@ in the title becomes the product name, and %@ in the
// description becomes the button label. "CONTINUE" from the table is shown as "Continue".
TEST_F(TrackingTest, NativePrePromptShowsTheLinkedPolicyDialogAFrameLater) {
    using Kovrin::Tamber::Tools::Language;
    using Kovrin::Tamber::Tools::Localization;
    Kovrin::Tamber::Tools::Internal::InternalLocalization::SetTables(Localization::Tables{
        {Language::English,
         {{"AcceptPrivacyPolicyToPlay", "Accept the #Privacy Policy# of %@ to play"},
          {"ConsentContinue", "CONTINUE"},
          {"PressToStartUsingApp", "Press %@ to start"}}}});
    Engine::BuildInfo::Current().productName = "Lexaline";
    auto dialog = std::make_shared<RecordingDialog>();
    Kovrin::Tamber::Tools::NativePopup::SetInstanceForTesting(dialog);
    Engine::GameObject* object = Engine::GameObject::Create("NativePreATT");
    auto* popup = object->AddComponent<PreATTNativePopup>();
    int continued = 0;
    popup->SetPopupCallback([&continued] { ++continued; });
    // The first frame must still show nothing; the dialog comes with the second.
    driver.Step();
    EXPECT_TRUE(dialog->title.empty());  // one frame after it became active
    driver.Step();
    EXPECT_EQ(dialog->title, "Accept the Privacy Policy of Lexaline to play");
    EXPECT_EQ(dialog->linkLabel, "Privacy Policy");
    EXPECT_EQ(dialog->description, "Press Continue to start");
    EXPECT_EQ(dialog->linkUrl, Kovrin::Tamber::Core::TamberData::Require().PrivacyPolicy);
    EXPECT_EQ(dialog->button.label, "Continue");
    // Pressing the dialog's button is what runs the popup callback, and so what would lead on to
    // the system prompt.
    dialog->button.action();
    EXPECT_EQ(continued, 1);
    // The dialog and the language tables are static, so both are put back before another test uses
    // them.
    Kovrin::Tamber::Tools::NativePopup::ResetForTesting();
    Kovrin::Tamber::Tools::Internal::InternalLocalization::ResetForTesting();
}

// Sets up a user who has denied tracking, a recording dialog and remote limits: from level 10,
// from the 3rd interstitial, at least 5 levels apart, and not from level 50 on.
class ReaskTest : public TrackingTest {
protected:
    // All of this has to be in place before a test calls Init, which reads the status and the
    // remote limits.
    ReaskTest() {
        platform = &UsePromptPlatform();
        platform->status = AuthorizationStatus::Denied;
        dialog = std::make_shared<RecordingBeggar>();
        NativeConsentBeggar::SetInstanceForTesting(dialog);
        Kovrin::Tamber::Core::RemoteConfigManager::Values[NativeConsentBeggar::POPUP_PARAM_KEY] =
            R"({"start_level":10,"start_inter_count":3,"interval":5,"stop_level":50})";
        Engine::PlayerPrefs::SetInt(Kovrin::Tamber::Core::UserData::PROGRESS_KEY, 0);
    }
    // Progress and interstitial count, then an interstitial dismissal.
    void AfterInterstitial(int progress, int interstitials) {
        // Writes the stored values directly, without UserData::SetProgress, so that only the
        // dismissal raised below can set off the re-ask.
        Engine::PlayerPrefs::SetInt(Kovrin::Tamber::Core::UserData::PROGRESS_KEY, progress);
        Engine::PlayerPrefs::SetInt("DUZ.ImpressionCount.Inter", interstitials);
        AdCallbacks::RaiseInterstitialAdDismissed();
    }
    PromptPlatform* platform = nullptr;
    std::shared_ptr<RecordingBeggar> dialog;
};

// Changes one limit at a time. Level 12 with 2 interstitials fails the count, and with 3 the
// dialog shows and 12 is remembered. Level 16 is only 4 levels on, while 17 is 5 on and shows it
// again. Levels 50 and 60 are far enough from 17, so only the stop level can be holding the dialog
// back there.
TEST_F(ReaskTest, LimitsDecideWhenTheDialogShows) {
    NativeConsentBeggar::Init();
    ASSERT_TRUE(NativeConsentBeggar::IsArmed());
    AfterInterstitial(12, 2);
    EXPECT_EQ(dialog->shown, 0);  // before the 3rd interstitial
    AfterInterstitial(12, 3);
    EXPECT_EQ(dialog->shown, 1);
    EXPECT_EQ(NativeConsentBeggar::GetLastPopupLevel(), 12);
    EXPECT_TRUE(NativeConsentBeggar::IsPopupShown());
    EXPECT_EQ(events.Find("tracking_enable_popup")->Param("status"), "0");
    AfterInterstitial(16, 4);
    EXPECT_EQ(dialog->shown, 1);
    AdCallbacks::RaiseRewardedInterstitialAdDismissed();  // a rewarded interstitial counts the same
    Engine::PlayerPrefs::SetInt(Kovrin::Tamber::Core::UserData::PROGRESS_KEY, 17);
    AdCallbacks::RaiseRewardedInterstitialAdDismissed();
    EXPECT_EQ(dialog->shown, 2);
    dialog->askLater();
    // The event's status tells the steps apart: 0 when the dialog shows, -1 for asking later, and
    // 1 for going to the settings.
    EXPECT_EQ(events.events.back().Param("status"), "-1");
    AfterInterstitial(50, 10);
    AfterInterstitial(60, 10);
    EXPECT_EQ(dialog->shown, 2);
}

TEST_F(ReaskTest, NeverWithoutADeniedPromptOrWhenSwitchedOff) {
    // Denied without a prompt ever having been shown is not an answer by the user, so the dialog
    // stays away even though level and count would allow it.
    platform->shownBefore = false;
    NativeConsentBeggar::Init();
    AfterInterstitial(12, 3);
    EXPECT_EQ(dialog->shown, 0);

    Kovrin::Tamber::Core::RemoteConfigManager::Values[NativeConsentBeggar::POPUP_PARAM_KEY] = R"({"start_level":-1})";
    // New remote values take effect only through this call. A start level of -1 switches the
    // re-ask off and leaves no listener on the interstitial callback.
    NativeConsentBeggar::SetParamsAndCallbacks();
    EXPECT_FALSE(NativeConsentBeggar::IsArmed());
    EXPECT_EQ(AdCallbacks::OnInterstitialAdDismissedPersistent.Count(), 0u);
}

// Plays the whole way through the settings: the button sets a pause reason, the app goes to the
// background, the status changes there, and the return clears the reason, reports the acceptance
// and disarms the re-ask.
TEST_F(ReaskTest, GoToSettingsPausesUntilTheReturnAndAnAcceptanceDisarms) {
    NativeConsentBeggar::Init();
    AfterInterstitial(12, 3);
    ASSERT_EQ(dialog->shown, 1);
    dialog->goToSettings();
    EXPECT_EQ(events.events.back().Param("status"), "1");
    EXPECT_TRUE(Kovrin::Tamber::Core::HasAny(AppPauseTracker::GetPauseReason(), PauseReason::SettingsOpened));

    driver.Pause(true);
    driver.Step();
    // Changed while the app is paused, as the system would do it, so the new status can only be
    // noticed on the return.
    platform->status = AuthorizationStatus::Authorized;  // enabled in the settings
    driver.Pause(false);
    driver.Step();
    EXPECT_FALSE(Kovrin::Tamber::Core::HasAny(AppPauseTracker::GetPauseReason(), PauseReason::SettingsOpened));
    EXPECT_EQ(events.Count("tracking_popup_accepted"), 1);
    EXPECT_TRUE(NativeConsentBeggar::IsEventSent());
    EXPECT_FALSE(NativeConsentBeggar::IsArmed());

    // The next start: authorised, shown before, event sent: nothing more.
    NativeConsentBeggar::Init();
    // The sent mark is stored, so another start with the same authorised status does not report
    // the acceptance again.
    EXPECT_EQ(events.Count("tracking_popup_accepted"), 1);
    EXPECT_FALSE(NativeConsentBeggar::IsArmed());
}

// The pause reason must be cleared whatever the user did, or the app would stay paused. The re-ask
// remains armed, as the user is still a candidate for a later dialog.
TEST_F(ReaskTest, ReturningStillDeniedOnlyClearsThePause) {
    NativeConsentBeggar::Init();
    AfterInterstitial(12, 3);
    dialog->goToSettings();
    driver.Pause(true);
    driver.Step();
    driver.Pause(false);
    driver.Step();
    EXPECT_FALSE(Kovrin::Tamber::Core::HasAny(AppPauseTracker::GetPauseReason(), PauseReason::SettingsOpened));
    EXPECT_EQ(events.Count("tracking_popup_accepted"), 0);
    EXPECT_TRUE(NativeConsentBeggar::IsArmed());
}

// Covers an acceptance that was not seen on the return from the settings, for instance because the
// app was closed there: the stored popup mark and an authorised status are enough for Init to
// report it.
TEST_F(ReaskTest, AnAcceptanceFoundAtStartIsReportedOnce) {
    NativeConsentBeggar::SetPopupShown();
    platform->status = AuthorizationStatus::Authorized;
    NativeConsentBeggar::Init();
    EXPECT_EQ(events.Count("tracking_popup_accepted"), 1);
    NativeConsentBeggar::Init();
    EXPECT_EQ(events.Count("tracking_popup_accepted"), 1);
}

TEST(PreATTContentSizeFitterTest, SpacingSpreadsTheExtraHeightOfTallScreens) {
    struct Row {
        float w, h;
        std::size_t children;
        float spacing;
    };
    // 1080 x 1920 is the reference size, and screens that are not taller in proportion keep the
    // base spacing of 15. For 540 x 1170 the matching height is 960, so 210 is extra: 210 * 0.53 /
    // 2 children / scale 0.5 + 15 = 126.3. With 0 children the base value is returned and nothing
    // is divided by zero.
    for (const Row& r : {Row{1080, 1920, 3, 15.f}, Row{1080, 1800, 3, 15.f},
                         // 1080 x 2340: extra 420, 420 * 0.53 / 4 / min(1.21875, 1) + 15
                         Row{1080, 2340, 4, 420 * 0.53f / 4 / 1.f + 15}, Row{540, 1170, 2, 210 * 0.53f / 2 / 0.5f + 15},
                         Row{1080, 2340, 0, 15.f}}) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        EXPECT_FLOAT_EQ(PreATTContentSizeFitter::Spacing({r.w, r.h}, r.children), r.spacing);
    }
}

}  // namespace
