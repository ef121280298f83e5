/*
 * Runs whole merges of a cloud map into the device's preferences and persistent data and checks
 * what ends up in both stores. A test seeds local values, adjusts `config` if it has to, and calls
 * `Merge`, which builds the rules from `config` and then applies the cloud text. Selection rules
 * decide which side wins as a whole, while entries with a combination rule are settled one by one.
 * The outcome is read back from the stores, the returned map of changed entries, the conflict
 * texts and the `user_data_report` event. The last test checks on its own how conflict texts are
 * cut and packed.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Tamber/CloudSync/CloudDataMerge.h"
#include "Tamber/CloudSync/DataCombinators.h"
#include "Tamber/Json/TamberJson.h"
#include "tests/tamber_cloudsync/CloudFixture.h"

namespace CloudTesting {
namespace {

using Sdk::ComparisonType;
using Sdk::DataType;
using Sdk::UpdatePriority;

// Keeps the longer of the two texts.
class LongerText : public Sdk::IDataCombinator {
public:
    bool Combine(const std::optional<std::string>& server, const std::string& local, std::optional<std::string>& final,
                 std::string& reason) override {
        // Equal lengths count as not longer, so a tie keeps the local text. Returning false leaves
        // `final` and `reason` untouched.
        if (!server || server->size() <= local.size()) return false;
        final = *server;
        // This word becomes the tail of the conflict text, as in "Notes:Custom:applied:longer".
        reason = "longer";
        return true;
    }
};
// Registered during static initialization, so the name is known before a test runs. It must match
// the combinator name in the fixture's rule for `Notes` exactly.
const Sdk::DataCombinatorRegistration longerText{"Test.LongerText", [] { return std::make_unique<LongerText>(); }};

class MergeTest : public CloudTest {
protected:
    // The keys cover the different ways an entry can be settled. `DeckType` has its own rule and
    // takes `Theme` along as a linked key, `Notes` has a working combinator, and `Missing` names
    // one that is deliberately not registered. `meta_user_data` gets no combination rule, so only
    // a win of the whole cloud copy can move it.
    MergeTest() {
        config.TrackedPrefKeys["DeckType"] = {DataType::Int, UpdatePriority::Secondary};
        config.TrackedPrefKeys["Theme"] = {DataType::String, UpdatePriority::Secondary};
        config.TrackedPrefKeys["Notes"] = {DataType::String, UpdatePriority::Secondary};
        config.TrackedPrefKeys["Missing"] = {DataType::String, UpdatePriority::Secondary};
        config.TrackedPersistentDataKeys["Meta"]["meta_user_data"] = {DataType::String, UpdatePriority::Primary};
        config.CombinationRules = {
            {"DeckType", ComparisonType::Higher, {"Theme"}, ""},
            {"Notes", ComparisonType::Custom, {}, "Test.LongerText"},
            {"Missing", ComparisonType::Custom, {}, "Test.NotRegistered"},
        };
    }
    JsonMap Merge(const std::string& cloudText, bool selectByIAPAmount = true) {
        // The rules have to be complete before the merge is built from them. Since `config` is
        // read here, a test must make its changes to it, and to the local values, before calling
        // `Merge`.
        rules = std::make_unique<Sdk::CloudSyncRules>(selectByIAPAmount);
        rules->PrepareDataEntryRules(config);
        merge = std::make_unique<Sdk::CloudDataMerge>(*rules, Sdk::MakePrefsTypeOperators(),
                                                      Sdk::MakePersistentDataTypeOperators());
        return merge->SetUserPrefs(Kovrin::Tamber::Tools::TamberJson::Deserialize(cloudText).DictValue(), "init");
    }
    const StartupTesting::EventRecorder::Event& Report() const {
        const auto* event = recorded.Find("user_data_report");
        EXPECT_NE(event, nullptr);
        return *event;
    }

    Sdk::CloudPrefsConfig config;
    std::unique_ptr<Sdk::CloudSyncRules> rules;
    // Declared after `rules`, so it is destroyed first, while the rules it was built from still
    // exist.
    std::unique_ptr<Sdk::CloudDataMerge> merge;
};

// The cloud wins on money, 4.99 against 0, yet only two entries change: the amount itself and the
// `Meta` record. `DeckType` stays because 2 is not higher than 3, `Theme` stays with it, and
// `DUZ.UserProperties` stays because its Latest rule favours the device.
TEST_F(MergeTest, MoreMoneySpentInTheCloudTakesItsCopyExceptCombinationAndLinkedEntries) {
    PlayerPrefs::SetFloat("DUZ.TotalMoneySpent", 0);
    PlayerPrefs::SetInt("DeckType", 3);
    PlayerPrefs::SetString("Theme", "device");
    PlayerPrefs::SetString("DUZ.UserProperties", "device-props");
    Sdk::PersistentData::Set("meta_user_data", std::string("{\"p\":1}"), "Meta");
    const JsonMap changed = Merge(R"({"DUZ.TotalMoneySpent": 4.99, "DeckType": 2, "Theme": "cloud",
        "Meta/meta_user_data": "{\"p\":7}", "DUZ.UserProperties": "cloud-props", "Untracked": 5,
        "RAVED.CloudSave/LocalDataVersion": 1})");

    EXPECT_TRUE(merge->LastCloudWon());
    EXPECT_EQ(Sdk::PersistentData::Get<std::string>("meta_user_data", "", "Meta"), "{\"p\":7}");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DUZ.TotalMoneySpent"), 4.99f);
    // Combination entries follow their own rule; the linked key moves only with its parent, which lost.
    EXPECT_EQ(PlayerPrefs::GetInt("DeckType"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("Theme"), "device");
    EXPECT_EQ(PlayerPrefs::GetString("DUZ.UserProperties"), "device-props");
    EXPECT_FALSE(PlayerPrefs::HasKey("Untracked"));
    EXPECT_FALSE(Sdk::PersistentData::Has("LocalDataVersion", "RAVED.CloudSave"));
    EXPECT_TRUE(changed.contains("Meta/meta_user_data"));
    EXPECT_TRUE(changed.contains("DUZ.TotalMoneySpent"));
    EXPECT_EQ(changed.size(), 2u);

    const auto& report = Report();
    EXPECT_EQ(report.Param("type"), "conflict_resolution");
    EXPECT_EQ(report.Param("result"), "cloud_won");
    EXPECT_EQ(report.Param("sel_rule"), "DUZ.TotalMoneySpent:Higher:cloud:L=0:C=4.99");
    EXPECT_EQ(report.Param("changed"), "2");
    // Counts all seven entries received, including the untracked one and the version entry,
    // neither of which is written locally.
    EXPECT_EQ(report.Param("server_keys"), "7");
    EXPECT_EQ(report.Param("selection_rules"), "1");
}

TEST_F(MergeTest, WithoutSelectionRulesTheDeviceWinsAndCombinationRulesStillApply) {
    PlayerPrefs::SetInt("DUZ.SessionCount", 5);
    PlayerPrefs::SetString("DUZ.UserProperties", "device");
    PlayerPrefs::SetInt("DeckType", 1);
    PlayerPrefs::SetString("Theme", "device");
    // Passing false leaves out the built-in selection rule, so there is nothing to choose the
    // cloud copy by and the device wins by default.
    const JsonMap changed = Merge(R"({"DUZ.SessionCount": 7, "DUZ.UserProperties": "cloud", "DUZ.FirstOpen": "x",
        "DeckType": 2, "Theme": "cloud", "Meta/meta_user_data": "{}"})", false);

    EXPECT_FALSE(merge->LastCloudWon());
    EXPECT_EQ(PlayerPrefs::GetInt("DUZ.SessionCount"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("DUZ.UserProperties"), "device");
    EXPECT_EQ(PlayerPrefs::GetString("DUZ.FirstOpen"), "x");  // absent locally: no conflict text
    EXPECT_EQ(PlayerPrefs::GetInt("DeckType"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("Theme"), "cloud");  // linked to the winning parent
    // Missing on the device but still not written: with the device as winner, an entry that has no
    // combination rule is left alone.
    EXPECT_FALSE(Sdk::PersistentData::Has("meta_user_data", "Meta"));
    EXPECT_EQ(merge->LastConflicts(),
              (std::vector<std::string>{"DUZ.SessionCount:Higher:cloud:L=5:C=7",
                                        "DUZ.UserProperties:Latest:local:L=device:C=cloud",
                                        "DeckType:Higher:cloud:L=1:C=2"}));
    // The four are `DUZ.SessionCount`, `DUZ.FirstOpen`, `DeckType` and its linked `Theme`. Only
    // the first and third also appear as conflicts won by the cloud.
    EXPECT_EQ(changed.size(), 4u);
    const auto& report = Report();
    EXPECT_EQ(report.Param("result"), "local_won");
    EXPECT_EQ(report.Param("sel_rule"), "none");
    EXPECT_EQ(report.Param("combo_conflict_count"), "3");
    // The first two texts take 37 + 1 + 48 = 86 characters with their separator. Adding the 29
    // characters of the third would make 116, so it opens `c1`.
    EXPECT_EQ(report.Param("c0"), "DUZ.SessionCount:Higher:cloud:L=5:C=7;DUZ.UserProperties:Latest:local:L=device:C=cloud");
    EXPECT_EQ(report.Param("c1"), "DeckType:Higher:cloud:L=1:C=2");
}

TEST_F(MergeTest, EqualSelectionValuesLeaveTheDecisionToTheNextRule) {
    config.TrackedPrefKeys["Stars"] = {DataType::Int, UpdatePriority::Secondary};
    config.SelectionRules = {{"Stars", ComparisonType::Lower, {}, ""}};
    // Equal to the cloud's 1.5, and exact in a float, so the built-in money rule is a tie. The
    // decision passes to `Stars`, where Lower prefers the cloud's 4 to the local 9.
    PlayerPrefs::SetFloat("DUZ.TotalMoneySpent", 1.5f);
    PlayerPrefs::SetInt("Stars", 9);
    PlayerPrefs::SetString("DUZ.FirstOpen", "device");
    Merge(R"({"DUZ.TotalMoneySpent": 1.5, "Stars": 4, "Notes": "n"})");
    EXPECT_TRUE(merge->LastCloudWon());
    EXPECT_EQ(Report().Param("sel_rule"), "Stars:Lower:cloud:L=9:C=4");
    EXPECT_EQ(PlayerPrefs::GetInt("Stars"), 4);
}

TEST_F(MergeTest, CustomCombinatorsMergeTextsAndFailuresKeepTheLocalValue) {
    PlayerPrefs::SetString("Notes", "ab");
    PlayerPrefs::SetString("Missing", "local");
    const JsonMap changed = Merge(R"({"Notes": "abcdef", "Missing": "cloud"})", false);
    EXPECT_EQ(PlayerPrefs::GetString("Notes"), "abcdef");
    EXPECT_EQ(PlayerPrefs::GetString("Missing"), "local");
    EXPECT_TRUE(changed.contains("Notes"));
    // The unregistered combinator leaves no conflict text; its failure shows up only in the log
    // line counted below.
    EXPECT_EQ(merge->LastConflicts(), std::vector<std::string>{"Notes:Custom:applied:longer"});
    EXPECT_EQ(Count("[TypeNotFound] Custom rule for 'Missing'"), 1);
}

TEST_F(MergeTest, BadCloudValuesAreSkippedReportedAndTheLocalValueStays) {
    const struct {
        const char* key;
        const char* cloudValue;  // JSON text
        const char* reason;
    } cases[] = {
        {"DUZ.SessionCount", R"("12")", "not an integer"},
        {"DUZ.IAP.PurchaseCount", "-5", "out of range"},
        {"DUZ.AdRevenue.Inter", "1e300", "not finite"},
        {"DUZ.TotalMoneySpent", R"("NaN")", "not a number"},
        {"DUZ.TempNoAds", R"({"until": "2099"})", "not a text"},
        {"DUZ.TmpPro", R"("forever")", "malformed right"},
        {"DUZ.Group", "150", "out of range"},
    };
    for (const auto& c : cases) {
        // Without this, `Report` could find the event of an earlier case instead of the one this
        // merge sends.
        recorded.events.clear();
        // All seven keys are seeded again for each case, so a bad value that slips through is seen
        // in the case that caused it, even if it lands under another key.
        PlayerPrefs::SetInt("DUZ.SessionCount", 3);
        PlayerPrefs::SetInt("DUZ.IAP.PurchaseCount", 1);
        PlayerPrefs::SetFloat("DUZ.AdRevenue.Inter", 0.25f);
        PlayerPrefs::SetFloat("DUZ.TotalMoneySpent", 0);
        PlayerPrefs::SetString("DUZ.TempNoAds", "");
        PlayerPrefs::SetString("DUZ.TmpPro", "");
        PlayerPrefs::SetInt("DUZ.Group", 40);
        const JsonMap changed = Merge(std::string("{\"") + c.key + "\": " + c.cloudValue + "}");
        EXPECT_TRUE(changed.empty()) << c.key;
        EXPECT_FALSE(merge->LastCloudWon()) << c.key;
        EXPECT_EQ(merge->LastConflicts(), std::vector<std::string>{std::string(c.key) + ":rejected:" + c.reason})
            << c.key;
        EXPECT_EQ(Report().Param("c0"), std::string(c.key) + ":rejected:" + c.reason);
        EXPECT_EQ(PlayerPrefs::GetInt("DUZ.SessionCount"), 3);
        EXPECT_EQ(PlayerPrefs::GetInt("DUZ.IAP.PurchaseCount"), 1);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DUZ.AdRevenue.Inter"), 0.25f);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DUZ.TotalMoneySpent"), 0);
        EXPECT_EQ(PlayerPrefs::GetString("DUZ.TempNoAds"), "");
        EXPECT_EQ(PlayerPrefs::GetString("DUZ.TmpPro"), "");
        EXPECT_EQ(PlayerPrefs::GetInt("DUZ.Group"), 40);
    }
    // The forms the user-data service writes pass.
    PlayerPrefs::DeleteKey("DUZ.TempNoAds");
    PlayerPrefs::DeleteKey("DUZ.TmpPro");
    // Both keys were just deleted, so no local value competes and only the check of the text's
    // form could keep these out.
    Merge(R"({"DUZ.TempNoAds": "03/09/2026 10:00:00|2", "DUZ.TmpPro": "03/09/2026 10:00:00"})");
    EXPECT_EQ(PlayerPrefs::GetString("DUZ.TempNoAds"), "03/09/2026 10:00:00|2");
    EXPECT_EQ(PlayerPrefs::GetString("DUZ.TmpPro"), "03/09/2026 10:00:00");
}

TEST(ConflictTexts, TruncateAndChunksKeepTheirLimits) {
    using Merge = Sdk::CloudDataMerge;
    // A missing value and an empty one both become "_", so the field in a conflict text is never
    // blank.
    EXPECT_EQ(Merge::Truncate(std::nullopt, 20), "_");
    EXPECT_EQ(Merge::Truncate(std::string(), 20), "_");
    EXPECT_EQ(Merge::Truncate(std::string(20, 'x'), 20), std::string(20, 'x'));
    // The two dots count towards the limit: 18 + 2 = 20.
    EXPECT_EQ(Merge::Truncate(std::string(21, 'x'), 20), std::string(18, 'x') + "..");

    const std::string item120(120, 'k');
    const auto single = Merge::PackConflictChunks({item120}, 95, 16);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0], std::string(93, 'k') + "..");

    std::vector<std::string> forty;
    // Each text is 38 or 39 characters, so two fit in a chunk (at most 79) but three do not (at
    // least 116). All 40 would need 20 chunks, so the limit of 16 leaves some of them out.
    for (int i = 0; i < 40; ++i) forty.push_back("DUZ.SessionCount:Higher:cloud:L=" + std::to_string(i) + ":C=99");
    const auto chunks = Merge::PackConflictChunks(forty, 95, 16);
    EXPECT_LE(chunks.size(), 16u);
    EXPECT_GE(chunks.size(), 15u);
    for (const auto& chunk : chunks) EXPECT_LE(chunk.size(), 95u) << chunk;
    // The first separator comes right after the first text, which shows that texts are joined
    // whole and in order.
    EXPECT_EQ(chunks[0].find(';'), forty[0].size());
    EXPECT_TRUE(Merge::PackConflictChunks({}, 95, 16).empty());
}

}  // namespace
}  // namespace CloudTesting
