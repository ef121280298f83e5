// The mediation rules: range texts, the config reader, normalisation and validation, the best-alternative choice,
// the registry with its fallback order, reload once per manager type and the test suite by name.

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Tamber/Tools/DeviceClassifier.h"
#include "tests/tamber_ads/AdsFixture.h"

namespace {

using namespace AdsTesting;
using Ad::Ads;
using AdI::MediationConfig;
using AdI::MediationRule;

// The limits of int stand for an open side of a range, so any level or day compares correctly
// without a special case.
constexpr int kLow = std::numeric_limits<int>::min();
constexpr int kHigh = std::numeric_limits<int>::max();

TEST(MediationRangeTest, RangeTextsGiveTheirBoundsAndUnlimitedOnlyForOpenTexts) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> bounds;
        bool unlimited;
    };
    // Open bounds alone don't make a text unlimited: "7" and "1-2-3" give the full range but are
    // not counted as open, while "0-" is, despite its lower bound of 0. A part that is no number,
    // or one too large for int such as 99999999999, gives no bounds at all.
    const std::vector<Case> cases{
        {"", std::pair{kLow, kHigh}, true},      {"-", std::pair{kLow, kHigh}, true},
        {"0-", std::pair{0, kHigh}, true},       {"-50", std::pair{kLow, 50}, false},
        {"301-", std::pair{301, kHigh}, false},  {"51-150", std::pair{51, 150}, false},
        {"7", std::pair{kLow, kHigh}, false},    {"1-2-3", std::pair{kLow, kHigh}, false},
        {"x-5", std::nullopt, false},            {"5-99999999999", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AdI::ParseInterval(c.text), c.bounds);
        EXPECT_EQ(MediationRule::IsUnlimitedRange(c.text), c.unlimited);
    }
}

class MediationTest : public AdsTest {
protected:
    // Several mediations in one rule set need these ids; the normalisation test shows that without
    // the AdMob one the same rules give Max alone.
    void SetMultiMediationUnits() {
        settings->ApplovinIOSInterstitialMultiMediationAdUnitId = "max-multi";
        settings->AdMobIOSInterstitialMultiMediationAdUnitId = "admob-multi";
    }
    // Lists the manager of each interstitial rule in rule order, so a manager named by two rules
    // appears twice.
    static std::vector<std::string> InterstitialManagers() {
        std::vector<std::string> words;
        for (const auto& w : Ads::InterstitialAlternatives()) words.push_back(AdI::ManagerWord(w.AdManager()));
        return words;
    }
};

TEST_F(MediationTest, TheReaderTakesAliasesAndNamesSkipsNullsDropsBadBoundsAndKeepsSharedValuesUnlessGiven) {
    // The shared values are static. This one is set before the parse because the text doesn't
    // mention it, so a reader that reset what it does not find would be caught.
    MediationConfig::DoubleAdUnitRequestThreshold = 9;
    const auto config = MediationConfig::Parse(
        R"({"i":[{"n":"admob","m":5,"l":"-50","c":"or"},null,{"mediationName":"max","c":1,"d":"3-"},)"
        R"({"n":"bad","l":"x-5"},{"n":"max","c":"xyz"}],"dmt":2,"dxm":[2,1.5]})");
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->BannerRules) << "absent arrays stay absent";
    ASSERT_TRUE(config->InterstitialRules);
    const MediationRule::List& rules = *config->InterstitialRules;
    // Five entries go in. The null keeps its place as an empty slot at index 1, so the two good
    // max rules stand at 2 and 3 after the one with "x-5" is dropped.
    ASSERT_EQ(rules.size(), 4u) << "the rule with a non-integer bound is dropped";
    EXPECT_EQ(rules[0]->mediationName, "admob");
    EXPECT_FLOAT_EQ(rules[0]->multiplier, 5);
    EXPECT_EQ(rules[0]->constraintLogic, Ad::LogicalExpression::OR);
    EXPECT_FALSE(rules[1]);
    EXPECT_EQ(rules[2]->daysInterval, "3-");
    // The logic may be given as a number too: 1 reads as OR, like the word in the first rule.
    EXPECT_EQ(rules[2]->constraintLogic, Ad::LogicalExpression::OR);
    EXPECT_EQ(rules[3]->constraintLogic, Ad::LogicalExpression::AND) << "unreadable logic reads as AND";
    EXPECT_EQ(MediationConfig::DoubleAdUnitMaxDeviceTier, 2);
    EXPECT_EQ(MediationConfig::DoubleAdUnitRequestThreshold, 9) << "not in the text: kept";
    EXPECT_EQ(MediationConfig::DoubleAdUnitMultipliers, (std::vector<float>{2, 1.5f}));
    // Of the two max rules the one at index 2 is limited by days, so the one without any range is
    // the main rule. The pointers are compared to show that it is that very rule and not a copy.
    EXPECT_EQ(MediationRule::GetMainRule(rules), &*rules[3]);
    EXPECT_EQ(MediationRule::GetUniqueMediations(rules), (std::vector<std::string>{"admob", "max"}));
    EXPECT_FALSE(MediationConfig::Parse("not json"));
}

