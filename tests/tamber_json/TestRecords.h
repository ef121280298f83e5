/*
 * Defines the sample types that the JSON tests write and read, and describes them to the
 * serializer. Each record lists its members in a record macro, and that list sets the keys, the
 * order and the options under which they are written. Several records hold others through a
 * shared_ptr to a base class, where the run-time class decides which members appear. Expected
 * texts in the tests spell out the member initialisers and the list order, so changing either one
 * changes those results.
 */
#pragma once
// Records shared by the JSON tests.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <stack>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "Tamber/Json/TamberJson.h"
#include "Tamber/Json/Version.h"

namespace JsonTest {

using namespace Kovrin::Tamber::Tools;

enum class Suit : std::int32_t { None = 0, Hearts = 1, Spades = 2, Clubs = 4 };
// Writing a value of this 8-bit enum throws InvalidCastException, while Suit with its 32-bit base
// is written as its number, so Suit::Clubs gives 4.
enum class Small : std::uint8_t { A = 1 };

struct Counter {
    bool _playing = true;
    int _count = 3;
    // The alias replaces the member name in the written text: a default Counter gives "p" and "c",
    // not "_playing" and "_count".
    TAMBER_JSON_RECORD(Counter, TAMBER_JSON_FIELD(_playing, JsonAlias("p")), TAMBER_JSON_FIELD(_count, JsonAlias("c")))
};

struct Shape {
    // Makes the type polymorphic, which the dynamic_cast from Shape to Circle in the tests needs
    // in order to compile.
    virtual ~Shape() = default;
    int id = 1;
    int secret = 9;
    static inline int s_baseShared = 5;
    // The Private mark, not C++ access, is what puts secret under the NonPublic mask. A Shape
    // written as itself shows all three members, but a Circle shows only id of them, since a
    // base's private and class-wide members are left out.
    TAMBER_JSON_RECORD(Shape, TAMBER_JSON_FIELD(id), TAMBER_JSON_FIELD(secret, FieldAccess::Private),
                       TAMBER_JSON_FIELD(s_baseShared))
};

struct Circle : Shape {
    float radius = 2.5f;
    // A derived record's own members come before those of its base, so a default Circle is written
    // as r, then id.
    TAMBER_JSON_DERIVED_RECORD(Circle, Shape, TAMBER_JSON_FIELD(radius, JsonAlias("r")))
};

// Registered for the engine's type registry but not for JSON: "__type" may not build it.
struct Square : Shape {
    int side = 4;
    TAMBER_JSON_DERIVED_RECORD(Square, Shape, TAMBER_JSON_FIELD(side))
};

// A registered record that is no shape.
struct Stranger {
    virtual ~Stranger() = default;
    int x = 0;
    TAMBER_JSON_RECORD(Stranger, TAMBER_JSON_FIELD(x))
};

struct Canvas {
    // A Circle stored here is written with a "__type" member because its class differs from the
    // declared Shape; a plain Shape gets none, and a null pointer is written as null.
    std::shared_ptr<Shape> main;
    std::vector<std::shared_ptr<Shape>> shapes;
    JsonObject raw;
    TAMBER_JSON_RECORD(Canvas, TAMBER_JSON_FIELD(main), TAMBER_JSON_FIELD(shapes), TAMBER_JSON_FIELD(raw))
};

struct Defaults {
    int count = INT32_MIN;
    std::optional<std::string> name;
    bool flag = false;
    // The comparison is with the value given to the attribute, not with the type's zero: a count
    // of 0 is written, INT32_MIN is not. Without an argument, an empty optional is left out, while
    // one that holds an empty string is written as "".
    TAMBER_JSON_RECORD(Defaults, TAMBER_JSON_FIELD(count, JsonAlias("n"), JsonIgnoreIfDefaultValue(INT32_MIN)),
                       TAMBER_JSON_FIELD(name, JsonIgnoreIfDefaultValue()),
                       TAMBER_JSON_FIELD(flag, JsonIgnoreIfDefaultValue(false)))
};

struct Clash {
    int first = 1;
    int second = 2;
    // The alias of second equals the plain name of first, so writing any Clash throws "Field name
    // already in use".
    TAMBER_JSON_RECORD(Clash, TAMBER_JSON_FIELD(first), TAMBER_JSON_FIELD(second, JsonAlias("first")))
};

struct Typed {
    virtual ~Typed() = default;
    int typeKey = 1;  // a member keyed like the type member
    // The clash depends on where the object stands. A Typed written by itself gives {"__type":1},
    // but a TypedChild held as a Typed also needs the real type member, and the two equal keys
    // make the write throw.
    TAMBER_JSON_RECORD(Typed, TAMBER_JSON_FIELD(typeKey, JsonAlias("__type")))
};
struct TypedChild : Typed {
    TAMBER_JSON_DERIVED_RECORD(TypedChild, Typed)
};
struct TypedHolder {
    std::shared_ptr<Typed> value;
    TAMBER_JSON_RECORD(TypedHolder, TAMBER_JSON_FIELD(value))
};

struct Dated {
    Engine::DateTime packed;
    Engine::DateTime day;
    Engine::DateTime bare;
    std::optional<Engine::DateTime> maybe;
    // packed has no date attribute and bare has one without a pattern, yet both are written as
    // tick text. For 31 January 2024 they give "638422560000000000", while day gives "20240131".
    TAMBER_JSON_RECORD(Dated, TAMBER_JSON_FIELD(packed), TAMBER_JSON_FIELD(day, JsonDate("yyyyMMdd")),
                       TAMBER_JSON_FIELD(bare, JsonDate()), TAMBER_JSON_FIELD(maybe, JsonDate("yyyyMMdd")))
};

struct Kinds {
    // Starting values other than zero or empty let a test tell a member that reading left alone
    // from one that was set to its zero value.
    int number = 7;
    std::string text = "seven";
    bool yes = false;
    Suit suit = Suit::None;
    float ratio = 0;
    std::vector<int> list{9};
    std::stack<int> stack;
    Engine::Vector3 v3{9, 9, 9};
    Engine::Vector4 v4{9, 9, 9, 9};
    Engine::Quaternion rotation{};
    Engine::Color color{};
    char16_t letter = u'?';
    TAMBER_JSON_RECORD(Kinds, TAMBER_JSON_FIELD(number), TAMBER_JSON_FIELD(text), TAMBER_JSON_FIELD(yes),
                       TAMBER_JSON_FIELD(suit), TAMBER_JSON_FIELD(ratio), TAMBER_JSON_FIELD(list),
                       TAMBER_JSON_FIELD(stack), TAMBER_JSON_FIELD(v3), TAMBER_JSON_FIELD(v4),
                       TAMBER_JSON_FIELD(rotation), TAMBER_JSON_FIELD(color), TAMBER_JSON_FIELD(letter))
};

struct Tuning {
    // One value serves every Tuning in the process, so a value read into it outlives the record
    // that was read and is seen by later code.
    static inline float s_delay = 1.0f;
    int local = 0;
    TAMBER_JSON_RECORD(Tuning, TAMBER_JSON_FIELD(s_delay, JsonAlias("d")), TAMBER_JSON_FIELD(local))
};

struct Inventory {
    // OrderedMap is written in insertion order, unlike std::map, which would sort the keys.
    OrderedMap<std::string, Counter> items;
    OrderedMap<std::string, int> counts;
    TAMBER_JSON_RECORD(Inventory, TAMBER_JSON_FIELD(items), TAMBER_JSON_FIELD(counts))
};

struct Node {
    // A node may point to itself or back to an earlier one. Writing such a cycle throws
    // InvalidOperationException, and the cycle must be broken by hand, because its reference
    // counts never fall to zero.
    std::shared_ptr<Node> next;
    TAMBER_JSON_RECORD(Node, TAMBER_JSON_FIELD(next))
};

// Built by its constructor from two of its members.
class Fixed {
public:
    // Declaring this constructor removes the default one, so a Fixed cannot be created blank and
    // filled afterwards.
    Fixed(int a, std::string b) : _a(a), _b(std::move(b)) {}
    int A() const { return _a; }
    const std::string& B() const { return _b; }
    int extra = 1;

private:
    int _a;
    std::string _b;

