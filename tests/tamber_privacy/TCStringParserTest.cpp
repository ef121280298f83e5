// The TC string reader: the fields of well-formed strings (with and without padding, with further segments) and
// texts that do not read, which must answer none without reading past the decoded bytes.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Privacy/TCStringParser.h"
#include "tests/tamber_privacy/PrivacyFixture.h"

namespace {

using Kovrin::Tamber::Privacy::TCStringParser;
using PrivacyTesting::MakeTCString;

// The TC string counts time in tenths of a second: 17,000,000,000 / 10 = 1,700,000,000 s after
// 1970, which is 2023-11-14 22:13:20 UTC. The value needs more than 32 bits, so the reader must
// not cut it short.
constexpr std::int64_t SeventeenBillion = 17'000'000'000;

// The two expectations are separate because the fields are read separately: a text can be long
// enough for the time and still end before the CMP id.
struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> updated;  // ISO text of the last-update time; none: does not read
    std::optional<std::int64_t> cmpId;
};
// GoogleTest finds this function through the namespace of Case and prints the name in failure
// messages.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string Padded(std::string text) {
    while (text.size() % 4 != 0) text += '=';
    return text;
}

class TCStringTable : public ::testing::TestWithParam<Case> {};

TEST_P(TCStringTable, ReadsTheFieldsOrNothing) {
    const Case& c = GetParam();
    const std::optional<Engine::DateTime> updated = TCStringParser::GetTCStringLastUpdateTime(c.text);
    // An assertion, not an expectation: past this point both optionals agree, so reading either
    // value below is valid.
    ASSERT_EQ(updated.has_value(), c.updated.has_value());
    if (updated) {
        EXPECT_EQ(updated->ToIsoString(), *c.updated);
    }
    EXPECT_EQ(TCStringParser::GetCMPId(c.text), c.cmpId);
}

const std::string Valid = MakeTCString(SeventeenBillion, 300);

// The third argument of MakeTCString is the length in bytes. 29 bytes give 39 characters, so the
// padded case ends in one "=" and the unpadded one in none. A 21-character text leaves one
// character after five blocks of four, and its six bits cannot make a byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, TCStringTable,
    ::testing::Values(
        Case{"valid", Valid, "2023-11-14T22:13:20.0000000Z", 300},
        Case{"further segments ignored", Valid + ".YAAAAAAAAAAA.QAA", "2023-11-14T22:13:20.0000000Z", 300},
        Case{"padded", Padded(MakeTCString(SeventeenBillion, 7, 29)), "2023-11-14T22:13:20.0000000Z", 7},
        Case{"unpadded", MakeTCString(SeventeenBillion, 7, 29), "2023-11-14T22:13:20.0000000Z", 7},
        // 11 bytes are 88 bits: the update time (bits 42-77) is there, the CMP id (78-89) is not.
        Case{"core segment ends inside the CMP id", MakeTCString(SeventeenBillion, 300, 11),
             "2023-11-14T22:13:20.0000000Z", std::nullopt},
        Case{"empty", "", std::nullopt, std::nullopt},
        Case{"only a dot", ".CPAAAAAAAAAA", std::nullopt, std::nullopt},
        Case{"ten-character core segment", "CPxyz12345", std::nullopt, std::nullopt},
        Case{"invalid characters", "CP!x" + Valid.substr(4), std::nullopt, std::nullopt},
        Case{"white space inside", Valid.substr(0, 8) + " " + Valid.substr(8), std::nullopt, std::nullopt},
        Case{"length one past a block", Valid.substr(0, 21), std::nullopt, std::nullopt},
        Case{"padding in the middle", Valid.substr(0, 6) + "==" + Valid.substr(8), std::nullopt, std::nullopt}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "only a dot"
        // becomes "only_a_dot". Two names that differ only in punctuation would collide.
        std::string name = info.param.name;
        for (char& ch : name) {
            // The cast matters because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(TCStringParserTest, DecodesBase64UrlAndReadsBitsMostSignificantFirst) {
    // "-_8" is "+/8" in the standard alphabet: 0xFB 0xFF.
    EXPECT_EQ(TCStringParser::Decode("-_8"), (std::vector<std::uint8_t>{0xFB, 0xFF}));
    EXPECT_EQ(TCStringParser::Decode("QQ"), (std::vector<std::uint8_t>{'A'}));
    // An empty text decodes to an empty list, which is different from none, the answer for text
    // that cannot be decoded.
    EXPECT_EQ(TCStringParser::Decode(""), std::vector<std::uint8_t>{});
    EXPECT_FALSE(TCStringParser::Decode("Q"));

    const std::vector<bool> bits = *TCStringParser::GetBitArray("gA");  // 0x80
    ASSERT_EQ(bits.size(), 8u);
    EXPECT_TRUE(bits[0]);
    EXPECT_FALSE(bits[7]);
    // Bits 1, 0, 1, 1 read from the left: 8 + 2 + 1 = 11.
    EXPECT_EQ(TCStringParser::BitArrayToLong({true, false, true, true}), 11);
    EXPECT_EQ(TCStringParser::BitArrayToLong({}), 0);

    EXPECT_EQ(TCStringParser::GetField("gA", 0, 1), 1);
    EXPECT_EQ(TCStringParser::GetField("gA", 0, 8), 128);
    EXPECT_FALSE(TCStringParser::GetField("gA", 1, 8));  // one bit past the end
    EXPECT_FALSE(TCStringParser::GetField("gA", -1, 2));
    EXPECT_FALSE(TCStringParser::GetField("gA", 0, 64));
}

// The overloads without a text argument read the string from PlayerPrefs, hence the privacy
// fixture for this test.
class DeviceTCStringTest : public PrivacyTesting::PrivacyTest {};

TEST_F(DeviceTCStringTest, TheDeviceFormsReadTheStoredString) {
    Engine::PlayerPrefs::SetString(PrivacyTesting::TCStringKey, Valid);
    EXPECT_EQ(TCStringParser::GetCMPId(), 300);
    EXPECT_EQ(TCStringParser::GetTCStringLastUpdateTime()->ToIsoString(), "2023-11-14T22:13:20.0000000Z");
    // The first six bits of a TC string hold its version, here 2.
    EXPECT_EQ(TCStringParser::GetField(0, 6), 2);
}

}  // namespace
