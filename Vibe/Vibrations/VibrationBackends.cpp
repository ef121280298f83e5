/*
 * Carries out the haptic requests that BaseVibrationManager has already resolved, either on a
 * device library or as log lines. Single vibrations map to one library call each. Curves become
 * coroutines on the manager's host that sample the curves once per frame; they call back into the
 * back-end, so they must be stopped before it is destroyed.
 */
#include "Vibe/Vibrations/VibrationBackends.h"

#include <cstdio>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Time.h"

namespace Kovrin::Vibrations {

namespace {

// The placeholder's lines are debug entries: a haptic goes with every grab and placement of a piece.
void LogRequest(const char* kind, float amplitude, float frequency, float duration) {
    Engine::Debug::LogDebug([&] {
        char line[160];
        // snprintf cuts a line that exceeds the buffer, and the returned string owns its copy of
        // the text.
        std::snprintf(line, sizeof line, "Vibration: %s amplitude %g frequency %g duration %g", kind, amplitude,
                      frequency, duration);
        return std::string(line);
    });
}

void StartOnHost(BaseVibrationManager& manager, Engine::Routine routine) {
    // Without a host, because no player was running or the object was destroyed, the routine is
    // dropped and never starts.
    if (VibrationComponent* host = manager.Component()) host->StartRoutine(std::move(routine));
}

}  // namespace

void DeviceVibrationManager::Haptic(VibrationPreset preset) {
    if (const LibraryPreset* mapped = MappedPreset(preset)) _library->PlayPreset(*mapped);
}

void DeviceVibrationManager::HapticClip(const LibraryClip& clip, float seek) { _library->PlayClip(clip, seek); }

void VibrationManagerAndroid::HapticCustom(float amplitude, float frequency) {
    _library->PlayEmphasis(amplitude * AndroidAmplitudeMultiplier, frequency);
}

void VibrationManagerAndroid::HapticCustomWithDuration(float amplitude, float frequency, float duration) {
    _library->PlayConstant(amplitude * AndroidAmplitudeMultiplier, frequency, duration);
}

void VibrationManagerAndroid::HapticCustomAlternating(const HapticCurve& amplitudeCurve,
                                                      const HapticCurve& frequencyCurve, float duration) {
    StartOnHost(*this, CurveRoutine(amplitudeCurve, frequencyCurve, duration));
}

// The curves are taken by value so the coroutine frame owns them: the caller's references may be
// gone by the next frame.
Engine::Routine VibrationManagerAndroid::CurveRoutine(HapticCurve amplitudeCurve, HapticCurve frequencyCurve,
                                                      float duration) {
    const double start = Engine::Time::ScaledTime();
    double elapsed = 0;
    // A duration of 0 or less skips the loop, so the division below never sees zero. Since elapsed
    // lags one frame behind, a 0.1 s curve with 0.04 s frames steps at 0, 0.04, 0.08 and also
    // 0.12, where t is 1.2.
    while (elapsed < duration) {
        const double now = Engine::Time::ScaledTime();
        const auto t = static_cast<float>((now - start) / duration);
        // Going through HapticCustomWithDuration applies the amplitude multiplier to each step.
        // While frames stay shorter than 0.15 s, a step has not run out when the next one is sent.
        HapticCustomWithDuration(amplitudeCurve.Evaluate(t), frequencyCurve.Evaluate(t), CurveStepDuration);
        elapsed = now - start;
        co_await Engine::WaitForNextFrame{};
    }
}

void VibrationManagerIOS::HapticCustom(float amplitude, float frequency) {
    _library->PlayEmphasis(amplitude, frequency);
}

void VibrationManagerIOS::HapticCustomWithDuration(float amplitude, float frequency, float duration) {
    _library->PlayConstant(amplitude, frequency, duration);
}

void VibrationManagerIOS::HapticCustomAlternating(const HapticCurve& amplitudeCurve,
                                                  const HapticCurve& frequencyCurve, float duration) {
    // Started before the routine, which only adjusts the level and shift of what is already
    // playing. Without a host this vibration still plays, unmodulated.
    _library->PlayConstant(amplitudeCurve.Evaluate(0), frequencyCurve.Evaluate(0), duration);
    StartOnHost(*this, CurveRoutine(amplitudeCurve, frequencyCurve, duration));
}

Engine::Routine VibrationManagerIOS::CurveRoutine(HapticCurve amplitudeCurve, HapticCurve frequencyCurve,
                                                  float duration) {
    const double start = Engine::Time::ScaledTime();
    // The current time is tested here, not the previous frame's, so there is no step past the end:
    // a 0.1 s curve with 0.04 s frames stops after 0.08, where t is 0.8.
    while (Engine::Time::ScaledTime() - start < duration) {
        const auto t = static_cast<float>((Engine::Time::ScaledTime() - start) / duration);
        _library->SetClipLevel(amplitudeCurve.Evaluate(t));
        _library->SetClipFrequencyShift(frequencyCurve.Evaluate(t));
        co_await Engine::WaitForNextFrame{};
    }
}

void VibrationManagerPlaceholder::Haptic(VibrationPreset preset) {
    Engine::Debug::LogDebug([&] {
        const LibraryPreset* mapped = MappedPreset(preset);
        // Logs the library's name for the preset, or "unmapped" where a device back-end would stay
        // silent.
        return "Vibration: preset " + std::string(mapped ? LibraryPresetName(*mapped) : "unmapped");
    });
}

void VibrationManagerPlaceholder::HapticCustom(float amplitude, float frequency) {
    LogRequest("emphasis", amplitude, frequency, 0);
}

void VibrationManagerPlaceholder::HapticCustomWithDuration(float amplitude, float frequency, float duration) {
    LogRequest("constant", amplitude, frequency, duration);
}

void VibrationManagerPlaceholder::HapticClip(const LibraryClip& clip, float seek) {
    Engine::Debug::LogDebug([&] { return "Vibration: clip " + clip.name + " from " + std::to_string(seek) + " s"; });
}

void VibrationManagerPlaceholder::HapticCustomAlternating(const HapticCurve& amplitudeCurve,
                                                          const HapticCurve& frequencyCurve, float duration) {
    // Only the curves' values at 0 are logged, once; no routine is started.
    LogRequest("curve", amplitudeCurve.Evaluate(0), frequencyCurve.Evaluate(0), duration);
}

}  // namespace Kovrin::Vibrations
