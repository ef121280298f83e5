#pragma once
// The text forms that the JSON writer and reader share: numbers in the culture-independent general form, the lenient
// number readers, string escapes, white space, date patterns and HTML colour texts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Math.h"
#include "Tamber/Json/JsonTextBuffer.h"

namespace Kovrin::Tamber::Tools::JsonFormat {

// The Write forms put their text at `at`, which has room for the number of bytes named beside them, and return
// where it ends; the Append forms add it to a text.

// Decimal digits, "-" before a negative value.
inline constexpr std::size_t kIntegerRoom = 20;
char* WriteInteger(char* at, std::int64_t value);
char* WriteUnsigned(char* at, std::uint64_t value);
void AppendInteger(std::string& out, std::int64_t value);
void AppendUnsigned(std::string& out, std::uint64_t value);
// The general form rounded to `digits` significant digits (7 for 32-bit floats, 15 for 64-bit; at most 17): trailing
// zeros dropped, exponent form "d.ddE+XX" when the exponent is below -4 or at least `digits`; NaN, Infinity,
// -Infinity.
inline constexpr std::size_t kGeneralRoom = 32;
char* WriteGeneral(char* at, double value, int digits);
void AppendGeneral(std::string& out, double value, int digits);
std::string General(double value, int digits);

// A JSON string of UTF-8 text: escapes per UTF-16 code unit (\uXXXX in lower-case hex for everything outside
// 0x20..0x7E that has no short escape); bytes that are not well-formed UTF-8 are written as U+FFFD, one for each
// maximal ill-formed subpart (as NextCodePoint reads them).
void AppendQuoted(JsonTextBuffer& out, std::string_view text);
// Whether AppendQuoted writes the text as itself between the quotes (printable ASCII without quote or backslash).
bool IsPlainString(std::string_view text);

inline constexpr char32_t ReplacementCharacter = 0xFFFD;
// The UTF-8 form of a code point.
void AppendUtf8(std::string& out, std::uint32_t codePoint);
// The code point at `i` (which must lie inside `s`), advancing `i` past its sequence. An ill-formed sequence reads
// as U+FFFD and `i` moves past its maximal ill-formed subpart (overlong forms, surrogates and values beyond U+10FFFF
// are ill-formed), as the runtime's UTF-8 decoder does.
char32_t NextCodePoint(std::string_view s, std::size_t& i);
// ASCII letters compared without regard to case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The length in bytes of the Unicode white-space character at `at`, or 0 (the runtime's white-space set: 0x09-0x0D,
// 0x20, 0x85, 0xA0, 0x1680, 0x2000-0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000).
std::size_t WhiteSpaceAt(std::string_view text, std::size_t at);
bool IsOnlyWhiteSpace(std::string_view text);

// The parse of a number word of the tokenizer: no white space, one sign before or after the digits.
bool ParseWordInteger(std::string_view word, std::int64_t& value);
bool ParseWordFloat(std::string_view word, double& value);
// A text read as an integer: surrounding white space and a leading sign allowed, nothing else.
bool ParseIntegerText(std::string_view text, std::int64_t& value);
bool ParseUnsignedText(std::string_view text, std::uint64_t& value);
// A text read as a float target: white space, leading sign, point, exponent, group separators, NaN and the
// infinities.
bool ParseFloatText(std::string_view text, double& value);
// The most lenient form (the parsed-value view): also a trailing sign and parentheses for a negative value.
bool ParseAnyFloatText(std::string_view text, double& value);
// "true" or "false" in any letter case, surrounding white space allowed.
bool ParseBoolText(std::string_view text, bool& value);

// Date patterns of the y, M, d, H, h, m, s, f and t letters (other characters, and characters in single quotes,
// are literal), culture-independent.
std::string FormatDate(const Engine::DateTime& date, std::string_view pattern);
// The text read exactly with the pattern; false when it does not match or names no valid date.
bool ParseDateExact(std::string_view text, std::string_view pattern, Engine::DateTime& date);

// "#RRGGBBAA": channels clamped to 0..1, times 255, rounded half to even.
inline constexpr std::size_t kColorRoom = 9;
char* WriteColor(char* at, const Engine::Color& color);
// "#" and 3, 4, 6 or 8 hex digits (short forms double each digit; no opacity digits means opaque).
bool ParseHtmlColor(std::string_view text, Engine::Color& color);

}  // namespace Kovrin::Tamber::Tools::JsonFormat
