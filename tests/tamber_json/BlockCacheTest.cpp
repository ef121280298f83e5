#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Tamber/Json/BlockCache.h"
#include "Tamber/Json/TamberJson.h"

namespace JsonTest {
namespace {

using Kovrin::Tamber::Tools::BlockCache;
using Kovrin::Tamber::Tools::JsonObject;
using Kovrin::Tamber::Tools::TamberJson;

// Blocks are cut in turn from the thread's current chunk, each writable to its rounded size; blocks beyond the
// largest cut size come from the general allocator.
TEST(BlockCache, BlocksAreCutInTurnFromTheCurrentChunk) {
    BlockCache::RetireCurrentChunk();
    char* first = static_cast<char*>(BlockCache::Allocate(40));
    char* second = static_cast<char*>(BlockCache::Allocate(33));
    char* third = static_cast<char*>(BlockCache::Allocate(1));
    EXPECT_EQ(second, first + 48);
    EXPECT_EQ(third, second + 48);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % alignof(std::max_align_t), 0u);
    std::memset(first, 0x5A, 48);
    std::memset(second, 0x5B, 48);
    EXPECT_EQ(first[47], 0x5A);
    EXPECT_TRUE(BlockCache::InCurrentChunk(third));

    void* large = BlockCache::Allocate(BlockCache::MaxCachedBlock + 1);
    EXPECT_FALSE(BlockCache::InCurrentChunk(large));
    BlockCache::Release(large, BlockCache::MaxCachedBlock + 1);
    BlockCache::Release(first, 40);
    BlockCache::Release(second, 33);
    BlockCache::Release(third, 1);
}

// A chunk is free again only when every block cut from it has come back and the thread has moved on from it; a block
// still in use (a tree kept, or edited and partly given back) keeps the whole chunk. Free chunks are kept for the next
// blocks, up to MaxCachedBytes.
TEST(BlockCache, ChunkIsFreeOnceItsLastBlockComesBack) {
    BlockCache::RetireCurrentChunk();
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) blocks.push_back(BlockCache::Allocate(64));
    void* kept = blocks.back();
    blocks.pop_back();
    for (void* block : blocks) BlockCache::Release(block, 64);
    const std::size_t spareBefore = BlockCache::CachedBytes();
    BlockCache::RetireCurrentChunk();
    EXPECT_EQ(BlockCache::CachedBytes(), spareBefore);  // one block still in use
    std::memset(kept, 0x33, 64);                         // and still writable
    BlockCache::Release(kept, 64);
    BlockCache::SettleReleases();  // a thread lowers a chunk's count once for a run of blocks given back
    if (spareBefore + BlockCache::ChunkSize <= BlockCache::MaxCachedBytes) {
        EXPECT_EQ(BlockCache::CachedBytes(), spareBefore + BlockCache::ChunkSize);
    } else {
        EXPECT_EQ(BlockCache::CachedBytes(), spareBefore);
    }

    // Many chunks' worth of blocks: the spare chunks stop at the limit and the rest go back to the allocator.
    blocks.clear();
    const std::size_t count = 2 * BlockCache::MaxCachedBytes / BlockCache::MaxCachedBlock;
    for (std::size_t i = 0; i < count; ++i) blocks.push_back(BlockCache::Allocate(BlockCache::MaxCachedBlock));
    BlockCache::RetireCurrentChunk();
    for (void* block : blocks) BlockCache::Release(block, BlockCache::MaxCachedBlock);
    BlockCache::SettleReleases();
    EXPECT_EQ(BlockCache::CachedBytes(), BlockCache::MaxCachedBytes);
}

// A tree edited after its parse (members replaced, arrays grown, subtrees moved into another tree and the first
// tree dropped) stays whole: the blocks still in use keep their chunks.
TEST(BlockCache, EditedAndMovedSubtreesOutliveTheirTree) {
    using Kovrin::Tamber::Tools::JsonArray;
    using Kovrin::Tamber::Tools::JsonMap;
    std::string text = "[";
    for (int i = 0; i < 3000; ++i) text += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"w":"x"})";
    text += "]";
    JsonObject other = TamberJson::Deserialize(R"({"kept":[]})");
    std::shared_ptr<JsonArray> moved;
    {
        JsonObject tree = TamberJson::Deserialize(text);
        std::shared_ptr<JsonArray> list = tree.ArrayPointer();
        for (int i = 0; i < 3000; i += 2) (*list)[i] = JsonObject(JsonMap{{"edited", JsonObject(i)}});
        for (int i = 0; i < 2000; ++i) list->emplace_back(i);
        moved = other.DictValue().find("kept")->second.ArrayPointer();
        moved->push_back((*list)[1]);
        moved->push_back((*list)[2998]);
    }
    BlockCache::RetireCurrentChunk();
    for (int i = 0; i < 5; ++i) JsonObject churn = TamberJson::Deserialize(text);  // reuses what was freed
    EXPECT_EQ(TamberJson::Serialize(other), R"({"kept":[{"id":1,"w":"x"},{"edited":2998}]})");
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
