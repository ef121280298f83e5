/*
 * Writes a pause reason as text, trying an exact table match first and then joining the names of
 * its single bits.
 */
#include "Tamber/Lifecycle/PauseReason.h"

#include <array>
#include <utility>

namespace Kovrin::Tamber::Core {

std::string ToString(PauseReason reason) {
    static constexpr std::array<std::pair<int32_t, const char*>, 12> kNamed{{
        {0, "None"},
        {1, "User"},
        {2, "Interstitial"},
        {4, "RewardedVideo"},
        {8, "Purchase"},
        {16, "NativeConsent"},
        {32, "InAppRating"},
        {64, "NotificationConsent"},
        {128, "Share"},
        {256, "SettingsOpened"},
        {510, "Internal"},
        {2147483647, "All"},
    }};
    const auto value = static_cast<int32_t>(reason);
    // Exact matches go first so that 510 becomes "Internal" and not a list of its eight bits.
    for (const auto& [v, name] : kNamed) {
        if (v == value) return name;
    }
    std::string text;
    // Starts as the whole value and loses each named bit: 6 ends at 0 and gives "Interstitial,
    // RewardedVideo", while 1025 keeps 1024 and gives "1025".
    int32_t unnamed = value;
    for (const auto& [v, name] : kNamed) {
        // Single bits only (1 to 256).
        if (v == 0 || (v & (v - 1)) != 0) continue;
        if ((value & v) != 0) {
            if (!text.empty()) text += ", ";
            text += name;
            unnamed &= ~v;
        }
    }
    // A value with bits that have no name is written as its number.
    if (unnamed != 0) return std::to_string(value);
    return text;
}

}  // namespace Kovrin::Tamber::Core
