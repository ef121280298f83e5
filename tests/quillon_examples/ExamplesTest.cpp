// The framework samples in their scene, run headless: a scripted run presses the sample keys at set frames, the
// example view opens after 10 s of game time, the scene is then unloaded, and the log transcript is compared line
// by line with the one the samples' table of log lines gives for that script.

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/SceneManager.h"
#include "Quillon/Example/ExampleScene.h"
#include "Quillon/Example/ExampleSamples.h"
#include "Quillon/Example/ExampleViews.h"
#include "Quillon/Tools/PCGRandom.h"
#include "tests/support/EngineLogWrapper.h"
#include "tests/support/TestDriver.h"

namespace {

using Engine::KeyCode;
using Lines = std::vector<std::string>;

// The samples' log lines.
namespace Line {
const std::string ClassCreated = "[Event] ExampleClass created";
std::string FirstEvent(const std::string& message) { return "[Event] First event received with message: " + message; }
const std::string SecondEvent = "[Event] Second event received — triggering third";
const std::string ThirdEvent = "[Event] Third event received — chain complete";
const std::string ClassDismissed = "[Event] ExampleClass dismissed — all events unfollowed";
std::string ServiceCreated(int b) { return "[Service] Created with arguments: example, " + std::to_string(b); }
const std::string ServiceInitialized = "[Service] Initialized — resolved 1.2323";
const std::string ServiceDismissed = "[Service] Dismissed — references cleared";
std::string ServiceLog(const std::string& extra) { return "[Service] Log: 1.2323 " + extra; }
std::string PoolableCreated(int value) { return "[Pool] Class poolable created with value: " + std::to_string(value); }
const std::string PoolableInitialized = "[Pool] Class poolable initialized";
std::string PoolableSpawned(int count, int value) {
    return "[Pool] Class poolable spawned (count: " + std::to_string(count) + ", value: " + std::to_string(value) + ")";
}
std::string PoolableDespawned(int count) {
    return "[Pool] Class poolable despawned (was spawned " + std::to_string(count) + " times)";
}
std::string PoolableChanged(int value) { return "changed poolable object model value to: " + std::to_string(value); }
const std::string ComponentPoolableCreated = "[Pool] Component poolable created";
const std::string ComponentPoolableSpawned = "[Pool] Component poolable spawned";
const std::string ComponentPoolableDespawned = "[Pool] Component poolable despawned";
const std::string OneShotStarted = "[Timer] One-shot timer started (5 seconds)";
const std::string UpdatingStarted = "[Timer] Updating timer started (10 seconds, ticks every second)";
const std::string OneShotCompleted = "[Timer] One-shot timer completed: Countdown";
std::string Tick(int seconds) { return "[Timer] Tick — time remaining: 00:00:0" + std::to_string(seconds); }
const std::string TimerPaused = "[Timer] Updating timer paused";
const std::string TimerUnpaused = "[Timer] Updating timer unpaused";
const std::string TimerHandlerDismissed = "[Timer] ExampleTimerHandler dismissed — all timers unfollowed";
std::string StreamStarted(int d) { return "[Stream] Stream started (duration: " + std::to_string(d) + "s)"; }
std::string StreamFinished(int d) { return "[Stream] Stream finished after " + std::to_string(d) + "s"; }
std::string PlayingStream(int n) { return "[Stream] Playing new stream #" + std::to_string(n); }
const std::string StreamPaused = "[Stream] Paused";
const std::string StreamUnpaused = "[Stream] Unpaused";
const std::string StreamerDismissed = "[Stream] ExampleStreamerClass dismissed — stream unfollowed";
const std::string HighPriority = "[Stream] High priority handler (order 1) — runs first";
const std::string LowPriority = "[Stream] Low priority handler (order 10) — runs after OnHighPriority hands off";
const std::string Opening = "[ViewController] Opening example view";
const std::string BuildComplete = "[ViewController] Build complete — view is wired up";
const std::string ViewReady = "[View] ExampleView initialized and ready";
std::string TitleSet(const std::string& title) { return "[View] Title set to: " + title; }
}  // namespace Line

Lines Repeat(const Lines& lines, int times) {
    Lines all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

void Append(Lines& to, const Lines& lines) { to.insert(to.end(), lines.begin(), lines.end()); }

class ExamplesRun : public ::testing::Test {
protected:
    static constexpr int Seed = 7;
    static constexpr double FrameSeconds = 0.1;

    ExamplesRun() {
        Kovrin::Quillon::Example::ExampleRandom::Seed(Seed);
        Kovrin::Quillon::Example::RegisterExampleScene();
        Engine::SceneManager::RegisterScene("Elsewhere", [](const Engine::Scene&) {});
    }

    // Runs frames 1..lastFrame; a key listed for frame f goes down in frame f and up in frame f + 1.
    void Run(const std::map<int, KeyCode>& keys, int lastFrame) {
        driver.Boot();
        for (int frame = 1; frame <= lastFrame; ++frame) {
            if (auto down = keys.find(frame); down != keys.end()) driver.KeyDown(down->second);
            if (auto up = keys.find(frame - 1); up != keys.end()) driver.KeyUp(up->second);
            driver.Step(1, FrameSeconds);
        }
    }

    Lines Transcript() const {
        Lines lines;
        for (const Engine::LogEntry& entry : log.Entries()) lines.push_back(entry.text);
        return lines;
    }

    Engine::LogCapture log;
    Engine::Testing::TestDriver driver;
};

TEST_F(ExamplesRun, AScriptedRunLogsWhatTheSamplesSayInOrder) {
    const std::map<int, KeyCode> keys = {
        {5, KeyCode::Escape}, {8, KeyCode::S},  {11, KeyCode::D},      {14, KeyCode::X}, {17, KeyCode::C},
        {20, KeyCode::T},     {22, KeyCode::P}, {26, KeyCode::Return}, {35, KeyCode::P}, {40, KeyCode::T},
        {45, KeyCode::Space},
    };
    Run(keys, 130);
    ExampleView* view = Engine::GameObject::FindObjectOfType<ExampleView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsReady());
    EXPECT_EQ(view->Title(), "Example View");
    auto* passive = dynamic_cast<ExamplePassiveView*>(view->_passiveView);
    ASSERT_NE(passive, nullptr);
    EXPECT_EQ(passive->_text->GetText(), "Example View");
    Engine::SceneManager::LoadScene("Elsewhere");
    driver.Step(1, FrameSeconds);

    Kovrin::Quillon::Tools::PCGRandom random(Seed);
    const int drawn = random.NextInt(0, INT_MAX);

    Lines expected;
    // Installation and initialisation of the scene context.
    expected.push_back(Line::ClassCreated);
    Append(expected, Repeat({Line::ComponentPoolableCreated}, 20));
    expected.push_back(Line::ServiceCreated(12000));
    Append(expected, Repeat({Line::PoolableCreated(5), Line::PoolableInitialized}, 10));
    Append(expected, {Line::ServiceInitialized, Line::ServiceCreated(12122), Line::ServiceInitialized,
                      Line::ServiceCreated(12211), Line::ServiceInitialized, Line::StreamStarted(3),
                      Line::OneShotStarted, Line::UpdatingStarted, Line::Tick(9)});
    // Escape, S, D, X, C released.
    Append(expected, {Line::FirstEvent("Escape released"), Line::SecondEvent, Line::ThirdEvent});
    Append(expected, {Line::ComponentPoolableSpawned, Line::ServiceLog("lazy")});
    Append(expected, {Line::Tick(8), Line::ComponentPoolableDespawned});
    Append(expected, {Line::PoolableChanged(drawn), Line::PoolableSpawned(1, drawn), Line::PoolableDespawned(1)});
    // T pauses the updating timer; P pauses the stream while its first follower holds it.
    Append(expected, {Line::TimerPaused, Line::StreamPaused});
    // Return released in the child context: the event goes up to the scene context's bus.
    Append(expected, {Line::FirstEvent("Return released"), Line::SecondEvent, Line::ThirdEvent,
                      Line::ServiceLog("return")});
    // The first follower's 3 s end during the pause: the hand-over waits for P again.
    Append(expected, {Line::StreamFinished(3), Line::StreamUnpaused, Line::HighPriority, Line::LowPriority});
    // T again; the end of the updating timer has moved by the 2 s of the pause, the one-shot timer's 5 s run on
    // the clock whatever the pause.
    Append(expected, {Line::TimerUnpaused, Line::Tick(7)});
    // Space: a new stream; the first play was single-use, so nobody follows the type any more.
    expected.push_back(Line::PlayingStream(1));
    Append(expected, {Line::OneShotCompleted, Line::Tick(6), Line::Tick(5), Line::Tick(4), Line::Tick(3),
                      Line::Tick(2), Line::Tick(1)});
    // 10 s of game time: the view opens.
    Append(expected, {Line::Opening, Line::ViewReady, Line::TitleSet("Example View"), Line::BuildComplete});
    Append(expected, {Line::Tick(0), Line::Tick(0)});
    // The scene unloads: every dismissible sample lets go.
    Append(expected, {Line::ServiceDismissed, Line::ServiceDismissed, Line::ServiceDismissed, Line::ClassDismissed,
                      Line::StreamerDismissed, Line::TimerHandlerDismissed});

    const Lines actual = Transcript();
    for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        EXPECT_EQ(i < actual.size() ? actual[i] : "(no line)", i < expected.size() ? expected[i] : "(no line)")
            << "line " << i + 1;
    }
    if (HasFailure()) {
        std::string all;
        for (const std::string& line : actual) all += line + "\n";
        ADD_FAILURE() << "the whole transcript:\n" << all;
    }
}

}  // namespace
