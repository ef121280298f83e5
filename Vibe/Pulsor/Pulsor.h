#pragma once
// The waveform player over the device's native vibration class. Vibrate queues: the first request while idle starts
// the queue routine (its request counts in full), later ones merge into the one queued waveform with their addition
// rate, segment by segment: add(q, n) = min(q + trunc(n x rate), cap), caps 80 ms per segment and 255 in amplitude;
// a longer request lends the queue its length (its extra segments unscaled). The queue plays 0.05 s of real time
// after the waveform last sent has ended, then empties. ForceVibrate sends at once, without the queue. Both are
// ignored before Init; without amplitude control (API level 25 or lower) Vibrate does nothing and ForceVibrate sends
// the pattern alone. Neither the callers' arrays nor the VibrationType tables are changed.
//
//   Kovrin::Pulsor::Pulsor::Init();
//   Kovrin::Pulsor::Pulsor::Vibrate(Kovrin::Pulsor::VibrationType::LightImpact);
//
// Main thread only; the queue routine waits in real time on the persistent object "VibrationManager".

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Routine.h"
#include "Vibe/Pulsor/NativeVibration.h"
#include "Vibe/Pulsor/VibrationType.h"

namespace Kovrin::Pulsor {

class Pulsor : public Engine::Component {
public:
    static constexpr std::int64_t SegmentCap = 80;
    static constexpr std::int32_t AmplitudeCap = 255;
    static constexpr double QueueGap = 0.05;
    static constexpr const char* ExecutorObjectName = "VibrationManager";

    static void Init();
    static void Deactivate();
    static void Vibrate(const VibrationType& type);
    static void ForceVibrate(const VibrationType& type);

    // The native class, taken at first use (the placeholder unless one was set).
    static INativeVibrationClass& VibrationManagerClass();
    static void SetVibrationManagerClass(std::shared_ptr<INativeVibrationClass> nativeClass);

    static bool HapticAvailable();
    static bool IsInitialized();
    static double LastVibrationStartTime();
    static float LastVibrationDuration();
    static const VibrationType& QueuedVibration();
    static bool IsQueueWaiting();

    // Forgets every static value (the next use starts as the first), stopping the queue routine (tests).
    static void ResetForTesting();

private:
    static void AndroidVibrate(const std::vector<std::int64_t>& pattern, const std::vector<std::int32_t>& amplitudes,
                               float duration, float additionRate);
    static void AndroidForceVibrate(const std::vector<std::int64_t>& pattern,
                                    const std::vector<std::int32_t>& amplitudes, float duration);
    static void AddToQueue(const std::vector<std::int64_t>& pattern, const std::vector<std::int32_t>& amplitudes,
                           float duration, float additionRate);
    static Pulsor* EnsureExecutor();
    Engine::Routine QueuedVibrationRoutine();
};

}  // namespace Kovrin::Pulsor
