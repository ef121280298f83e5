// Tweeners on the frame loop: timing, options, callbacks and control.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Time.h"
#include "tests/engine_tween/TweenFixture.h"

namespace {

using namespace Engine;
using TweenTesting::Box;

// Drives float boxes, vectors and colours through Tweens::To and checks the values, callbacks and
// handle states after a counted number of frames. Most tests use the fixture's Move, which makes a
// linear tween and counts its writes, so expected values follow from plain proportion: 0 to 10
// over 1 s gains 2.5 a frame. The tests go from timing and start values through kills, loops and
// value options to time scale and playback control. The last ones cover the place of the tween
// pass in the frame and handles that outlive their tween or player.
class TweenTest : public TweenTesting::TweenFixture {
protected:
    TweenTest() { driver.Boot(); }
};

TEST_F(TweenTest, DelayThenDurationOnTheManualClock) {
    Box box;
    std::vector<std::string> events;
    Tween t = Move(box, 10, 1)
                  .SetDelay(0.5f)
                  .OnStart([&] { events.push_back("start " + std::to_string(box.value)); })
                  .OnComplete([&] { events.push_back("complete"); })
                  .OnKill([&] { events.push_back("kill"); });

    Step(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(box.writes, 0);
    Step(1);  // 0.5 s: the delay is over, the tween starts at its start value
    EXPECT_EQ(events, (std::vector<std::string>{"start 0.000000"}));
    EXPECT_FLOAT_EQ(box.value, 0);
    Step(2);  // 1.0 s
    EXPECT_FLOAT_EQ(box.value, 5);
    // Elapsed leaves the delay out: 1.0 s on the clock less the 0.5 s delay.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_TRUE(t.IsPlaying());
    Step(2);  // 1.5 s: delay plus duration
    EXPECT_FLOAT_EQ(box.value, 10);
    // Completion is reported before the automatic kill, and both come in the frame that writes the
    // end value.
    EXPECT_EQ(events, (std::vector<std::string>{"start 0.000000", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    const int writes = box.writes;
    Step(4);
    EXPECT_EQ(box.writes, writes);
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheTweenStarts) {
    Box box;
    Move(box, 10, 1).SetDelay(0.5f);
    box.value = 6;  // moved by someone else during the delay
    // Half of the way from 6 to 10 is 8. Had the start been read when the tween was made, the box
    // would be at 5.
    Step(4);        // 0.5 s of the tween
    EXPECT_FLOAT_EQ(box.value, 8);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
    Box box;
    Tweens::To([&] { return box.value; }, [&](float v) { box.value = v; }, 100.0f, 1.0f);
    Step(2);
    // Out-quad is 1 - (1 - t)^2, so at t = 0.5 it has covered 0.75 of the 100.
    EXPECT_FLOAT_EQ(box.value, 75);
}

TEST_F(TweenTest, KillWithoutCompleteStopsMidWay) {
    Box box;
    int completes = 0, kills = 0;
    Tween t = Move(box, 10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Step(2);
    t.Kill();
    EXPECT_FLOAT_EQ(box.value, 5);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Step(4);
    EXPECT_FLOAT_EQ(box.value, 5);
    EXPECT_EQ(completes, 0);
    // OnKill runs for a kill by hand too, although OnComplete does not.
    EXPECT_EQ(kills, 1);
    t.Kill(true);  // an inactive handle is ignored
    EXPECT_FLOAT_EQ(box.value, 5);
    EXPECT_EQ(kills, 1);
}

// Whatever state the tween is in, completing it by a kill must give one full life: one start, one
// completion, one kill and the end value. With auto-kill off the kill still ends the tween, and
// later frames add nothing.
TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    struct Case {
        const char* name;
        bool startedFirst;
        bool autoKill;
    };
    for (const Case& c : {Case{"running", true, true}, Case{"not started yet", false, true},
                          Case{"kept at its end", true, false}}) {
        SCOPED_TRACE(c.name);
        Box box;
        int starts = 0, completes = 0, kills = 0;
        Tween t = Move(box, 10, 1)
                      .SetDelay(0.25f)
                      .SetAutoKill(c.autoKill)
                      .OnStart([&] { ++starts; })
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
        // Two frames are the 0.25 s delay plus 0.25 s of movement, so the box is at 2.5. Without
        // them the tween is still waiting, and the kill has to run OnStart as well.
        if (c.startedFirst) Step(2);
        t.Kill(true);
        EXPECT_FLOAT_EQ(box.value, 10);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t.IsActive());
        Step(4);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
    struct Case {
        LoopType type;
        int loops;
        // One loop is done and the second is a quarter through: restart reads 2.5, yoyo comes back
        // from 10 to 7.5, and incremental builds on the first loop's 10 to reach 12.5.
        float at1_25;  // value after 1.25 s
        float atEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, 2, 2.5f, 10},
        {LoopType::Yoyo, 2, 7.5f, 0},
        {LoopType::Yoyo, 3, 7.5f, 10},
        {LoopType::Incremental, 3, 12.5f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " x" + std::to_string(c.loops));
        Box box;
        int steps = 0, completes = 0;
        Tween t = Move(box, 10, 1)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        // Duration counts all loops unless passed false, which gives the length of one.
        EXPECT_FLOAT_EQ(t.Duration(), static_cast<float>(c.loops));
        EXPECT_FLOAT_EQ(t.Duration(false), 1);
        Step(5);
        EXPECT_FLOAT_EQ(box.value, c.at1_25);
        EXPECT_EQ(steps, 1);
        EXPECT_FLOAT_EQ(t.Elapsed(false), 0.25f);
        // Together with the five frames above this runs 1.25 s past the last loop, so extra step
        // or completion calls would show. The last loop counts as a step too.
        Step(4 * c.loops);
        EXPECT_FLOAT_EQ(box.value, c.atEnd);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompleted) {
    Box box;
    int completes = 0;
    Tween t = Move(box, 10, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    EXPECT_TRUE(std::isinf(t.Duration()));
    // Seven loops are done and the eighth is halfway. Odd numbered loops run 0 to 10 and even ones
    // 10 to 0, so the box is at 5 and the end of this loop is 0.
    Step(4 * 7 + 2);  // 7.5 s: the eighth loop, backwards
    EXPECT_FLOAT_EQ(box.value, 5);
    EXPECT_EQ(t.CompletedLoops(), 7);
    t.Complete();  // ends at the end of the current loop
    EXPECT_FLOAT_EQ(box.value, 0);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ValueOptions) {
    struct Case {
        const char* name;
        float start;
        // The lambdas in the table capture nothing, so they convert to plain function pointers.
        void (*options)(Tween&);
        float atStart;  // right after the options, before any frame
        float at0_5;
        float atEnd;
    };
    // The end passed to Move is 10 in each row. Relative adds it to the start: 4 to 14. From swaps
    // the ends: 10 to 4. Relative from does both: 14 down to 4.
    const Case cases[] = {
        {"relative", 4, [](Tween& t) { t.SetRelative(); }, 4, 9, 14},
        {"from", 4, [](Tween& t) { t.From(); }, 10, 7, 4},
        {"relative from", 4, [](Tween& t) { t.From(true); }, 14, 9, 4},
        {"snapping", 0, [](Tween& t) { t.SetSnapping(); }, 0, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box box{c.start};
        Tween t = Move(box, 10, 1);
        c.options(t);
        // From writes its new start at once, so the box already reads 10 or 14 here, before a
        // frame has run.
        EXPECT_FLOAT_EQ(box.value, c.atStart);
        Step(2);
        EXPECT_FLOAT_EQ(box.value, c.at0_5);
        Step(2);
        EXPECT_FLOAT_EQ(box.value, c.atEnd);
    }
    // Snapping rounds every value written.
    Box snapped;
    // The unrounded values are 0.75, 1.5, 2.25 and 3.
    Move(snapped, 3, 1).SetSnapping();
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Step(1);
        seen.push_back(snapped.value);
    }
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 2, 3}));
}

TEST_F(TweenTest, VectorAndColourValuesMoveEveryComponent) {
    Vector3 position{0, 10, -4};
    Color colour{1, 1, 1, 0};
    Tweens::To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3{8, 0, 4}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 0.5f, 1, 1}, 1.0f)
        .SetEase(Ease::Linear);
    Step(1);
    // Exact comparison works because quarter steps between these values have exact binary forms.
    EXPECT_EQ(position, (Vector3{2, 7.5f, -2}));
    EXPECT_EQ(colour, (Color{0.75f, 0.875f, 1, 0.25f}));
}

TEST_F(TweenTest, ScaledTimeByDefaultUnscaledOnRequest) {
    Box scaled, unscaled;
    Move(scaled, 10, 1);
    Move(unscaled, 10, 1).SetIgnoreTimeScale();
    int scaledCalls = 0, unscaledCalls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++scaledCalls; });
    Tweens::DelayedCall(0.5f, [&] { ++unscaledCalls; }, true);
    // Two frames at half speed are 0.25 s of scaled time but 0.5 s of unscaled time, so only the
    // unscaled call is due.
    Time::SetTimeScale(0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(scaled.value, 2.5f);
    EXPECT_FLOAT_EQ(unscaled.value, 5);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(unscaledCalls, 1);
    Time::SetTimeScale(0);
    Step(8);
    EXPECT_FLOAT_EQ(scaled.value, 2.5f);
    EXPECT_EQ(scaledCalls, 0);
    Time::SetTimeScale(1);
    // The scaled call had 0.25 s behind it when time stood still; this one frame at full speed
    // brings it to 0.5 s.
    Step(1);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTest, PausePlayRestartAndGoto) {
    Box box;
    int starts = 0, completes = 0;
    Tween t = Move(box, 10, 1)
                  .SetDelay(0.5f)
                  .SetAutoKill(false)
                  .OnStart([&] { ++starts; })
                  .OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(t.Delay(), 0.5f);
    Step(3);  // 0.25 s into the tween
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(4);
    EXPECT_FLOAT_EQ(box.value, 2.5f);
    t.Play();
    Step(1);
    EXPECT_FLOAT_EQ(box.value, 5);

    // The position is counted without the delay: 0.75 s of the 1 s movement is 7.5.
    t.Goto(0.75f);  // pauses there
    EXPECT_FLOAT_EQ(box.value, 7.5f);
    EXPECT_FALSE(t.IsPlaying());
    Step(2);
    EXPECT_FLOAT_EQ(box.value, 7.5f);
    t.Goto(5, true);  // clamped to the end: complete, and kept because auto-kill is off
    EXPECT_FLOAT_EQ(box.value, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());

    t.Restart();  // back at the start, the delay again, OnStart not again
    EXPECT_FLOAT_EQ(box.value, 0);
    EXPECT_TRUE(t.IsPlaying());
    // One second from the restart is the 0.5 s delay again and then half of the movement.
    Step(4);
    EXPECT_FLOAT_EQ(box.value, 5);
    Step(2);
    EXPECT_FLOAT_EQ(box.value, 10);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(starts, 1);
    // Passing false skips the delay, so two frames are enough to reach the middle.
    t.Restart(false);
    Step(2);
    EXPECT_FLOAT_EQ(box.value, 5);
}

