// libFuzzer entry for the deep-link reader. Properties: no text makes it fail; decoding never lengthens a text, leaves
// a text without "%" unchanged and never yields a control character the text did not hold; a link has a "path" entry
// exactly when text follows "://"; every entry of a link without escapes is a piece of the link itself.

#include <cstdint>
#include <string>
#include <string_view>

#include "Tamber/DeepLinks/DeeplinkParser.h"
#include "fuzz/FuzzEntry.h"

namespace {

bool HasControl(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    }
    return false;
}

}  // namespace

LEXALINE_FUZZ_ENTRY(text) {
    using Kovrin::Tamber::Tools::DeeplinkParser;

    const std::string decoded = DeeplinkParser::DecodePercent(text);
    if (decoded.size() > text.size()) Fail("decoding lengthened the text");
    if (text.find('%') == std::string_view::npos && decoded != text) Fail("a text without escapes changed");
    if (HasControl(decoded) && !HasControl(text)) Fail("decoding made a control character");

    const auto link = DeeplinkParser::Parse(text);
    const std::size_t scheme = text.find("://");
    const std::string_view rest = scheme == std::string_view::npos ? text : text.substr(scheme + 3);
    if (link.contains(DeeplinkParser::PATH_KEY) == rest.empty()) Fail("path present without text, or missing");
    if (text.find('%') == std::string_view::npos) {
        for (const auto& [key, value] : link) {
            const bool keyIsText = key != DeeplinkParser::PATH_KEY;
            if ((keyIsText && rest.find(key) == std::string_view::npos) || rest.find(value) == std::string_view::npos) {
                Fail("an entry is not a piece of the link");
            }
        }
    }
    (void)DeeplinkParser::QueryPartCount(text);
}
