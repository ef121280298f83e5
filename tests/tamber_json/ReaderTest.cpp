#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Tamber/Json/TamberParser.h"
#include "tests/tamber_json/TestRecords.h"

// How gtest shows a parsed value in a failure message.
namespace Kovrin::Tamber::Tools {
void PrintTo(const JsonObject& o, std::ostream* os);
void PrintTo(const JsonObject& o, std::ostream* os) {
    *os << (o.IsNone() ? std::string("none")
                       : std::string(o.IsFloat() ? "float " : o.IsInteger() ? "integer " : "") + o.ToString());
}
}  // namespace Kovrin::Tamber::Tools

namespace JsonTest {
namespace {

JsonObject Arr(std::initializer_list<JsonObject> items) { return JsonObject(JsonArray(items)); }
JsonObject Obj(std::initializer_list<std::pair<std::string, JsonObject>> items) {
    JsonMap map;
    for (const auto& [k, v] : items) map.InsertOrAssign(k, v);
    return JsonObject(std::move(map));
}
const JsonObject None{};
constexpr std::int64_t I(std::int64_t v) { return v; }

struct ParseCase {
    std::string text;
    JsonObject expected;
    bool fails = false;
};

// An object of 20 members (past the reader's first gathering) whose names come again later, one spelled with an
// escape: each repeat replaces the value in its first place.
ParseCase LargeObjectWithRepeatedNames() {
    std::string text = "{";
    JsonMap expected;
    for (int i = 0; i < 20; ++i) {
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        expected.InsertOrAssign("k" + std::to_string(i), JsonObject(I(i)));
    }
    text += R"("k\u0031":100,"k19":119,"k2":102})";
    expected.InsertOrAssign("k1", JsonObject(I(100)));
    expected.InsertOrAssign("k19", JsonObject(I(119)));
    expected.InsertOrAssign("k2", JsonObject(I(102)));
    return {text, JsonObject(std::move(expected))};
}

TEST(TamberJsonReader, TokensValuesAndEndOfText) {
    const ParseCase cases[] = {
        {"", None},
        {"   ", None},
        {"null", None},
        {"Null", None},
        {"NULL", None},
        {R"({"a":1,"a":2})", Obj({{"a", I(2)}})},
        {R"({"b":1,"a":2,"b":3})", Obj({{"b", I(3)}, {"a", I(2)}})},
        {"[1 2]", Arr({I(1), I(2)})},
        {"[1,,2,]", Arr({I(1), I(2)})},
        {"[1,2]", Arr({I(1), I(2)})},
        {R"({"a":1}trailing [)", Obj({{"a", I(1)}})},
        {"[True,false,Null]", Arr({true, false, None})},
        {"TRUE", None},
        {R"({"x":NaN,"y":1})", Obj({{"x", None}, {"y", I(1)}})},
        {"[NaN,1]", None},
        {"1", I(1)},
        {"-1", I(-1)},
        {"9223372036854775807", I(9223372036854775807LL)},
        {"1.0", 1.0},
        {"1e3", 1000.0},
        {"-2.5E-3", -0.0025},
        {"-Infinity", I(0)},
        {"99999999999999999999", I(0)},
        {"5-", I(-5)},
        {"-", I(0)},
        {"1-2x", I(0)},
        {"1.2.3", 0.0},
        {"1e999", 0.0},
        {R"("\u00e9")", "\u00e9"},
        {R"("\u00E9")", "\u00e9"},
        {R"("a\qb")", "ab"},
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("unterminated)", "unterminated"},
        {"\"ends in a backslash\\", "ends in a backslash"},
        {R"("\ud83d\ude00")", "\U0001F600"},
        {R"("\ud83dx")", "\uFFFDx"},
        {R"("\ude00")", "\uFFFD"},
        {"\"raw\ttab\"", "raw\ttab"},
        {"\xc2\xa0[1]", Arr({I(1)})},  // no-break space is white space
        {"[1,2", None, true},
        {"[1,", None, true},
        {"{", None, true},
        {"[[1]", None, true},
        {"[1,2 ", None},
        {"[[1,2 ", None, true},
        {"{\"a\": ", None, true},
        {R"("\u12)", None, true},
        {R"("\uZZZZ")", None, true},
        {"[:]", None},
        {"[1,:,2]", None},
        // The ill-formed array reads as none; the object goes on reading "]," as a strange key and ends as none.
        {R"({"a":[:],"b":1})", None},
        {R"({"a":[:)", None, true},
        {R"({"a" 1})", None},
        {"[}]", Arr({None})},
        // Names with escapes are the same keys as their plain spellings; long texts with an escape past their start.
        {R"({"a":1,"\u0061":2,"b":3})", Obj({{"a", I(2)}, {"b", I(3)}})},
        {R"({"\u0062":1,"a":2,"b":3})", Obj({{"b", I(3)}, {"a", I(2)}})},
        {R"("abcdefghijklmnopqrstuvwxyz\"end")", "abcdefghijklmnopqrstuvwxyz\"end"},
        {R"({"abcdefghijklmnopqrstuvwxyz\u0041":1,"abcdefghijklmnopqrstuvwxyzA":2})",
         Obj({{"abcdefghijklmnopqrstuvwxyzA", I(2)}})},
        LargeObjectWithRepeatedNames(),
    };
    for (const ParseCase& c : cases) {
        if (c.fails) {
            EXPECT_THROW(TamberJson::Deserialize(c.text), Engine::FormatException) << c.text;
        } else {
            EXPECT_EQ(TamberJson::Deserialize(c.text), c.expected) << c.text;
        }
    }
}

// Decimal texts of the writer's form read, in the tree and straight into a double, as the correctly rounded value the
// general reader gives, to the bit (the sign of zero too): short and long mantissas, mantissas on either side of what a
// double holds exactly, many fraction digits, and a spread of generated ones.
TEST(TamberJsonReader, DecimalsReadToTheBitAsTheGeneralReader) {
    std::vector<std::string> texts = {"0.1", "0.3", "-0.0", "0.0", "123456789012345.6", "1.7976931348623157",
                                      "9007199254740992.0", "9007199254740993.0", "900719925474099.3",
                                      "0.000000000000000000001", "0.0000000000000000000001", "123456789.0123456789",
                                      "999999999999999999.9", "4.35", "-10.25", "1.00000000000000011102230246251565"};
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::string digits = std::to_string(next() % 10000000000000000000u);
        const std::size_t point = 1 + next() % digits.size();
        std::string text = (next() % 2 ? "-" : "") + digits.substr(0, point) + "." +
                           (point < digits.size() ? digits.substr(point) : std::string("0"));
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const JsonObject tree = TamberJson::Deserialize(text);
        ASSERT_TRUE(tree.IsFloat()) << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(tree.DoubleValue()), std::bit_cast<std::uint64_t>(expected)) << text;
        const double typed = TamberJson::Deserialize<double>(text);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(typed), std::bit_cast<std::uint64_t>(expected)) << text;
    }
}

