// The staggered entry: delays over the animated elements only, nothing done without elements or timings, rising from
// below, replays that keep the resting places, and ends of elements and animator.

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Ui/CanvasGroup.h"
#include "_Game/AnimationConstants/StaggeredEntryAnimationConstants.h"
#include "_Game/EntryAnimations/StaggeredEntryAnimator.h"
#include "tests/game_widgets/WidgetsFixture.h"

namespace WidgetsTest {
namespace {

using Lexaline::AnimationConstants::StaggeredEntryAnimationConstants;
using Lexaline::AnimationConstants::StaggeredEntryAnimator;
using Element = StaggeredEntryAnimator::Element;

// The default timings with another vertical offset.
std::shared_ptr<StaggeredEntryAnimationConstants> Timings(float yOffset) {
    // Each call makes its own constants, so changing the offset cannot leak into another test.
    auto constants = std::make_shared<StaggeredEntryAnimationConstants>();
    auto visit = [yOffset](std::string_view name, auto& field) {
        // The visitor is called with fields of different types. The compile-time check drops the
        // assignment for fields that are not float, where it might not compile; the name then
        // picks the one field to change.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, float>) {
            if (name == "_yOffset") field = yOffset;
        }
    };
    constants->VisitFields(visit);
    return constants;
}

class StaggeredEntryTest : public WidgetsFixture {
protected:
    // The animator starts with neither timings nor elements; each test hands over what it needs.
    StaggeredEntryTest() { animator = root->GetGameObject()->AddComponent<StaggeredEntryAnimator>(); }

    // A row at (0, y) with an opacity group (unless `withGroup` is false).
    Element Row(float y, bool withGroup = true) {
        Engine::RectTransform* rect = Place("Row", {0, y}, {100, 40});
        Engine::CanvasGroup* group = withGroup ? rect->GetGameObject()->AddComponent<Engine::CanvasGroup>() : nullptr;
        return {rect, group};
    }
    static float Y(const Element& e) { return e.Rect->AnchoredPosition().y; }
    // An element without a group counts as fully opaque, so the checks need no null test of their
    // own.
    static float Alpha(const Element& e) { return e.CanvasGroup ? e.CanvasGroup->Alpha() : 1.0f; }

