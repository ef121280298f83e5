/*
 * Converts integers, floats, booleans, dates, colours and strings to text and back, including JSON
 * string quoting and UTF-8 decoding. The number readers share one path: trim where allowed, take a
 * sign or parentheses, then check the remaining digits as an unsigned body and apply the sign at
 * the end. Date writing and date reading walk a pattern through the same splitter, so both agree
 * on what is literal and what is a field. Readers return false on bad input and leave the out
 * value untouched. Functions that take a char pointer write without a terminating null and return
 * the new end, so the caller must supply enough room.
 */
#include "Tamber/Json/JsonFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace Kovrin::Tamber::Tools::JsonFormat {

namespace {

constexpr char HexLower[] = "0123456789abcdef";
constexpr char HexUpper[] = "0123456789ABCDEF";

// Compares the character range directly, so the result does not depend on the locale and a
// negative char is simply not a digit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The white space that the runtime's number parsers skip.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimNumberSpace(std::string_view text) {
    while (!text.empty() && IsNumberSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNumberSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Digits only, at least one, into a magnitude; false on overflow of 64 bits.
bool Magnitude(std::string_view digits, std::uint64_t& value) {
    if (digits.empty()) return false;
    std::uint64_t v = 0;
    for (char c : digits) {
        if (!IsDigit(c)) return false;
        unsigned d = static_cast<unsigned>(c - '0');
        // Tests before multiplying, because unsigned arithmetic would wrap silently. The maximum
        // is 18446744073709551615: with v at 1844674407370955161, a next digit of 5 passes (the
        // bound is also ...161), while 6 lowers the bound to ...160 and fails.
        if (v > (std::numeric_limits<std::uint64_t>::max() - d) / 10) return false;
        v = v * 10 + d;
    }
    // Stored only after the whole text has passed, so a failure halfway leaves the caller's value
    // as it was.
    value = v;
    return true;
}

// Applies the sign to a magnitude, allowing for the uneven signed range: 9223372036854775808 is
// accepted with a minus and refused without one.
bool SignedFromMagnitude(std::uint64_t magnitude, bool negative, std::int64_t& value) {
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        if (magnitude > limit + 1) return false;
        // The lowest value is returned as a constant because its magnitude does not fit in int64,
        // so it can't be cast to a positive number and then negated.
        value = magnitude == limit + 1 ? std::numeric_limits<std::int64_t>::min()
                                       : -static_cast<std::int64_t>(magnitude);
    } else {
        if (magnitude > limit) return false;
        value = static_cast<std::int64_t>(magnitude);
    }
    return true;
}

// Takes one sign off the front or, when `trailing` allows it and there is none in front, off the back; true for a
// minus.
bool TakeSign(std::string_view& text, bool trailing) {
    // Only one sign is removed. A second one, as in "+-5" or "-5-", stays in the text and makes
    // the digit check that follows fail.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        bool negative = text.front() == '-';
        text.remove_prefix(1);
        return negative;
    }
    if (trailing && !text.empty() && (text.back() == '-' || text.back() == '+')) {
        bool negative = text.back() == '-';
        text.remove_suffix(1);
        return negative;
    }
    return false;
}

// Digits with one sign, within the signed 64-bit range.
bool SignedInteger(std::string_view text, bool trailingSign, std::int64_t& value) {
    // The sign has to come off first, since Magnitude accepts nothing but digits. A lone "-"
    // leaves an empty text, which Magnitude refuses.
    bool negative = TakeSign(text, trailingSign);
    std::uint64_t magnitude = 0;
    return Magnitude(text, magnitude) && SignedFromMagnitude(magnitude, negative, value);
}

