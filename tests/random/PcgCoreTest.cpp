/*
 * Runs the same three tests on two generator types that derive from one engine core. The first
 * pins the constants, the second pins the output to known sequences, and the third draws from both
 * types and the bare core side by side. The pinned sequences matter because the side-by-side test
 * alone would still pass if all of them changed together.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "Engine/Core/Pcg32.h"
#include "Quillon/Tools/PCGRandom.h"
#include "Tamber/Crypto/PCGRandom.h"

namespace {

using QuillonRandom = Kovrin::Quillon::Tools::PCGRandom;
using TamberRandom = Kovrin::Tamber::Tools::PCGRandom;

// Empty on purpose: each test builds its own generators, so no state passes between tests.
template <class T>
class PcgCore : public ::testing::Test {};

struct GeneratorName {
    // Gives the suites readable suffixes in place of the type's index, which is the ignored
    // argument.
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, QuillonRandom> ? "Quillon" : "Tamber";
    }
};

using Generators = ::testing::Types<QuillonRandom, TamberRandom>;
TYPED_TEST_SUITE(PcgCore, Generators, GeneratorName);

TYPED_TEST(PcgCore, IsTheEngineCoreWithItsConstants) {
    static_assert(std::is_base_of_v<Engine::Pcg32, TypeParam>);
    EXPECT_EQ(TypeParam::MULTIPLIER, 6364136223846793005ULL);
    EXPECT_EQ(TypeParam::SHIFTED_INCREMENT, 721347520444481703ULL);
    EXPECT_EQ(TypeParam::PERCENTAGE_RESOLUTION, 10000);
    // The increment is the shifted constant doubled plus one, which keeps it odd:
    // 721347520444481703 * 2 + 1 = 0x14057B7EF767814F.
    EXPECT_EQ(TypeParam(42).Increment(), 0x14057B7EF767814FULL);
}

TYPED_TEST(PcgCore, ReproducesTheReferenceSequences) {
    // The reference demonstration program seeds with (42, 54) and prints these six values first; the int seed 42
    // runs on the default stream.
    TypeParam demo(std::uint64_t{42}, std::uint64_t{54});
    for (std::uint32_t value : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
        EXPECT_EQ(demo.NextUInt32(), value);
    }
    // The same seed on another stream gives other numbers: the first is 3270867926 here and
    // 0xa15c02b7 (2707161783) above.
    TypeParam fromInt(42);
    for (std::uint32_t value : {3270867926u, 1795671209u, 1924641435u}) EXPECT_EQ(fromInt.NextUInt32(), value);
}

// Every draw, mixed as a caller mixes them, equals the core's own and the other named type's, for seeds of both signs
// and for ordinary and reversed ranges.
TYPED_TEST(PcgCore, EveryDrawMatchesTheCoreAndTheOtherType) {
    for (const int seed : {0, 42, -7, 2024, 1186179594}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TypeParam named(seed);
        // One of these two has the same type as `named` but is a separate object, so the
        // comparison also shows that equal seeds repeat the same draws.
        QuillonRandom quillon(seed);
        TamberRandom tamber(seed);
        // Widening through the signed type keeps the sign bits: -7 becomes 0xFFFFFFFFFFFFFFF9, not
        // 0x00000000FFFFFFF9, which would be a different seed.
        const auto widened = static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
        Engine::Pcg32 core(widened, Engine::Pcg32::SHIFTED_INCREMENT);
        ASSERT_EQ(named.State(), core.State());
        // The four generators move in lockstep, so every case must make the same draw on each of
        // them; one skipped draw would shift all later ones. The 500 rounds give 125 draws of each
        // kind.
        for (int i = 0; i < 500; ++i) {
            switch (i % 4) {
                case 0: {
                    const std::uint32_t value = named.NextUInt32();
                    ASSERT_EQ(value, core.NextUInt32());
                    ASSERT_EQ(value, quillon.NextUInt32());
                    ASSERT_EQ(value, tamber.NextUInt32());
                    break;
                }
                case 1: {
                    const std::uint32_t value = named.NextUInt(1000u + i);
                    ASSERT_EQ(value, core.NextUInt(1000u + i));
                    ASSERT_EQ(value, quillon.NextUInt(1000u + i));
                    ASSERT_EQ(value, tamber.NextUInt(1000u + i));
                    break;
                }
                case 2: {
                    const float value = named.NextPercentage();
                    ASSERT_EQ(value, core.NextPercentage());
                    ASSERT_EQ(value, quillon.NextPercentage());
                    ASSERT_EQ(value, tamber.NextPercentage());
                    break;
                }
                default: {
                    // Rounds 3, 11, 19 and so on use -50 to 70, width 120. Rounds 7, 15, 23 and so
                    // on use the reversed 90 to -90, where the core gets the start 90 and the
                    // positive width 180.
                    const int min = i % 8 == 3 ? -50 : 90, max = i % 8 == 3 ? 70 : -90;
                    const auto width = static_cast<std::uint32_t>(max > min ? max - min : min - max);
                    const auto value = named.NextInt(min, max);
                    ASSERT_EQ(value, core.NextIntFrom(min, width));
                    ASSERT_EQ(value, quillon.NextInt(min, max));
                    ASSERT_EQ(value, tamber.NextInt(min, max));
                    break;
                }
            }
        }
    }
}

}  // namespace
