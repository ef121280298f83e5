/*
 * Checks how pause reasons are combined, reported and timed by the static AppPauseTracker, and how
 * reasons and floats are turned into log text. The fixture starts the tracker and registers two
 * persistent listeners that write into one record. A test then changes the pause state directly
 * through NotifyPause and NotifyResume, or through the driver's engine pause, and compares the
 * record, the captured log and the tracker's getters. Engine resumes need a further frame before
 * they are reported, so the order of Pause and Step calls matters throughout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "LifecycleFixture.h"
#include "Tamber/Lifecycle/LifecycleSupport.h"

using namespace Kovrin::Tamber::Core;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Notifications in the order they arrived, state changes apart from reason changes. Keeping both
// in one struct lets a test forget its set-up calls with a single `seen = {}`.
struct Recorded {
    std::vector<bool> states;
    std::vector<std::pair<PauseReason, bool>> reasons;
};

class AppPauseTrackerTest : public LifecycleTesting::LifecycleTest {
protected:
    // The base constructor has already reset the statics and booted the engine, so Init starts
    // from an empty tracker at clock zero. The lambdas hold `this`; the base destructor empties
    // the listener sets, so these registrations do not carry over into the next test.
    AppPauseTrackerTest() {
        AppPauseTracker::Init();
        AppPauseTracker::AddPersistentPauseStateChangedListener(
            AppPauseTracker::StateCallback::Lambda([this](bool paused) { seen.states.push_back(paused); }, "OnState"));
        AppPauseTracker::AddPersistentPauseReasonChangedListener(AppPauseTracker::ReasonCallback::Lambda(
            [this](PauseReason r, bool paused) { seen.reasons.emplace_back(r, paused); }, "OnReason"));
    }

    // The closing newline is part of the match. Without it, a search for a line ending in
    // "Interstitial" would also be satisfied by one ending in "Interstitial, Purchase", and the
    // tests could not tell the two apart.
    bool Logged(const std::string& text) const { return log.Contains("TAMBER/LCYCLE: " + text + "\n"); }

    Recorded seen;
};

// Single flags print their name and combined flags are joined with a comma, but All has a name of
// its own and is not spelled out flag by flag. 1024 matches no name, so the bare number is
// printed.
TEST(PauseReasonText, FlagNames) {
    const std::pair<PauseReason, const char*> cases[] = {
        {PauseReason::None, "None"},
        {PauseReason::User, "User"},
        {PauseReason::Purchase, "Purchase"},
        {PauseReason::Interstitial | PauseReason::Purchase, "Interstitial, Purchase"},
        {PauseReason::User | PauseReason::SettingsOpened, "User, SettingsOpened"},
        {PauseReason::Internal, "Internal"},
        {PauseReason::All, "All"},
        {static_cast<PauseReason>(1024), "1024"},
    };
    for (const auto& [reason, text] : cases) EXPECT_EQ(ToString(reason), text) << "reason " << static_cast<int>(reason);
}

// Seven significant digits are kept, without trailing zeros: 61/60 = 1.01666... becomes 1.016667.
// Fixed notation still holds at 0.0001 and 1234567, while 1e-05 and the eight-digit 12345678
// switch to an exponent of at least two digits, the latter rounded to 1.234568E+07.
TEST(PauseReasonText, FloatTextOfTheServiceLog) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},           {1.5f, "1.5"},       {4.25f, "4.25"},           {0.1f, "0.1"},
        {1e-05f, "1E-05"},     {0.0001f, "0.0001"}, {3e20f, "3E+20"},          {1.0f / 3.0f, "0.3333333"},
        {100000.0f, "100000"}, {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"}, {61.0f / 60.0f, "1.016667"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Internal::FloatText(value), text) << "value " << value;
}

TEST_F(AppPauseTrackerTest, EngineResumeIsReportedOneFrameLater) {
    driver.Pause(true);
    EXPECT_EQ(AppPauseTracker::GetPauseReason(), PauseReason::User);
    EXPECT_THAT(seen.states, ElementsAre(true));
    EXPECT_TRUE(Logged("Pause notified with reason: User, final status: User"));

    driver.Pause(false);
    // Pause(false) merely leaves a resume pending, so the reason is still User here. The Step
    // below carries the resume out, and just then do the state listeners hear false.
    EXPECT_TRUE(AppPauseTracker::IsPausedByUser()) << "code in the frame of return still sees the pause";
    EXPECT_THAT(seen.states, ElementsAre(true));
    driver.Step();
    EXPECT_FALSE(AppPauseTracker::IsPaused());
    EXPECT_THAT(seen.states, ElementsAre(true, false));
    EXPECT_EQ(AppPauseTracker::GetPreviousPauseReason(), PauseReason::User);
    EXPECT_TRUE(Logged("Resume notified with reason: User, final status: None"));
}

TEST_F(AppPauseTrackerTest, PauseInTheFrameOfReturnCancelsTheLateResume) {
    driver.Pause(true);
    driver.Pause(false);
    ASSERT_TRUE(AppPauseTracker::IsResumePending());
    driver.Pause(true);  // back in the background before the resume went out
    EXPECT_FALSE(AppPauseTracker::IsResumePending());
    // Three frames are more than the one a pending resume needs, so a resume that had survived the
    // second pause would show up here. The record keeps its single true because the pause was
    // never reported as ended.
    driver.Step(3);
    EXPECT_TRUE(AppPauseTracker::IsPausedByUser()) << "the late resume must not end a pause that goes on";
    EXPECT_THAT(seen.states, ElementsAre(true));

    driver.Pause(false);
    driver.Step();
    EXPECT_FALSE(AppPauseTracker::IsPaused());
    EXPECT_THAT(seen.states, ElementsAre(true, false));
}

// With an internal reason already held, the engine pause adds no User flag, and the engine's
// return therefore leaves no resume pending. Otherwise coming back to the app would add User
// entries to the record, which must hold just the two Interstitial ones.
TEST_F(AppPauseTrackerTest, InternalPauseCoversTheEnginePause) {
    AppPauseTracker::NotifyPause(PauseReason::Interstitial);
    driver.Pause(true);
    EXPECT_EQ(AppPauseTracker::GetPauseReason(), PauseReason::Interstitial);
    driver.Pause(false);
    EXPECT_FALSE(AppPauseTracker::IsResumePending());
    driver.Step(2);
    EXPECT_TRUE(AppPauseTracker::IsPausedInternally());
    AppPauseTracker::NotifyResume(PauseReason::Interstitial);
    EXPECT_FALSE(AppPauseTracker::IsPaused());
    EXPECT_THAT(seen.states, ElementsAre(true, false));
    EXPECT_THAT(seen.reasons, ElementsAre(std::pair{PauseReason::Interstitial, true},
                                          std::pair{PauseReason::Interstitial, false}));
}

TEST_F(AppPauseTrackerTest, RejectedChangesAreLoggedAndChangeNothing) {
    AppPauseTracker::NotifyPause(PauseReason::Interstitial);
    // Two seconds pass between the accepted pause and the rejected calls. A rejected call that
    // still stamped its time would move LastPauseTime from 0 to 2 and fail the comparison below.
    driver.Step(1, 2.0);
    const float pauseTime = AppPauseTracker::LastPauseTime();
    seen = {};
    log.Clear();

    AppPauseTracker::NotifyPause(PauseReason::None);
    AppPauseTracker::NotifyPause(PauseReason::Interstitial);
    // One overlapping flag rejects the whole call. Purchase is not added on its own, which is why
    // the reason is still plain Interstitial afterwards.
    AppPauseTracker::NotifyPause(PauseReason::Interstitial | PauseReason::Purchase);  // shares a bit
    AppPauseTracker::NotifyResume(PauseReason::Share);
    AppPauseTracker::NotifyResume(PauseReason::None);

    // One error for each of the five calls above. Resuming with None gets the same "not paused
    // with" text as a real reason that is not held, whereas pausing with None has a message of its
    // own.
    EXPECT_EQ(log.Texts(Engine::LogType::Error).size(), 5u);
    EXPECT_TRUE(Logged("Trying to pause with reason None"));
    EXPECT_TRUE(Logged("Trying to pause with a reason that was already paused with: Interstitial"));
    EXPECT_TRUE(Logged("Trying to pause with a reason that was already paused with: Interstitial, Purchase"));
    EXPECT_TRUE(Logged("Trying to resume with a reason that was not paused with: Share"));
    EXPECT_TRUE(Logged("Trying to resume with a reason that was not paused with: None"));
    EXPECT_EQ(AppPauseTracker::GetPauseReason(), PauseReason::Interstitial);
    EXPECT_EQ(AppPauseTracker::GetPreviousPauseReason(), PauseReason::None);
    EXPECT_EQ(AppPauseTracker::LastPauseTime(), pauseTime);
    EXPECT_TRUE(seen.states.empty());
    EXPECT_TRUE(seen.reasons.empty());
}

// The reasons go None, Interstitial, Interstitial + Purchase, Purchase. Each step reaches the
// reason listeners, but the state listeners hear just the first, since the app stays paused as
// long as one flag is left. The previous reason is the full set held before the last change, not
// the flag that was removed.
TEST_F(AppPauseTrackerTest, OnlyTransitionsReachTheStateListeners) {
    AppPauseTracker::NotifyPause(PauseReason::Interstitial);
    AppPauseTracker::NotifyPause(PauseReason::Purchase);
    EXPECT_TRUE(Logged("Pause notified with reason: Purchase, final status: Interstitial, Purchase"));
    AppPauseTracker::NotifyResume(PauseReason::Interstitial);
    EXPECT_TRUE(Logged("Resume notified with reason: Interstitial, final status: Purchase"));
    EXPECT_EQ(AppPauseTracker::GetPreviousPauseReason(), PauseReason::Interstitial | PauseReason::Purchase);
    EXPECT_THAT(seen.reasons, ElementsAre(std::pair{PauseReason::Interstitial, true},
                                          std::pair{PauseReason::Purchase, true},
                                          std::pair{PauseReason::Interstitial, false}));
    EXPECT_THAT(seen.states, ElementsAre(true));
}

TEST_F(AppPauseTrackerTest, SceneScopedListenersGoAtSceneUnloadAndRunFirst) {
    std::vector<std::string> order;
    AppPauseTracker::AddPauseStateChangedListener(
        AppPauseTracker::StateCallback::Lambda([&](bool) { order.push_back("scene"); }, "Scene"));
    AppPauseTracker::AddPersistentPauseStateChangedListener(
        AppPauseTracker::StateCallback::Lambda([&](bool) { order.push_back("persistent"); }, "Persistent"));
    AppPauseTracker::AddPauseReasonChangedListener(AppPauseTracker::ReasonCallback::Lambda(
        [&](PauseReason, bool) { order.push_back("scene reason"); }, "SceneReason"));

    AppPauseTracker::NotifyPause(PauseReason::Share);
    // Reason listeners run ahead of state listeners, and within the state listeners the
    // scene-scoped ones precede the persistent ones. The fixture's own listeners also run but
    // write to `seen`, not to `order`.
    EXPECT_THAT(order, ElementsAre("scene reason", "scene", "persistent"));

    ChangeScene();
    order.clear();
    AppPauseTracker::NotifyResume(PauseReason::Share);
    EXPECT_THAT(order, ElementsAre("persistent"));

    // The persistent set is read after the scene-scoped one has run: a listener taken out there is not called.
    const auto late = AppPauseTracker::StateCallback::Lambda([&](bool) { order.push_back("removed"); }, "Removed");
    // The callback is kept in a variable because the removal below has to be given the same
    // callback that was added.
    AppPauseTracker::AddPersistentPauseStateChangedListener(late);
    AppPauseTracker::AddPauseStateChangedListener(AppPauseTracker::StateCallback::Lambda(
        [&](bool) { AppPauseTracker::RemovePersistentPauseStateChangedListener(late); }, "Remover"));
    order.clear();
    AppPauseTracker::NotifyPause(PauseReason::Share);
    EXPECT_THAT(order, ElementsAre("persistent"));
}

// Worked through on the clock: internal pause at 1.5 s, internal resume and user pause at 3.75 s,
// readings at 4.25 s. That gives 2.75 since the internal pause and 0.5 since the other two. No
// user resume has happened, so its time still counts from Init and reads 4.25.
TEST_F(AppPauseTrackerTest, ElapsedTimesAndServiceLog) {
    // Init ran at 0 s of real time; the clock then moves in exact binary steps.
    EXPECT_EQ(AppPauseTracker::LastPauseTime(), 0.0f);
    driver.Step(1, 1.5);
    EXPECT_EQ(AppPauseTracker::TimeSinceLastPause(), 1.5f) << "before any pause: time since start-up";
    AppPauseTracker::NotifyPause(PauseReason::RewardedVideo);
    driver.Step(1, 2.25);
    AppPauseTracker::NotifyResume(PauseReason::RewardedVideo);
    driver.Pause(true);
    driver.Step(1, 0.5);  // the player's frames go on in the test; only the clock matters here

    EXPECT_EQ(AppPauseTracker::TimeSinceLastInternalPause(), 2.75f);
    EXPECT_EQ(AppPauseTracker::TimeSinceLastInternalResume(), 0.5f);
    EXPECT_EQ(AppPauseTracker::TimeSinceLastUserPause(), 0.5f);
    EXPECT_EQ(AppPauseTracker::TimeSinceLastUserResume(), 4.25f);
    EXPECT_EQ(AppPauseTracker::TimeSinceLastPause(), 0.5f);
    EXPECT_EQ(AppPauseTracker::TimeSinceLastResume(), 0.5f);
    // The previous reason is None although RewardedVideo came earlier: that pause had ended fully
    // before the user pause began, so the state just before the last change was None.
    EXPECT_EQ(AppPauseTracker::GetServiceLog(),
              "\npause reason: User"
              "\nprevious pause reason: None"
              "\ntime since last user pause: 0.5"
              "\ntime since last user resume: 4.25"
              "\ntime since last internal pause: 2.75"
              "\ntime since last internal resume: 0.5");
}

// Initializer::IsDebug decides what a throwing listener does. When it is false, the exception is
// caught and logged under the callback's name, and the remaining listeners run. When it is true,
// the exception leaves NotifyResume and the listeners after it are skipped.
TEST_F(AppPauseTrackerTest, FailingListener) {
    std::vector<std::string> ran;
    AppPauseTracker::AddPauseStateChangedListener(AppPauseTracker::StateCallback::Lambda(
        [&](bool) {
            ran.push_back("failing");
            throw std::runtime_error("boom");
        },
        "OnBroken"));
    AppPauseTracker::AddPauseStateChangedListener(
        AppPauseTracker::StateCallback::Lambda([&](bool) { ran.push_back("next"); }, "OnNext"));

    // Release build: reported, and the others still run.
    AppPauseTracker::NotifyPause(PauseReason::Purchase);
    EXPECT_THAT(ran, ElementsAre("failing", "next"));
    EXPECT_THAT(seen.states, ElementsAre(true));
    EXPECT_TRUE(log.Contains("TAMBER/EXEC: OnBroken method is broken."));

    // Development build: the failure reaches the caller; the new state and times stay.
    Initializer::IsDebug = true;
    ran.clear();
    driver.Step(1, 1.0);
    EXPECT_ANY_THROW(AppPauseTracker::NotifyResume(PauseReason::Purchase));
    EXPECT_THAT(ran, ElementsAre("failing"));
    EXPECT_FALSE(AppPauseTracker::IsPaused());
    // The clock stands at 1 s, so a resume time left at its Init value would read 1. Zero shows
    // that the time was stamped before the listener threw.
    EXPECT_EQ(AppPauseTracker::TimeSinceLastResume(), 0.0f);
}

}  // namespace
