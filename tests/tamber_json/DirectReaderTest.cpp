#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "tests/tamber_json/TestRecords.h"

namespace JsonTest {
namespace {

struct Leaf {
    int n = 4;
    std::string s = "leaf";
    TAMBER_JSON_RECORD(Leaf, TAMBER_JSON_FIELD(n, JsonAlias("a")), TAMBER_JSON_FIELD(s))
};

struct Grove {
    Leaf leaf;
    std::vector<Leaf> leaves;
    OrderedMap<std::string, Leaf> named;
    std::optional<std::vector<int>> maybe;
    std::map<std::string, int> plain;
    std::string word = "w";
    Suit suit = Suit::Hearts;
    std::optional<std::string> note;
    std::optional<Leaf> spare;
    TAMBER_JSON_RECORD(Grove, TAMBER_JSON_FIELD(leaf, JsonAlias("l")), TAMBER_JSON_FIELD(leaves),
                       TAMBER_JSON_FIELD(named), TAMBER_JSON_FIELD(maybe), TAMBER_JSON_FIELD(plain),
                       TAMBER_JSON_FIELD(word), TAMBER_JSON_FIELD(suit), TAMBER_JSON_FIELD(note),
                       TAMBER_JSON_FIELD(spare))
};

// The writer's text of a value read.
template <class T>
std::string Written(const T& value) {
    return TamberJson::Serialize(value);
}

// The writer's text of what a reading gives, or the failure it ends with.
template <class T, class Read>
std::string Outcome(Read read) {
    try {
        return Written(read());
    } catch (const Engine::Exception& e) {
        return std::string("failure: ") + e.what();
    }
}

template <class T>
std::string ThroughTree(std::string_view text) {
    return Outcome<T>([&] {
        UnsafeConverter converter(TamberJson::BINDING_FLAGS);
        return converter.ConvertNew<T>(SafeParser::Execute(text));
    });
}

template <class T>
bool ReadInOnePass(std::string_view text) {
    UnsafeConverter converter(TamberJson::BINDING_FLAGS);
    T value{};
    return DirectReader(text, converter).Read(value);
}

TEST(TamberJsonDirectReader, GivesWhatTheTreeGivesAndGivesUpWhereItCouldDiffer) {
    Grove full;
    full.leaf = Leaf{1, "one"};
    full.leaves = {Leaf{2, "two"}, Leaf{3, "thr\"ee"}};
    full.named.InsertOrAssign("x", Leaf{5, "five"});
    full.maybe = std::vector<int>{7, 8};
    full.plain = {{"p", 1}, {"q", 2}};
    full.word = "w\u00e9rd";
    full.suit = Suit::Spades;
    const std::string written = TamberJson::Serialize(full);

    struct Case {
        std::string text;
        bool onePass;
    };
    const Case cases[] = {
        {written, true},
        {R"({"l":{"a":1},"leaf":{"s":"x"}})", false},  // the alias, then the name: the name's value alone
        {R"({"leaf":{"s":"x"},"l":{"a":1}})", true},   // the name, then the alias: the alias is passed over
        {R"({"leaf":{"n":1},"leaf":{"s":"x"}})", false},          // a repeated member replaces the first
        {R"({"named":{"k":{"n":1},"k":{"s":"y"}}})", false},      // a repeated key: first place, last value
        {R"({"leaves":[{"n":1},null,{"s":"z"},],"maybe":[]})", true},
        {R"({"maybe":null,"word":5,"suit":"Clubs","plain":[1]})", true},
        {R"({"leaves":[1,:2]})", false},                          // a colon in an array reads it as none
        {R"({"leaves":[1,nonsense]})", false},                    // so does an unknown word
        {R"({"word":"a\u00e9b","le\u0061f":{"n":5}})", true},     // escapes in texts and names
        {R"({"other":{"deep":[1,{"x":[True,False,Null,"s\n"]}]},"leaf":{"n":3}})", true},
        {R"({"other":{"deep":[1,:]},"leaf":{"n":3}})", false},
        {R"({leaf:1,"word":"x"})", false},                        // an unquoted name reads the object as none
        {R"({"leaf":[1],"word":{"a":1}})", true},
        // An ill-formed object reads as none, which empties an optional text; an optional record reads it directly.
        {R"({"note":{"k"},"word":"x"})", true},
        {R"({"note":{"k":1},"spare":{"n":2},"maybe":{"x":1}})", true},
        {R"({"spare":{"n" 2}})", false},
        {R"([{"n":1}])", true},
        {"null", true},
        {R"({"leaf":{"n":1})", false},                            // ends inside the object
        {R"({"word":"\u12"})", false},
        {R"({"other":)" + std::string(300, '['), false},          // too deep
        {R"({"leaf":{"n":1}} trailing [)", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Outcome<Grove>([&] { return TamberJson::Deserialize<Grove>(c.text); }), ThroughTree<Grove>(c.text))
            << c.text;
        EXPECT_EQ(ReadInOnePass<Grove>(c.text), c.onePass) << c.text;
    }
}

struct Scalars {
    int i = 7;
    unsigned u = 7;
    std::int8_t tiny = 7;
    bool b = true;
    double d = 7;
    float f = 7;
    Suit suit = Suit::Hearts;
    Small small = Small::A;
    std::variant<bool, std::int64_t, double, std::string> any;
    std::variant<int, std::string, std::string> twice;
    std::optional<int> maybe;
    std::optional<Suit> maybeSuit;
    OrderedMap<std::string, int> many;
    std::map<std::string, std::string> plain;
    TAMBER_JSON_RECORD(Scalars, TAMBER_JSON_FIELD(i), TAMBER_JSON_FIELD(u), TAMBER_JSON_FIELD(tiny),
                       TAMBER_JSON_FIELD(b), TAMBER_JSON_FIELD(d), TAMBER_JSON_FIELD(f), TAMBER_JSON_FIELD(suit),
                       TAMBER_JSON_FIELD(small), TAMBER_JSON_FIELD(any), TAMBER_JSON_FIELD(twice),
                       TAMBER_JSON_FIELD(maybe), TAMBER_JSON_FIELD(maybeSuit), TAMBER_JSON_FIELD(many),
                       TAMBER_JSON_FIELD(plain))
};

// The writer writes only enumerations over 32-bit integers: the byte-sized one is shown as its number.
std::string Written(const Scalars& s) {
    return TamberJson::Serialize(std::make_tuple(s.i, s.u, s.tiny, s.b, s.d, s.f, s.suit, static_cast<int>(s.small),
                                                 s.any, s.twice, s.maybe, s.maybeSuit, s.many, s.plain));
}

// Numbers, booleans, enumerations, variants and maps read in one pass convert as the converter converts the tree's
// values: out-of-range integers, floats into integers (halves to even), words, repeated keys in small and indexed maps.
TEST(TamberJsonDirectReader, ScalarsVariantsAndMapsConvertAsThroughTheTree) {
    std::string manyKeys;
    for (int k = 0; k < 12; ++k) manyKeys += (k ? "," : "") + ("\"k" + std::to_string(k) + "\":" + std::to_string(k));
    const std::string cases[] = {
        R"({"i":-5,"u":5,"tiny":-128,"b":false,"d":-2.5,"f":0.1,"suit":4,"small":1})",
        R"({"i":2147483648,"u":-1,"tiny":128,"b":2,"d":1e300,"f":1e300,"suit":2147483648,"small":256})",
        R"({"i":2.5,"u":3.5,"tiny":-0.5,"b":0.0,"d":True,"f":False,"suit":2.0,"small":-1})",
        R"({"i":1e10,"u":-0.4,"tiny":127.5,"b":0.5,"suit":-1,"small":1.5})",
        R"({"i":True,"u":False,"b":-0.0,"d":12345678901234567890,"suit":"Spades","small":"1"})",
        R"({"i":"12","b":"true","d":"1,5","f":nonsense,"suit":True,"small":Null})",
        R"({"any":"text","twice":"second"})",
        R"({"any":12,"twice":7})",
        R"({"any":1.5,"twice":True})",
        R"({"any":True,"twice":1.5})",
        R"({"any":"a\"b","twice":"c\u0041"})",
        R"({"maybe":3,"maybeSuit":2})",
        R"({"maybe":"x","maybeSuit":9.5})",
        R"({"maybe":null,"maybeSuit":null})",
        "{\"many\":{" + manyKeys + "}}",
        "{\"many\":{" + manyKeys + ",\"k3\":30}}",
        R"({"many":{"a":1,"b":2,"a":3}})",
        R"({"plain":{"a":"x","b":"y"}})",
        R"({"plain":{"a":"x","a":"y"}})",
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(Outcome<Scalars>([&] { return TamberJson::Deserialize<Scalars>(text); }), ThroughTree<Scalars>(text))
            << text;
    }
    EXPECT_TRUE(ReadInOnePass<Scalars>(cases[0]));
    EXPECT_TRUE(ReadInOnePass<Scalars>(cases[14]));
    EXPECT_FALSE(ReadInOnePass<Scalars>(cases[15]));  // a repeated key in a map large enough for its index
    EXPECT_FALSE(ReadInOnePass<Scalars>(cases[16]));
    EXPECT_FALSE(ReadInOnePass<Scalars>(cases[18]));
}

