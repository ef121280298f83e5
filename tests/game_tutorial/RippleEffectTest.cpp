// The ripple around the required piece: ring spawning on game time, the cap, pause and resume, the same target kept,
// and every ring returned to its pool whatever ends it.

#include <gtest/gtest.h>

#include "Engine/Graphics/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Pools/PoolRegistration.h"
#include "_Game/Gameplay/Tutorial/RippleEffect/PieceRipple.h"
#include "tests/game_economy/EconomyFixture.h"

namespace TutorialTest {
namespace {

using namespace EconomyTesting;
using Lexaline::Gameplay::Tutorial::PieceRippleEffectController;
using Lexaline::Gameplay::Tutorial::RippleRing;
using Lexaline::Gameplay::Tutorial::RippleRingPool;

// The tests compare the controller's own ring count with the pool's count of rings in use. A ring
// that one side has forgotten makes the two differ.
class RippleEffectTest : public EconomyTest {
protected:
    RippleEffectTest() {
        // The minimum of 5 equals the controller's cap on live rings, so the pool should never
        // need to grow; a test below checks this.
        Start([](Context& c) {
            Kovrin::Quillon::ServiceLocator::RegisterPool<RippleRing, RippleRingPool>(c, RippleRing::CreateTemplate())
                .WithMinimumCount(5)
                .NonLazy();
        });
        pool = Get<RippleRingPool>();
        ripple.Use(pool, nullptr);
        first = Engine::RectTransform::Create("Piece0");
        second = Engine::RectTransform::Create("Piece1");
    }
    // Runs before the base fixture is destroyed, so the rings go back while the services it
    // started still exist.
    ~RippleEffectTest() override { ripple.Dismiss(); }

    // Frames of game time: the effect's refresh, then the tweens.
    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            ripple.Advance(seconds);
            driver->Step(1, seconds);
        }
    }
    // Count includes the idle rings, so they are subtracted to leave those handed out.
    int ActiveInPool() const { return static_cast<int>(pool->Count() - pool->InactiveCount()); }
    static int RingsUnder(Engine::RectTransform* piece) {
        return static_cast<int>(piece->GetGameObject()->GetComponentsInChildren<RippleRing>(false).size());
    }

    RippleRingPool* pool = nullptr;
    PieceRippleEffectController ripple;
    Engine::RectTransform* first = nullptr;
    Engine::RectTransform* second = nullptr;
};

TEST_F(RippleEffectTest, RingsStartAtTheNextFrameEveryIntervalAndNeverMoreThanFive) {
    ripple.StartEffect(first);
    // A very short frame starts the first ring while using up almost none of the interval to the
    // second.
    Frames(1, 0.01f);
    ASSERT_EQ(ripple.ActiveRingCount(), 1) << "the first ring starts at the next frame";
    RippleRing* ring = first->GetGameObject()->GetComponentInChildren<RippleRing>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->Rect()->GetGameObject()->Parent(), first->GetGameObject());
    EXPECT_EQ(ring->GetGameObject()->SiblingIndex(), 0u) << "drawn behind the piece's content";
    EXPECT_FLOAT_EQ(ring->GetImage()->GetMaterial()->GetFloat(RippleRing::CornerRadiusProperty), 0.1425f);

    Frames(2, 0.1f);
    EXPECT_EQ(ripple.ActiveRingCount(), 1) << "0.2 s after: no second ring yet";
    // The second ring comes 0.3 s after the first but not at 0.2 s, so the interval lies between
    // the two.
    Frames(1, 0.1f);
    EXPECT_EQ(ripple.ActiveRingCount(), 2);
    // 40 frames of 0.05 s make 2 s, longer than a ring's 1.2 s life, so rings also finish and are
    // replaced while the cap is checked.
    for (int i = 0; i < 40; ++i) {
        Frames(1, 0.05f);
        ASSERT_LE(ripple.ActiveRingCount(), 5);
        ASSERT_EQ(ActiveInPool(), ripple.ActiveRingCount());
    }
    EXPECT_GE(ripple.ActiveRingCount(), 3);
}