// A float body without sign: digits with an optional point (at least one digit) and an optional exponent. Group
// separators are dropped when `groups` allows them in the integer digits. Out-of-range magnitudes fail; values too
// small to represent read as zero.
bool FloatBody(std::string_view body, bool groups, double& value) {
    // Holds the body without group separators, as from_chars would stop at a comma. The grammar is
    // checked by hand while copying, so forms such as "inf" never reach from_chars.
    std::string cleaned;
    cleaned.reserve(body.size());
    std::size_t i = 0;
    bool digits = false;
    // A comma counts only after a first digit, and its position is not checked: "1,234" and
    // "12,34" both read as 1234, while ",5" fails. After the point a comma ends the digits and the
    // text is refused.
    while (i < body.size() && (IsDigit(body[i]) || (groups && digits && body[i] == ','))) {
        if (body[i] != ',') {
            cleaned += body[i];
            digits = true;
        }
        ++i;
    }
    if (i < body.size() && body[i] == '.') {
        cleaned += '.';
        ++i;
        while (i < body.size() && IsDigit(body[i])) {
            cleaned += body[i++];
            digits = true;
        }
    }
    // Refuses an empty body, a lone "." and an exponent with no digits before it, while "5." and
    // ".5" both pass.
    if (!digits) return false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        cleaned += 'e';
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) cleaned += body[i++];
        bool expDigits = false;
        while (i < body.size() && IsDigit(body[i])) {
            cleaned += body[i++];
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    // Leftover characters mean the text is not a number, so "12abc" fails instead of reading as
    // 12.
    if (i != body.size()) return false;
    double v = 0;
    auto [end, ec] = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), v);
    // from_chars reports too large and too small with this same error and leaves v unchanged, so
    // the two cases must be told apart from the text.
    if (ec == std::errc::result_out_of_range) {
        // Decide between overflow and underflow by the decimal exponent of the first significant digit.
        long long exponent = 0;
        std::size_t e = cleaned.find('e');
        std::string_view mant(cleaned.data(), e == std::string::npos ? cleaned.size() : e);
        if (e != std::string::npos) {
            std::string_view ex(cleaned.data() + e + 1, cleaned.size() - e - 1);
            bool neg = !ex.empty() && ex.front() == '-';
            if (!ex.empty() && (ex.front() == '-' || ex.front() == '+')) ex.remove_prefix(1);
            long long x = 0;
            for (char c : ex) {
                // Stops growing once x reaches 100000000, so an exponent of any length can't
                // overflow; the sign of the sum below is what matters, not its exact size.
                if (x < 100000000) x = x * 10 + (c - '0');
            }
            exponent = neg ? -x : x;
        }
        std::size_t point = mant.find('.');
        std::size_t intLen = point == std::string_view::npos ? mant.size() : point;
        long long position = 0;  // decimal exponent of the first non-zero digit
        bool found = false;
        for (std::size_t k = 0; k < mant.size(); ++k) {
            if (mant[k] == '.' || mant[k] == '0') continue;
            // Before the point, the power falls with each place: in "250" the 2 has k = 0 and
            // intLen = 3, giving 2. After the point it is negative: in "0.004" the 4 has k = 4 and
            // intLen = 1, giving -3.
            position = k < intLen ? static_cast<long long>(intLen - k) - 1 : -static_cast<long long>(k - intLen);
            found = true;
            break;
        }
        // A negative sum means the value is below 1, so the range error was an underflow: "1e-400"
        // gives 0 - 400 and reads as zero, while "1e400" gives 400 and fails.
        if (!found || position + exponent < 0) {
            value = 0;
            return true;
        }
        return false;
    }
    if (ec != std::errc() || end != cleaned.data() + cleaned.size()) return false;
    value = v;
    return true;
}

// Matches the exact, case-sensitive words that WriteGeneral produces, plus "+Infinity". These need
// their own test because FloatBody refuses letters other than an exponent mark.
bool SpecialFloat(std::string_view text, double& value) {
    if (text == "NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text == "Infinity" || text == "+Infinity") {
        value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "-Infinity") {
        value = -std::numeric_limits<double>::infinity();
        return true;
    }
    return false;
}

// A float body with one sign (see FloatBody).
bool SignedFloat(std::string_view text, bool trailingSign, bool groups, double& value) {
    bool negative = TakeSign(text, trailingSign);
    double v = 0;
    if (!FloatBody(text, groups, v)) return false;
    // Negating the result, rather than parsing the sign with the digits, also keeps the sign of
    // zero: "-0" gives negative zero.
    value = negative ? -v : v;
    return true;
}

// Pads with zeros on the left up to `width` digits. The sign is not counted and long values are
// not cut: 7 at width 2 gives "07", -5 at width 3 gives "-005", and 12 at width 1 gives "12".
void AppendPadded(std::string& out, long long value, int width) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value < 0 ? -value : value);
    (void)ec;
    int len = static_cast<int>(end - buf);
    if (value < 0) out += '-';
    for (int i = len; i < width; ++i) out += '0';
    out.append(buf, end);
}

