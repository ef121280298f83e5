// The coin counter and its step calculator: immediate first displays and drops, count-ups in steps from the number
// shown, stopping, and the ends of the label and the routine host.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Graphics/Text.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/CommonComponents/CoinAmountTextAnimationCalculator.h"
#include "_Game/CommonComponents/CoinAmountTextAnimator.h"
#include "tests/game_widgets/WidgetsFixture.h"

namespace WidgetsTest {
namespace {

using Lexaline::BetterComponents::MyText;
using Lexaline::CommonComponents::CoinAmountTextAnimationCalculator;
using Lexaline::CommonComponents::CoinAmountTextAnimator;
using Numbers = std::vector<int>;

TEST(CoinAmountCalculatorTest, SequencesAndRounding) {
    struct Case {
        int current, target, steps;
        bool first;
        Numbers expected;
    };
    const std::vector<Case> cases = {
        {100, 160, 12, false, {105, 110, 115, 120, 125, 130, 135, 140, 145, 150, 155, 160}},
        {0, 5, 12, false, {0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5}},
        {0, 7, 2, false, {4, 7}},     // 3.5 rounds away from zero
        {0, 5, 0, false, {5}},        // at least one step
        {0, 5, 12, true, {5}},        // first display
        {160, 100, 12, false, {100}}, // no growth
        {100, 100, 12, false, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " -> " + std::to_string(c.target));
        EXPECT_EQ(CoinAmountTextAnimationCalculator::BuildSequence(c.current, c.target, c.steps, c.first), c.expected);
    }
    struct Round {
        float value;
        int expected;
    };
    for (const Round r : std::vector<Round>{{2.5f, 3}, {-2.5f, -3}, {0.49f, 0}, {-0.5f, -1}, {1.5f, 2}}) {
        EXPECT_EQ(CoinAmountTextAnimationCalculator::RoundToIntHalfAway(r.value), r.expected) << r.value;
    }
}

// A counter over a label, stepped in frames of one step interval (and a hair, so that float rounding of the game
// clock never makes a step wait for one more frame).
class CounterTest : public WidgetsFixture {
protected:
    static constexpr float Interval = 0.035f;
    static constexpr double Step = Interval + 1e-6;

    CounterTest() {
        Engine::RectTransform* rect = Place("Coins", {0, 0}, {200, 50});
        auto* text = rect->GetGameObject()->AddComponent<Engine::Text>();
        label = rect->GetGameObject()->AddComponent<MyText>(text);
        counter = std::make_unique<CoinAmountTextAnimator>(label);
    }

    // Steps `frames` intervals and gives the numbers shown after each.
    Numbers Shown(int frames) {
        Numbers shown;
        for (int i = 0; i < frames; ++i) {
            driver.Step(1, Step);
            shown.push_back(std::stoi(label->Text()));
        }
        return shown;
    }

    MyText* label = nullptr;
    std::unique_ptr<CoinAmountTextAnimator> counter;
};

TEST_F(CounterTest, ShowsAtOnceFirstAndOnDropsThenCountsUpInSteps) {
    counter->SetAmount(50, 12, Interval);
    EXPECT_EQ(label->Text(), "50");
    counter->SetAmount(40, 12, Interval);
    EXPECT_EQ(label->Text(), "40");

    counter->SetAmount(100, 12, Interval);
    EXPECT_EQ(label->Text(), "40") << "the first step comes after one interval";
    EXPECT_EQ(Shown(12), (Numbers{45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100})) << "12 steps in 0.42 s";
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_EQ(Shown(2), (Numbers{100, 100}));

    counter->SetAmount(120, 12, 0);
    EXPECT_EQ(label->Text(), "120") << "no interval: at once";
}

TEST_F(CounterTest, NewAmountDuringACountUpStartsFromTheNumberShown) {
    counter->SetAmount(0, 1, 0);
    counter->SetAmount(120, 12, Interval);
    EXPECT_EQ(Shown(3), (Numbers{10, 20, 30}));

    counter->SetAmount(150, 4, Interval);
    EXPECT_EQ(Shown(5), (Numbers{60, 90, 120, 150, 150}));

    counter->SetAmount(300, 2, Interval);
    Shown(1);
    counter->SetAmount(10, 2, Interval);
    EXPECT_EQ(label->Text(), "10") << "a drop shows at once and ends the count-up";
    EXPECT_EQ(Shown(3), (Numbers{10, 10, 10}));
}

TEST_F(CounterTest, StopKeepsTheNumberAndEndsAreSilent) {
    counter->SetAmount(0, 1, 0);
    counter->SetAmount(100, 10, Interval);
    Shown(2);
    counter->Stop();
    EXPECT_EQ(Shown(3), (Numbers{20, 20, 20}));

    // The counter goes away mid-count: its routine goes with it.
    counter->SetAmount(200, 10, Interval);
    counter.reset();
    Shown(2);
    EXPECT_EQ(label->Text(), "20");

    // The routine host goes away mid-count: Stop only forgets the routine.
    counter = std::make_unique<CoinAmountTextAnimator>(label);
    counter->SetAmount(0, 1, 0);
    counter->SetAmount(100, 10, Interval);
    Engine::Object::Destroy(runner->GetGameObject());
    Shown(2);
    counter->Stop();
    EXPECT_FALSE(counter->IsCounting());
}

TEST_F(CounterTest, WithoutALabelNothingHappens) {
    CoinAmountTextAnimator orphan(nullptr);
    orphan.SetAmount(50, 12, Interval);
    EXPECT_EQ(orphan.DisplayedAmount(), 0);

    // The label goes away mid-count.
    counter->SetAmount(0, 1, 0);
    counter->SetAmount(100, 10, Interval);
    Engine::Object::Destroy(label->GetGameObject());
    driver.Step(12, Step);
    counter->SetAmount(5, 1, 0);
    EXPECT_FALSE(counter->IsCounting());
}

}  // namespace
}  // namespace WidgetsTest
