#pragma once
// Why the app counts as paused: a set of bit flags. The user reason comes from the engine's own pause message; the
// others are set by the SDK while something of its own covers the app.

#include <cstdint>
#include <string>

namespace Kovrin::Tamber::Core {

enum class PauseReason : int32_t {
    None = 0,
    Unknown = 1,
    User = 1,
    Interstitial = 2,
    RewardedVideo = 4,
    Purchase = 8,
    NativeConsent = 16,
    InAppRating = 32,
    NotificationConsent = 64,
    Share = 128,
    SettingsOpened = 256,
    Internal = 510,
    All = 2147483647,
};

constexpr PauseReason operator|(PauseReason a, PauseReason b) {
    return static_cast<PauseReason>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr PauseReason operator&(PauseReason a, PauseReason b) {
    return static_cast<PauseReason>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr PauseReason operator~(PauseReason a) { return static_cast<PauseReason>(~static_cast<int32_t>(a)); }
constexpr PauseReason& operator|=(PauseReason& a, PauseReason b) { return a = a | b; }
constexpr PauseReason& operator&=(PauseReason& a, PauseReason b) { return a = a & b; }
// Whether the two sets share a bit.
constexpr bool HasAny(PauseReason a, PauseReason b) { return (a & b) != PauseReason::None; }

// The flag-name text: the single name of a named value ("User" for 1, "Internal", "All"), else the names of the set
// bits in ascending order joined by ", ", "None" for 0. Bits without a name are written as their decimal sum.
std::string ToString(PauseReason reason);

}  // namespace Kovrin::Tamber::Core
