#include <gtest/gtest.h>

#include <cstdint>

#include "Engine/Core/Exceptions.h"
#include "Quillon/Tools/RandomJava.h"

using Kovrin::Quillon::Tools::RandomJava;

namespace {

// An independent transcription of the published 48-bit generator, written from its constants alone.
struct Reference {
    uint64_t seed;
    int draws = 0;
    explicit Reference(int64_t s) : seed((static_cast<uint64_t>(s) ^ 25214903917ULL) & 0xFFFFFFFFFFFFULL) {}
    int32_t next(int bits) {
        ++draws;
        seed = (seed * 25214903917ULL + 11ULL) % (1ULL << 48);
        return static_cast<int32_t>(static_cast<int64_t>(seed) >> (48 - bits));
    }
    int32_t nextInt() { return next(32); }
    int32_t nextInt(int32_t bound) {
        if ((bound & (bound - 1)) == 0) return static_cast<int32_t>((bound * static_cast<int64_t>(next(31))) >> 31);
        while (true) {
            int32_t bits = next(31);
            int32_t val = bits % bound;
            if (static_cast<int64_t>(bits) - val + (bound - 1) <= INT32_MAX) return val;
        }
    }
};

TEST(RandomJava, MatchesThePublishedGenerator) {
    // Well-known first values of the platform generator: seed 0 and seed 42, the full 32-bit draw.
    EXPECT_EQ(static_cast<int32_t>(RandomJava(0).Next(32)), -1155484576);
    EXPECT_EQ(static_cast<int32_t>(RandomJava(42).Next(32)), -1170105035);
    RandomJava fortyTwo(42);
    for (int32_t expected : {0, 3, 8, 4, 0}) EXPECT_EQ(fortyTwo.NextInt(10), expected);

    const int64_t seeds[] = {0, 42, -1, 123456789012345LL};
    const int32_t bounds[] = {10, 16, 100, 1000000, 1 << 30, (1 << 30) + 1, 2147483647};
    for (int64_t seed : seeds) {
        for (int32_t bound : bounds) {
            RandomJava random(static_cast<uint64_t>(seed));
            Reference reference(seed);
            for (int i = 0; i < 50; ++i) {
                ASSERT_EQ(random.NextInt(bound), reference.nextInt(bound)) << "seed " << seed << " bound " << bound;
            }
            // Rejected draws advance the state too.
            ASSERT_EQ(random.Seed(), reference.seed);
        }
        RandomJava random(static_cast<uint64_t>(seed));
        Reference reference(seed);
        for (int i = 0; i < 20; ++i) ASSERT_EQ(static_cast<int32_t>(random.Next(32)), reference.nextInt());
    }
}

TEST(RandomJava, RejectionDrawsAgainOnTheIncompleteTopRange) {
    // Half of all draws fall into the rejected top range for a bound just above 2^30.
    RandomJava random(7);
    Reference reference(7);
    for (int i = 0; i < 20; ++i) random.NextInt((1 << 30) + 1), reference.nextInt((1 << 30) + 1);
    EXPECT_GT(reference.draws, 20);
    EXPECT_EQ(random.Seed(), reference.seed);
}

TEST(RandomJava, PowerOfTwoBoundDrawsOnce) {
    RandomJava random(99);
    Reference reference(99);
    reference.next(31);
    random.NextInt(16);
    EXPECT_EQ(random.Seed(), reference.seed);
}

TEST(RandomJava, BitCountsOutsideTheRangeShiftModulo64) {
    // 48 - 49 = -1 is a shift by 63: nothing of the 48-bit state is left. 0 bits is a shift by 48.
    for (int bits : {0, 49, 64}) {
        RandomJava random(5);
        EXPECT_EQ(random.Next(bits), 0u) << bits;
    }
}

TEST(RandomJava, NonPositiveBoundFails) {
    for (int32_t n : {0, -5}) {
        RandomJava random(1);
        try {
            random.NextInt(n);
            ADD_FAILURE() << "no failure for " << n;
        } catch (const Engine::ArgumentException& e) {
            EXPECT_STREQ(e.what(), "n must be positive");
        }
    }
}

}  // namespace
