/*
 * Cuts a link into string views at its separators and decodes the pieces only when they are copied
 * into the map. The views point into the caller's text, so nothing here may outlive it except the
 * decoded strings. QueryPartCount cuts the same way as Parse, which lets a caller limit the query
 * before parsing it.
 */
#include "Tamber/DeepLinks/DeeplinkParser.h"

#include <vector>

namespace Kovrin::Tamber::Tools {

namespace {

// Always gives at least one piece, so pieces[0] is valid even for empty text. Empty pieces are
// kept: "a&&b" gives three.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view AfterScheme(std::string_view url) {
    const std::size_t at = url.find("://");
    return at == std::string_view::npos ? url : url.substr(at + 3);
}

}  // namespace

std::string DeeplinkParser::DecodePercent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            const int byte = high < 0 || low < 0 ? -1 : high * 16 + low;
            // Also rejects the -1 of a malformed escape. "%41" is 4 * 16 + 1 = 65 and becomes "A";
            // "%0A" is 10 and stays as written.
            if (byte >= 0x20 && byte != 0x7F) {
                out += static_cast<char>(byte);
                // The loop's own step skips the third character. Output is not read again, so
                // "%2541" gives "%41" and not "A".
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

LinkData DeeplinkParser::Parse(std::string_view absoluteURL) {
    LinkData data;
    const std::string_view rest = AfterScheme(absoluteURL);
    if (rest.empty()) return data;
    const std::vector<std::string_view> pieces = Split(rest, '?');
    data[PATH_KEY] = DecodePercent(pieces[0]);
    if (pieces.size() < 2) return data;
    for (const std::string_view part : Split(pieces[1], '&')) {
        const std::vector<std::string_view> pair = Split(part, '=');
        if (pair.size() < 2) continue;
        data.insert_or_assign(DecodePercent(pair[0]), DecodePercent(pair[1]));
    }
    return data;
}

std::size_t DeeplinkParser::QueryPartCount(std::string_view absoluteURL) {
    const std::vector<std::string_view> pieces = Split(AfterScheme(absoluteURL), '?');
    return pieces.size() < 2 ? 0 : Split(pieces[1], '&').size();
}

}  // namespace Kovrin::Tamber::Tools