TEST_F(RippleEffectTest, StartingOnTheSameTargetDoesNotRestartPauseDropsAllAndResumeStartsAtTheNextFrame) {
    ripple.StartEffect(first);
    Frames(4, 0.1f);
    const int before = ripple.ActiveRingCount();
    // One ring from the first frame and one from the fourth, 0.3 s later.
    ASSERT_EQ(before, 2);
    ripple.StartEffect(first);
    EXPECT_EQ(ripple.ActiveRingCount(), before);
    EXPECT_EQ(RingsUnder(first), before);

    ripple.PauseEffect();
    EXPECT_EQ(ripple.ActiveRingCount(), 0);
    EXPECT_EQ(ActiveInPool(), 0);
    EXPECT_EQ(RingsUnder(first), 0);
    // 0.5 s is longer than the interval, so a timer still running would have started a ring.
    Frames(5);
    EXPECT_EQ(ripple.ActiveRingCount(), 0) << "no rings while paused";

    ripple.ResumeEffect();
    // 0.01 s is far below the interval: resuming starts a ring at once instead of waiting out the
    // old timer.
    Frames(1, 0.01f);
    EXPECT_EQ(ripple.ActiveRingCount(), 1);
}

TEST_F(RippleEffectTest, TenStepsLeaveNoStrayRingsAndThePoolDoesNotGrow) {
    for (int step = 0; step < 10; ++step) {
        // The target alternates after 0.7 s, before a ring's 1.2 s are over, so every switch
        // happens with rings still growing that have to be given back.
        ripple.StartEffect(step % 2 ? second : first);
        Frames(7, 0.1f);
        ASSERT_EQ(ActiveInPool(), ripple.ActiveRingCount()) << "step " << step;
    }
    ripple.StopEffect();
    EXPECT_EQ(ActiveInPool(), 0);
    EXPECT_EQ(RingsUnder(first) + RingsUnder(second), 0);
    EXPECT_LE(pool->Count(), 5u);
    // 2 s is past the end of any growth begun before the stop, so a tween left running would have
    // finished by now.
    Frames(20);
    EXPECT_EQ(ActiveInPool(), 0) << "stopped rings do not come back when their growth would have ended";
}

TEST_F(RippleEffectTest, ARingGrowsAndFadesThenGoesBackToThePool) {
    ripple.StartEffect(first);
    Frames(1, 0.01f);
    RippleRing* ring = first->GetGameObject()->GetComponentInChildren<RippleRing>();
    ASSERT_NE(ring, nullptr);
    EXPECT_NEAR(ring->GetImage()->GetAlpha(), 0.5f, 0.02f);
    // Takes the ring through every way of ending early, then starts again, so the checks below run
    // on a ring that begins anew after them.
    ripple.PauseEffect();
    ripple.ResumeEffect();
    ripple.StopEffect();
    ripple.StartEffect(first);
    Frames(1, 0.01f);
    // Looked up again because the pool may hand out another ring than before.
    ring = first->GetGameObject()->GetComponentInChildren<RippleRing>();
    ASSERT_NE(ring, nullptr);
    // Steps the driver without Advance, so no new ring starts and only this one's tweens run.
    // After 0.61 s it is about halfway; the seven frames further down bring it to 1.31 s, past its
    // 1.2 s.
    for (int i = 0; i < 6; ++i) driver->Step(1, 0.1);
    EXPECT_GT(ring->Rect()->LocalScale().x, 1.2f);
    EXPECT_LT(ring->GetImage()->GetAlpha(), 0.3f);
    for (int i = 0; i < 7; ++i) driver->Step(1, 0.1);
    EXPECT_EQ(ripple.ActiveRingCount(), 0) << "finished after 1.2 s";
    EXPECT_EQ(ActiveInPool(), 0);
}

}  // namespace
}  // namespace TutorialTest
