// The hint trail: flight time and shape, the zero-length flight, the delay from impact to reveal, two trails in a
// row, the scene ending mid-flight, the burst particles and the colour logs' level gate.

#include <gtest/gtest.h>

#include "Engine/Ui/Canvas.h"
#include "Tamber/Core/Log.h"
#include "_Game/HintGameplay/Displacement/BoardToDeckHintPathBuilder.h"
#include "_Game/HintGameplay/Trail/HintTrailController.h"
#include "tests/game_hint/PressFixture.h"

namespace HintTesting {
namespace {

using Hint::HintTrail;
using Hint::HintTrailController;
using Lexaline::AnimationConstants::HintTrailAnimationConstants;

// The controller reaches the view through `press`, and the trail's parent through the view.
// Closing the screen or clearing the view in `press` is therefore enough to test the fallbacks.
class HintTrailTest : public HintEngineTest {
protected:
    HintTrailTest() {
        // The trail flies under the hint view, which lies under the scene's canvas.
        Engine::GameObject* canvas = Engine::RectTransform::Create("Canvas")->GetGameObject();
        canvas->AddComponent<Engine::Canvas>();
        parent = Engine::RectTransform::Create("TrailParent", Engine::RectTransform::Of(canvas))->GetGameObject();
        view.parent = parent;
        press.view = &view;
        controller.SetServices(&press, &board, &constants);
        // The factory builds a real trail and only notes its pointer, so tests can look inside it.
        // An empty `made` proves that no trail was started.
        controller.SetTrailFactory([this](Engine::GameObject* p) {
            HintTrail* trail = HintTrail::Create(p);
            made.push_back(trail);
            return trail;
        });
    }
    // The letter of cell c sits at (c, 0, 0) on the fake board; the icon at the origin.
    void Fly(int cell, std::vector<int>& arrivals, int tag) {
        // The callback holds `arrivals` by reference, so the vector must live as long as a flight
        // can still end. The tag is copied and shows which flight arrived.
        controller.PlayBeforeReveal(cell, 0, [&arrivals, tag] { arrivals.push_back(tag); });
    }

