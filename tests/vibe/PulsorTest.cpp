// The queued waveform player against a fake native class on the manual clock: one request, merges, the caps, the
// wait after a forced vibration, and the life cycle of the connection.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Time.h"
#include "Vibe/Pulsor/Pulsor.h"
#include "tests/support/TestDriver.h"

namespace {

using Kovrin::Pulsor::Pulsor;
using Kovrin::Pulsor::VibrationType;
using Pattern = std::vector<std::int64_t>;
using Amplitudes = std::vector<std::int32_t>;

// Stands in for the device side and records the commands it is sent, in order. The two Vibrate
// overloads are logged under different names, "Vibrate" with amplitudes and "VibratePattern"
// without, so a test can tell which one was chosen. SdkInt leaves no record, so calls.size()
// counts commands alone.
class FakeNativeClass : public Kovrin::Pulsor::INativeVibrationClass {
public:
    struct Call {
        std::string method;
        Pattern pattern;
        Amplitudes amplitudes;
        int repeat = 0;
        // Real time in seconds at the moment of the call, comparable with the fixture's Now().
        double time = 0;
    };
    explicit FakeNativeClass(int sdk) : sdk(sdk) {}

    void Init(const void*) override { Add("Init"); }
    void InitWithAmplitude(const void*) override { Add("InitWithAmplitude"); }
    void Stop() override { Add("Stop"); }
    void Vibrate(const Pattern& pattern, const Amplitudes& amplitudes, int repeat) override {
        Add("Vibrate", pattern, amplitudes, repeat);
    }
    void Vibrate(const Pattern& pattern, int repeat) override { Add("VibratePattern", pattern, {}, repeat); }
    int SdkInt() const override { return sdk; }

    // Returns copies, so a result stays valid while later calls grow the log or a test clears it.
    std::vector<Call> Named(const std::string& method) const {
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.method == method) out.push_back(c);
        }
        return out;
    }

    int sdk;
    std::vector<Call> calls;

private:
    void Add(std::string method, Pattern pattern = {}, Amplitudes amplitudes = {}, int repeat = 0) {
        calls.push_back({std::move(method), std::move(pattern), std::move(amplitudes), repeat,
                         Engine::Time::RealtimeSinceStartup()});
    }
};

// Ten milliseconds a step makes the 0.05 s gap five frames long. A send can only happen on a
// frame, which is why the time checks allow one Frame of lateness.
constexpr double Frame = 0.01;

class PulsorTest : public ::testing::Test {
protected:
    // The order matters: the clock must run first, the reset drops static state left by an earlier
    // test, and the native class has to be in place before Init, which calls it at once.
    void SetUp() override {
        driver.Boot();
        Pulsor::ResetForTesting();
        Pulsor::SetVibrationManagerClass(native);
        Pulsor::Init();
    }
    // Pulsor's state is static and outlives the fixture, so it is reset here, while the driver and
    // the fake still exist.
    void TearDown() override { Pulsor::ResetForTesting(); }

    void Step(int frames) { driver.Step(frames, Frame); }
    double Now() const { return Engine::Time::RealtimeSinceStartup(); }

    Engine::LogCapture log;
    Engine::Testing::TestDriver driver;
    // Level 30 takes the path with amplitudes, so Init arrives as InitWithAmplitude. The last test
    // uses level 25 for the other path.
    std::shared_ptr<FakeNativeClass> native = std::make_shared<FakeNativeClass>(30);
};

TEST_F(PulsorTest, ALightImpactAloneReachesTheDeviceAfterTheGap) {
    const double start = Now();
    Pulsor::Vibrate(VibrationType::LightImpact);
    EXPECT_TRUE(Pulsor::IsQueueWaiting());
    // Four frames are 0.04 s, still inside the gap; the two that follow bring the clock to 0.06 s,
    // just past it.
    Step(4);
    EXPECT_TRUE(native->Named("Vibrate").empty());
    Step(2);
    const auto sent = native->Named("Vibrate");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].pattern, (Pattern{0, 20}));
    EXPECT_EQ(sent[0].amplitudes, (Amplitudes{0, 40}));
    // For an Android waveform a repeat index of -1 means play once.
    EXPECT_EQ(sent[0].repeat, -1);
    EXPECT_NEAR(sent[0].time - start, 0.05, Frame + 1e-9);
    EXPECT_FALSE(Pulsor::IsQueueWaiting());
    // Sending empties the queue back to a silent {0, 0}, so the next request does not merge with
    // one already played.
    EXPECT_EQ(Pulsor::QueuedVibration().Pattern, (Pattern{0, 0}));
    EXPECT_FLOAT_EQ(Pulsor::LastVibrationDuration(), 0.02f);
    EXPECT_TRUE(log.Contains("Vibrate: VibrationType"));
}

