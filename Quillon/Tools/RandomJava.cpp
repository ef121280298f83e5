#include "Quillon/Tools/RandomJava.h"

#include <limits>

#include "Engine/Core/Exceptions.h"

namespace Kovrin::Quillon::Tools {

RandomJava::RandomJava(uint64_t seed) : _seed((seed ^ Multiplier) & Mask) {}

uint32_t RandomJava::Next(int bits) {
    _seed = (_seed * Multiplier + Addend) & Mask;
    // The shift count is taken modulo 64, as the generator's own platform does, so a `bits` outside 1 to 32 gives a
    // defined value rather than an undefined shift.
    return static_cast<uint32_t>(_seed >> (static_cast<unsigned>(48 - bits) & 63u));
}

int32_t RandomJava::NextInt(int32_t n) {
    if (n <= 0) throw Engine::ArgumentException("n must be positive");
    if ((n & -n) == n) {
        return static_cast<int32_t>((static_cast<int64_t>(n) * static_cast<int64_t>(Next(31))) >> 31);
    }
    int64_t bits = 0;
    int64_t val = 0;
    do {
        bits = Next(31);
        val = bits % n;
        // Rejects the incomplete top range, where the 32-bit sum would overflow.
    } while (bits - val + (n - 1) > std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(val);
}

}  // namespace Kovrin::Quillon::Tools
