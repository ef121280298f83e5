#pragma once
// Comparison of dotted version texts ("1.10" is higher than "1.9", "1.2" higher than "1.2beta").

#include <string_view>

namespace Kovrin::Tamber::Tools {

class TamberParser {
public:
    // Negative, zero or positive as version1 is lower than, equal to or higher than version2. A missing, empty or
    // blank text compares equal to anything. The first dot-separated part that differs as text decides, by its
    // leading number, then its letters (a part without letters is higher), then its trailing number.
    static int CompareVersions(std::string_view version1, std::string_view version2);
};

}  // namespace Kovrin::Tamber::Tools
