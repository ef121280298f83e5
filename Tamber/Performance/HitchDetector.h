#pragma once
// Classifies frames one at a time against a rolling median of recent normal frame times. After every reset the
// first 10 valid frames are ignored (warm-up); the next 30 frames below 1 s only fill the baseline window. Then a
// frame of 1 s or more is a Freeze, one of at least max(0.05 s, 2.5 x baseline) a Hitch, anything else Normal (and
// enters the window of at most 120 frames; hitch and freeze frames never do). Frames over 30 s, zero or negative
// are discarded and restart the warm-up.
//
// Stability starts true, turns false at any hitch or freeze and true again at the first normal frame at least 1 s of
// valid frame time after the last one. Freezes fall into the buckets "1-2s", "2-5s" and "5s+"; each bucket is
// reported at most once per session and at most 3 reports are made.
//
// The fractional constants are single-precision values compared in double precision (the floor is the float 0.05).
// Push allocates nothing: the window is a ring buffer with a sorted copy kept beside it, both allocated once with
// the detector, and the median is read from the sorted copy (the same value a sort of the window would give).

#include <array>
#include <cstddef>

namespace Kovrin::Tamber::GameData {

class HitchDetector {
public:
    static constexpr int BASELINE_WINDOW = 120;
    static constexpr int MIN_BASELINE_SAMPLES = 30;
    static constexpr int WARMUP_FRAMES = 10;
    static constexpr float HITCH_RATIO = 2.5f;
    static constexpr float HITCH_FLOOR = 0.05f;
    static constexpr float FREEZE_SECONDS = 1.0f;
    static constexpr float STABLE_RECOVERY = 1.0f;
    static constexpr float MAX_VALID_FRAME = 30.0f;
    static constexpr int MAX_FREEZE_REPORTS = 3;
    static constexpr int BUCKET_COUNT = 3;

    enum class FrameClass { Normal = 0, Hitch = 1, Freeze = 2, Ignored = 3 };

    struct FrameResult {
        FrameClass Class = FrameClass::Normal;
        bool StabilityChanged = false;
        bool IsStable = true;
        bool ShouldReportFreeze = false;
        int FreezeBucketIndex = -1;
        double FrameSeconds = 0;
    };

    HitchDetector() { ResetSession(); }

    // Classifies one frame of `frameSeconds`.
    FrameResult Push(double frameSeconds);
    // Empties the window and starts the warm-up again; stability, elapsed time and freeze reports stay.
    void BeginWarmup();
    // As BeginWarmup, and a new session: no freeze reported, no time elapsed, stable.
    void ResetSession();

    double Baseline() const { return _baseline; }
    bool IsStable() const { return _isStable; }
    int WindowCount() const { return _count; }

    // "1-2s", "2-5s", "5s+"; empty for any other index.
    static const char* BucketLabel(int index);

private:
    void AddToWindow(double seconds);
    void MarkHitch(FrameResult& result);
    void DecideFreezeReport(FrameResult& result);

    std::array<double, BASELINE_WINDOW> _window{};
    std::array<double, BASELINE_WINDOW> _scratch{};  // the window's entries, sorted ascending
    std::array<bool, BUCKET_COUNT> _bucketReported{};
    int _count = 0;
    int _head = 0;
    int _warmupRemaining = WARMUP_FRAMES;
    int _freezeReportCount = 0;
    double _baseline = 0;
    double _elapsed = 0;
    double _lastHitchElapsed = 0;
    bool _isStable = true;
};

}  // namespace Kovrin::Tamber::GameData
