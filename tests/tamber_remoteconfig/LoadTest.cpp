// The start-up load of conditions, defaults and the stored set (with the failures that stop it part-way), the key
// catalogue, and the defaults resource shipped with the build.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/RemoteConfig/BaseRemoteConfigManager.h"
#include "Tamber/RemoteConfig/RC.h"
#include "tests/tamber_remoteconfig/RemoteConfigFixture.h"

namespace {

using namespace RemoteConfigTesting;
using Sdk::BaseRemoteConfigManager;
using Sdk::RC;
using Sdk::RemoteConfigManager;

// A player whose resources folder holds the given defaults and conditions texts (null: no such resource).
class LoadTest : public ::testing::Test {
protected:
    // Can be called again within one test, as the failure table does: each call makes a new
    // player, but the resources folder and the source are shared. A null text writes no file and
    // an empty stored text writes no preference.
    void Start(const char* defaults, const char* conditions, const std::string& stored) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the driver is created.
        if (defaults) std::ofstream(resources.Path() / "TamberRemoteDefaults.txt") << defaults;
        if (conditions) std::ofstream(resources.Path() / "TamberRemoteConfigConditions.json") << conditions;
        Engine::Testing::TestDriver::Options options;
        options.resourceDirectory = resources.String();
        driver = std::make_unique<Engine::Testing::TestDriver>(options);
        // The reset comes first so that it cannot clear the source and the stored set put in place
        // below.
        Sdk::StaticState::ResetAllForTesting();
        Sdk::ConditionSource::Set(source);
        if (!stored.empty()) Engine::PlayerPrefs::SetString(BaseRemoteConfigManager::LAST_FETCHED_KEY, stored);
    }
    // This body runs before the members are destroyed, so the reset still has a live driver.
    ~LoadTest() override { Sdk::StaticState::ResetAllForTesting(); }

    // Declared before the driver and so destroyed after it: the folder outlives the player that
    // reads from it.
    Engine::Testing::TempDir resources;
    std::unique_ptr<Engine::Testing::TestDriver> driver;
    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
};

// Two entries. The final line feed is trimmed by the reader, so the second value is "google"
// without a line break.
const std::string Defaults = "price" + Sep + R"({"defaultValue":{"value":80},"conditionalValues":{"ca":{"value":60}}})" +
                             "\nname" + Sep + "google\n";
// The extra "note" field must not stop the condition from loading.
const char* Conditions = R"([{"name":"ca","expression":"app.id == 'A' && device.country in ['CA']","note":1}])";

// The stored set has no price, so that key falls through to the defaults, while the stored name
// wins over "google" because no fetch status is set.
TEST_F(LoadTest, LoadsConditionsDefaultsAndTheStoredSet) {
    Start(Defaults.c_str(), Conditions, "name" + Sep + "stored");
    source->appId = "A";
    source->region = "ca";
    RemoteConfigManager::EarlyInit();
    EXPECT_EQ(BaseRemoteConfigManager::_Conditions.size(), 1u);
    EXPECT_EQ(RemoteConfigManager::GetIntValue("price", 0), 60);
    // Conditions are evaluated at each read, not at load: with the region changed, "ca" no longer
    // holds and the same key goes from 60 to the default 80 without a reload.
    source->region = "us";
    EXPECT_EQ(RemoteConfigManager::GetIntValue("price", 0), 80);
    EXPECT_EQ(RemoteConfigManager::GetString("name"), "stored");
}

// The load goes conditions, defaults, stored set, and a throw keeps what was loaded before it.
// With the names x, y, x the third condition throws, leaving two conditions and neither defaults
// nor stored values. A missing conditions resource is no failure, a missing defaults resource is.
TEST_F(LoadTest, FailuresStopTheLoadWhereTheyHappen) {
    struct Case {
        const char* name;
        const char* defaults;
        const char* conditions;
        std::string stored;
        std::size_t conditionsLoaded;
        std::size_t defaultsLoaded;
        std::size_t storedLoaded;
    };
    // The piece "1" lies between two separators without a line feed, so "2" has no key and the
    // whole set is refused.
    const std::string brokenSet = "a" + Sep + "1" + Sep + "2";
    const Case cases[] = {
        {"no conditions resource", Defaults.c_str(), nullptr, "s" + Sep + "1", 0, 2, 1},
        {"broken stored set", Defaults.c_str(), Conditions, brokenSet, 1, 2, 0},
        {"duplicate condition", Defaults.c_str(),
         R"([{"name":"x","expression":""},{"name":"y","expression":""},{"name":"x","expression":""}])", "s" + Sep + "1",
         2, 0, 0},
        {"condition without expression", Defaults.c_str(), R"([{"name":"x"}])", "", 0, 0, 0},
        {"no defaults resource", nullptr, Conditions, "s" + Sep + "1", 1, 0, 0},
        {"broken defaults", "a\xE2\x88\xAB" "1\na\xE2\x88\xAB" "2", Conditions, "s" + Sep + "1", 1, 0, 0},
    };
    for (const Case& c : cases) {
        // The folder keeps the previous row's files and Start only adds to them; without the
        // removal the "no defaults resource" row would find the defaults of the row before.
        // Removing an absent file is not an error.
        std::filesystem::remove(resources.Path() / "TamberRemoteDefaults.txt");
        std::filesystem::remove(resources.Path() / "TamberRemoteConfigConditions.json");
        Start(c.defaults, c.conditions, c.stored);
        // Derives from the counts whether the load must finish. The first row stores one entry, so
        // it must not throw; the other rows have no stored entry and either some conditions or no
        // defaults, so they must.
        const bool complete = c.storedLoaded > 0 || (c.conditionsLoaded == 0 && c.defaultsLoaded > 0);
        if (complete) {
            EXPECT_NO_THROW(RemoteConfigManager::EarlyInit()) << c.name;
        } else {
            EXPECT_ANY_THROW(RemoteConfigManager::EarlyInit()) << c.name;
        }
        EXPECT_EQ(BaseRemoteConfigManager::_Conditions.size(), c.conditionsLoaded) << c.name;
        EXPECT_EQ(BaseRemoteConfigManager::_Defaults.size(), c.defaultsLoaded) << c.name;
        EXPECT_EQ(BaseRemoteConfigManager::_LastFetched.size(), c.storedLoaded) << c.name;
        // Whatever failed, a read still answers.
        EXPECT_EQ(RemoteConfigManager::GetIntValue("missing", 4), 4) << c.name;
    }
}

