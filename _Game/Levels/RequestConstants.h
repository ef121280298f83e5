#pragma once
// The address of the level-set download the admin tool uses: the level server's base address, the path
// "/lexaline/getlevels.php" and the query "lang=<code>&setid=<id>" with both values percent-encoded, so a typed set id
// cannot add query members or change the path. The base address and the request's time-out are build settings; the
// base is HTTPS on a reserved ".invalid" name that never resolves until a build sets its own server.
// IsAllowedBaseAddress() refuses any base that is not HTTPS, except plain HTTP to this machine's loopback address
// (127.0.0.1, localhost), which serves local test servers.

#include <chrono>
#include <string>
#include <string_view>

namespace Lexaline::Levels {

class RequestConstants {
public:
    static constexpr const char* LevelDataPath = "/lexaline/getlevels.php";
    // Scheme and host, with a port when needed, without a trailing "/".
    static inline std::string LevelServerBaseAddress = "https://levels.lexaline.invalid";
    static inline std::chrono::milliseconds LevelRequestTimeout{15000};

    static std::string GetLevelDataRequestUrl(std::string_view lang, std::string_view levelSetId);
    static bool IsAllowedBaseAddress(std::string_view baseAddress);
};

}  // namespace Lexaline::Levels
