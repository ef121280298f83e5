// Safe mode and capacity: destroyed targets, throwing callbacks, growing past the room made in advance.

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "tests/engine_tween/TweenFixture.h"

namespace {

using namespace Engine;
using TweenTesting::Box;

// Puts tweens through destroyed targets, throwing callbacks and setters, and more tweens than
// there is room for. Tests build tweens on a Holder component or on plain boxes, advance the frame
// loop with Step, then compare values, callback counts and the captured log. A frame lasts 0.25 s,
// so Step(4) carries a one-second tween to its end. The log gathers entries over a whole test, so
// a check for silence has to clear it first when earlier steps may have written to it.
class Holder : public Component {
public:
    float value = 0;
};

class TweenSafetyTest : public TweenTesting::TweenFixture {
protected:
    // gtest constructs a new fixture for each test, so the driver is booted before every test
    // body.
    TweenSafetyTest() { driver.Boot(); }

    // A tween of the holder's value, written through a raw pointer as a shortcut would.
    static Tween MoveHolder(Holder* holder, float end, float duration) {
        // The lambdas hold a bare pointer and can't tell when the holder is gone. SetTarget names
        // the object whose destruction ends the tween; without it the next frame would write
        // through a dangling pointer.
        return Tweens::To([holder] { return holder->value; }, [holder](float v) { holder->value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .SetTarget(holder);
    }
};

TEST_F(TweenSafetyTest, ATweenOnADestroyedTargetEndsSilently) {
    struct Case {
        const char* name;
        bool destroyBeforeStart;
        bool inSequence;
    };
    for (const Case& c : {Case{"running", false, false}, Case{"during its delay", true, false},
                          Case{"in a sequence", false, true}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Holder* holder = GameObject::Create("holder")->AddComponent<Holder>();
        Box other;
        int callbacks = 0;
        // One counter serves all four callbacks, so a stray start, update, completion or kill
        // after the destruction changes it.
        Tween t = MoveHolder(holder, 10, 1)
                      .SetDelay(c.destroyBeforeStart ? 1.0f : 0.0f)
                      .OnStart([&] { ++callbacks; })
                      .OnUpdate([&] { ++callbacks; })
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
        Sequence s;
        if (c.inSequence) {
            s = Tweens::NewSequence();
            s.Append(t).Join(Move(other, 10, 1));
        }
        Step(1);
        // A tween that is already running has fired callbacks by now, so the later check compares
        // with this count, not with zero.
        const int before = callbacks;
        Object::DestroyImmediate(holder->GetGameObject());
        // Together with the first frame this makes 1.25 s, past both the one-second delay and the
        // end of the joined tween.
        Step(4);
        EXPECT_EQ(callbacks, before);
        EXPECT_FALSE(t.IsActive());
        EXPECT_TRUE(log.Entries().empty());
        if (c.inSequence) {
            // The rest of the sequence goes on.
            EXPECT_FLOAT_EQ(other.value, 10);
            EXPECT_FALSE(s.IsActive());
        }
    }
}

TEST_F(TweenSafetyTest, KillByObjectTarget) {
    Holder* holder = GameObject::Create("holder")->AddComponent<Holder>();
    MoveHolder(holder, 10, 1);
    Step(2);
    // Passing true completes the tween while killing it: the value jumps from 5, half-way after
    // two frames, to 10. The return value is the number of tweens killed.
    EXPECT_EQ(Tweens::Kill(holder, true), 1);
    EXPECT_FLOAT_EQ(holder->value, 10);
}

TEST_F(TweenSafetyTest, AThrowingCallbackIsLoggedAndTheOthersGoOn) {
    Box a, b;
    int completes = 0;
    Move(a, 10, 1).OnUpdate([] { throw std::runtime_error("update failed"); }).OnComplete([&] { ++completes; });
    Move(b, 10, 1).OnComplete([&] {
        // Counted before the throw, so this completion is included in the expected two.
        ++completes;
        throw std::runtime_error("complete failed");
    });
    Sequence s = Tweens::NewSequence();
    Box c;
    // The callback sits at time 0, ahead of the tween of c, so c reaches 10 only if the sequence
    // survives the exception.
    s.AppendCallback([] { throw std::runtime_error("sequence callback failed"); }).Append(Move(c, 10, 1));
    Step(4);
    EXPECT_FLOAT_EQ(a.value, 10);
    EXPECT_FLOAT_EQ(b.value, 10);
    EXPECT_FLOAT_EQ(c.value, 10);
    EXPECT_EQ(completes, 2);
    const auto errors = log.Texts(LogType::Exception);
    EXPECT_EQ(errors.size(), 6u);  // four updates, one completion, one sequence callback
    EXPECT_TRUE(log.Contains("update failed"));
    EXPECT_TRUE(log.Contains("complete failed"));
    EXPECT_TRUE(log.Contains("sequence callback failed"));
}

TEST_F(TweenSafetyTest, AThrowingSetterStopsItsTweenOnly) {
    Box ok;
    int calls = 0;
    // A throwing setter is treated more strictly than a throwing callback: the tween ends at the
    // first failure, so four frames give one call and one log entry.
    Tween bad = Tweens::To([] { return 0.0f; },
                           [&](float) {
                               ++calls;
                               throw std::runtime_error("setter failed");
                           },
                           1.0f, 1.0f);
    Move(ok, 10, 1);
    Step(4);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FLOAT_EQ(ok.value, 10);
    EXPECT_EQ(log.Texts(LogType::Exception).size(), 1u);
}

TEST_F(TweenSafetyTest, WithoutSafeModeExceptionsLeaveThePass) {
    Tweens::Init(TweenSettings{false, false, TweenLogBehaviour::Default});
    EXPECT_FALSE(Tweens::Settings().useSafeMode);
    Box box;
    Move(box, 10, 1).OnUpdate([] { throw std::runtime_error("not caught by tweens"); });
    Step(1);
    // The frame loop logged it as a failing system; the tween itself is untouched and goes on.
    EXPECT_TRUE(log.Contains("not caught by tweens"));
    // One frame of four gives 10 * 0.25 = 2.5, so the value is written before OnUpdate throws.
    EXPECT_FLOAT_EQ(box.value, 2.5f);
}

TEST_F(TweenSafetyTest, CapacitiesGrowWithAWarning) {
    Tweens::SetCapacity(2, 1);
    EXPECT_EQ(Engine().TweenerCapacity(), 2);
    // Sized once and never grown, because the tweens write into these boxes in later frames and a
    // reallocation would move them.
    std::vector<Box> boxes(5);
    for (Box& box : boxes) Move(box, 10, 1);
    Tweens::NewSequence().AppendInterval(1);
    Tweens::NewSequence().AppendInterval(1);
    // Room doubles when it runs out: the third tween takes 2 to 4, the fifth takes 4 to 8.
    EXPECT_EQ(Engine().TweenerCapacity(), 8);
    EXPECT_EQ(Engine().SequenceCapacity(), 2);
    EXPECT_EQ(Engine().ActiveTweeners(), 5);
    EXPECT_EQ(Engine().ActiveSequences(), 2);
    const auto warnings = log.Texts(LogType::Warning);
    // Has to be an ASSERT, since the next check indexes the first warning.
    ASSERT_EQ(warnings.size(), 3u);  // 2 -> 4 -> 8 tweeners, 1 -> 2 sequences
    EXPECT_NE(warnings[0].find("2 tweeners"), std::string::npos);
    Step(4);
    for (const Box& box : boxes) EXPECT_FLOAT_EQ(box.value, 10);
    EXPECT_EQ(Engine().ActiveTweeners(), 0);

    // Quiet when told to log errors only.
    log.Clear();
    Tweens::Init(TweenSettings{false, true, TweenLogBehaviour::ErrorsOnly});
    // One more than the room for eight, so the ninth tween forces growth to 16, this time with
    // nothing logged.
    std::vector<Box> more(9);
    for (Box& box : more) Move(box, 1, 1);
    EXPECT_EQ(Engine().TweenerCapacity(), 16);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
