// The eCPM flow: the ceiling pushed to the adapter, the periods and the in-session window, the history of period
// maxima and what is stored across runs, with the wall clock moved by the manual clock.

#include <clocale>
#include <locale>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Ads/FlowController.h"
#include "tests/tamber_ads/AdsFixture.h"

namespace {

using namespace AdsTesting;
using AdI::FlowConfig;
using AdI::FlowController;
using Ad::AdType;

// Checks how a FlowController turns loaded ads into an eCPM ceiling and what it keeps between
// runs. Its reference eCPM, times a factor of 5 by default and never below a minimum, is pushed
// through the callback into `ceilings`; revenues are per impression, so 0.002 is an eCPM of 2. The
// controller reads PlayerPrefs when it is made, so Store and StoreLastFill have to run before
// Start. Advance moves the manual clock, and the elapsed times that decide between the old period
// and a new one follow it.
class FlowTest : public AdsTest {
protected:
    // A controller for Inter, as a fresh run makes it.
    std::unique_ptr<FlowController> Start() {
        // The constructor already pushes a ceiling, so `ceilings` has an entry before any ad is
        // loaded.
        return std::make_unique<FlowController>(AdType::Inter, [this](double c) { ceilings.push_back(c); });
    }
    static void Store(const std::string& key, const std::string& value) {
        Engine::PlayerPrefs::SetString("DUZ.Flow" + key + ".Inter", value);
    }
    static std::string Stored(const std::string& key) {
        // The default text tells an entry that was never written from one stored as empty.
        return Engine::PlayerPrefs::GetString("DUZ.Flow" + key + ".Inter", "<none>");
    }
    void StoreLastFill(double secondsAgo) {
        // Stored in whole seconds; the cast drops a fraction of `secondsAgo`.
        Store("Time", std::to_string(FlowController::SecondsSinceEpoch() - static_cast<std::int64_t>(secondsAgo)));
    }
    void Advance(double seconds) { driver.Clock().Advance(seconds); }

