#pragma once
// A dotted version number (major.minor[.build[.revision]]), written as its text and read back from it.

#include <string>
#include <string_view>

namespace Kovrin::Tamber::Tools {

struct Version {
    int Major = 0;
    int Minor = 0;
    int Build = -1;     // -1 when not given
    int Revision = -1;  // -1 when not given

    // "1.2", "1.2.3" or "1.2.3.4".
    std::string ToString() const;
    // Two to four dot-separated non-negative 32-bit numbers (surrounding white space allowed in each).
    static bool TryParse(std::string_view text, Version& version);

    friend bool operator==(const Version&, const Version&) = default;
};

}  // namespace Kovrin::Tamber::Tools
