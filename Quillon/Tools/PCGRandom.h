#pragma once
// PCG32 (permuted congruential generator, 32-bit output, XSH-RR): a small, fast generator with a 64-bit state and a
// selectable stream. Seeding follows the published reference: state 0, one step, add the seed, one step, so a given
// seed and stream reproduce the reference sequence.

#include <cstdint>

namespace Kovrin::Quillon::Tools {

class PCGRandom {
public:
    static constexpr uint64_t MULTIPLIER = 6364136223846793005ULL;     // 0x5851F42D4C957F2D
    static constexpr uint64_t SHIFTED_INCREMENT = 721347520444481703ULL; // default stream selector
    static constexpr double NORMALIZER_CONSTANT = 2.3283064370807974e-10;  // 1 / 4294967295
    static constexpr int32_t PERCENTAGE_RESOLUTION = 10000;

    // The calling thread's own generator, made on its first use on that thread.
    static PCGRandom& Default();

    // Seeded from the tick count and two random GUID hashes, on the default stream.
    PCGRandom();
    // Seeded with the sign-widened seed on the default stream.
    explicit PCGRandom(int32_t seed);
    // Initialize(seed, sequence); the default sequence is the default stream.
    explicit PCGRandom(uint64_t seed, uint64_t sequence = SHIFTED_INCREMENT);

    void Initialize(uint64_t seed, uint64_t initSequence);

    uint32_t NextUInt32();
    // 0 to max; max itself only for the raw value 4294967295.
    uint32_t NextUInt(uint32_t max = 4294967295u);
    // min to max - 1 for min < max; max only for the raw value 4294967295.
    int32_t NextInt(int32_t min, int32_t max);
    // 0 to 1 in steps of 1 / PERCENTAGE_RESOLUTION.
    float NextPercentage();

    static uint64_t GuidBasedSeed();

    uint64_t State() const { return _state; }
    uint64_t Increment() const { return _increment; }

private:
    uint64_t _state = 0;
    uint64_t _increment = 1442695040888963407ULL;  // 0x14057B7EF767814F
};

}  // namespace Kovrin::Quillon::Tools
