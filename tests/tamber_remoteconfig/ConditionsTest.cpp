// Conditions of the local defaults (parse, app id, version and country checks), conditional defaults, and the
// conditioned values of companion keys with their variant tokens.

#include <gtest/gtest.h>

#include "Tamber/RemoteConfig/BaseRemoteConfigManager.h"
#include "Tamber/RemoteConfig/BaseTestConfig.h"
#include "Tamber/RemoteConfig/Conditions.h"
#include "tests/tamber_remoteconfig/RemoteConfigFixture.h"

namespace {

using namespace RemoteConfigTesting;
using Sdk::BaseRemoteConfigManager;
using Sdk::RemoteConfigsDefaultCondition;
using Sdk::TamberConditionedParam;

using ConditionsTest = RemoteConfigTest;

// Joins the three kinds of part a condition can have: app id, version with its comparator between
// the dot and the bracket, and country list. Several tests share it, so a change here alters their
// expected results.
constexpr const char* Combined = "app.id == 'A' && app.version.>=(['1.2']) && device.country in ['US', 'CA']";

// A part that cannot be read leaves its field empty and does not stop the others from being read,
// so the constructor gives a usable object for malformed text as well.
TEST_F(ConditionsTest, ParsesEachPartOfAnExpression) {
    struct Case {
        const char* expression;
        // Absent and unreadable ids differ: an expression with no app id part gives no value,
        // while "app.id == A", without apostrophes, gives an empty string.
        std::optional<std::string> platformId;
        std::string version;
        std::string comparator;
        std::vector<std::string> countries;
    };
    const Case cases[] = {
        {Combined, "A", "1.2", ">=", {"US", "CA"}},
        {"app.version.exactlyMatches(['2.0.1'])", std::nullopt, "2.0.1", "exactlyMatches", {}},
        {"app.id == A", "", "", "", {}},                              // no apostrophes: empty id
        {"app.version.>=([1.2])", std::nullopt, "", "", {}},           // no apostrophes: no version part
        {"device.country ['US']", std::nullopt, "", "", {}},           // no "in ": no countries
        {"device.country in ['DE'] && app.id == 'B'", "B", "", "", {"DE"}},
    };
    for (const Case& c : cases) {
        const RemoteConfigsDefaultCondition condition("c", c.expression);
        EXPECT_EQ(condition.PlatformId, c.platformId) << c.expression;
        EXPECT_EQ(condition.Version, c.version) << c.expression;
        EXPECT_EQ(condition.VersionComparator, c.comparator) << c.expression;
        EXPECT_EQ(condition.Countries, c.countries) << c.expression;
    }
}

TEST_F(ConditionsTest, ChecksAppIdVersionAndCountryTogether) {
    struct Case {
        const char* name;
        std::optional<std::string> appId;
        const char* appVersion;
        // Chooses the source of the country. When true, country counts and region is ignored, so
        // "us" passes despite region "DE"; when false, region counts, so "ca" passes with an empty
        // country. Case does not matter in either.
        bool confident;
        const char* country;
        const char* region;
        bool met;
    };
    const Case cases[] = {
        {"all hold", "A", "1.2.0", true, "us", "DE", true},
        {"older app", "A", "1.1", true, "us", "DE", false},
        {"other app", "B", "1.2.0", true, "us", "DE", false},
        {"no app id", std::nullopt, "1.2.0", true, "us", "DE", false},
        {"no confident location, region DE", "A", "1.2.0", false, "us", "DE", false},
        {"no confident location, region ca", "A", "1.2.0", false, "", "ca", true},
    };
    // One condition serves all rows because the app id, version and location are read when it is
    // checked, not when it is built.
    const RemoteConfigsDefaultCondition condition("c", Combined);
    for (const Case& c : cases) {
        source->appId = c.appId;
        source->appVersion = c.appVersion;
        source->confident = c.confident;
        source->country = c.country;
        source->region = c.region;
        EXPECT_EQ(condition.IsConditionMet(), c.met) << c.name;
    }
    // Without an app-id part a condition never holds; nor with a country list that does not read.
    source->appId = "A";
    EXPECT_FALSE(RemoteConfigsDefaultCondition("c", "device.country in ['CA']").IsConditionMet());
    // The location of the last row still applies, with region "ca", so the country part holds.
    // This line differs from the one before it just by the app id part, which is what turns the
    // answer to true.
    EXPECT_TRUE(RemoteConfigsDefaultCondition("c", "app.id == 'A' && device.country in ['CA']").IsConditionMet());
    // The closing bracket is missing. An unreadable country list makes the condition fail; it is
    // not treated as having no country limit.
    EXPECT_FALSE(RemoteConfigsDefaultCondition("c", "app.id == 'A' && device.country in ['CA'").IsConditionMet());
}

TEST_F(ConditionsTest, ComparesVersions) {
    struct Case {
        const char* app;
        const char* version;
        const char* comparator;
        bool holds;
    };
    // Two ways of comparing meet here. Between proper version numbers a missing component counts
    // as lower, so "1.2" is below "1.2.0". Otherwise the comparison stops at the shorter text: "1"
    // against "1.5" compares 1 with 1 and finds them equal, so ">=" holds and ">" does not.
    const Case cases[] = {
        {"1.2", "1.2.0", ">=", false},  // fewer components is lower
        {"1.2.0", "1.2", ">", true},
        {"1.10", "1.9", ">", true},
        {"2.0", "2.0", "exactlyMatches", true},
        {"2.0", "2.0", "<=", true},
        {"2.0", "2.0", "==", false},  // not a comparator of conditions
        // Not version numbers: component-wise over the shorter one.
        {"1.2.3.4.5", "1.3", "<", true},
        {"1", "1.5", ">=", true},
        {"1", "1.5", ">", false},
        {"1", "1.5", "exactlyMatches", true},
        {"1.x", "1.2", ">=", false},  // a component that is not an integer fails
    };
    for (const Case& c : cases) {
        // A comparator that is not known gives false, even for equal versions: "==" fails on "2.0"
        // and "2.0", where "exactlyMatches" holds.
        EXPECT_EQ(RemoteConfigsDefaultCondition::CompareVersion(c.app, c.version, c.comparator), c.holds)
            << c.app << " " << c.comparator << " " << c.version;
    }
}

TEST_F(ConditionsTest, ResolvesConditionalDefaults) {
    // Conditional values refer to conditions by name, so the name has to be registered before a
    // default that mentions it is resolved.
    BaseRemoteConfigManager::_Conditions.emplace("canada", RemoteConfigsDefaultCondition("canada", Combined));
    source->appId = "A";
    source->appVersion = "1.3";
    // With app "A", version 1.3 against the required 1.2, and region CA in the list, all three
    // parts of the condition hold.
    source->region = "CA";
    struct Case {
        // Text that is not JSON, is broken, or has no "defaultValue" comes back unchanged.
        // Otherwise the inner value is turned into text: 5 becomes "5", true becomes "True" with a
        // capital, and an object becomes compact JSON.
        std::string raw;
        std::string resolved;
    };
    const Case cases[] = {
        {"google", "google"},
        {R"({"defaultValue":{"value":)", R"({"defaultValue":{"value":)"},  // broken JSON is plain text
        {"", ""},
        {"{\"other\":1}", "{\"other\":1}"},
        {R"({"defaultValue":{"value":5}})", "5"},
        {R"({"defaultValue":{"value":true}})", "True"},
        {R"({"defaultValue":{"value":{"a":[1]}}})", R"({"a":[1]})"},
        {R"({"defaultValue":{"value":"d"},"conditionalValues":{"missing":{"value":"m"}}})", "d"},
        {R"({"defaultValue":{"value":"d"},"conditionalValues":{"missing":{"value":"m"},"canada":{"value":"c"}}})",
         "c"},
    };
    // An unregistered name such as "missing" is skipped rather than ending the search, so "canada"
    // after it still supplies "c"; with no condition that holds, the default "d" is used.
    for (const Case& c : cases) EXPECT_EQ(BaseRemoteConfigManager::GetConditionalDefaultValue(c.raw), c.resolved) << c.raw;

    // Checked anew at every call: the outcome follows the device.
    source->region = "FR";
    // Takes the last row of the table, the one that gave "c" for region CA, so that row has to
    // stay last when cases are added.
    EXPECT_EQ(BaseRemoteConfigManager::GetConditionalDefaultValue(std::end(cases)[-1].raw), "d");
}

TEST_F(ConditionsTest, ChoosesVariantsByUserPropertiesAndSdkVersion) {
    struct Case {
        const char* name;
        const char* conditions;  // the "conditions" object of the one variant
        std::map<std::string, std::string, std::less<>> properties;
        bool chosen;
    };
    // Tokens are split at "||" and trimmed, but the property value is matched exactly, including
    // spaces and case. With "<" or ">" both sides are compared as numbers: 9.5 is below 10,
    // although as text it would sort after it. If either side is not a number, the entry fails.
    const Case cases[] = {
        {"either token", R"({"level":"5||6"})", {{"level", "6"}}, true},
        {"no value", R"({"level":"5||6"})", {}, false},
        {"trimmed token", R"({"level":" 5 || 6 "})", {{"level", "5"}}, true},
        {"value not trimmed", R"({"level":"5"})", {{"level", " 5"}}, false},
        {"case-sensitive", R"({"tier":"gold"})", {{"tier", "Gold"}}, false},
        {"greater", R"({"coins":">100"})", {{"coins", "150"}}, true},
        {"not greater", R"({"coins":">100"})", {{"coins", "100"}}, false},
        {"less, fraction", R"({"coins":"<10"})", {{"coins", "9.5"}}, true},
        {"not a number", R"({"coins":"<10"})", {{"coins", "many"}}, false},
        {"operand not a number", R"({"coins":"<ten"})", {{"coins", "1"}}, false},
        {"all entries must hold", R"({"level":"5","coins":">1"})", {{"level", "5"}, {"coins", "0"}}, false},
        {"no entries", R"({})", {}, true},
        {"sdk version", R"({"tamber_version":"13"})", {}, true},
        {"sdk version, property ignored", R"({"tamber_version":"13"})", {{"tamber_version", "1"}}, true},
        {"sdk version too low", R"({"tamber_version":"15"})", {}, false},
        {"sdk edition too low", R"({"tamber_version":"13/2"})", {}, false},
        {"sdk edition", R"({"tamber_version":"15 || 14/1"})", {}, true},
        {"sdk version not a number", R"({"tamber_version":"x/1"})", {}, false},
    };
    // The SDK version is checked as a minimum, and the edition after the slash as a second minimum
    // of its own. With 14 and 1, "13" holds and "15" fails; "13/2" fails on the edition although
    // 14 exceeds 13; "15 || 14/1" holds through its second token.
    source->tamberVersion = 14;
    source->tamberEdition = 1;
    for (const Case& c : cases) {
        // Replaces the whole map, so properties of an earlier case cannot satisfy a later one.
        source->properties = c.properties;
        // Wraps the conditions in a single variant worth "v" beside a default "d", so the returned
        // text shows directly whether the variant was chosen.
        const std::string text =
            std::string(R"({"default":"d","variants":[{"value":"v","conditions":)") + c.conditions + "}]}";
        const std::optional<TamberConditionedParam> param = TamberConditionedParam::Read(text);
        // Stops the test here if the text could not be read, because the next line dereferences
        // the result.
        ASSERT_TRUE(param) << c.name;
        EXPECT_EQ(param->GetConditionedVariant(), c.chosen ? "v" : "d") << c.name;
    }
}

TEST_F(ConditionsTest, ReadsConditionedValues) {
    // With level 3, a variant asking for 4 is passed over and one asking for 3 is taken.
    source->properties = {{"level", "3"}};
    struct Case {
        const char* text;
        // No value is also a legitimate outcome for readable text: no variant matches and there is
        // no default. That is why readability has a field of its own.
        std::optional<std::string> result;
        bool readable = true;
    };
    const Case cases[] = {
        {R"({"default":"d"})", "d"},
        {R"({"defaultValue":"d"})", "d"},
        {R"({"variants":[{"value":1,"conditions":{"level":"4"}}]})", std::nullopt},  // no match, no default
        {R"({"variants":[{"value":1,"conditions":{"level":"4"}},{"value":{"k":2},"conditions":{"level":"3"}}]})",
         R"({"k":2})"},
        {R"({"default":7,"variants":[]})", "7"},
        {"not json", std::nullopt, false},
        {R"({"default":"d","variants":[)", std::nullopt, false},
        {R"([1,2])", std::nullopt, false},
        {R"({"variants":{"value":1}})", std::nullopt, false},
        {R"({"variants":[{"value":1,"conditions":"level"}]})", std::nullopt, false},
    };
    for (const Case& c : cases) {
        const std::optional<TamberConditionedParam> param = TamberConditionedParam::Read(c.text);
        // Reading fails for a wrong shape as well as for broken syntax: a top-level array,
        // "variants" that is not an array, or "conditions" that is not an object rejects the whole
        // text, with no fallback to a default.
        ASSERT_EQ(param.has_value(), c.readable) << c.text;
        if (param) {
            EXPECT_EQ(param->GetConditionedVariant(), c.result) << c.text;
        }
    }
}

}  // namespace

