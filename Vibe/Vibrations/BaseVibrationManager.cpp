/*
 * Decides what a named vibration request plays and passes it to the back-end's virtual operations.
 * The preset, custom and curved calls follow one path: check the switch, replace the caller's
 * values with those stored under the name or store them if the name is new, then play. The Set
 * calls write the same registries without consulting the switch. Curved requests also need a host
 * object for the back-end's routines, which is made here on demand.
 */
#include "Vibe/Vibrations/BaseVibrationManager.h"

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/PlayerPrefs.h"

namespace Kovrin::Vibrations {

// A preset left out of this table gets null from MappedPreset, and the device back-ends then play
// nothing for it.
BaseVibrationManager::BaseVibrationManager()
    : hapticDictionary{
          {VibrationPreset::Selection, LibraryPreset::Selection},
          {VibrationPreset::Success, LibraryPreset::Success},
          {VibrationPreset::Warning, LibraryPreset::Warning},
          {VibrationPreset::Failure, LibraryPreset::Failure},
          {VibrationPreset::LightImpact, LibraryPreset::LightImpact},
          {VibrationPreset::MediumImpact, LibraryPreset::MediumImpact},
          {VibrationPreset::HeavyImpact, LibraryPreset::HeavyImpact},
          {VibrationPreset::Rigid, LibraryPreset::RigidImpact},
          {VibrationPreset::Soft, LibraryPreset::SoftImpact},
      } {}
// Initialize is called by the facade once the back-end is made: a base constructor cannot reach the back-end's own.

BaseVibrationManager::~BaseVibrationManager() = default;

// The pointer refers into hapticDictionary, so it holds only while that entry and this manager
// exist.
const LibraryPreset* BaseVibrationManager::MappedPreset(VibrationPreset preset) const {
    auto it = hapticDictionary.find(preset);
    return it == hapticDictionary.end() ? nullptr : &it->second;
}

void BaseVibrationManager::VibratePreset(std::string_view name, VibrationPreset preset) {
    if (!IsVibrationEnabled()) return;
    if (!name.empty()) {
        // The map's transparent comparison lets the string_view be looked up directly; a
        // std::string is built only when a new entry is stored.
        if (auto it = VibrationData.find(name); it != VibrationData.end()) {
            // The stored preset wins: if a name first came with Soft, a later call with that name
            // and Rigid still plays Soft.
            preset = it->second;
        } else {
            VibrationData.emplace(std::string(name), preset);
        }
    }
    Haptic(preset);
}

void BaseVibrationManager::VibrateCustom(std::string_view name, float amplitude, float frequency, float duration) {
    if (!IsVibrationEnabled()) return;
    if (!name.empty()) {
        if (auto it = CustomVibrationData.find(name); it != CustomVibrationData.end()) {
            amplitude = it->second.Amplitude;
            frequency = it->second.Frequency;
            duration = it->second.Duration;
        } else {
            CustomVibrationData.emplace(std::string(name), VibrationParameters{amplitude, frequency, duration});
        }
    }
    // Tested after the lookup, so the stored duration picks the branch: an entry stored with 0
    // plays as an emphasis even when this call passes 0.03. A negative duration takes the constant
    // branch.
    if (duration != 0) {
        HapticCustomWithDuration(amplitude, frequency, duration);
    } else {
        HapticCustom(amplitude, frequency);
    }
}

void BaseVibrationManager::VibrateCurved(std::string_view name, const HapticCurve& amplitudeCurve,
                                         const HapticCurve& frequencyCurve, float duration) {
    if (!IsVibrationEnabled()) return;
    // The host must exist before HapticCustomAlternating runs, because back-ends start their
    // routines on it. The weak handle reads null once the host is destroyed, so the next curved
    // call makes a new one. With no current player none is made, yet the curve is still stored and
    // passed on.
    if (!_component && Engine::Player::Current()) {
        Engine::GameObject* host = Engine::GameObject::Create(HostObjectName);
        // Keeps the host, and the curves running on it, alive across scene loads.
        Engine::Object::DontDestroyOnLoad(host);
        _component = host->AddComponent<VibrationComponent>();
    }
    VibrationAlternatingParameters curve{amplitudeCurve, frequencyCurve, duration};
    if (!name.empty()) {
        if (auto it = AlternatingVibrationData.find(name); it != AlternatingVibrationData.end()) {
            curve = it->second;
        } else {
            AlternatingVibrationData.emplace(std::string(name), curve);
        }
    }
    HapticCustomAlternating(curve.AmplitudeCurve, curve.FrequencyCurve, curve.Duration);
}

void BaseVibrationManager::VibrateClip(const LibraryClip& clip, float seek) { HapticClip(clip, seek); }

void BaseVibrationManager::SetPresetVibration(std::string_view name, VibrationPreset preset) {
    if (name.empty()) return;
    // Unlike the emplace in VibratePreset, this overwrites an existing entry, so the next call
    // with the name plays the new preset.
    VibrationData.insert_or_assign(std::string(name), preset);
}

void BaseVibrationManager::SetCustomVibration(std::string_view name, float amplitude, float frequency,
                                              float duration) {
    if (name.empty()) return;
    CustomVibrationData.insert_or_assign(std::string(name), VibrationParameters{amplitude, frequency, duration});
}

void BaseVibrationManager::SetCurvedVibration(std::string_view name, const HapticCurve& amplitudeCurve,
                                              const HapticCurve& frequencyCurve, float duration) {
    if (name.empty()) return;
    AlternatingVibrationData.insert_or_assign(std::string(name),
                                              VibrationAlternatingParameters{amplitudeCurve, frequencyCurve, duration});
}

VibrationParameters BaseVibrationManager::GetCustomVibration(std::string_view name) const {
    auto it = CustomVibrationData.find(name);
    // Returned by value, so changing the result leaves the registry alone. An entry stored with
    // all zeros looks the same as an unknown name.
    return it == CustomVibrationData.end() ? VibrationParameters{} : it->second;
}

void BaseVibrationManager::EnableVibrations() { Engine::PlayerPrefs::SetInt(VIBRATION_STATUS_KEY, 1); }

void BaseVibrationManager::DisableVibrations() { Engine::PlayerPrefs::SetInt(VIBRATION_STATUS_KEY, 0); }

bool BaseVibrationManager::IsVibrationEnabled() const {
    // Only exactly 1 counts as on; a stored 2, for instance, reads as off.
    return Engine::PlayerPrefs::GetInt(VIBRATION_STATUS_KEY, 1) == 1;
}

}  // namespace Kovrin::Vibrations