// Indexed by month minus one. The first three characters of an entry serve as its short form, for
// writing and for reading alike.
constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
// Indexed by the integer value of DayOfWeekValue(), so the order must match that enumeration.
constexpr const char* DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The null test is needed because strchr also finds the terminator of the letter list, which would
// make a null character in the pattern count as a letter.
bool IsPatternLetter(char c) { return std::strchr("yMdHhmsft", c) != nullptr && c != '\0'; }

// One piece of a date pattern: a literal text (in single or double quotes, a character after a backslash, or any
// character that is no pattern letter), or a run of `count` equal pattern letters.
struct PatternPart {
    // A view into the pattern, so a part must not outlive the pattern text it came from.
    std::string_view literal;
    char letter = 0;  // 0 for a literal
    std::size_t count = 0;
};

// The piece at `i`, advancing `i` past it.
PatternPart NextPatternPart(std::string_view pattern, std::size_t& i) {
    // Reads without a bounds check, so `i` must be below the pattern's size. Each path moves `i`
    // forward, which is what lets the loops in FormatDate and ParseDateExact end.
    char c = pattern[i];
    if (c == '\'' || c == '"') {
        std::size_t close = pattern.find(c, i + 1);
        // A quote that is never closed takes the rest of the pattern as its literal.
        if (close == std::string_view::npos) close = pattern.size();
        PatternPart part{pattern.substr(i + 1, close - i - 1)};
        i = close < pattern.size() ? close + 1 : close;
        return part;
    }
    // A backslash at the very end has nothing to escape and falls through to be a literal itself.
    if (c == '\\' && i + 1 < pattern.size()) {
        i += 2;
        return {pattern.substr(i - 1, 1)};
    }
    if (!IsPatternLetter(c)) return {pattern.substr(i++, 1)};
    std::size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == c) ++n;
    i += n;
    return {{}, c, n};
}

}  // namespace

// `at` must have kIntegerRoom characters free, since that size is handed to to_chars as the limit.
// The result has no terminating null; the returned pointer is the only mark of its end.
char* WriteInteger(char* at, std::int64_t value) { return std::to_chars(at, at + kIntegerRoom, value).ptr; }

char* WriteUnsigned(char* at, std::uint64_t value) { return std::to_chars(at, at + kIntegerRoom, value).ptr; }

void AppendInteger(std::string& out, std::int64_t value) {
    char buf[kIntegerRoom];
    out.append(buf, WriteInteger(buf, value));
}

void AppendUnsigned(std::string& out, std::uint64_t value) {
    char buf[kIntegerRoom];
    out.append(buf, WriteUnsigned(buf, value));
}

namespace {
char* WriteWord(char* at, std::string_view word) {
    std::memcpy(at, word.data(), word.size());
    return at + word.size();
}
}  // namespace

// Writes `value` with up to `digits` significant digits, in fixed or exponent form as to_chars
// chooses. NaN and the infinities are written first as words, because to_chars has its own
// spellings for them that SpecialFloat would not read back.
char* WriteGeneral(char* at, double value, int digits) {
    if (std::isnan(value)) return WriteWord(at, "NaN");
    if (std::isinf(value)) return WriteWord(at, value < 0 ? "-Infinity" : "Infinity");
    char* end = std::to_chars(at, at + kGeneralRoom, value, std::chars_format::general, digits).ptr;
    // to_chars writes a small exponent mark, so 1e+20 becomes 1E+20. The words returned above
    // never reach this loop.
    for (char* p = at; p != end; ++p) {
        if (*p == 'e') *p = 'E';
    }
    return end;
}

void AppendGeneral(std::string& out, double value, int digits) {
    char buf[kGeneralRoom];
    out.append(buf, WriteGeneral(buf, value, digits));
}

std::string General(double value, int digits) {
    std::string out;
    AppendGeneral(out, value, digits);
    return out;
}

