/*
 * Checks the operators that compare one cloud value with one local value and write it if a rule
 * prefers it. There is one set for preferences and one for persistent data, each looked up by
 * `DataType`. `CheckIfSuperior` only gives a verdict, while the two setters also write and return
 * whether they did. A cloud value that cannot be converted to the operator's type throws and
 * leaves the local value as it was.
 */
#include <cstdint>
#include <string>

#include "Tamber/CloudSync/TypeOperators.h"
#include "tests/tamber_cloudsync/CloudFixture.h"

namespace CloudTesting {
namespace {

using Sdk::ComparisonType;
using Sdk::DataType;

class OperatorTest : public CloudTest {
protected:
    Sdk::TypeOperatorSet prefs = Sdk::MakePrefsTypeOperators();
    Sdk::TypeOperatorSet persistent = Sdk::MakePersistentDataTypeOperators();
};

TEST_F(OperatorTest, PreferenceOperatorsDecideByRuleAndType) {
    // Tells which typed setter seeds the key; `Absent` leaves it deleted.
    enum class Local { Absent, Int, Float, Text };
    const struct {
        const char* name;
        DataType type;
        Local local;
        std::int32_t localInt;
        float localFloat;
        const char* localText;
        JsonObject cloud;
        ComparisonType rule;
        // 1 means the cloud value is preferred, 0 that both are equal, and -1 that the local value
        // is kept.
        int superior;  // CheckIfSuperior
        bool writes;   // SetPrefsIfSuperior
    } cases[] = {
        {"int max vs -1 Higher", DataType::Int, Local::Int, -1, 0, "", JsonObject(2147483647), ComparisonType::Higher,
         1, true},
        {"int equal", DataType::Int, Local::Int, 7, 0, "", JsonObject(7), ComparisonType::Higher, 0, false},
        {"int Lower keeps the smaller", DataType::Int, Local::Int, 3, 0, "", JsonObject(9), ComparisonType::Lower, -1,
         false},
        {"float 1.0000001 vs 1.0 Higher", DataType::Float, Local::Float, 0, 1.0f, "", JsonObject(1.0000001),
         ComparisonType::Higher, 1, true},
        {"text Z below a, Higher", DataType::String, Local::Text, 0, 0, "a", JsonObject("Z"), ComparisonType::Higher,
         -1, false},
        {"text Z below a, Lower", DataType::String, Local::Text, 0, 0, "a", JsonObject("Z"), ComparisonType::Lower, 1,
         true},
        {"Latest keeps local", DataType::String, Local::Text, 0, 0, "device", JsonObject("cloud"),
         ComparisonType::Latest, -1, false},
        {"First writes cloud", DataType::String, Local::Text, 0, 0, "second", JsonObject("first"),
         ComparisonType::First, 1, true},
        {"absent local takes cloud (Latest)", DataType::Int, Local::Absent, 0, 0, "", JsonObject(4),
         ComparisonType::Latest, 1, true},
        {"absent local takes cloud (Lower)", DataType::Float, Local::Absent, 0, 0, "", JsonObject(2.5),
         ComparisonType::Lower, 1, true},
    };
    for (const auto& c : cases) {
        // Rows store different types under the same key, so the previous row's value has to go
        // first, above all for the `Absent` rows.
        PlayerPrefs::DeleteKey("k");
        if (c.local == Local::Int) PlayerPrefs::SetInt("k", c.localInt);
        if (c.local == Local::Float) PlayerPrefs::SetFloat("k", c.localFloat);
        if (c.local == Local::Text) PlayerPrefs::SetString("k", c.localText);
        Sdk::TypeOperator& op = *prefs.at(c.type);
        EXPECT_EQ(op.CheckIfSuperior("k", "", c.cloud, c.rule), c.superior) << c.name;
        // A difference does not depend on the rule: it is reported for 1 and for -1 alike, and
        // only equality gives false.
        EXPECT_EQ(op.CheckIfDifferent("k", "", c.cloud), c.superior != 0) << c.name;
        const JsonObject before = op.GetPrefsUntyped("k", "");
        EXPECT_EQ(op.SetPrefsIfSuperior("k", "", c.cloud, c.rule), c.writes) << c.name;
        const JsonObject after = op.GetPrefsUntyped("k", "");
        if (c.writes) {
            // A written value must compare equal to its source, or each later sync would write it
            // again. For the float row, 1.0000001 is stored as the nearest float, about
            // 1.00000012, and still has to count as the same.
            EXPECT_EQ(op.CheckIfDifferent("k", "", c.cloud), false) << c.name;
        } else {
            EXPECT_EQ(after, before) << c.name;
        }
    }
}

TEST_F(OperatorTest, IntConversionRoundsHalvesToEvenAndReadsTexts) {
    Sdk::TypeOperator& op = *prefs.at(DataType::Int);
    const struct {
        JsonObject cloud;
        std::int32_t stored;
    } cases[] = {{JsonObject(2.5), 2}, {JsonObject(3.5), 4}, {JsonObject(-2.5), -2}, {JsonObject(" 42"), 42}};
    for (const auto& c : cases) {
        // With no local value, each conversion is sure to be written, whatever the previous case
        // stored.
        PlayerPrefs::DeleteKey("n");
        EXPECT_TRUE(op.SetPrefsIfDifferent("n", "", c.cloud));
        EXPECT_EQ(PlayerPrefs::GetInt("n"), c.stored);
    }
    // Values that do not convert write nothing.
    PlayerPrefs::SetInt("n", 5);
    // A text that is no number, a value of 2^40 that does not fit in 32 bits, and a map.
    for (const JsonObject& bad : {JsonObject("five"), JsonObject(std::int64_t{1} << 40), JsonObject(JsonMap{})}) {
        EXPECT_THROW(op.SetPrefsIfDifferent("n", "", bad), Sdk::CloudValueConversionError);
        EXPECT_EQ(PlayerPrefs::GetInt("n"), 5);
    }
    // The text operator does not turn a number into text; 3 is refused rather than stored as "3".
    EXPECT_THROW(prefs.at(DataType::String)->SetPrefsIfDifferent("n", "", JsonObject(3)),
                 Sdk::CloudValueConversionError);
}

TEST_F(OperatorTest, PersistentDataKeepsTheCloudKindForANewEntryAndComparesByType) {
    Sdk::TypeOperator& ints = *persistent.at(DataType::Int);
    EXPECT_TRUE(ints.CheckIfDifferent("level", "Meta", JsonObject(12)));
    EXPECT_TRUE(ints.SetPrefsIfDifferent("level", "Meta", JsonObject(12)));
    // The entry is new, so no local kind exists to convert to, and the cloud's 64-bit integer is
    // kept. Reading it as an `int` further down still works.
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(*Sdk::PersistentData::GetDomainData("Meta")->Find("level")));
    // Writing the same value again reports no change.
    EXPECT_FALSE(ints.SetPrefsIfDifferent("level", "Meta", JsonObject(12)));
    EXPECT_EQ(ints.CheckIfSuperior("level", "Meta", JsonObject(11), ComparisonType::Higher), -1);
    EXPECT_TRUE(ints.SetPrefsIfSuperior("level", "Meta", JsonObject(13), ComparisonType::Higher));
    EXPECT_EQ(Sdk::PersistentData::Get<int>("level", 0, "Meta"), 13);

