#pragma once
// Small operations on lists, arrays and texts. The random picks make a fresh PCGRandom per call from the tick count
// and random identifiers: they suit occasional picks, not tight loops.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Quillon/Tools/PCGRandom.h"

namespace Kovrin::Quillon::Tools::ArrayExtensions {

namespace detail {

[[noreturn]] void ThrowListIndex();
[[noreturn]] void ThrowArrayIndex();
[[noreturn]] void ThrowNothingButExcluded();

template <class List>
decltype(auto) ListAt(List& list, std::ptrdiff_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) ThrowListIndex();
    return list[static_cast<std::size_t>(index)];
}

template <class List, class T>
std::ptrdiff_t IndexOf(const List& list, const T& value) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

}  // namespace detail

// An index for a collection of `count` elements drawn with NextInt(0, count). The generator gives `count` itself for
// its one raw value 4294967295; that draw is taken as the last index, so the result is always below `count` (for a
// non-empty collection). An empty collection gives 0, which no element has.
std::size_t DrawIndex(PCGRandom& random, std::size_t count);

template <class T, class A>
const T& GetLast(const std::vector<T, A>& list) {
    return detail::ListAt(list, static_cast<std::ptrdiff_t>(list.size()) - 1);
}

// Index 0 is the last element.
template <class T, class A>
const T& GetReverse(const std::vector<T, A>& list, int index) {
    return detail::ListAt(list, static_cast<std::ptrdiff_t>(list.size()) - 1 - index);
}

template <class T, class A>
const T& GetRandom(const std::vector<T, A>& list) {
    PCGRandom random;
    return detail::ListAt(list, static_cast<std::ptrdiff_t>(DrawIndex(random, list.size())));
}

template <class T, std::size_t N>
const T& GetRandom(const std::array<T, N>& array) {
    PCGRandom random;
    std::size_t index = DrawIndex(random, N);
    if (index >= N) detail::ThrowArrayIndex();
    return array[index];
}

template <class T, std::size_t N>
const T& GetRandom(const T (&array)[N]) {
    PCGRandom random;
    std::size_t index = DrawIndex(random, N);
    if (index >= N) detail::ThrowArrayIndex();
    return array[index];
}

// A random element other than `exclude`, drawing again (with a new generator) while the draw lands on it. An
// `exclude` that is not in the list never causes a redraw. A list that holds nothing but `exclude` has no answer:
// InvalidOperationException rather than drawing for ever.
template <class T, class A>
const T& GetRandom(const std::vector<T, A>& list, const T& exclude) {
    std::ptrdiff_t excluded = detail::IndexOf(list, exclude);
    if (excluded >= 0 && std::all_of(list.begin(), list.end(), [&](const T& item) { return item == exclude; })) {
        detail::ThrowNothingButExcluded();
    }
    while (true) {
        const T& drawn = GetRandom(list);
        if (excluded < 0 || detail::IndexOf(list, drawn) != excluded) return drawn;
    }
}

template <class T, class A>
T PopRandom(std::vector<T, A>& list) {
    PCGRandom random;
    auto index = static_cast<std::ptrdiff_t>(DrawIndex(random, list.size()));
    T item = std::move(detail::ListAt(list, index));
    list.erase(list.begin() + index);
    return item;
}

// True when the range yields no element (also sorted lists and maps: their count is 0).
template <class Range>
bool IsEmpty(const Range& range) {
    using std::begin;
    using std::end;
    return begin(range) == end(range);
}

// Shuffles in place: for each position i, exchanges it with a position drawn over the whole list. The draws are not
// the shrinking ranges of Fisher-Yates, so a seed keeps giving the order it always gave. Seed -1 means a new
// unseeded generator.
template <class T, class A>
void Shuffle(std::vector<T, A>& list, int32_t seed = -1) {
    PCGRandom random = seed == -1 ? PCGRandom() : PCGRandom(seed);
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t j = DrawIndex(random, count);
        using std::swap;
        swap(list[i], list[j]);
    }
}

template <class T, class A>
std::vector<T, A> ShuffledCopy(const std::vector<T, A>& list, int32_t seed = -1) {
    std::vector<T, A> copy = list;
    Shuffle(copy, seed);
    return copy;
}

// Reverses in place: the last element becomes the first.
template <class T, class A>
void Revert(std::vector<T, A>& list) {
    std::reverse(list.begin(), list.end());
}

// The text without its last `count` characters (UTF-8 code points); an empty text is returned unchanged. A count
// beyond the length, or a negative one, fails with ArgumentOutOfRangeException.
std::string CutFromEnd(const std::string& text, int count);

}  // namespace Kovrin::Quillon::Tools::ArrayExtensions
