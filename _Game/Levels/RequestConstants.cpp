#include "_Game/Levels/RequestConstants.h"

namespace Lexaline::Levels {

namespace {
// Unreserved characters stay, every other byte becomes %XX.
std::string PercentEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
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
    return "https://" + LevelServerHost + "/lexaline/getlevels.php?lang=" + PercentEncode(lang) +
           "&setid=" + PercentEncode(levelSetId);
}

}  // namespace Lexaline::Levels
