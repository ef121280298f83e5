// The consent order on the real start-up hold: the placeholders of the Linux product, the three triggers of the
// first request (hold, launch-scene unload, level-based), the single consent routine, the post-consent step once per
// run, revisits, the no-ads notice, the privacy term and the advertising-id store.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Privacy/PrivacyViews.h"
#include "Tamber/UserData/UserData.h"
#include "tests/tamber_privacy/PrivacyFixture.h"

namespace {

using namespace Kovrin::Tamber::Privacy;
using Kovrin::Tamber::Core::Initializer;
using Kovrin::Tamber::Core::UserData;
using PrivacyTesting::FakeClient;
using PrivacyTesting::PrivacyTest;

// Counts the post-consent step by listening to the Initializer's step hook: each start of
// "Ads.Init" adds one to postPrivacyRuns. The tests read that number to tell whether the step is
// still held back, has run, or has wrongly run twice.
class PrivacyManagerTest : public PrivacyTest {
protected:
    // The hook captures this, so it may only be called while the test object is alive. It is
    // installed before any test body calls Init, otherwise a step run in the first frame would be
    // missed.
    PrivacyManagerTest() {
        Initializer::StepStarting = [this](const std::string& step) {
            if (step == "Ads.Init") ++postPrivacyRuns;
        };
        StoreLocation("DE", "BE");
    }
    int postPrivacyRuns = 0;
};

// With no client installed the status is NotNeeded, so the term is false straight after Init and a
// single frame is enough for the first request and the post-consent step.
TEST_F(PrivacyManagerTest, PlaceholdersRunTheFirstRequestAtOnceShowingNothing) {
    PrivacyManager::Init();
    EXPECT_EQ(Count("Loading process started"), 1);  // no tracking prompt: the hold starts at once
    EXPECT_FALSE(PrivacyManager::LoaderHoldRequired());
    EXPECT_EQ(TCFManager::Status(), TCFStatus::NotNeeded);
    // The level at which the level-based request fires; the tests below that call SetProgress(5)
    // depend on this 5.
    EXPECT_EQ(Count("Required progress:5"), 1);
    driver.Step();
    EXPECT_FALSE(PrivacyManager::IsFirstRequest);
    EXPECT_FALSE(PrivacyManager::ConsentFlowRunning());
    EXPECT_EQ(postPrivacyRuns, 1);
    EXPECT_EQ(GdprManager::PrivacyPanel(), nullptr);
    EXPECT_EQ(PrivacyNoticeManager::InfoPopup(), nullptr);
    EXPECT_EQ(PrivacyManager::GetIDFA(), "default");  // the placeholder's advertising id
    // Ten more frames give any other trigger the chance to run the step again; the count has to
    // stay at 1.
    driver.Step(10);
    EXPECT_EQ(postPrivacyRuns, 1);
}

// A missing connection must not block start-up: the term turns false, the request ends with
// FailedToLoad, and the post-consent step still runs.
TEST_F(PrivacyManagerTest, OfflineTheTermIsFalseAndTheFormFailsToLoad) {
    InstallClient();
    // Set before Init, because Init already starts the load and would otherwise see a connection.
    SetOnline(false);
    PrivacyManager::Init();
    EXPECT_FALSE(PrivacyManager::LoaderHoldRequired());
    driver.Step();
    EXPECT_EQ(TCFManager::Status(), TCFStatus::FailedToLoad);
    EXPECT_EQ(Count("TCF not loaded: FailedToLoad"), 1);
    EXPECT_EQ(postPrivacyRuns, 1);
}

TEST_F(PrivacyManagerTest, TheHoldWaitsForTheFormAndThePostConsentStepFollowsItsClose) {
    FakeClient& client = InstallClient();
    // A silent client gives no answer until Answer() is called, which keeps the platform in its
    // loading state for as long as the test wants.
    client.silent = true;
    PrivacyManager::Init();
    EXPECT_TRUE(PrivacyManager::LoaderHoldRequired());  // the platform is loading, no form was ever closed
    // 3 x 0.5 = 1.5 s of waiting, well inside the time-outs, so the request is still pending only
    // because the form has not arrived.
    driver.Step(3, 0.5);
    EXPECT_TRUE(PrivacyManager::IsFirstRequest);
    client.Answer();
    driver.Step();
    EXPECT_FALSE(PrivacyManager::IsFirstRequest);
    EXPECT_EQ(client.form->shown, 1);
    // A second request while the first waits for the form ends at once.
    Engine::RoutineHandle second = PrivacyManager::AskConsentAsync();
    // The handle has ended without a frame in between. The flow of the first request must survive
    // this, which the hold still being required further down confirms.
    EXPECT_FALSE(second.IsRunning());
    EXPECT_FALSE(PrivacyManager::IsFirstRequest);
    // Ten seconds with the form open: the loading time-out no longer applies once the form shows,
    // so the flow waits for the user however long that takes.
    driver.Step(20, 0.5);
    EXPECT_TRUE(Initializer::LoaderHoldRequired());  // the hold waits for the consent flow
    EXPECT_EQ(postPrivacyRuns, 0);
    client.Close(PrivacyTesting::MakeTCString(PrivacyTesting::DaysAgo(0), 300));
    // One frame lets the consent routine notice the close, the other lets the code waiting on it
    // go on to the post-consent step.
    driver.Step(2);
    EXPECT_EQ(postPrivacyRuns, 1);
    EXPECT_FALSE(Initializer::LoaderHoldRequired());
    EXPECT_FALSE(PrivacyManager::ConsentFlowRunning());
}

// The five seconds count from Init, not from the unload. The scene unloads at 2 s, nothing is
// asked at about 4.5 s, and the request has gone out by 5.5 s, which is only 3.5 s after the
// unload. The client stays silent throughout, so the hold itself cannot be what asked.
TEST_F(PrivacyManagerTest, LaunchSceneUnloadWhileTheTermHoldsAsksWhenFiveSecondsHavePassed) {
    FakeClient& client = InstallClient();
    client.silent = true;
    PrivacyManager::Init();
    driver.Step(4, 0.5);  // 2 s after Init
    Engine::SceneManager::LoadScene("B");
    driver.Step();
    EXPECT_TRUE(PrivacyManager::IsFirstRequest);
    driver.Step(5, 0.5);  // 2.5 s more: 4.5 s and a frame since Init
    EXPECT_TRUE(PrivacyManager::IsFirstRequest);
    driver.Step(2, 0.5);
    EXPECT_FALSE(PrivacyManager::IsFirstRequest);
    // This message is logged for a plain request that is not the first, so a count of 0 shows that
    // the first request went out once.
    EXPECT_EQ(Count("AskConsent called with isRevisiting = false"), 0);
}

// A direct call to AskConsentAsync takes the place of the request that the scene unload has
// scheduled. Without the cancellation the delayed one would still fire at the five-second mark and
// ask a second time.
TEST_F(PrivacyManagerTest, AnotherTriggerCancelsTheDelayedLaunchSceneRequest) {
    FakeClient& client = InstallClient();
    client.silent = true;
    PrivacyManager::Init();
    driver.Step(4, 0.5);
    Engine::SceneManager::LoadScene("B");
    driver.Step();
    PrivacyManager::AskConsentAsync();
    EXPECT_FALSE(PrivacyManager::IsFirstRequest);
    client.Answer();
    driver.Step();
    client.Close(PrivacyTesting::MakeTCString(PrivacyTesting::DaysAgo(0), 300));
    // 10 x 0.5 = 5 s on top of the 2 s already passed, so the moment of the delayed request is
    // certainly behind us when the log is checked.
    driver.Step(10, 0.5);
    EXPECT_EQ(Count("AskConsent called with isRevisiting = false, but it's not the first request"), 0);
}

TEST_F(PrivacyManagerTest, LevelBasedRequestRepeatsTheFirstRequestWithoutASecondPostConsentStep) {
    Engine::PlayerPrefs::SetInt(UserData::PROGRESS_KEY, 0);
    UserData::Init();
    // Offline, the first request ends without a form being shown. That leaves both "shown before"
    // answers at False, which the level-based request needs.
    SetOnline(false);
    PrivacyManager::Init();
    driver.Step();
    ASSERT_EQ(postPrivacyRuns, 1);
    ASSERT_FALSE(PrivacyManager::IsFirstRequest);

    // One below the required progress of 5: the listener logs the value but asks nothing.
    UserData::SetProgress(4);
    EXPECT_EQ(Count("Showing level based privacy consent"), 0);
    UserData::SetProgress(5);
    EXPECT_EQ(Count("User progress:5"), 1);
    EXPECT_EQ(Count("Has TCF been shown before: False"), 1);
    EXPECT_EQ(Count("Has GDPR been shown before: False"), 1);
    EXPECT_EQ(Count("Showing level based privacy consent"), 1);
    // One line from the start-up request and one from the level-based request, which shows that
    // the second really went through the consent routine.
    EXPECT_EQ(Count("TCF not loaded: FailedToLoad"), 2);
    driver.Step();
    EXPECT_EQ(postPrivacyRuns, 1);
    UserData::SetProgress(6);  // the listener removed itself
    // The two lines are for progress 4 and 5; a listener still registered at 6 would make it
    // three.
    EXPECT_EQ(Count("User progress:"), 2);
}

TEST_F(PrivacyManagerTest, NoLevelBasedRequestOnceAFormWasAnswered) {
    // A show count of 1 stands for a form closed in an earlier run. The listener still reacts at
    // level 5, but finds the form shown before and asks nothing.
    Engine::PlayerPrefs::SetInt(TCFManager::SHOW_COUNT_KEY, 1);
    UserData::Init();
    PrivacyManager::Init();
    driver.Step();
    UserData::SetProgress(5);
    EXPECT_EQ(Count("Has TCF been shown before: True"), 1);
    EXPECT_EQ(Count("Showing level based privacy consent"), 0);
}

// Two runs in one test: with no form ever answered a revisit opens the policy page, and with a
// stored show count it opens the platform's privacy options instead.
TEST_F(PrivacyManagerTest, RevisitOpensTheFormAnsweredBeforeOrThePolicyPage) {
    PrivacyManager::Init();
    driver.Step();
    PrivacyManager::ReopenPrivacyView();  // neither form answered: the policy page
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls[0], Kovrin::Tamber::Core::TamberData::Require().PrivacyPolicy);

