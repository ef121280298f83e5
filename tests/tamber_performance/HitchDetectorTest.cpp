// The hitch detector on scripted frame-time traces: warm-up, baseline, hitch and freeze thresholds, freeze buckets
// and their reports, out-of-range frames, stability, and the median of the kept window.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Tamber/Performance/HitchDetector.h"

namespace {

using Kovrin::Tamber::GameData::HitchDetector;
using Class = HitchDetector::FrameClass;

struct Frame {
    double seconds;
    Class expected;
    int bucket = -1;  // for freezes
    bool report = false;
};

// Pushes the frames in order and checks each result.
void Feed(HitchDetector& detector, const std::vector<Frame>& trace, const std::string& label) {
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const auto r = detector.Push(trace[i].seconds);
        EXPECT_EQ(r.Class, trace[i].expected) << label << " frame " << i << " (" << trace[i].seconds << " s)";
        if (trace[i].expected == Class::Freeze) {
            EXPECT_EQ(r.FreezeBucketIndex, trace[i].bucket) << label << " frame " << i;
            EXPECT_EQ(r.ShouldReportFreeze, trace[i].report) << label << " frame " << i;
        }
    }
}

std::vector<Frame> Repeat(int count, double seconds, Class expected) {
    return std::vector<Frame>(static_cast<std::size_t>(count), Frame{seconds, expected});
}

// Warm-up and baseline of 30 frames at `seconds`.
void Prime(HitchDetector& detector, double seconds) {
    Feed(detector, Repeat(10, seconds, Class::Ignored), "warm-up");
    Feed(detector, Repeat(30, seconds, Class::Normal), "baseline");
}

TEST(HitchDetectorTest, ScriptedTraceTable) {
    HitchDetector a;
    Prime(a, 0.0167);
    EXPECT_DOUBLE_EQ(a.Baseline(), 0.0167);
    Feed(a,
        {{0.045, Class::Normal},  // below the 50 ms floor
         {0.060, Class::Hitch},
         {0.0167, Class::Normal},
         {1.2, Class::Freeze, 0, true},
         {1.5, Class::Freeze, 0, false},  // the bucket was reported
         {2.5, Class::Freeze, 1, true},
         {6.0, Class::Freeze, 2, true},
         {7.0, Class::Freeze, 2, false}},
        "16.7 ms baseline");

    HitchDetector b;
    Prime(b, 0.030);
    Feed(b, {{0.070, Class::Normal}, {0.080, Class::Hitch}}, "30 ms baseline");  // 2.5 x 30 = 75 ms

    // No hitch before the baseline is full; a freeze-sized frame meanwhile is only ignored.
    HitchDetector c;
    Feed(c, Repeat(10, 0.0167, Class::Ignored), "warm-up");
    Feed(c, {{0.5, Class::Normal}, {1.5, Class::Ignored}}, "filling");
}

TEST(HitchDetectorTest, OutOfRangeFramesRestartTheWarmUp) {
    HitchDetector detector;
    Prime(detector, 0.0167);
    for (const double bad : {35.0, 0.0, -0.01}) {
        Feed(detector, {{bad, Class::Ignored}}, "out of range");
        EXPECT_EQ(detector.WindowCount(), 0);
        EXPECT_EQ(detector.Baseline(), 0);
        Prime(detector, 0.0167);  // 10 ignored again, then the baseline anew
    }
}

TEST(HitchDetectorTest, StabilityReturnsAfterASecondOfNormalFrames) {
    HitchDetector detector;
    // Binary fractions, so that the elapsed time sums exactly.
    Prime(detector, 0.03125);
    auto r = detector.Push(0.25);
    EXPECT_TRUE(r.StabilityChanged);
    EXPECT_FALSE(r.IsStable);
    EXPECT_FALSE(detector.Push(0.375).StabilityChanged);  // already unstable
    int frames = 0;
    do {
        r = detector.Push(0.03125);
        ++frames;
    } while (!r.StabilityChanged && frames < 100);
    EXPECT_TRUE(r.IsStable);
    EXPECT_EQ(frames, 32);  // 32 x 1/32 s = 1 s after the last hitch

    // A warm-up keeps the state; a new session makes the detector stable and forgets the reports.
    detector.Push(1.5);
    detector.BeginWarmup();
    EXPECT_FALSE(detector.IsStable());
    detector.ResetSession();
    EXPECT_TRUE(detector.IsStable());
    Prime(detector, 0.03125);
    const auto freeze = detector.Push(1.5);
    EXPECT_TRUE(freeze.ShouldReportFreeze);
}

TEST(HitchDetectorTest, TheBaselineIsTheMedianOfTheLast120NormalFrames) {
    HitchDetector detector;
    Feed(detector, Repeat(10, 0.016, Class::Ignored), "warm-up");
    std::mt19937 random(7);
    std::uniform_real_distribution<double> time(0.010, 0.040);
    std::vector<double> kept;
    for (int i = 0; i < 500; ++i) {
        const double s = time(random);
        const auto r = detector.Push(s);
        if (r.Class != Class::Normal) continue;
        kept.push_back(s);
        std::vector<double> window(kept.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(kept.size(), 120)),
                                   kept.end());
        std::sort(window.begin(), window.end());
        const std::size_t n = window.size();
        const double median = n % 2 ? window[n / 2] : (window[n / 2 - 1] + window[n / 2]) / 2;
        ASSERT_DOUBLE_EQ(detector.Baseline(), median) << "frame " << i;
    }
    EXPECT_EQ(detector.WindowCount(), 120);
    EXPECT_EQ(
        std::string(HitchDetector::BucketLabel(0)) + HitchDetector::BucketLabel(1) + HitchDetector::BucketLabel(2),
        "1-2s2-5s5s+");
}

}  // namespace