TEST_F(TweenTest, ARestartFromOnCompleteKeepsTheTweenAlive) {
    Box box;
    int completes = 0;
    Tween t = Move(box, 10, 1);
    // Set after the handle exists because the callback restarts the tween through it. Automatic
    // kill has to notice the restart: the first two completions restart, the third does not, and
    // only then does the handle go inactive.
    t.OnComplete([&] {
        if (++completes < 3) t.Restart();
    });
    Step(4 * 5);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(box.value, 10);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstFrame) {
    Box box;
    int completes = 0;
    Move(box, 10, 0).SetLoops(-1).OnComplete([&] { ++completes; });  // endless loops of nothing do not hang
    Step(1);
    EXPECT_FLOAT_EQ(box.value, 10);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillByTarget) {
    Box a, b;
    int targetA = 0, targetB = 0;
    Move(a, 10, 1).SetTarget(&targetA);
    Move(b, 10, 1).SetTarget(&targetB);
    // Still in its 4 s delay when the kill comes, so it never writes to the box but must be
    // counted among the two.
    Tween second = Move(a, 10, 1).SetTarget(&targetA).SetDelay(4);
    Step(2);
    EXPECT_EQ(Tweens::Kill(&targetA), 2);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(Tweens::Kill(&targetB, true), 1);
    EXPECT_FLOAT_EQ(a.value, 5);
    EXPECT_FLOAT_EQ(b.value, 10);
    EXPECT_EQ(Tweens::Kill(&targetA), 0);
}

