// The frame sampler's fallbacks, the battery discharge rate, the coordinator's consumers and throttles, and the
// recorder's sums, over scripted providers and the manual clock.

#include <cmath>
#include <vector>

#include "MonitoringFixture.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringRecorder.h"

namespace MonitoringTest {
namespace {

// Reports itself as valid even when it has no samples, which lets a test tell a counter that
// started but stayed empty from one that could not start.
struct FixedRecorder : IDevelopmentMonitoringProfilerRecorder {
    std::vector<double> samples;
    explicit FixedRecorder(std::vector<double> s) : samples(std::move(s)) {}
    bool Valid() const override { return true; }
    int Count() const override { return static_cast<int>(samples.size()); }
    double Sample(int i) const override { return samples[i]; }
};

struct SamplerCase {
    const char* name;
    std::vector<double> cpuNs, gpuNs, drawCalls;  // empty: the counter does not start
    int timingCount;                              // frame-timing records offered (cpu 5 ms, gpu 3 ms)
    int target;
    double refresh;
    float cpuMs, gpuMs, targetFps, budgetMs;
    bool hasDrawCalls;
    long drawCallCount;
};

using SamplerTest = MonitoringFixture;

TEST_F(SamplerTest, FallsBackFromCountersToTimingsToTheFrameDelta) {
    // In the counters case 2e6 and 4e6 ns average to 3 ms and 1e6 ns is 1 ms, although two timing
    // records are on offer as well. The draw calls average 12.95 and are cut to 12. A target of -1
    // or 0 gives way to the refresh rate, and without that to 60; the budget is 1000 / target, so
    // 120 FPS leaves 8.33 ms.
    const SamplerCase cases[] = {
        {"nothing: frame delta, no GPU", {}, {}, {}, 0, 60, 0, 1000.0f / 60, 0, 60, 1000.0f / 60, false, 0},
        {"target -1 on 120 Hz", {}, {}, {}, 0, -1, 120, 1000.0f / 60, 0, 120, 8.3333f, false, 0},
        {"no target, no refresh rate", {}, {}, {}, 0, 0, 0, 1000.0f / 60, 0, 60, 16.6667f, false, 0},
        {"frame timings", {}, {}, {}, 2, 60, 0, 5, 3, 60, 16.6667f, false, 0},
        {"counters first", {2e6, 4e6}, {1e6}, {10, 15.9}, 2, 30, 0, 3, 1, 30, 33.3333f, true, 12},
        {"counter without samples", {}, {}, {}, 0, 60, 0, 1000.0f / 60, 0, 60, 16.6667f, false, 0},
    };
    for (const SamplerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The hooks refer to the current case by reference, so they are good for this pass of the
        // loop only and each pass installs its own.
        DevelopmentMonitoringEngine::TargetFrameRate = [&] { return c.target; };
        DevelopmentMonitoringEngine::DisplayRefreshRate = [&] { return c.refresh; };
        DevelopmentMonitoringEngine::StartRecorder = [&](std::string_view, std::string_view stat, int capacity)
            -> std::unique_ptr<IDevelopmentMonitoringProfilerRecorder> {
            EXPECT_EQ(capacity, 15);
            // Any other counter name is answered with the draw call values.
            const std::vector<double>& values = stat == "Main Thread"      ? c.cpuNs
                                                : stat == "GPU Frame Time" ? c.gpuNs
                                                                           : c.drawCalls;
            // Two ways to have no counter value, and the sampler must fall back in both: here the
            // counter starts but is empty, below it throws on starting.
            if (std::string_view(c.name) == "counter without samples") return std::make_unique<FixedRecorder>(values);
            if (values.empty()) throw std::runtime_error("no such counter");
            return std::make_unique<FixedRecorder>(values);
        };
        DevelopmentMonitoringEngine::GetLatestTimings = [&](DevelopmentMonitoringFrameTiming* buffer, int count) {
            EXPECT_EQ(count, 4);
            // The second record differs on purpose. The expected 5 and 3 ms are those of the first
            // record, while an average of both would give 7 and 6.
            for (int i = 0; i < c.timingCount; ++i) buffer[i] = {i == 0 ? 5.0 : 9.0, i == 0 ? 3.0 : 9.0};
            return c.timingCount;
        };
        // One frame on the manual clock provides the delta of 1000 / 60 ms used as the last
        // fallback for the CPU time. The GPU time has no such fallback and stays 0.
        driver.Step();
        DevelopmentMonitoringFrameTelemetrySampler sampler;
        sampler.Reset();
        const DevelopmentMonitoringFrameTelemetrySnapshot s = sampler.Capture();
        EXPECT_NEAR(s.CpuFrameMs, c.cpuMs, 1e-3);
        EXPECT_NEAR(s.GpuFrameMs, c.gpuMs, 1e-3);
        EXPECT_EQ(s.TargetFrameRate, c.targetFps);
        EXPECT_NEAR(s.FrameBudgetMs, c.budgetMs, 1e-3);
        EXPECT_EQ(s.HasDrawCalls, c.hasDrawCalls);
        EXPECT_EQ(s.DrawCalls, c.drawCallCount);
        sampler.Dispose();
    }
}

using BatteryTest = MonitoringFixture;

TEST_F(BatteryTest, TheRateComesAtTheSecondFallingLevelAndGoesWhenCharging) {
    // Drives the telemetry object directly, with no coordinator and so no throttle between the
    // updates.
    DevelopmentMonitoringBatteryTelemetry telemetry;
    telemetry.Reset();
    status = DevelopmentMonitoringBatteryStatus::Discharging;
    struct Step {
        double afterSeconds;
        float level;
        DevelopmentMonitoringBatteryStatus status;
        bool hasRate;
        float rate;
    };
    using S = DevelopmentMonitoringBatteryStatus;
    // The times add up from row to row. The unchanged level at 60 s must not become the new
    // baseline, or the third row would be 1% in 300 s = 12 %/h instead of 10. The sample taken
    // while charging does become one: counted from the 0.78 before it, the drop to 0.77 would take
    // 370 s and give 9.73, outside the tolerance.
    const Step steps[] = {
        {0, 0.80f, S::Discharging, false, 0},      // first sample: the baseline only
        {60, 0.80f, S::Discharging, false, 0},     // same level: ignored
        {300, 0.79f, S::Discharging, true, 10},    // 1 % in 360 s = 10 %/h
        {100, 0.79f, S::Discharging, true, 10},    // unchanged: the rate stays
        {260, 0.78f, S::Discharging, true, 10},    // measured from the last change (360 s)
        {10, 0.78f, S::Charging, false, 0},        // charging withdraws it
        {360, 0.77f, S::Discharging, true, 10},   // from the sample taken while charging
        {10, 0.90f, S::NotCharging, false, 0},     // the level rose
    };
    for (const Step& step : steps) {
        // Moves the clock without running a frame, so only the explicit update below takes a
        // sample.
        driver.Clock().Advance(step.afterSeconds);
        level = step.level;
        status = step.status;
        telemetry.UpdateDischargeRate();
        const DevelopmentMonitoringBatterySnapshot snapshot = telemetry.CaptureBatterySnapshot();
        SCOPED_TRACE(step.level);
        EXPECT_TRUE(snapshot.IsAvailable);
        EXPECT_NEAR(snapshot.LevelPercent, step.level * 100, 1e-3);
        EXPECT_EQ(snapshot.HasDischargeRate, step.hasRate);
        if (step.hasRate) {
            EXPECT_NEAR(snapshot.DischargeRatePerHour, step.rate, 0.01);
        }
    }
    // An unknown level withdraws both the availability and the rate, but the status is still
    // reported, here the one left by the last step.
    level = -1;
    telemetry.UpdateDischargeRate();
    const DevelopmentMonitoringBatterySnapshot unknown = telemetry.CaptureBatterySnapshot();
    EXPECT_FALSE(unknown.IsAvailable);
    EXPECT_FALSE(unknown.HasDischargeRate);
    EXPECT_EQ(unknown.StatusText, "NotCharging");
}

using CoordinatorTest = MonitoringFixture;

TEST_F(CoordinatorTest, SnapshotsEveryHalfSecondEnvironmentEveryTwoAndOneSourceForAllConsumers) {
    using C = DevelopmentMonitoringTelemetryCoordinator;
    int captures = 0;
    DevelopmentMonitoringEngine::CaptureFrameTimings = [&] { ++captures; };
    battery->power = {DevelopmentMonitoringPowerMode::LiveReading, 2.5f, false, 0};
    cpu->available = true;
    cpu->percent = 42;

    // Starts at -1 so that the 0 below proves that the call wrote it.
    int version = -1;
    EXPECT_EQ(C::GetLatestSnapshot(version).TargetFrameRate, 0);  // no consumer: nothing captured
    EXPECT_EQ(version, 0);
    C::CaptureFrameTimingsForCurrentFrame();
    EXPECT_EQ(captures, 0);

    // Two consumers share one start, so the processor provider is reset once.
    C::AcquireConsumer();
    C::AcquireConsumer();
    EXPECT_EQ(cpu->resets, 1);
    std::vector<int> versions;
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s at 60 fps, two consumers per frame
        driver.Step();
        for (int consumer = 0; consumer < 2; ++consumer) {
            // Called twice in each frame, 300 times in all, yet 150 captures are expected: the
            // second call in a frame does nothing.
            C::CaptureFrameTimingsForCurrentFrame();
            C::GetLatestSnapshot(version);
        }
        // Keeps a version only when it changes, so the list shows every rebuild in order and would
        // reveal a skipped number.
        if (versions.empty() || versions.back() != version) versions.push_back(version);
    }
    EXPECT_EQ(captures, 150);
    EXPECT_EQ(versions, (std::vector<int>{1, 2, 3, 4, 5}));  // frames at 1/60 ... 2.5 s: rebuilt at 1/60 + 0, 0.5 ... 2 s
    EXPECT_EQ(battery->refreshes, 2);  // at the first rebuild and 2 s later
    const DevelopmentMonitoringTelemetrySnapshot& latest = C::GetLatestSnapshot(version);
    EXPECT_EQ(latest.Environment.Power.Watts, 2.5f);
    EXPECT_TRUE(latest.HasCpuUtilization);
    EXPECT_EQ(latest.CpuUtilizationPercent, 42);

