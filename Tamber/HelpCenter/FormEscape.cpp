/*
 * Escapes text one byte at a time, so a multi-byte UTF-8 character becomes one escape per byte.
 */
#include "Tamber/HelpCenter/FormEscape.h"

namespace Kovrin::Tamber::Support {

namespace {

bool NeedsEscape(unsigned char byte) {
    if (byte < 32 || byte > 126) return true;
    static constexpr std::string_view reserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    return reserved.find(static_cast<char>(byte)) != std::string_view::npos;
}

}  // namespace

std::string FormEscape(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // Without the unsigned cast a byte above 127 could be negative and index outside hex.
        const auto byte = static_cast<unsigned char>(c);
        // NeedsEscape answers false for a space (32), so it needs its own branch.
        if (byte == ' ') {
            escaped += "%20";
        } else if (NeedsEscape(byte)) {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0f];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace Kovrin::Tamber::Support
