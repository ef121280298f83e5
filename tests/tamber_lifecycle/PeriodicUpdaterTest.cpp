/*
 * Drives PeriodicUpdater with simulated frames and checks when callbacks run, when a pause holds
 * them back, when a removal takes effect and what a throwing callback leaves behind. Each test
 * registers callbacks, steps the fixture's driver, then reads the recorded calls or an entry's
 * DeltaTime. The callback value is the key of an entry, so the object passed to Add is kept and
 * passed again to Find and Remove.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LifecycleFixture.h"

using namespace Kovrin::Tamber::Core;
using ::testing::ElementsAre;

namespace {

using Callback = PeriodicUpdater::PeriodicCallback;

class PeriodicUpdaterTest : public LifecycleTesting::LifecycleTest {};

TEST_F(PeriodicUpdaterTest, OncePerIntervalWithoutCarryOver) {
    std::vector<float> calls;
    PeriodicUpdater::AddPeriodicUpdateListener(Callback::Lambda([&](float dt) { calls.push_back(dt); }, "OnSecond"),
                                               1, false, PauseReason::All);
    driver.Step(600);  // ten seconds at 60 frames a second
    // Time beyond the interval is dropped at each call. Sixty float steps of 1/60 may end just
    // under 1, and the call then comes on frame 61: 600 / 61 gives 9 calls, 600 / 60 gives 10.
    ASSERT_GE(calls.size(), 9u);
    ASSERT_LE(calls.size(), 10u);
    for (float dt : calls) {
        EXPECT_GE(dt, 1.0f);
        // The bound is 1.025: one frame of overshoot (about 1.017) fits, two frames (about 1.033)
        // do not.
        EXPECT_LT(dt, 1.0f + 1.5f / 60.0f) << "never the sum of two intervals";
    }
}

TEST_F(PeriodicUpdaterTest, HeldBackDuringAPauseUnlessAllowed) {
    std::vector<std::string> calls;
    const auto held = Callback::Lambda([&](float) { calls.push_back("held"); }, "Held");
    const auto onPause = Callback::Lambda([&](float) { calls.push_back("onPause"); }, "OnPause");
    const auto otherReason = Callback::Lambda([&](float) { calls.push_back("other"); }, "Other");
    PeriodicUpdater::AddPeriodicUpdateListener(held, 1, false, PauseReason::All);
    PeriodicUpdater::AddPeriodicUpdateListener(onPause, 1, true, PauseReason::All);
    PeriodicUpdater::AddPeriodicUpdateListener(otherReason, 1, true, PauseReason::Purchase);
    // Half a second gathers in each entry, too little for a call.
    driver.Step(30);

    AppPauseTracker::NotifyPause(PauseReason::Interstitial);
    driver.Step(120);
    // The third entry may run in a pause, but only for Purchase, so an Interstitial pause freezes
    // it at the same 30 frames as the first.
    EXPECT_EQ(PeriodicUpdater::Find(held)->DeltaTime, PeriodicUpdater::Find(otherReason)->DeltaTime)
        << "neither accumulates while held back";
    // 30 + 120 frames make 2.5 seconds, hence two calls.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onPause"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "held"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "other"), 0);

    AppPauseTracker::NotifyResume(PauseReason::Interstitial);
    calls.clear();
    // 30 + 31 frames: the extra one covers rounding in the float sum.
    driver.Step(31);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "held"), 1) << "half a second before the pause, half after";
}

TEST_F(PeriodicUpdaterTest, APauseBegunDuringTheTickHoldsBackTheEntriesAfterIt) {
    std::vector<std::string> calls;
    const auto pausing = Callback::Lambda(
        [&](float) {
            calls.push_back("pausing");
            // The callback runs on both frames, so the check keeps the pause from being announced
            // twice.
            if (!AppPauseTracker::IsPaused()) AppPauseTracker::NotifyPause(PauseReason::Interstitial);
        },
        "OnPausing");
    const auto held = Callback::Lambda([&](float) { calls.push_back("held"); }, "Held");
    // Interval 0 makes an entry due on each frame. This one is added first and so runs before the
    // held one.
    PeriodicUpdater::AddPeriodicUpdateListener(pausing, 0, true, PauseReason::All);
    PeriodicUpdater::AddPeriodicUpdateListener(held, 0, false, PauseReason::All);
    driver.Step(2);
    EXPECT_THAT(calls, ElementsAre("pausing", "pausing"));
    // The pause is looked up entry by entry, not once per tick, so the second entry gathers no
    // time even on the first frame.
    EXPECT_EQ(PeriodicUpdater::Find(held)->DeltaTime, 0.0f);
}

TEST_F(PeriodicUpdaterTest, SelfRemovalTakesEffectAfterTheTick) {
    std::vector<std::string> calls;
    // Declared before it is assigned because the lambda captures it by reference to remove itself.
    Callback self;
    self = Callback::Lambda(
        [&](float) {
            calls.push_back("self");
            PeriodicUpdater::RemovePeriodicUpdateListener(self);
            EXPECT_EQ(PeriodicUpdater::Count(), 2u) << "deferred while the tick runs";
        },
        "OnSelf");
    const auto other = Callback::Lambda([&](float) { calls.push_back("other"); }, "OnOther");
    PeriodicUpdater::AddPeriodicUpdateListener(self, 0, false, PauseReason::All);
    PeriodicUpdater::AddPeriodicUpdateListener(other, 0, false, PauseReason::All);

    driver.Step(3);
    EXPECT_THAT(calls, ElementsAre("self", "other", "other", "other"));
    EXPECT_EQ(PeriodicUpdater::Count(), 1u);

    PeriodicUpdater::RemovePeriodicUpdateListener(other);
    EXPECT_EQ(PeriodicUpdater::Count(), 0u);
    EXPECT_FALSE(PeriodicUpdater::IsHooked()) << "no tick while nothing is registered";
    EXPECT_EQ(BaseCallbackHost::OnUpdate.Count(), 0u);
}

TEST_F(PeriodicUpdaterTest, AddingAgainRestartsTheInterval) {
    int calls = 0;
    const auto cb = Callback::Lambda([&](float) { ++calls; }, "OnTick");
    PeriodicUpdater::AddPeriodicUpdateListener(cb, 1, false, PauseReason::All);
    // Without the restart, 45 + 45 frames would pass one second and give a call. With it, the call
    // needs 45 + 16 = 61 frames.
    driver.Step(45);
    PeriodicUpdater::AddPeriodicUpdateListener(cb, 1, false, PauseReason::All);
    EXPECT_EQ(PeriodicUpdater::Find(cb)->DeltaTime, 0.0f);
    driver.Step(45);
    EXPECT_EQ(calls, 0) << "the accumulated time was dropped";
    driver.Step(16);
    EXPECT_EQ(calls, 1) << "one call per frame at most, however often it was added";
    EXPECT_EQ(PeriodicUpdater::Count(), 1u);
    EXPECT_EQ(BaseCallbackHost::OnUpdate.Count(), 1u);

    PeriodicUpdater::AddPeriodicUpdateListener(Callback(), 1, false, PauseReason::All);  // null: ignored
    EXPECT_EQ(PeriodicUpdater::Count(), 1u);
}

TEST_F(PeriodicUpdaterTest, FailingCallback) {
    int good = 0;
    const auto bad = Callback::Lambda([](float) { throw std::runtime_error("boom"); }, "OnBad");
    const auto fine = Callback::Lambda([&](float) { ++good; }, "OnFine");
    // The throwing entry comes first, so a call to the second one shows whether the tick went on
    // after the failure.
    PeriodicUpdater::AddPeriodicUpdateListener(bad, 0, false, PauseReason::All);
    PeriodicUpdater::AddPeriodicUpdateListener(fine, 0, false, PauseReason::All);

    driver.Step();
    EXPECT_EQ(good, 1);
    EXPECT_EQ(PeriodicUpdater::Find(bad)->DeltaTime, 0.0f) << "reset after a reported failure";
    EXPECT_TRUE(log.Contains("TAMBER/EXEC: OnBad method is broken."));

    // A development build ends the tick at the failure, before the reset and the deferred removals.
    Initializer::IsDebug = true;
    PeriodicUpdater::RemovePeriodicUpdateListener(fine);
    EXPECT_EQ(PeriodicUpdater::Count(), 1u);
    PeriodicUpdater::AddPeriodicUpdateListener(fine, 0, false, PauseReason::All);
    driver.Step();
    EXPECT_EQ(good, 1);
    EXPECT_GT(PeriodicUpdater::Find(bad)->DeltaTime, 0.0f);
    // The flag must drop even when a failure cuts the tick short, since removals are deferred
    // while a tick runs.
    EXPECT_FALSE(PeriodicUpdater::IsUpdating());
}

}  // namespace
