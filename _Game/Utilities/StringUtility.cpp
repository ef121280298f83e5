/*
 * Rewrites and splits UTF-8 text in single forward passes, each call building its own result
 * without shared state.
 */
#include "_Game/Utilities/StringUtility.h"

#include <algorithm>

#include "Engine/Core/Exceptions.h"

namespace Lexaline::Utilities {

namespace {

// The byte length of the UTF-8 sequence starting with `lead` (a stray continuation byte counts as one).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string StringUtility::ApplyLevelPluralization(std::string_view text, int levelCount) {
    std::string result(text);
    if (levelCount != SINGULAR_LEVEL_COUNT || result.empty()) return result;
    const std::string_view plural = PLURAL_LEVELS_WORD;
    const std::string_view singular = SINGULAR_LEVEL_WORD;
    // Resuming after the inserted word keeps replaced text from being searched again. The match
    // ignores word borders, so "sublevels" becomes "sublevel".
    for (std::size_t at = result.find(plural); at != std::string::npos; at = result.find(plural, at + singular.size())) {
        result.replace(at, plural.size(), singular);
    }
    return result;
}

std::vector<std::string> StringUtility::DivideStringIntoPartitions(std::string_view input, int partitionMaxSize) {
    if (partitionMaxSize < 1) {
        throw Engine::ArgumentOutOfRangeException("partitionMaxSize must be at least 1.");
    }
    std::vector<std::string> pieces;
    std::size_t start = 0;
    std::size_t at = 0;
    int units = 0;
    while (at < input.size()) {
        // Clamped to the bytes left, so a sequence broken off at the end cannot carry the position
        // past the input.
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(input[at])), input.size() - at);
        const int width = length == 4 ? 2 : 1;
        // The units > 0 test prevents an empty piece when a two-unit character meets a limit of 1.
        // With a limit of 2, "abc" is cut at byte 2 into "ab" and "c".
        if (units + width > partitionMaxSize && units > 0) {
            pieces.emplace_back(input.substr(start, at - start));
            start = at;
            units = 0;
        }
        units += width;
        at += length;
    }
    if (at > start) pieces.emplace_back(input.substr(start));
    return pieces;
}

}  // namespace Lexaline::Utilities
