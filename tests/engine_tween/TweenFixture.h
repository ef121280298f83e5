#pragma once
// A player on a manual clock stepped in quarter seconds (exact in binary, so timings land on frame boundaries), with
// a few float boxes to tween and a log capture.

#include <gtest/gtest.h>

#include "Engine/Core/Debug.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenEngine.h"
#include "tests/support/TestDriver.h"

namespace TweenTesting {

struct Box {
    float value = 0;
    int writes = 0;
};

class TweenFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 0.25;

    // A linear tween of the box's value to `end` over `duration` seconds.
    static Engine::Tween Move(Box& box, float end, float duration) {
        return Engine::Tweens::To([&box] { return box.value; },
                                  [&box](float v) {
                                      box.value = v;
                                      ++box.writes;
                                  },
                                  end, duration)
            .SetEase(Engine::Ease::Linear);
    }

    // Frames of a quarter second.
    void Step(int frames = 1) { driver.Step(frames, Frame); }

    Engine::TweenEngine& Engine() { return driver.GetPlayer().Extension<Engine::TweenEngine>(); }

    Engine::LogCapture log;
    Engine::Testing::TestDriver driver;
};

}  // namespace TweenTesting
