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

}  // namespace
}  // namespace JsonTest
