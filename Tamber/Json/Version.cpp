/*
 * Turns a dotted version number into text and back, with -1 in the last two numbers meaning not
 * given.
 */
#include "Tamber/Json/Version.h"

#include <cstdint>

#include "Tamber/Json/JsonFormat.h"

namespace Kovrin::Tamber::Tools {

std::string Version::ToString() const {
    std::string out = std::to_string(Major) + "." + std::to_string(Minor);
    // Revision is written only after a Build, since alone it would read back as the build.
    if (Build >= 0) {
        out += "." + std::to_string(Build);
        if (Revision >= 0) out += "." + std::to_string(Revision);
    }
    return out;
}

bool Version::TryParse(std::string_view text, Version& version) {
    int parts[4] = {0, 0, -1, -1};
    int count = 0;
    std::size_t at = 0;
    while (true) {
        std::size_t dot = text.find('.', at);
        std::string_view part = text.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
        std::int64_t value = 0;
        // Testing count first stops a fifth part from being stored past the array, so "1.2.3.4.5"
        // fails.
        if (count == 4 || !JsonFormat::ParseIntegerText(part, value) || value < 0 || value > 2147483647) return false;
        parts[count++] = static_cast<int>(value);
        if (dot == std::string_view::npos) break;
        at = dot + 1;
    }
    if (count < 2) return false;
    version = Version{parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace Kovrin::Tamber::Tools
