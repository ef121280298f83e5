/*
 * Turns the vibration enums into text and evaluates curves made of straight segments. The curve's
 * constructor sorts the keys once, and Evaluate depends on that order for its binary search.
 */
#include "Vibe/Vibrations/VibrationTypes.h"

#include <algorithm>
#include <array>

namespace Kovrin::Vibrations {

std::string_view LibraryPresetName(LibraryPreset preset) {
    switch (preset) {
        case LibraryPreset::Selection: return "selection";
        case LibraryPreset::Success: return "success";
        case LibraryPreset::Warning: return "warning";
        case LibraryPreset::Failure: return "failure";
        case LibraryPreset::LightImpact: return "light impact";
        case LibraryPreset::MediumImpact: return "medium impact";
        case LibraryPreset::HeavyImpact: return "heavy impact";
        case LibraryPreset::RigidImpact: return "rigid impact";
        case LibraryPreset::SoftImpact: return "soft impact";
    }
    return "unknown";
}

HapticCurve::HapticCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // The sort is stable, so keys that share a time keep the order they were given in, which
    // decides the values on either side of a jump.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float HapticCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // Past the two end checks a numeric time lies strictly between the first and last key, so a
    // neighbour exists on both sides. With keys (0, 2) and (1, 6), time 0.25 gives 2 + 4 * 0.25 /
    // 1 = 3.
    const auto after = std::upper_bound(_keys.begin(), _keys.end(), time,
                                        [](float t, const Key& k) { return t < k.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * (time - a.time) / span;
}

std::string VibrationNameText(VibrationName name) {
    // The position is the enumerator's value, so both lists must keep the same order: index 10 is
    // ChestOpen.
    static constexpr std::array<const char*, 18> names{
        "None",        "ButtonClick", "ButtonRelease",  "MatchSmall",   "MatchMedium", "MatchLarge",
        "MoveValid",   "MoveInvalid", "MoveUndo",       "ChestAppear",  "ChestOpen",   "ChestReward",
        "StreakStart", "StreakContinue", "StreakBroken", "StarOne",     "StarTwo",     "StarThree"};
    const auto index = static_cast<std::int32_t>(name);
    if (index < 0 || index >= static_cast<std::int32_t>(names.size())) return std::to_string(index);
    return names[static_cast<std::size_t>(index)];
}

}  // namespace Kovrin::Vibrations
