/*
 * Converts admin values between text, numbers, booleans and enumerations, and renders them as
 * text. ConvertAdminValue picks the path by the target kind: text goes through a parser, other
 * values through NumberOf or a direct match. Integer results all pass through FitInteger, which
 * checks them against the member's width. Malformed text, values out of range and impossible
 * conversions throw different exceptions, so a caller can tell them apart. Nothing here keeps
 * state.
 */
#include "Quillon/Admin/AdminValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "Engine/Core/Exceptions.h"

namespace Kovrin::Quillon::Admin {

namespace {

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

[[noreturn]] void BadFormat() { throw Engine::FormatException("Input string was not in a correct format."); }
[[noreturn]] void TooLarge(const AdminValueType& type) {
    throw Engine::OverflowException("Value was either too large or too small for " +
                                    std::string(type.isUnsigned ? "a UInt" : "an Int") + std::to_string(type.bits) +
                                    ".");
}

// A whole decimal number with an optional sign, as a sign and magnitude.
struct Whole {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

// Gives nothing for text that is not a whole number, which lets IntegerFromText and EnumFromText
// each throw their own exception. Spaces around the number are dropped, but not between sign and
// digits: " -12 " gives negative and 12, "- 12" gives nothing.
std::optional<Whole> ParseWhole(std::string_view text) {
    text = Trim(text);
    Whole w;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        w.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), w.magnitude);
    // On overflow from_chars leaves the magnitude untouched, so without this line a number too
    // long for 64 bits would read as 0.
    if (ec == std::errc::result_out_of_range) w.magnitude = std::numeric_limits<std::uint64_t>::max();
    (void)end;
    return w;
}

// Checks a sign and magnitude against the target width. Signed 8 bits allow 127 upwards and one
// more, 128, downwards; unsigned 8 bits allow 0 to 255. The result is held in 64 bits whatever the
// width.
AdminValue FitInteger(bool negative, std::uint64_t magnitude, const AdminValueType& type, bool saturated) {
    if (type.isUnsigned) {
        // Shifting a 64-bit value by 64 is undefined, so the full width takes its limit from
        // numeric_limits.
        const std::uint64_t max = type.bits >= 64 ? std::numeric_limits<std::uint64_t>::max()
                                                  : (std::uint64_t{1} << type.bits) - 1;
        // Minus zero is accepted for an unsigned member; any other negative number is out of
        // range.
        if (saturated || (negative && magnitude != 0) || magnitude > max) TooLarge(type);
        return magnitude;
    }
    const std::uint64_t positiveMax = (std::uint64_t{1} << (type.bits - 1)) - 1;
    if (saturated || magnitude > positiveMax + (negative ? 1 : 0)) TooLarge(type);
    if (!negative) return static_cast<std::int64_t>(magnitude);
    // The lowest value is built as -max - 1, because its magnitude does not fit the signed type at
    // 64 bits. For 8 bits, 128 becomes -127 - 1 = -128.
    return magnitude == positiveMax + 1 ? static_cast<std::int64_t>(-static_cast<std::int64_t>(positiveMax) - 1)
                                        : -static_cast<std::int64_t>(magnitude);
}

AdminValue IntegerFromText(std::string_view text, const AdminValueType& type) {
    const std::optional<Whole> w = ParseWhole(text);
    if (!w) BadFormat();
    return FitInteger(w->negative, w->magnitude, type, w->magnitude == std::numeric_limits<std::uint64_t>::max());
}

AdminValue IntegerFromDouble(double d, const AdminValueType& type) {
    if (!std::isfinite(d)) TooLarge(type);
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(d);  // to even, the default rounding mode
    // The bound is 2 to the power 64. Casting a double that large to std::uint64_t would be
    // undefined, so it is refused before the cast; FitInteger then applies the narrower limits.
    if (std::fabs(rounded) >= 18446744073709551616.0) TooLarge(type);
    return FitInteger(rounded < 0, static_cast<std::uint64_t>(std::fabs(rounded)), type, false);
}

// A decimal number: a sign, digits with at most one separator ("." or ","), an optional exponent.
double DecimalFromText(std::string_view text) {
    text = Trim(text);
    std::string normal(text);
    std::size_t separators = 0;
    for (char& c : normal) {
        if (c == ',' || c == '.') {
            ++separators;
            c = '.';
        }
    }
    // Comma and point both mean the decimal separator and grouping is not supported: "1,5" reads
    // as 1.5, while "1.234,5" has two separators and is refused.
    if (separators > 1 || normal.empty()) BadFormat();
    const char* first = normal.data();
    const char* last = normal.data() + normal.size();
    // from_chars does not accept a leading plus, so it is skipped by hand.
    if (*first == '+') ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // Requiring the parse to reach the end refuses trailing text such as "12abc", which from_chars
    // alone would read as 12.
    if (ec == std::errc::invalid_argument || end != last) BadFormat();
    if (ec == std::errc::result_out_of_range) {
        throw Engine::OverflowException("Value was either too large or too small for a Double.");
    }
    if (!std::isfinite(value)) BadFormat();  // "inf", "nan" are not numbers here
    return value;
}

bool BoolFromText(std::string_view text) {
    const std::string_view t = Trim(text);
    auto equalsIgnoringCase = [&](std::string_view word) {
        return t.size() == word.size() &&
               std::equal(t.begin(), t.end(), word.begin(), [](char a, char b) { return std::tolower(a) == b; });
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    throw Engine::FormatException("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

// Names match exactly, including case and spaces. Otherwise a whole number is taken even if no
// name has it, which lets the plain number that NameOf gives for an unnamed value be read back.
AdminEnumValue EnumFromText(const std::string& text, const AdminEnumInfo& info) {
    for (const auto& [name, number] : info.names) {
        if (name == text) return {&info, number};
    }
    if (const std::optional<Whole> w = ParseWhole(text)) {
        const std::uint64_t m = w->magnitude;
        return {&info, w->negative ? -static_cast<std::int64_t>(m) : static_cast<std::int64_t>(m)};
    }
    throw Engine::ArgumentException("Requested value '" + text + "' was not found.");
}

// A number as a double, when the value is one.
std::optional<double> NumberOf(const AdminValue& value) {
    if (const auto* v = std::get_if<bool>(&value)) return *v ? 1.0 : 0.0;
    if (const auto* v = std::get_if<std::int64_t>(&value)) return static_cast<double>(*v);
    if (const auto* v = std::get_if<std::uint64_t>(&value)) return static_cast<double>(*v);
    if (const auto* v = std::get_if<float>(&value)) return static_cast<double>(*v);
    if (const auto* v = std::get_if<double>(&value)) return *v;
    if (const auto* v = std::get_if<AdminEnumValue>(&value)) return static_cast<double>(v->value);
    return std::nullopt;
}

template <class F>
std::string ShortestText(F number) {
    // Without a precision, to_chars writes the shortest digits that read back as the same number
    // of that type. The float overload therefore shows 0.1f as 0.1, not as the longer digits of
    // its double value.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

// When several names share a number, the first in the list is shown.
std::string AdminEnumInfo::NameOf(std::int64_t value) const {
    for (const auto& [name, number] : names) {
        if (number == value) return name;
    }
    return std::to_string(value);
}

std::vector<std::string> AdminEnumInfo::NamesInValueOrder() const {
    std::vector<std::pair<std::string, std::int64_t>> sorted = names;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        // Compared as unsigned, so negative values come last: -1, 0, 1 are listed as 0, 1, -1. The
        // stable sort keeps names with equal values in their listed order.
        return static_cast<std::uint64_t>(a.second) < static_cast<std::uint64_t>(b.second);
    });
    std::vector<std::string> out;
    for (auto& entry : sorted) out.push_back(std::move(entry.first));
    return out;
}

std::string AdminValueText(const AdminValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(std::uint64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return ShortestText(v); }
        std::string operator()(double v) const { return ShortestText(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const AdminEnumValue& v) const {
            return v.type ? v.type->NameOf(v.value) : std::to_string(v.value);
        }
    };
    return std::visit(Visitor{}, value);
}

// A break out of the switch means the value has no reading as the target kind, and ends in the
// InvalidCastException below. The empty value takes that way for booleans and numbers, but becomes
// an empty string for text.
AdminValue ConvertAdminValue(const AdminValue& value, const AdminValueType& type) {
    const std::string* text = std::get_if<std::string>(&value);
    switch (type.kind) {
        case AdminValueKind::Text:
            return AdminValueText(value);
        case AdminValueKind::Bool:
            if (const auto* b = std::get_if<bool>(&value)) return *b;
            if (text) return BoolFromText(*text);
            if (const auto n = NumberOf(value)) return *n != 0;
            break;
        case AdminValueKind::Integer:
            if (text) return IntegerFromText(*text, type);
            if (const auto* v = std::get_if<std::int64_t>(&value)) {
                // Subtracting from zero in unsigned arithmetic gives the magnitude even for the
                // lowest std::int64_t, whose signed negation would overflow. For -5 it gives 5.
                return FitInteger(*v < 0, *v < 0 ? 0 - static_cast<std::uint64_t>(*v) : static_cast<std::uint64_t>(*v),
                                  type, false);
            }
            if (const auto* v = std::get_if<std::uint64_t>(&value)) return FitInteger(false, *v, type, false);
            if (const auto n = NumberOf(value)) return IntegerFromDouble(*n, type);
            break;
        case AdminValueKind::Float:
        case AdminValueKind::Double: {
            std::optional<double> number = text ? std::optional<double>(DecimalFromText(*text)) : NumberOf(value);
            if (!number) break;
            if (type.kind == AdminValueKind::Double) return *number;
            // A float is handed back as it is, before the range check, so an infinite float is
            // kept while an infinite double throws.
            if (const auto* f = std::get_if<float>(&value)) return *f;
            if (std::fabs(*number) > std::numeric_limits<float>::max()) {
                throw Engine::OverflowException("Value was either too large or too small for a Single.");
            }
            return static_cast<float>(*number);
        }
        case AdminValueKind::Enumeration:
            // Only a value of the very same enumeration passes unchanged. Others go through their
            // text: the integer 2 becomes "2" and is taken as a number, and a value of another
            // enumeration is looked up by its name.
            if (const auto* e = std::get_if<AdminEnumValue>(&value); e && e->type == type.enumeration) return *e;
            if (!type.enumeration) break;
            return EnumFromText(AdminValueText(value), *type.enumeration);
    }
    throw Engine::InvalidCastException("The value cannot be converted to the member's type.");
}

}  // namespace Kovrin::Quillon::Admin