    StaggeredEntryAnimator* animator = nullptr;
};

// The list mixes an inactive row, an empty element and a row without a group between two complete
// ones. Four tweens are expected, two for each complete row, for its move and its fade. If the
// skipped entries took a delay step, the second row would start at 0.15 + 4 * 0.08 = 0.47 s and
// would still be at 330 after 0.25 s.
TEST_F(StaggeredEntryTest, SkippedElementsTakeNoDelayStep) {
    const Element first = Row(0), inactive = Row(100), incomplete = Row(200, false), second = Row(300);
    inactive.Rect->GetGameObject()->SetActive(false);
    animator->SetConstants(Timings(30));
    animator->SetElements({first, inactive, Element{}, incomplete, second});
    animator->Play();

    // The start positions and the zero opacity are set inside Play, before any frame, so a row is
    // not seen at its resting place first.
    EXPECT_FLOAT_EQ(Y(first), 30);
    EXPECT_FLOAT_EQ(Alpha(first), 0);
    EXPECT_FLOAT_EQ(Y(second), 330);
    EXPECT_FLOAT_EQ(Y(inactive), 100) << "skipped: untouched";
    EXPECT_FLOAT_EQ(Alpha(inactive), 1);
    EXPECT_FLOAT_EQ(Y(incomplete), 200);
    EXPECT_EQ(animator->TweenCount(), 4u);

    Frames(12);  // 0.1875 s: the first started at 0.15, the second starts at 0.15 + 0.08
    EXPECT_LT(Y(first), 30);
    EXPECT_GT(Alpha(first), 0);
    EXPECT_FLOAT_EQ(Y(second), 330);
    Frames(2);  // 0.21875 s
    EXPECT_FLOAT_EQ(Y(second), 330);
    Frames(2);  // 0.25 s
    EXPECT_LT(Y(second), 330);

    Frames(40);  // past 0.23 + 0.35
    EXPECT_FLOAT_EQ(Y(first), 0);
    EXPECT_FLOAT_EQ(Y(second), 300);
    EXPECT_FLOAT_EQ(Alpha(second), 1);
}

// Three ways to have nothing to do: an empty own list, an empty list passed in, and a row without
// timings. The last matters most, because a row moved to its start without a tween would stay
// hidden.
TEST_F(StaggeredEntryTest, NothingChangesWithoutElementsOrTimings) {
    const Element row = Row(50);
    animator->SetConstants(Timings(30));
    animator->Play();  // its own list is empty
    animator->Play({});

    auto* untimed = root->GetGameObject()->AddComponent<StaggeredEntryAnimator>(nullptr, std::vector<Element>{row});
    untimed->Play();
    Frames(2);
    EXPECT_FLOAT_EQ(Y(row), 50);
    EXPECT_FLOAT_EQ(Alpha(row), 1);
    EXPECT_EQ(animator->TweenCount(), 0u);
    EXPECT_EQ(untimed->TweenCount(), 0u);
}

// The offset is added to the resting place, so -30 starts the row at 20. After 16 frames, 0.25 s,
// it is between the 0.15 s delay and the end at 0.5 s; after 46 frames it is at rest.
TEST_F(StaggeredEntryTest, NegativeOffsetRisesFromBelow) {
    const Element row = Row(50);
    animator->SetConstants(Timings(-30));
    animator->Play({row});
    EXPECT_FLOAT_EQ(Y(row), 20);
    Frames(16);
    EXPECT_GT(Y(row), 20);
    EXPECT_LT(Y(row), 50);
    Frames(30);
    EXPECT_FLOAT_EQ(Y(row), 50);
}

TEST_F(StaggeredEntryTest, ReplayMidEntryKeepsTheRestingPlace) {
    const Element row = Row(50);
    animator->SetConstants(Timings(30));
    animator->Play({row});
    // 20 frames are 0.3125 s, inside the move that runs from 0.15 s to 0.5 s.
    Frames(20);  // mid-move
    ASSERT_GT(Y(row), 50);
    ASSERT_LT(Y(row), 80);
    const float stoppedAt = Y(row);

    // The rest of 50 is remembered while an entry runs, so the row starts at 50 + 30 = 80. Taking
    // the present place as the rest would shift the row further with each replay. The count of 2
    // shows that the old tweens are gone, not stacked under the new ones.
    animator->Play({row});
    EXPECT_FLOAT_EQ(Y(row), 80) << "starts from the true rest, not from " << stoppedAt;
    EXPECT_FLOAT_EQ(Alpha(row), 0);
    EXPECT_EQ(animator->TweenCount(), 2u);
    Frames(60);
    EXPECT_FLOAT_EQ(Y(row), 50);

    // Once the entry is over, the place at the next Play is the rest.
    row.Rect->SetAnchoredPosition({0, 120});
    animator->Play({row});
    // The remembered 50 no longer counts, so the start is 120 + 30.
    EXPECT_FLOAT_EQ(Y(row), 150);
}

TEST_F(StaggeredEntryTest, KillStopsWhereTheyStandAndEndsAreSilent) {
    const Element kept = Row(50), destroyed = Row(150);
    animator->SetConstants(Timings(30));
    animator->Play({kept, destroyed});
    Frames(20);
    // At 0.3125 s both rows are moving, the second since 0.23 s. The next frame runs with one
    // target gone and must pass without touching it.
    Engine::Object::Destroy(destroyed.Rect->GetGameObject());
    Frames(1);
    const float y = Y(kept), alpha = Alpha(kept);
    // Killing the tweens neither finishes them nor returns the row to its start: place and opacity
    // stay at their mid-entry values.
    animator->KillTweens();
    EXPECT_EQ(animator->TweenCount(), 0u);
    Frames(40);
    EXPECT_FLOAT_EQ(Y(kept), y);
    EXPECT_FLOAT_EQ(Alpha(kept), alpha);

    animator->Play({kept});
    // 5 frames are about 0.08 s, short of the 0.15 s delay, so the row is still at its start state
    // when the animator goes.
    Frames(5);
    Engine::Object::Destroy(animator);
    Frames(40);
    EXPECT_FLOAT_EQ(Alpha(kept), 0) << "destroyed before its delay ended: the fade never ran";
}

}  // namespace
}  // namespace WidgetsTest
