#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

#include "Tamber/Json/BlockCache.h"
#include "Tamber/Json/TamberJson.h"

namespace JsonTest {
namespace {

using Kovrin::Tamber::Tools::BlockCache;
using Kovrin::Tamber::Tools::JsonObject;
using Kovrin::Tamber::Tools::TamberJson;

// Empties this thread's cache, so each case starts from nothing cached.
void DrainCache() {
    std::vector<void*> taken;
    while (BlockCache::CachedBytes() > 0) {
        for (std::size_t size = BlockCache::Granule; size <= BlockCache::MaxCachedBlock; size += BlockCache::Granule) {
            taken.push_back(BlockCache::Allocate(size));
        }
    }
    for (void* block : taken) ::operator delete(block);
}

TEST(BlockCache, FreedBlockIsHandedBackForAnySizeOfItsClass) {
    DrainCache();
    void* first = BlockCache::Allocate(40);
    BlockCache::Release(first, 40);
    EXPECT_EQ(BlockCache::CachedBytes(), 48u);
    // 33..48 bytes share one class; the block comes back whole and writable to its rounded size.
    void* second = BlockCache::Allocate(33);
    EXPECT_EQ(second, first);
    EXPECT_EQ(BlockCache::CachedBytes(), 0u);
    std::memset(second, 0x5A, 48);
    BlockCache::Release(second, 33);
    // Another class does not take it.
    void* other = BlockCache::Allocate(64);
    EXPECT_NE(other, first);
    BlockCache::Release(other, 64);
    DrainCache();
}

TEST(BlockCache, LargeBlocksAndBlocksBeyondTheLimitGoBackAtOnce) {
    DrainCache();
    void* large = BlockCache::Allocate(BlockCache::MaxCachedBlock + 1);
    BlockCache::Release(large, BlockCache::MaxCachedBlock + 1);
    EXPECT_EQ(BlockCache::CachedBytes(), 0u);

    const std::size_t count = BlockCache::MaxCachedBytes / BlockCache::MaxCachedBlock + 8;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < count; ++i) blocks.push_back(BlockCache::Allocate(BlockCache::MaxCachedBlock));
    for (void* block : blocks) BlockCache::Release(block, BlockCache::MaxCachedBlock);
    EXPECT_EQ(BlockCache::CachedBytes(), BlockCache::MaxCachedBytes);
    DrainCache();
}

// An array's element list is a cached block: it goes into the cache when the array ends and the next list of its size
// class takes it back.
TEST(BlockCache, ArrayElementListsAreCachedBlocks) {
    using Kovrin::Tamber::Tools::JsonArray;
    DrainCache();
    const JsonObject* first = nullptr;
    {
        const JsonArray list(3, JsonObject(7));
        first = list.data();
    }
    const std::size_t listBytes = (3 * sizeof(JsonObject) + BlockCache::Granule - 1) / BlockCache::Granule *
                                  BlockCache::Granule;
    EXPECT_EQ(BlockCache::CachedBytes(), listBytes);
    {
        const JsonArray again(3, JsonObject("x"));
        EXPECT_EQ(again.data(), first);
        EXPECT_EQ(BlockCache::CachedBytes(), 0u);
    }
    DrainCache();
}

// Trees parsed again and again reuse their blocks, give the same result, and a tree made on one thread may end on
// another; blocks a thread still holds when it ends go back (the leak checker sees any that do not).
TEST(BlockCache, TreesReuseBlocksAcrossParsesAndThreads) {
    const std::string text = R"({"a":[1,2,{"b":"c","d":[true,null]}],"e":{"f":1.5,"g":"h","i":{}}})";
    const JsonObject expected = TamberJson::Deserialize(text);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TamberJson::Deserialize(text), expected);

    JsonObject made;
    std::thread maker([&] {
        made = TamberJson::Deserialize(text);
        JsonObject dropped = TamberJson::Deserialize(text);  // released into the maker's cache, which then ends
    });
    maker.join();
    EXPECT_EQ(made, expected);
    std::thread ender([tree = std::move(made)]() mutable { tree = JsonObject(); });
    ender.join();
    EXPECT_EQ(TamberJson::Serialize(TamberJson::Deserialize(text)), TamberJson::Serialize(expected));
}

// A tree held by a thread-local object made before the thread kept its first block ends after the thread's cache has
// returned its blocks: its blocks then go straight back instead of into a cache nobody empties (the leak checker sees
// them otherwise), and the thread's reading is unchanged up to its end.
TEST(BlockCache, TreesEndingAfterTheThreadsCacheGoStraightBack) {
    const std::string text = R"({"a":[1,{"b":"c"}],"d":{"e":[true,2.5]}})";
    const JsonObject expected = TamberJson::Deserialize(text);
    bool same = false;
    std::thread late([&] {
        thread_local JsonObject held;
        held = JsonObject();                                 // made before the cache keeps anything
        JsonObject dropped = TamberJson::Deserialize(text);  // the thread's first kept blocks
        dropped = JsonObject();
        held = TamberJson::Deserialize(text);
        same = held == expected;
    });
    late.join();
    EXPECT_TRUE(same);
}

}  // namespace
}  // namespace JsonTest
