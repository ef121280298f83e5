/*
 * Pins down how TamberJson converts text, parsed trees and C++ values into typed results, and how
 * some of them are written back. Most tests pass short JSON literals to Deserialize, PartialFill
 * or ConvertTo and compare the outcome, with the literal as the failure message in the
 * table-driven ones. Much unreadable input yields a default value instead of an error, and the
 * cases that do throw are checked explicitly. Deserialize builds a new value, while PartialFill
 * works on an existing one, so those tests also check what is kept, replaced or shared. One test
 * changes a static member of Tuning and sets it to 1 again before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Tamber/Json/Version.h"
#include "tests/tamber_json/TestRecords.h"

namespace JsonTest {
namespace {

// The nonzero defaults let a test tell a member that was left alone (3 or 2) from one that was
// read as zero.
struct Count {
    int _count = 3;
    int other = 2;
    TAMBER_JSON_RECORD(Count, TAMBER_JSON_FIELD(_count, JsonAlias("c")), TAMBER_JSON_FIELD(other))
};

TEST(TamberJsonConverter, MembersByFieldNameOrAlias) {
    struct Case {
        const char* text;
        int count;
        int other;
    };
    // The field name wins over the alias whichever comes first in the text. A null value sets the
    // member to 0, but a text that is not an object at all leaves both defaults standing.
    const Case cases[] = {
        {R"({"c":5})", 5, 2},           {R"({"_count":5})", 5, 2},    {R"({"_count":5,"c":6})", 5, 2},
        {R"({"c":6,"_count":5})", 5, 2}, {R"({"zzz":1,"other":7})", 3, 7}, {R"({"c":null})", 0, 2},
        {"[1,2]", 3, 2},                 {"null", 3, 2},               {"", 3, 2},
    };
    for (const Case& c : cases) {
        Count read = TamberJson::Deserialize<Count>(c.text);
        EXPECT_EQ(read._count, c.count) << c.text;
        EXPECT_EQ(read.other, c.other) << c.text;
    }
}

TEST(TamberJsonConverter, PrimitiveConversions) {
    struct IntCase {
        const char* text;
        int expected;
    };
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Numbers out of range give 0
    // instead of wrapping, as 1e10 shows, since its low 32 bits are not zero. Quoted text must be
    // a whole number, with spaces around it allowed, so "1.5" in quotes gives 0 while a bare 2.5
    // is rounded.
    const IntCase ints[] = {{R"("12")", 12}, {R"(" -12 ")", -12}, {R"("abc")", 0}, {"2.5", 2},     {"3.5", 4},
                            {"-2.5", -2},    {"True", 1},         {"[1]", 0},      {"{}", 0},      {"4294967296", 0},
                            {"1e10", 0},     {R"("1.5")", 0},     {"2147483647", 2147483647}};
    for (const IntCase& c : ints) EXPECT_EQ(TamberJson::Deserialize<int>(c.text), c.expected) << c.text;
    EXPECT_EQ(TamberJson::Deserialize<std::uint8_t>("255"), 255);
    EXPECT_EQ(TamberJson::Deserialize<std::uint8_t>("256"), 0);
    // A negative text gives 0 for an unsigned type, not the huge value that wrapping would
    // produce.
    EXPECT_EQ(TamberJson::Deserialize<std::uint64_t>(R"("-1")"), 0u);
    // The largest 64-bit value must survive exactly; a detour through double would round it.
    EXPECT_EQ(TamberJson::Deserialize<std::int64_t>("9223372036854775807"), 9223372036854775807LL);

    struct TextCase {
        const char* text;
        std::string expected;
    };
    // Arrays and objects read as a string give their own JSON text, with booleans written
    // capitalised: [true,1.5] becomes [True,1.5].
    const TextCase texts[] = {{"5", "5"},           {"True", "True"},      {R"({"a":1})", R"({"a":1})"},
                              {"[true,1.5]", "[True,1.5]"}, {"0.1", "0.1"}, {R"("x")", "x"}, {"null", ""}};
    for (const TextCase& c : texts) EXPECT_EQ(TamberJson::Deserialize<std::string>(c.text), c.expected) << c.text;
    // A plain string cannot show the difference between null and empty, but an optional one can.
    EXPECT_EQ(TamberJson::Deserialize<std::optional<std::string>>("null"), std::nullopt);

    struct BoolCase {
        const char* text;
        bool expected;
    };
    // Text is trimmed and compared without regard to case, and a nonzero number counts as true,
    // even 0.5.
    const BoolCase bools[] = {{R"("TRUE")", true}, {R"(" false ")", false}, {"1", true},  {"0", false},
                              {"0.5", true},       {R"("on")", false},      {"[]", false}};
    for (const BoolCase& c : bools) EXPECT_EQ(TamberJson::Deserialize<bool>(c.text), c.expected) << c.text;
    // The tree value's own BoolValue accepts "on", unlike the typed read just above, so the two
    // are not interchangeable.
    EXPECT_TRUE(JsonObject("on").BoolValue());

    // A comma is accepted as a thousands separator in quoted numbers.
    EXPECT_FLOAT_EQ(TamberJson::Deserialize<float>(R"("1,234.5")"), 1234.5f);
    EXPECT_DOUBLE_EQ(TamberJson::Deserialize<double>(R"(" -2.5e1 ")"), -25.0);
    EXPECT_DOUBLE_EQ(TamberJson::Deserialize<double>(R"("x")"), 0.0);
    // Text of two characters does not fit one character and gives zero, while a number is taken as
    // the character code.
    EXPECT_EQ(TamberJson::Deserialize<char16_t>(R"("ab")"), u'\0');
    EXPECT_EQ(TamberJson::Deserialize<char16_t>("65"), u'A');
}

TEST(TamberJsonConverter, Enumerations) {
    struct Case {
        const char* text;
        Suit expected;
    };
    // Names match without regard to case, and a comma-separated list combines its values into one,
    // here 5. Whole numbers are taken as they are, so 2.0 works, but 2.5 gives None instead of
    // being rounded as it is for int. An unknown name also gives None.
    const Case cases[] = {
        {"1", Suit::Hearts},   {R"("1")", Suit::Hearts},  {R"("spades")", Suit::Spades},
        {R"("SPADES")", Suit::Spades}, {R"("Hearts, Clubs")", static_cast<Suit>(5)}, {"2.5", Suit::None},
        {R"("Diamonds")", Suit::None}, {"7", static_cast<Suit>(7)}, {"2.0", Suit::Spades},
    };
    for (const Case& c : cases) EXPECT_EQ(TamberJson::Deserialize<Suit>(c.text), c.expected) << c.text;
}

TEST(TamberJsonConverter, DatesRoundTripWithTheirKind) {
    const Engine::DateTime dates[] = {
        Engine::DateTime(2024, 1, 31),
        Engine::DateTime(2024, 1, 31, 23, 59, 59, 999, Engine::DateTimeKind::Utc),
        Engine::DateTime(2001, 7, 4, 8, 0, 0, 0, Engine::DateTimeKind::Local),
        Engine::DateTime(1, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Local),
    };
    // Ticks and kind are compared separately, so a date that keeps its moment but loses its kind
    // still fails.
    for (const Engine::DateTime& d : dates) {
        Dated in;
        in.packed = d;
        Dated out = TamberJson::Deserialize<Dated>(TamberJson::Serialize(in));
        EXPECT_EQ(out.packed.Ticks(), d.Ticks()) << d.ToIsoString();
        EXPECT_EQ(out.packed.Kind(), d.Kind()) << d.ToIsoString();
    }
    // "day" is read by a year-month-day pattern without separators, "bare" as a count of
    // 100-nanosecond ticks from year 1: 638422560000000000 divided by 864000000000 ticks a day is
    // 738915 days, which is 2024-01-31.
    Dated day = TamberJson::Deserialize<Dated>(R"({"day":"20240131","bare":"638422560000000000"})");
    EXPECT_EQ(day.day, Engine::DateTime(2024, 1, 31));
    EXPECT_EQ(day.day.Kind(), Engine::DateTimeKind::Unspecified);
    EXPECT_EQ(day.bare, Engine::DateTime(2024, 1, 31));
    // Text that misses the pattern, or names a day that does not exist such as 30 February, gives
    // the default date and does not throw.
    EXPECT_EQ(TamberJson::Deserialize<Dated>(R"({"day":"2024-01-31"})").day, Engine::DateTime());
    EXPECT_EQ(TamberJson::Deserialize<Dated>(R"({"day":"20240230"})").day, Engine::DateTime());
    // Ticks beyond the last representable date fail the read.
    EXPECT_THROW(TamberJson::Deserialize<Dated>(R"({"packed":"4611686018427387903"})"), Engine::ArgumentException);
}

TEST(TamberJsonConverter, TypeMemberBuildsOnlyRegisteredRecordsOfThePlace) {
    struct Case {
        const char* text;
        const char* expectedType;  // null: no object
    };
    // The class name may stand under "n" or "Name" and is case-sensitive; a wrong "a" also rules
    // the class out. A name that cannot be used falls back to the declared Shape, but an empty or
    // null "__type" gives no object at all.
    const Case cases[] = {
        {R"({"main":{"__type":{"n":"JsonTest.Circle"},"r":4,"id":2}})", "JsonTest.Circle"},
        {R"({"main":{"__type":{"n":"JsonTest.Circle","a":"Tests"},"r":4}})", "JsonTest.Circle"},
        {R"({"main":{"__type":{"Name":"JsonTest.Circle"},"r":4}})", "JsonTest.Circle"},
        {R"({"main":{"__type":{"n":"JsonTest.Circle","a":"Elsewhere"},"id":2}})", "JsonTest.Shape"},
        {R"({"main":{"__type":{"n":"JsonTest.Nowhere"},"id":2}})", "JsonTest.Shape"},
        {R"({"main":{"__type":{"n":"jsontest.circle"},"id":2}})", "JsonTest.Shape"},
        // Registered, but not a shape, or not readable as a record: the declared class is built.
        {R"({"main":{"__type":{"n":"JsonTest.Stranger"},"id":2}})", "JsonTest.Shape"},
        {R"({"main":{"__type":{"n":"JsonTest.Square"},"id":2}})", "JsonTest.Shape"},
        {R"({"main":{"__type":{"n":"System.InvalidOperationException"},"id":2}})", "JsonTest.Shape"},
        {R"({"main":{"__type":{},"id":2}})", nullptr},
        {R"({"main":{"__type":null,"id":2}})", nullptr},
        {R"({"main":{"id":2}})", "JsonTest.Shape"},
    };
    for (const Case& c : cases) {
        Canvas canvas = TamberJson::Deserialize<Canvas>(c.text);
        // Rows that expect no object must leave the loop body here, before the pointer is
        // dereferenced below.
        if (!c.expectedType) {
            EXPECT_EQ(canvas.main, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(canvas.main, nullptr) << c.text;
        EXPECT_EQ(Engine::RuntimeTypeOf(*canvas.main).FullName(), c.expectedType) << c.text;
    }
    Canvas circle = TamberJson::Deserialize<Canvas>(cases[0].text);
    EXPECT_EQ(circle.main->id, 2);
    // The cast is unchecked: it relies on the first row producing a Circle.
    EXPECT_FLOAT_EQ(static_cast<Circle&>(*circle.main).radius, 4.0f);

    // A list of the base class keeps each element's class.
    Canvas list = TamberJson::Deserialize<Canvas>(
        R"({"shapes":[{"__type":{"n":"JsonTest.Circle"},"r":1},{"id":5},null]})");
    // A fatal check, because the lines below index three elements.
    ASSERT_EQ(list.shapes.size(), 3u);
    EXPECT_NE(dynamic_cast<Circle*>(list.shapes[0].get()), nullptr);
    // typeid demands exactly Shape, where a dynamic_cast would also accept a derived class.
    EXPECT_EQ(typeid(*list.shapes[1]), typeid(Shape));
    EXPECT_EQ(list.shapes[2], nullptr);

    // A member of the raw-value kind keeps the map as it is, type member included.
    Canvas raw = TamberJson::Deserialize<Canvas>(R"({"raw":{"__type":{"n":"JsonTest.Circle"},"r":1}})");
    EXPECT_EQ(TamberJson::Serialize(raw.raw), R"({"__type":{"n":"JsonTest.Circle"},"r":1})");
}

// When the member already holds an object, that object is filled, so the class named in the text
// has to suit it.
TEST(TamberJsonConverter, TypeMemberIntoAnExistingObject) {
    Canvas canvas;
    canvas.main = std::make_shared<Circle>();
    TamberJson::PartialFill(canvas, R"({"main":{"__type":{"n":"JsonTest.Circle"},"r":9,"id":3}})");
    EXPECT_FLOAT_EQ(static_cast<Circle&>(*canvas.main).radius, 9.0f);
    EXPECT_EQ(canvas.main->id, 3);

    // A plain Shape cannot become a Circle in place, so the call throws and does not swap in a new
    // object.
    canvas.main = std::make_shared<Shape>();
    EXPECT_THROW(TamberJson::PartialFill(canvas, R"({"main":{"__type":{"n":"JsonTest.Circle"},"r":9}})"),
                 Engine::ArgumentException);

    // Without a type member an existing derived object is filled with the declared class's members.
    canvas.main = std::make_shared<Circle>();
    TamberJson::PartialFill(canvas, R"({"main":{"r":7,"id":4}})");
    // Shape has no "r", so the 7 is ignored and the radius keeps the 2.5 a new Circle starts with,
    // while "id" is still set.
    EXPECT_FLOAT_EQ(static_cast<Circle&>(*canvas.main).radius, 2.5f);
    EXPECT_EQ(canvas.main->id, 4);

    // PartialFill of a shared record fills the members of its run-time class.
    std::shared_ptr<Shape> target = std::make_shared<Circle>();
    TamberJson::PartialFill(target, R"({"r":7,"id":4})");
    EXPECT_FLOAT_EQ(static_cast<Circle&>(*target).radius, 7.0f);
}

TEST(TamberJsonConverter, ContainersVectorsAndColours) {
    Inventory inv;
    inv.items.InsertOrAssign("kept", Counter{});
    Counter sword;
    sword._count = 10;
    inv.items.InsertOrAssign("sword", sword);
    // The map is merged: "kept" is not mentioned and stays, "sword" exists and has just its flag
    // changed, and "new" is added.
    TamberJson::PartialFill(inv, R"({"items":{"sword":{"p":false},"new":{"c":1}}})");
    ASSERT_EQ(inv.items.size(), 3u);
    EXPECT_EQ(inv.items.find("kept")->second._count, 3);
    EXPECT_EQ(inv.items.find("sword")->second._count, 10);  // filled in place
    EXPECT_FALSE(inv.items.find("sword")->second._playing);
    EXPECT_EQ(inv.items.find("new")->second._count, 1);
    // The map keeps insertion order, so the added key comes third, after the two that were there.
    EXPECT_EQ((std::next(inv.items.begin(), 2))->first, "new");

    // A number where a list is expected gives an empty list. Stack elements are pushed in text
    // order, so the last one, 1, ends on top. Missing vector components become 0.
    Kinds k = TamberJson::Deserialize<Kinds>(
        R"({"list":5,"stack":[3,2,1],"v3":[1,2],"v4":[1,2],"rotation":[0,90,0],"color":"#F00"})");
    EXPECT_TRUE(k.list.empty());
    ASSERT_EQ(k.stack.size(), 3u);
    EXPECT_EQ(k.stack.top(), 1);
    EXPECT_EQ(k.v3, (Engine::Vector3{1, 2, 0}));
    EXPECT_EQ(k.v4, (Engine::Vector4{1, 2, 0, 0}));
    // Three numbers are read as angles in degrees. A turn of 90 degrees about y has a half angle
    // of 45, so y and w are both the square root of 0.5.
    EXPECT_NEAR(k.rotation.y, std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(k.rotation.w, std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(k.rotation.x, 0, 1e-6);
    EXPECT_EQ(k.color, (Engine::Color{1, 0, 0, 1}));

    // Too many numbers give the zero vector, not the first three, whereas too few are padded as
    // above.
    EXPECT_EQ(TamberJson::Deserialize<Engine::Vector3>("[1,2,3,4]"), (Engine::Vector3{0, 0, 0}));
    // The "#" is optional, and unreadable colour text gives all zeros, alpha included.
    EXPECT_EQ(TamberJson::Deserialize<Engine::Color>(R"("F00")"), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(TamberJson::Deserialize<Engine::Color>(R"("nope")"), (Engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(TamberJson::Deserialize<Engine::Color>(R"("#00000080")").a, 128.0f / 255.0f);
    // Two numbers make no rotation, so the result is the identity and not an all-zero quaternion.
    EXPECT_EQ(TamberJson::Deserialize<Engine::Quaternion>("[1,2]"), (Engine::Quaternion{0, 0, 0, 1}));
    EXPECT_EQ(TamberJson::Deserialize<Engine::Rect>("[1,2,3,4]"), (Engine::Rect{1, 2, 3, 4}));
    // Here 1.6 is cut to 1, unlike a read into int, which rounds.
    EXPECT_EQ(TamberJson::Deserialize<Engine::Vector2Int>("[1.6,2]"), (Engine::Vector2Int{1, 2}));

    // A short array leaves the remaining tuple elements at their defaults, here false.
    auto tuple = TamberJson::Deserialize<std::tuple<int, std::string, bool>>(R"([4,"x"])");
    EXPECT_EQ(tuple, std::make_tuple(4, std::string("x"), false));
    // Maps with int keys are refused with an exception. The extra parentheses keep the comma in
    // the template arguments from splitting the macro's arguments.
    EXPECT_THROW((TamberJson::Deserialize<std::map<int, int>>(R"({"1":2})")), Engine::Exception);
    auto sorted = TamberJson::Deserialize<std::map<std::string, int>>(R"({"b":2,"a":1})");
    EXPECT_EQ(sorted.begin()->first, "a");
}

// Members held by shared pointer, so that copying the record shares what they point to.
struct Noted {
    std::shared_ptr<std::string> note;
    std::shared_ptr<std::vector<int>> marks;
    std::shared_ptr<OrderedMap<std::string, int>> totals;
    TAMBER_JSON_RECORD(Noted, TAMBER_JSON_FIELD(note), TAMBER_JSON_FIELD(marks), TAMBER_JSON_FIELD(totals))
};

// A change made through one copy must not leak into the other for text and lists, since both
// copies point to the same objects before the fill.
TEST(TamberJsonConverter, SharedValuesAreReplacedNotChangedWhereTheyStand) {
    Noted original;
    original.note = std::make_shared<std::string>("kept");
    original.marks = std::make_shared<std::vector<int>>(std::vector<int>{1});
    original.totals = std::make_shared<OrderedMap<std::string, int>>(OrderedMap<std::string, int>{{"a", 1}});
    Noted copy = original;  // shares the pointees
    TamberJson::PartialFill(copy, R"({"note":"new","marks":[2],"totals":{"b":2}})");
    EXPECT_EQ(*copy.note, "new");
    EXPECT_EQ(*copy.marks, std::vector<int>{2});
    EXPECT_EQ(*original.note, "kept");
    EXPECT_EQ(*original.marks, std::vector<int>{1});
    // A map, like a shared record, is filled in place.
    EXPECT_EQ(copy.totals, original.totals);
    // Both records point to this one map, so the original sees the added "b" as well.
    EXPECT_EQ(*copy.totals, (OrderedMap<std::string, int>{{"a", 1}, {"b", 2}}));
}

TEST(TamberJsonConverter, PartialFillAndClassWideMembers) {
    Count count;
    count._count = 1;
    count.other = 2;
    TamberJson::PartialFill(count, R"({"c":5})");
    EXPECT_EQ(count._count, 5);
    EXPECT_EQ(count.other, 2);
    // A text of null is no data here and does not reset the object.
    TamberJson::PartialFill(count, "null");
    EXPECT_EQ(count._count, 5);

    std::vector<int> list{1, 2};
    TamberJson::PartialFill(list, "[3]");
    // A list is replaced by what the text holds, not appended to.
    EXPECT_EQ(list, std::vector<int>{3});
    // A map keeps what the text does not mention, also when the text reads as none.
    OrderedMap<std::string, int> map{{"a", 1}};
    TamberJson::PartialFill(map, R"({"b":2})");
    TamberJson::PartialFill(map, "null");
    EXPECT_EQ(map, (OrderedMap<std::string, int>{{"a", 1}, {"b", 2}}));

    // The delay is static, so it is set to a known value before the read.
    Tuning::s_delay = 1.0f;
    Tuning t = TamberJson::Deserialize<Tuning>(R"({"d":2.5,"local":1})");
    EXPECT_EQ(t.local, 1);
    EXPECT_FLOAT_EQ(Tuning::s_delay, 2.5f);  // set for the whole process
    // Even a newly made Tuning writes 2.5, because the value belongs to the class and not to the
    // object.
    EXPECT_EQ(TamberJson::Serialize(Tuning{}), R"({"d":2.5,"local":0})");
    // Puts the shared value back to 1, so that tests running later in this process do not see 2.5.
    Tuning::s_delay = 1.0f;
}

// A source string is used as a value too, so a bare abc comes through as text without needing JSON
// quotes, and gives 0 as a number.
TEST(TamberJsonConverter, ConvertTo) {
    EXPECT_EQ(TamberJson::ConvertTo<int>(std::string("5")), 5);
    EXPECT_EQ(TamberJson::ConvertTo<int>(std::string("abc")), 0);
    EXPECT_EQ(TamberJson::ConvertTo<std::string>(std::string("abc")), "abc");
    EXPECT_EQ(TamberJson::ConvertTo<std::string>("abc"), "abc");
    EXPECT_EQ(TamberJson::ConvertTo<int>("7"), 7);
    EXPECT_EQ(TamberJson::ConvertTo<std::string>(Counter{}), R"({"p":True,"c":3})");
    EXPECT_EQ(TamberJson::ConvertTo<float>(std::int64_t{3}), 3.0f);
    EXPECT_EQ(TamberJson::ConvertTo<int>(2.5), 2);

    JsonObject tree = TamberJson::Deserialize(R"({"c":8,"p":false})");
    Counter c = TamberJson::ConvertTo<Counter>(tree);
    EXPECT_EQ(c._count, 8);
    EXPECT_FALSE(c._playing);
    Counter nine;
    nine._count = 9;
    // The two record types are unrelated; the value crosses because Counter writes its count as
    // "c" and Count accepts "c" as an alias.
    Count other = TamberJson::ConvertTo<Count>(nine);
    EXPECT_EQ(other._count, 9);

    // An empty pointer or optional as the source throws; it does not turn into 0 like unreadable
    // text.
    EXPECT_THROW(TamberJson::ConvertTo<int>(std::shared_ptr<Shape>()), Engine::NullReferenceException);
    EXPECT_THROW(TamberJson::ConvertTo<int>(std::optional<int>()), Engine::NullReferenceException);
}

TEST(TamberJsonConverter, CustomConstructionTakesTheNamedMembers) {
    // "a" and "_b" are members reached through accessors, while "extra" is a plain public one; all
    // three come from the same object.
    Fixed read = TamberJson::Deserialize<Fixed>(R"({"a":5,"_b":"x","extra":3})");
    EXPECT_EQ(read.A(), 5);
    EXPECT_EQ(read.B(), "x");
    EXPECT_EQ(read.extra, 3);
    // Constructor arguments that the text leaves out arrive as 0 and an empty string, and the read
    // still succeeds.
    Fixed partial = TamberJson::Deserialize<Fixed>(R"({"extra":4})");
    EXPECT_EQ(partial.A(), 0);
    EXPECT_EQ(partial.B(), "");
    EXPECT_EQ(partial.extra, 4);

    // "_a" and "a" name the same member, and the construction works both behind a pointer and for
    // list elements.
    FixedHolder holder = TamberJson::Deserialize<FixedHolder>(R"({"one":{"_a":2},"many":[{"a":7},{"_b":"y"}]})");
    ASSERT_NE(holder.one, nullptr);
    EXPECT_EQ(holder.one->A(), 2);
    ASSERT_EQ(holder.many.size(), 2u);
    EXPECT_EQ(holder.many[0].A(), 7);
    EXPECT_EQ(holder.many[1].B(), "y");
    EXPECT_EQ(TamberJson::Serialize(holder.many[0]), R"({"a":7,"_b":"","extra":1})");

    // An existing object is filled in place.
    TamberJson::PartialFill(read, R"({"a":9})");
    // The fill reaches "a" without constructing anew, which would have emptied "b".
    EXPECT_EQ(read.A(), 9);
    EXPECT_EQ(read.B(), "x");

    // The constructor receives its argument read with the member's date pattern, and a member the text names takes
    // the text's value alone (the map the constructor filled is replaced, not merged into).
    Stamped stamped = TamberJson::Deserialize<Stamped>(R"({"_day":"20240131","tags":{"read":2}})");
    // "seen" is checked apart from Day() because a correct member alone would not show that the
    // constructor was given the date already parsed.
    EXPECT_EQ(stamped.seen, Engine::DateTime(2024, 1, 31));
    EXPECT_EQ(stamped.Day(), Engine::DateTime(2024, 1, 31));
    EXPECT_EQ(stamped.tags, (OrderedMap<std::string, int>{{"read", 2}}));
    // With no "tags" in the text, the entry made during construction stays.
    EXPECT_EQ(TamberJson::Deserialize<Stamped>(R"({"_day":"20240131"})").tags,
              (OrderedMap<std::string, int>{{"made", 1}}));
}

TEST(TamberJsonConverter, VersionsAsText) {
    EXPECT_EQ(TamberJson::Serialize(Version{1, 2, 3}), R"("1.2.3")");
    EXPECT_EQ(TamberJson::Deserialize<Version>(R"("4.5.6.7")"), (Version{4, 5, 6, 7}));
    EXPECT_EQ(TamberJson::Deserialize<Version>(R"("1.2")"), (Version{1, 2}));
    // An unquoted number is split at its point, so 1.5 becomes major 1, minor 5.
    EXPECT_EQ(TamberJson::Deserialize<Version>("1.5"), (Version{1, 5}));
    // Two to four non-negative numeric parts are needed. One part, five parts, letters, a negative
    // part or an array give the default version without throwing.
    for (const char* bad : {R"("1")", R"("1.2.3.4.5")", R"("a.b")", R"("1.-2")", "[1,2]"})
        EXPECT_EQ(TamberJson::Deserialize<Version>(bad), Version{}) << bad;
}

TEST(TamberJsonConverter, VariantsReadByParsedKind) {
    using Value = std::variant<bool, std::int64_t, double, std::string>;
    // The types are spelled out so that each value lands in the intended alternative: a bare 5
    // fits both number types, and a bare literal could convert to bool under older language rules.
    OrderedMap<std::string, Value> domain{{"b", true}, {"n", std::int64_t{5}}, {"f", 0.5}, {"s", std::string("x")}};
    std::string text = TamberJson::Serialize(domain);
    EXPECT_EQ(text, R"({"b":True,"n":5,"f":0.5,"s":"x"})");
    auto back = TamberJson::Deserialize<OrderedMap<std::string, Value>>(text);
    // Variants are equal only if they hold the same alternative, so a 5 read back as double would
    // fail here.
    EXPECT_EQ(back, domain);
}

}  // namespace
}  // namespace JsonTest
