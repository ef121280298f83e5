#include "Tamber/Crypto/PCGRandom.h"

#include <chrono>
#include <random>

namespace Kovrin::Tamber::Tools {

namespace {
// The hash code of a fresh random identifier: 32 random bits.
std::uint32_t RandomIdentifierHash() {
    thread_local std::random_device device;
    return device();
}

std::uint32_t TickCount() {
    // Only mixed into a seed, never used as a time.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
}
}  // namespace

PCGRandom& PCGRandom::Default() {
    thread_local PCGRandom instance;
    return instance;
}

PCGRandom::PCGRandom() { Initialize(GuidBasedSeed(), SHIFTED_INCREMENT); }

PCGRandom::PCGRandom(int seed) {
    Initialize(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)), SHIFTED_INCREMENT);
}

PCGRandom::PCGRandom(std::uint64_t seed, std::uint64_t sequence) { Initialize(seed, sequence); }

void PCGRandom::Initialize(std::uint64_t seed, std::uint64_t initSequence) {
    _increment = initSequence * 2 + 1;
    _state = (_increment + seed) * MULTIPLIER + _increment;
}

std::uint32_t PCGRandom::NextUInt32() {
    const std::uint64_t old = _state;
    _state = old * MULTIPLIER + _increment;
    const auto x = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto r = static_cast<std::uint32_t>(old >> 59);
    return (x >> r) | (x << ((32 - r) & 31));
}

std::uint32_t PCGRandom::NextUInt(std::uint32_t max) {
    const std::uint32_t u = NextUInt32();
    return static_cast<std::uint32_t>(static_cast<double>(u) * NORMALIZER_CONSTANT * static_cast<double>(max));
}

int PCGRandom::NextInt(int min, int max) {
    // |max - min| in 64 bits, so that the widest ranges do not overflow, then kept as an unsigned 32-bit value.
    const std::int64_t difference = static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min);
    const auto range = static_cast<std::uint32_t>(difference < 0 ? -difference : difference);
    const auto share = static_cast<std::int64_t>(static_cast<double>(NextUInt32()) * NORMALIZER_CONSTANT *
                                                 static_cast<double>(range));
    return static_cast<int>(static_cast<std::int64_t>(min) + share);
}

float PCGRandom::NextPercentage() {
    return static_cast<float>(NextInt(0, PERCENTAGE_RESOLUTION)) / static_cast<float>(PERCENTAGE_RESOLUTION);
}

std::uint64_t PCGRandom::GuidBasedSeed() {
    const std::uint32_t high = TickCount() ^ RandomIdentifierHash();
    const std::uint32_t low = TickCount() ^ RandomIdentifierHash();
    // The low half is zero-extended: widening it with its sign would set every high bit for half of all seeds.
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

}  // namespace Kovrin::Tamber::Tools