// Picks the length from the size of `cp` and puts six bits in each byte after the first. U+20AC
// needs three: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one character and moves `i` past the bytes used; `i` must be below the size on entry.
// Malformed input gives ReplacementCharacter and still uses at least one byte, so a loop over the
// text always advances.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int length = 0;
    char32_t cp = 0;
    // The second byte's range narrows after the lead bytes whose sequences could be overlong, surrogates or beyond
    // U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return ReplacementCharacter;
    }
    for (int k = 1; k < length; ++k) {
        if (i >= s.size()) return ReplacementCharacter;
        const auto b = static_cast<unsigned char>(s[i]);
        // The offending byte is not consumed, so it is decoded afresh on the next call: E2 82 41
        // gives one ReplacementCharacter for the first two bytes, then "A".
        if (b < low || b > high) return ReplacementCharacter;
        // The narrowed range applies to the second byte alone; later bytes may be anything from 80
        // to BF.
        low = 0x80;
        high = 0xBF;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

// Folds ASCII letters only, without the locale. Other bytes must match exactly, so accented
// letters in different case are unequal.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

namespace {
// Whether the byte is written as itself inside a JSON string.
inline bool PlainStringByte(unsigned char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; }

// The longest escape of one character: a surrogate pair.
constexpr std::size_t kEscapeRoom = 12;

char* WriteUnitEscape(char* at, std::uint32_t unit) {
    at[0] = '\\';
    at[1] = 'u';
    at[2] = HexLower[(unit >> 12) & 0xF];
    at[3] = HexLower[(unit >> 8) & 0xF];
    at[4] = HexLower[(unit >> 4) & 0xF];
    at[5] = HexLower[unit & 0xF];
    return at + 6;
}

// The escape of the character at `i` (one that is not written as itself), advancing `i` past it.
char* WriteEscape(char* at, std::string_view s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    char shortForm = 0;
    switch (c) {
        case '"': shortForm = '"'; break;
        case '\\': shortForm = '\\'; break;
        case '\b': shortForm = 'b'; break;
        case '\f': shortForm = 'f'; break;
        case '\n': shortForm = 'n'; break;
        case '\r': shortForm = 'r'; break;
        case '\t': shortForm = 't'; break;
        default: break;
    }
    if (shortForm) {
        ++i;
        at[0] = '\\';
        at[1] = shortForm;
        return at + 2;
    }
    // Reached by the remaining control characters, 0x7F and non-ASCII text. Malformed bytes are
    // escaped as ReplacementCharacter, so the quoted output stays pure ASCII.
    const std::uint32_t cp = NextCodePoint(s, i);
    if (cp < 0x10000) return WriteUnitEscape(at, cp);
    // Characters above U+FFFF become two UTF-16 units. For U+1F600, v is 0xF600: its upper bits
    // 0x3D give d83d and its lower ten bits 0x200 give de00.
    const std::uint32_t v = cp - 0x10000;
    return WriteUnitEscape(WriteUnitEscape(at, 0xD800 + (v >> 10)), 0xDC00 + (v & 0x3FF));
}
}  // namespace

// True when AppendQuoted would copy the text unchanged between its quotes; an empty text
// qualifies.
bool IsPlainString(std::string_view s) {
    for (char c : s) {
        if (!PlainStringByte(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

void AppendQuoted(JsonTextBuffer& out, std::string_view s) {
    const std::size_t n = s.size();
    out.Put('"');
    std::size_t i = 0;
    while (i < n) {
        // Runs of characters written as themselves go in one piece.
        std::size_t run = i;
        while (run < n && PlainStringByte(static_cast<unsigned char>(s[run]))) ++run;
        out.Put(s.substr(i, run - i));
        i = run;
        if (i >= n) break;
        // Asks for the longest escape before its real length is known; EndAt then receives the
        // position where the writing stopped. WriteEscape has already moved `i`, so the next run
        // starts after the escaped character.
        char* at = out.Room(kEscapeRoom);
        out.EndAt(WriteEscape(at, s, i));
    }
    out.Put('"');
}

// Returns the length in bytes of the white space at `at`, or 0 when there is none or the text has
// ended. The length varies: a space is 1, U+00A0 is 2 and U+3000 is 3.
std::size_t WhiteSpaceAt(std::string_view s, std::size_t at) {
    if (at >= s.size()) return 0;
    unsigned char c = static_cast<unsigned char>(s[at]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    if (c < 0x80) return 0;
    std::size_t next = at;
    char32_t cp = NextCodePoint(s, next);
    std::size_t len = next - at;
    if (cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
        cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000)
        return len;
    return 0;
}

// Steps by the byte length of each white space character, so multi-byte ones are skipped whole. An
// empty text gives true.
bool IsOnlyWhiteSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t w = WhiteSpaceAt(text, i);
        if (w == 0) return false;
        i += w;
    }
    return true;
}

// Takes the word as it is, without trimming, and accepts the sign at either end: "5-" reads as -5.
bool ParseWordInteger(std::string_view word, std::int64_t& value) { return SignedInteger(word, true, value); }

// Like ParseWordInteger, allows a sign at either end and no surrounding space. Group separators
// and the words NaN and Infinity are refused.
bool ParseWordFloat(std::string_view word, double& value) { return SignedFloat(word, true, false, value); }

// Trims first, because the sign must then be the very first character. A trailing sign is refused
// here, unlike in ParseWordInteger.
bool ParseIntegerText(std::string_view text, std::int64_t& value) {
    return SignedInteger(TrimNumberSpace(text), false, value);
}

bool ParseUnsignedText(std::string_view text, std::uint64_t& value) {
    text = TrimNumberSpace(text);
    bool negative = TakeSign(text, false);
    std::uint64_t magnitude = 0;
    // A minus is tolerated only in front of zero: "-0" reads as 0 and "-1" fails.
    if (!Magnitude(text, magnitude) || (negative && magnitude != 0)) return false;
    value = magnitude;
    return true;
}

// Tries the special words before the digits, after trimming. Group separators are allowed, but the
// sign must be in front.
bool ParseFloatText(std::string_view text, double& value) {
    text = TrimNumberSpace(text);
    return SpecialFloat(text, value) || SignedFloat(text, false, true, value);
}

// The most lenient float reader: it adds a trailing sign and parentheses for negatives to what
// ParseFloatText accepts, so "(1,234.5)" reads as -1234.5.
bool ParseAnyFloatText(std::string_view text, double& value) {
    text = TrimNumberSpace(text);
    if (SpecialFloat(text, value)) return true;
    bool negative = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        // Parentheses stand in place of a sign and none is taken inside them, so "(-5)" fails.
        negative = true;
        text = text.substr(1, text.size() - 2);
    } else {
        negative = TakeSign(text, true);
    }
    double v = 0;
    // The second trim removes space that was between the digits and the sign or parentheses, as in
    // "- 5" or "( 5 )".
    if (!FloatBody(TrimNumberSpace(text), true, v)) return false;
    value = negative ? -v : v;
    return true;
}

// Strips null characters as well as number white space from both ends, in whatever order they are
// mixed, then compares without regard to case. "1" and "0" are refused.
bool ParseBoolText(std::string_view text, bool& value) {
    while (!text.empty() && (IsNumberSpace(text.front()) || text.front() == '\0')) text.remove_prefix(1);
    while (!text.empty() && (IsNumberSpace(text.back()) || text.back() == '\0')) text.remove_suffix(1);
    if (EqualsIgnoreCase(text, "true")) {
        value = true;
        return true;
    }
    if (EqualsIgnoreCase(text, "false")) {
        value = false;
        return true;
    }
    return false;
}

// Builds the text piece by piece from the pattern. The run length of a letter chooses the form:
// for 5 March, "M" gives 3, "MM" gives 03, "MMM" gives Mar and "MMMM" gives March.
std::string FormatDate(const Engine::DateTime& date, std::string_view pattern) {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        PatternPart part = NextPatternPart(pattern, i);
        if (!part.letter) {
            out.append(part.literal);
            continue;
        }
        const std::size_t n = part.count;
        int w = static_cast<int>(n);
        switch (part.letter) {
            case 'y':
                // Up to two letters keep the last two digits of the year, so 2005 gives "5" for
                // "y" and "05" for "yy".
                if (n <= 2) AppendPadded(out, date.Year() % 100, w);
                else AppendPadded(out, date.Year(), w);
                break;
            case 'M':
                if (n <= 2) AppendPadded(out, date.Month(), w);
                else if (n == 3) out.append(MonthNames[date.Month() - 1], 3);
                else out += MonthNames[date.Month() - 1];
                break;
            case 'd':
                if (n <= 2) AppendPadded(out, date.Day(), w);
                else if (n == 3) out.append(DayNames[static_cast<int>(date.DayOfWeekValue())], 3);
                else out += DayNames[static_cast<int>(date.DayOfWeekValue())];
                break;
            case 'H': AppendPadded(out, date.Hour(), n >= 2 ? 2 : 1); break;
            // Midnight and noon both leave remainder 0 and are shown as 12; hour 13 gives 1.
            case 'h': AppendPadded(out, date.Hour() % 12 == 0 ? 12 : date.Hour() % 12, n >= 2 ? 2 : 1); break;
            case 'm': AppendPadded(out, date.Minute(), n >= 2 ? 2 : 1); break;
            case 's': AppendPadded(out, date.Second(), n >= 2 ? 2 : 1); break;
            case 'f': {
                std::int64_t fraction = date.Ticks() % Engine::TimeSpan::TicksPerSecond;
                int digits = n > 7 ? 7 : w;
                // The fraction counts ticks, seven digits to the second, and loses its lowest
                // digits without rounding. For "fff", 500000 ticks is divided four times to 50,
                // which the padding turns into "050".
                for (int k = digits; k < 7; ++k) fraction /= 10;
                AppendPadded(out, fraction, digits);
                break;
            }
            case 't': {
                const char* mark = date.Hour() < 12 ? "AM" : "PM";
                out.append(mark, n == 1 ? 1 : 2);
                break;
            }
            default: break;
        }
    }
    return out;
}

// Matches the text against the pattern from left to right, with `at` as the position in the text.
// Fields missing from the pattern keep their defaults, the start of 1 January of year 1. Range
// checks wait until the whole pattern is read, and `date` is set only at the end.
bool ParseDateExact(std::string_view text, std::string_view pattern, Engine::DateTime& date) {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    // Stays -1 while no AM or PM has been read, which differs from 0 for AM; `weekday` uses -1 in
    // the same way.
    int pm = -1;
    int weekday = -1;
    bool twelveHour = false;
    std::size_t at = 0;
    // Takes as many digits as it can up to the maximum, with no look at the next field: pattern
    // "Md" on "111" reads month 11 and day 1. On failure neither `at` nor `value` changes.
    auto number = [&](std::size_t minDigits, std::size_t maxDigits, int& value) {
        std::size_t k = 0;
        int v = 0;
        while (k < maxDigits && at + k < text.size() && IsDigit(text[at + k])) {
            v = v * 10 + (text[at + k] - '0');
            ++k;
        }
        if (k < minDigits) return false;
        at += k;
        value = v;
        return true;
    };
    // Finds the first table entry that matches at the current position, ignoring case, and moves
    // past it. Near the end of the text substr returns a shorter piece, which EqualsIgnoreCase
    // refuses by its size.
    auto name = [&](const char* const* names, int count, bool shortForm, int& index) {
        for (int k = 0; k < count; ++k) {
            std::string_view full(names[k]);
            std::string_view want = shortForm ? full.substr(0, 3) : full;
            if (EqualsIgnoreCase(text.substr(at, want.size()), want)) {
                at += want.size();
                index = k;
                return true;
            }
        }
        return false;
    };
    std::size_t i = 0;
    while (i < pattern.size()) {
        PatternPart part = NextPatternPart(pattern, i);
        if (!part.letter) {
            // Literals must match exactly, case included. The comparison also proves the text is
            // long enough, so `at` never passes its end and later substr calls stay valid.
            if (text.substr(at, part.literal.size()) != part.literal) return false;
            at += part.literal.size();
            continue;
        }
        const std::size_t n = part.count;
        int ignored = 0;
        switch (part.letter) {
            case 'y':
                if (n <= 2) {
                    if (!number(n, 2, year)) return false;
                    // Two-digit years are split at 50: 49 becomes 2049 and 50 becomes 1950.
                    year += year < 50 ? 2000 : 1900;
                } else if (!number(n, n > 4 ? n : 4, year)) {
                    return false;
                }
                break;
            case 'M':
                if (n <= 2) {
                    if (!number(n, 2, month)) return false;
                } else {
                    int index = 0;
                    if (!name(MonthNames, 12, n == 3, index)) return false;
                    month = index + 1;
                }
                break;
            case 'd':
                if (n <= 2) {
                    if (!number(n, 2, day)) return false;
                } else if (!name(DayNames, 7, n == 3, weekday)) {
                    return false;
                }
                break;
            case 'H': if (!number(n >= 2 ? 2 : 1, 2, hour)) return false; break;
            case 'h':
                if (!number(n >= 2 ? 2 : 1, 2, hour)) return false;
                twelveHour = true;
                break;
            case 'm': if (!number(n >= 2 ? 2 : 1, 2, minute)) return false; break;
            case 's': if (!number(n >= 2 ? 2 : 1, 2, second)) return false; break;
            case 'f': {
                if (n > 7) return false;
                if (!number(n, n, ignored)) return false;
                fraction = ignored;
                // Scales the digits read up to ticks: "050" under "fff" is 50, multiplied by ten
                // four times to 500000.
                for (std::size_t k = n; k < 7; ++k) fraction *= 10;
                break;
            }
            case 't': {
                std::string_view am = n == 1 ? "A" : "AM", pmText = n == 1 ? "P" : "PM";
                if (EqualsIgnoreCase(text.substr(at, am.size()), am)) {
                    pm = 0;
                    at += am.size();
                } else if (EqualsIgnoreCase(text.substr(at, pmText.size()), pmText)) {
                    pm = 1;
                    at += pmText.size();
                } else {
                    return false;
                }
                break;
            }
            default: break;
        }
    }
    // Text left over after the pattern is a mismatch, trailing spaces included.
    if (at != text.size()) return false;
    // The hour is settled only now because the AM or PM mark may come before or after it in the
    // pattern.
    if (twelveHour) {
        if (hour < 1 || hour > 12) return false;
        // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives
        // 12 and 3 PM gives 15. Without a mark the hour stays as read.
        if (pm >= 0) hour = hour % 12 + (pm == 1 ? 12 : 0);
    } else if (pm == 1 && hour < 12) {
        hour += 12;
    }
    // The order matters: year and month are checked first, so DaysInMonth is called only with
    // values in range, and the DateTime below is built only from valid parts.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > Engine::DateTime::DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59)
        return false;
    Engine::DateTime result(year, month, day, hour, minute, second);
    // A day name must be the day of that date.
    if (weekday >= 0 && static_cast<int>(result.DayOfWeekValue()) != weekday) return false;
    date = result.AddTicks(fraction);
    return true;
}

// Writes '#' and two capital hex digits each for red, green, blue and alpha, so `at` needs room
// for nine characters. The lambda holds `at` by reference and moves it with each digit.
char* WriteColor(char* at, const Engine::Color& color) {
    auto channel = [&](float v) {
        // Written as a negated comparison because NaN fails every comparison; `v < 0` would let it
        // through to the integer cast.
        if (!(v > 0.0f)) v = 0.0f;  // NaN too
        if (v > 1.0f) v = 1.0f;
        // nearbyint follows the current rounding mode. In the default mode ties go to the even
        // number: 0.5 gives 127.5, then 128, written as 80.
        int b = static_cast<int>(std::nearbyint(v * 255.0f));
        *at++ = HexUpper[(b >> 4) & 0xF];
        *at++ = HexUpper[b & 0xF];
    };
    *at++ = '#';
    channel(color.r);
    channel(color.g);
    channel(color.b);
    channel(color.a);
    return at;
}

// Accepts '#' followed by 3, 4, 6 or 8 hex digits in either case; spaces and colour names are
// refused. The forms with 3 and 6 digits carry no alpha.
bool ParseHtmlColor(std::string_view text, Engine::Color& color) {
    if (text.empty() || text.front() != '#') return false;
    text.remove_prefix(1);
    std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int digits[8] = {};
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (IsDigit(c)) digits[i] = c - '0';
        else if (c >= 'a' && c <= 'f') digits[i] = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digits[i] = c - 'A' + 10;
        else return false;
    }
    // Alpha keeps this 255, fully opaque, when the text has no digits for it.
    int ch[4] = {255, 255, 255, 255};
    if (n <= 4) {
        // Multiplying by 17 repeats the digit, as in the long form: 8 becomes 136, which is 88 in
        // hex, and F becomes 255.
        for (std::size_t i = 0; i < n; ++i) ch[i] = digits[i] * 17;
    } else {
        for (std::size_t i = 0; i < n / 2; ++i) ch[i] = digits[2 * i] * 16 + digits[2 * i + 1];
    }
    color = Engine::Color{static_cast<float>(ch[0]) / 255.0f, static_cast<float>(ch[1]) / 255.0f,
                          static_cast<float>(ch[2]) / 255.0f, static_cast<float>(ch[3]) / 255.0f};
    return true;
}

}  // namespace Kovrin::Tamber::Tools::JsonFormat
