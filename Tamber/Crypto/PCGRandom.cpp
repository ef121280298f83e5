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

PCGRandom::PCGRandom() : Pcg32(GuidBasedSeed(), SHIFTED_INCREMENT) {}

PCGRandom::PCGRandom(int seed)
    : Pcg32(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)), SHIFTED_INCREMENT) {}

PCGRandom::PCGRandom(std::uint64_t seed, std::uint64_t sequence) : Pcg32(seed, sequence) {}

int PCGRandom::NextInt(int min, int max) {
    // |max - min| in 64 bits, so that the widest ranges do not overflow, then kept as an unsigned 32-bit value.
    const std::int64_t difference = static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min);
    const auto range = static_cast<std::uint32_t>(difference < 0 ? -difference : difference);
    return NextIntFrom(min, range);
}

std::uint64_t PCGRandom::GuidBasedSeed() {
    const std::uint32_t high = TickCount() ^ RandomIdentifierHash();
    const std::uint32_t low = TickCount() ^ RandomIdentifierHash();
    // The low half is zero-extended: widening it with its sign would set every high bit for half of all seeds.
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

}  // namespace Kovrin::Tamber::Tools