namespace {

using Kovrin::Tamber::Core::BaseTestConfig;

// Each operator is described by its answers for lower, equal and higher operands, which sets it
// apart from the other five: "<=" is true, true, false, while "!=" is true, false, true.
TEST(BaseTestConfigTest, OperatorTablesCompareVersionsAndDates) {
    struct Case {
        const char* op;
        bool lower;   // a < b
        bool equal;   // a == b
        bool higher;  // a > b
    };
    const Case cases[] = {
        {"<", true, false, false},  {"<=", true, true, false}, {">", false, false, true},
        {">=", false, true, true},  {"==", false, true, false}, {"!=", true, false, true},
    };
    const Engine::DateTime early(2026, 1, 1);
    const Engine::DateTime late(2026, 1, 2);
    // Ties the table to the rows above, so adding a version operator without a row for it fails
    // here.
    ASSERT_EQ(BaseTestConfig::VersionComparisonFunctions().size(), std::size(cases));
    for (const Case& c : cases) {
        // The lookup with at() throws if the operator is missing, so a gap in either table fails
        // the test instead of adding an empty entry.
        const auto& version = BaseTestConfig::VersionComparisonFunctions().at(c.op);
        // Components compare as numbers, so 1.9 is lower than 1.10 because 9 is less than 10; a
        // plain text comparison would give the opposite order.
        EXPECT_EQ(version("1.9", "1.10"), c.lower) << c.op;
        EXPECT_EQ(version("2.0", "2.0"), c.equal) << c.op;
        EXPECT_EQ(version("1.10", "1.9"), c.higher) << c.op;
        const auto& date = BaseTestConfig::DateTimeComparisonFunctions().at(c.op);
        // The two dates are one day apart and are passed in both orders, so an operator that swaps
        // its operands would be noticed.
        EXPECT_EQ(date(early, late), c.lower) << c.op;
        EXPECT_EQ(date(early, early), c.equal) << c.op;
        EXPECT_EQ(date(late, early), c.higher) << c.op;
    }
}

}  // namespace
