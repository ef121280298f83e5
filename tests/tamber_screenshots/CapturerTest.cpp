/*
 * Tests the capture run frame by frame against a scripted environment, which stands in for time,
 * buttons, rights, screen, scene and storage. A run freezes time, hides the buttons and grants the
 * no-ads right, goes through the sizes with a capture at each, then returns to the device size and
 * puts everything back. The environment records these calls, and its onCapture callback lets a
 * test look at the state at the moment of a capture. The fixture supplies the player and the host
 * on which the routines run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "Engine/Graphics/Png.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Time.h"
#include "tests/support/TestDriver.h"
#include "Tamber/Screenshots/ScreenShotRun.h"

namespace {

using namespace Kovrin::Tamber::Tools;

// State setters store into plain fields and actions are counted or listed, so a test can set a
// starting state before the run and compare it afterwards.
class ScriptedEnvironment : public IScreenShotEnvironment {
public:
    float TimeScale() const override { return timeScale; }
    void SetTimeScale(float scale) override { timeScale = scale; }
    bool AdminButtonVisible() const override { return adminVisible; }
    void SetAdminButtonVisible(bool visible) override { adminVisible = visible; }
    void SetScreenShotButtonVisible(bool visible) override { screenshotVisible = visible; }
    bool HasNoAds() const override { return noAds; }
    void SetNoAds() override { noAds = true; }
    void RevokeNoAds() override { noAds = false; }
    // The device size the run has to return to; it differs from every size the tests capture, so
    // it can be told apart in the list of resolutions.
    Resolution ScreenSize() const override { return {720, 1280}; }
    void SetScreenResolution(Resolution size) override { resolutions.push_back(size); }
    Engine::Routine ReloadScene() override {
        // Counted as soon as the routine runs; the wait below makes the reload last a frame, as
        // the run must cope with a scene that is not there at once.
        ++reloads;
        co_await Engine::WaitForNextFrame();
    }
    void RemoveBackground() override { ++backgroundRemovals; }
    std::vector<std::uint8_t> CaptureScreen(Resolution size) override {
        // Half-transparent grey pixels.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height * 4, 128);
        // Called while the run is still in its capture state, so the callback sees the frozen
        // time, the hidden buttons and the granted right.
        if (onCapture) onCapture();
        return pixels;
    }
    void SaveImage(const std::vector<std::uint8_t>& png, const std::string& name) override {
        saved.push_back(name);
        lastPng = png;
    }
    std::tm LocalNow() const override {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so a month of 11 appears as 12 in the
        // file names.
        t.tm_year = 2026 - 1900;
        t.tm_mon = 11;
        t.tm_mday = 18;
        t.tm_hour = 10;
        t.tm_min = 15;
        t.tm_sec = 30;
        return t;
    }
    void Log(const std::string& line) override { log.push_back(line); }
    void ShowProgress(const std::string& line) override {
        progress.push_back(line);
        // An empty line means that the progress text is taken away. The frame is noted so that a
        // capture can tell how long the screen has been clear.
        if (line.empty()) progressClearedFrame = Engine::Time::FrameCount();
    }

    std::vector<std::string> progress;
    std::int64_t progressClearedFrame = -1;
    float timeScale = 1;
    bool adminVisible = true;
    bool screenshotVisible = true;
    bool noAds = false;
    int reloads = 0;
    int backgroundRemovals = 0;
    std::vector<Resolution> resolutions;
    std::vector<std::string> saved;
    std::vector<std::uint8_t> lastPng;
    std::vector<std::string> log;
    std::function<void()> onCapture;
};

// Routines are started through a component, and this empty one exists for that purpose.
class Host : public Engine::Component {};

// Runs routines of a capture on a host object of a test player, frame by frame.
class RunFixture : public ::testing::Test {
protected:
    Engine::RoutineHandle Start(Engine::Routine routine) {
        return host->StartRoutine(std::move(routine));
    }
    // Starts the run and steps until it has ended.
    void RunToEnd(Engine::Routine routine) {
        const Engine::RoutineHandle handle = Start(std::move(routine));
        // The limit of 200 frames turns a run that never finishes into a failed assertion instead
        // of a hanging test.
        for (int i = 0; i < 200 && handle.IsRunning(); ++i) driver.Step();
        // A failed assertion leaves this helper and not the calling test, which goes on to its own
        // checks.
        ASSERT_FALSE(handle.IsRunning());
    }

    Engine::Testing::TestDriver driver;
    // Declared after the driver, because members are built in order and the object needs the
    // player to exist.
    Host* host = Engine::GameObject::Create("Host")->AddComponent<Host>();
};

// Small sizes keep the PNG encoding cheap; the default list itself is checked on its own.
const std::vector<Resolution> Small{{4, 6}, {5, 7}};

TEST_F(RunFixture, DefaultSizesInOrderAndTheDeviceSizeIsSetLastWithoutACapture) {
    // An empty list selects the default sizes; a list with entries replaces them and is not added
    // to them.
    EXPECT_EQ(ScreenShotRun::ResolutionsFrom({}),
              (std::vector<Resolution>{{1080, 1920}, {1242, 2688}, {1242, 2208}, {2048, 2732}}));
    EXPECT_EQ(ScreenShotRun::ResolutionsFrom({{10, 20}}), (std::vector<Resolution>{{10, 20}}));

    ScriptedEnvironment env;
    ScreenShotHooks hooks;
    ScreenShotRun capturer(env, hooks, Small);
    bool sawFrozenTime = false;
    // The three conditions are read inside the capture, as all of them are undone by the time the
    // run has ended.
    env.onCapture = [&] { sawFrozenTime = env.timeScale == 0 && !env.adminVisible && env.noAds; };
    // The level of -1 means no level, so the file names below have no level part.
    RunToEnd(capturer.CaptureResolutions("def", -1, false));
    // The third entry is the device size; two saved files for three sizes show that it is set
    // without a capture.
    EXPECT_EQ(env.resolutions, (std::vector<Resolution>{{4, 6}, {5, 7}, {720, 1280}}));
    EXPECT_EQ(env.saved, (std::vector<std::string>{"screenshot_4x6_20261218_101530_def.png",
                                                   "screenshot_5x7_20261218_101530_def.png"}));
    EXPECT_TRUE(sawFrozenTime);
    EXPECT_EQ(env.reloads, 0);  // no hooks: no scene reload
    EXPECT_EQ(env.timeScale, 1);
    EXPECT_TRUE(env.adminVisible);
    EXPECT_FALSE(env.noAds);
    // Opaque pixels outside transparent mode.
    std::string error;
    const auto image = Engine::DecodeImageBytes(env.lastPng, error);
    ASSERT_TRUE(image) << error;
    // Index 3 is the alpha of the first pixel. The environment delivers 128, so the run itself has
    // raised it to 255.
    EXPECT_EQ(image->rgba[3], 255);
}

// A line tells the tester what the run does between the captures, and no capture shows it: it is gone two frames
// before each one, and at the end.
TEST_F(RunFixture, AProgressLineShowsBetweenTheCapturesAndNeverInThem) {
    ScriptedEnvironment env;
    ScreenShotHooks hooks;
    ScreenShotRun capturer(env, hooks, Small);
    std::vector<std::int64_t> framesSinceCleared;
    env.onCapture = [&] {
        // A line still showing at the capture is recorded as -1, which fails the check for at
        // least two frames below.
        framesSinceCleared.push_back(env.progress.back().empty() ? Engine::Time::FrameCount() - env.progressClearedFrame
                                                                 : -1);
    };
    RunToEnd(capturer.CaptureResolutions("def", -1, false));
    // Without this count, a run that captured nothing would pass the loop below without a single
    // check.
    ASSERT_EQ(framesSinceCleared.size(), 2u);
    for (const std::int64_t frames : framesSinceCleared) EXPECT_GE(frames, 2) << "the line was on the captured frame";
    ASSERT_FALSE(env.progress.empty());
    EXPECT_EQ(env.progress.front(), "Store screenshots: 1 of 2, 4x6 (the window is stretched until the end)");
    // Searched for and not read at a fixed index, because empty lines lie between the messages.
    EXPECT_NE(std::find(env.progress.begin(), env.progress.end(),
                        "Store screenshots: 2 of 2, 5x7 (the window is stretched until the end)"),
              env.progress.end());
    EXPECT_EQ(env.progress.back(), "") << "gone once the run has ended";
}

TEST_F(RunFixture, FileNamesCarryLevelAndTransparencyAndTransparentPixelsKeepTheirAlpha) {
    ScriptedEnvironment env;
    // The parts follow in a fixed order: size, date and time, language, then the level if there is
    // one, then the mark for transparency.
    EXPECT_EQ(ScreenShotRun::FileName({1242, 2688}, env.LocalNow(), "English", 5, false),
              "screenshot_1242x2688_20261218_101530_English_level5.png");
    EXPECT_EQ(ScreenShotRun::FileName({1080, 1920}, env.LocalNow(), "def", -1, true),
              "screenshot_1080x1920_20261218_101530_def_transparent.png");

    ScreenShotHooks hooks;
    ScreenShotRun capturer(env, hooks, {{4, 6}});
    RunToEnd(capturer.CaptureResolutions("French", 2, true));
    EXPECT_EQ(env.saved, (std::vector<std::string>{"screenshot_4x6_20261218_101530_French_level2_transparent.png"}));
    EXPECT_EQ(env.backgroundRemovals, 1);
    std::string error;
    const auto image = Engine::DecodeImageBytes(env.lastPng, error);
    ASSERT_TRUE(image) << error;
    // The same input as in the opaque run, but here the delivered alpha of 128 reaches the file
    // unchanged.
    EXPECT_EQ(image->rgba[3], 128);
}

TEST_F(RunFixture, HooksRunByPriorityAndAReloadHookWithoutSavedTextGetsTheEmptyText) {
    ScriptedEnvironment env;
    ScreenShotHooks hooks;
    std::vector<std::string> calls;
    // A listener has a key, a function that saves its state as text, a function that receives this
    // text after a reload, and a priority. The larger number runs first, so "high" with 9 comes
    // before "low" with 1 although it was added later.
    hooks.AddListener("low", [&] { calls.push_back("save low"); return std::string("L"); },
                      [&](const std::string& t) { calls.push_back("reload low " + t); }, 1);
    hooks.AddListener("high", [&] { calls.push_back("save high"); return std::string("H"); },
                      [&](const std::string&) { throw std::runtime_error("boom"); }, 9);
    // There is no entry for "low", so its reload function gets an empty text; this is why the
    // expected call ends in a space.
    std::map<std::string, std::string> partial{{"high", "H"}};
    // The exception of "high" goes to the error callback under its key, and the hooks after it
    // still run.
    hooks.PerformReloadActionsByPriority(partial, [&](const std::string& e) { calls.push_back("error " + e); });
    EXPECT_EQ(calls, (std::vector<std::string>{"error high: boom", "reload low "}));

    calls.clear();
    ScreenShotRun capturer(env, hooks, {{4, 6}});
    RunToEnd(capturer.CaptureResolutions("def", -1, false));
    // The one captured size and the return to the device size both save the state and reload the
    // scene, hence two rounds of saving. The reload function of "high" throws before it could
    // leave an entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"save high", "save low", "reload low L", "save high", "save low"}));
    EXPECT_EQ(env.reloads, 2);  // with hooks every size reloads the scene
    EXPECT_EQ(env.saved.size(), 1u);
}

TEST_F(RunFixture, AThrowingSaveHookEndsTheRunWithTimeButtonsAndRightsRestored) {
    ScriptedEnvironment env;
    ScreenShotHooks hooks;
    int saves = 0;
    // The second save throws, which falls into the second size: the first is already captured, so
    // one file is expected and the restoring has to happen from the middle of the run.
    hooks.AddListener("k", [&]() -> std::string { if (++saves == 2) throw std::runtime_error("save failed"); return ""; },
                      [](const std::string&) {}, 0);
    ScreenShotRun capturer(env, hooks, Small);
    RunToEnd(capturer.CaptureResolutions("def", -1, false));
    EXPECT_EQ(env.timeScale, 1);
    EXPECT_TRUE(env.adminVisible);
    EXPECT_TRUE(env.screenshotVisible);
    EXPECT_FALSE(env.noAds);
    EXPECT_FALSE(capturer.Running());
    EXPECT_EQ(env.saved.size(), 1u);

    // A user who holds the right keeps it.
    env.noAds = true;
    // Reset so that the second run fails at the same point as the first.
    saves = 0;
    RunToEnd(capturer.CaptureResolutions("def", -1, false));
    EXPECT_TRUE(env.noAds);
}

TEST_F(RunFixture, ASecondRunIsRefusedWhileOneIsUnderWay) {
    ScriptedEnvironment env;
    ScreenShotHooks hooks;
    ScreenShotRun capturer(env, hooks, {{4, 6}});
    const Engine::RoutineHandle first = Start(capturer.CaptureResolutions("def", -1, false));
    // True without a Step: the routine runs up to its first wait inside Start, so the refusal
    // below cannot slip through in the same frame.
    ASSERT_TRUE(capturer.Running());
    const Engine::RoutineHandle second = Start(capturer.CaptureResolutions("second", -1, false));
    // The refused routine ends at once, without a wait.
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(env.log.back(), "A screenshot run is under way; this one is refused");
    for (int i = 0; i < 50 && first.IsRunning(); ++i) driver.Step();
    EXPECT_EQ(env.saved, (std::vector<std::string>{"screenshot_4x6_20261218_101530_def.png"}));
    // The size of the first run and the device size, nothing from the second.
    EXPECT_EQ(env.resolutions.size(), 2u);  // the refused run set no size
    RunToEnd(capturer.CaptureResolutions("def", -1, false));  // free again afterwards
    EXPECT_EQ(env.saved.size(), 2u);
}

TEST_F(RunFixture, StoppingARunMidwayRestoresTimeButtonsAndRights) {
    ScriptedEnvironment env;
    ScreenShotHooks hooks;
    ScreenShotRun capturer(env, hooks, Small);
    const Engine::RoutineHandle run = Start(capturer.CaptureResolutions("def", -1, false));
    // Three frames bring the run past its preparation but not to its end, as the checks below
    // confirm.
    driver.Step(3);
    ASSERT_TRUE(run.IsRunning());
    EXPECT_EQ(env.timeScale, 0);
    EXPECT_FALSE(env.adminVisible);
    EXPECT_TRUE(env.noAds);
    // No Step follows before the checks, so everything has to be restored within Stop; the routine
    // gets no further frame for it.
    run.Stop();
    EXPECT_EQ(env.timeScale, 1);
    EXPECT_TRUE(env.adminVisible);
    EXPECT_TRUE(env.screenshotVisible);
    EXPECT_FALSE(env.noAds);
    EXPECT_FALSE(capturer.Running());
}

}  // namespace
