// The value-set text: round trips with multi-line values, the forms the reader accepts, and the broken forms it
// refuses as a whole.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Tamber/RemoteConfig/ValueSet.h"
#include "tests/tamber_remoteconfig/RemoteConfigFixture.h"

namespace {

using Kovrin::Tamber::Core::ValueSet;
using Kovrin::Tamber::Core::ValueSetText;
using RemoteConfigTesting::Sep;

TEST(ValueSetTest, WritesAndReadsBackEntriesWithLineFeedsInValues) {
    const ValueSet values{{"a", "1"}, {"b", "first line\nsecond line"}, {"c", ""}, {"d", "{\"x\": [1, 2]}"}};
    const std::string text = ValueSetText::Write(values);
    EXPECT_EQ(text, "a" + Sep + "1\nb" + Sep + "first line\nsecond line\nc" + Sep + "\nd" + Sep + "{\"x\": [1, 2]}");
    EXPECT_EQ(ValueSetText::Read(text), values);
    EXPECT_EQ(ValueSetText::Write({}), "");
}

TEST(ValueSetTest, AnEntryTheTextCannotHoldIsLeftOutSoTheRestReadsBack) {
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"bad", "a" + Sep + "b\nc"}, {"b" + Sep + "ad", "1"}, {"b\nad", "1"}}) {
        const ValueSet values{{"a", "1"}, {key, value}, {"z", "line\nline"}};
        const std::string text = ValueSetText::Write(values);
        EXPECT_EQ(ValueSetText::Read(text), (ValueSet{{"a", "1"}, {"z", "line\nline"}})) << key;
        EXPECT_FALSE(ValueSetText::CanWrite(key, value));
    }
}

TEST(ValueSetTest, ReadsTheAcceptedForms) {
    struct Case {
        std::string text;
        ValueSet expected;
    };
    const Case cases[] = {
        {"", {}},
        {" \n\t ", {}},
        {"k" + Sep + "v", {{"k", "v"}}},
        {"\n  k" + Sep + "v  \n", {{"k", "v"}}},                    // the whole text is trimmed
        {"k" + Sep + " v \nl" + Sep + " w ", {{"k", " v "}, {"l", " w"}}},  // inner blanks stay
        {"k" + Sep + "\nl" + Sep + "", {{"k", ""}, {"l", ""}}},
        {"k" + Sep + "a\n\nb\nl" + Sep + "2", {{"k", "a\n\nb"}, {"l", "2"}}},
        {"k" + Sep + Sep + "v", {{"k", "v"}}},  // an empty piece between two separators is skipped
    };
    for (const Case& c : cases) EXPECT_EQ(ValueSetText::Read(c.text), c.expected) << c.text;
}

TEST(ValueSetTest, RefusesBrokenTextsAsAWhole) {
    // A piece between two separators without a line feed has no key after it.
    EXPECT_THROW(ValueSetText::Read("a" + Sep + "1" + Sep + "2"), Engine::FormatException);
    // A key given twice.
    EXPECT_THROW(ValueSetText::Read("a" + Sep + "1\na" + Sep + "2"), Engine::DuplicateKeyException);
}

}  // namespace
