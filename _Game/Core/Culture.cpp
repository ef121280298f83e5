#include "_Game/Core/Culture.h"

#include <utility>

#include "Engine/Core/Utf8.h"

namespace Lexaline::Core {

namespace {

Culture& CurrentSlot() {
    static Culture current;
    return current;
}

using Engine::Utf8::Append;

}  // namespace

Culture::Culture(std::string name) : _name(std::move(name)) {
    const std::string_view language = std::string_view(_name).substr(0, _name.find_first_of("-_"));
    _turkic = language == "tr" || language == "az" || language == "TR" || language == "AZ";
}

const Culture& Culture::Current() { return CurrentSlot(); }

void Culture::SetCurrent(Culture culture) { CurrentSlot() = std::move(culture); }

namespace {

// The upper case of one lower-case letter of the game's alphabets (Latin-1, Latin Extended-A, Cyrillic); the letter
// itself when it has none. The Turkish i is the caller's.
char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return U'I';  // the dotless i is I everywhere
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Pairs of upper then lower, except the two runs where the lower letter comes second on an even code.
        const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool lower = oddRun ? (c % 2 == 0) : (c % 2 == 1);
        return lower ? c - 1 : c;
    }
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ..џ (ё)
    return c;
}

// The length of the well-formed UTF-8 sequence at the start of `text` with its code point; 0 when malformed.
std::size_t NextCodePoint(std::string_view text, char32_t& out) {
    const auto b = static_cast<unsigned char>(text[0]);
    std::size_t length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || length > text.size()) return 0;
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    out = c;
    return length;
}

}  // namespace

std::string Culture::ToUpper(std::string_view text) const {
    std::string out;
    out.reserve(text.size() + 2);
    while (!text.empty()) {
        char32_t c = 0;
        const std::size_t length = NextCodePoint(text, c);
        if (length == 0) {  // a malformed byte is kept as it is
            out.push_back(text[0]);
            text.remove_prefix(1);
            continue;
        }
        text.remove_prefix(length);
        Append(out, c == U'i' && _turkic ? U'\u0130' : UpperOf(c));
    }
    return out;
}

}  // namespace Lexaline::Core