// A component that starts a tween in its Update and reads the value in LateUpdate.
class Mover : public Component {
public:
    Box box;
    std::vector<float> lateValues;
    // Update runs each frame; without this flag each one would start another tween on the same
    // box.
    bool made = false;

protected:
    void Update() override {
        if (made) return;
        made = true;
        Tweens::To([this] { return box.value; }, [this](float v) { box.value = v; }, 10.0f, 1.0f)
            .SetEase(Ease::Linear);
    }
    void LateUpdate() override { lateValues.push_back(box.value); }
};

TEST_F(TweenTest, TweensMoveAfterUpdateFromTheFrameAfterTheyWereMade) {
    Mover* mover = GameObject::Create("mover")->AddComponent<Mover>();
    Step(3);
    // The frame that makes the tween still reads 0, and the next reads 2.5 in LateUpdate, so
    // tweens have moved by then.
    EXPECT_EQ(mover->lateValues, (std::vector<float>{0, 2.5f, 5}));
}

TEST_F(TweenTest, StaleHandlesNeverReachAReusedSlot) {
    Box first;
    Tween old = Move(first, 10, 1);
    old.Kill();
    Step(1);  // the slot is freed at the end of the pass
    // Sized before the tweens are made: each one keeps a reference to its box, and growing the
    // vector would move the boxes away.
    std::vector<Box> boxes(4);
    std::vector<Tween> fresh;
    for (Box& box : boxes) fresh.push_back(Move(box, 10, 1));
    old.Kill();
    old.Pause();
    EXPECT_FALSE(old.IsActive());
    // Playing rules out both stale calls at once, since a kill would make a handle inactive and a
    // pause would stop it.
    for (const Tween& t : fresh) EXPECT_TRUE(t.IsPlaying());
    Step(2);
    for (const Box& box : boxes) EXPECT_FLOAT_EQ(box.value, 5);
}

TEST_F(TweenTest, HandlesReadInactiveOnceThePlayerIsGone) {
    Box box;
    Tween t = Move(box, 10, 1);
    driver.Restart();
    EXPECT_FALSE(t.IsActive());
    // Completing through a handle whose player is gone must not write the end value, so the box
    // stays at 0.
    t.Kill(true);
    EXPECT_FLOAT_EQ(box.value, 0);
}

}  // namespace
