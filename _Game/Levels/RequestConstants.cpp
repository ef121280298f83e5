/*
 * Builds the level download URL and judges whether a base address is acceptable.
 * GetLevelDataRequestUrl sends both query values through PercentEncode, while IsAllowedBaseAddress
 * is a separate test that the URL builder does not call, so the check belongs to whoever sets the
 * base address.
 */
#include "_Game/Levels/RequestConstants.h"

namespace Lexaline::Levels {

namespace {
// Unreserved characters stay, every other byte becomes %XX.
std::string PercentEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and byte >> 4 would index
        // before Hex. With the cast "İ" (C4 B0) becomes "%C4%B0".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        }
    }
    return out;
}
}  // namespace

std::string RequestConstants::GetLevelDataRequestUrl(std::string_view lang, std::string_view levelSetId) {
    return LevelServerBaseAddress + LevelDataPath + "?lang=" + PercentEncode(lang) + "&setid=" + PercentEncode(levelSetId);
}

bool RequestConstants::IsAllowedBaseAddress(std::string_view baseAddress) {
    constexpr std::string_view https = "https://";
    constexpr std::string_view http = "http://";
    if (baseAddress.substr(0, https.size()) == https) return baseAddress.size() > https.size();
    if (baseAddress.substr(0, http.size()) != http) return false;
    // Plain HTTP only to a loopback host, with an optional port and nothing after it.
    std::string_view rest = baseAddress.substr(http.size());
    for (const std::string_view host : {std::string_view("127.0.0.1"), std::string_view("localhost")}) {
        if (rest.substr(0, host.size()) != host) continue;
        const std::string_view port = rest.substr(host.size());
        if (port.empty()) return true;
        // "localhostx" and "localhost:" end here, while "localhost:8080" goes on to the digit
        // test.
        if (port[0] != ':' || port.size() == 1) return false;
        for (const char c : port.substr(1)) {
            if (c < '0' || c > '9') return false;
        }
        return true;
    }
    return false;
}

}  // namespace Lexaline::Levels
