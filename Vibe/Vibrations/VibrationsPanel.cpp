/*
 * Passes the panel's fields to VibrationManager, either to play them or to store them under a
 * name.
 */
#include "Vibe/Vibrations/VibrationsPanel.h"

namespace Kovrin::Vibrations {

VibrationsPanel::VibrationsPanel()
    : _isVersionSupported(VibrationManager::IsVersionSupported()),
      _isAdvancedHapticsSupported(VibrationManager::IsAdvancedHapticsSupported()),
      _hasAmplitudeModulation(VibrationManager::HasAmplitudeModulation()),
      _hasFrequencyModulation(VibrationManager::HasFrequencyModulation()) {}

void VibrationsPanel::SetTargetEnum(VibrationName value) {
    // Choosing the current name again keeps unsaved edits in the three fields; a different name
    // overwrites them.
    if (value == _targetEnum) return;
    _targetEnum = value;
    const VibrationParameters stored = VibrationManager::GetCustomVibration(VibrationNameText(value));
    _amplitude = stored.Amplitude;
    _frequency = stored.Frequency;
    _duration = stored.Duration;
}

void VibrationsPanel::VibrateCustom() { VibrationManager::VibrateCustom("", _amplitude, _frequency, _duration); }

void VibrationsPanel::SetCustomVibration() {
    // The key is the enumerator's text, the same one SetTargetEnum loads from, so both must build
    // it alike.
    VibrationManager::SetCustomVibration(VibrationNameText(_targetEnum), _amplitude, _frequency, _duration);
}

void VibrationsPanel::Vibrate() { VibrationManager::VibratePreset("", _targetPreset); }

void VibrationsPanel::SetVibration() { VibrationManager::SetPresetVibration(_targetPresetVibration, _targetPreset); }

}  // namespace Kovrin::Vibrations
