/*
 * Builds one parameter of each value kind and checks its two text forms from a single table: the
 * "key: value" form and the plain attribution value.
 */
#include <gtest/gtest.h>

#include "Tamber/Analytics/EventParam.h"

namespace {

using Kovrin::Tamber::GameData::EventParam;

TEST(EventParamTest, TextFormsKeepTheSendersKind) {
    struct Case {
        EventParam param;
        const char* text;         // ToString
        const char* attribution;  // ToAppsflyerParameter, "<none>" for none
    } cases[] = {
        {EventParam("i", 7), "i: 7", "7"},
        {EventParam("l", std::int64_t{-9000000000}), "l: -9000000000", "-9000000000"},
        {EventParam("f", 0.1f), "f: 0.1", "0.1"},  // a float keeps its own shortest text
        {EventParam("d", 0.25), "d: 0.25", "0.25"},
        {EventParam("s", "a\"b"), "s: \"a\\\"b\"", "a\"b"},
        {EventParam("b", true), "b: True", "True"},  // the SDK's JSON text of a bool
        {EventParam("n", std::optional<double>{}), "n: null", "<none>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.param.ToString(), c.text);
        // A null value still yields its key; only the value half of the pair is absent.
        const auto [key, value] = c.param.ToAppsflyerParameter();
        EXPECT_EQ(key, c.param.Key);
        EXPECT_EQ(value.value_or("<none>"), c.attribution) << c.param.Key;
    }
}

}  // namespace
