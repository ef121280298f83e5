// File names, keys and the text and byte layout of domain files.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "PersistenceTestSupport.h"
#include "Tamber/Crypto/TamberEncryption.h"
#include "Tamber/Persistence/AsyncFileWriter.h"
#include "Tamber/Persistence/GZip.h"

namespace PersistenceTest {

using Kovrin::Tamber::Tools::TamberEncryption;
using namespace std::string_view_literals;

TEST(PersistentDataFormat, FileNames) {
    const std::string long150(150, 'n');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Default"},
        {"Default", "Default"},
        {"a/b", "ab"},
        {std::string("a\0b", 3), "ab"},
        {long150, std::string(100, 'n')},
        {"   ", "Default"},
        {"  name \t", "name"},
        {"\xC2\xA0" "name" "\xE3\x80\x80", "name"},  // no-break and ideographic spaces are white space too
        {".", "Default"},
        {"..", "Default"},
        {"/..", "Default"},
        {"...", "..."},
        {"RAVED.SuperUser", "RAVED.SuperUser"},
        {"DUZ.AssetBundle", "DUZ.AssetBundle"},
        {std::string(99, 'x') + "\xF0\x9F\x98\x80", std::string(99, 'x')},  // a surrogate pair is not cut in half
    };
    for (const auto& [name, file] : cases) {
        EXPECT_EQ(PersistentData::FormatFileName(name), file) << ::testing::PrintToString(name);
    }
}

TEST(PersistentDataFormat, KeyText) {
    EXPECT_EQ(PersistentData::KeyFor("Default", "1234"), "RGVmYXVsdDEyMzQ=");
    EXPECT_NE(PersistentData::KeyFor("Meta", "1234"), PersistentData::KeyFor("Meta", "1235"));
}

TEST(PersistentDataFormat, MapText) {
    PersistentValueMap map;
    map.emplace("b", true);
    map.emplace("c", u'x');
    map.emplace("d", 1.0 / 3.0);
    map.emplace("f", 0.1f);
    map.emplace("g", 1e8f);
    map.emplace("i", std::int32_t{-5});
    map.emplace("l", std::int64_t{9007199254740993});
    map.emplace("s", std::string("\xC3\xA9\"\\\n/~"));
    map.emplace("u", std::uint64_t{18446744073709551615ULL});
    EXPECT_EQ(PersistentDataCodec::WriteMap(map),
              "{\"b\":True,\"c\":\"x\",\"d\":0.333333333333333,\"f\":0.1,\"g\":1E+08,\"i\":-5,"
              "\"l\":9007199254740993,\"s\":\"\\u00e9\\\"\\\\\\n/~\",\"u\":18446744073709551615}");
    EXPECT_EQ(PersistentDataCodec::WriteMap({}), "{}");
}

TEST(PersistentDataFormat, MapReading) {
    const auto map = PersistentDataCodec::ReadMap(
        "{\"b\":True,\"c\":\"x\",\"d\":0.5,\"i\":-5,\"n\":null,\"o\":{ \"a\" : [1, 2] },\"a\":[\"x y\"],"
        "\"s\":\"\\u00e9\\ud83d\\ude00\"}\0\0\0"sv);  // the zero padding of the cipher follows the object
    ASSERT_TRUE(map);
    EXPECT_EQ(map->at("b"), PersistentValue(true));
    EXPECT_EQ(map->at("c"), PersistentValue(std::string("x")));  // characters come back as texts
    EXPECT_EQ(map->at("d"), PersistentValue(0.5));
    EXPECT_EQ(map->at("i"), PersistentValue(std::int64_t{-5}));  // whole numbers as 64-bit integers
    EXPECT_EQ(map->at("o"), PersistentValue(std::string("{\"a\":[1,2]}")));  // objects as their compact text
    EXPECT_EQ(map->at("a"), PersistentValue(std::string("[\"x y\"]")));
    EXPECT_EQ(map->at("s"), PersistentValue(std::string("\xC3\xA9\xF0\x9F\x98\x80")));
    EXPECT_EQ(map->count("n"), 0u);  // a member without a value is left out

    for (const char* notAMap : {"", "[1,2]", "garbage", "\"text\"", "42"}) {
        EXPECT_FALSE(PersistentDataCodec::ReadMap(notAMap)) << notAMap;
    }
    EXPECT_THROW(PersistentDataCodec::ReadMap("{\"a\":1"), Engine::FormatException);
    EXPECT_THROW(PersistentDataCodec::ReadMap("{\"a\":{\"b\":"), Engine::FormatException);
}

