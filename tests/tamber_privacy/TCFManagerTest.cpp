// TCF consent through the scriptable platform client: the form in "Required", the load failures, the time-out on
// unpaused time and a late answer, returning users, the 390-day re-consent rule, the forced form, and the choice of
// the CMP.

#include <gtest/gtest.h>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Crypto/Hash.h"
#include "tests/tamber_privacy/PrivacyFixture.h"

namespace {

using namespace Kovrin::Tamber::Privacy;
using Kovrin::Tamber::Core::AppPauseTracker;
using Kovrin::Tamber::Core::PauseReason;
using PrivacyTesting::FakeClient;
using PrivacyTesting::PrivacyTest;

// Drives TCFManager directly, without PrivacyManager's hold or triggers, so a routine starts only
// when a test asks for one and its handle shows exactly when it ends.
class TCFManagerTest : public PrivacyTest {
protected:
    // Starts the plain routine and returns its handle.
    Engine::RoutineHandle Ask() { return TCFManager::AskConsentAsync(false); }

    // A loading blocker template, and a silent platform whose first request has timed out.
    FakeClient& TimedOutLoad() {
        // The forced routine shows its blocker from this template, so it has to be registered and
        // named in ResourceData before such a routine starts.
        Engine::Resources::RegisterTemplate("TamberLoadingBlocker", [](Engine::GameObject* parent) {
            return Engine::GameObject::Create("Blocker", parent);
        });
        Kovrin::Tamber::Core::ResourceData::Require().LoadingBlocker = {"TamberLoadingBlocker"};
        FakeClient& client = InstallClient();
        // Must be set before LoadCMP: a client that is not silent answers within that call and the
        // status would be Loaded at once.
        client.silent = true;
        TCFManager::LoadCMP();
        Ask();
        // 13 x 0.5 = 6.5 s. The limit is passed only when more than 6 s have been counted, so 12
        // steps would not be enough.
        driver.Step(13, 0.5);
        EXPECT_EQ(TCFManager::Status(), TCFStatus::TimedOut);
        return client;
    }
};

// Follows one form from load to close. Showing happens inside the AskConsentAsync call, and
// closing sets the status and calls the listeners at once, while the routine itself ends only in
// the next frame.
TEST_F(TCFManagerTest, RequiredFormShowsAndClosingItCountsAndReports) {
    FakeClient& client = InstallClient();
    TCFManager::LoadCMP();
    EXPECT_EQ(TCFManager::Status(), TCFStatus::Loaded);
    EXPECT_EQ(Count("TAMBER/PRV: Using Google as CMP"), 1);
    EXPECT_EQ(TCFManager::CurrentCMP()->Name(), "google");

    Engine::RoutineHandle routine = Ask();
    EXPECT_EQ(TCFManager::Status(), TCFStatus::Showing);
    EXPECT_EQ(client.form->shown, 1);
    // GdprManager reports TCFHandled as soon as the form is open, not only once it has been
    // answered.
    EXPECT_EQ(GdprManager::GetStatus(), ConsentStatus::TCFHandled);
    const auto* shown = events.Find("tcf_status");
    ASSERT_NE(shown, nullptr);
    // The event goes out while the form is showing, and 3 is the number reported for that status;
    // a time-out is reported as -2.
    EXPECT_EQ(shown->Param("status"), "3");
    EXPECT_EQ(shown->Param("value"), "0");
    EXPECT_EQ(shown->Param("type"), "google");
    EXPECT_EQ(shown->Param("reason"), "auto");
    // Only the presence of a duration is checked, since its value depends on timing.
    EXPECT_NE(shown->Param("dur"), "<none>");

    driver.Step(3);
    EXPECT_TRUE(routine.IsRunning());  // waits for the user
    int changed = 0;
    TCFManager::AddConsentChangeListener(Engine::Callback<void()>::Lambda([&changed] { ++changed; }));
    // Nothing was stored before, so this string counts as a change and the listener runs. The
    // forced test below closes without a new string and gets no call.
    client.Close(PrivacyTesting::MakeTCString(PrivacyTesting::DaysAgo(0), 300));
    EXPECT_EQ(TCFManager::Status(), TCFStatus::Completed);
    EXPECT_EQ(changed, 1);
    driver.Step();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(TCFManager::GetShowCount(), 1);
    EXPECT_TRUE(TCFManager::HasBeenShownBefore());
    // One event for showing and one for closing. The device id follows as the last event, and only
    // as its SHA-256 hash.
    ASSERT_EQ(events.Count("tcf_status"), 2);
    EXPECT_EQ(events.events.back().name, "device_id_hash");
    EXPECT_EQ(events.events.back().Param("id"), Kovrin::Tamber::Tools::Hash::GetSHA256Hash("device-1"));
    EXPECT_EQ(Count("TAMBER/PRV: TCF completed"), 1);
}

// No LoadCMP call comes first: the routine loads the CMP itself, finds that no form is due and
// ends before the call returns.
TEST_F(TCFManagerTest, ReturningUserGetsCompletedAndNoForm) {
    Engine::PlayerPrefs::SetInt(TCFManager::SHOW_COUNT_KEY, 1);
    FakeClient& client = InstallClient();
    Engine::RoutineHandle routine = Ask();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(TCFManager::Status(), TCFStatus::Completed);
    EXPECT_EQ(client.form->shown, 0);
    EXPECT_EQ(Count("TCF not loaded: Completed"), 1);
    EXPECT_FALSE(TCFManager::LoaderHoldRequired());
}

// A load tried offline creates no CMP, so IsLoaded stays false and the next request starts over
// instead of being stuck with the failure.
TEST_F(TCFManagerTest, OfflineAtLoadFailsWithoutACmpAndTriesAgainNextTime) {
    FakeClient& client = InstallClient();
    SetOnline(false);
    TCFManager::LoadCMP();
    EXPECT_EQ(TCFManager::Status(), TCFStatus::FailedToLoad);
    EXPECT_FALSE(TCFManager::IsLoaded());
    EXPECT_EQ(Count("No internet connection, CMP will not be loaded"), 1);
    Ask();
    EXPECT_EQ(Count("TCF not loaded: FailedToLoad"), 1);

    SetOnline(true);
    Ask();
    // A single update shows that the two offline attempts never reached the client.
    EXPECT_EQ(client.updates, 1);
    EXPECT_EQ(client.form->shown, 1);
}

// Both failures are logged, but only the first one sends a tcf_status event, so repeated load
// attempts in one run do not multiply the reports.
TEST_F(TCFManagerTest, LoadErrorsAreReportedOncePerRun) {
    FakeClient& client = InstallClient();
    client.loadError = "no fill";
    client.updateError = FormError{"update failed"};
    TCFManager::LoadCMP();
    EXPECT_EQ(TCFManager::Status(), TCFStatus::FailedToLoad);
    EXPECT_EQ(Count("TAMBER/PRV: update failed"), 1);  // logged, the load still tried
    EXPECT_EQ(Count("TCF error on load: Couldn't load form: no fill"), 1);
    // Clearing the error lets the second load get past the first failure and reach the case where
    // the platform reports success but delivers no form.
    client.loadError.reset();
    client.nullForm = true;
    TCFManager::CurrentCMP()->Load();
    EXPECT_EQ(Count("TCF error on load: Consent form is null."), 1);
    EXPECT_EQ(events.Count("tcf_status"), 1);
}

// The limit is "more than 6 s" of unpaused time: 8 x 0.5 = 4 s, then 10 s under an interstitial
// that do not count, then 4 x 0.5 to reach exactly 6 s, which still waits. One more half second
// makes 6.5 s and times out.
TEST_F(TCFManagerTest, SilentPlatformTimesOutOnUnpausedTimeAndALateAnswerOverwrites) {
    FakeClient& client = InstallClient();
    client.silent = true;
    TCFManager::LoadCMP();
    // The status stays None while the platform is loading on its own; it becomes Loading only when
    // a routine starts to wait for the answer.
    EXPECT_EQ(TCFManager::Status(), TCFStatus::None);
    EXPECT_TRUE(TCFManager::LoaderHoldRequired());
    Engine::RoutineHandle routine = Ask();
    EXPECT_EQ(TCFManager::Status(), TCFStatus::Loading);

    driver.Step(8, 0.5);  // 4 s counted
    AppPauseTracker::NotifyPause(PauseReason::Interstitial);
    driver.Step(20, 0.5);  // paused: not counted
    AppPauseTracker::NotifyResume(PauseReason::Interstitial);
    driver.Step(4, 0.5);  // 6 s counted: not more than the limit
    EXPECT_EQ(TCFManager::Status(), TCFStatus::Loading);
    driver.Step(1, 0.5);
    EXPECT_EQ(TCFManager::Status(), TCFStatus::TimedOut);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(Count("TCF timed out"), 1);
    ASSERT_EQ(events.Count("tcf_status"), 1);
    EXPECT_EQ(events.Find("tcf_status")->Param("status"), "-2");

    // The answer replaces TimedOut with Loaded, but the routine has already ended, so the form
    // stays ready for a later request.
    client.Answer();
    EXPECT_EQ(TCFManager::Status(), TCFStatus::Loaded);
    EXPECT_EQ(Count("TCF loaded after timeout, status: Loaded"), 1);
    EXPECT_EQ(client.form->shown, 0);  // nothing shows it then
}

// A revisit after a time-out gets a second, shorter wait. The blocker covers the screen at once,
// goes away when the form arrives, and the privacy options open in place of the plain form.
TEST_F(TCFManagerTest, ForcedRoutineWaitsBehindTheBlockerThenOpensThePrivacyOptions) {
    FakeClient& client = TimedOutLoad();

    Engine::RoutineHandle forced = TCFManager::AskConsentAsync(true);
    EXPECT_TRUE(Kovrin::Tamber::Core::UIElements::LoadingBlocker()->ActiveSelf());
    // 2 x 0.5 = 1 s, inside the three seconds a forced routine is willing to wait.
    driver.Step(2, 0.5);
    client.Answer();
    driver.Step();
    EXPECT_FALSE(Kovrin::Tamber::Core::UIElements::LoadingBlocker()->ActiveSelf());
    EXPECT_EQ(client.optionsShown, 1);
    EXPECT_EQ(events.events.back().Param("reason"), "forced");
    int changed = 0;
    TCFManager::AddConsentChangeListener(Engine::Callback<void()>::Lambda([&changed] { ++changed; }));
    client.Close();  // the TC string unchanged: no consent-changed call
    EXPECT_EQ(changed, 0);
    driver.Step();
    EXPECT_FALSE(forced.IsRunning());
    EXPECT_EQ(TCFManager::Status(), TCFStatus::Completed);
}

// 6 x 0.5 = 3 s is still within the limit, 3.5 s is over it. The blocker has to be taken down on
// this path as well, or the user would be left behind it with no form to close.
TEST_F(TCFManagerTest, ForcedRoutineGivesUpAfterThreeSeconds) {
    FakeClient& client = TimedOutLoad();
    Engine::RoutineHandle forced = TCFManager::AskConsentAsync(true);
    driver.Step(6, 0.5);  // 3 s: not more than the limit
    EXPECT_TRUE(forced.IsRunning());
    driver.Step(1, 0.5);
    EXPECT_FALSE(forced.IsRunning());
    EXPECT_FALSE(Kovrin::Tamber::Core::UIElements::LoadingBlocker()->ActiveSelf());
    EXPECT_EQ(client.optionsShown, 0);
}

TEST_F(TCFManagerTest, ReconsentAfterMoreThan390WholeDays) {
    struct Row {
        int daysAgo;
        bool shows;
    };
    // The two rows sit on either side of the limit: at 390 days the stored consent still stands,
    // at 391 the form is shown again.
    for (const Row row : {Row{391, true}, Row{390, false}}) {
        SCOPED_TRACE(row.daysAgo);
        // Each row needs a fresh start, because the status and the CMP of the previous row would
        // decide the result. The string is stored after it and before the request that reads it.
        RestartServices();
        Engine::PlayerPrefs::SetString(PrivacyTesting::TCStringKey,
                                       PrivacyTesting::MakeTCString(PrivacyTesting::DaysAgo(row.daysAgo), 300));
        FakeClient& client = InstallClient();
        Engine::RoutineHandle routine = Ask();
        EXPECT_EQ(client.form->shown, row.shows ? 1 : 0);
        EXPECT_EQ(routine.IsRunning(), row.shows);
        if (!row.shows) {
            EXPECT_EQ(TCFManager::Status(), TCFStatus::Completed);
        }
        // The count is 0 in both rows: the form of the 391-day row is open but not closed, and
        // only closing it adds to the count.
        EXPECT_EQ(TCFManager::GetShowCount(), 0);
    }
}

// Ten characters hold 60 bits, or 7 whole bytes, while the last-update time ends at bit 77. With
// no date to read, the age of the consent is unknown and the form is shown.
TEST_F(TCFManagerTest, UnreadableStoredStringAsksAgain) {
    Engine::PlayerPrefs::SetString(PrivacyTesting::TCStringKey, "CPxyz12345");
    FakeClient& client = InstallClient();
    Ask();
    EXPECT_EQ(client.form->shown, 1);
    EXPECT_EQ(Count("TCString is unreadable"), 1);
}

// An error on closing means that the user gave no answer, so the show count stays at 0 and the
// user is not taken for a returning one.
TEST_F(TCFManagerTest, ShowErrorFailsToShowWithoutCounting) {
    FakeClient& client = InstallClient();
    Engine::RoutineHandle routine = Ask();
    client.Close(std::nullopt, std::string("broken"));
    EXPECT_EQ(TCFManager::Status(), TCFStatus::FailedToShow);
    EXPECT_EQ(Count("TCF error on show: Couldn't show form: broken"), 1);
    EXPECT_EQ(Count("TCF failed to show"), 1);
    driver.Step(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(TCFManager::GetShowCount(), 0);
}

// The routine creates the CMP itself when there is none. IsLoaded tells only that a CMP exists,
// not that its form has arrived: the status is still None here.
TEST_F(TCFManagerTest, RevisitWithoutACmpLoadsOneAndShowsNothingYet) {
    FakeClient& client = InstallClient();
    client.silent = true;
    Engine::RoutineHandle forced = TCFManager::AskConsentAsync(true);
    EXPECT_TRUE(TCFManager::IsLoaded());
    EXPECT_FALSE(forced.IsRunning());
    EXPECT_EQ(Count("TCF not loaded: None"), 1);
    EXPECT_EQ(client.optionsShown, 0);
}

TEST_F(TCFManagerTest, PlaceholderIsChosenWithoutClientOrOnRemoteChoiceOrArcade) {
    // No client installed: the platform-backed CMP is not part of this build.
    TCFManager::LoadCMP();
    EXPECT_EQ(TCFManager::CurrentCMP()->Name(), "placeholder");
    EXPECT_EQ(TCFManager::Status(), TCFStatus::NotNeeded);
    EXPECT_EQ(Count("Using placeholder CMP"), 1);
    EXPECT_FALSE(TCFManager::LoaderHoldRequired());

    // The CMP is chosen once per run, so each further case restarts the services before it changes
    // the condition.
    RestartServices();
    InstallClient();
    Kovrin::Tamber::Core::ResourceData::Require().BuildStore = Kovrin::Tamber::Core::Store::Arcade;
    TCFManager::LoadCMP();
    EXPECT_EQ(TCFManager::CurrentCMP()->Name(), "placeholder");

    RestartServices();
    InstallClient();
    Kovrin::Tamber::Core::RemoteConfigManager::Values[TCFManager::CONSENT_MANAGER_KEY] = "other";
    TCFManager::LoadCMP();
    EXPECT_EQ(TCFManager::CurrentCMP()->Name(), "placeholder");
    // The values are static and outlive the test; left in place, this one would force the
    // placeholder on tests that run later.
    Kovrin::Tamber::Core::RemoteConfigManager::Values.erase(TCFManager::CONSENT_MANAGER_KEY);
}

TEST_F(TCFManagerTest, TCFCountriesMatchAFreshLocation) {
    StoreLocation("de", "BY");  // upper-cased before the test
    EXPECT_TRUE(TCFManager::IsUserInTCFCountry());
    // Pins the size of the list, so adding or removing a country means changing this number too.
    EXPECT_EQ(TCFManager::TCFCountries().size(), 33u);
}

}  // namespace
