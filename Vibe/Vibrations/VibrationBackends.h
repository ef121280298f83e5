#pragma once
// The haptics back-ends.
//   VibrationManagerAndroid: presets through the library's mapping, emphasis and constant vibrations with every
//     amplitude times AndroidAmplitudeMultiplier, clips, and curves played as a routine on the host: each frame, for
//     as long as the time measured on the previous frame is under the duration, a constant vibration of 0.15 s with
//     the curves read at (now - start) / duration, on scaled game time (so the last step may read a little past 1).
//   VibrationManagerIOS: the same without the multiplier; a curve plays a constant vibration of the curves' values
//     at 0 for the whole duration, then a routine sets the playing clip's level and frequency shift each frame.
//   VibrationManagerPlaceholder: no device; each request is one line in the log (kind, amplitude, frequency,
//     duration). The back-end of this platform.

#include <memory>

#include "Engine/Runtime/Routine.h"
#include "Vibe/Vibrations/BaseVibrationManager.h"
#include "Vibe/Vibrations/HapticsLibrary.h"

namespace Kovrin::Vibrations {

// What the two device back-ends share: the library, presets through the mapping, clips and the capability flags.
class DeviceVibrationManager : public BaseVibrationManager {
public:
    explicit DeviceVibrationManager(std::shared_ptr<IHapticsLibrary> library) : _library(std::move(library)) {}

    void Haptic(VibrationPreset preset) override;
    void HapticClip(const LibraryClip& clip, float seek) override;

    bool IsVersionSupported() const override { return _library->IsVersionSupported(); }
    bool IsAdvancedHapticsSupported() const override { return _library->IsAdvancedHapticsSupported(); }
    bool HasAmplitudeModulation() const override { return _library->HasAmplitudeModulation(); }
    bool HasFrequencyModulation() const override { return _library->HasFrequencyModulation(); }

protected:
    std::shared_ptr<IHapticsLibrary> _library;
};

class VibrationManagerAndroid : public DeviceVibrationManager {
public:
    static constexpr float CurveStepDuration = 0.15f;

    using DeviceVibrationManager::DeviceVibrationManager;
    void HapticCustom(float amplitude, float frequency) override;
    void HapticCustomWithDuration(float amplitude, float frequency, float duration) override;
    void HapticCustomAlternating(const HapticCurve& amplitudeCurve, const HapticCurve& frequencyCurve,
                                 float duration) override;

private:
    Engine::Routine CurveRoutine(HapticCurve amplitudeCurve, HapticCurve frequencyCurve, float duration);
};

class VibrationManagerIOS : public DeviceVibrationManager {
public:
    using DeviceVibrationManager::DeviceVibrationManager;
    void HapticCustom(float amplitude, float frequency) override;
    void HapticCustomWithDuration(float amplitude, float frequency, float duration) override;
    void HapticCustomAlternating(const HapticCurve& amplitudeCurve, const HapticCurve& frequencyCurve,
                                 float duration) override;

private:
    Engine::Routine CurveRoutine(HapticCurve amplitudeCurve, HapticCurve frequencyCurve, float duration);
};

class VibrationManagerPlaceholder : public BaseVibrationManager {
public:
    void Haptic(VibrationPreset preset) override;
    void HapticCustom(float amplitude, float frequency) override;
    void HapticCustomWithDuration(float amplitude, float frequency, float duration) override;
    void HapticClip(const LibraryClip& clip, float seek) override;
    void HapticCustomAlternating(const HapticCurve& amplitudeCurve, const HapticCurve& frequencyCurve,
                                 float duration) override;
};

}  // namespace Kovrin::Vibrations