TEST_F(MediationTest, DoubleAdUnitsAreDisabledAboveTheConfiguredDeviceTier) {
    // Reports a fixed device class, so the tier under test does not depend on the machine.
    class Classifier : public Kovrin::Tamber::Tools::Internal::BaseDeviceClassifier {
    public:
        explicit Classifier(Kovrin::Tamber::Tools::DeviceClass c) : _c(c) {}
        double CalculateScoreInternal() override { return 0; }
        Kovrin::Tamber::Tools::DeviceClass GetDeviceClass() override { return _c; }
        Kovrin::Tamber::Tools::DeviceClass _c;
    };
    using Kovrin::Tamber::Tools::DeviceClass;
    // The result is dropped on purpose: the parse stores the tier limit 2 in a static value, which
    // the check below reads. The limit is inclusive, so tier 2 keeps double ad units and tier 3
    // loses them.
    MediationConfig::Parse(R"({"dmt":2})");
    for (const auto& [tier, disabled] : {std::pair{DeviceClass::Tier1, false}, std::pair{DeviceClass::Tier2, false},
                                         std::pair{DeviceClass::Tier3, true}}) {
        Kovrin::Tamber::Tools::DeviceClassifier::SetInstanceForTesting(std::make_shared<Classifier>(tier));
        EXPECT_EQ(MediationConfig::DoubleAdUnitDisabled(), disabled) << static_cast<int>(tier);
    }
    // The classifier instance is shared by the whole process and would otherwise stay in place for
    // later tests.
    Kovrin::Tamber::Tools::DeviceClassifier::ResetForTesting();
}