    Sdk::TypeOperator& texts = *persistent.at(DataType::String);
    EXPECT_TRUE(texts.GetPrefsUntyped("record", "Meta").IsNone());
    // Latest normally keeps the local value, but here there is none, so the cloud's is taken.
    EXPECT_EQ(texts.CheckIfSuperior("record", "Meta", JsonObject("{}"), ComparisonType::Latest), 1);
    EXPECT_TRUE(texts.SetPrefsIfSuperior("record", "Meta", JsonObject("{\"a\":1}"), ComparisonType::Latest));
    EXPECT_EQ(texts.GetPrefsUntyped("record", "Meta"), JsonObject("{\"a\":1}"));
}

// Comparing bytes would reverse the second case: its UTF-8 texts start with F0 and EF, while the
// first UTF-16 units are D83D and FF21. In the first case "Z" (5A) comes before "a" (61), so upper
// case sorts ahead of lower case.
TEST(Utf16Order, ComparesCodeUnitsNotBytes) {
    EXPECT_LT(Sdk::CompareUtf16("Z", "a"), 0);
    // U+1F600 (surrogates D83D DE00) sorts below U+FF21 in UTF-16, above it in UTF-8 bytes.
    EXPECT_LT(Sdk::CompareUtf16("\xF0\x9F\x98\x80", "\xEF\xBC\xA1"), 0);
    EXPECT_EQ(Sdk::CompareUtf16("same", "same"), 0);
}

}  // namespace
}  // namespace CloudTesting
