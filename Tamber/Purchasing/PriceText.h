#pragma once
// Price texts: a price with exactly two decimals in the device's number format (a decimal comma where the device's
// language writes one: "4,99" under Turkish, "4.99" under English), and the invariant numbers of the purchase flow.
// The process locale is never read; the device's language comes from the precise-locale facade.
//
//   PriceText::Format(4.99f) + " " + currency;   // "4,99 TRY" on a Turkish device

#include <optional>
#include <string>

namespace Kovrin::Tamber::IAP {

class PriceText {
public:
    PriceText() = delete;

    // The value rounded to two decimals, with the given decimal separator.
    static std::string Format(double value, char decimalSeparator);
    // The same with the device's separator.
    static std::string Format(double value) { return Format(value, DecimalSeparator()); }
    // The device's decimal separator: ',' for the languages that write a decimal comma, '.' otherwise.
    static char DecimalSeparator();

    // Replaces the device's separator (none: the device's again). For tests.
    static inline std::optional<char> SeparatorOverride;
};

}  // namespace Kovrin::Tamber::IAP
