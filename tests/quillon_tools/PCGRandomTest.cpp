#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <thread>

#include "Quillon/Tools/PCGRandom.h"

using Kovrin::Quillon::Tools::PCGRandom;

namespace {

// An int seed whose generator's first raw output is 4294967295 (found by search over all int seeds).
constexpr int32_t kSeedFirstDrawMax = 1186179594;

TEST(PCGRandom, ReproducesThePublishedDemonstrationSequence) {
    // The reference demonstration program seeds with (42, 54) and prints these six 32-bit values first.
    PCGRandom random(42u, 54u);
    const std::array<uint32_t, 6> expected{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                           0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t value : expected) EXPECT_EQ(random.NextUInt32(), value);

    // The int seed 42 on the default stream, and the 64-bit seed 42 with the sequence left at its default.
    const std::array<uint32_t, 3> defaultStream{3270867926u, 1795671209u, 1924641435u};
    PCGRandom fromInt(42);
    PCGRandom fromWide(uint64_t{42});
    for (uint32_t value : defaultStream) {
        EXPECT_EQ(fromInt.NextUInt32(), value);
        EXPECT_EQ(fromWide.NextUInt32(), value);
    }
}

TEST(PCGRandom, SeedingConstructorsAgree) {
    PCGRandom a(42u, 54u), b(42u, 54u);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextUInt32(), b.NextUInt32());

    // The int seed runs on the default stream, whose increment is 0x14057B7EF767814F.
    PCGRandom fromInt(42);
    PCGRandom fromWide(42u, PCGRandom::SHIFTED_INCREMENT);
    EXPECT_EQ(fromInt.Increment(), 0x14057B7EF767814FULL);
    EXPECT_EQ(fromInt.State(), fromWide.State());

    // A negative int seed is widened with its sign, not reinterpreted as a 32-bit unsigned value.
    PCGRandom negative(-7);
    PCGRandom signWidened(0xFFFFFFFFFFFFFFF9ULL, PCGRandom::SHIFTED_INCREMENT);
    PCGRandom zeroWidened(0x00000000FFFFFFF9ULL, PCGRandom::SHIFTED_INCREMENT);
    EXPECT_EQ(negative.State(), signWidened.State());
    EXPECT_NE(negative.State(), zeroWidened.State());
}

TEST(PCGRandom, TopRawValueReachesTheUpperBound) {
    // The one raw value 4294967295 maps onto max itself; every bounded call shows it.
    {
        PCGRandom probe(kSeedFirstDrawMax);
        ASSERT_EQ(probe.NextUInt32(), 4294967295u);
    }
    PCGRandom a(kSeedFirstDrawMax), b(kSeedFirstDrawMax), c(kSeedFirstDrawMax), d(kSeedFirstDrawMax);
    EXPECT_EQ(a.NextInt(0, 10), 10);
    EXPECT_EQ(b.NextUInt(7), 7u);
    EXPECT_EQ(c.NextUInt(), 4294967295u);
    EXPECT_FLOAT_EQ(d.NextPercentage(), 1.0f);
}

TEST(PCGRandom, BoundedDrawsStayInTheirRanges) {
    struct Case {
        int32_t min, max;
        int64_t low, high;  // inclusive bounds of the ordinary draws
    };
    const Case cases[] = {
        {0, 10, 0, 9},
        {-5, 5, -5, 4},
        {5, -5, 5, 14},  // a reversed range counts its width upward from min
        {7, 7, 7, 7},
        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),  // width wraps to 1
         std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        PCGRandom random(12345u, 67u);
        for (int i = 0; i < 2000; ++i) {
            int32_t v = random.NextInt(c.min, c.max);
            ASSERT_GE(v, c.low) << c.min << ".." << c.max;
            ASSERT_LE(v, c.high) << c.min << ".." << c.max;
        }
    }
    PCGRandom random(9u, 1u);
    for (int i = 0; i < 5000; ++i) {
        float p = random.NextPercentage();
        ASSERT_GE(p, 0.0f);
        ASSERT_LE(p, 1.0f);
        ASSERT_LE(random.NextUInt(3), 3u);
    }
}

TEST(PCGRandom, UnseededGeneratorsDiffer) {
    EXPECT_NE(PCGRandom::GuidBasedSeed(), PCGRandom::GuidBasedSeed());
    // Both halves of the seed stay random: a sign-widened low half would fill the high half with ones about every
    // second time.
    int highAllOnes = 0;
    for (int i = 0; i < 64; ++i) {
        if ((PCGRandom::GuidBasedSeed() >> 32u) == 0xFFFFFFFFu) ++highAllOnes;
    }
    EXPECT_LT(highAllOnes, 4);
    PCGRandom a, b;
    EXPECT_NE(a.State(), b.State());
}

TEST(PCGRandom, DefaultIsOnePerThread) {
    PCGRandom* mainA = &PCGRandom::Default();
    PCGRandom* mainB = &PCGRandom::Default();
    PCGRandom* other = nullptr;
    std::thread worker([&] { other = &PCGRandom::Default(); other->NextUInt32(); });
    worker.join();
    EXPECT_EQ(mainA, mainB);
    EXPECT_NE(mainA, other);
}

}  // namespace
