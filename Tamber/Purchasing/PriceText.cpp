/*
 * Writes a number as price text in two stages: a locale-independent conversion with a dot, then a
 * swap of that dot for the wanted separator. The separator comes from the override if one is set,
 * else from looking the device language up in two tables.
 */
#include "Tamber/Purchasing/PriceText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "Tamber/Core/StaticState.h"
#include "Tamber/Tools/PreciseLocale.h"

namespace Kovrin::Tamber::IAP {

namespace {

// Languages whose numbers are written with a decimal comma.
constexpr std::array<std::string_view, 30> CommaLanguages{
    "az", "be", "bg", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fr", "gl", "hr",
    "hu", "id", "is", "it", "kk", "lt", "lv", "nb", "nl", "pl", "pt", "ro", "ru", "sk", "tr",
};
constexpr std::array<std::string_view, 5> MoreCommaLanguages{"sl", "sr", "sv", "uk", "uz"};

const Core::StaticStateReset resetForTesting{[] { PriceText::SeparatorOverride.reset(); }};

}  // namespace

std::string PriceText::Format(double value, char decimalSeparator) {
    // Infinity and NaN would print as words, so they are shown as zero.
    if (!std::isfinite(value)) value = 0;
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, 2);
    // A value too long for the 64 characters, such as 1e100, makes the conversion fail and gives
    // "0.00".
    std::string text = error == std::errc{} ? std::string(buffer.data(), end) : std::string("0.00");
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

char PriceText::DecimalSeparator() {
    if (SeparatorOverride) return *SeparatorOverride;
    // The tables hold lower-case codes, so the language is lowered before the exact comparison.
    const std::string language = Tools::Internal::Cased(Tools::PreciseLocale::GetLanguage(), false);
    const auto comma = [&](const auto& table) {
        return std::find(table.begin(), table.end(), std::string_view(language)) != table.end();
    };
    return comma(CommaLanguages) || comma(MoreCommaLanguages) ? ',' : '.';
}

}  // namespace Kovrin::Tamber::IAP
