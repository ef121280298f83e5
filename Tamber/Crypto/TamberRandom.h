#pragma once
// Random texts of lower-case hexadecimal characters.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kovrin::Tamber::Tools {

class TamberRandom {
public:
    static constexpr const char* HASH_GLYPHS = "abcdef0123456789";

    // `length` characters from the process's random source.
    static std::string GetHash(std::size_t length);
    // `length` characters from a generator seeded with `seed`: a seed always gives the same text.
    static std::string GetHash(std::size_t length, int seed);
};

}  // namespace Kovrin::Tamber::Tools
