#pragma once
// The small text rules the remote configuration reads values and conditions by: white-space trimming, splitting,
// invariant case mapping and the invariant number formats. None of them throws; a number that does not read is
// answered as none.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kovrin::Tamber::Core {

class ConfigText {
public:
    // Without white space (space, tab, line feed, carriage return, vertical tab, form feed) at both ends.
    static std::string_view Trim(std::string_view text);
    // Every piece between the separators, empty pieces included ("a||" -> "a", "").
    static std::vector<std::string_view> Split(std::string_view text, std::string_view separator);
    // ASCII letters mapped; other bytes kept.
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);

    // An optionally signed decimal 32-bit integer, surrounding white space allowed; nothing else.
    static std::optional<std::int32_t> ParseInt32(std::string_view text);
    // A number in the invariant format with every style allowed: surrounding white space, a leading sign, thousands
    // separators "," in the integer part, a decimal point "." and an exponent. Out of the float range: none.
    static std::optional<float> ParseFloat(std::string_view text);
    // A plain invariant number (optional leading sign, digits, ".", exponent), nothing around it.
    static std::optional<double> ParseNumber(std::string_view text);
};

}  // namespace Kovrin::Tamber::Core
