#pragma once
// PCG32 (XSH-RR output) pseudo-random generator. An object is not safe for use by several threads at once; Default()
// gives every thread its own generator. The generator itself is the engine's Engine::Pcg32, shared with the
// framework's PCGRandom; this type adds the seeding from the clock, the per-thread default and the bounded draw.

#include <cstdint>

#include "Engine/Core/Pcg32.h"

namespace Kovrin::Tamber::Tools {

class PCGRandom : public Engine::Pcg32 {
public:
    // The calling thread's generator, made on its first use on that thread.
    static PCGRandom& Default();

    // Seeded from GuidBasedSeed() on the default stream.
    PCGRandom();
    // The seed widened with its sign, on the default stream.
    explicit PCGRandom(int seed);
    PCGRandom(std::uint64_t seed, std::uint64_t sequence);

    // min + a share of |max - min|; for min <= max the result lies in min to max, max only for the top raw value.
    // The width is measured in 64 bits, so the widest span keeps its full width.
    int NextInt(int min, int max);

    // Mixes the tick count with two random identifiers.
    static std::uint64_t GuidBasedSeed();
};

}  // namespace Kovrin::Tamber::Tools
