#pragma once
// The address of the level-set download the admin tool uses: always HTTPS, path "/lexaline/getlevels.php", query
// "lang=<code>&setid=<id>" with both values percent-encoded, so a typed set id cannot add query members or change the
// path. The host is a build setting; the reserved ".invalid" name below never resolves until a build sets its own.

#include <string>
#include <string_view>

namespace Lexaline::Levels {

class RequestConstants {
public:
    static inline std::string LevelServerHost = "levels.lexaline.invalid";

    static std::string GetLevelDataRequestUrl(std::string_view lang, std::string_view levelSetId);
};

}  // namespace Lexaline::Levels