TEST(TamberJsonReader, DepthLimit) {
    auto nested = [](int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); };
    EXPECT_TRUE(TamberJson::Deserialize(nested(SafeParser::MaxDepth)).IsArray());
    EXPECT_THROW(TamberJson::Deserialize(nested(SafeParser::MaxDepth + 1)), Engine::FormatException);
    EXPECT_THROW(TamberJson::Deserialize(std::string(100000, '[')), Engine::FormatException);
    EXPECT_THROW(TamberJson::Deserialize(std::string(100000, '{')), Engine::FormatException);
}

// The large containers of a text read again on the same thread are made at their size at once, not grown step by
// step; smaller or larger ones at that depth in other texts still read whole.
TEST(TamberJsonReader, LargeContainersOfATextReadAgainAreMadeAtTheirSize) {
    auto text = [](int elements) {
        std::string out = R"({"a":[)";
        for (int i = 0; i < elements; ++i) out += std::to_string(i) + ",";
        return out + "]}";
    };
    auto elements = [](const JsonObject& tree) -> const JsonArray& {
        return tree.DictValue().find("a")->second.ArrayValue();
    };
    const JsonObject first = TamberJson::Deserialize(text(301));
    const JsonObject again = TamberJson::Deserialize(text(301));
    EXPECT_EQ(again, first);
    EXPECT_EQ(elements(again).size(), 301u);
    EXPECT_EQ(elements(again).capacity(), 301u);
    EXPECT_EQ(elements(TamberJson::Deserialize(text(20))).size(), 20u);
    EXPECT_EQ(elements(TamberJson::Deserialize(text(5000))).size(), 5000u);
}

// Members whose names share the reader's quick mark (same length and last byte) or repeat, in objects below and above
// the size at which a map indexes its names: each name keeps its first place and its last value.
TEST(TamberJsonReader, NamesThatShareAMarkOrRepeatKeepTheirFirstPlaceAndLastValue) {
    const std::vector<std::vector<std::string>> objects = {
        {"ab", "bb", "ab"},
        {"a", "b", "c", "a"},
        {"x", "xx", "x\\u0078", "xx"},
        {"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9", "j9", "k1", "j9", "k10", "k1"},
    };
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) many.push_back("name" + std::to_string(i % 25) + (i % 3 == 0 ? "x" : ""));
    for (int i = 0; i < 10; ++i) many.push_back("n" + std::string(1, static_cast<char>('a' + i)) + "1");
    std::vector<std::vector<std::string>> all = objects;
    all.push_back(many);
    for (const auto& names : all) {
        std::string text = "{";
        JsonMap expected;
        for (std::size_t i = 0; i < names.size(); ++i) {
            text += (i ? "," : "") + ("\"" + names[i] + "\":" + std::to_string(i));
            std::string plain = names[i];
            if (const auto escape = plain.find("\\u0078"); escape != std::string::npos) plain.replace(escape, 6, "x");
            expected.InsertOrAssign(plain, JsonObject(static_cast<std::int64_t>(i)));
        }
        text += "}";
        EXPECT_EQ(TamberJson::Deserialize(text), JsonObject(expected)) << text;
    }
}

