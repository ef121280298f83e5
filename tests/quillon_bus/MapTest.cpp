/*
 * Checks a two-way map between long keys and string values in which a key and a value each belong
 * to at most one pairing. Every test fills its own map and then looks from both directions,
 * because a pairing half removed or half written shows only on the side that the call did not
 * name.
 */
#include "Quillon/Bus/Map.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Exceptions.h"

namespace {

using Kovrin::Quillon::ServiceLocator::Map;
using IntMap = Map<long, std::string>;

TEST(Map, RefusesASecondPairingOfAValueOrAKeyAndChangesNothing) {
    IntMap map;
    map.Add(5, "a");

    EXPECT_THROW(map.Add(6, "a"), Engine::DuplicateKeyException);
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_FALSE(map.ContainsKey(6));
    long key = 0;
    EXPECT_TRUE(map.TryGetKey("a", key));
    EXPECT_EQ(key, 5);

    // The key is taken although the value is new. "b" must not be left in the value lookup by the
    // refused call, and 5 must keep "a".
    EXPECT_THROW(map.Add({5, "b"}), Engine::DuplicateKeyException);
    EXPECT_FALSE(map.ContainsValue("b"));
    EXPECT_EQ(map[5L], "a");

    EXPECT_TRUE(map.Remove(std::string("a")));
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_FALSE(map.ContainsKey(5));
}

TEST(Map, PairOperationsLookAtTheKeyOnly) {
    IntMap map;
    map.Add(5, "a");
    EXPECT_TRUE(map.Contains({5, "b"}));
    EXPECT_FALSE(map.Contains({6, "a"}));
    // The pair says "b", but the pairing that goes is 5 with "a", so the lookup by value has to
    // lose "a".
    EXPECT_TRUE(map.Remove(IntMap::Pair{5, "b"}));
    EXPECT_FALSE(map.ContainsValue("a"));
}

TEST(Map, AbsentEntriesNeverFailExceptOnTheIndexers) {
    IntMap map;
    map.Add(1, "x");
    EXPECT_FALSE(map.Remove(std::string("absent")));
    EXPECT_FALSE(map.Remove(2L));
    EXPECT_EQ(map.Count(), 1u);

    // Starts non-empty so that a miss is seen to reset the output to the default instead of
    // leaving it alone.
    std::string value = "stale";
    EXPECT_FALSE(map.TryGetValue(2, value));
    EXPECT_EQ(value, "");
    long key = 9;
    EXPECT_FALSE(map.TryGetKey("absent", key));
    EXPECT_EQ(key, 0);

    EXPECT_THROW((void)map[2L], Engine::KeyNotFoundException);
    EXPECT_THROW((void)map[std::string("absent")], Engine::KeyNotFoundException);
    EXPECT_EQ(map[std::string("x")], 1);
}

TEST(Map, WritingAPairingDropsWhatEitherSideWasPairedWith) {
    IntMap map;
    map.Add(1, "a");
    map.Add(2, "b");

    map.SetValue(1, "b");  // 1 loses "a", "b" loses 2
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_EQ(map[1L], "b");
    EXPECT_FALSE(map.ContainsKey(2));
    EXPECT_FALSE(map.ContainsValue("a"));

    // Neither side is paired yet, so this adds to the one pairing left, 1 with "b".
    map.SetKey("c", 3);
    EXPECT_EQ(map[std::string("c")], 3);
    EXPECT_EQ(map.Count(), 2u);

    // Both directions stay mirrors of each other.
    for (const auto& [k, v] : map) EXPECT_EQ(map[v], k);
    EXPECT_EQ(map.Keys().size(), map.Values().size());

    map.Clear();
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_FALSE(map.ContainsValue("b"));
    EXPECT_FALSE(map.IsReadOnly());
}

}  // namespace
