#pragma once
// The states the crash-test child goes through: fixed keys set once, and one "state" text whose number and length
// change with every step, so that a torn or mixed file cannot pass for a state.

#include <cstdint>
#include <string>

namespace CrashState {

inline constexpr const char* kDomain = "Crash";
inline constexpr int kFixedKeys = 50;
// The ordered run: each step is placed in the first domain and paid in the second.
inline constexpr const char* kPlacedDomain = "Placed";
inline constexpr const char* kPaidDomain = "Paid";

inline std::string FixedKey(int k) { return "fixed_" + std::to_string(k); }
inline std::int64_t FixedValue(int k) { return std::int64_t{k} * k + 7; }

inline std::string Text(std::int64_t n) {
    return std::to_string(n) + ":" + std::string(static_cast<std::size_t>((n * 37) % 4000), static_cast<char>('a' + n % 26));
}

// The step a text belongs to, or -1 when it is not exactly the text of a step.
inline std::int64_t Parse(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return -1;
    std::int64_t n = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        n = n * 10 + (text[i] - '0');
    }
    return Text(n) == text ? n : -1;
}

}  // namespace CrashState
