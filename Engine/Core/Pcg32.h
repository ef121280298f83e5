#pragma once
// PCG32 (permuted congruential generator, 32-bit output, XSH-RR): a 64-bit state advanced by one multiply-add per draw,
// on a selectable stream (the increment, always odd). Seeding follows the published reference: state 0, one step, add
// the seed, one step, so a given seed and stream reproduce the reference sequence.
//
// The one core of the framework's and the SDK's generators (Kovrin::Quillon::Tools::PCGRandom and
// Kovrin::Tamber::Tools::PCGRandom): every constant, the step, the output permutation and the scaled draws are here,
// so the two can never drift apart. Each named type adds its own seeding from the clock and random identifiers, its
// per-thread default and its bounded integer draw (they differ only in how a range of 2^31 or more is measured).
//
// Header-only and constexpr. An object is not safe for use by several threads at once.

#include <cstdint>

namespace Engine {

class Pcg32 {
public:
    static constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;  // 0x5851F42D4C957F2D
    // The default stream selector; its increment is 2 * SHIFTED_INCREMENT + 1 (0x14057B7EF767814F).
    static constexpr std::uint64_t SHIFTED_INCREMENT = 721347520444481703ULL;
    static constexpr double NORMALIZER_CONSTANT = 2.3283064370807974e-10;  // 1 / 4294967295
    static constexpr std::int32_t PERCENTAGE_RESOLUTION = 10000;

    constexpr Pcg32() = default;
    constexpr Pcg32(std::uint64_t seed, std::uint64_t sequence) { Initialize(seed, sequence); }

    constexpr void Initialize(std::uint64_t seed, std::uint64_t initSequence) {
        _increment = initSequence * 2u + 1u;
        _state = (_increment + seed) * MULTIPLIER + _increment;
    }

    constexpr std::uint32_t NextUInt32() {
        const std::uint64_t old = _state;
        _state = old * MULTIPLIER + _increment;
        const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
    }

    // 0 to max, in proportion to the raw draw; max itself only for the raw value 4294967295.
    constexpr std::uint32_t NextUInt(std::uint32_t max = 4294967295u) {
        return static_cast<std::uint32_t>(static_cast<double>(NextUInt32()) * NORMALIZER_CONSTANT *
                                          static_cast<double>(max));
    }

    // min plus a share of `range` (NextUInt(range)), in wrapping 32-bit arithmetic: the named types' NextInt, once
    // each has measured its range.
    constexpr std::int32_t NextIntFrom(std::int32_t min, std::uint32_t range) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(min) + NextUInt(range));
    }

    // 0 to 1 in steps of 1 / PERCENTAGE_RESOLUTION.
    constexpr float NextPercentage() {
        return static_cast<float>(NextIntFrom(0, PERCENTAGE_RESOLUTION)) / static_cast<float>(PERCENTAGE_RESOLUTION);
    }

    [[nodiscard]] constexpr std::uint64_t State() const noexcept { return _state; }
    [[nodiscard]] constexpr std::uint64_t Increment() const noexcept { return _increment; }

private:
    std::uint64_t _state = 0;
    std::uint64_t _increment = 2u * SHIFTED_INCREMENT + 1u;
};

}  // namespace Engine
