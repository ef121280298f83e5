#pragma once
// The value types of the haptics facade: the system's presets and the device library's presets they map to, the
// parameters of a custom vibration, curves for vibrations whose amplitude and frequency change over their length,
// haptic clips, and the admin panel's list of vibration names.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kovrin::Vibrations {

enum class VibrationPreset : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    Rigid = 7,
    Soft = 8,
};

// The presets of the device's haptics library.
enum class LibraryPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

std::string_view LibraryPresetName(LibraryPreset preset);

// Amplitude and frequency 0 to 1, duration in seconds; all 0 in a new one.
class VibrationParameters {
public:
    float Amplitude = 0;
    float Frequency = 0;
    float Duration = 0;
};

// A curve over normalised time: keys (time, value) joined by straight lines, flat before the first key and after
// the last. A curve without keys reads 0.
class HapticCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };
    HapticCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit HapticCurve(std::vector<Key> keys);
    static HapticCurve Constant(float value) { return HapticCurve({{0, value}}); }
    static HapticCurve Linear(float from, float to) { return HapticCurve({{0, from}, {1, to}}); }

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};

class VibrationAlternatingParameters {
public:
    HapticCurve AmplitudeCurve;
    HapticCurve FrequencyCurve;
    float Duration = 0;
};

// A haptic clip of the device library: a name and the library's own data.
struct LibraryClip {
    std::string name;
    std::string data;
};

// The admin panel's vibration names.
enum class VibrationName : std::int32_t {
    None = 0,
    ButtonClick = 1,
    ButtonRelease = 2,
    MatchSmall = 3,
    MatchMedium = 4,
    MatchLarge = 5,
    MoveValid = 6,
    MoveInvalid = 7,
    MoveUndo = 8,
    ChestAppear = 9,
    ChestOpen = 10,
    ChestReward = 11,
    StreakStart = 12,
    StreakContinue = 13,
    StreakBroken = 14,
    StarOne = 15,
    StarTwo = 16,
    StarThree = 17,
};

// The enumerator's name ("ChestOpen"); a value outside the list reads as its number.
std::string VibrationNameText(VibrationName name);

}  // namespace Kovrin::Vibrations
