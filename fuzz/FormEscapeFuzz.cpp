// libFuzzer entry for the escaping of mail links. Properties: any bytes are accepted; the result holds only printable
// ASCII without a space or a link delimiter ("&", "#", "?", "=", "+"), every "%" starts two lower-case hex digits,
// it is at most three times as long, and percent-decoding it gives the input back.

#include <cstdint>
#include <string>
#include <string_view>

#include "Tamber/HelpCenter/FormEscape.h"
#include "fuzz/FuzzEntry.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

LEXALINE_FUZZ_ENTRY(text) {
    const std::string escaped = Kovrin::Tamber::Support::FormEscape(text);
    if (escaped.size() > 3 * text.size()) Fail("escaping grew more than threefold");

    std::string decoded;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        if (c <= ' ' || c > '~') Fail("a byte outside printable ASCII");
        if (std::string_view("&#?=+").find(c) != std::string_view::npos) Fail("a link delimiter was left");
        if (c != '%') {
            decoded += c;
            continue;
        }
        if (i + 2 >= escaped.size()) Fail("a cut escape");
        const int high = HexValue(escaped[i + 1]);
        const int low = HexValue(escaped[i + 2]);
        if (high < 0 || low < 0) Fail("an escape without two lower-case hex digits");
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    if (decoded != text) Fail("decoding did not give the input back");
}
