#pragma once
// PCG32 (permuted congruential generator, 32-bit output, XSH-RR): a small, fast generator with a 64-bit state and a
// selectable stream. Seeding follows the published reference: state 0, one step, add the seed, one step, so a given
// seed and stream reproduce the reference sequence. The generator itself is the engine's Engine::Pcg32, shared with
// the SDK's PCGRandom; this type adds the seeding from the clock, the per-thread default and the bounded draw.

#include <cstdint>

#include "Engine/Core/Pcg32.h"

namespace Kovrin::Quillon::Tools {

class PCGRandom : public Engine::Pcg32 {
public:
    // The calling thread's own generator, made on its first use on that thread.
    static PCGRandom& Default();

    // Seeded from the tick count and two random GUID hashes, on the default stream.
    PCGRandom();
    // Seeded with the sign-widened seed on the default stream.
    explicit PCGRandom(int32_t seed);
    // Initialize(seed, sequence); the default sequence is the default stream.
    explicit PCGRandom(uint64_t seed, uint64_t sequence = SHIFTED_INCREMENT);

    // min to max - 1 for min < max; max only for the raw value 4294967295. The width is |max - min| in wrapping
    // 32-bit arithmetic, so the widest span, from the most negative value to the largest, measures 1.
    int32_t NextInt(int32_t min, int32_t max);

    static uint64_t GuidBasedSeed();
};

}  // namespace Kovrin::Quillon::Tools