TEST(PersistentDataFormat, Conversions) {
    using PersistentDataCodec::ConvertTo;
    EXPECT_EQ(ConvertTo<std::int32_t>(PersistentValue(std::int64_t{7})), 7);
    EXPECT_EQ(ConvertTo<std::int32_t>(PersistentValue(std::int64_t{1} << 40)), 0);  // out of range fails
    EXPECT_EQ(ConvertTo<std::int32_t>(PersistentValue(2.5)), 2);                   // halves to even
    EXPECT_EQ(ConvertTo<std::int32_t>(PersistentValue(3.5)), 4);
    EXPECT_EQ(ConvertTo<std::int32_t>(PersistentValue(std::string(" -12 "))), -12);
    EXPECT_EQ(ConvertTo<std::int32_t>(PersistentValue(std::string("1.5"))), 0);
    EXPECT_FLOAT_EQ(ConvertTo<float>(PersistentValue(std::int64_t{3})), 3.0f);
    EXPECT_TRUE(ConvertTo<bool>(PersistentValue(std::string(" TRUE "))));
    EXPECT_EQ(ConvertTo<std::string>(PersistentValue(true)), "True");
    EXPECT_EQ(ConvertTo<std::string>(PersistentValue(std::int64_t{-3})), "-3");
    EXPECT_EQ(ConvertTo<char16_t>(PersistentValue(std::string("q"))), u'q');
    EXPECT_EQ(ConvertTo<char16_t>(PersistentValue(std::string("qq"))), u'\0');
}

class PersistentDataFileLayout : public PersistentDataTest {};

TEST_F(PersistentDataFileLayout, DomainFileIsEncipheredGzipOfCompactText) {
    PersistentData::Set("k", 1, "Meta");
    Settle();
    std::ifstream in(FileOf("Meta"), std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.size() % 4, 0u);
    const Bytes plain = TamberEncryption::Decrypt(bytes, PersistentData::KeyFor("Meta", _salt));
    ASSERT_TRUE(GZip::IsGZip(plain));
    const Bytes text = GZip::Decompress(plain);  // the padding after the gzip member is ignored
    EXPECT_EQ(std::string(text.begin(), text.end()), "{\"k\":1}");
    EXPECT_EQ(FilesOnDisk(), std::vector<std::string>{"Meta"});
}

// Saves of one domain that grow and shrink in turn, on the same save thread: every file holds exactly the bytes of a
// fresh encoding of its text, nothing of a save before it.
TEST_F(PersistentDataFileLayout, EverySaveWritesTheBytesOfAFreshEncoding) {
    const auto fileBytes = [&] {
        std::ifstream in(FileOf("Meta"), std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (const int keys : {300, 1, 40, 2000, 3}) {
        PersistentData::DeleteDomain("Meta");
        Settle();
        for (int i = 0; i < keys; ++i) PersistentData::Set("key" + std::to_string(i), i * 7919, "Meta");
        Settle();
        const std::string text = PersistentDataCodec::WriteMap(PersistentData::GetDomainData("Meta")->Snapshot());
        EXPECT_EQ(fileBytes(), FileBytes(text, "Meta")) << keys << " keys";
    }
}

}  // namespace PersistenceTest

namespace PersistenceTest {

TEST(PosixFileSystem, ReadsBackEveryLengthItWrote) {
    TempDir dir;
    const std::string path = dir.Path() + "/file.bin";
    PosixFileSystem files;
    constexpr std::size_t chunk = PosixFileSystem::kChunkSize;
    for (const std::size_t length : {std::size_t{0}, std::size_t{1}, chunk - 1, chunk, chunk + 1, 3 * chunk + 5}) {
        Bytes bytes(length);
        for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + length);
        files.WriteAllBytes(path, bytes, [] { return false; });
        EXPECT_EQ(files.ReadAllBytes(path), bytes) << length << " bytes";
    }
    // A file whose length the system does not tell in advance is read to its end all the same.
    const Bytes status = files.ReadAllBytes("/proc/self/status");
    EXPECT_NE(std::string(status.begin(), status.end()).find("\nPid:"), std::string::npos);
}

// A kept compressor gives the bytes of a new one for every member, whatever it compressed before.
TEST(GZipCompressor, KeptStateGivesTheBytesOfANewOne) {
    std::string noise;
    for (int i = 0; i < 70000; ++i) noise += static_cast<char>((i * 2654435761u) >> 24);
    GZip::Compressor compressor;
    Bytes out{9, 9, 9};
    for (const std::string& data : {std::string(100000, 'a'), std::string("{\"k\":1}"), std::string(), noise,
                                    std::string("short after a long one")}) {
        compressor.Compress(data, out);
        EXPECT_EQ(out, GZip::Compress(data)) << data.size() << " bytes";
        const Bytes back = GZip::Decompress(out);
        EXPECT_EQ(std::string(back.begin(), back.end()), data);
    }
}

TEST(AsyncFileWriter, WritesTheWholeFileOrFails) {
    TempDir dir;
    const std::string path = dir.Path() + "/out.bin";
    Bytes bytes(10000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    AsyncFileWriter::WriteAllBytesAsync(path, bytes).get();
    AsyncFileWriter::WriteAllBytesAsync(path, Bytes{1, 2, 3}).get();  // truncates
    EXPECT_EQ(PosixFileSystem().ReadAllBytes(path), (Bytes{1, 2, 3}));
    EXPECT_THROW(AsyncFileWriter::WriteAllBytesAsync(dir.Path() + "/missing/out.bin", bytes).get(),
                 Engine::IOException);

    // A file that another writer holds exclusively is refused and keeps its bytes.
    const int holder = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_THROW(AsyncFileWriter::WriteAllBytesAsync(path, Bytes{9, 9}).get(), Engine::IOException);
    ::close(holder);
    EXPECT_EQ(PosixFileSystem().ReadAllBytes(path), (Bytes{1, 2, 3}));
}

}  // namespace PersistenceTest
