#pragma once
// The 48-bit linear congruential generator of the Java platform's standard random class: for the same seed it gives
// the same sequence as that generator.

#include <cstdint>

namespace Kovrin::Quillon::Tools {

class RandomJava {
public:
    static constexpr uint64_t Multiplier = 0x5DEECE66DULL;
    static constexpr uint64_t Addend = 0xBULL;
    static constexpr uint64_t Mask = (1ULL << 48u) - 1u;

    explicit RandomJava(uint64_t seed);

    // The top `bits` (1 to 32) of the next 48-bit state.
    uint32_t Next(int bits);
    // 0 to n - 1; n must be positive (ArgumentException "n must be positive").
    int32_t NextInt(int32_t n);

    uint64_t Seed() const { return _seed; }

private:
    uint64_t _seed;
};

}  // namespace Kovrin::Quillon::Tools