    const int asks = cpu->asks;
    cpu->percent = 7;
    // An immediate snapshot asks the processor provider again, which gives 7, but it does not
    // refresh the battery. It also leaves the shared snapshot alone: the other consumers still get
    // 42 under the same version.
    const DevelopmentMonitoringTelemetrySnapshot immediate = C::CaptureImmediateSnapshot();
    EXPECT_EQ(immediate.CpuUtilizationPercent, 7);
    EXPECT_EQ(immediate.Environment.Power.Watts, 2.5f);  // the cached environment
    EXPECT_EQ(cpu->asks, asks + 1);
    EXPECT_EQ(battery->refreshes, 2);
    int after = -1;
    EXPECT_EQ(C::GetLatestSnapshot(after).CpuUtilizationPercent, 42);
    EXPECT_EQ(after, version);

    // The providers are disposed of when the last consumer leaves, not before, and a surplus
    // release does not dispose of them twice.
    C::ReleaseConsumer();
    EXPECT_EQ(battery->disposals, 0);
    C::ReleaseConsumer();
    EXPECT_EQ(battery->disposals, 1);
    C::ReleaseConsumer();  // below zero: nothing
    EXPECT_EQ(C::ConsumerCount(), 0);
    C::GetLatestSnapshot(after);
    EXPECT_EQ(after, 0);

