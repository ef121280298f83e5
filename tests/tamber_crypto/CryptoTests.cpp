/*
 * Checks the crypto tools against fixed known values, against a second implementation of the block
 * cipher written out here, and by round trips. For the cipher, input bytes are packed into 32-bit
 * words, padded with zeros to at least two words, mixed with four key words and unpacked again;
 * the Ref helpers follow the same path in separate steps. The random generators are tested by
 * exact draws for fixed seeds and by ranges, the text conversions by well-formed and ill-formed
 * input.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Tamber/Crypto/Base64.h"
#include "Tamber/Crypto/Hash.h"
#include "Tamber/Crypto/PCGRandom.h"
#include "Tamber/Crypto/TamberEncryption.h"
#include "Tamber/Crypto/TamberRandom.h"
#include "Tamber/Crypto/Utf8.h"

using namespace Kovrin::Tamber::Tools;
using Bytes = TamberEncryption::Bytes;

namespace {

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Two lower-case digits per byte, high half first: 0x3f gives "3f".
std::string Hex(const Bytes& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// An independent reference: the published corrected Block TEA routine in its original single-function shape
// (positive n enciphers, negative n deciphers), with the key taken from 16 one-byte characters.
void ReferenceBtea(std::uint32_t* v, int n, const std::uint32_t key[4]) {
    // One word is too few to mix: n of 1, 0 or -1 matches neither branch and leaves v unchanged.
    // The unsigned sums wrap modulo 2^32, which deciphering relies on.
    constexpr std::uint32_t delta = 0x9e3779b9;
    std::uint32_t y, z, sum;
    unsigned p, rounds, e;
// Reads y, z, sum, p, e and key from the surrounding function, so all of them must be current
// before each use. y is the right neighbour of the word being changed, z the left one.
#define REF_MX (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)))
    if (n > 1) {
        // Short blocks get more rounds: 2 words give 6 + 26 = 32, 14 words give 6 + 3 = 9, and
        // above 52 words it stays at 6.
        rounds = 6 + 52 / n;
        sum = 0;
        z = v[n - 1];
        do {
            sum += delta;
            e = (sum >> 2) & 3;
            for (p = 0; p < static_cast<unsigned>(n - 1); p++) {
                y = v[p + 1];
                // The new value becomes z at once, so the next word is mixed with the already
                // changed one to its left.
                z = v[p] += REF_MX;
            }
            // The last word wraps round: its right neighbour is v[0], already changed in this
            // round. The loop has left p at n - 1, which REF_MX needs.
            y = v[0];
            z = v[n - 1] += REF_MX;
        } while (--rounds);
    } else if (n < -1) {
        n = -n;
        rounds = 6 + 52 / n;
        // Starts from the sum the last enciphering round used and counts down, undoing the rounds
        // in reverse.
        sum = rounds * delta;
        y = v[0];
        do {
            e = (sum >> 2) & 3;
            // Goes from the last word down: v[p - 1] is then still enciphered and v[p + 1] already
            // restored, the same neighbours that enciphering saw. The loop ends with p at 0, as
            // the first word needs.
            for (p = n - 1; p > 0; p--) {
                z = v[p - 1];
                y = v[p] -= REF_MX;
            }
            z = v[n - 1];
            y = v[0] -= REF_MX;
            sum -= delta;
        } while (--rounds);
    }
#undef REF_MX
}

// Packs the first byte into the lowest bits and fills up with zeros. With minWords 2, "a" gives
// {0x61, 0}, and nine bytes give (9 + 3) / 4 = 3 words.
std::vector<std::uint32_t> RefWords(const Bytes& bytes, std::size_t minWords) {
    std::vector<std::uint32_t> w(std::max(minWords, (bytes.size() + 3) / 4), 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) w[i / 4] |= std::uint32_t{bytes[i]} << (8 * (i % 4));
    return w;
}

Bytes RefBytes(const std::vector<std::uint32_t>& w) {
    Bytes out;
    for (auto x : w)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
    return out;
}

// Key text of ASCII characters, prepared as the cipher describes it: doubled up to 16 characters, cut to 16.
std::vector<std::uint32_t> RefKey(std::string key) {
    while (key.size() < 16) key += key;
    // "abcde" grows to 10 and then 20 characters and is cut to "abcdeabcdeabcdea". The key must
    // not be empty, as doubling would then never reach 16.
    const auto w = RefWords(B(key.substr(0, 16)), 4);
    return w;
}

// The minimum of two words keeps n above 1, where ReferenceBtea does its work; a one-byte text
// therefore gives eight bytes.
Bytes RefEncrypt(const Bytes& data, const std::string& key) {
    auto v = RefWords(data, 2);
    const auto k = RefKey(key);
    ReferenceBtea(v.data(), static_cast<int>(v.size()), k.data());
    return RefBytes(v);
}

}  // namespace

// Fixed answers also catch a mistake that the cipher and the reference might share.
TEST(TamberEncryption, KnownAnswers) {
    EXPECT_EQ(Hex(TamberEncryption::Encrypt(B("hello"), "abcde")), "34a63f863eca7900");
    EXPECT_EQ(Hex(TamberEncryption::Encrypt(B("{\"a\":1}"), "RGVmYXVsdDEyMzQ=")), "1337982bec225ea8");
}

TEST(TamberEncryption, AgreesWithIndependentReference) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a", "k"},
        {"abcd", "0123456789abcdef"},
        {"hello world", "abcde"},
        {"The quick brown fox jumps over the lazy dog", "a key longer than sixteen characters"},
        {std::string(1000, 'x'), "UkFWRUQuU3VwZXJVc2VyMTIzNA=="},
    };
    for (const auto& [text, key] : cases) {
        const Bytes expected = RefEncrypt(B(text), key);
        const Bytes actual = TamberEncryption::Encrypt(B(text), key);
        EXPECT_EQ(Hex(actual), Hex(expected)) << text.substr(0, 20) << " / " << key;
        // And deciphering with the reference gives back the padded input.
        auto v = RefWords(actual, 2);
        const auto k = RefKey(key);
        ReferenceBtea(v.data(), -static_cast<int>(v.size()), k.data());
        EXPECT_EQ(RefBytes(v), TamberEncryption::Decrypt(actual, key));
    }
}

// The in-place forms give what the copying ones give, at every length around the padding and block edges.
TEST(TamberEncryption, InPlaceMatchesCopies) {
    // 52 and 53 bytes are 13 and 14 words, where the round count falls from 10 to 9; 1001 bytes
    // are 251 words and use the lowest count of 6.
    for (const std::size_t length : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 12u, 13u, 52u, 53u, 1001u}) {
        Bytes data(length);
        for (std::size_t i = 0; i < length; ++i) data[i] = static_cast<std::uint8_t>(i * 37 + 11);
        Bytes cipher = data;
        TamberEncryption::EncryptInPlace(cipher, "0123456789abcdef");
        EXPECT_EQ(Hex(cipher), Hex(RefEncrypt(data, "0123456789abcdef"))) << length;
        EXPECT_EQ(cipher, TamberEncryption::Encrypt(data, "0123456789abcdef")) << length;
        Bytes plain = cipher;
        TamberEncryption::DecryptInPlace(plain, "0123456789abcdef");
        EXPECT_EQ(plain, TamberEncryption::Decrypt(cipher, "0123456789abcdef")) << length;
        data.resize(plain.size(), 0);
        EXPECT_EQ(plain, data) << length;
    }
    // Empty bytes and an empty key leave the bytes as they are.
    Bytes empty;
    TamberEncryption::EncryptInPlace(empty, "key");
    EXPECT_TRUE(empty.empty());
    Bytes three = B("abc");
    TamberEncryption::EncryptInPlace(three, "");
    EXPECT_EQ(three, B("abc"));
}

TEST(TamberEncryption, PaddingAndShortInputs) {
    struct Case {
        std::string input;
        std::size_t cipherSize;
    };
    for (const Case& c : std::vector<Case>{{"a", 8}, {"ab", 8}, {"abc", 8}, {"abcd", 8}, {"abcde", 8},
                                           {"abcdefgh", 8}, {"abcdefghi", 12}}) {
        const Bytes cipher = TamberEncryption::Encrypt(B(c.input), "key");
        ASSERT_EQ(cipher.size(), c.cipherSize) << c.input;
        const Bytes plain = TamberEncryption::Decrypt(cipher, "key");
        Bytes expected = B(c.input);
        // The zeros stay because the input length is not stored; a caller that needs the exact
        // bytes must know it. "abcde" comes back as eight bytes, the last three zero.
        expected.resize(c.cipherSize, 0);
        EXPECT_EQ(plain, expected) << c.input;
    }
    // Four bytes (one word) are processed by deciphering as they are: it does not throw and is its own block size.
    const Bytes four = TamberEncryption::Decrypt(B("wxyz"), "key");
    EXPECT_EQ(four.size(), 4u);
    // Three bytes are padded to one word.
    EXPECT_EQ(TamberEncryption::Decrypt(B("xyz"), "key").size(), 4u);
}

TEST(TamberEncryption, KeyPreparation) {
    const Bytes data = B("some data to encipher");
    // Five characters: the first 16 characters of the fourfold repetition.
    EXPECT_EQ(TamberEncryption::Encrypt(data, "abcde"), TamberEncryption::Encrypt(data, "abcdeabcdeabcdea"));
    // Twenty characters: cut to 16.
    EXPECT_EQ(TamberEncryption::Encrypt(data, "0123456789abcdefWXYZ"),
              TamberEncryption::Encrypt(data, "0123456789abcdef"));
    EXPECT_NE(TamberEncryption::Encrypt(data, "0123456789abcdeX"), TamberEncryption::Encrypt(data, "0123456789abcdef"));
    // Characters are counted as text characters, not bytes: "é" is one character of two UTF-8 bytes, so sixteen of
    // them give 32 bytes of which words 0 to 3 are the first 16 bytes.
    EXPECT_EQ(TamberEncryption::Encrypt(data, "\xC3\xA9"), TamberEncryption::Encrypt(data, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"));
    EXPECT_EQ(TamberEncryption::PrepareKey("\xC3\xA9"),
              TamberEncryption::ToLongs(B("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9")));
}

// An empty key means no enciphering and no error: the text form hands back "text" itself, not even
// as Base64.
TEST(TamberEncryption, EmptyInputsAreReturnedUnchanged) {
    const Bytes data = B("abc");
    EXPECT_EQ(TamberEncryption::Encrypt(data, ""), data);
    EXPECT_EQ(TamberEncryption::Decrypt(data, ""), data);
    EXPECT_TRUE(TamberEncryption::Encrypt(Bytes{}, "key").empty());
    EXPECT_TRUE(TamberEncryption::Decrypt(Bytes{}, "key").empty());
    EXPECT_EQ(TamberEncryption::Encrypt(std::string_view("text"), ""), "text");
    EXPECT_EQ(TamberEncryption::Decrypt(std::string_view(""), "key"), "");
}

TEST(TamberEncryption, TextForms) {
    const std::string cipher = TamberEncryption::Encrypt(std::string_view("hello"), "abcde");
    // Base64 of the byte form.
    EXPECT_EQ(cipher, Base64::Encode(TamberEncryption::Encrypt(B("hello"), "abcde")));
    // The zero padding stays as trailing NUL characters.
    EXPECT_EQ(TamberEncryption::Decrypt(cipher, "abcde"), std::string("hello\0\0\0", 8));
    // The literal is split after \x9F because the following e would be read as another hex digit
    // of the escape.
    const std::string unicode = "gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80";
    const std::string back = TamberEncryption::Decrypt(TamberEncryption::Encrypt(unicode, "k"), "k");
    EXPECT_EQ(back.substr(0, unicode.size()), unicode);
    EXPECT_THROW(TamberEncryption::Decrypt(std::string_view("not base64!"), "k"), std::exception);
}

TEST(TamberEncryption, Packing) {
    EXPECT_EQ(TamberEncryption::ToLongs(B("\x01\x02\x03\x04\x05")),
              (std::vector<std::uint32_t>{0x04030201u, 0x00000005u}));
    // The explicit length of 8 is needed because the string would otherwise stop at the first NUL.
    EXPECT_EQ(TamberEncryption::ToBytes({0x04030201u, 0x05u}), B(std::string("\x01\x02\x03\x04\x05\0\0\0", 8)));
    EXPECT_TRUE(TamberEncryption::ToLongs(Bytes{}).empty());
}

TEST(Base64, RoundTripsAndRejectsMalformedText) {
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"Default1234", "RGVmYXVsdDEyMzQ="}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), B(plain));
    }
    // In turn: a length that is not a multiple of four, too much padding, a character outside the
    // alphabet, and padding at the front.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!", "=Zm9"}) EXPECT_THROW(Base64::Decode(bad), std::exception) << bad;
}

TEST(Hash, FipsVectors) {
    EXPECT_EQ(Hash::GetSHA256Hash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hash::GetSHA256Hash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes do not fit one 64-byte block together with the padding and length, so a
    // second block is hashed.
    EXPECT_EQ(Hash::GetSHA256Hash("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(Hash::GetSHA512Hash(""),
              "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
              "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");
    EXPECT_EQ(Hash::GetSHA512Hash("abc"),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    EXPECT_EQ(Hash::GetHash(EVP_sha256(), "abc"), Hash::GetSHA256Hash("abc"));
    EXPECT_THROW(Hash::GetHash(nullptr, "abc"), std::exception);
}

TEST(PCGRandom, MatchesTheReferenceStream) {
    // The reference PCG32 demo, seeded with (42, 54).
    PCGRandom random(42, 54);
    const std::vector<std::uint32_t> expected = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                                 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (std::uint32_t value : expected) EXPECT_EQ(random.NextUInt32(), value);
    // The increment must be odd for the generator to run through its full period.
    EXPECT_EQ(random.Increment() % 2, 1u);

    // The default stream, and the scaled forms over the same draws (3270867926, 1795671209, 1924641435, ...).
    PCGRandom first(42);
    EXPECT_EQ(first.NextUInt32(), 3270867926u);
    // Each draw acts as a share of the 32-bit range: 0.7616 of 10 gives 7; 0.4181 of 10 gives 4,
    // and -5 + 4 = -1; the third, 0.44812, comes back with four decimals.
    PCGRandom scaled(42);
    EXPECT_EQ(scaled.NextUInt(10), 7u);
    EXPECT_EQ(scaled.NextInt(-5, 5), -1);
    EXPECT_FLOAT_EQ(scaled.NextPercentage(), 0.4481f);
    EXPECT_EQ(scaled.NextInt(5, -5), 7);  // min above max: min plus a share of the distance
}

TEST(PCGRandom, SeedsAndRanges) {
    // The signed seed is widened with its sign, so -7 and 2^64 - 7 start from the same state.
    PCGRandom a(-7), b(static_cast<std::uint64_t>(-7LL), PCGRandom::SHIFTED_INCREMENT);
    EXPECT_EQ(a.State(), b.State());
    EXPECT_EQ(a.Increment(), 1442695040888963407ULL);
    PCGRandom c(123456789ULL, 99ULL), d(123456789ULL, 99ULL);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(c.NextUInt32(), d.NextUInt32());

    PCGRandom r(2024);
    for (int i = 0; i < 20000; ++i) {
        const float p = r.NextPercentage();
        ASSERT_GE(p, 0.0f);
        ASSERT_LE(p, 1.0f);
        const int n = r.NextInt(-5, 5);
        ASSERT_GE(n, -5);
        ASSERT_LE(n, 5);
        ASSERT_LE(r.NextUInt(10), 10u);
    }
    // The widest range does not overflow.
    for (int i = 0; i < 1000; ++i) (void)r.NextInt(INT32_MIN, INT32_MAX);
}

TEST(PCGRandom, DefaultIsPerThreadAndSeedsDiffer) {
    PCGRandom* main = &PCGRandom::Default();
    PCGRandom* other = nullptr;
    std::thread([&] { other = &PCGRandom::Default(); }).join();
    // Only the addresses are compared; other must not be dereferenced, since a per-thread object
    // ends with its thread.
    EXPECT_NE(main, other);
    EXPECT_EQ(main, &PCGRandom::Default());
    std::set<std::uint64_t> seeds;
    int highAllOnes = 0;
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t seed = PCGRandom::GuidBasedSeed();
        seeds.insert(seed);
        // Adds 1 when the high half is all ones, as a low half such as 0x80000000 widened to
        // 0xFFFFFFFF80000000 and merged in would make it.
        highAllOnes += (seed >> 32) == 0xFFFFFFFFu;
    }
    EXPECT_GT(seeds.size(), 60u);
    // The low half is not widened with its sign, which would wipe out the high half of every second seed.
    EXPECT_EQ(highAllOnes, 0);
}

TEST(TamberRandom, Glyphs) {
    const std::string text = TamberRandom::GetHash(200);
    ASSERT_EQ(text.size(), 200u);
    EXPECT_EQ(text.find_first_not_of(TamberRandom::HASH_GLYPHS), std::string::npos);
    EXPECT_EQ(TamberRandom::GetHash(32, 77), TamberRandom::GetHash(32, 77));
    EXPECT_NE(TamberRandom::GetHash(32, 77), TamberRandom::GetHash(32, 78));
    EXPECT_EQ(TamberRandom::GetHash(0), "");
}

TEST(Utf8, IllFormedBytesAndSurrogates) {
    const std::string fffd = "\xEF\xBF\xBD";
    // A valid start of a sequence is replaced as a whole, so E2 82 gives one U+FFFD. ED A0 and F4
    // 90 can start nothing valid, so each of their bytes is replaced separately.
    const std::vector<std::pair<std::string, std::string>> decoded = {
        {"a\xC3\xA9", "a\xC3\xA9"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"\xE2\x82", fffd},                          // a cut sequence is one replacement
        {"\xE2\x82x", fffd + "x"},
        {"\xC0\xAF", fffd + fffd},                   // overlong form
        {"\xED\xA0\x80", fffd + fffd + fffd},        // an encoded surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // beyond U+10FFFF
        {"\x80", fffd},
    };
    for (const auto& [bytes, text] : decoded) EXPECT_EQ(Utf8::Decode(bytes), text) << Hex(B(bytes));

    // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00.
    EXPECT_EQ(Utf8::ToUtf16("a\xF0\x9F\x98\x80"), std::u16string(u"a\xD83D\xDE00"));
    EXPECT_EQ(Utf8::FromUtf16(u"a\xD83D\xDE00"), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8::FromUtf16(u"\xD83Dx"), fffd + "x");  // a lone surrogate
    EXPECT_EQ(Utf8::FromUtf16(u"\xDE00"), fffd);
}