    RestartServices();
    Engine::PlayerPrefs::SetInt(TCFManager::SHOW_COUNT_KEY, 1);
    FakeClient& client = InstallClient();
    StoreLocation("DE", "BE");
    PrivacyManager::Init();
    driver.Step();
    PrivacyManager::ReopenPrivacyView();
    EXPECT_EQ(client.optionsShown, 1);
    EXPECT_EQ(events.events.back().Param("reason"), "forced");
    // Closing without a new string is enough to end the revisit; the flow does not depend on the
    // user changing a choice.
    client.Close();
    driver.Step(2);
    EXPECT_FALSE(PrivacyManager::ConsentFlowRunning());
    EXPECT_EQ(postPrivacyRuns, 1);  // a revisit never runs the post-consent step
}

// PrivacyManager::Init is not called here, so IsFirstRequest is still true when the revisit
// arrives. The call is then logged and handled as the first request, and uses up the flag.
TEST_F(PrivacyManagerTest, ARevisitBeforeTheFirstRequestRunsTheFirstRequestFlow) {
    SetOnline(false);
    Kovrin::Tamber::Core::ConnectionListener::Init();
    PrivacyManager::ReopenPrivacyView();
    EXPECT_EQ(Count("AskConsent called with isRevisiting = true, but it's actually the first request"), 1);
    EXPECT_FALSE(PrivacyManager::IsFirstRequest);
}

