// The progress bar: fill widths with padding and clamping, animated changes, and the entry with its once-only
// callback.

#include <vector>

#include "Engine/Graphics/Image.h"
#include "_Game/CommonComponents/ProgressBar.h"
#include "tests/game_widgets/WidgetsFixture.h"

namespace WidgetsTest {
namespace {

using Lexaline::CommonComponents::ProgressBar;

// A 300 x 30 background with a fill 20 high, padding 2: full width 298, smallest visible width 20.
class ProgressBarTest : public WidgetsFixture {
protected:
    // The fill starts at width 0 and gets an Image while the background gets none; the colour test
    // relies on that difference.
    ProgressBarTest() {
        Engine::RectTransform* barRect = Place("Bar", {50, 400}, {300, 30});
        background = Place("Background", {0, 0}, {300, 30}, barRect);
        fill = Place("Fill", {0, 5}, {0, 20}, barRect);
        fill->GetGameObject()->AddComponent<Engine::Image>();
        bar = barRect->GetGameObject()->AddComponent<ProgressBar>(background, fill);
    }

    float Width() const { return fill->Size().x; }
    float ScaleX() const { return Engine::RectTransform::Of(bar->GetGameObject())->LocalScale().x; }

    Engine::RectTransform* background = nullptr;
    Engine::RectTransform* fill = nullptr;
    ProgressBar* bar = nullptr;
};

// Above zero the width runs from the fill's height to the full width: at 0.5 it is 20 + 0.5 * (298
// - 20) = 159. At 1e-6 it is still 20, while exactly 0 gives no width at all. Progress outside 0
// to 1 is stored clamped.
TEST_F(ProgressBarTest, WidthsFollowTheFractionWithPaddingAndTheFillHeightMinimum) {
    struct Case {
        float progress, stored, width;
    };
    const std::vector<Case> cases = {
        {0, 0, 0},        {1e-6f, 1e-6f, 20}, {0.5f, 0.5f, 159}, {1, 1, 298},
        {1.5f, 1, 298},   {-0.3f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        bar->SetProgress(c.progress);
        EXPECT_FLOAT_EQ(bar->Progress(), c.stored);
        EXPECT_NEAR(Width(), c.width, 1e-3f);
        EXPECT_FLOAT_EQ(fill->Size().y, 20.0f) << "the height stays";
    }
}

TEST_F(ProgressBarTest, AnimatedChangeWaitsItsDelayAndIsReplacedByTheNextChange) {
    // The wait takes 0.25 s and the change 0.5 s, so after 0.5 s in all the tween is halfway. The
    // width itself is blended, from 0 to 159, which gives 79.5; blending the progress instead
    // would give 20 + 0.25 * 278 = 89.5 and fail.
    bar->SetProgress(0.5f, true, 0.5f, Engine::Ease::Linear, 0.25f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Width(), 0.0f);
    Seconds(0.25);
    EXPECT_NEAR(Width(), 159.0f / 2, 1.0f);

    bar->SetProgress(1, false);
    EXPECT_FLOAT_EQ(Width(), 298.0f);
    Seconds(1);
    EXPECT_FLOAT_EQ(Width(), 298.0f) << "the replaced tween does not come back";
}

TEST_F(ProgressBarTest, EntryCallbackRunsOnceAfterTheLaterTween) {
    bar->SetProgress(0.5f);
    int calls = 0;
    // The start state is set within the call: the checks before the first frame already see half
    // scale and an empty fill, although the progress was 0.5. The fill ends at 0.25 + 0.5 = 0.75
    // s, between the checks at 0.5 s and about 0.8 s, and returns to the stored progress.
    bar->PlayEntryAnimation(0.5f, 0, 0.25f, Engine::Ease::Linear, 0.25f, 0.5f, Engine::Ease::Linear, [&] { ++calls; });
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(Width(), 0.0f);

    Seconds(0.5);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f) << "the grow is over";
    EXPECT_EQ(calls, 0) << "the fill still runs";
    Seconds(0.3);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(Width(), 159.0f, 1e-3f);
    Seconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ProgressBarTest, EntryReplacedEarlyNeverCallsItsCallback) {
    bar->SetProgress(0.5f);
    int first = 0, second = 0;
    bar->PlayEntryAnimation(0.5f, 0, 0.25f, Engine::Ease::Linear, 0, 0.5f, Engine::Ease::Linear, [&] { ++first; });
    Seconds(0.125);
    // The first grow is halfway at this point. The final scale of 1 shows that its half-grown
    // scale is not taken over as the resting size, and completing that grow must not run the first
    // callback.
    bar->PlayEntryAnimation(0.5f, 0, 0.25f, Engine::Ease::Linear, 0, 0.5f, Engine::Ease::Linear, [&] { ++second; });
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f) << "the first grow was completed before the second started";
    Seconds(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_NEAR(Width(), 159.0f, 1e-3f);
}

TEST_F(ProgressBarTest, DestroyedDuringItsEntryItCallsNothing) {
    bar->SetProgress(1);
    int calls = 0;
    bar->PlayEntryAnimation(0.5f, 0, 0.25f, Engine::Ease::Linear, 0, 0.5f, Engine::Ease::Linear, [&] { ++calls; });
    Seconds(0.125);
    // After this the test reads nothing but its own counter, because the bar must not be used any
    // more.
    Engine::Object::Destroy(bar->GetGameObject());
    Seconds(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(ProgressBarTest, ColoursGoToTheImagesThatExist) {
    bar->SetFillColor({1, 0, 0, 1});
    bar->SetBackgroundColor({0, 1, 0, 1});  // the background has no image: nothing
    EXPECT_EQ(fill->GetGameObject()->GetComponent<Engine::Image>()->GetColor(), (Engine::Color{1, 0, 0, 1}));
    // Setting a colour must not add an Image where there is none.
    EXPECT_EQ(background->GetGameObject()->GetComponent<Engine::Image>(), nullptr);
}

}  // namespace
}  // namespace WidgetsTest
