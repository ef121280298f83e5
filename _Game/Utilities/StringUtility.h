#pragma once
// Two text functions. ApplyLevelPluralization turns "levels" into "level" in a localised text that carries a count
// of exactly one. DivideStringIntoPartitions cuts a text into consecutive pieces of at most n UTF-16 code units (the
// analytics parameters "notation_0", "notation_1", ... of the board's move notation take 100 each). Texts are UTF-8;
// lengths are counted in UTF-16 code units, as the analytics back-end counts them.

#include <string>
#include <string_view>
#include <vector>

namespace Lexaline::Utilities {

class StringUtility {
public:
    static constexpr int SINGULAR_LEVEL_COUNT = 1;
    static constexpr const char* PLURAL_LEVELS_WORD = "levels";
    static constexpr const char* SINGULAR_LEVEL_WORD = "level";

    // Every "levels" (case-sensitive) replaced by "level" when levelCount is 1 and the text is not empty; otherwise
    // the text as it came.
    static std::string ApplyLevelPluralization(std::string_view text, int levelCount);

    // Consecutive pieces of partitionMaxSize UTF-16 code units, the last one the rest; an empty input gives no piece.
    // A character outside the basic plane (two units) that would straddle a cut starts the next piece instead, so
    // every piece is whole UTF-8. Throws ArgumentOutOfRangeException when partitionMaxSize < 1.
    static std::vector<std::string> DivideStringIntoPartitions(std::string_view input, int partitionMaxSize);
};

}  // namespace Lexaline::Utilities