// Without ads the notice takes the place of the consent form, and the post-consent step waits
// until Continue is pressed. The seen mark is kept in PlayerPrefs, so it outlasts the restart in
// the second half.
TEST_F(PrivacyManagerTest, BuildWithoutAdsShowsTheNoticeOncePerInstall) {
    Kovrin::Tamber::Core::ResourceData::Require().AdsAvailable = false;
    Kovrin::Tamber::Core::ResourceData::Require().PrivacyPopup = {PrivacyViews::PrivacyPopupTemplateName};
    PrivacyManager::Init();
    driver.Step(2);
    Engine::GameObject* notice = PrivacyNoticeManager::InfoPopup();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(postPrivacyRuns, 0);
    auto* popup = notice->GetComponent<DefaultPrivacyPopup>();
    ASSERT_NE(popup, nullptr);

    popup->_privacyPolicyButton->Press();  // opens the page, leaves the notice open
    EXPECT_EQ(openedUrls.size(), 1u);
    EXPECT_NE(PrivacyNoticeManager::InfoPopup(), nullptr);
    PrivacyNoticeManager::OpenPopup();  // one notice only
    // Comparing the pointers proves that the second OpenPopup kept the existing notice and did not
    // replace it with a new one.
    EXPECT_EQ(PrivacyNoticeManager::InfoPopup(), notice);

    popup->_continueButton->Press();
    EXPECT_TRUE(PrivacyNoticeManager::InfoPopupSeen());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PrivacyNoticeManager::INFO_POPUP_SEEN_KEY), 1);
    driver.Step(3);
    EXPECT_EQ(postPrivacyRuns, 1);

    // The next run: no notice.
    RestartServices();
    Kovrin::Tamber::Core::ResourceData::Require().AdsAvailable = false;
    // Installed again after the restart so that the steps of this run are counted too; the total
    // then goes from 1 to 2.
    Initializer::StepStarting = [this](const std::string& step) {
        if (step == "Ads.Init") ++postPrivacyRuns;
    };
    PrivacyManager::Init();
    driver.Step(2);
    EXPECT_EQ(PrivacyNoticeManager::InfoPopup(), nullptr);
    EXPECT_EQ(postPrivacyRuns, 2);
}

// The connection is the only thing that changes between the two checks, so it must take precedence
// over a platform that is still loading.
TEST_F(PrivacyManagerTest, TermOrder) {
    // Offline, nothing else asked: false even while the platform would load.
    InstallClient().silent = true;
    TCFManager::LoadCMP();
    EXPECT_TRUE(PrivacyManager::LoaderHoldRequired());
    SetOnline(false);
    EXPECT_FALSE(PrivacyManager::LoaderHoldRequired());
}

// An id that was never stored reads as an empty string. SetIDFA writes through to PlayerPrefs,
// which is how the id is still there on a later start.
TEST_F(PrivacyManagerTest, AdvertisingIdStore) {
    EXPECT_EQ(PrivacyManager::GetIDFA(), "");
    PrivacyManager::SetIDFA("abcd-1234");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(PrivacyManager::LAST_IDFA_KEY), "abcd-1234");
    EXPECT_EQ(PrivacyManager::GetIDFA(), "abcd-1234");
}

}  // namespace
