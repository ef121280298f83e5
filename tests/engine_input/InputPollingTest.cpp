// Polled input: the pointer's state per frame, the back key's frame, typed text.

#include <gtest/gtest.h>

#include "Engine/EventSystem/PointerScript.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Time.h"
#include "tests/support/TestDriver.h"

namespace {

using namespace Engine;

TEST(InputPollingTest, PointerHeldDownAndUpPerFrame) {
    Testing::TestDriver driver;
    driver.Boot();
    PointerScript script;
    // Five frames of input, one per row below: the press, two moves through x 20 and x 30, the
    // release and an idle frame.
    script.Press({10, 20}).MoveTo({30, 20}, 2).Release().Wait();
    struct Frame {
        bool held, down, up;
        Vector2 position;
    };
    // Down and up are true in one frame each. In the release frame held is already false, so up is
    // the only sign of it.
    const std::vector<Frame> frames = {
        {true, true, false, {10, 20}},
        {true, false, false, {20, 20}},
        {true, false, false, {30, 20}},
        {false, false, true, {30, 20}},
        {false, false, false, {30, 20}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Queued before the step, since the step is what takes the input in.
        script.QueueNextFrame();
        driver.Step();
        EXPECT_EQ(Input::GetMouseButton(0), frames[i].held) << "frame " << i;
        EXPECT_EQ(Input::GetMouseButtonDown(0), frames[i].down) << "frame " << i;
        EXPECT_EQ(Input::GetMouseButtonUp(0), frames[i].up) << "frame " << i;
        EXPECT_EQ(Input::MousePosition(), frames[i].position) << "frame " << i;
    }
    EXPECT_TRUE(script.Done());
}

TEST(InputPollingTest, BackKeyKeepsTheFrameItWentDownIn) {
    Testing::TestDriver driver;
    driver.Boot();
    driver.Step(3);
    EXPECT_EQ(Input::BackKeyDownFrame(), -1);
    driver.KeyDown(KeyCode::Escape);
    driver.Step();
    const std::int64_t frame = Time::FrameCount();
    EXPECT_TRUE(Input::BackKeyDown());
    EXPECT_EQ(Input::BackKeyDownFrame(), frame);
    driver.Step();
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_EQ(Input::BackKeyDownFrame(), frame) << "held: no new press";
    // Both changes fall into one frame, and the press still counts as new: down in frame n, held
    // through n + 1, pressed again in n + 2.
    driver.KeyUp(KeyCode::Escape);
    driver.KeyDown(KeyCode::Escape);
    driver.Step();
    EXPECT_EQ(Input::BackKeyDownFrame(), frame + 2);
}

TEST(InputPollingTest, TypedTextIsTheFramesOnly) {
    Testing::TestDriver driver;
    driver.Boot();
    Input::QueueText("ab");
    // One character of two bytes: the frame's text is joined in queue order, with its bytes
    // unchanged.
    Input::QueueText("\xC3\xA7");
    driver.Step();
    EXPECT_EQ(Input::InputString(), "ab\xC3\xA7");
    driver.Step();
    EXPECT_EQ(Input::InputString(), "");
}

}  // namespace
