// The frame-rate tracker driven frame by frame through the engine's test driver and the periodic updater: the
// launch scene, the average with its restored weight, spikes, freeze reports, pauses, stability listeners and the
// stored figures across runs and sessions.

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Performance/FPSTracker.h"
#include "Tamber/Performance/HitchDetector.h"
#include "tests/tamber_revenue/RevenueFixture.h"

namespace {

using namespace Kovrin::Tamber::GameData;
using Engine::PlayerPrefs;
using Kovrin::Tamber::Core::AppPauseTracker;
using Kovrin::Tamber::Core::PauseReason;
using RevenueTesting::RevenueTest;

constexpr double Frame = 1.0 / 60.0;

class FPSTrackerTest : public RevenueTest {
protected:
    FPSTrackerTest() { StartTracker(); }

    // The tracker started, and the game's scene (not the build's first) loaded.
    void StartTracker() {
        Analytics::CrashLogSink = [this](std::string_view line) { crashLines.emplace_back(line); };
        FPSTracker::Init();
        Engine::SceneManager::LoadScene("B");
        driver.Step(1, Frame);
    }
    // Warm-up and baseline at 60 frames a second.
    void Prime() { driver.Step(40, Frame); }
    int Logged(const std::string& fragment) const {
        int n = 0;
        for (const auto& text : log.AllTexts()) n += text.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<std::string> crashLines;
};

TEST_F(FPSTrackerTest, TheLaunchSceneIsNotMeasured) {
    Engine::SceneManager::LoadScene("A");
    driver.Step(100, Frame);
    EXPECT_EQ(FPSTracker::AverageFPS(), 0);
    Engine::SceneManager::LoadScene("B");
    driver.Step(100, Frame);
    EXPECT_NEAR(FPSTracker::AverageFPS(), 60, 0.5);
}

TEST_F(FPSTrackerTest, AScriptedTraceThroughTheDriver) {
    struct Row {
        double seconds;
        int frames;
        int window;  // normal frames in the detector's window afterwards
        int spikes;
        std::size_t reports;  // freeze reports so far
    };
    driver.Step(1, 35.0);  // out of range: a warm-up starts from here, whatever the scene load did
    const std::vector<Row> trace{
        {Frame, 10, 0, 0, 0},                          // warm-up: ignored
        {Frame, 30, 30, 0, 0},                         // baseline 16.7 ms
        {0.045, 1, 31, 0, 0},                          // below the 50 ms floor: normal
        {0.0625, 1, 31, 1, 0},                         // hitch
        {1.2, 1, 31, 2, 1},                            // freeze, "1-2s" reported
        {1.5, 1, 31, 3, 1},                            // freeze in a reported bucket
        {6.0, 1, 31, 4, 2},                            // freeze, "5s+" reported
        {35.0, 1, 0, 4, 2},                            // ignored, warm-up again
        {Frame, 10, 0, 4, 2},  {0.030, 30, 30, 4, 2},  // baseline 30 ms
        {0.070, 1, 31, 4, 2},                          // below 2.5 x 30 ms: normal
        {0.080, 1, 31, 5, 2},                          // hitch
    };
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const Row& row = trace[i];
        driver.Step(row.frames, row.seconds);
        EXPECT_EQ(FPSTracker::Detector()->WindowCount(), row.window) << "row " << i;
        EXPECT_EQ(FPSTracker::SpikeCount(), row.spikes) << "row " << i;
        EXPECT_EQ(crashLines.size(), row.reports) << "row " << i;
    }
    EXPECT_EQ(Logged("TAMBER/LCYCLE: FPS hitch: 62ms (baseline 16ms)"), 1);
    EXPECT_NEAR(FPSTracker::TotalUnstableDuration(), 0.0625 + 1.2 + 1.5 + 6.0 + 0.080, 1e-5);
    ASSERT_EQ(crashLines.size(), 2u);
    EXPECT_EQ(crashLines[0].rfind("Frame freeze 1200ms (baseline 16ms, avgFps ", 0), 0u) << crashLines[0];
    EXPECT_NE(crashLines[0].find(", scene B)"), std::string::npos);
    EXPECT_EQ(crashLines[1].rfind("Frame freeze 6000ms", 0), 0u);
    EXPECT_EQ(exceptions, (std::vector<std::string>{"Frame freeze: 1-2s", "Frame freeze: 5s+"}));
}

TEST_F(FPSTrackerTest, OutOfRangeAndPausedFramesAreNotCounted) {
    Prime();
    const double average = FPSTracker::AverageFPS();
    driver.Step(1, 35.0);  // ignored, and the warm-up starts again
    EXPECT_EQ(FPSTracker::AverageFPS(), average);
    EXPECT_EQ(FPSTracker::Detector()->WindowCount(), 0);
    driver.Step(10, Frame);
    EXPECT_EQ(FPSTracker::Detector()->WindowCount(), 0);  // still warming up
    driver.Step(1, Frame);
    EXPECT_EQ(FPSTracker::Detector()->WindowCount(), 1);

    Prime();
    AppPauseTracker::NotifyPause(PauseReason::Interstitial);
    const double beforePause = FPSTracker::AverageFPS();
    driver.Step(30, 0.5);  // slow frames behind the ad
    EXPECT_EQ(FPSTracker::AverageFPS(), beforePause);
    EXPECT_EQ(FPSTracker::SpikeCount(), 0);
    AppPauseTracker::NotifyResume(PauseReason::Interstitial);
    EXPECT_EQ(FPSTracker::Detector()->WindowCount(), 0);  // the resume starts a warm-up
}

TEST_F(FPSTrackerTest, StabilityListenersHearEachChange) {
    struct Heard {
        std::vector<bool> calls;
        void On(bool stable) { calls.push_back(stable); }
    } heard;
    FPSTracker::AddStabilityChangedListener(ENGINE_CALLBACK(&heard, Heard, On));
    Prime();
    driver.Step(1, 0.2);
    driver.Step(30, Frame);  // half a second: still unstable
    EXPECT_EQ(heard.calls, std::vector<bool>{false});
    driver.Step(40, Frame);
    EXPECT_EQ(heard.calls, (std::vector<bool>{false, true}));
    EXPECT_NE(FPSTracker::GetServiceLog().find("\nspike count: 1\n"), std::string::npos);
    EXPECT_NE(FPSTracker::GetServiceLog().find("\nbaseline ms: 16\nis stable: True"), std::string::npos);
}

TEST_F(FPSTrackerTest, ARestartInTheSameSessionResumesTheAverageWithOneSecondOfWeight) {
    Prime();
    driver.Step(1, 0.2);
    Restart(60);  // the pause stores the figures; the same session continues
    EXPECT_EQ(PlayerPrefs::GetInt(FPSTracker::SPIKE_COUNT_KEY), 1);
    PlayerPrefs::SetFloat(FPSTracker::AVERAGE_FPS_KEY, 58);
    StartTracker();
    EXPECT_EQ(FPSTracker::SpikeCount(), 1);
    driver.Step(60, Frame);  // ten of them warm up
    EXPECT_NEAR(FPSTracker::AverageFPS(), 59, 0.5);

    // A new session clears the figures and their entries.
    Background(2000);
    EXPECT_EQ(FPSTracker::SpikeCount(), 0);
    EXPECT_EQ(FPSTracker::AverageFPS(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(FPSTracker::SPIKE_COUNT_KEY));
}

TEST_F(FPSTrackerTest, ANewSessionAtStartDropsTheStoredFigures) {
    PlayerPrefs::SetFloat(FPSTracker::AVERAGE_FPS_KEY, 30);
    PlayerPrefs::SetInt(FPSTracker::SPIKE_COUNT_KEY, 4);
    Restart(4000);  // away long enough for a new session
    StartTracker();
    EXPECT_EQ(FPSTracker::SpikeCount(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(FPSTracker::AVERAGE_FPS_KEY));
}

}  // namespace
