// The tween wrapper: the position model and the order of its callbacks while scrubbing forward and back, the length
// of tweens with loops and delays, the engine tween as the wrapper shows it, the member-call kind through a test
// double, unsupported tweens, failing callbacks and disposal.

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Tween/Tween.h"
#include "Quillon/Animation/TweenWrapper.h"
#include "Quillon/Tamber/Analytics.h"
#include "tests/support/EngineLogWrapper.h"
#include "tests/support/TestDriver.h"

namespace TweenWrapperTest {

// The static local is built on first use, so anything reporting during static initialization
// already finds the list. It outlives each test, which is why the fixture empties it in its
// constructor; otherwise a test would see the reports of the one before.
std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
}

// Catches what the wrapper reports to analytics.
class AnalyticsWrapper : public Kovrin::Quillon::Tamber::IAnalyticsWrapper {
public:
    // Stores type and message as one string, such as "System.ArgumentException: Unsupported tween
    // type: ...", so a comparison with Reports() checks both at once.
    void LogException(const std::exception_ptr& e) override { Reports().push_back(Engine::ExceptionText(e)); }
};
// No test hands this object to a TweenWrapper. The registration, made before main runs, is the
// link through which the wrapper's reports reach Reports().
const Engine::TypeRegistrar<AnalyticsWrapper, Kovrin::Quillon::Tamber::IAnalyticsWrapper> analyticsWrapper{
    "Kovrin.Quillon.Tamber.AnalyticsWrapper", "Quillon.Tamber"};

namespace {

using namespace Kovrin::Quillon::Animation;
using Journal = std::vector<std::string>;

// %g keeps six significant digits and drops trailing zeros, so 2.0f becomes "2" and 0.3f / 2
// becomes "0.15" in spite of float rounding. That lets journal entries be compared as exact
// strings.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// The journal is captured by reference and must be alive whenever the callback runs; the name is
// copied, so a temporary will do.
Engine::Callback<void()> Note(Journal& journal, std::string name) {
    return Engine::Callback<void()>::Lambda([&journal, name] { journal.push_back(name); }, "Note");
}
// Adds the received value to the name, as in "update 1.5", so an entry shows what was passed as
// well as that the call happened.
Engine::Callback<void(float)> NoteValue(Journal& journal, std::string name) {
    return Engine::Callback<void(float)>::Lambda([&journal, name](float v) { journal.push_back(name + " " + Num(v)); },
                                                 "NoteValue");
}

// Gives each test an engine driver, a known build flag, an empty report list and one animated
// value, x, that its tweens share.
class WrapperFixture : public ::testing::Test {
protected:
    // The build flag is global to the process, so its old value is kept for the destructor. The
    // driver is declared before _saved and therefore already exists when the flag is read.
    WrapperFixture() : _saved(Engine::BuildInfo::Current().isDevelopmentBuild) {
        Engine::BuildInfo::Current().isDevelopmentBuild = false;
        Reports().clear();
    }
    ~WrapperFixture() override { Engine::BuildInfo::Current().isDevelopmentBuild = _saved; }

    // x from 0 to 10, linear.
    Engine::Tween Linear(float duration) {
        // Getter and setter work on the fixture's own x, so reading x in a test shows exactly what
        // the tween has applied. A tween of 2 s moves x by 5 per second.
        return Engine::Tweens::To([this] { return x; }, [this](float v) { x = v; }, 10.0f, duration)
            .SetEase(Engine::Ease::Linear);
    }