// Variants whose alternatives stand in other orders, or that have no alternative of a number's or a boolean's kind,
// in records, vector elements and map values.
struct Variants {
    std::variant<std::string, double> textFirst;
    std::variant<float, bool, std::int16_t, int> narrow;
    std::variant<std::string, bool> noNumber;
    std::variant<std::int64_t, std::string> noBoolean;
    std::vector<std::variant<double, std::int64_t>> list;
    OrderedMap<std::string, std::variant<bool, int>> named;
    TAMBER_JSON_RECORD(Variants, TAMBER_JSON_FIELD(textFirst), TAMBER_JSON_FIELD(narrow), TAMBER_JSON_FIELD(noNumber),
                       TAMBER_JSON_FIELD(noBoolean), TAMBER_JSON_FIELD(list), TAMBER_JSON_FIELD(named))
};

TEST(TamberJsonDirectReader, NumbersAndBooleansInVariantsTakeTheAlternativeTheTreeGivesThem) {
    const std::string cases[] = {
        R"({"textFirst":3,"narrow":70000,"noNumber":5,"noBoolean":true})",
        R"({"textFirst":2.5,"narrow":-2.5,"noNumber":0.5,"noBoolean":false})",
        R"({"textFirst":true,"narrow":true,"noNumber":false,"noBoolean":-9223372036854775808})",
        R"({"textFirst":-0.0,"narrow":1e40,"noNumber":True,"noBoolean":1.5})",
        R"({"list":[1,2.5,-3,true,"4",1e3],"named":{"a":1,"b":false,"c":2.5,"d":True}})",
        R"({"list":[12345678901234567890,-0.0],"named":{"a":-1}})",
    };
    for (const std::string& text : cases) {
        const std::string direct = Outcome<Variants>([&] { return TamberJson::Deserialize<Variants>(text); });
        EXPECT_EQ(direct, ThroughTree<Variants>(text)) << text;
        EXPECT_EQ(direct.rfind("failure", 0), std::string::npos) << direct;
        EXPECT_TRUE(ReadInOnePass<Variants>(text)) << text;
    }
}

TEST(TamberJsonDirectReader, NamesSeveralFieldsAnswerToAndCustomConstructionGoThroughTheTree) {
    // "first" is one field's name and the other's alias: the converter decides which it fills.
    for (const char* text : {R"({"first":5})", R"({"first":5,"second":6})"}) {
        EXPECT_FALSE(ReadInOnePass<Clash>(text)) << text;
        EXPECT_EQ(Outcome<Clash>([&] { return TamberJson::Deserialize<Clash>(text); }), ThroughTree<Clash>(text))
            << text;
    }

    const std::string text = R"({"one":{"_a":1,"_b":"x"},"many":[{"a":2,"_b":"y","extra":3}]})";
    EXPECT_TRUE(ReadInOnePass<FixedHolder>(text));
    EXPECT_EQ(Outcome<FixedHolder>([&] { return TamberJson::Deserialize<FixedHolder>(text); }),
              ThroughTree<FixedHolder>(text));
}

}  // namespace
}  // namespace JsonTest