    Engine::GameObject* parent = nullptr;
    FakeView view;
    TestPressController press;
    HintTrailAnimationConstants constants;
    // Declared after the view, press and constants it was given, so it is destroyed before them.
    HintTrailController controller;
    std::vector<HintTrail*> made;
};

TEST_F(HintTrailTest, ThreeUnitsTakeFourTenthsOfASecondAlongABentPath) {
    std::vector<int> arrivals;
    Fly(3, arrivals, 1);
    ASSERT_EQ(1u, made.size());
    HintTrail* trail = made[0];
    // Duration grows with distance at 7.5 units per second: 3 units take 0.4 s, 1 unit 0.133 s and
    // 8 units 1.07 s.
    EXPECT_FLOAT_EQ(0.4f, trail->FlightDuration());
    // Start, bend and end.
    EXPECT_EQ(3, trail->PathPointCount());
    const auto path = Hint::BoardToDeckHintPathBuilder::BuildPath({0, 0, 0}, {3, 0, 0}, 3 * 0.4f, 3 * 0.05f, 1, 0, 0);
    // The move runs along +x, so its right-hand side is -y and the side offset lowers the bend
    // from 1.2 to 1.05.
    EXPECT_FLOAT_EQ(1.2f - 0.15f, path[1].y) << "height 1.2 up, side 0.15 to the right of the move";
    StepSeconds(0.2);
    EXPECT_GT(trail->GetGameObject()->WorldPosition().y, 0.1f) << "the trail arcs above the straight line";
    // Half the flight, 0.2 s at one breadcrumb per 0.04 s, gives at least 5.
    EXPECT_GE(trail->GetParts().trailParticleSystem->BurstCount(), 5) << "a breadcrumb every 0.04 s";
    EXPECT_TRUE(arrivals.empty());
    // Brings the total to 0.41 s, one frame past the landing.
    StepSeconds(0.21);
    EXPECT_EQ(std::vector<int>{1}, arrivals);
    EXPECT_EQ(nullptr, controller.ActiveTrail());
}

TEST_F(HintTrailTest, ZeroDistanceRevealsWhenTheZeroLengthFlightCompletes) {
    std::vector<int> arrivals;
    // Cell 0 lies at the origin like the icon, so there is no distance to cover and the path has
    // no bend.
    Fly(0, arrivals, 1);
    EXPECT_FLOAT_EQ(0.0f, made[0]->FlightDuration());
    EXPECT_EQ(2, made[0]->PathPointCount());
    // Even a flight of no length does not call back from inside the start call; it takes one step
    // of the clock.
    EXPECT_TRUE(arrivals.empty());
    Step();
    EXPECT_EQ(std::vector<int>{1}, arrivals);
}

TEST_F(HintTrailTest, ImpactPlaysAtArrivalAndTheLetterFollowsAfterTheDelay) {
    SetStoredField(constants, "_impactToRevealDelay", 0.3f);
    std::vector<int> arrivals;
    Fly(3, arrivals, 1);
    // One frame past the 0.4 s flight: the impact is there, while the letter still waits for its
    // 0.3 s.
    StepSeconds(0.41);
    Engine::GameObject* impact = made[0]->ImpactObject();
    ASSERT_NE(nullptr, impact);
    EXPECT_EQ(parent, impact->Parent()) << "the impact outlives the trail";
    EXPECT_FLOAT_EQ(3.0f, impact->WorldPosition().x);
    EXPECT_EQ(HintTrail::TRAIL_SORTING_LAYER_NAME, impact->GetComponent<Engine::Canvas>()->SortingLayerName());
    EXPECT_GT(impact->GetComponent<Hint::TrailParticles>()->AliveCount(), 0);
    EXPECT_TRUE(arrivals.empty());
    // 0.41 + 0.28 = 0.69 s is just short of the reveal at 0.7 s; the next 0.03 s carries the clock
    // past it.
    StepSeconds(0.28);
    EXPECT_TRUE(arrivals.empty());
    StepSeconds(0.03);
    EXPECT_EQ(std::vector<int>{1}, arrivals);
    StepSeconds(1);
    EXPECT_TRUE(Engine::RectTransform::Of(parent)->GetGameObject()->GetComponentsInChildren<Hint::TrailParticles>().empty())
        << "the impact is gone once its burst has faded";
}

TEST_F(HintTrailTest, AnOlderTrailArrivingLateKeepsTheNewerOne) {
    std::vector<int> arrivals;
    // On one time line: trail 1 flies from 0 to 0.4 s, trail 2 from 0.05 to about 0.18 s, trail 3
    // from 0.2 to about 1.27 s. The checks fall at 0.2 s and 0.45 s.
    Fly(3, arrivals, 1);   // 0.4 s
    StepSeconds(0.05);
    Fly(1, arrivals, 2);   // 0.133 s
    HintTrail* newer = made[1];
    EXPECT_EQ(newer, controller.ActiveTrail());
    StepSeconds(0.15);
    EXPECT_EQ(std::vector<int>{2}, arrivals);
    // Empty although the first trail is still in the air: the active trail is the latest one
    // started, not any that flies.
    EXPECT_EQ(nullptr, controller.ActiveTrail());
    Fly(8, arrivals, 3);   // 1.07 s
    HintTrail* third = made[2];
    StepSeconds(0.25);
    EXPECT_EQ((std::vector<int>{2, 1}), arrivals);
    EXPECT_EQ(third, controller.ActiveTrail()) << "the late first trail left the active one alone";
}

TEST_F(HintTrailTest, SceneEndMidFlightRevealsNothing) {
    std::vector<int> arrivals;
    Fly(3, arrivals, 1);
    StepSeconds(0.1);
    // 0.1 s into a flight of 0.4 s. The second that follows would be ample for a callback that had
    // survived.
    controller.Dismiss();
    StepSeconds(1);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(0, controller.TrailsInFlight());
}

TEST_F(HintTrailTest, NoScreenOrNoViewRevealsAtOnce) {
    std::vector<int> arrivals;
    press.open = false;
    Fly(3, arrivals, 1);
    EXPECT_TRUE(log.Contains("HintTrailController: Hint view not open; revealing immediately."));
    press.open = true;
    press.view = nullptr;
    // Neither case steps the clock, so both letters are revealed within the call itself.
    Fly(3, arrivals, 2);
    EXPECT_TRUE(log.Contains("HintTrailController: Hint view unavailable; revealing immediately."));
    EXPECT_EQ((std::vector<int>{1, 2}), arrivals);
    EXPECT_TRUE(made.empty());
}

TEST_F(HintTrailTest, ParticlesFadeOverTheirLifetimeAndColourLogsNeedTheVerboseLevel) {
    auto* object = Engine::RectTransform::Create("Burst", Engine::RectTransform::Of(parent))->GetGameObject();
    auto* burst = object->AddComponent<Hint::TrailParticles>();
    burst->SetStartColor({1, 0.5f, 0, 0.8f});
    EXPECT_FLOAT_EQ(0.8f, burst->ColorAt(0).a);
    // Alpha falls in a straight line from the start colour: 0.8 at birth, 0.4 halfway, 0 at the
    // end.
    EXPECT_FLOAT_EQ(0.4f, burst->ColorAt(0.5f).a);
    EXPECT_FLOAT_EQ(0.0f, burst->ColorAt(1).a);
    burst->Play();
    EXPECT_EQ(3, burst->AliveCount());
    StepSeconds(0.4);
    EXPECT_EQ(0, burst->AliveCount());

    using Kovrin::Tamber::Core::Log;
    using Kovrin::Tamber::Core::LogLevel;
    const LogLevel before = Log::Level();
    // The quiet case has to come first: the capture keeps earlier lines, and a verbose trail made
    // before would already have logged its colours.
    Log::SetLogRate(LogLevel::Suppress);
    HintTrail::Create(parent);
    EXPECT_FALSE(log.Contains("[HintTrail] === ApplyMeta"));
    Log::SetLogRate(LogLevel::Verbose);
    HintTrail::Create(parent);
    EXPECT_TRUE(log.Contains("glow=#FF00D100"));
    // The level is reached through static calls, so it outlives this test unless it is put back.
    Log::SetLogRate(before);
}

}  // namespace
}  // namespace HintTesting
