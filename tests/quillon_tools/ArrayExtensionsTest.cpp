/*
 * Exercises the list helpers: seeded and unseeded shuffles, random picks and pops, access counted
 * from the end, reversal and cutting text. The random helpers are tested by properties that hold
 * for any draw, or with a fixed seed where the outcome must repeat. Out-of-range and empty input
 * is expected to throw, apart from cutting an empty text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Quillon/Tools/ArrayExtensions.h"

namespace AE = Kovrin::Quillon::Tools::ArrayExtensions;
using Kovrin::Quillon::Tools::PCGRandom;

namespace {

// Tied to how PCGRandom seeds itself from an int. If that changes, the tests using this seed may
// still pass but no longer reach the edge; the generator's own tests check the first draw.
constexpr int32_t kSeedFirstDrawMax = 1186179594;  // first raw output 4294967295

// Iota(5) is 0, 1, 2, 3, 4. As the values are distinct, sorting a shuffled list and comparing
// reveals a lost or doubled element.
std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
}

TEST(ArrayExtensions, DrawnIndexNeverReachesTheCount) {
    // The generator's top raw value maps NextInt(0, n) onto n itself; an index drawn for a list stays below n.
    for (std::size_t count : {1u, 2u, 5u, 1000u}) {
        // A fresh generator for each count, since only its first draw has the top value. For a
        // count of 5 the plain mapping would give 5, and DrawIndex must give 4.
        PCGRandom random(kSeedFirstDrawMax);
        EXPECT_EQ(AE::DrawIndex(random, count), count - 1);
    }
    // A shuffle whose first draw is that value stays inside the list and keeps every element.
    std::vector<int> list = Iota(5);
    AE::Shuffle(list, kSeedFirstDrawMax);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Iota(5));
}

TEST(ArrayExtensions, ShuffleIsReproducibleForASeed) {
    const std::vector<int> original = Iota(20);
    std::vector<int> a = original, b = original;
    AE::Shuffle(a, 1234);
    AE::Shuffle(b, 1234);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, original);

    std::vector<int> copy = AE::ShuffledCopy(original, 1234);
    // The copying form must use the same draws as the in-place one, and leave its input untouched.
    EXPECT_EQ(copy, a);
    EXPECT_EQ(original, Iota(20));

    // Unseeded shuffles differ from one another.
    EXPECT_NE(AE::ShuffledCopy(original), AE::ShuffledCopy(original));
}

TEST(ArrayExtensions, RandomPickWithExclusion) {
    const std::vector<int> pair{1, 2, 1};
    // Two of the three elements equal the excluded value, so 200 rounds make it practically
    // certain that a redraw is needed at some point.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(AE::GetRandom(pair, 1), 2);

    // An exclude that is not in the list never redraws: any element may come back.
    const std::vector<int> list{4, 5, 6};
    for (int i = 0; i < 50; ++i) {
        int v = AE::GetRandom(list, 9);
        ASSERT_TRUE(v == 4 || v == 5 || v == 6);
    }

    // Nothing to pick but the excluded element: an error, not an endless loop.
    for (const std::vector<int>& only : {std::vector<int>{7}, std::vector<int>{7, 7, 7}}) {
        EXPECT_THROW(AE::GetRandom(only, 7), Engine::InvalidOperationException);
    }
    // An empty list is a range error, unlike a list that holds nothing but the excluded value.
    EXPECT_THROW(AE::GetRandom(std::vector<int>{}, 7), Engine::ArgumentOutOfRangeException);
}

TEST(ArrayExtensions, RandomPicksAndPops) {
    const std::vector<std::string> list{"a", "b", "c"};
    const std::string array[] = {"x", "y"};
    const std::array<int, 3> fixed{1, 2, 3};
    for (int i = 0; i < 50; ++i) {
        ASSERT_NE(std::find(list.begin(), list.end(), AE::GetRandom(list)), list.end());
        const std::string& a = AE::GetRandom(array);
        ASSERT_TRUE(a == "x" || a == "y");
        int f = AE::GetRandom(fixed);
        ASSERT_TRUE(f >= 1 && f <= 3);
    }

    // Ten pops must empty the pool and return each number once, so the sorted result equals the
    // starting list.
    std::vector<int> pool = Iota(10);
    std::vector<int> popped;
    while (!pool.empty()) popped.push_back(AE::PopRandom(pool));
    std::sort(popped.begin(), popped.end());
    EXPECT_EQ(popped, Iota(10));
    EXPECT_THROW(AE::PopRandom(pool), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(AE::GetRandom(pool), Engine::ArgumentOutOfRangeException);
}

TEST(ArrayExtensions, PositionalAccess) {
    const std::vector<char> list{'a', 'b', 'c'};
    EXPECT_EQ(AE::GetLast(list), 'c');
    EXPECT_EQ(AE::GetReverse(list, 0), 'c');
    // The position counts back from the last element: with three elements, 2 means index 3 - 1 - 2
    // = 0. Valid positions are therefore 0 to 2.
    EXPECT_EQ(AE::GetReverse(list, 2), 'a');
    EXPECT_THROW(AE::GetReverse(list, 3), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(AE::GetReverse(list, -1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(AE::GetLast(std::vector<char>{}), Engine::ArgumentOutOfRangeException);

    EXPECT_TRUE(AE::IsEmpty(std::vector<int>{}));
    EXPECT_FALSE(AE::IsEmpty(list));
    EXPECT_TRUE(AE::IsEmpty(std::map<int, int>{}));
    EXPECT_FALSE(AE::IsEmpty(std::map<int, int>{{1, 2}}));
}

TEST(ArrayExtensions, Revert) {
    struct Case {
        std::vector<std::string> in, out;
    };
    const Case cases[] = {
        {{"A", "B", "A"}, {"A", "B", "A"}},
        {{"A", "B", "C"}, {"C", "B", "A"}},
        {{"A", "A", "B"}, {"B", "A", "A"}},
        {{}, {}},
    };
    // Each case is copied because Revert works in place and the table is const.
    for (Case c : cases) {
        AE::Revert(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(ArrayExtensions, CutFromEnd) {
    struct Case {
        std::string text;
        int count;
        std::string out;
    };
    // Empty text accepts any count, even 5 or -3, and stays empty. For other text the count must
    // lie between 0 and the length in characters, as the two throwing calls below show.
    const Case cases[] = {
        {"", 0, ""}, {"", 5, ""}, {"", -3, ""},
        {"hello", 0, "hello"}, {"hello", 2, "hel"}, {"hello", 5, ""},
        {"caf\xC3\xA9", 1, "caf"},  // a two-byte letter is one character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AE::CutFromEnd(c.text, c.count), c.out) << ::testing::PrintToString(c.text) << " " << c.count;
    }
    EXPECT_THROW(AE::CutFromEnd("hello", 6), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(AE::CutFromEnd("hello", -1), Engine::ArgumentOutOfRangeException);
}

}  // namespace
