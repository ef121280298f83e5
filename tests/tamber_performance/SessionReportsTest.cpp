// The session summary across runs, with its delayed attribution event, and the progressive and visual-preferences
// reports over a scripted device-data back-end.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Performance/FPSTracker.h"
#include "Tamber/Reports/ProgressiveReportLogger.h"
#include "Tamber/Reports/SessionSummarizer.h"
#include "Tamber/Revenue/RevenueTracker.h"
#include "Tamber/Tools/NativeData.h"
#include "tests/tamber_revenue/RevenueFixture.h"

namespace {

using namespace Kovrin::Tamber::GameData;
using namespace Kovrin::Tamber::GameData::Internal;
using Engine::PlayerPrefs;
using Kovrin::Tamber::Core::AppPauseTracker;
using Kovrin::Tamber::Core::PauseReason;
using Kovrin::Tamber::Core::UserData;
using RevenueTesting::RevenueTest;

// Tests here run the summarizer against the fixture's time control. Figures gather in PlayerPrefs
// under the SessionSummarizer keys, so they outlive a Restart; the start of the next session turns
// them into one event:Session_Summary, and the af: event follows once the driver has stepped far
// enough. Each test calls SessionSummarizer::Init itself, and again after a Restart.
class SessionSummaryTest : public RevenueTest {
protected:
    // The single step between the two notifications is the whole length of the pause, so the
    // seconds passed here are what the summarizer has to measure before it applies its limit for
    // the reason.
    void PauseFor(PauseReason reason, double seconds) {
        AppPauseTracker::NotifyPause(reason);
        driver.Step(1, seconds);
        AppPauseTracker::NotifyResume(reason);
    }
};

TEST_F(SessionSummaryTest, TheFirstSessionIsKeptAndReportedWhenTheSecondStarts) {
    UserData::SetProgress(3);
    SessionSummarizer::Init();
    // With no earlier session there is nothing to report, so Init must stay silent here.
    EXPECT_TRUE(With("event:Session_Summary").empty());
    RevenueTracker::AddAdRevenue(123.4567f, AdType::Inter);
    RevenueTracker::AddAdRevenue(1000, static_cast<AdType>(-1));  // Unknown: not session revenue
    RevenueTracker::AddIAPRevenue(0.99f);
    PauseFor(PauseReason::Interstitial, 300);   // counts 120
    PauseFor(PauseReason::RewardedVideo, 300);  // counts 180
    // A short pause counts in full and adds to the capped one: 180 + 30 = 210 seconds for rewarded
    // videos.
    PauseFor(PauseReason::RewardedVideo, 30);
    SessionSummarizer::AddLevelDuration({EventParam("id", 4), EventParam("dur", 42.5f)});
    // An entry without a duration must leave the sum alone; it stays at 42.5 from the entry
    // before.
    SessionSummarizer::AddLevelDuration({EventParam("id", 5)});  // no duration
    UserData::SetProgress(5);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SessionSummarizer::INTERSTITIAL_DURATION_KEY), 120);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SessionSummarizer::REWARDED_DURATION_KEY), 210);
    EXPECT_NE(SessionSummarizer::GetServiceLog().find("\nsession level duration: 42.5\n"), std::string::npos);

    Restart(4000);  // the next session
    SessionSummarizer::Init();
    const auto summary = With("event:Session_Summary");
    ASSERT_EQ(summary.size(), 1u);
    using RevenueTesting::EventParamText;
    // Ad revenue is divided by 1000 for the event and purchase revenue is not: 123.4567 becomes
    // 0.1234567, while 0.99 stays. Had the 1000 of the unknown type been counted, the value would
    // be about 1.12. The first level is the progress at the first Init, the last one the progress
    // when the session ended. The frame-rate figures are 0 because this test never starts
    // FPSTracker.
    EXPECT_EQ(summary[0], "event:Session_Summary(value=" + EventParamText(123.4567f / 1000.0f) +
                              ",value_iap=" + EventParamText(0.99f) + ",currency=USD,dur=" +
                              EventParamText(Kovrin::Tamber::Core::SessionTracker::PreviousSessionLength()) +
                              ",f_lvl=3,l_lvl=5,uday=1,inter_dur=120,rewarded_dur=210,level_dur=42.5,fps=0,spike=0,"
                              "unstable_dur=0)");
    // Reset for the new session, which begins at the current progress.
    EXPECT_EQ(PlayerPrefs::GetFloat(SessionSummarizer::AD_REVENUE_KEY), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SessionSummarizer::FIRST_LEVEL_KEY), 5);

    // Five seconds of real time later, the attribution event with the revenue rounded to five decimals.
    driver.Step(4, 1.0);
    // Four seconds have passed, too few for the delayed event; the two steps below bring the total
    // to six, so the delay must end between them.
    EXPECT_TRUE(With("af:Session_Summary").empty());
    driver.Step(2, 1.0);
    EXPECT_EQ(With("af:Session_Summary"),
              std::vector<std::string>{"af:Session_Summary(af_revenue=0.12346,af_currency=USD)"});
}