    std::vector<double> ceilings;
};

TEST_F(FlowTest, AFirstRunStartsANewPeriodAtTheResetValue) {
    const auto flow = Start();
    EXPECT_DOUBLE_EQ(flow->GetCeilingReferenceECPM(), 1000);
    // With nothing stored the reference is at its reset value, so the first ceiling is 5 x 1000 =
    // 5000.
    EXPECT_EQ(ceilings, (std::vector<double>{5000}));
    EXPECT_EQ(flow->LogTag(), "ADS_FLOW_Inter");
    EXPECT_EQ(flow->MaxFillDataPrefKey(), "DUZ.FlowFillData.Inter");
    // The first fill opens the period's history entry.
    flow->OnAdLoaded("a", "sim", 0.002);
    EXPECT_EQ(flow->MaxFillHistory(), (std::vector<double>{2}));
    EXPECT_DOUBLE_EQ(ceilings.back(), 10);
}

TEST_F(FlowTest, AStartWithinTheOutSessionLimitRestoresTheStoredReferenceOnce) {
    // Half an hour is within the default limit of 7200 seconds, so the earlier period goes on.
    StoreLastFill(30 * 60);
    Store("ECPM", "2.4");
    const auto flow = Start();
    EXPECT_DOUBLE_EQ(flow->GetCeilingReferenceECPM(), 2.4);
    EXPECT_DOUBLE_EQ(ceilings.back(), 12) << "max(5 x 2.4, 0.25)";
    // A resume within the period does not read the stored value again: the reference is not at its reset value.
    Store("ECPM", "7");
    flow->OnApplicationPause(false);
    EXPECT_DOUBLE_EQ(flow->GetCeilingReferenceECPM(), 2.4);
    // The period already has its entry: a fill replaces the last one rather than appending.
    Store("FillData", "2,4");
    flow->OnApplicationPause(false);
    // The resume above has read the history 2,4 again. This fill has an eCPM of 5, which beats the
    // 4 of the running period and takes its place, while the 2 of the older period stays.
    flow->OnAdLoaded("a", "sim", 0.005);
    EXPECT_EQ(flow->MaxFillHistory(), (std::vector<double>{2, 5}));
}

TEST_F(FlowTest, AStartAfterTheOutSessionLimitStartsFromTheAverageOfTheStoredMaxima) {
    // Three hours are past the two-hour limit. The stored reference of 2.4 is then ignored and the
    // average (2 + 4) / 2 = 3 is used, which gives a ceiling of 5 x 3 = 15.
    StoreLastFill(3 * 3600);
    Store("FillData", "2,4");
    Store("ECPM", "2.4");
    const auto flow = Start();
    EXPECT_DOUBLE_EQ(flow->GetCeilingReferenceECPM(), 3);
    EXPECT_DOUBLE_EQ(ceilings.back(), 15);
    flow->OnAdLoaded("a", "sim", 0.001);
    EXPECT_EQ(flow->MaxFillHistory(), (std::vector<double>{2, 4, 1})) << "a new period appends";
}

TEST_F(FlowTest, WithinAPeriodTheHistoryKeepsItsHighestFill) {
    const auto flow = Start();
    flow->OnAdLoaded("a", "sim", 0.0015);
    EXPECT_EQ(flow->MaxFillHistory(), (std::vector<double>{1.5})) << "revenue 0.0015 is eCPM 1.5";
    // This fill is lower than the period's best, so the entry stays at 1.5. The ad still counts as
    // loaded, which matters further down.
    flow->OnAdLoaded("b", "sim", 0.0012);
    EXPECT_EQ(flow->MaxFillHistory(), (std::vector<double>{1.5}));
    EXPECT_DOUBLE_EQ(flow->GetCeilingReferenceECPM(), 1.5) << "the ceiling follows the best loaded ad";
    flow->OnAdShown("a");
    flow->OnAdLoaded("c", "sim", 0.0018);
    EXPECT_EQ(flow->MaxFillHistory(), (std::vector<double>{1.8}));
    // With "a" and "c" shown, "b" at 1.2 and the new "d" at 0.1 are left, so the reference falls
    // to 1.2. The history keeps 1.8, as it records fills and not what is still loaded.
    flow->OnAdShown("c");
    flow->OnAdLoaded("d", "sim", 0.0001);
    EXPECT_DOUBLE_EQ(flow->GetCeilingReferenceECPM(), 1.2) << "shown ads no longer count";
    flow->OnAdShown("unknown");  // only logs
    // A failed load puts the ceiling back to 5 x 1000, although "b" and "d" have not been shown.
    flow->OnAdFailedToLoad();
    EXPECT_DOUBLE_EQ(ceilings.back(), 5000);
}

TEST_F(FlowTest, ANewPeriodWithElevenStoredMaximaDropsTheOldestBeforeAppending) {
    StoreLastFill(3 * 3600);
    Store("FillData", "1,2,3,4,5,6,7,8,9,10,11");
    const auto flow = Start();
    // The starting average still covers all eleven values, 66 / 11 = 6. The oldest is dropped only
    // when the new period's first fill is stored.
    EXPECT_DOUBLE_EQ(flow->GetCeilingReferenceECPM(), 6);
    flow->OnAdLoaded("a", "sim", 0.02);
    EXPECT_EQ(flow->MaxFillHistory(), (std::vector<double>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20}));
}

TEST_F(FlowTest, AFillAfterTheInSessionLimitResetsTheReference) {
    struct Case {
        double seconds;
        double reference;
    };
    // The limit itself still belongs to the window: at 3600 seconds the fill sets the reference to
    // 2, and at 3660 it is reset to 1000.
    for (const Case& c : {Case{3600, 2}, Case{3660, 1000}}) {
        // The loop shares one fixture, so the stored entries of the previous case have to go
        // before the next controller reads them.
        Engine::PlayerPrefs::DeleteAll();
        const auto flow = Start();
        Advance(c.seconds);
        flow->OnAdLoaded("a", "sim", 0.002);
        EXPECT_DOUBLE_EQ(flow->GetCeilingReferenceECPM(), c.reference) << c.seconds << " s after the window began";
        // A reset restarts the window, so the next fill follows the loaded ads again.
        flow->OnAdLoaded("b", "sim", 0.003);
        EXPECT_DOUBLE_EQ(flow->GetCeilingReferenceECPM(), 3);
    }
}