TEST_F(PulsorTest, RequestsWhileQueuedMergeIntoOneWaveform) {
    struct Case {
        const char* name;
        std::vector<const VibrationType*> requests;
        Pattern pattern;
        Amplitudes amplitudes;
    };
    // The incoming request is scaled by its own AdditionRate and added entry by entry. Success
    // then light gives 20 + 20 * 0.06 = 21 ms at 40 + 40 * 0.06 = 42, fractions lost, and the
    // entries light lacks stay as they were. Light then success uses rate 1: 20 + 20 = 40 ms at
    // 80. Times stop at 80 and amplitudes at 255, so five failures turn 40 * 5 = 200 ms into 80,
    // while the last amplitude, 40 * 5 = 200, stays under its cap.
    const Case cases[] = {
        {"heavy then light", {&VibrationType::HeavyImpact, &VibrationType::LightImpact}, {0, 80}, {0, 255}},
        {"light then success",
         {&VibrationType::LightImpact, &VibrationType::Success},
         {0, 40, 20, 80},
         {0, 80, 0, 255}},
        {"success then light", {&VibrationType::Success, &VibrationType::LightImpact}, {0, 21, 20, 80}, {0, 42, 0, 255}},
        {"medium then medium", {&VibrationType::MediumImpact, &VibrationType::MediumImpact}, {0, 44}, {0, 132}},
        {"failure five times",
         std::vector<const VibrationType*>(5, &VibrationType::Failure),
         {0, 80, 80, 80, 80, 80, 80, 80},
         {0, 255, 0, 255, 0, 255, 0, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        native->calls.clear();
        // No frame passes between the requests, so they all meet in the queue before anything is
        // sent.
        for (const VibrationType* request : c.requests) Pulsor::Vibrate(*request);
        // 0.6 s covers the gap and the longest waveform that another case follows (40 + 20 + 80 =
        // 140 ms), so no case has to wait for the one before it.
        Step(60);
        const auto sent = native->Named("Vibrate");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].pattern, c.pattern);
        EXPECT_EQ(sent[0].amplitudes, c.amplitudes);
    }
    // The tables are never changed by the merges.
    EXPECT_EQ(VibrationType::Success.Pattern, (Pattern{0, 20, 20, 80}));
    EXPECT_EQ(VibrationType::Success.Amplitude, (Amplitudes{0, 40, 0, 255}));
    EXPECT_FLOAT_EQ(VibrationType::Success.TotalDuration, 0.12f);
    EXPECT_EQ(VibrationType::LightImpact.Pattern, (Pattern{0, 20}));
    EXPECT_EQ(VibrationType::Failure.Pattern, (Pattern{0, 40, 20, 40, 20, 80, 20, 20}));
}

// Patterns alternate silent and vibrating milliseconds, starting with a silence, and the total is
// their sum in seconds: Warning is 80 + 20 + 40 = 140 ms, or 0.14. Selection has MediumImpact's
// waveform and differs only in its rate, so a change to one must not be assumed to reach the
// other.
TEST_F(PulsorTest, TheWaveformTable) {
    struct Row {
        const VibrationType* type;
        Pattern pattern;
        Amplitudes amplitudes;
        float rate;
        float total;
    };
    const Row rows[] = {
        {&VibrationType::LightImpact, {0, 20}, {0, 40}, 0.06f, 0.02f},
        {&VibrationType::MediumImpact, {0, 40}, {0, 120}, 0.1f, 0.04f},
        {&VibrationType::HeavyImpact, {0, 80}, {0, 255}, 1, 0.08f},
        {&VibrationType::Selection, {0, 40}, {0, 120}, 1, 0.04f},
        {&VibrationType::Success, {0, 20, 20, 80}, {0, 40, 0, 255}, 1, 0.12f},
        {&VibrationType::Warning, {0, 80, 20, 40}, {0, 255, 0, 120}, 1, 0.14f},
        {&VibrationType::Failure, {0, 40, 20, 40, 20, 80, 20, 20}, {0, 120, 0, 120, 0, 255, 0, 40}, 1, 0.24f},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.type->Pattern, r.pattern);
        EXPECT_EQ(r.type->Amplitude, r.amplitudes);
        EXPECT_FLOAT_EQ(r.type->AdditionRate, r.rate);
        EXPECT_FLOAT_EQ(r.type->TotalDuration, r.total);
    }
}

