/*
 * Converts text between raw bytes, UTF-8 and UTF-16 code units. The functions work on the JSON
 * code's code-point reader and writer, so ill-formed input turns into U+FFFD instead of an error.
 * They share no state, and empty input gives an empty result.
 */
#include "Tamber/Crypto/Utf8.h"

#include "Tamber/Json/JsonFormat.h"

namespace Kovrin::Tamber::Tools::Utf8 {

namespace {
// One code point each way; the decoder reads ill-formed parts as U+FFFD, as the runtime's decoder does.
using JsonFormat::AppendUtf8;
using JsonFormat::NextCodePoint;
using JsonFormat::ReplacementCharacter;
}  // namespace

std::string Decode(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        // A run of ASCII bytes reads as itself; only the other bytes go through the decoder.
        std::size_t run = i;
        while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
        if (run > i) {
            out.append(bytes.data() + i, run - i);
            i = run;
            continue;
        }
        // The loop has no step of its own, so it relies on NextCodePoint moving i past what it
        // read.
        AppendUtf8(out, NextCodePoint(bytes, i));
    }
    return out;
}

std::string Decode(const std::vector<std::uint8_t>& bytes) {
    return Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        // Code points above U+FFFF take two units: U+1F600 leaves 0xF600 after the subtraction,
        // whose upper bits give 0xD83D and whose low ten bits give 0xDE00.
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string FromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        // A high surrogate forms a pair only with a low one right after it; at the very end of the
        // text it falls through to U+FFFD.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{units[i + 1]} - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, ReplacementCharacter);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace Kovrin::Tamber::Tools::Utf8
