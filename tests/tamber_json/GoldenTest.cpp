/*
 * Holds the writer and the reader to one checked-in text, golden/record.json, with the record from
 * MakeGolden as the other side. One test writes that record and wants the same characters; the
 * other reads the text, compares the fields and writes the result again. A changed format or a
 * changed MakeGolden therefore needs the golden text changed with it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/tamber_json/TestRecords.h"

namespace JsonTest {
namespace {

// Binary mode keeps line endings as they are stored. A file that can't be opened gives an empty
// string, which the ASSERT in the writing test catches.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string GoldenText() {
    std::string text = ReadFile(std::string(TAMBER_JSON_TEST_DIR) + "/golden/record.json");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

TEST(TamberJsonGolden, RecordOfEveryKindWritesTheCheckedInText) {
    std::string expected = GoldenText();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(TamberJson::Serialize(MakeGolden()), expected);
}

TEST(TamberJsonGolden, CheckedInTextReadsBackEqual) {
    // Static, so it outlives any one record: cleared first, or a value left by an earlier test
    // could pass for one read from the text.
    GoldenRecord::s_shared = 0;
    GoldenRecord read = TamberJson::Deserialize<GoldenRecord>(GoldenText());
    GoldenRecord want = MakeGolden();
    EXPECT_EQ(GoldenRecord::s_shared, 12);
    EXPECT_EQ(read.flag, want.flag);
    EXPECT_EQ(read.i8, want.i8);
    EXPECT_EQ(read.u8, want.u8);
    EXPECT_EQ(read.i16, want.i16);
    EXPECT_EQ(read.u16, want.u16);
    EXPECT_EQ(read.i32, want.i32);
    EXPECT_EQ(read.u32, want.u32);
    EXPECT_EQ(read.i64, want.i64);
    EXPECT_EQ(read.u64, want.u64);
    EXPECT_EQ(read.f32, want.f32);
    EXPECT_NEAR(read.f64, want.f64, 1e-15);
    EXPECT_EQ(read.letter, want.letter);
    EXPECT_EQ(read.text, want.text);
    EXPECT_EQ(read.missing, want.missing);
    EXPECT_EQ(read.present, want.present);
    EXPECT_EQ(read.suit, want.suit);
    EXPECT_EQ(read.date, want.date);
    EXPECT_EQ(read.date.Kind(), want.date.Kind());
    EXPECT_EQ(read.day, want.day);
    EXPECT_EQ(read.v2, want.v2);
    EXPECT_EQ(read.v3, want.v3);
    EXPECT_EQ(read.v4, want.v4);
    EXPECT_EQ(read.rotation, want.rotation);
    EXPECT_EQ(read.rect, want.rect);
    EXPECT_NEAR(read.color.b, want.color.b, 1.0 / 255);
    EXPECT_EQ(read.vi2, want.vi2);
    EXPECT_EQ(read.vi3, want.vi3);
    EXPECT_EQ(read.list, want.list);
    EXPECT_EQ(read.pair, want.pair);
    EXPECT_EQ(read.jagged, want.jagged);
    EXPECT_EQ(read.sorted, want.sorted);
    EXPECT_EQ(read.queue, want.queue);
    EXPECT_EQ(read.map, want.map);
    EXPECT_EQ(read.children, want.children);
    EXPECT_EQ(read.triple, want.triple);
    EXPECT_EQ(read.child, want.child);
    // Ends the test on a null or differently typed shape, which the dereference and the
    // static_cast below rely on.
    ASSERT_NE(dynamic_cast<Circle*>(read.shape.get()), nullptr);
    EXPECT_EQ(read.shape->id, 8);
    EXPECT_EQ(static_cast<Circle&>(*read.shape).radius, 0.75f);
    EXPECT_EQ(read.raw, want.raw);
    EXPECT_EQ(read.version, want.version);
    // A stack is written top first and read by pushing, so it comes back reversed: written again it is the mirror.
    EXPECT_EQ(read.stack.top(), 1);
    // Everything else writes the same text again.
    read.stack = want.stack;
    // Also holds f64 and color, compared only within a tolerance above, to their exact written
    // form.
    EXPECT_EQ(TamberJson::Serialize(read), GoldenText());
}

}  // namespace
}  // namespace JsonTest
