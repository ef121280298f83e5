/*
 * Turns a float into log text by taking the shortest round-trip form from std::to_chars and
 * rewriting its exponent, if it has one.
 */
#include "Tamber/Lifecycle/LifecycleText.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Kovrin::Tamber::Core::Internal {

std::string FloatText(float value) {
    // Handled first because to_chars would spell these values in lower case.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[48];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    // to_chars writes no terminating zero, so the length comes from end.
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // Exponent as the runtime writes it: "E+XX" / "E-XX" with at least two digits.
    const auto e = text.find('e');
    if (e == std::string_view::npos) return std::string(text);
    // For 1e-05 the exponent is "-05": the sign is split off, "05" stays, and the result is
    // "1E-05".
    std::string_view exponent = text.substr(e + 1);
    char sign = '+';
    if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) {
        sign = exponent.front();
        exponent.remove_prefix(1);
    }
    std::string out(text.substr(0, e));
    out += 'E';
    out += sign;
    if (exponent.size() < 2) out += '0';
    out += exponent;
    return out;
}

}  // namespace Kovrin::Tamber::Core::Internal