    // The construction list below names C++ members in the order of the constructor's parameters.
    // It therefore says "_a" although the JSON key is "a", and must follow any change to the
    // parameters. extra is not passed to the constructor.
    TAMBER_JSON_RECORD(Fixed, TAMBER_JSON_FIELD(_a, JsonAlias("a"), FieldAccess::Private),
                       TAMBER_JSON_FIELD(_b, FieldAccess::Private), TAMBER_JSON_FIELD(extra))
    TAMBER_JSON_CUSTOM_CONSTRUCTION("_a", "_b");
};

// Built by its constructor from a dated member; the constructor also fills a member that the text may name again.
class Stamped {
public:
    // seen and _day are both copied from the parameter, not one from the other, so their
    // initialisation order does not matter. tags already holds "made" when the body ends.
    explicit Stamped(Engine::DateTime day) : seen(day), _day(day) { tags.InsertOrAssign("made", 1); }
    Engine::DateTime Day() const { return _day; }
    Engine::DateTime seen;  // what the constructor was given; not a member
    OrderedMap<std::string, int> tags;

private:
    Engine::DateTime _day;

    TAMBER_JSON_RECORD(Stamped, TAMBER_JSON_FIELD(_day, JsonDate("yyyyMMdd"), FieldAccess::Private),
                       TAMBER_JSON_FIELD(tags))
    TAMBER_JSON_CUSTOM_CONSTRUCTION("_day");
};

struct FixedHolder {
    std::shared_ptr<Fixed> one;
    // Elements are held by value and have no default constructor, so the vector cannot be resized
    // to blanks; elements must be added ready built.
    std::vector<Fixed> many;
    TAMBER_JSON_RECORD(FixedHolder, TAMBER_JSON_FIELD(one), TAMBER_JSON_FIELD(many))
};

// One member of every kind the writer knows, for the golden text.
struct GoldenChild {
    std::string label = "child";
    TAMBER_JSON_RECORD(GoldenChild, TAMBER_JSON_FIELD(label, JsonAlias("l")))
    friend bool operator==(const GoldenChild&, const GoldenChild&) = default;
};

struct GoldenRecord {
    bool flag = true;
    std::int8_t i8 = -8;
    std::uint8_t u8 = 200;
    std::int16_t i16 = -16000;
    std::uint16_t u16 = 65000;
    int i32 = -2000000000;
    std::uint32_t u32 = 4000000000u;
    std::int64_t i64 = -9000000000000000000LL;
    std::uint64_t u64 = 9000000000000000000ULL;  // beyond the signed 64-bit range a number reads as 0
    float f32 = 0.15625f;
    // Doubles are written with 15 significant digits, here 0.333333333333333, which does not read
    // back as the same double. Compare rewritten text rather than the number.
    double f64 = 1.0 / 3.0;
    char16_t letter = u'\u00e9';
    // A \x escape takes every hex digit that follows it, so \x7f stands last, where nothing can be
    // absorbed into it.
    std::string text = "line\nquote\"slash/tilde~\u00e9\U0001F600\x7f";
    std::optional<std::string> missing;
    std::optional<std::string> present = std::string("here");
    Suit suit = Suit::Spades;
    Engine::DateTime date{2024, 1, 31, 12, 30, 15, 0, Engine::DateTimeKind::Utc};
    Engine::DateTime day{2024, 1, 31};
    Engine::Vector2 v2{0.5f, -1.5f};
    Engine::Vector3 v3{1, 2, 3};
    Engine::Vector4 v4{1, 2, 3, 4};
    Engine::Quaternion rotation{0, 0, 0, 1};
    Engine::Rect rect{1, 2, 30, 40};
    Engine::Color color{1, 0, 0.5f, 1};
    Engine::Vector2Int vi2{-3, 4};
    Engine::Vector3Int vi3{5, -6, 7};
    std::vector<int> list{1, 2, 3};
    std::array<double, 2> pair{0.25, 1e-05};
    std::vector<std::vector<int>> jagged{{1}, {}, {2, 3}};
    // The set iterates in sorted order, so "a" comes before "b" whatever the order here.
    std::set<std::string> sorted{"b", "a"};
    std::stack<int> stack;
    std::queue<int> queue;
    // "z" stays ahead of "a" in the written text, and the empty list is written as [].
    OrderedMap<std::string, std::vector<int>> map{{"z", {1}}, {"a", {}}};
    std::map<std::string, GoldenChild> children{{"k", GoldenChild{}}};
    std::tuple<int, int, int> triple{1, 2, 3};
    GoldenChild child;
    std::shared_ptr<Shape> shape;
    JsonObject raw;
    Version version{1, 2, 3};  // written as its text form
    int ignored = 99;
    int skipped = INT32_MIN;
    // Being class-wide, it drops out when a write uses a mask without BindingFlags::Static, as the
    // thread test does.
    static inline int s_shared = 12;