    C::AcquireConsumer();  // a clean start
    EXPECT_EQ(cpu->resets, 2);
    // No frame has run since the acquire, so version 1 shows that the first request after a start
    // builds at once and the half-second throttle of the earlier session is forgotten.
    C::GetLatestSnapshot(after);
    EXPECT_EQ(after, 1);
}

using RecorderTest = MonitoringFixture;

TEST_F(RecorderTest, ThreeSecondsAtSixtyFramesAndTheOnePercentLow) {
    DevelopmentMonitoringRecorder recorder;
    driver.Step();
    recorder.StartRecording(3);
    EXPECT_TRUE(recorder.IsRecording());
    EXPECT_FLOAT_EQ(recorder.RemainingSeconds(), 3);
    DevelopmentMonitoringTelemetrySnapshot s;
    int frame = 0;
    // Nothing calls StopRecording: the loop relies on the recorder ending by itself once 3 s have
    // passed on the manual clock.
    while (recorder.IsRecording()) {
        driver.Step();
        // Three slow frames are planted although only two belong to the slowest 1% of 180. They
        // average 45 ms, or 22.2 FPS; taking in the 30 ms frame as well would give 40 ms and 25
        // FPS.
        s.CpuFrameMs = frame == 40 ? 50.0f : frame == 90 ? 40.0f : frame == 120 ? 30.0f : 16.0f;
        s.GpuFrameMs = 4;
        s.HasDrawCalls = frame % 2 == 0;
        // Odd frames carry a huge count marked as absent, which would show up in the maximum at
        // once if it were used. The average still divides by all samples: about 90 x 100 / 180 =
        // 50.
        s.DrawCalls = s.HasDrawCalls ? 100 : 100000;  // absent values are not summed
        s.Environment.Power.Watts = 2;
        recorder.FeedSnapshot(s);
        ++frame;
    }
    ASSERT_TRUE(recorder.HasResult());
    const DevelopmentMonitoringRecordingResult& r = recorder.LastResult();
    EXPECT_NEAR(r.SampleCount, 180, 1);
    EXPECT_NEAR(r.DurationSeconds, 3, 0.02);
    // This matches 180 samples in 3 s. The mean CPU time of 16.4 ms would give about 61 FPS and
    // miss the tolerance.
    EXPECT_NEAR(r.AvgFps, 60, 0.5);
    EXPECT_NEAR(r.OnePercentLowFps, 1000.0 / 45.0, 1e-3);  // ceil(1.8) = the 2 slowest: 50 and 40 ms
    EXPECT_FLOAT_EQ(r.MaxCpuFrameMs, 50);
    EXPECT_FLOAT_EQ(r.AvgGpuFrameMs, 4);
    EXPECT_EQ(r.MaxDrawCalls, 100);
    EXPECT_EQ(r.AvgDrawCalls, 50);  // the total over every sample
    EXPECT_FLOAT_EQ(r.MaxCpuUtilization, 0);
    EXPECT_FLOAT_EQ(recorder.RemainingSeconds(), 0);
    recorder.FeedSnapshot(s);  // idle: ignored
    EXPECT_EQ(recorder.LastResult().SampleCount, r.SampleCount);
}

TEST_F(RecorderTest, StoppedBeforeAnyFrameIsAllZerosAndAStartKeepsTheLastResult) {
    DevelopmentMonitoringRecorder recorder;
    // Stopping a recorder that was never started produces no result.
    recorder.StopRecording();
    EXPECT_FALSE(recorder.HasResult());
    driver.Step();
    recorder.StartRecording(30);
    // Time passes but no snapshot is fed, so the stop has zero samples to average and must yield
    // zeros, not a division by zero.
    driver.Step(10);
    recorder.StopRecording();
    ASSERT_TRUE(recorder.HasResult());
    const DevelopmentMonitoringRecordingResult& r = recorder.LastResult();
    EXPECT_EQ(r.SampleCount, 0);
    EXPECT_EQ(r.AvgFps, 0);
    EXPECT_EQ(r.OnePercentLowFps, 0);
    EXPECT_EQ(r.AvgCpuFrameMs, 0);
    EXPECT_EQ(r.AvgDrawCalls, 0);
    EXPECT_EQ(r.MaxCpuFrameMs, 0);

    DevelopmentMonitoringTelemetrySnapshot s;
    s.CpuFrameMs = 10;
    recorder.StartRecording(5);
    recorder.FeedSnapshot(s);
    EXPECT_EQ(recorder.LastResult().SampleCount, 0);  // the previous result until the next finish
    std::vector<float> one{20};
    // A single sample is too few for a 1% low and gives 0, not the 50 FPS that 20 ms would mean.
    EXPECT_EQ(DevelopmentMonitoringRecorder::OnePercentLowFps(one), 0);
}

}  // namespace
}  // namespace MonitoringTest