TEST_F(MediationTest, NormalisationAndValidationOfTheRuleSets) {
    Register<1>("Max");
    Register<2>("Admob");
    Register<3>("Dmax");
    SetMultiMediationUnits();
    struct Case {
        const char* name;
        std::string rules;
        std::vector<std::string> interstitial;
        bool multiple;
    };
    // The AdMob rule covers levels up to 50 alone, so Max is added to serve the rest and two
    // mediations result. The other rows end on Max by itself, and multiple stays false.
    const std::vector<Case> cases{
        {"no value", "", {"Max"}, false},
        {"unreadable value", "{oops", {"Max"}, false},
        {"an admin-only rule gets max appended", R"({"i":[{"n":"admob","l":"-50","m":5}]})", {"Admob", "Max"}, true},
        {"max and dmax revert to the default set", R"({"i":[{"n":"max"},{"n":"dmax","l":"-50"}]})", {"Max"}, false},
        {"only bad rules: the default rule", R"({"i":[{"n":"admob","l":"x-"}]})", {"Max"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the rules of the row before, so that "no value" really has none.
        Sdk::RemoteConfigManager::Values.clear();
        if (!c.rules.empty()) Rules(c.rules);
        Ads::InitAdManagers();
        EXPECT_EQ(InterstitialManagers(), c.interstitial);
        EXPECT_EQ(Ads::InterstitialMultipleMediation, c.multiple);
    }
    // The rule set is the one that gave Admob and Max in the table above; just the ad unit id
    // differs.
    settings->AdMobIOSInterstitialMultiMediationAdUnitId = "";
    Rules(R"({"i":[{"n":"admob","l":"-50","m":5}]})");
    Ads::InitAdManagers();
    EXPECT_EQ(InterstitialManagers(), (std::vector<std::string>{"Max"})) << "multi-mediation units missing";

    Rules(R"({"b":[{"n":"max"},{"n":"admob","l":"-50"}]})");
    Ads::InitAdManagers();
    ASSERT_EQ(Ads::BannerAlternatives().size(), 1u) << "banners keep their main rule alone";
    EXPECT_EQ(AdI::ManagerWord(Ads::BannerAlternatives()[0].AdManager()), "Max");
}

TEST_F(MediationTest, TheBestActiveAlternativeWinsOnlyWhenStrictlyGreaterAndLevelBandsDecideWhoCompetes) {
    Register<1>("Max");
    Register<2>("Admob");
    SetMultiMediationUnits();
    SetProgress(30);
    Rules(R"({"i":[{"n":"max"},{"n":"admob","l":"-50","m":5},{"n":"admob","l":"51-150","m":2}]})");
    Ads::EarlyInit();
    Ads::InitAdManagers();
    // The fakes exist once InitAdManagers has created the managers, so they are looked up after
    // it.
    FakeAdManager& max = *FakeAdManager::Made["Max"];
    FakeAdManager& admob = *FakeAdManager::Made["Admob"];
    EXPECT_EQ(Ads::Interstitial(), max.interstitial) << "nothing loaded: the first active rule";
    admob.interstitial->ecpm = 0.5;
    EXPECT_EQ(Ads::Interstitial(), admob.interstitial) << "0 against 0.5 x 5";
    max.interstitial->ecpm = 2.5;
    EXPECT_EQ(Ads::Interstitial(), max.interstitial) << "a tie goes to the earlier rule";
    // At progress 30 Admob would win with 0.5 x 5 = 2.5 against 2. Moving to 60 swaps its
    // multiplier to 2, which gives 1 and leaves Max ahead.
    max.interstitial->ecpm = 2;
    SetProgress(60);
    EXPECT_EQ(Ads::Interstitial(), max.interstitial) << "at 60 only the 51-150 band competes: 0.5 x 2 < 2";
    admob.interstitial->ecpm = 1.5;
    // 1.5 x 2 = 3 is greater than 2.
    EXPECT_EQ(Ads::Interstitial(), admob.interstitial);
}

TEST_F(MediationTest, OrRulesNeedEitherRangeAndAndRulesBoth) {
    Register<1>("Max");
    Register<2>("Admob");
    SetMultiMediationUnits();
    // The first two rules have the same ranges, level up to 50 and day 3 or later, and differ just
    // in their logic. The Max rule is open from 0 and is active in every row.
    Rules(R"({"i":[{"n":"admob","l":"-50","c":"or","d":"3-"},{"n":"admob","l":"-50","c":"AND","d":"3-"},)"
          R"({"n":"max","l":"0-"}]})");
    Ads::InitAdManagers();
    const auto& alternatives = Ads::InterstitialAlternatives();
    ASSERT_EQ(alternatives.size(), 3u);
    struct Case {
        int progress, day;
        bool orActive, andActive;
    };
    // Progress only grows, so the cases go up.
    for (const Case c : {Case{10, 1, true, false}, Case{10, 3, true, true}, Case{60, 3, true, false},
                         Case{60, 1, false, false}}) {
        SCOPED_TRACE(std::to_string(c.progress) + "/" + std::to_string(c.day));
        Sdk::UserData::SetProgress(c.progress);
        days = c.day;
        EXPECT_EQ(alternatives[0].IsActive(), c.orActive);
        EXPECT_EQ(alternatives[1].IsActive(), c.andActive);
        EXPECT_TRUE(alternatives[2].IsActive());
    }
}

TEST_F(MediationTest, TheRegistryNormalisesNamesCreatesOnceAndFallsBackInOrder) {
    EXPECT_EQ(Ads::NormaliseName("dxMAX"), "Dxmax");
    EXPECT_EQ(Ads::GetAdManager("max"), Ads::GetAdManager("Placeholder")) << "no network linked: the placeholder";
    Register<3>("Dmax");
    EXPECT_EQ(Ads::GetAdManager("unknown"), FakeAdManager::Made["Dmax"]) << "max is missing, dmax is next";
    EXPECT_EQ(Ads::GetAdManager(""), FakeAdManager::Made["Dmax"]) << "an empty name ends on the fallback order";
    Register<1>("Max");
    Register<4>("Metica");
    EXPECT_EQ(Ads::GetAdManager("metica"), FakeAdManager::Made["Max"]) << "Metica without its keys";
    EXPECT_EQ(Ads::GetAdManager("MAX"), Ads::GetAdManager("max"));
    EXPECT_EQ(FakeAdManager::Made["Max"]->sdkStarts, 1);
    // Metica was registered but is not listed: asking for it ended on Max, and no Metica manager
    // was made. The order is that of creation, with the placeholder first.
    EXPECT_EQ(Ads::AdManagerNames(), (std::vector<std::string>{"Placeholder", "Dmax", "Max"}));

    Ads::ShowTestSuite("MAX");
    Ads::ShowTestSuite("nothing");
    EXPECT_EQ(FakeAdManager::Events, (std::vector<std::string>{"made Dmax", "made Max", "panel Dmax"}));
}

TEST_F(MediationTest, AReloadChecksEachManagerTypeOnceAndOrphanedManagersSwapToPlaceholders) {
    Register<1>("Max");
    Register<2>("Admob");
    SetMultiMediationUnits();
    // Two of the three rules name the same manager in different case, so both the start and the
    // reload must count it once.
    Rules(R"({"i":[{"n":"max","l":"-50"},{"n":"MAX","l":"51-"},{"n":"admob"}]})");
    Ads::InitAdManagers();
    FakeAdManager& max = *FakeAdManager::Made["Max"];
    EXPECT_EQ(max.interstitial->counts.initialize, 1);
    Ads::ReloadAdComponents();
    EXPECT_EQ(max.interstitial->counts.refresh, 1) << "three rules, two naming max: one check per reload";

    Rules(R"({"i":[{"n":"admob"}]})");
    settings->AdMobIOSInterstitialAdUnitId = "admob-unit";
    Ads::InitAdManagers();
    // max.interstitial is still the fake controller made at the start, so its counts can be read
    // after the manager has let go of it. Interstitial() returns what the manager holds now.
    EXPECT_EQ(max.interstitial->counts.deactivate, 1) << "no rule names max any more";
    // Applied to an object of a polymorphic type, typeid gives the type it really has, so this
    // checks the controller itself and not the declared return type.
    EXPECT_EQ(typeid(*max.Interstitial()), typeid(AdI::InterstitialPlaceholder));
}

}  // namespace