    // Only the delay test steps frames. Everywhere else a change of x comes straight from a call
    // on the wrapper.
    Engine::Testing::TestDriver driver;
    float x = 0;

private:
    bool _saved;
};

// One continuous walk along a 2 s tween: each move starts where the last one ended, so rows can't
// be reordered or removed without changing the expectations after them.
TEST_F(WrapperFixture, ScrubbingForwardAndBackFiresEndMoveAndCheckpointCallbacksInOrder) {
    TweenWrapper wrapper(Linear(2.0f));
    Journal journal;
    // The order of these additions is part of the test: within a move, callbacks fire in the order
    // they were added, not in the order their times are passed. On the last move, from 2 s to 0,
    // the 90% mark (1.8 s) is passed first, yet "backward at 0.5s" comes before it because it was
    // added earlier.
    wrapper.AddCallback(std::make_shared<TweenForwardStartCallback>(Note(journal, "forward start")));
    wrapper.AddCallback(std::make_shared<TweenForwardEndCallback>(Note(journal, "forward end")));
    wrapper.AddCallback(std::make_shared<TweenBackwardStartCallback>(Note(journal, "backward start")));
    wrapper.AddCallback(std::make_shared<TweenBackwardEndCallback>(Note(journal, "backward end")));
    wrapper.AddCallback(std::make_shared<TweenUpdateCallback>(NoteValue(journal, "update")));
    wrapper.AddCallback(std::make_shared<TweenForwardUpdateCallback>(NoteValue(journal, "forward update")));
    wrapper.AddCallback(std::make_shared<TweenBackwardUpdateCallback>(NoteValue(journal, "backward update")));
    wrapper.AddCallback(std::make_shared<TweenNormalizedUpdateCallback>(NoteValue(journal, "progress")));
    // A checkpoint counts both ends of a move: going from 0 to 1.0 fires it on arrival, and going
    // on from 1.0 to 1.4 fires it again.
    wrapper.AddCallback(std::make_shared<TweenForwardCheckpointCallback>(1.0f, Note(journal, "forward at 1s")));
    wrapper.AddCallback(std::make_shared<TweenBackwardCheckpointCallback>(0.5f, Note(journal, "backward at 0.5s")));
    // 60% of 2 s is 1.2 s, so the move from 1.0 to 1.4 fires this and the one from 1.4 to 1.8 does
    // not.
    wrapper.AddCallback(
        std::make_shared<TweenForwardNormalizedCheckpointCallback>(0.6f, Note(journal, "forward at 60%")));
    wrapper.AddCallback(
        std::make_shared<TweenBackwardNormalizedCheckpointCallback>(0.9f, Note(journal, "backward at 90%")));
    EXPECT_EQ(wrapper.CurrentTime(), 0.0f);

    // One step of the walk: the call to make, then the time, the direction and the exact callbacks
    // expected after it.
    struct Move {
        std::function<void()> go;
        float time;
        TweenDirection direction;
        Journal fired;
    };
    const auto F = TweenDirection::Forward, B = TweenDirection::Backward;
    // Targets outside the tween are clamped: 3.0 s ends at 2, normalized -1 at 0. Arriving at an
    // end also turns the direction round, so at 2 s it reads Backward although the move itself
    // fired "forward update 2", and at 0 it reads Forward.
    const Move moves[] = {
        // Straight from the start to the end: the end and every forward checkpoint, no start callback of either
        // direction.
        {[&] { wrapper.GoTo(3.0f); }, 2.0f, B,
         {"forward end", "update 2", "forward update 2", "progress 1", "forward at 1s", "forward at 60%"}},
        {[&] { wrapper.GoTo(1.5f); }, 1.5f, B, {"backward start", "update 1.5", "backward update 1.5", "progress 0.75",
                                                "backward at 90%"}},
        {[&] { wrapper.GoTo(0.5f); }, 0.5f, B, {"update 0.5", "backward update 0.5", "progress 0.25",
                                                "backward at 0.5s"}},
        // Starting exactly on a checkpoint passes it again.
        {[&] { wrapper.GoTo(0.3f); }, 0.3f, B, {"update 0.3", "backward update 0.3", "progress 0.15",
                                                "backward at 0.5s"}},
        {[&] { wrapper.GoToNormalized(-1.0f); }, 0.0f, F,
         {"backward end", "update 0", "backward update 0", "progress 0"}},
        {[&] { wrapper.GoTo(1.0f); }, 1.0f, F,
         {"forward start", "update 1", "forward update 1", "progress 0.5", "forward at 1s"}},
        {[&] { wrapper.GoTo(1.4f); }, 1.4f, F,
         {"update 1.4", "forward update 1.4", "progress 0.7", "forward at 1s", "forward at 60%"}},
        {[&] { wrapper.GoTo(1.8f); }, 1.8f, F, {"update 1.8", "forward update 1.8", "progress 0.9"}},
        // Standing still keeps the direction.
        {[&] { wrapper.GoTo(1.8f); }, 1.8f, F, {"update 1.8", "forward update 1.8", "progress 0.9"}},
        {[&] { wrapper.GoTo(2.0f); }, 2.0f, B,
         {"forward end", "update 2", "forward update 2", "progress 1"}},
        // Straight from the end to the start: the start is reached, the end is not "left" to a place between.
        {[&] { wrapper.GoTo(0.0f); }, 0.0f, F,
         {"backward end", "update 0", "backward update 0", "progress 0", "backward at 0.5s", "backward at 90%"}},
    };
    int step = 0;
    for (const Move& move : moves) {
        SCOPED_TRACE("move " + std::to_string(step++));
        // Only the journal starts afresh for a row; the wrapper keeps its position and direction.
        journal.clear();
        move.go();
        EXPECT_EQ(journal, move.fired);
        EXPECT_FLOAT_EQ(wrapper.CurrentTime(), move.time);
        EXPECT_EQ(wrapper.Direction(), move.direction);
        EXPECT_NEAR(x, move.time * 5.0f, 1e-4f);  // the tween shows the position at once, without a frame
    }
}

TEST_F(WrapperFixture, CallbacksRunBeforeTheTweenShowsTheNewPosition) {
    TweenWrapper wrapper(Linear(2.0f));
    std::vector<float> seen;
    // Records x at the moment of the call, not the value passed in, to show what the tween has
    // applied by then.
    wrapper.AddCallback(std::make_shared<TweenUpdateCallback>(
        Engine::Callback<void(float)>::Lambda([&](float) { seen.push_back(x); })));
    wrapper.GoTo(1.0f);
    wrapper.GoTo(2.0f);
    // On the first move x is still 0, on the second it is the 5 left by the first; the 10 shows
    // only after GoTo has returned.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 5.0f}));
    EXPECT_FLOAT_EQ(x, 10.0f);
}

TEST_F(WrapperFixture, LengthCountsEveryLoopAndTheStartDelay) {
    Engine::Tween tween = Linear(0.5f).SetLoops(3, Engine::LoopType::Yoyo).SetDelay(0.25f);
    TweenWrapper wrapper(tween);
    // 0.25 s of delay and three loops of 0.5 s: 0.25 + 1.5 = 1.75. The delay counts once, not per
    // loop.
    EXPECT_FLOAT_EQ(wrapper.Duration(), 1.75f);

    // The timeline opens with the delay, then the loops: 0.25 s into the first, then back in the yoyo.
    struct Case {
        float time;
        float x;
    };
    // At 0.1 s the delay still runs, so x is 0. 0.5 s is 0.25 s into the first loop, halfway up.
    // 1.0 s is 0.25 s into the second loop, which runs back from 10, so x is 5 again. The last
    // case jumps back to 0.75 s, the turn between the first two loops.
    for (const Case& c : {Case{0.1f, 0.0f}, Case{0.5f, 5.0f}, Case{1.0f, 5.0f}, Case{1.75f, 10.0f},
                          Case{0.75f, 10.0f}}) {
        wrapper.GoTo(c.time);
        EXPECT_NEAR(x, c.x, 1e-4f) << "at " << c.time;
    }
    // Paused, and alive past its end: frames leave it where the wrapper put it.
    driver.Step(30);
    EXPECT_NEAR(x, 10.0f, 1e-4f);
    // Reaching the end must not finish the tween, or a later move back would have nothing to
    // drive.
    EXPECT_TRUE(tween.IsActive());

    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    sequence.Append(Linear(0.5f)).AppendInterval(0.3f).SetLoops(2);
    TweenWrapper scrubbed(sequence);
    x = 0;  // the nested tween reads its start value when the sequence first reaches it
    // One round is 0.5 + 0.3 = 0.8 s, played twice.
    EXPECT_FLOAT_EQ(scrubbed.Duration(), 1.6f);
    // 0.6 s lies in the interval, where x rests at 10. 1.05 s is 0.25 s into the second round, so
    // x is 5. The step back to 0.1 s returns to the first round, where x is 2.
    for (const Case& c : {Case{0.25f, 5.0f}, Case{0.6f, 10.0f}, Case{1.05f, 5.0f}, Case{0.1f, 2.0f}}) {
        scrubbed.GoTo(c.time);
        EXPECT_NEAR(x, c.x, 1e-4f) << "sequence at " << c.time;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(WrapperFixture, TheStartingDirectionPicksTheEndItRestsAt) {
    TweenWrapper atStart(Linear(2.0f));
    TweenWrapper atEnd(Linear(2.0f), TweenDirection::Backward);
    EXPECT_EQ(atStart.CurrentTime(), 0.0f);
    // A wrapper created with Backward rests at the end of the tween, ready to be played back.
    EXPECT_EQ(atEnd.CurrentTime(), 2.0f);
    EXPECT_EQ(atEnd.CurrentNormalizedTime(), 1.0f);
    Journal journal;
    atEnd.AddCallback(std::make_shared<TweenBackwardStartCallback>(Note(journal, "backward start")));
    // Leaving the end for a place in between is what fires the start callback, so the first move
    // is enough.
    atEnd.GoTo(1.0f);
    EXPECT_EQ(journal, Journal{"backward start"});
}

// A tween of the member-call kind that writes down what is done to it.
class RecordingTween : public IMemberCallTween {
public:
    // Every method below is implemented whatever the flags say. A call the wrapper should have
    // skipped would therefore turn up in the journal instead of failing.
    explicit RecordingTween(Available members, float duration = 4.0f) : _members(members), _duration(duration) {}
    Available Members() const override { return _members; }
    void SetPaused(bool paused) override { calls.push_back(std::string("paused ") + (paused ? "true" : "false")); }
    // Not recorded, so the journal holds only the calls that change the tween, however often the
    // length is read.
    float Duration() const override { return _duration; }
    void SetTotalProgress(float progress) override { calls.push_back("progress " + Num(progress)); }
    void Stop() override { calls.push_back("stop"); }
    Journal calls;

private:
    Available _members;
    float _duration;
};

TEST_F(WrapperFixture, MemberCallTweensAreDrivenThroughTheMembersTheyHave) {
    // A default Available has every member, as the full list of recorded calls below shows.
    auto full = std::make_shared<RecordingTween>(IMemberCallTween::Available{});
    {
        // Construction pauses the tween and sends no progress; the first progress comes with the
        // first move. The inner scope lets the destructor run before the calls are compared.
        TweenWrapper wrapper(full);
        EXPECT_EQ(wrapper.Duration(), 4.0f);
        // Time goes out as a fraction of the length: 1 s of 4 is 0.25. The normalized 2.0 below is
        // clamped to 1.
        wrapper.GoTo(1.0f);
        wrapper.GoToNormalized(2.0f);
        wrapper.Kill();
    }
    // The destructor ends it once more, as Dispose does.
    EXPECT_EQ(full->calls, (Journal{"paused true", "progress 0.25", "progress 1", "stop", "stop"}));

    // The second flag is the duration, the only member this one has. Moving and killing then call
    // nothing, and nothing is reported either.
    auto bare = std::make_shared<RecordingTween>(IMemberCallTween::Available{false, true, false, false});
    TweenWrapper wrapper(bare);
    wrapper.GoTo(2.0f);
    wrapper.Kill();
    EXPECT_TRUE(bare->calls.empty());
    EXPECT_TRUE(Reports().empty());

    // Without a duration member the length is 0: reported, not thrown.
    TweenWrapper noLength(std::make_shared<RecordingTween>(IMemberCallTween::Available{true, false, true, true}));
    EXPECT_EQ(noLength.Duration(), 0.0f);
    EXPECT_EQ(Reports(), Journal{"System.ArgumentException: Tween duration must be greater than zero."});
}

// Neither an engine tween nor a member-call tween, so the wrapper has no way to drive it. It is
// registered because the report names the type.
struct Keyframes {};
const Engine::TypeRegistrar<Keyframes> keyframes{"TweenWrapperTest.Keyframes"};

TEST_F(WrapperFixture, UnsupportedOrEmptyTweensAreReportedAndOnlyMoveThePosition) {
    // A null argument throws for all three kinds of tween, unlike an unsupported or empty tween,
    // which is only reported.
    EXPECT_THROW(TweenWrapper{Engine::Tween()}, Engine::ArgumentNullException);
    EXPECT_THROW(TweenWrapper{std::shared_ptr<IMemberCallTween>()}, Engine::ArgumentNullException);
    EXPECT_THROW(TweenWrapper{std::shared_ptr<Keyframes>()}, Engine::ArgumentNullException);

    // Two reports, in this order: the type is unknown, and the length is therefore 0. The wrapper
    // is still constructed and can be used.
    TweenWrapper unknown(std::make_shared<Keyframes>());
    EXPECT_EQ(Reports(), (Journal{"System.ArgumentException: Unsupported tween type: TweenWrapperTest.Keyframes",
                                  "System.ArgumentException: Tween duration must be greater than zero."}));
    Journal journal;
    unknown.AddCallback(std::make_shared<TweenUpdateCallback>(NoteValue(journal, "update")));
    unknown.GoTo(1.0f);
    // With a length of 0 each target is clamped to 0, so asking for 1 s gives "update 0".
    EXPECT_EQ(journal, Journal{"update 0"});
    unknown.Kill();

    Reports().clear();
    // An engine tween is a supported kind, so only the zero length is reported here.
    TweenWrapper instant(Linear(0.0f));
    EXPECT_EQ(Reports(), Journal{"System.ArgumentException: Tween duration must be greater than zero."});
}

TEST_F(WrapperFixture, AFailingCallbackIsReportedAndTheRestStillRunAndTheTweenStillMoves) {
    // Has to exist before the callback fails, so that the log line it looks for is caught.
    Engine::LogCapture log;
    TweenWrapper wrapper(Linear(2.0f));
    Journal journal;
    // One object added twice, before and after the throwing callback, to show that duplicates are
    // kept and that the failure stops neither entry.
    auto twice = std::make_shared<TweenForwardUpdateCallback>(NoteValue(journal, "forward update"));
    wrapper.AddCallback(twice);
    // The name given to the callback is what the log line starts with.
    wrapper.AddCallback(std::make_shared<TweenForwardStartCallback>(
        Engine::Callback<void()>::Lambda([] { throw std::runtime_error("broken action"); }, "OnStarted")));
    wrapper.AddCallback(twice);
    // A null entry is accepted and leaves the others undisturbed.
    wrapper.AddCallback(nullptr);
    wrapper.GoTo(1.0f);
    EXPECT_EQ(journal, (Journal{"forward update 1", "forward update 1"}));
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_TRUE(log.Contains("OnStarted static method is broken."));

    wrapper.RemoveCallback(twice);  // the first entry only
    journal.clear();
    // This move starts between the two ends, so the throwing start callback isn't due again. One
    // entry of the duplicate pair is left to write to the journal.
    wrapper.GoTo(1.5f);
    EXPECT_EQ(journal, Journal{"forward update 1.5"});
    wrapper.ClearCallbacks();
    journal.clear();
    wrapper.GoTo(1.6f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(WrapperFixture, DisposeEndsTheTweenOnceAndLaterCallsThrow) {
    Engine::Tween tween = Linear(2.0f);
    TweenWrapper wrapper(tween, TweenDirection::Backward);
    wrapper.GoTo(1.0f);
    wrapper.Dispose();
    // The second call has to do nothing: unlike the calls listed below, Dispose may be repeated.
    wrapper.Dispose();
    EXPECT_FALSE(tween.IsActive());
    // Direction and time fall back to their starting values in spite of the Backward start, while
    // the length stays readable.
    EXPECT_EQ(wrapper.Direction(), TweenDirection::Forward);
    EXPECT_EQ(wrapper.CurrentTime(), 0.0f);
    EXPECT_EQ(wrapper.Duration(), 2.0f);
    // Each must throw once the wrapper is disposed, even where the argument is null, so the
    // disposed check can't depend on the argument.
    const std::function<void()> calls[] = {
        [&] { wrapper.GoTo(1.0f); },
        [&] { wrapper.GoToNormalized(0.5f); },
        [&] { wrapper.AddCallback(nullptr); },
        [&] { wrapper.RemoveCallback(nullptr); },
        [&] { wrapper.ClearCallbacks(); },
        [&] { wrapper.Kill(); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // Reached only when the call returns normally. Another exception type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const Engine::ObjectDisposedException& e) {
            EXPECT_NE(e.Message().find("'TweenWrapper'"), std::string::npos);
        }
    }

    Engine::Tween dropped = Linear(1.0f);
    { TweenWrapper scoped(dropped); }
    // Leaving the scope ends the tween just as Dispose does, without an explicit call.
    EXPECT_FALSE(dropped.IsActive());
}

TEST(TweenWrapperApproximately, HoldsOnlyWithinAMillionthOrForTheTiniestValues) {
    struct Case {
        float a, b;
        bool equal;
    };
    // The tolerance grows with the values: around 2 it is about 0.000002, so a gap of 0.000001
    // passes and 0.00001 fails; around 1000 it is about 0.001. Next to zero only the tiniest
    // floats match: 1e-45f rounds to the smallest one and passes, 1e-40f is already too large.
    const Case cases[] = {{0.0f, 0.0f, true},          {0.0f, 1e-45f, true},    {0.0f, 1e-40f, false},
                          {2.0f, 2.0000010f, true},    {2.0f, 2.00001f, false}, {-3.0f, -3.0f, true},
                          {1000.0f, 1000.0005f, true}, {1000.0f, 1000.01f, false}};
    for (const Case& c : cases) EXPECT_EQ(Approximately(c.a, c.b), c.equal) << c.a << " " << c.b;
}

}  // namespace
}  // namespace TweenWrapperTest