TEST(CatalogueTest, ListsEveryKeyOnceUnderItsCategoryInOrder) {
    const auto& all = RC::All();
    // Fatal, because front and back below need a list that is not empty.
    ASSERT_EQ(all.size(), 48u);
    EXPECT_EQ(all.front(), &RC::DUZ_active_mediations);
    EXPECT_EQ(all.back(), &RC::theme);
    EXPECT_EQ(RC::deck_type.ToString(), "deck_type");
    EXPECT_EQ(RC::hint_coin_price.GetCategory(), "Economy");

    const std::vector<std::string> order{"Tamber", "Economy", "Event Configs", "Others"};
    // Only moves forward, so a key of an earlier category appearing late runs it off the end: an
    // "Economy" key after an "Event Configs" one takes it from 2 to 4, and the assertion below
    // stops the test.
    std::size_t category = 0;
    std::set<std::string> keys;
    for (const RC* key : all) {
        while (category < order.size() && key->GetCategory() != order[category]) ++category;
        ASSERT_LT(category, order.size()) << key->ToString() << " is out of its category's place";
        // Holds in both directions: the prefix occurs on each key of "Tamber" and on no key
        // outside it.
        EXPECT_EQ(key->ToString().rfind("DUZ_", 0) == 0, key->GetCategory() == "Tamber") << key->ToString();
        EXPECT_TRUE(key->IsUsed());
        EXPECT_TRUE(keys.insert(key->ToString()).second) << key->ToString();
        // The look-up itself adds this suffix to find a key's variants, so the catalogue lists
        // plain keys only.
        EXPECT_EQ(key->ToString().find("_adv"), std::string::npos);
    }
}

// The defaults resource of the build.
class ShippedDefaultsTest : public RemoteConfigTest {};

// The keys read as JSON records have no built-in default, so their callers' own records stand: an empty default text
// would read as nothing and write a crash line at every start. Every other key of the catalogue has one.
TEST_F(ShippedDefaultsTest, HoldsEveryCatalogueKeyWithItsCallersDefault) {
    RemoteConfigManager::EarlyInit();
    // The set is only consulted for catalogue keys, so a name here that the catalogue lacks goes
    // unnoticed.
    const std::set<std::string> records{
        "DUZ_appsflyer_host", "DUZ_asset_bundle", "DUZ_device_classification_config", "DUZ_help_center_config",
        "DUZ_network_connectivity", "DUZ_arcade_promotion_config", "DUZ_reengagement_config",
        "DUZ_tracking_enable_popup", "coin_config", "daily_gift_config", "in_game_rewarded_config",
        "daily_quest_config", "progressive_event_weekday_config", "progressive_event_weekend_config", "hint_config",
        "hint_tutorial", "noads_offer", "rateus_config"};
    for (const RC* key : RC::All()) {
        // Fails both ways: when a record key has gained a default and when another key has lost
        // its own.
        EXPECT_EQ(BaseRemoteConfigManager::_Defaults.contains(key->Key()), !records.contains(key->ToString()))
            << key->ToString();
    }
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"hint_coin_price", "80"},       {"deck_type", "1"},
        {"deck_static_algorithm", "0"},  {"show_gameplay_timer", "true"},
        {"level_set_variants", ""},      {"DUZ_consent_manager", "google"},
        {"DUZ_admin_key", "kfthvjih"},   {"DUZ_user_data_config", R"({"db_active":false})"},
        {"DUZ_force_update", "0"},       {"DUZ_rewardedinter_coefficient", "999"},
        {"DUZ_privacy_required_progress", "5"}, {"DUZ_last_level_update", "false"},
    };
    for (const Case& c : cases) EXPECT_EQ(RemoteConfigManager::GetStringValue(c.key), c.text) << c.key;
    EXPECT_EQ(RemoteConfigManager::GetIntValue(RC::hint_coin_price), 80);
    EXPECT_TRUE(RC::show_gameplay_timer.GetBoolValue());
    // The caller's default is 0, so 999 can only come from the loaded values.
    EXPECT_FLOAT_EQ(RemoteConfigManager::GetFloatValue(RC::DUZ_rewardedinter_coefficient, 0), 999.0f);
    const auto flow = RemoteConfigManager::GetJsonDictionary(RC::DUZ_flow_inter);
    // Fatal, since the lines below dereference the result.
    ASSERT_TRUE(flow);
    EXPECT_DOUBLE_EQ(flow->at("minimum_ceiling").DoubleValue(), 0.25);
    EXPECT_EQ(flow->at("in_session_time_limit").IntValue(), 60);
}

}  // namespace
