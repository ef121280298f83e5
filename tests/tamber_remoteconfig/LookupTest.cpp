// The layered look-up (one row per case of the layer table) with its edge cases, and the typed getters' conversions.

#include <gtest/gtest.h>

#include "Tamber/RemoteConfig/BaseRemoteConfigManager.h"
#include "tests/tamber_remoteconfig/RemoteConfigFixture.h"

namespace {

using namespace RemoteConfigTesting;
using Sdk::BaseRemoteConfigManager;
using Sdk::RemoteConfigManager;
using Sdk::ValueSet;

using LookupTest = RemoteConfigTest;

// A conditioned value that always gives `value`.
std::string Variant(const std::string& value) { return R"({"default":")" + value + R"("})"; }

struct Layers {
    ValueSet overrides;
    std::optional<bool> status;
    ValueSet fetched;
    ValueSet stored;
    ValueSet defaults;
};

TEST_F(LookupTest, ConsultsTheLayersCaseByCase) {
    struct Case {
        const char* name;
        Layers layers;
        std::optional<std::string> expected;
    };
    // Every layer holds a value for k and k_adv unless the row says otherwise, so each row shows which one wins.
    const ValueSet fetched{{"k", "fetched"}, {"k_adv", Variant("fetched variant")}};
    const ValueSet stored{{"k", "stored"}, {"k_adv", Variant("stored variant")}};
    const ValueSet defaults{{"k", "default"}, {"k_adv", Variant("default variant")}};
    const Case cases[] = {
        {"admin override of adv", {{{"k", "admin"}, {"k_adv", Variant("admin variant")}}, true, fetched, stored, defaults},
         "admin variant"},
        {"admin override of the key", {{{"k", "admin"}}, true, fetched, stored, defaults}, "admin"},
        {"status true: fetched variants", {{}, true, fetched, stored, defaults}, "fetched variant"},
        {"status true: fetched value", {{}, true, {{"k", "fetched"}}, stored, defaults}, "fetched"},
        {"status true: default value", {{}, true, {}, stored, defaults}, "default"},
        {"status false, stored adv: stored variants", {{}, false, fetched, stored, defaults}, "stored variant"},
        {"status false, stored adv empty: default value", {{}, false, fetched, {{"k", "stored"}, {"k_adv", ""}}, defaults},
         "default"},
        {"status none, stored key: stored value", {{}, std::nullopt, fetched, {{"k", "stored"}}, defaults}, "stored"},
        {"status none, stored key empty: default value", {{}, std::nullopt, fetched, {{"k", ""}}, defaults}, "default"},
        {"status none, neither stored: default variants", {{}, std::nullopt, fetched, {{"other", "x"}}, defaults},
         "default variant"},
        {"status false, neither stored: default value", {{}, false, fetched, {}, {{"k", "default"}}}, "default"},
        {"no layer", {{}, false, {}, {}, {}}, std::nullopt},
    };
    ScriptedBackend& backend = UseScriptedBackend();
    for (const Case& c : cases) {
        BaseRemoteConfigManager::_Overrides = c.layers.overrides;
        backend._FetchStatus = c.layers.status;
        backend.fetched = {c.layers.fetched.begin(), c.layers.fetched.end()};
        BaseRemoteConfigManager::_LastFetched = c.layers.stored;
        BaseRemoteConfigManager::_Defaults = c.layers.defaults;
        EXPECT_EQ(RemoteConfigManager::GetValue("k"), c.expected) << c.name;
    }
}

TEST_F(LookupTest, EdgeCasesOfTheLayers) {
    ScriptedBackend& backend = UseScriptedBackend();
    BaseRemoteConfigManager::_Defaults = {{"k", "3"}};

    // Status true and the service has empty text for k: the local default, not the stored value.
    backend._FetchStatus = true;
    backend.fetched = {{"k", ""}};
    BaseRemoteConfigManager::_LastFetched = {{"k", "9"}};
    EXPECT_EQ(RemoteConfigManager::GetIntValue("k", 0), 3);

    // Status false; stored k_adv empty and k "5"; default 3: the stored variant text is used, so 3.
    backend._FetchStatus = false;
    BaseRemoteConfigManager::_LastFetched = {{"k_adv", ""}, {"k", "5"}};
    EXPECT_EQ(RemoteConfigManager::GetIntValue("k", 0), 3);

    // A variant text that chooses nothing and has no default gives the caller's default; the plain value is not used.
    BaseRemoteConfigManager::_LastFetched = {{"k_adv", R"({"variants":[{"value":1,"conditions":{"p":"x"}}]})"},
                                             {"k", "5"}};
    EXPECT_EQ(RemoteConfigManager::GetIntValue("k", 7), 7);
    // So does a variant text that does not read as a conditioned value.
    BaseRemoteConfigManager::_LastFetched = {{"k_adv", "{broken"}, {"k", "5"}};
    EXPECT_EQ(RemoteConfigManager::GetIntValue("k", 7), 7);

    // An admin override of k with empty text is a value: empty text, and the int getter's default.
    BaseRemoteConfigManager::_Overrides = {{"k", ""}};
    EXPECT_EQ(RemoteConfigManager::GetStringValue("k", "d"), "");
    EXPECT_EQ(RemoteConfigManager::GetIntValue("k", 7), 7);
}

TEST_F(LookupTest, WarnsWhenFallingBackToTheDefaults) {
    ScriptedBackend& backend = UseScriptedBackend();
    BaseRemoteConfigManager::_Defaults = {{"k", "default"}, {"k_adv", Variant("default variant")}};

    EXPECT_EQ(RemoteConfigManager::GetValue("k"), "default variant");
    EXPECT_TRUE(log.Contains("TAMBER/DATA: Couldn't find specified key, returning default value for : k"));

    // A service that fails while the status is true: the defaults, with the other warning.
    backend._FetchStatus = true;
    backend.throwOnRead = true;
    BaseRemoteConfigManager::_Defaults = {{"k", "default"}};
    EXPECT_EQ(RemoteConfigManager::GetValue("k"), "default");
    EXPECT_TRUE(log.Contains("TAMBER/DATA: Firebase failed to initialize, returning default value for: k"));
}

TEST_F(LookupTest, TypedGettersConvertOrGiveTheDefault) {
    struct Case {
        const char* text;  // null: no layer holds the key
        bool asBool;
        int asInt;
        float asFloat;
    };
    // Defaults of the getters below: true, -1, -1.5f.
    const Case cases[] = {
        {" TRUE ", true, -1, -1.5f},
        {"On", true, -1, -1.5f},
        {"yes", false, -1, -1.5f},
        {"0", false, 0, 0.0f},
        {"1", true, 1, 1.0f},
        {" -42 ", false, -42, -42.0f},
        {"+7", false, 7, 7.0f},
        {"12.0", false, -1, 12.0f},
        {"99999999999", false, -1, 99999999999.0f},
        {"1,234.5", false, -1, 1234.5f},
        {"2.5e3", false, -1, 2500.0f},
        {".5", false, -1, 0.5f},
        {"1.2.3", false, -1, -1.5f},
        {"1e99", false, -1, -1.5f},
        {"", false, -1, -1.5f},
        {nullptr, true, -1, -1.5f},
    };
    for (const Case& c : cases) {
        BaseRemoteConfigManager::_Overrides.clear();
        if (c.text) BaseRemoteConfigManager::_Overrides["k"] = c.text;
        const std::string label = c.text ? c.text : "(none)";
        EXPECT_EQ(RemoteConfigManager::GetBoolValue("k", true), c.asBool) << label;
        EXPECT_EQ(RemoteConfigManager::GetIntValue("k", -1), c.asInt) << label;
        EXPECT_FLOAT_EQ(RemoteConfigManager::GetFloatValue("k", -1.5f), c.asFloat) << label;
        EXPECT_EQ(RemoteConfigManager::GetStringValue("k", "d"), c.text ? std::optional<std::string>(c.text) : "d")
            << label;
    }
}

struct Params {
    int interval = 5;
    int retries = 2;
    TAMBER_JSON_RECORD(Params, TAMBER_JSON_FIELD(interval), TAMBER_JSON_FIELD(retries))
};

TEST_F(LookupTest, JsonGettersLogOnlyValuesThatReadAsNothing) {
    struct Case {
        const char* text;
        int interval;
        bool logged;
    };
    const Case cases[] = {
        {R"({"interval":2})", 2, false},
        {"null", 7, true},
        {"", 7, true},
        {R"({"interval":)", 7, false},
    };
    for (const Case& c : cases) {
        crashLines.clear();
        BaseRemoteConfigManager::_Overrides = {{"k", c.text}};
        EXPECT_EQ(RemoteConfigManager::GetJsonClass<Params>("k", Params{7, 9}).interval, c.interval) << c.text;
        if (c.logged) {
            EXPECT_EQ(crashLines, std::vector<std::string>{"<GetJsonClass> Deserialized value is null: k: " +
                                                           std::string(c.text)});
        } else {
            EXPECT_TRUE(crashLines.empty()) << c.text;
        }
    }

    BaseRemoteConfigManager::_Overrides = {{"list", "[1, {\"a\": 2}]"}, {"map", R"({"x": 1, "y": [2]})"},
                                           {"nums", "[3, 4]"}, {"null", "null"}};
    const auto list = RemoteConfigManager::GetJsonArray("list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].DictValue().find("a")->second.IntValue(), 2);
    EXPECT_EQ(RemoteConfigManager::GetJsonArray<int>("nums"), (std::vector<int>{3, 4}));
    const auto map = RemoteConfigManager::GetJsonDictionary("map");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->at("x").IntValue(), 1);
    EXPECT_FALSE(RemoteConfigManager::GetJsonArray("map"));  // a map is not an array: the default, no log
    crashLines.clear();
    EXPECT_FALSE(RemoteConfigManager::GetJsonDictionary("null"));
    EXPECT_EQ(crashLines, std::vector<std::string>{"<GetJsonDictionary> Deserialized value is null: null: null"});
}

}  // namespace
