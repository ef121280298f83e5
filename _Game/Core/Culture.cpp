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

std::string Culture::ToUpper(std::string_view text) const {
    std::string out;
    out.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            if (c == 'i' && _turkic) {
                Append(out, U'\u0130');
            } else {
                out.push_back(static_cast<char>(c - 'a' + 'A'));
            }
            continue;
        }
        // Two-byte sequences of the Latin-1 letters (U+00E0..U+00FE, not U+00F7), U+00FF and the dotless i.
        if ((c == 0xC3 || c == 0xC4) && i + 1 < text.size()) {
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            const char32_t code = static_cast<char32_t>(((c & 0x1F) << 6) | (next & 0x3F));
            char32_t upper = code;
            if (code >= 0xE0 && code <= 0xFE && code != 0xF7) upper = code - 0x20;
            else if (code == 0xFF) upper = 0x178;
            else if (code == 0x131) upper = U'I';
            if ((next & 0xC0) == 0x80 && upper != code) {
                Append(out, upper);
                ++i;
                continue;
            }
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

}  // namespace Lexaline::Core