// Here the session changes while the program keeps running, so the summary has to come from the
// session start itself and not from another Init.
TEST_F(SessionSummaryTest, ALongAbsenceDuringTheRunReportsAtTheSessionStart) {
    Restart(4000);  // a second session of the install
    SessionSummarizer::Init();
    // Whatever the restart and Init sent is dropped, so the counts below cover only this absence.
    sent.clear();
    RevenueTracker::AddAdRevenue(10, AdType::Banner);
    Background(2000);
    EXPECT_EQ(With("event:Session_Summary").size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The banner's 10 gives 10 / 1000 = 0.01.
    EXPECT_EQ(With("event:Session_Summary")[0].rfind("event:Session_Summary(value=0.01,", 0), 0u);
    driver.Step(6, 1.0);
    EXPECT_EQ(Count("af:Session_Summary(af_revenue=0.01,af_currency=USD)"), 1);
}

TEST_F(SessionSummaryTest, FrameRateFiguresAreCopiedNotSummedAndRevenueIsRoundedToFiveDecimals) {
    SessionSummarizer::Init();
    // Leftover figures that differ from the tracker's zeros: a sum would keep 99 and 7, a copy
    // replaces both with 0.
    PlayerPrefs::SetFloat(SessionSummarizer::AVERAGE_FPS_KEY, 99);
    PlayerPrefs::SetInt(SessionSummarizer::SPIKE_COUNT_KEY, 7);
    SessionSummarizer::SavePerformanceMetrics(true);
    EXPECT_EQ(PlayerPrefs::GetFloat(SessionSummarizer::AVERAGE_FPS_KEY), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SessionSummarizer::SPIKE_COUNT_KEY), 0);

    // The first value is a float widened to double, as stored revenue is, so it carries float
    // error into the rounding. Negative values round to the nearest too: -12345.67
    // hundred-thousandths become -12346.
    const std::vector<std::pair<double, double>> cases{
        {static_cast<double>(0.1234567f), 0.12346}, {-0.1234567, -0.12346}, {0.5, 0.5}, {0, 0}};
    for (const auto& [value, rounded] : cases) {
        EXPECT_DOUBLE_EQ(SessionSummarizer::RoundToFiveDecimals(value), rounded) << value;
    }
}

// A device whose answers the test sets. One number, sizes, feeds all five size figures and decides
// the entry count, so setting it to 0 plays a platform that reports nothing.
class ScriptedDeviceData : public Kovrin::Tamber::Tools::Internal::NativeDataPlaceholder {
public:
    float sizes = 0;
    float substitute = 0;
    bool dark = false;
    float GetPrefsFileSize() override { return sizes; }
    float GetAllPrefsFileSize() override { return sizes; }
    int GetPrefsCount() override { return sizes > 0 ? 12 : 0; }
    float GetAppSize() override { return sizes; }
    float GetDataSize() override { return sizes; }
    float GetCacheSize() override { return sizes; }
    float GetSubstitutePrefsFileSize() override { return substitute; }
    int GetSubstitutePrefsCount() override { return 0; }
    bool GetIsDarkModeOn() override { return dark; }
    int GetFontSize() override { return 1; }
    int GetDisplaySize() override { return 0; }
};

class DeviceReportTest : public RevenueTest {
protected:
    DeviceReportTest() { UseDevice(); }
    void UseDevice() { Kovrin::Tamber::Tools::NativeData::SetInstanceForTesting(device); }
    // The initializer runs before the constructor's body, so UseDevice already has an object to
    // install. Tests keep changing this same object after installing it.
    std::shared_ptr<ScriptedDeviceData> device = std::make_shared<ScriptedDeviceData>();

    // The number of parameters of the only progressive report; -1 when none was sent.
    int ReportSize() const {
        // Each parameter is printed as name=value, so counting the equals signs counts parameters,
        // as long as no value contains one. Two or more reports also give -1, so a test that sends
        // several must start each round with none recorded.
        const auto reports = With("event:progressive_report");
        if (reports.size() != 1) return -1;
        const std::string& line = reports[0];
        return static_cast<int>(std::count(line.begin(), line.end(), '='));
    }
};

