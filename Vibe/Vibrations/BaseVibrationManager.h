#pragma once
// The common part of every haptics back-end: the player's on/off switch (preference "DUZ.VibrationStatus", 1 is
// on, the default), the three registries of named vibrations, the mapping of the system's presets onto the device
// library's, and the routine host of curved vibrations. A name given to a Vibrate call for the first time stores
// that call's values; later calls with the name play the stored values instead of their own, until a Set call
// replaces them. An empty name neither reads nor writes a registry. The registries live for the run and are never
// saved. With the switch off, the Vibrate calls play and store nothing; VibrateClip ignores the switch.
//
// Back-ends implement the six operations; the facade (VibrationManager.h) owns one. Main thread only; curved
// vibrations advance once per frame on the host, the persistent object "VibrationManager" made at the first one.

#include <map>
#include <string>
#include <string_view>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Vibe/Vibrations/VibrationTypes.h"

namespace Kovrin::Vibrations {

// The host of curve routines: an empty component.
class VibrationComponent : public Engine::Component {};

class BaseVibrationManager {
public:
    static constexpr const char* VIBRATION_STATUS_KEY = "DUZ.VibrationStatus";
    static constexpr const char* HostObjectName = "VibrationManager";

    BaseVibrationManager();
    virtual ~BaseVibrationManager();
    BaseVibrationManager(const BaseVibrationManager&) = delete;
    BaseVibrationManager& operator=(const BaseVibrationManager&) = delete;

    // The back-end's operations.
    virtual void Initialize() {}
    virtual void Haptic(VibrationPreset preset) = 0;
    virtual void HapticCustom(float amplitude, float frequency) = 0;
    virtual void HapticCustomWithDuration(float amplitude, float frequency, float duration) = 0;
    virtual void HapticClip(const LibraryClip& clip, float seek) = 0;
    virtual void HapticCustomAlternating(const HapticCurve& amplitudeCurve, const HapticCurve& frequencyCurve,
                                         float duration) = 0;

    // The device's capability flags (all false without a device library).
    virtual bool IsVersionSupported() const { return false; }
    virtual bool IsAdvancedHapticsSupported() const { return false; }
    virtual bool HasAmplitudeModulation() const { return false; }
    virtual bool HasFrequencyModulation() const { return false; }

    void VibratePreset(std::string_view name, VibrationPreset preset);
    // Duration exactly 0: an emphasis; any other: a constant vibration of that length.
    void VibrateCustom(std::string_view name, float amplitude, float frequency, float duration);
    void VibrateCurved(std::string_view name, const HapticCurve& amplitudeCurve, const HapticCurve& frequencyCurve,
                       float duration);
    void VibrateClip(const LibraryClip& clip, float seek);

    // Store or replace the entry, playing nothing. The C++ form of the absent name is the empty one: it is ignored.
    void SetPresetVibration(std::string_view name, VibrationPreset preset);
    void SetCustomVibration(std::string_view name, float amplitude, float frequency, float duration);
    void SetCurvedVibration(std::string_view name, const HapticCurve& amplitudeCurve,
                            const HapticCurve& frequencyCurve, float duration);
    // The stored parameters, or all zeros (not stored) for an unknown name.
    VibrationParameters GetCustomVibration(std::string_view name) const;

    void EnableVibrations();
    void DisableVibrations();
    // The preference equals 1 (a missing entry, or one that is not a whole number, reads 1).
    bool IsVibrationEnabled() const;

    float AndroidAmplitudeMultiplier = 1;

    std::map<std::string, VibrationPreset, std::less<>> VibrationData;
    std::map<std::string, VibrationParameters, std::less<>> CustomVibrationData;
    std::map<std::string, VibrationAlternatingParameters, std::less<>> AlternatingVibrationData;

    // The device library's preset for `preset`, or null when it has none.
    const LibraryPreset* MappedPreset(VibrationPreset preset) const;
    // The curve routines' host, or null before the first curved vibration (or once it was destroyed).
    VibrationComponent* Component() const { return _component.Get(); }

protected:
    std::map<VibrationPreset, LibraryPreset> hapticDictionary;

private:
    Engine::WeakHandle<VibrationComponent> _component;
};

}  // namespace Kovrin::Vibrations