TEST_F(FlowTest, APauseSavesLocaleIndependentTextAndAResumeRestoresIt) {
    // Numbers must not follow the process locale: a comma-decimal global C++ locale, and the C locale too where the
    // machine has one.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale object owns the facet and deletes it. The combined locale has no name, so the C
    // locale is set separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string, because a later setlocale call may overwrite the text it returned.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    {
        const auto flow = Start();
        // A pause before any fill stores time 0, so the next start begins a new period.
        Sdk::BaseCallbackHost::InvokeOnAppPause(true);
        // No fill has happened yet, so there is no time to store. A 0 lies far outside the limit
        // and makes the next start open a new period.
        EXPECT_EQ(Stored("Time"), "0");
        EXPECT_EQ(Stored("FillData"), "<none>") << "an empty history leaves the entry alone";
        flow->OnAdLoaded("a", "sim", 0.0015);
        flow->OnAdLoaded("b", "sim", 0.0025);
        Sdk::BaseCallbackHost::InvokeOnAppPause(true);
        EXPECT_EQ(Stored("FillData"), "2.5");
        EXPECT_EQ(Stored("ECPM"), "2.5");
        // The two times can be compared exactly, since the manual clock does not move between the
        // save and this line.
        EXPECT_EQ(Stored("Time"), std::to_string(FlowController::SecondsSinceEpoch()));
    }
    // The first controller is gone by now, as at the end of a run. The 45 minutes are within the
    // two-hour limit, so the next one takes up the stored 2.5.
    Advance(45 * 60);
    ceilings.clear();
    const auto next = Start();
    EXPECT_DOUBLE_EQ(next->GetCeilingReferenceECPM(), 2.5);
    EXPECT_EQ(FlowController::FormatNumber(1.25), "1.25");
    EXPECT_EQ(FlowController::ParseNumber("1.25"), 1.25);

    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
}

TEST_F(FlowTest, StoredTextThatDoesNotReadAsANumberCountsAsAbsent) {
    struct Case {
        const char* fillData;
        const char* ecpm;
        double secondsAgo;
        double reference;
    };
    // One unreadable item discards the whole list: "2,abc" gives the reset value and not 2. An
    // empty item is just skipped, so "2,,4" averages to 3. The last two cases are within the
    // limit, where the stored reference is needed; when it cannot be read, the reset value is used
    // and not the history's 2.
    for (const Case& c : {Case{"2,abc", "2.4", 3 * 3600, 1000}, Case{"1.5x", "2.4", 3 * 3600, 1000},
                          Case{"nan", "2.4", 3 * 3600, 1000}, Case{"2,,4", "2.4", 3 * 3600, 3},
                          Case{"2", "2,4", 30 * 60, 1000}, Case{"2", "", 30 * 60, 1000}}) {
        Engine::PlayerPrefs::DeleteAll();
        StoreLastFill(c.secondsAgo);
        Store("FillData", c.fillData);
        Store("ECPM", c.ecpm);
        const auto flow = Start();
        EXPECT_DOUBLE_EQ(flow->GetCeilingReferenceECPM(), c.reference) << c.fillData << " / " << c.ecpm;
    }
    Engine::PlayerPrefs::DeleteAll();
    Store("Time", "12x");
    const auto flow = Start();
    EXPECT_DOUBLE_EQ(flow->GetCeilingReferenceECPM(), 1000) << "an unreadable time is 0: a new period";
}

