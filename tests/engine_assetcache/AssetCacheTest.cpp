/*
 * Exercises a bundle format held in memory, the text form of a 128-bit hash, and an on-disk cache
 * keyed by name and version. The format tests build bytes with Write and pass them, whole or
 * damaged, to Read, which answers null for damaged input. The cache tests store short plain
 * strings, since the cache does not need its contents to be a bundle. The cache's root and its
 * failure hook are static, so the fixture points them at a temporary folder and resets them after
 * each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/AssetCache/AssetBundle.h"
#include "Engine/AssetCache/AssetBundleCache.h"
#include "Engine/AssetCache/Hash128.h"
#include "tests/support/TestDriver.h"

namespace {

using Engine::AssetBundle;
using Engine::AssetBundleCache;
using Engine::Hash128;

// Serves both as a cache version and as the lower-case text that a parsed hash must print.
const std::string Version = "0123456789abcdef0123456789abcdef";

TEST(BundleContainerTest, WrittenBundleReadsBackItsTypedAssets) {
    // The explicit length keeps the zero byte, at which a plain C string would end.
    const std::string bytes = AssetBundle::Write({{"title", "TextAsset", "Hello"}, {"icon", "Binary", std::string("\0\1", 2)}});
    ASSERT_EQ(AssetBundle::ReadHeader(bytes), 2u);
    const auto bundle = AssetBundle::Read(bytes);
    ASSERT_TRUE(bundle);
    ASSERT_TRUE(bundle->LoadAsset("title", "TextAsset"));
    EXPECT_EQ(*bundle->LoadAsset("title", "TextAsset"), "Hello");
    EXPECT_EQ(bundle->LoadAsset("title", "Binary"), nullptr);  // the type is part of the identity
    EXPECT_EQ(bundle->LoadAsset("icon", "Binary")->size(), 2u);
    // The bundle object outlives its contents: after unloading, a lookup returns null.
    bundle->Unload(true);
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_EQ(bundle->LoadAsset("title", "TextAsset"), nullptr);
}

TEST(BundleContainerTest, BytesThatAreNotAWholeBundleAreRefused) {
    const std::string good = AssetBundle::Write({{"a", "TextAsset", "xyz"}});
    std::string hugeCount = good;
    // The asset count follows the eight bytes of magic. Overwriting three of its bytes claims far
    // more than the one asset present.
    hugeCount[8] = '\xff';
    hugeCount[9] = '\xff';
    hugeCount[10] = '\xff';
    // The case with too much data swaps the eleventh byte from the end for 0x7f and keeps the
    // total size, so the declared length runs past the three bytes of "xyz".
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"other magic", "LXBUNDL2" + good.substr(8)},
        {"a manifest text", "ManifestFileVersion: 0\nHash: 00\n"},
        {"truncated", good.substr(0, good.size() - 1)},
        {"trailing bytes", good + "!"},
        {"count above the limit", hugeCount},
        {"data longer than the bytes", good.substr(0, good.size() - 11) + std::string(1, '\x7f') + good.substr(good.size() - 10)},
        {"empty name", AssetBundle::Write({{"", "TextAsset", "x"}})},
    };
    for (const auto& c : cases) EXPECT_EQ(AssetBundle::Read(c.bytes), nullptr) << c.what;
}

TEST(Hash128Test, OnlyThirtyTwoHexDigitsParse) {
    EXPECT_EQ(Hash128::Parse("0123456789ABCDEF0123456789abcdef").ToString(), Version);
    // The entry ending in g has the right length but a wrong digit, and the next one has 33
    // digits, so extra digits are not ignored.
    for (const char* bad : {"", "0123", "0123456789abcdef0123456789abcdeg", "0123456789abcdef0123456789abcdef0",
                            "00000000000000000000000000000000", "../../../../../../../../../../.."}) {
        EXPECT_FALSE(Hash128::Parse(bad).IsValid()) << bad;
    }
}

class CacheTest : public ::testing::Test {
protected:
    // The member dir is constructed before this body runs, so its path is ready.
    CacheTest() { AssetBundleCache::SetRootForTesting(dir.Path() / "bundles"); }
    ~CacheTest() override {
        AssetBundleCache::SetRootForTesting({});
        AssetBundleCache::RemoveFailsForTesting = nullptr;
    }
    Engine::Testing::TempDir dir;
};

TEST_F(CacheTest, NamesThatCouldLeaveTheCacheFolderAreRefused) {
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "../x", "a b", "key\n", "é"}) {
        EXPECT_FALSE(AssetBundleCache::IsSafeName(name)) << name;
        EXPECT_FALSE(AssetBundleCache::Store(name, Version, "x")) << name;
        // The version becomes a folder name as well, so it is held to the same check.
        EXPECT_FALSE(AssetBundleCache::Store("skins__b", name, "x")) << name;
    }
    for (const char* name : {"skins__b", "b.v2", "a-b_C9"}) EXPECT_TRUE(AssetBundleCache::IsSafeName(name)) << name;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "x"));
    // This path resolves only if "bundles" exists, so it also shows that the refused calls did not
    // create the root.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "bundles" / ".."));
}

TEST_F(CacheTest, VersionsAreStoredWholeReadAndRemovedOneByOne) {
    const std::string other = "ffffffffffffffffffffffffffffffff";
    ASSERT_TRUE(AssetBundleCache::Store("skins__b", Version, "one"));
    ASSERT_TRUE(AssetBundleCache::Store("skins__b", other, "two"));
    ASSERT_TRUE(AssetBundleCache::Store("skins__b", other, "three"));  // replaced whole
    EXPECT_EQ(AssetBundleCache::Read("skins__b", other), "three");
    const auto folder = dir.Path() / "bundles" / "skins__b" / other;
    // The default-constructed iterator marks the end, so this counts the folder's entries after
    // two stores of one version.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file is left";

    EXPECT_TRUE(AssetBundleCache::Remove("skins__b", Version));
    EXPECT_FALSE(AssetBundleCache::IsCached("skins__b", Version));
    EXPECT_TRUE(AssetBundleCache::IsCached("skins__b", other));

    // While the hook returns true, Remove reports failure and the entry stays cached. It has to be
    // cleared before ClearAll can succeed.
    AssetBundleCache::RemoveFailsForTesting = [](std::string_view, std::string_view) { return true; };
    EXPECT_FALSE(AssetBundleCache::Remove("skins__b", other));
    EXPECT_TRUE(AssetBundleCache::IsCached("skins__b", other));
    AssetBundleCache::RemoveFailsForTesting = nullptr;

    EXPECT_TRUE(AssetBundleCache::ClearAll());
    EXPECT_FALSE(AssetBundleCache::IsCached("skins__b", other));
}

}  // namespace