    TAMBER_JSON_RECORD(GoldenRecord, TAMBER_JSON_FIELD(flag, JsonAlias("b")), TAMBER_JSON_FIELD(i8),
                       TAMBER_JSON_FIELD(u8), TAMBER_JSON_FIELD(i16), TAMBER_JSON_FIELD(u16), TAMBER_JSON_FIELD(i32),
                       TAMBER_JSON_FIELD(u32), TAMBER_JSON_FIELD(i64), TAMBER_JSON_FIELD(u64), TAMBER_JSON_FIELD(f32),
                       TAMBER_JSON_FIELD(f64), TAMBER_JSON_FIELD(letter), TAMBER_JSON_FIELD(text),
                       TAMBER_JSON_FIELD(missing, JsonIgnoreIfDefaultValue()), TAMBER_JSON_FIELD(present),
                       TAMBER_JSON_FIELD(suit), TAMBER_JSON_FIELD(date), TAMBER_JSON_FIELD(day, JsonDate("yyyyMMdd")),
                       TAMBER_JSON_FIELD(v2), TAMBER_JSON_FIELD(v3), TAMBER_JSON_FIELD(v4),
                       TAMBER_JSON_FIELD(rotation), TAMBER_JSON_FIELD(rect), TAMBER_JSON_FIELD(color),
                       TAMBER_JSON_FIELD(vi2), TAMBER_JSON_FIELD(vi3), TAMBER_JSON_FIELD(list),
                       TAMBER_JSON_FIELD(pair), TAMBER_JSON_FIELD(jagged), TAMBER_JSON_FIELD(sorted),
                       TAMBER_JSON_FIELD(stack), TAMBER_JSON_FIELD(queue), TAMBER_JSON_FIELD(map),
                       TAMBER_JSON_FIELD(children), TAMBER_JSON_FIELD(triple), TAMBER_JSON_FIELD(child),
                       TAMBER_JSON_FIELD(shape), TAMBER_JSON_FIELD(raw), TAMBER_JSON_FIELD(version),
                       TAMBER_JSON_FIELD(ignored, JsonIgnore()),
                       TAMBER_JSON_FIELD(skipped, JsonIgnoreIfDefaultValue(INT32_MIN)),
                       TAMBER_JSON_FIELD(s_shared, FieldAccess::Private))
};

// A golden record filled with the values the checked-in text holds.
GoldenRecord MakeGolden();

}  // namespace JsonTest

// Stands outside JsonTest because a template may be specialised only in a namespace that encloses
// the primary template. A new Suit enumerator needs its own row here for its name to be known.
template <>
struct Kovrin::Tamber::Tools::JsonEnumNames<JsonTest::Suit> {
    static constexpr std::pair<std::string_view, JsonTest::Suit> Values[] = {{"None", JsonTest::Suit::None},
                                                                             {"Hearts", JsonTest::Suit::Hearts},
                                                                             {"Spades", JsonTest::Suit::Spades},
                                                                             {"Clubs", JsonTest::Suit::Clubs}};
};