TEST_F(PulsorTest, AQueuedRequestWaitsForAForcedVibrationToEndPlusTheGap) {
    const double start = Now();
    Pulsor::ForceVibrate(VibrationType::Failure);
    // No Step has run yet: a forced vibration skips the queue and is sent inside the call.
    ASSERT_EQ(native->Named("Vibrate").size(), 1u);
    EXPECT_EQ(native->Named("Vibrate")[0].amplitudes, VibrationType::Failure.Amplitude);
    Pulsor::Vibrate(VibrationType::LightImpact);

    // Failure lasts 0.24 s and the gap adds 0.05 s, so the queued request is due at 0.29 s. At
    // 0.28 s it must still be held; two more frames reach 0.30 s.
    Step(28);
    EXPECT_EQ(native->Named("Vibrate").size(), 1u);
    Step(2);
    const auto sent = native->Named("Vibrate");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].pattern, (Pattern{0, 20}));
    EXPECT_NEAR(sent[1].time - start, 0.24 + 0.05, Frame + 1e-9);
}

TEST_F(PulsorTest, TheQueueWaitsInRealTime) {
    // With scaled time stopped, a wait measured in game time would never end.
    Engine::Time::SetTimeScale(0);
    Pulsor::Vibrate(VibrationType::HeavyImpact);
    Step(6);
    EXPECT_EQ(native->Named("Vibrate").size(), 1u);
    // The time scale is global, so it is put back by hand.
    Engine::Time::SetTimeScale(1);
}

TEST_F(PulsorTest, InitialisationDeactivationAndOldDevices) {
    EXPECT_EQ(native->Named("InitWithAmplitude").size(), 1u);
    Pulsor::Init();
    // A repeated Init while active sends nothing: the one call is still that of SetUp.
    EXPECT_EQ(native->calls.size(), 1u);
    Pulsor::Deactivate();
    EXPECT_EQ(native->Named("Stop").size(), 1u);
    Pulsor::Vibrate(VibrationType::LightImpact);
    Pulsor::ForceVibrate(VibrationType::LightImpact);
    // 0.2 s is well past the gap, so a request that had been queued after Deactivate would have
    // shown up. The two calls are the first Init and the Stop.
    Step(20);
    EXPECT_EQ(native->calls.size(), 2u);
    Pulsor::Init();
    EXPECT_EQ(native->Named("InitWithAmplitude").size(), 2u);
    std::size_t executors = 0;
    // The comparison adds 0 or 1 per object. Initialising again after Deactivate must not leave a
    // second executor behind.
    for (Engine::GameObject* o : Engine::GameObject::AllObjects()) executors += o->Name() == "VibrationManager";
    EXPECT_EQ(executors, 1u);

    // API level 25: no amplitudes; queued requests are dropped, forced ones go without amplitudes.
    Pulsor::ResetForTesting();
    auto old = std::make_shared<FakeNativeClass>(25);
    Pulsor::SetVibrationManagerClass(old);
    Pulsor::Vibrate(VibrationType::HeavyImpact);  // before Init: nothing
    Pulsor::Init();
    EXPECT_EQ(old->Named("Init").size(), 1u);
    EXPECT_FALSE(Pulsor::HapticAvailable());
    Pulsor::Vibrate(VibrationType::HeavyImpact);
    Pulsor::ForceVibrate(VibrationType::Warning);
    // Warning ends at 0.14 s and the gap at 0.19 s, so 0.3 s is long enough to show that the
    // queued HeavyImpact was dropped and not just delayed.
    Step(30);
    EXPECT_TRUE(old->Named("Vibrate").empty());
    ASSERT_EQ(old->Named("VibratePattern").size(), 1u);
    EXPECT_EQ(old->Named("VibratePattern")[0].pattern, VibrationType::Warning.Pattern);
    EXPECT_EQ(old->Named("VibratePattern")[0].repeat, -1);
}

}  // namespace