TEST_F(DeviceReportTest, TheProgressiveReportGoesOutAtListedLevelsWithWhatThePlatformReports) {
    struct Case {
        float sizes, substitute;
        int progress;
        int parameters;  // -1: no report
    };
    // The plain report has 14 parameters, and a substitute preferences file adds two more. In the
    // third row the substitute size alone is not enough to send a report; in the fourth the sizes
    // are there but level 6 is not listed.
    const std::vector<Case> cases{
        {1000, 0, 5, 14},
        {1000, 64, 5, 16},
        {0, 64, 5, -1},
        {1000, 0, 6, -1},
    };
    int run = 0;
    for (const Case& c : cases) {
        Restart(60);
        UseDevice();
        settings->ProgressiveReportLevels = {5, 10};
        device->sizes = c.sizes;
        device->substitute = c.substitute;
        // Stored progress goes back to 0, so each case climbs to its level anew instead of
        // repeating the level the previous case reached.
        PlayerPrefs::SetInt(UserData::PROGRESS_KEY, 0);
        ProgressiveReportLogger::Init();
        UserData::SetProgress(c.progress);
        EXPECT_EQ(ReportSize(), c.parameters) << "case " << run++;
    }
    settings->ProgressiveReportLevels.clear();  // a missing list
    Restart(60);
    UseDevice();
    // Sizes are present and level 5 is reached, so only the empty list can hold the report back.
    device->sizes = 1000;
    ProgressiveReportLogger::Init();
    PlayerPrefs::SetInt(UserData::PROGRESS_KEY, 0);
    UserData::SetProgress(5);
    EXPECT_EQ(ReportSize(), -1);
}

// The Linux product's own device data: the report goes out, its sizes read from the data folder and the program;
// the free disk space and the memory are answered too.
TEST_F(DeviceReportTest, OnLinuxTheReportIsSentWithTheSizesOnDisk) {
    // Replaces the scripted device that the fixture's constructor installed.
    Kovrin::Tamber::Tools::NativeData::SetInstanceForTesting(
        std::make_shared<Kovrin::Tamber::Tools::Internal::NativeDataLinux>());
    settings->ProgressiveReportLevels = {2};
    PlayerPrefs::SetString("some", "value");
    // The file must really be on disk before the report, since its size is expected to be above
    // zero.
    ASSERT_TRUE(PlayerPrefs::Save());
    ProgressiveReportLogger::Init();
    UserData::SetProgress(2);
    const auto reports = With("event:progressive_report");
    ASSERT_EQ(reports.size(), 1u);
    for (const char* figure : {"player_prefs_bytes", "all_player_prefs_bytes", "player_prefs_count", "app_bytes",
                               "data_bytes"}) {
        // The text "player_prefs_bytes=" also ends "all_player_prefs_bytes=", but find returns the
        // first match and the shorter name comes first in the report. The number is then read from
        // just after the equals sign up to the next comma.
        const std::size_t at = reports[0].find(std::string(figure) + "=");
        ASSERT_NE(at, std::string::npos) << figure;
        const double value = std::stod(reports[0].substr(at + std::string(figure).size() + 1));
        EXPECT_GT(value, 0) << figure << " in " << reports[0];
    }
    // A cache size of zero is reported as such and does not stop the report; the commas make sure
    // the whole value is 0.
    EXPECT_NE(reports[0].find(",cache_bytes=0,"), std::string::npos) << reports[0];
    // The device's free disk space and memory beside it, from the system.
    EXPECT_GT(Kovrin::Tamber::Tools::NativeData::FreeDiskSpace(), 0.0f);
    EXPECT_GT(Kovrin::Tamber::Tools::NativeData::MemorySize(), 0.0f);
}

TEST_F(DeviceReportTest, TheReportCarriesItsFiguresInOrder) {
    settings->ProgressiveReportLevels = {2};
    device->sizes = 1000;
    ProgressiveReportLogger::Init();
    UserData::SetProgress(2);
    const auto reports = With("event:progressive_report");
    ASSERT_EQ(reports.size(), 1u);
    // The order is checked in two pieces because the total time varies from run to run: the prefix
    // stops at its equals sign, and the check below resumes at progress. The ratio of watched
    // interstitials is 1 although none was shown.
    EXPECT_EQ(reports[0].rfind("event:progressive_report(player_prefs_bytes=1000,all_player_prefs_bytes=1000,"
                               "player_prefs_count=12,app_bytes=1000,data_bytes=1000,cache_bytes=1000,"
                               "watched_inter_ratio=1,active_day_count=1,total_time_spent=",
                               0),
              0u)
        << reports[0];
    EXPECT_NE(reports[0].find(",progress=2,banner_ad_count=0,inter_ad_count=0,rewarded_ad_count=0,no_internet_ratio="),
              std::string::npos);
}

TEST_F(DeviceReportTest, VisualPreferencesAreSentOnlyInTheFirstSession) {
    device->dark = true;
    NativeDataManager::Init();
    EXPECT_EQ(With("event:visual_prefs"),
              std::vector<std::string>{"event:visual_prefs(darkMode=on,fontSize=1,displaySize=0)"});
    // The device still answers with dark mode on, so a later session is the only reason for
    // silence. Both ways into one are tried: a new run, then a long absence within that run.
    Restart(4000);
    UseDevice();
    NativeDataManager::Init();
    Background(2000);
    EXPECT_TRUE(With("event:visual_prefs").empty());
}

}  // namespace
