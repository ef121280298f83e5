/*
 * Checks how the table of tracked keys and rules is put together and how its settings are read.
 * The constructor of `CloudSyncRules` fills in the built-in entries, and `PrepareDataEntryRules`
 * then adds the game's own from a `CloudPrefsConfig`, dropping those it cannot use. Other tests
 * cover the game's actual settings record, the splitting of entry keys into domain and key, and
 * the reading of both records from JSON.
 */
#include <string>

#include "Tamber/CloudSync/CloudSyncRules.h"
#include "Tamber/Json/TamberJson.h"
#include "tests/tamber_cloudsync/CloudFixture.h"

namespace CloudTesting {
namespace {

using Sdk::ComparisonType;
using Sdk::DataType;
using Sdk::KeyComparisonInfo;
using Sdk::UpdatePriority;

class RulesTest : public CloudTest {};

TEST_F(RulesTest, BuiltInKeysTrackTheNamesTheTrackersWrite) {
    const Sdk::CloudSyncRules rules(true);
    for (const char* key : {"DUZ.ImpressionCount.Banner", "DUZ.ImpressionCount.Inter", "DUZ.ImpressionCount.Rewarded"}) {
        // Asserted rather than expected, because the next line dereferences the result.
        ASSERT_NE(rules.FindConfig(key), nullptr) << key;
        EXPECT_EQ(rules.FindConfig(key)->dataType, DataType::Int);
        EXPECT_EQ(rules.combination.find(key)->second, ComparisonType::Higher);
    }
    for (const char* key : {"DUZ.AdRevenue.Banner", "DUZ.AdRevenue.Inter", "DUZ.AdRevenue.Rewarded"}) {
        ASSERT_NE(rules.FindConfig(key), nullptr) << key;
        EXPECT_EQ(rules.FindConfig(key)->dataType, DataType::Float);
        EXPECT_EQ(rules.FindConfig(key)->updatePriority, UpdatePriority::Secondary);
    }
    // Ad formats are tracked by name; a key ending in the format's number is not recognised.
    EXPECT_FALSE(rules.IsTracked("DUZ.ImpressionCount.0"));
    // The two totals match because built-in keys come with a combination rule. Adding or removing
    // one changes both numbers.
    EXPECT_EQ(rules.trackedKeyConfigs.size(), 23u);
    EXPECT_EQ(rules.combination.size(), 23u);
    EXPECT_EQ(rules.selection.size(), 1u);
    // The flag controls the single built-in selection rule; without it the list starts empty.
    EXPECT_EQ(Sdk::CloudSyncRules(false).selection.size(), 0u);
}

TEST_F(RulesTest, GameRulesComeAfterTheBuiltInOnesAndBadOnesAreDropped) {
    Sdk::CloudPrefsConfig config;
    config.TrackedPrefKeys["DUZ.Progress"] = {DataType::String, UpdatePriority::Secondary};  // repeats a built-in key
    config.TrackedPrefKeys["DeckType"] = {DataType::Int, UpdatePriority::Secondary};
    config.TrackedPrefKeys["Notes"] = {DataType::String, UpdatePriority::Secondary};
    config.TrackedPersistentDataKeys["Meta"]["meta_user_data"] = {DataType::String, UpdatePriority::Primary};
    // Each entry takes a different path through the checks: a repeated built-in key, a Custom rule
    // on a type that is not text, a Custom rule without a combinator, a valid rule with linked
    // keys, and a key that is not tracked.
    config.CombinationRules = {
        {"DUZ.Progress", ComparisonType::Lower, {}, ""},                    // the built-in rule stays
        {"DeckType", ComparisonType::Custom, {}, "Game.Max"},             // Custom on an Int: skipped
        {"Notes", ComparisonType::Custom, {}, ""},                         // no combinator: skipped
        {"Meta/meta_user_data", ComparisonType::Latest, {"DeckType", ""}, ""},
        {"Untracked", ComparisonType::Higher, {}, ""},                     // silently ignored
    };
    config.SelectionRules = {
        {"DeckType", ComparisonType::First, {}, ""},
        {"Meta/meta_user_data", ComparisonType::Lower, {}, ""},
    };
    // Built without the built-in selection rule, so whatever is found in `selection` below came
    // from `config`.
    Sdk::CloudSyncRules rules(false);
    rules.PrepareDataEntryRules(config);

    // The game declared this key as String with a Lower rule, but the built-in Int and Higher both
    // stand. A game cannot redefine a built-in entry.
    EXPECT_EQ(rules.FindConfig("DUZ.Progress")->dataType, DataType::Int);
    EXPECT_EQ(rules.combination.find("DUZ.Progress")->second, ComparisonType::Higher);
    EXPECT_FALSE(rules.combination.contains("DeckType"));
    EXPECT_FALSE(rules.combination.contains("Notes"));
    EXPECT_FALSE(rules.combination.contains("Untracked"));
    EXPECT_EQ(rules.combination.find("Meta/meta_user_data")->second, ComparisonType::Latest);
    // `DeckType` lost its own rule above, yet it may still be linked to another entry. Of the two
    // linked entries listed, it is the only one that gets into the set.
    EXPECT_TRUE(rules.linkedKeysSet.contains("DeckType"));
    EXPECT_EQ(rules.linkedKeysSet.size(), 1u);
    // The full message is matched and must appear exactly once, so changing the wording of the log
    // breaks this test.
    EXPECT_EQ(Count("Custom rule for key 'DeckType' requires DataType=String but tracked DataType is Int; rule skipped"),
              1);
    EXPECT_EQ(Count("Custom rule for key 'Notes' has no combinator type assigned; rule skipped"), 1);

    // The First selection rule is reported and dropped; the next one is still added.
    EXPECT_FALSE(rules.selection.contains("DeckType"));
    EXPECT_EQ(rules.selection.find("Meta/meta_user_data")->second, ComparisonType::Lower);
    EXPECT_EQ(Count("[UnsupportedSelectionRule] Selection rule for key 'DeckType' uses unsupported comparisonType "
                    "First (selection rules only allow Higher/Lower)"),
              1);
}

TEST_F(RulesTest, TheGamesRecordTracksItsSavedStateAndLeavesSyncOff) {
    // Reads the game's own settings record instead of one built here, so switching sync on there,
    // or raising its data version, fails this test until the expectations are changed too.
    const auto config = Sdk::CloudPrefsConfig::Instance();
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->IsActive);
    EXPECT_TRUE(config->SelectByIAPAmount);
    EXPECT_EQ(config->LocalDataVersion, 1);
    Sdk::CloudSyncRules rules(config->SelectByIAPAmount);
    rules.PrepareDataEntryRules(*config);
    // Persistent entries are looked up as domain, slash, key, the same form they have in the cloud
    // map.
    for (const char* key : {"DeckType", "Default/player_level_data", "Default/player_preferences_data",
                            "Default/version_tracking_data", "Meta/meta_user_data"}) {
        EXPECT_TRUE(rules.IsTracked(key)) << key;
    }
    EXPECT_EQ(rules.FindConfig("Default/player_level_data")->updatePriority, UpdatePriority::Primary);
}

// Only slashes separate; the dot in "RAVED.CloudSave" stays in the domain. With "a/b/c" the domain
// is "a/b" and the key "c", so a domain may contain a slash but a key may not.
TEST_F(RulesTest, EntryKeysSplitAtTheLastSlash) {
    const auto plain = Sdk::TryGetDomainAndKey("DUZ.SessionCount");
    EXPECT_FALSE(plain.found);
    const auto version = Sdk::TryGetDomainAndKey("RAVED.CloudSave/LocalDataVersion");
    EXPECT_EQ(version.domain, "RAVED.CloudSave");
    EXPECT_EQ(version.key, "LocalDataVersion");
    const auto nested = Sdk::TryGetDomainAndKey("a/b/c");
    EXPECT_EQ(nested.domain, "a/b");
    EXPECT_EQ(nested.key, "c");
}

TEST_F(RulesTest, TheRecordReadsItsPairListsAndTheRemoteRecordKeepsMissingDefaults) {
    // Maps are written as lists of key and value pairs, nested for the persistent domains, and
    // enums as numbers.
    auto config = Kovrin::Tamber::Core::Internal::ReadSettingsRecord<Sdk::CloudPrefsConfig>(R"({
        "IsActive": true, "LocalDataVersion": 3,
        "TrackedPrefKeys": [{"key": "DeckType", "value": {"dataType": 1, "updatePriority": 1}}],
        "TrackedPersistentDataKeys": [{"key": "Meta", "value": [{"key": "meta_user_data", "value": {"dataType": 0}}]}],
        "CombinationRules": [{"key": "DeckType", "comparisonType": 2, "linkedKeys": ["Meta/meta_user_data"]}]})");
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->IsActive);
    EXPECT_EQ(config->LocalDataVersion, 3);
    EXPECT_EQ(config->TrackedPrefKeys.find("DeckType")->second.updatePriority, UpdatePriority::Primary);
    EXPECT_TRUE(config->TrackedPersistentDataKeys.find("Meta")->second.contains("meta_user_data"));
    ASSERT_EQ(config->CombinationRules.size(), 1u);
    // The number 2 reads as Latest, and the priority 1 above as Primary. Reordering either enum
    // would change the meaning of records already saved.
    EXPECT_EQ(config->CombinationRules[0].comparisonType, ComparisonType::Latest);
    EXPECT_EQ(config->CombinationRules[0].linkedKeys, std::vector<std::string>{"Meta/meta_user_data"});

    // Only one field is given, so the values checked below are the defaults that a partial remote
    // record leaves in place.
    const auto remote = Kovrin::Tamber::Tools::TamberJson::Deserialize<Sdk::UserDataConfig>(R"({"db_active":true})");
    EXPECT_TRUE(remote.dbActive);
    EXPECT_FALSE(remote.serverSave);
    EXPECT_EQ(remote.primaryCooldown, 10);
    EXPECT_EQ(remote.secondaryCooldown, 300);
    EXPECT_EQ(remote.daysBeforeInitialSync, 2);
}

}  // namespace
}  // namespace CloudTesting
