/*
 * Holds the non-template parts of the list and text helpers: the throwing functions behind their
 * checks, the bounded index draw and the cut by code points.
 */
#include "Quillon/Tools/ArrayExtensions.h"

namespace Kovrin::Quillon::Tools::ArrayExtensions {

namespace detail {

void ThrowListIndex() {
    throw Engine::ArgumentOutOfRangeException(
        "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
}

void ThrowArrayIndex() { throw Engine::IndexOutOfRangeException(); }

void ThrowNothingButExcluded() {
    throw Engine::InvalidOperationException("The list holds no element other than the excluded one.");
}

}  // namespace detail

std::size_t DrawIndex(PCGRandom& random, std::size_t count) {
    if (count == 0) {
        // The result is dropped; the 0 returned then fails the index check in GetRandom and
        // PopRandom, which throw.
        random.NextInt(0, 0);
        return 0;
    }
    auto bound = static_cast<int32_t>(std::min<std::size_t>(count, INT32_MAX));
    auto index = static_cast<std::size_t>(random.NextInt(0, bound));
    // For 5 elements a draw of 5 becomes 4.
    return std::min(index, static_cast<std::size_t>(bound) - 1);
}

std::string CutFromEnd(const std::string& text, int count) {
    // Tested before the count, so an empty text accepts even a negative or oversized one.
    if (text.empty()) return text;
    if (count < 0) {
        throw Engine::ArgumentOutOfRangeException(
            "Index and length must refer to a location within the string. (Parameter 'length')");
    }
    // Walk back over `count` code points: a code point starts at any byte that is not a continuation byte.
    std::size_t end = text.size();
    for (int removed = 0; removed < count; ++removed) {
        if (end == 0) {
            throw Engine::ArgumentOutOfRangeException("Length cannot be less than zero. (Parameter 'length')");
        }
        // Cutting 1 from "aé" (bytes 61 C3 A9) steps from 3 to 2, past the continuation byte to 1,
        // and leaves "a".
        --end;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
    }
    return text.substr(0, end);
}

}  // namespace Kovrin::Quillon::Tools::ArrayExtensions
