/*
 * Sorts frame times into normal, hitch, freeze and ignored by comparing them with a running median
 * of recent normal frames. A frame passes the range check, then the warm-up, then the collection
 * of the first samples, and only after that is it judged. Judged frames also drive the stable
 * flag, which falls at a hitch or freeze and returns after enough time without one.
 */
#include "Tamber/Performance/HitchDetector.h"

#include <algorithm>

namespace Kovrin::Tamber::GameData {

namespace {
constexpr double HitchFloor = static_cast<double>(HitchDetector::HITCH_FLOOR);
constexpr double HitchRatio = static_cast<double>(HitchDetector::HITCH_RATIO);
constexpr double FreezeSeconds = static_cast<double>(HitchDetector::FREEZE_SECONDS);
constexpr double StableRecovery = static_cast<double>(HitchDetector::STABLE_RECOVERY);
constexpr double MaxValidFrame = static_cast<double>(HitchDetector::MAX_VALID_FRAME);
}  // namespace

HitchDetector::FrameResult HitchDetector::Push(double s) {
    FrameResult result;
    result.FrameSeconds = s;
    result.IsStable = _isStable;
    if (s > MaxValidFrame || s <= 0) {
        BeginWarmup();
        result.Class = FrameClass::Ignored;
        return result;
    }
    // Warm-up frames also advance this clock, so they count towards the recovery time;
    // out-of-range frames do not.
    _elapsed += s;
    if (_warmupRemaining > 0) {
        --_warmupRemaining;
        result.Class = FrameClass::Ignored;
        return result;
    }
    if (_count < MIN_BASELINE_SAMPLES) {
        // There is no reliable median yet, so a freeze is neither reported nor sampled, while any
        // shorter frame is accepted as normal.
        if (s < FreezeSeconds) {
            AddToWindow(s);
            result.Class = FrameClass::Normal;
        } else {
            result.Class = FrameClass::Ignored;
        }
        return result;
    }
    if (s >= FreezeSeconds) {
        result.Class = FrameClass::Freeze;
        MarkHitch(result);
        DecideFreezeReport(result);
        return result;
    }
    // Both limits must be met: the floor spares short frames when the baseline is very low, and
    // the ratio raises the limit when the baseline is high.
    if (s >= HitchFloor && s >= HitchRatio * _baseline) {
        result.Class = FrameClass::Hitch;
        MarkHitch(result);
        return result;
    }
    result.Class = FrameClass::Normal;
    AddToWindow(s);
    if (!_isStable && _elapsed - _lastHitchElapsed >= StableRecovery) {
        _isStable = true;
        result.StabilityChanged = true;
    }
    result.IsStable = _isStable;
    return result;
}

void HitchDetector::MarkHitch(FrameResult& result) {
    // Renewed by every hitch, even while already unstable, so recovery is timed from the latest
    // one.
    _lastHitchElapsed = _elapsed;
    if (_isStable) {
        _isStable = false;
        result.StabilityChanged = true;
    }
    result.IsStable = false;
}

void HitchDetector::DecideFreezeReport(FrameResult& result) {
    const double s = result.FrameSeconds;
    // A limit belongs to the upper bucket: exactly 2 seconds gives bucket 1. Freezes of 3 and 4
    // seconds share that bucket, so only the first is reported.
    const int bucket = s < 2 ? 0 : (s < 5 ? 1 : 2);
    result.FreezeBucketIndex = bucket;
    if (_freezeReportCount >= MAX_FREEZE_REPORTS || _bucketReported[static_cast<std::size_t>(bucket)]) return;
    _bucketReported[static_cast<std::size_t>(bucket)] = true;
    ++_freezeReportCount;
    result.ShouldReportFreeze = true;
}

void HitchDetector::AddToWindow(double seconds) {
    // The first _count entries are the window's values in ascending order, while _window keeps
    // them in order of arrival. Both must change together, or the removal below would take out the
    // wrong value.
    double* const sorted = _scratch.data();
    int n = _count;
    if (n == BASELINE_WINDOW) {
        // The entry about to be overwritten leaves the sorted copy.
        double* const out = std::lower_bound(sorted, sorted + n, _window[static_cast<std::size_t>(_head)]);
        std::move(out + 1, sorted + n, out);
        --n;
    }
    _window[static_cast<std::size_t>(_head)] = seconds;
    _head = (_head + 1) % BASELINE_WINDOW;
    double* const in = std::upper_bound(sorted, sorted + n, seconds);
    std::move_backward(in, sorted + n, sorted + n + 1);
    *in = seconds;
    _count = n + 1;
    const int middle = _count / 2;
    // For 16, 17, 18 and 30 ms, middle is 2 and the median is (17 + 18) / 2 = 17.5 ms.
    _baseline = _count % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

void HitchDetector::BeginWarmup() {
    // A zero count is enough to discard the old samples. The stable flag, the clock and the freeze
    // reports are kept.
    _count = 0;
    _head = 0;
    _baseline = 0;
    _warmupRemaining = WARMUP_FRAMES;
}

void HitchDetector::ResetSession() {
    BeginWarmup();
    _freezeReportCount = 0;
    _bucketReported.fill(false);
    _elapsed = 0;
    _lastHitchElapsed = 0;
    _isStable = true;
}

const char* HitchDetector::BucketLabel(int index) {
    switch (index) {
        case 0: return "1-2s";
        case 1: return "2-5s";
        case 2: return "5s+";
        // An empty text rather than null, so the label can always be appended to a string.
        default: return "";
    }
}

}  // namespace Kovrin::Tamber::GameData
