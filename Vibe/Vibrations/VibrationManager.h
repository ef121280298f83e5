#pragma once
// The haptics facade: every call goes to one back-end, made at first use (on this platform the placeholder, which
// logs each request) and kept for the run. See BaseVibrationManager.h for the switch and registry rules.
//
//   Kovrin::Vibrations::VibrationManager::VibrateCustom("PieceGrab", 0.5f, 0.6f, 0.03f);
//   Kovrin::Vibrations::VibrationManager::SetInstance(std::make_unique<VibrationManagerAndroid>(library));  // tests
//
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Vibe/Vibrations/BaseVibrationManager.h"

namespace Kovrin::Vibrations {

class VibrationManager {
public:
    static BaseVibrationManager& Instance();
    // Installs the back-end (null: the platform's own at next use) and calls its Initialize.
    static void SetInstance(std::unique_ptr<BaseVibrationManager> backend);
    // Calls the back-end's Initialize again.
    static void Init();

    static std::map<std::string, VibrationPreset, std::less<>>& VibrationData() { return Instance().VibrationData; }
    static std::map<std::string, VibrationParameters, std::less<>>& CustomVibrationData() {
        return Instance().CustomVibrationData;
    }

    static bool IsVersionSupported() { return Instance().IsVersionSupported(); }
    static bool IsAdvancedHapticsSupported() { return Instance().IsAdvancedHapticsSupported(); }
    static bool HasAmplitudeModulation() { return Instance().HasAmplitudeModulation(); }
    static bool HasFrequencyModulation() { return Instance().HasFrequencyModulation(); }

    static void VibratePreset(std::string_view name, VibrationPreset preset) {
        Instance().VibratePreset(name, preset);
    }
    static void SetPresetVibration(std::string_view name, VibrationPreset preset) {
        Instance().SetPresetVibration(name, preset);
    }
    static void VibrateCustom(std::string_view name, float amplitude, float frequency, float duration) {
        Instance().VibrateCustom(name, amplitude, frequency, duration);
    }
    static void SetCustomVibration(std::string_view name, float amplitude, float frequency, float duration) {
        Instance().SetCustomVibration(name, amplitude, frequency, duration);
    }
    static VibrationParameters GetCustomVibration(std::string_view name) {
        return Instance().GetCustomVibration(name);
    }
    static void VibrateCurved(std::string_view name, const HapticCurve& amplitudeCurve,
                              const HapticCurve& frequencyCurve, float duration) {
        Instance().VibrateCurved(name, amplitudeCurve, frequencyCurve, duration);
    }
    static void SetCurvedVibration(std::string_view name, const HapticCurve& amplitudeCurve,
                                   const HapticCurve& frequencyCurve, float duration) {
        Instance().SetCurvedVibration(name, amplitudeCurve, frequencyCurve, duration);
    }
    static void VibrateClip(const LibraryClip& clip, float seek) { Instance().VibrateClip(clip, seek); }

    static void EnableVibration() { Instance().EnableVibrations(); }
    static void DisableVibration() { Instance().DisableVibrations(); }
    static bool IsVibrationEnabled() { return Instance().IsVibrationEnabled(); }

    static float AndroidAmplitudeMultiplier() { return Instance().AndroidAmplitudeMultiplier; }
    static void SetAndroidAmplitudeMultiplier(float value) { Instance().AndroidAmplitudeMultiplier = value; }

    // Stops the curve routines of the back-end and drops it (tests).
    static void ResetForTesting() { SetInstance(nullptr); }
};

}  // namespace Kovrin::Vibrations