// The end of a name or text and its first escape are found in whole blocks of bytes: they are read right wherever they
// stand in a block and however close to the end of the text, into the tree and into typed values.
TEST(TamberJsonReader, StringsEndAndEscapeWhereverTheyStandInTheText) {
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string run(length, 'a');
        const std::string name = "{\"" + run + "\":1}";
        EXPECT_EQ(TamberJson::Deserialize(name), Obj({{run, I(1)}})) << name;
        const auto map = TamberJson::Deserialize<OrderedMap<std::string, int>>(name);
        ASSERT_EQ(map.size(), 1u) << name;
        EXPECT_EQ(map.begin()->first, run);
        for (const std::string& after : {std::string(), std::string(" "), std::string(17, ' ')}) {
            const std::string last = "\"" + run + "\"" + after;
            EXPECT_EQ(TamberJson::Deserialize(last), JsonObject(run)) << last;
            EXPECT_EQ(TamberJson::Deserialize<std::string>(last), run) << last;
        }
        const std::string escaped = "[\"" + run + "\\n\\\"bc\"]";
        EXPECT_EQ(TamberJson::Deserialize(escaped), Arr({run + "\n\"bc"})) << escaped;
        EXPECT_EQ(TamberJson::Deserialize<std::vector<std::string>>(escaped), std::vector<std::string>{run + "\n\"bc"});
    }
}

