#include "Quillon/Tools/PCGRandom.h"

#include <array>
#include <chrono>
#include <random>

namespace Kovrin::Quillon::Tools {

namespace {

// The system's millisecond tick count, as a 32-bit value.
int32_t TickCount() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms)));
}

// A 32-bit hash of a freshly generated random 128-bit identifier.
int32_t RandomGuidHash() {
    thread_local std::random_device device;
    std::array<uint32_t, 4> guid{device(), device(), device(), device()};
    // Version 4 / variant bits, as a random identifier carries them.
    guid[1] = (guid[1] & 0xFFFF0FFFu) | 0x00004000u;
    guid[2] = (guid[2] & 0x3FFFFFFFu) | 0x80000000u;
    uint32_t hash = guid[0] ^ ((guid[1] << 16) | (guid[1] >> 16)) ^ guid[2] ^ ((guid[3] << 8) | (guid[3] >> 24));
    return static_cast<int32_t>(hash);
}

}  // namespace

PCGRandom& PCGRandom::Default() {
    thread_local PCGRandom instance;
    return instance;
}

PCGRandom::PCGRandom() : Pcg32(GuidBasedSeed(), SHIFTED_INCREMENT) {}

PCGRandom::PCGRandom(int32_t seed) : Pcg32(static_cast<uint64_t>(static_cast<int64_t>(seed)), SHIFTED_INCREMENT) {}

PCGRandom::PCGRandom(uint64_t seed, uint64_t sequence) : Pcg32(seed, sequence) {}

int32_t PCGRandom::NextInt(int32_t min, int32_t max) {
    // The difference in wrapping 32-bit arithmetic, then its magnitude as an unsigned value (so the most negative
    // difference reads as 2^31 rather than overflowing).
    auto diff = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    uint32_t range = static_cast<int32_t>(diff) < 0 ? 0u - diff : diff;
    return NextIntFrom(min, range);
}

uint64_t PCGRandom::GuidBasedSeed() {
    int32_t t1 = TickCount();
    int32_t h1 = RandomGuidHash();
    int32_t t2 = TickCount();
    int32_t h2 = RandomGuidHash();
    uint64_t high = static_cast<uint64_t>(static_cast<uint32_t>(t1 ^ h1)) << 32u;
    // The low half is widened without its sign: a sign-widened negative half would set every bit of the high half
    // and leave only 32 bits of the seed random.
    uint64_t low = static_cast<uint64_t>(static_cast<uint32_t>(t2 ^ h2));
    return high | low;
}

}  // namespace Kovrin::Quillon::Tools
