#pragma once
// PCG32 (XSH-RR output) pseudo-random generator. An object is not safe for use by several threads at once; Default()
// gives every thread its own generator.

#include <cstdint>

namespace Kovrin::Tamber::Tools {

class PCGRandom {
public:
    static constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;
    // The default stream selector; its increment is 2 * SHIFTED_INCREMENT + 1.
    static constexpr std::uint64_t SHIFTED_INCREMENT = 721347520444481703ULL;
    // 1 / 4294967295.
    static constexpr double NORMALIZER_CONSTANT = 2.3283064370807974e-10;
    static constexpr int PERCENTAGE_RESOLUTION = 10000;

    // The calling thread's generator, made on its first use on that thread.
    static PCGRandom& Default();

    // Seeded from GuidBasedSeed() on the default stream.
    PCGRandom();
    // The seed widened with its sign, on the default stream.
    explicit PCGRandom(int seed);
    PCGRandom(std::uint64_t seed, std::uint64_t sequence);

    void Initialize(std::uint64_t seed, std::uint64_t initSequence);

    std::uint32_t NextUInt32();
    // 0 to max; max itself only for the top raw value.
    std::uint32_t NextUInt(std::uint32_t max);
    // min + a share of |max - min|; for min <= max the result lies in min to max, max only for the top raw value.
    int NextInt(int min, int max);
    // 0 to 1 in steps of 0.0001.
    float NextPercentage();

    // Mixes the tick count with two random identifiers.
    static std::uint64_t GuidBasedSeed();

    std::uint64_t State() const { return _state; }
    std::uint64_t Increment() const { return _increment; }

private:
    std::uint64_t _state = 0;
    std::uint64_t _increment = 1;
};

}  // namespace Kovrin::Tamber::Tools