TEST(TamberJsonReader, ViewsNeverFail) {
    struct Case {
        JsonObject value;
        bool b;
        int i;
        std::int64_t l;
        double d;
        std::optional<std::string> s;
    };
    const Case cases[] = {
        {None, false, 0, 0, 0, std::nullopt},
        {true, true, 1, 1, 1, "True"},
        {I(1), true, 1, 1, 1, "1"},
        {I(2), false, 2, 2, 2, "2"},
        {I(4294967297LL), false, 1, 4294967297LL, 4294967297.0, "4294967297"},
        {1.0, true, 1, 1, 1, "1"},
        {-2.7, false, -2, -2, -2.7, "-2.7"},
        {1e30, false, 2147483647, 9223372036854775807LL, 1e30, "1E+30"},
        {"on", true, 0, 0, 0, "on"},
        {"true", true, 0, 0, 0, "true"},
        {"TRUE", false, 0, 0, 0, "TRUE"},
        {" -12 ", false, -12, -12, -12, " -12 "},
        {"(1,234.5)", false, 0, 0, -1234.5, "(1,234.5)"},
        {"3-", false, 0, 0, -3, "3-"},
        {"abc", false, 0, 0, 0, "abc"},
        {Arr({I(1), true}), false, 0, 0, 0, "[1,True]"},
        {Obj({{"a", 0.5}}), false, 0, 0, 0, R"({"a":0.5})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        EXPECT_EQ(c.value.BoolValue(), c.b);
        EXPECT_EQ(c.value.IntValue(), c.i);
        EXPECT_EQ(c.value.LongValue(), c.l);
        EXPECT_DOUBLE_EQ(c.value.DoubleValue(), c.d);
        EXPECT_FLOAT_EQ(c.value.FloatValue(), static_cast<float>(c.d));
        EXPECT_EQ(c.value.StringValue(), c.s);
    }
    EXPECT_TRUE(JsonObject(I(1)).ArrayValue().empty());
    EXPECT_TRUE(JsonObject("x").DictValue().empty());
    EXPECT_EQ(JsonObject(std::numeric_limits<double>::quiet_NaN()).IntValue(), 0);
    // An integer goes to 32 bits in one rounding (through a double it would land on 2^60).
    const std::int64_t nearHalfway = (std::int64_t{1} << 60) + (std::int64_t{1} << 36) + 1;
    EXPECT_EQ(JsonObject(nearHalfway).FloatValue(), static_cast<float>(nearHalfway));
}

TEST(TamberJsonReader, CopiesShareContainers) {
    JsonObject a = TamberJson::Deserialize(R"({"k":[1]})");
    JsonObject b = a;
    a.MapPointer()->InsertOrAssign("n", JsonObject(I(2)));
    EXPECT_EQ(b.DictValue().size(), 2u);
    EXPECT_EQ(TamberJson::Serialize(b), R"({"k":[1],"n":2})");
}

// Texts up to the length a value holds in itself and past it (and past the block cache's largest block): each reads,
// copies, compares and writes back the same, and a copy keeps its text after the value it came from has ended.
TEST(TamberJsonReader, TextsOfEveryLengthKeepTheirBytesInCopies) {
    const std::string lengths[] = {"",
                                   "a",
                                   std::string(JsonObject::ShortText - 1, 'b'),
                                   std::string(JsonObject::ShortText, 'c'),
                                   std::string(JsonObject::ShortText + 1, 'd'),
                                   std::string("nul\0in the middle", 17),
                                   std::string(300, 'e'),
                                   std::string(5000, 'f') + "\xC3\xA9"};
    for (const std::string& text : lengths) {
        SCOPED_TRACE(text.size());
        const std::string json = TamberJson::Serialize(JsonObject(text));
        JsonObject copy;
        {
            const JsonObject read = TamberJson::Deserialize(json);
            ASSERT_TRUE(read.IsString());
            EXPECT_EQ(read.TextIf(), std::optional<std::string_view>(text));
            EXPECT_EQ(read, JsonObject(text));
            copy = read;
        }
        EXPECT_EQ(copy.StringValue(), text);
        EXPECT_EQ(TamberJson::Serialize(copy), json);
        EXPECT_NE(copy, JsonObject(text + "x"));
        JsonObject moved = std::move(copy);
        EXPECT_TRUE(copy.IsNone());  // NOLINT(bugprone-use-after-move): a moved-from value holds none
        EXPECT_EQ(moved.TextIf(), std::optional<std::string_view>(text));
    }
}

// A value made from a shared pointer shares that container: changes made through either side are seen on the other,
// and a pointer taken from a parsed tree keeps its container after every value holding it has ended.
TEST(TamberJsonReader, ContainerPointersShareWithTheirValues) {
    auto map = std::make_shared<JsonMap>();
    const JsonObject fromPointer(map);
    map->InsertOrAssign("a", JsonObject(I(1)));
    EXPECT_EQ(TamberJson::Serialize(fromPointer), R"({"a":1})");
    EXPECT_EQ(fromPointer.MapPointer(), map);
    fromPointer.MapPointer()->InsertOrAssign("b", JsonObject("two"));
    EXPECT_EQ(map->size(), 2u);

    std::shared_ptr<JsonArray> list;
    std::shared_ptr<JsonMap> inner;
    {
        const JsonObject tree = TamberJson::Deserialize(R"({"list":[1,"a long text that is held apart",{"k":true}]})");
        list = tree.DictValue().find("list")->second.ArrayPointer();
        inner = (*list)[2].MapPointer();
        EXPECT_EQ(list.get(), &tree.DictValue().find("list")->second.ArrayValue());
        EXPECT_FALSE(JsonObject(I(3)).MapPointer());
        EXPECT_FALSE(JsonObject(std::shared_ptr<JsonArray>()).IsArray());
    }
    list->push_back(JsonObject(I(4)));
    EXPECT_EQ(TamberJson::Serialize(JsonObject(list)), R"([1,"a long text that is held apart",{"k":True},4])");
    EXPECT_EQ(TamberJson::Serialize(JsonObject(inner)), R"({"k":True})");
}

TEST(TamberJsonReader, CompareVersions) {
    struct Case {
        const char* a;
        const char* b;
        int expected;  // exact, or the sign when `signOnly`
        bool signOnly = false;
    };
    const Case cases[] = {
        {"1.10", "1.9", 1},         {"1.0", "1", 0},         {"2.0.0", "10.0", -8},
        {"", "1", 0},               {"  ", "1", 0},          {"1.2", "1.2beta", 1},
        {"1.2beta", "1.2", -1},     {"1.2beta", "1.2rc", -1, true}, {"1.2b3", "1.2b10", -7},
        {"1.0-beta2", "1.0-beta10", -8}, {"1.01.5", "1.1.3", 0}, {"1..2", "1.2", 0},
        {"1.2.3", "1.2.3", 0},      {"rc2", "rc1", 1},       {"1.99999999999", "1.0", 0},
        {"1.Beta", "1.beta", 0},
    };
    for (const Case& c : cases) {
        int got = TamberParser::CompareVersions(c.a, c.b);
        if (c.signOnly) {
            EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.a << " / " << c.b;
        } else {
            EXPECT_EQ(got, c.expected) << c.a << " / " << c.b;
        }
    }
}

}  // namespace
}  // namespace JsonTest
