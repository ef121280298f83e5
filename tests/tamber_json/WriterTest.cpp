/*
 * Checks the exact text that TamberJson produces, mostly by comparing Serialize results with
 * literal strings. Values run from single numbers and strings up to polymorphic records, and some
 * tests read the text back to show that it survives a round trip. Error cases check the exception
 * type or its full message. The last tests cover writes that nest or fail, and the Prettify and
 * Uglify layout functions. The records come from TestRecords.h, whose initialisers supply many of
 * the expected values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "tests/tamber_json/TestRecords.h"

namespace JsonTest {
namespace {

TEST(TamberJsonWriter, RecordMembersUseAliasesAndCapitalisedBooleans) {
    EXPECT_EQ(TamberJson::Serialize(Counter{}), R"({"p":True,"c":3})");
    Counter off;
    off._playing = false;
    EXPECT_EQ(TamberJson::Serialize(off), R"({"p":False,"c":3})");
}

TEST(TamberJsonWriter, StringEscapesPerUtf16Unit) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Non-ASCII text is escaped by UTF-16 unit, so U+1F600 becomes two escapes: less 0x10000 it is
    // 0xF600, whose upper ten bits 0x3D give d83d and lower ten bits 0x200 give de00. The explicit
    // length 2 keeps the embedded NUL, which would otherwise end the string. In the ill-formed
    // cases, e2 82 is a valid start of a longer sequence and counts as one part, while c0, ed
    // before a0, and f4 before 90 can start nothing, so each byte is replaced separately.
    const Case cases[] = {
        {"a\nb\"c\u00e9", R"("a\nb\"c\u00e9")"},
        {"\U0001F600", R"("\ud83d\ude00")"},
        {"/~", R"("/~")"},
        {"\x7f", R"("\u007f")"},
        {"\\\b\f\r\t", R"("\\\b\f\r\t")"},
        {std::string("\x01\0", 2), R"("\u0001\u0000")"},
        // Not UTF-8: one replacement character for each maximal ill-formed part, as the runtime's decoder reads it.
        {"\xff", R"("\ufffd")"},
        {"\xe2\x82x", R"("\ufffdx")"},
        {"\xc0\xaf", R"("\ufffd\ufffd")"},
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
        {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
        {"", R"("")"},
    };
    for (const Case& c : cases) EXPECT_EQ(TamberJson::Serialize(c.text), c.expected) << c.expected;
    EXPECT_EQ(TamberJson::Serialize("literal"), R"("literal")");
    // The cast keeps this a null text pointer; a bare nullptr has its own type and is checked in
    // another test.
    EXPECT_EQ(TamberJson::Serialize(static_cast<const char*>(nullptr)), "null");
}

TEST(TamberJsonWriter, FloatsInGeneralForm) {
    struct Case {
        double value;
        bool single;
        const char* expected;
    };
    // Floats keep 7 significant digits and doubles 15. So 12345678 rounds to 1.234568E+07 while
    // 1234567 stays plain, and 1e15, which needs 16 digits, turns to exponent form while
    // 123456789012345 does not. On the small side the switch lies between 0.0001 and 0.00001.
    // Negative zero keeps its sign.
    const Case cases[] = {
        {0.1, true, "0.1"},          {100000000.0, true, "1E+08"}, {0.00001, true, "1E-05"},
        {0.0001, true, "0.0001"},    {1234567.0, true, "1234567"}, {12345678.0, true, "1.234568E+07"},
        {0.5, true, "0.5"},          {0.1, false, "0.1"},          {1.0 / 3.0, false, "0.333333333333333"},
        {-2.5, false, "-2.5"},       {1e15, false, "1E+15"},       {123456789012345.0, false, "123456789012345"},
        {1e-300, false, "1E-300"},   {-0.0, false, "-0"},
    };
    for (const Case& c : cases) {
        // The cast selects the float form; without it every row would be written with double
        // precision.
        std::string text = c.single ? TamberJson::Serialize(static_cast<float>(c.value)) : TamberJson::Serialize(c.value);
        EXPECT_EQ(text, c.expected) << c.value;
    }
    EXPECT_EQ(TamberJson::Serialize(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(TamberJson::Serialize(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(TamberJson::Serialize(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(TamberJsonWriter, NaNMemberIsWrittenAndReadsBackAsZero) {
    Kinds k;
    k.ratio = std::numeric_limits<float>::quiet_NaN();
    std::string text = TamberJson::Serialize(k);
    // The comma in the searched text shows that NaN is written bare, without quotes, and that
    // another member follows it.
    EXPECT_NE(text.find("\"ratio\":NaN,"), std::string::npos) << text;
    Kinds back = TamberJson::Deserialize<Kinds>(text);
    EXPECT_EQ(back.ratio, 0.0f);
    EXPECT_EQ(back.number, 7);  // the members after it still read
}

TEST(TamberJsonWriter, PrimitivesEnumsAndIntegers) {
    EXPECT_EQ(TamberJson::Serialize(Suit::Clubs), "4");
    // The lowest 64-bit value is built by subtraction because 9223372036854775808 alone does not
    // fit a signed long long, and the minus sign is applied only after the literal.
    EXPECT_EQ(TamberJson::Serialize(std::int64_t{-9223372036854775807LL - 1}), "-9223372036854775808");
    EXPECT_EQ(TamberJson::Serialize(std::uint64_t{18446744073709551615ULL}), "18446744073709551615");
    EXPECT_EQ(TamberJson::Serialize(nullptr), "null");
    EXPECT_EQ(TamberJson::Serialize(std::optional<int>{}), "null");
    EXPECT_THROW(TamberJson::Serialize(Small::A), Engine::InvalidCastException);
}

TEST(TamberJsonWriter, IgnoreIfDefaultValue) {
    Defaults d;  // count at INT32_MIN, name none, flag false: all left out
    EXPECT_EQ(TamberJson::Serialize(d), "{}");
    d.count = 0;
    d.name = "";
    d.flag = true;
    EXPECT_EQ(TamberJson::Serialize(d), R"({"n":0,"name":"","flag":True})");
}

TEST(TamberJsonWriter, TypeMemberOnlyWhereTheClassDiffersFromThePlace) {
    Canvas canvas;
    canvas.main = std::make_shared<Circle>();
    EXPECT_EQ(TamberJson::Serialize(canvas),
              R"({"main":{"__type":{"n":"JsonTest.Circle"},"r":2.5,"id":1},"shapes":[],"raw":null})");

    // With the same class as the declared one, the type member disappears. secret and s_baseShared
    // now appear, since they are the written class's own members and not those of a base.
    canvas.main = std::make_shared<Shape>();
    EXPECT_EQ(TamberJson::Serialize(canvas), R"({"main":{"id":1,"secret":9,"s_baseShared":5},"shapes":[],"raw":null})");

    // At the top level the run-time class is written without a type member.
    std::shared_ptr<Shape> top = std::make_shared<Circle>();
    EXPECT_EQ(TamberJson::Serialize(top), R"({"r":2.5,"id":1})");

    canvas.main = nullptr;
    // The type member is decided per element, so the plain Shape between two circles carries none.
    canvas.shapes = {std::make_shared<Circle>(), std::make_shared<Shape>(), std::make_shared<Circle>()};
    EXPECT_EQ(TamberJson::Serialize(canvas),
              R"({"main":null,"shapes":[{"__type":{"n":"JsonTest.Circle"},"r":2.5,"id":1},)"
              R"({"id":1,"secret":9,"s_baseShared":5},{"__type":{"n":"JsonTest.Circle"},"r":2.5,"id":1}],"raw":null})");
}

TEST(TamberJsonWriter, MapsNeedTextKeys) {
    try {
        // A map with integer keys compiles, so the key rule shows up only as an exception at run
        // time.
        TamberJson::Serialize(std::map<int, int>{{1, 2}});
        // FAIL returns from the test, so if nothing is thrown the checks after the try block do
        // not run.
        FAIL() << "no error";
    } catch (const Engine::Exception& e) {
        EXPECT_STREQ(e.what(), "Only dictionaries with string keys are supported.");
    }
    OrderedMap<std::string, std::vector<int>> lists{{"b", {1, 2}}, {"a", {}}};
    EXPECT_EQ(TamberJson::Serialize(lists), R"({"b":[1,2],"a":[]})");
}

TEST(TamberJsonWriter, DuplicateKeysFail) {
    try {
        TamberJson::Serialize(Clash{});
        FAIL() << "no error";
    } catch (const Engine::Exception& e) {
        // TestRecords.cpp registers no name for Clash, so the expected text asks TypeOf for it.
        // TypedChild is registered there, which lets its message below be a literal.
        EXPECT_EQ(std::string(e.what()), "Field name already in use: " + Engine::TypeOf<Clash>().FullName() + "/first");
    }
    // A member keyed "__type" clashes only when the record carries a type member.
    EXPECT_EQ(TamberJson::Serialize(Typed{}), R"({"__type":1})");
    TypedHolder holder;
    holder.value = std::make_shared<TypedChild>();
    try {
        TamberJson::Serialize(holder);
        FAIL() << "no error";
    } catch (const Engine::Exception& e) {
        EXPECT_STREQ(e.what(), "Field name already in use: JsonTest.TypedChild/__type");
    }
}

TEST(TamberJsonWriter, DatesAndColours) {
    Dated d;
    // 31 January 2024 lies 738915 days after 1 January of year 1; times 864000000000 ticks of 100
    // ns per day, that is 638422560000000000.
    d.packed = Engine::DateTime(2024, 1, 31);
    d.day = Engine::DateTime(2024, 1, 31);
    d.bare = Engine::DateTime(2024, 1, 31);
    EXPECT_EQ(TamberJson::Serialize(d),
              R"({"packed":"638422560000000000","day":"20240131","bare":"638422560000000000","maybe":null})");
    // A nullable date is written in its pattern and reads back, also into a member that already holds a date.
    d.maybe = Engine::DateTime(2024, 2, 29);
    std::string text = TamberJson::Serialize(d);
    EXPECT_NE(text.find(R"("maybe":"20240229")"), std::string::npos) << text;
    EXPECT_EQ(TamberJson::Deserialize<Dated>(text).maybe, Engine::DateTime(2024, 2, 29));
    Dated existing;
    existing.maybe = Engine::DateTime(2000, 1, 1);
    EXPECT_EQ(TamberJson::PartialFill(existing, text).maybe, Engine::DateTime(2024, 2, 29));

    // Channels are written as two hex digits in the order red, green, blue, alpha. In the second
    // case 0.5 becomes 127.5 and rounds to 128, or 80, while 2.0 and -1.0 are clamped to FF and
    // 00.
    EXPECT_EQ(TamberJson::Serialize(Engine::Color{1, 0, 0, 1}), R"("#FF0000FF")");
    EXPECT_EQ(TamberJson::Serialize(Engine::Color{0.5f, 2.0f, -1.0f, 0}), R"("#80FF0000")");
}

TEST(TamberJsonWriter, DatePatternsRoundTrip) {
    const Engine::DateTime date(2024, 3, 5, 14, 7, 9, 250);
    struct Case {
        const char* pattern;
        const char* text;
    };
    // Single letters write without padding, so 14:07 under h:m is 2:7, and tt adds the PM that a
    // 12-hour form needs to be read back. Text in single quotes is copied literally, which keeps
    // the letters of 'at' from being taken as pattern letters.
    const Case cases[] = {
        {"yyyyMMdd", "20240305"},
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 14:07:09"},
        {"MM/dd/yyyy HH:mm:ss.fff", "03/05/2024 14:07:09.250"},
        {"d MMM yy h:m tt", "5 Mar 24 2:7 PM"},
        {"dddd, MMMM d yyyy 'at' HH", "Tuesday, March 5 2024 at 14"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonFormat::FormatDate(date, c.pattern), c.text) << c.pattern;
        Engine::DateTime back;
        ASSERT_TRUE(JsonFormat::ParseDateExact(c.text, c.pattern, back)) << c.pattern;
        // The text is compared, not the date, because most patterns drop part of it: yyyyMMdd
        // loses the time of day, so back differs from date.
        EXPECT_EQ(JsonFormat::FormatDate(back, c.pattern), c.text) << c.pattern;
    }
    Engine::DateTime ignored;
    // These must fail rather than yield a nearby date: one digit too few, a character left over,
    // month 13, and a weekday that contradicts the date, since 5 March 2024 is a Tuesday.
    EXPECT_FALSE(JsonFormat::ParseDateExact("2024035", "yyyyMMdd", ignored));
    EXPECT_FALSE(JsonFormat::ParseDateExact("20240305x", "yyyyMMdd", ignored));
    EXPECT_FALSE(JsonFormat::ParseDateExact("20241305", "yyyyMMdd", ignored));
    EXPECT_FALSE(JsonFormat::ParseDateExact("Monday 20240305", "dddd yyyyMMdd", ignored));
}

TEST(TamberJsonWriter, SequencesVectorsAndTuples) {
    std::stack<int> stack;
    for (int i : {1, 2, 3}) stack.push(i);
    // A stack is written from the top, the reverse of the push order, whereas the queue below
    // keeps its order.
    EXPECT_EQ(TamberJson::Serialize(stack), "[3,2,1]");
    std::queue<int> queue;
    for (int i : {1, 2, 3}) queue.push(i);
    EXPECT_EQ(TamberJson::Serialize(queue), "[1,2,3]");
    EXPECT_EQ(TamberJson::Serialize(std::set<int>{3, 1, 2}), "[1,2,3]");
    EXPECT_EQ(TamberJson::Serialize(std::make_tuple(1, std::string("a"), true)), R"([1,"a",True])");
    EXPECT_EQ(TamberJson::Serialize(Engine::Vector3{1, 0.5f, -2}), "[1,0.5,-2]");
    EXPECT_EQ(TamberJson::Serialize(Engine::Rect{1, 2, 3, 4}), "[1,2,3,4]");
    EXPECT_EQ(TamberJson::Serialize(Engine::Vector2Int{-1, 2}), "[-1,2]");
    EXPECT_EQ(TamberJson::Serialize(std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}}), "[[1,2,3],[4,5,6]]");
}

TEST(TamberJsonWriter, MemberSelectionByMask) {
    Circle c;
    // Own fields, then the base's non-private instance fields: the base's private and class-wide fields are left out.
    EXPECT_EQ(TamberJson::Serialize(c), R"({"r":2.5,"id":1})");
    // A member needs both its kind, Instance or Static, and its access, Public or NonPublic, in
    // the mask. These three masks therefore pick one member of Shape each.
    EXPECT_EQ(TamberJson::Serialize(Shape{}, BindingFlags::Instance | BindingFlags::Public), R"({"id":1})");
    EXPECT_EQ(TamberJson::Serialize(Shape{}, BindingFlags::Static | BindingFlags::Public), R"({"s_baseShared":5})");
    EXPECT_EQ(TamberJson::Serialize(Shape{}, BindingFlags::Instance | BindingFlags::NonPublic), R"({"secret":9})");
}

TEST(TamberJsonWriter, CharactersAreOneCharacterStringsThatReadBack) {
    Kinds k;
    // This character takes two bytes in UTF-8 but one UTF-16 unit, so it fits a single char16_t
    // and needs one escape.
    k.letter = u'\u00e9';
    std::string text = TamberJson::Serialize(k);
    EXPECT_NE(text.find(R"("letter":"\u00e9")"), std::string::npos) << text;
    EXPECT_EQ(TamberJson::Deserialize<Kinds>(text).letter, u'\u00e9');
    EXPECT_EQ(TamberJson::Serialize('x'), R"("x")");
    EXPECT_EQ(TamberJson::Deserialize<char>(R"("x")"), 'x');
}

TEST(TamberJsonWriter, CyclicGraphFailsInsteadOfOverflowingTheStack) {
    auto node = std::make_shared<Node>();
    node->next = node;
    EXPECT_THROW(TamberJson::Serialize(node), Engine::InvalidOperationException);
    node->next = nullptr;  // break the cycle for the leak checker
}

// A value written as the text of its ToString(), which itself writes JSON while the outer write is under way.
struct WrittenInside {
    std::string inner;
    std::string ToString() const { return TamberJson::Serialize(std::vector<std::string>{inner, inner}); }
};

// A write made during another, texts far longer than the room a write starts with or the buffer a thread keeps, and
// a write after one that failed half-way: each gives exactly its own bytes.
TEST(TamberJsonWriter, NestedLongAndFailedWritesKeepTheirBytes) {
    const std::string longText(300000, 'x');
    const std::string innerText = "[\"" + longText + "\",\"" + longText + "\"]";
    std::string expected = "[\"";
    // Quotes are the only characters in the inner text that need escaping, as it holds just
    // brackets, commas, quotes and x. Its 600007 characters contain four quotes, so they grow to
    // 600011 in the outer string.
    for (char c : innerText) expected += c == '"' ? std::string("\\\"") : std::string(1, c);
    expected += "\",\"short\"]";
    std::tuple<WrittenInside, std::string> value{WrittenInside{longText}, "short"};
    EXPECT_EQ(TamberJson::Serialize(value), expected);
    // The same write again shows that nothing left from the first one, text or length, leaks into
    // the next result.
    EXPECT_EQ(TamberJson::Serialize(value), expected);

    auto node = std::make_shared<Node>();
    node->next = node;
    EXPECT_THROW(TamberJson::Serialize(node), Engine::InvalidOperationException);
    node->next = nullptr;
    // The failed write stopped after part of its text had been produced; an exact result here
    // shows that none of it remains.
    EXPECT_EQ(TamberJson::Serialize(std::vector<int>{1, -2, 3}), "[1,-2,3]");
}

TEST(TamberJsonWriter, PrettifyAndUglify) {
    const std::string compact = R"({"a":[1,2],"b":{}})";
    // An empty object gets the same breaks as a filled one, which leaves a line holding just two
    // tabs between its braces.
    EXPECT_EQ(TamberJson::Prettify(compact), "{\n\t\"a\": [\n\t\t1,\n\t\t2\n\t],\n\t\"b\": {\n\t\t\n\t}\n}");
    EXPECT_EQ(TamberJson::Serialize(Counter{}, 60, true), "{\n\t\"p\": True,\n\t\"c\": 3\n}");

    // The second text puts separators and brackets inside strings. In "x\\" the backslash is
    // itself escaped, so the next quote closes the string, while in "y \\\" z" the third backslash
    // escapes the quote and the string goes on. A check of just the preceding character would get
    // the first one wrong.
    const std::string texts[] = {
        compact,
        R"({"s":"a \" b , c : { d","t":[{"u":"x\\"},"y \\\" z"]})",
        TamberJson::Serialize(MakeGolden()),
    };
    for (const std::string& t : texts) EXPECT_EQ(TamberJson::Uglify(TamberJson::Prettify(t)), t) << t;

    // Spaces, tabs and line feeds outside strings are dropped and those inside are kept; the
    // carriage return after the comma stays in the result.
    EXPECT_EQ(TamberJson::Uglify("{ \"a b\" :\t[1 ,\n2],\r\"q\\\" r\": \"x \" }"), "{\"a b\":[1,2],\r\"q\\\" r\":\"x \"}");
    // White space already present is kept, so prettifying twice adds a second layer of breaks.
    std::string once = TamberJson::Prettify("[1]");
    EXPECT_EQ(once, "[\n\t1\n]");
    // The old break and tab remain beside the new ones: "[" is followed by a new "\n\t" and then
    // by the "\n\t" already there.
    EXPECT_EQ(TamberJson::Prettify(once), "[\n\t\n\t1\n\n]");
}

}  // namespace
}  // namespace JsonTest