TEST_F(FlowTest, TheRemoteRecordIsReadByMemberAndFallsBackAsAWhole) {
    struct Case {
        const char* json;
        float factor, minimum, outSeconds;
        std::int64_t inSeconds;
    };
    // The record gives its time limits in minutes: 0.51 is 30.6 seconds, cut to 30, and 10 is 600.
    // A missing member keeps its own default, while text that is not a JSON object gives the
    // defaults for all of them.
    for (const Case& c : {Case{R"({"ceiling_factor":3,"in_session_time_limit":0.51})", 3, 0.25f, 7200, 30},
                          Case{R"({"minimum_ceiling":20,"out_session_time_limit":10})", 5, 20, 600, 3600},
                          Case{"[1,2]", 5, 0.25f, 7200, 3600}, Case{"not json", 5, 0.25f, 7200, 3600}}) {
        Sdk::RemoteConfigManager::Values[FlowConfig::RemoteKey(AdType::Inter)] = c.json;
        const FlowConfig config = FlowConfig::Read(AdType::Inter);
        EXPECT_FLOAT_EQ(config.GetCeilingFactor(), c.factor) << c.json;
        EXPECT_FLOAT_EQ(config.GetMinimumCeiling(), c.minimum) << c.json;
        EXPECT_FLOAT_EQ(config.GetOutSessionTimeLimit(), c.outSeconds) << c.json;
        EXPECT_EQ(config.GetInSessionTimeLimit(), c.inSeconds) << c.json;
    }
    // An unknown network and an index past the end of the list both give 0. Indexes start at 0, so
    // 1 picks 0.8.
    const auto held = FlowConfig::Parse(R"({"network_hard_caps":{"sim":3},"floor_factors":[0.5,0.8]})");
    ASSERT_TRUE(held);
    EXPECT_EQ(held->GetNetworkHardCapForNetwork("sim"), 3);
    EXPECT_EQ(held->GetNetworkHardCapForNetwork("other"), 0);
    EXPECT_FLOAT_EQ(held->GetMinimumFloorFactorForIndex(1), 0.8f);
    EXPECT_FLOAT_EQ(held->GetMinimumFloorFactorForIndex(2), 0);
    EXPECT_EQ(FlowConfig::RemoteKey(AdType::Rewarded), "DUZ_flow_rewarded");

    // The minimum applies to the pushed ceiling; the first successful fetch re-reads the record.
    Sdk::RemoteConfigManager::Values[FlowConfig::RemoteKey(AdType::Inter)] = R"({"minimum_ceiling":20})";
    const auto flow = Start();
    // An eCPM of 1 would give a ceiling of 5, which the configured minimum raises to 20.
    flow->OnAdLoaded("a", "sim", 0.001);
    EXPECT_DOUBLE_EQ(ceilings.back(), 20);
    Sdk::RemoteConfigManager::Values[FlowConfig::RemoteKey(AdType::Inter)] = R"({"ceiling_factor":2})";
    EXPECT_FLOAT_EQ(flow->Config().GetCeilingFactor(), 5) << "read at construction";
    // Changing the stored value is not enough; the controller takes the new record only when this
    // fetch is reported as successful.
    Sdk::RemoteConfigManager::CompleteFetch(true);
    EXPECT_FLOAT_EQ(flow->Config().GetCeilingFactor(), 2) << "re-read once the first fetch succeeds";
}

TEST_F(FlowTest, AThrowingAdapterIsReportedAndTheFlowGoesOn) {
    int calls = 0;
    // This callback fails each time it is used, including the first push inside the constructor,
    // so even making the controller depends on the exception being caught.
    FlowController flow(AdType::Rewarded, [&calls](double) {
        ++calls;
        throw std::runtime_error("adapter down");
    });
    flow.OnAdLoaded("a", "sim", 0.004);
    // One call comes from the construction and one from the load. The failed pushes do not hold
    // back the controller's own state: the reference and the history still follow the fill, 0.004
    // x 1000 = 4.
    EXPECT_EQ(calls, 2);
    EXPECT_DOUBLE_EQ(flow.GetCeilingReferenceECPM(), 4);
    EXPECT_EQ(flow.MaxFillHistory(), (std::vector<double>{4}));
}

}  // namespace
