#pragma once
// The admin panel of haptics: try a custom or preset vibration, store one under a name, see the device's
// capabilities. The panel lists its members with their admin paths to any lister with these members:
//   lister.Value(path, float&) / Value(path, bool&) / Value(path, std::string&) / Value(path, VibrationPreset&)
//   lister.Property(path, getter, setter)   (TargetEnum and the amplitude multiplier)
//   lister.Method(path, action)
// No context of the game registers the panel; one that does shows these members.

#include <functional>
#include <string>

#include "Vibe/Vibrations/VibrationManager.h"

namespace Kovrin::Vibrations {

class VibrationsPanel {
public:
    // Reads the four capability flags.
    VibrationsPanel();

    VibrationName TargetEnum() const { return _targetEnum; }
    // A different value loads the custom vibration stored under its name into the three fields.
    void SetTargetEnum(VibrationName value);

    void VibrateCustom();
    void SetCustomVibration();
    void Vibrate();
    void SetVibration();

    template <class Lister>
    void ListAdminMembers(Lister& lister) {
        lister.Value("Custom Vibration/Amplitude", _amplitude);
        lister.Value("Custom Vibration/Frequency", _frequency);
        lister.Value("Custom Vibration/Duration", _duration);
        lister.Property("Custom Vibration/Target Enum", std::function<VibrationName()>([this] { return _targetEnum; }),
                        std::function<void(VibrationName)>([this](VibrationName v) { SetTargetEnum(v); }));
        lister.Property("Custom Vibration/Android Amplitude Multiplier",
                        std::function<float()>([] { return VibrationManager::AndroidAmplitudeMultiplier(); }),
                        std::function<void(float)>([](float v) { VibrationManager::SetAndroidAmplitudeMultiplier(v); }));
        lister.Method("Custom Vibration/Vibrate", std::function<void()>([this] { VibrateCustom(); }));
        lister.Method("Custom Vibration/Set Vibration", std::function<void()>([this] { SetCustomVibration(); }));
        lister.Value("Preset Vibration/Vibration Pattern", _targetPreset);
        lister.Value("Preset Vibration/Target Vibration", _targetPresetVibration);
        lister.Method("Preset Vibration/Vibrate", std::function<void()>([this] { Vibrate(); }));
        lister.Method("Preset Vibration/Set Vibration", std::function<void()>([this] { SetVibration(); }));
        lister.Value("Vibration Capabilities/Is Version Supported", _isVersionSupported);
        lister.Value("Vibration Capabilities/Is Advanced Haptics Supported", _isAdvancedHapticsSupported);
        lister.Value("Vibration Capabilities/Has Amplitude Modulation", _hasAmplitudeModulation);
        lister.Value("Vibration Capabilities/Has Frequency Modulation", _hasFrequencyModulation);
    }

    float _amplitude = 0;
    float _frequency = 0;
    float _duration = 0;
    VibrationPreset _targetPreset = VibrationPreset::Selection;
    std::string _targetPresetVibration;

private:
    VibrationName _targetEnum = VibrationName::None;
    bool _isVersionSupported = false;
    bool _isAdvancedHapticsSupported = false;
    bool _hasAmplitudeModulation = false;
    bool _hasFrequencyModulation = false;
};

}  // namespace Kovrin::Vibrations
