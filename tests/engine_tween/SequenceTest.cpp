// Sequences: placement on the timeline, intervals, callbacks, loops and nesting.

#include <string>
#include <vector>

#include "tests/engine_tween/TweenFixture.h"

namespace {

using namespace Engine;
using TweenTesting::Box;

class SequenceTest : public TweenTesting::TweenFixture {
protected:
    SequenceTest() { driver.Boot(); }
};

TEST_F(SequenceTest, JoinRunsInParallelAndAnIntervalDelays) {
    Box a, b, c;
    std::vector<std::string> events;
    Sequence s = Tweens::NewSequence();
    s.Append(Move(a, 1, 1))
        .Join(Move(b, 1, 1))
        .AppendInterval(0.5f)
        .Append(Move(c, 1, 1).OnStart([&] { events.push_back("c starts"); }))
        .AppendCallback([&] { events.push_back("callback"); });
    s.OnComplete([&] { events.push_back("complete"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    Step(2);  // 0.5 s
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    EXPECT_TRUE(events.empty());
    Step(3);  // 1.25 s: in the interval
    EXPECT_FLOAT_EQ(a.value, 1);
    EXPECT_FLOAT_EQ(b.value, 1);
    EXPECT_EQ(c.writes, 0);
    Step(3);  // 2.0 s
    EXPECT_FLOAT_EQ(c.value, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"c starts"}));
    Step(2);  // 2.5 s
    EXPECT_FLOAT_EQ(c.value, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"c starts", "callback", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChainedTweensOfOneValueStartWhereThePreviousEnded) {
    Box box;
    Sequence s = Tweens::NewSequence();
    s.Append(Move(box, 10, 1)).Append(Move(box, 20, 1));
    Step(6);  // 1.5 s: the second tween read 10 as its start
    EXPECT_FLOAT_EQ(box.value, 15);
    Step(2);
    EXPECT_FLOAT_EQ(box.value, 20);
}

TEST_F(SequenceTest, InsertPrependIntervalAndNestedDelays) {
    Box a, b, c;
    Sequence s = Tweens::NewSequence();
    s.Append(Move(a, 1, 1))
        .Insert(0.25f, Move(b, 1, 0.5f))
        .Join(Move(c, 1, 0.5f).SetDelay(0.5f))  // joins b at 0.25, plays 0.75 - 1.25
        .PrependInterval(0.5f);                 // everything half a second later
    EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
    Step(3);  // 0.75 s: a at 0.25, b just started
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 0);
    EXPECT_EQ(c.writes, 0);
    Step(2);  // 1.25 s
    EXPECT_FLOAT_EQ(b.value, 1);
    EXPECT_FLOAT_EQ(c.value, 0);
    Step(2);  // 1.75 s
    EXPECT_FLOAT_EQ(a.value, 1);
    EXPECT_FLOAT_EQ(c.value, 1);
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    struct Case {
        LoopType type;
        std::vector<float> values;  // of the box at 0.5, 1.25, 1.5 and 2 s
        int callbacks;
    };
    const Case cases[] = {
        {LoopType::Restart, {5, 2.5f, 5, 10}, 2},
        // The callback sits at the turning point: passed once going out, not again coming back.
        {LoopType::Yoyo, {5, 7.5f, 5, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Box box;
        int callbacks = 0, steps = 0;
        Sequence s = Tweens::NewSequence();
        s.Append(Move(box, 10, 1)).AppendCallback([&] { ++callbacks; });
        s.SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
        std::vector<float> seen;
        for (int frames : {2, 3, 1, 2}) {
            Step(frames);
            seen.push_back(box.value);
        }
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Box a, b;
    int innerCompletes = 0;
    Sequence inner = Tweens::NewSequence();
    inner.Append(Move(a, 10, 1)).OnComplete([&] { ++innerCompletes; });
    Sequence outer = Tweens::NewSequence();
    outer.AppendInterval(0.5f).Append(inner).Append(Move(b, 10, 1));
    outer.SetLoops(2);
    EXPECT_FLOAT_EQ(outer.Duration(false), 2.5f);
    Step(4);  // 1.0 s: the inner sequence half-way
    EXPECT_FLOAT_EQ(a.value, 5);
    EXPECT_EQ(b.writes, 0);
    Step(5);  // 2.25 s: the inner sequence done, b on its way
    EXPECT_FLOAT_EQ(a.value, 10);
    EXPECT_FLOAT_EQ(b.value, 7.5f);
    EXPECT_EQ(innerCompletes, 1);
    Step(5);  // 3.5 s: the second loop rewound both and plays the inner one again
    EXPECT_FLOAT_EQ(a.value, 5);
    EXPECT_FLOAT_EQ(b.value, 0);
    Step(6);
    EXPECT_EQ(innerCompletes, 2);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

// Jumping to a time shows what playing up to that time shows, whatever lies between.
TEST_F(SequenceTest, GotoShowsWhatPlayingShows) {
    struct Built {
        Box a, b, c;
        Sequence s;
    };
    auto build = [this](Built& w, LoopType loops) {
        Sequence inner = Tweens::NewSequence();
        inner.Append(Move(w.b, 4, 0.5f)).Append(Move(w.b, -2, 0.75f));
        w.s = Tweens::NewSequence();
        w.s.Append(Move(w.a, 10, 1).SetEase(Ease::OutBack))
            .Join(inner)
            .AppendInterval(0.25f)
            .Insert(0.75f, Move(w.c, 3, 1).SetLoops(2, LoopType::Yoyo))
            .SetLoops(3, loops)
            .SetAutoKill(false);
    };
    for (LoopType loops : {LoopType::Restart, LoopType::Yoyo}) {
        for (int frames : {1, 3, 7, 8, 9, 11, 12, 17, 22, 23, 30}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(loops)) + " after " + std::to_string(frames) + " frames");
            Built played, jumped;
            build(played, loops);
            build(jumped, loops);
            jumped.s.Goto(static_cast<float>(frames * Frame));
            Step(frames);
            EXPECT_NEAR(jumped.a.value, played.a.value, 1e-4f);
            EXPECT_NEAR(jumped.b.value, played.b.value, 1e-4f);
            EXPECT_NEAR(jumped.c.value, played.c.value, 1e-4f);
            played.s.Kill();
            jumped.s.Kill();
        }
    }
}

TEST_F(SequenceTest, KillingASequenceStopsWhatItHolds) {
    Box a, b;
    int kills = 0;
    Tween first = Move(a, 10, 1).OnKill([&] { ++kills; });
    Sequence s = Tweens::NewSequence();
    s.Append(first).Append(Move(b, 10, 1));
    Step(2);
    first.Kill(true);  // a nested tween is driven by its sequence: ignored
    EXPECT_FLOAT_EQ(a.value, 5);
    s.Kill();
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(kills, 1);
    Step(4);
    EXPECT_FLOAT_EQ(a.value, 5);
    EXPECT_EQ(b.writes, 0);

    Box c, d;
    Sequence t = Tweens::NewSequence();
    t.Append(Move(c, 10, 1)).Append(Move(d, 10, 1));
    Step(1);
    t.Kill(true);  // both jump to their ends
    EXPECT_FLOAT_EQ(c.value, 10);
    EXPECT_FLOAT_EQ(d.value, 10);
}

TEST_F(SequenceTest, RefusedAdditionsAreIgnoredWithAWarning) {
    Box box;
    Tween started = Move(box, 10, 1);
    Step(1);
    Sequence s = Tweens::NewSequence();
    s.Append(started);                       // already started
    s.Append(s);                             // itself
    Sequence other = Tweens::NewSequence();
    other.Append(s);
    s.Append(other);                         // would enclose itself
    s.AppendInterval(1);                     // s is nested now
    EXPECT_FLOAT_EQ(s.Duration(), 0);
    EXPECT_FLOAT_EQ(other.Duration(), 0);
    EXPECT_EQ(log.Texts(LogType::Warning).size(), 4u);
    Step(3);
    EXPECT_FLOAT_EQ(box.value, 10);  // the started tween went on on its own
}

TEST_F(SequenceTest, CallbacksAtTheStartFireOnceAndAnEmptySequenceCompletes) {
    std::vector<std::string> events;
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([&] { events.push_back("first"); }).AppendCallback([&] { events.push_back("second"); });
    s.OnComplete([&] { events.push_back("complete"); });
    Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "complete"}));
}

}  // namespace
