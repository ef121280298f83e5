// The event bar on the booted home screen over a recording event data service, on the manual clock with the default
// animation constants: the mission-completion sequence's timing, the plain fill, interruptions (an admin change, the
// home interface hidden during the entry, a cycle reset, the scene's end), and what the drawn view shows (timer,
// badge, reward icon, border, the tick and tweens it leaves behind).

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Tween/TweenEngine.h"
#include "_Game/Core/DateUtilities/DateFunctions.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/ProgressiveEventBar/Bar.h"
#include "_Game/ProgressiveEventBar/BarView.h"
#include "_Game/ProgressiveEventBar/CompletionTimeline.h"
#include "_Game/ProgressiveEventBar/EventSprites.h"
#include "tests/game_progressiveeventbar/BarTestSupport.h"

namespace {

namespace Bar = Lexaline::ProgressiveEvent::Bar;
using EventTesting::CollectibleType;
using EventTesting::Mission;
using Lexaline::Core::MainMenuAnimationGate;

// The tests step 5 ms at a time, so a moment seen by a test is exact only to a frame or so.
constexpr double Frame = 0.005;
// A tween counts from the frame after it is made and a wait resumes in the frame after it is over: the sequence's ten
// waits and fills may each end a frame late.
constexpr double Slack = 12 * Frame;

// The data service is a fake with two states: what the bar showed last and where the player is
// now. A test sets both, enters the bar and lets time run. The bar reports back each state it has
// shown, and the fake notes mission, progress, time and coin figure in data.shown. The real wallet
// figure is 1000 throughout, and the fake holds back the coins of missions not yet shown.
class BarTest : public EventTesting::EventHomeTest {
protected:
    BarTest() {
        // The booted home screen can bring a bar of its own. It goes at once, so that ShownView
        // finds only the test's bar and only that one reports to the data service.
        if (Engine::GameObject* row = Engine::GameObject::Find("ProgressiveEventBarContext")) Engine::Object::DestroyImmediate(row);
        // Three missions of 10 paying 20, 30 and 40 coins.
        data.missions = {Mission(10, CollectibleType::Coin, 20), Mission(10, CollectibleType::Coin, 30),
                         Mission(10, CollectibleType::Coin, 40)};
    }

    // The bar draws from the data service as it opens, so the states have to be set before this
    // call.
    void Enter() {
        bar = StartContext(Bar::ProgressiveEventBarContextTemplate(
            "TestBarContext", Bar::ViewSourceOf<Bar::View>(Bar::ProgressiveEventBarViewTemplate())));
    }
    // Resolved from the bar's own context, so it can be used only between Enter and Drop.
    Bar::ViewController* Controller() const {
        return bar->GetComponent<Kovrin::Quillon::ServiceLocator::Context>()->Resolve<Bar::ViewController>(
            nullptr, std::nullopt, true);
    }
    // Searched by name on each call and not kept, because closing the bar destroys the view. Null
    // means that no bar is open.
    static Bar::View* ShownView() {
        Engine::GameObject* object = Engine::GameObject::Find("ProgressiveEventBarView");
        return object ? object->GetComponent<Bar::View>() : nullptr;
    }
    // Needs an open bar, since the view is used without a check.
    static std::string ProgressText() { return ShownView()->Parts().progressText->Text(); }

    // Runs frame by frame until `until` seconds since the start mark, noting each change of the start-button block.
    void RunUntil(double until) {
        // The small margin keeps the rounding error of many added frame times from causing one
        // frame too many.
        while (Now() < until - 1e-9) {
            driver.Step(1, Frame);
            // Looked at once per frame, so a recorded time can be a frame late, and a block set
            // and released within one frame would go unseen.
            const bool blocked = MainMenuAnimationGate::IsStartButtonBlocked();
            if (blocked != _blocked) {
                _blocked = blocked;
                blockChanges.push_back(Now());
            }
        }
    }

    Engine::GameObject* bar = nullptr;
    std::vector<double> blockChanges;  // block, release, block, ...

private:
    // Starts as not blocked, so a block already in place at the first step is noted as a change.
    bool _blocked = false;
};

TEST_F(BarTest, TwoCompletedMissionsFillInTurnRaisingTheCoinFigureAsEachRewardFlies) {
    data.shownMission = 0;
    data.shownProgress = 2;
    data.mission = 2;
    data.progress = 3;
    Enter();
    ASSERT_NE(ShownView(), nullptr);
    // Of 1000 coins, 20 + 30 are not yet shown.
    EXPECT_EQ(data.Coins(), 950);  // the coins of missions 0 and 1 held back
    EXPECT_EQ(ProgressText(), "2/10");
    RunUntil(6);

    // The plan of the sequence, after the open fade (0.5 s) and the fill start delay (0.4 s).
    constexpr double SequenceStart = 0.9;
    // The expected times come from the same planner, from mission 0 at 0.2 to mission 2 at 0.3.
    // The test therefore checks that the running bar keeps to the plan, not whether the plan's own
    // times are right.
    const auto plan = Bar::CompletionTimeline::Plan({}, data.missions, 0, 0.2f, 2, 3, 0.3f, false);
    std::vector<Bar::CompletionStep> recorded;
    for (const auto& step : plan) {
        // Only these two kinds of step report a state to the data service, so the others have no
        // entry to compare with.
        if (step.kind == Bar::CompletionStep::Kind::MissionShown || step.kind == Bar::CompletionStep::Kind::Finished) {
            recorded.push_back(step);
        }
    }
    // Checked first because the loop indexes both lists and the three coin figures with one
    // counter.
    ASSERT_EQ(data.shown.size(), recorded.size());
    // Mission 0 releases its 20 coins, mission 1 its 30, and the finish has none left to add.
    const int coins[] = {970, 1000, 1000};
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(data.shown[i].mission, recorded[i].mission);
        EXPECT_EQ(data.shown[i].progress, recorded[i].progress);
        // Plan times count from the start of the sequence and recorded ones from the entry, hence
        // the added 0.9 s.
        EXPECT_NEAR(data.shown[i].at, SequenceStart + recorded[i].at, Slack);
        EXPECT_EQ(data.shown[i].coins, coins[i]);
    }
    // Blocked from the first fill to the end, once.
    ASSERT_EQ(blockChanges.size(), 2u);
    EXPECT_NEAR(blockChanges[0], SequenceStart, 4 * Frame);
    EXPECT_NEAR(blockChanges[1], SequenceStart + plan.back().at, Slack);
    EXPECT_FALSE(Controller()->IsAnimating());
    EXPECT_EQ(ProgressText(), "3/10");
    EXPECT_NEAR(ShownView()->Progress(), 0.3f, 1e-4);
    for (const auto& s : data.shown) {
        std::printf("shown (%d, %d) at %.2f s, coin figure %d\n", s.mission, s.progress, s.at, s.coins);
    }
    std::printf("start button blocked at %.2f s, released at %.2f s\n", blockChanges[0], blockChanges[1]);
}

TEST_F(BarTest, TheLastMissionCompletedPlaysEveryRemainingMissionAndEndsCompleted) {
    data.shownMission = 1;
    data.shownProgress = 5;
    // With three missions, index 3 stands for all complete.
    data.mission = 3;
    data.allComplete = true;
    Enter();
    EXPECT_EQ(data.Coins(), 930);  // missions 1 and 2 held back
    RunUntil(5);
    ASSERT_EQ(data.shown.size(), 3u);
    EXPECT_EQ(data.shown[0].mission, 2);
    // 930 plus the 30 of mission 1; the 40 of mission 2 then bring it to 1000.
    EXPECT_EQ(data.shown[0].coins, 960);
    EXPECT_EQ(data.shown[1].mission, 3);
    EXPECT_EQ(data.shown[1].coins, 1000);
    EXPECT_EQ(data.shown[2].mission, 3);  // the finish records the current state
    EXPECT_TRUE(ShownView()->Parts().completedContent->ActiveSelf());
    EXPECT_FALSE(ShownView()->Parts().activeContent->ActiveSelf());
    // The timer goes on in the completed bar, so it still needs the second tick.
    EXPECT_TRUE(ShownView()->IsFollowingTick());
    EXPECT_FALSE(MainMenuAnimationGate::IsStartButtonBlocked());
}

TEST_F(BarTest, OneLevelWithinAMissionFillsAfterTheEntryWithoutBlockingTheStartButton) {
    data.shownProgress = 2;
    data.progress = 7;
    Enter();
    // Just before 0.9 s, when the open fade and the fill start delay are over.
    RunUntil(0.85);
    EXPECT_NEAR(ShownView()->Progress(), 0.2f, 1e-4);  // the entry fill reached what the bar last showed
    EXPECT_EQ(ProgressText(), "2/10");
    // The entry fill only repeats a state that was already shown, so it reports nothing.
    EXPECT_TRUE(data.shown.empty());
    RunUntil(1.0);
    ASSERT_EQ(data.shown.size(), 1u);
    EXPECT_EQ(data.shown[0].mission, 0);
    // The new state is reported when the fill starts and not when it ends, so the record is there
    // while the bar is still moving.
    EXPECT_EQ(data.shown[0].progress, 7);
    EXPECT_NEAR(data.shown[0].at, 0.9, 4 * Frame);
    RunUntil(1.2);
    const float halfway = ShownView()->Progress();
    // Within bounds only, so the test does not depend on the curve of the fill.
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.7f);
    RunUntil(1.45);
    // From 0.2 to 0.7 at one bar a second ends at about 1.4 s.
    EXPECT_NEAR(ShownView()->Progress(), 0.7f, 1e-4);  // 0.5 s of fill
    EXPECT_EQ(ProgressText(), "7/10");
    EXPECT_TRUE(blockChanges.empty());
}

TEST_F(BarTest, AnAdminChangeDuringTheSequenceDrawsTheCurrentStateAtOnceAndFreesTheStartButton) {
    data.shownProgress = 2;
    data.mission = 2;
    data.progress = 3;
    Enter();
    RunUntil(2.0);
    ASSERT_TRUE(MainMenuAnimationGate::IsStartButtonBlocked());
    // Makes sure that the change below really falls in the middle of the sequence.
    ASSERT_EQ(data.shown.size(), 1u);  // mission 0 shown so far
    data.progress = 5;
    // No frame runs between this call and the checks after it: stopping the routine, freeing the
    // button, reporting and drawing all have to happen inside the call.
    data.RaiseProgressChanged();
    EXPECT_FALSE(MainMenuAnimationGate::IsStartButtonBlocked());
    EXPECT_FALSE(Controller()->IsAnimating());
    EXPECT_FALSE(Controller()->HasRoutine());
    ASSERT_EQ(data.shown.size(), 2u);
    EXPECT_EQ(data.shown[1].mission, 2);
    EXPECT_EQ(data.shown[1].progress, 5);
    // The jump to the present state also releases the coins of mission 1, whose reward had not
    // been shown yet.
    EXPECT_EQ(data.shown[1].coins, 1000);
    EXPECT_EQ(ProgressText(), "5/10");
    EXPECT_NEAR(ShownView()->Progress(), 0.5f, 1e-4);
    // Runs beyond the time at which the sequence would have ended, so a step left behind would
    // show up as another record.
    RunUntil(6);
    EXPECT_EQ(data.shown.size(), 2u);  // nothing of the stopped sequence goes on
    EXPECT_EQ(ProgressText(), "5/10");
}

TEST_F(BarTest, ProgressWhileOpenFillsWithinTheMissionOrPlaysTheSequenceAtOnce) {
    Enter();
    RunUntil(1);
    EXPECT_TRUE(data.shown.empty());  // nothing new to show
    data.progress = 4;
    // Within a mission the state is reported inside the call, and only the fill takes time.
    data.RaiseProgressChanged();
    ASSERT_EQ(data.shown.size(), 1u);
    EXPECT_EQ(data.shown[0].progress, 4);
    RunUntil(1.5);
    EXPECT_NEAR(ShownView()->Progress(), 0.4f, 1e-4);
    // A completed mission: the sequence starts at once, without the fill start delay.
    data.mission = 1;
    data.progress = 2;
    const double at = Now();
    data.RaiseProgressChanged();
    EXPECT_TRUE(Controller()->IsAnimating());
    EXPECT_TRUE(MainMenuAnimationGate::IsStartButtonBlocked());
    RunUntil(at + 3);
    // The earlier record, then mission 0 completed and the finish.
    ASSERT_EQ(data.shown.size(), 3u);
    EXPECT_NEAR(data.shown[1].at - at, 0.6, Slack);  // 0.4 -> 1 at one bar a second
    EXPECT_EQ(data.shown.back().mission, 1);
    EXPECT_EQ(data.shown.back().progress, 2);
    EXPECT_FALSE(MainMenuAnimationGate::IsStartButtonBlocked());
}

TEST_F(BarTest, HidingTheHomeInterfaceDuringTheEntryFadeStillStartsTheDelayedFill) {
    data.shownProgress = 2;
    data.progress = 7;
    Enter();
    // Well inside the 0.5 s open fade.
    RunUntil(0.1);
    Lexaline::GlobalSignals::MainMenu::HideMainMenuUi hide;
    hide.Duration = 0.2f;
    Send(hide);
    // The hide ends the entry fade at once and marks it completed. The delayed fill waits for that
    // mark and would never start if the fade were simply cut off.
    EXPECT_TRUE(ShownView()->IsEntryFadeCompleted());
    RunUntil(1.2);
    ASSERT_EQ(data.shown.size(), 1u);
    EXPECT_NEAR(data.shown[0].at, 0.5, 4 * Frame);  // the fill start delay counted from the hide
    // The fill runs to its end although the bar is invisible, so the shown state is recorded and
    // not repeated at the next entry.
    EXPECT_NEAR(ShownView()->Progress(), 0.7f, 1e-4);
    EXPECT_FLOAT_EQ(ShownView()->Parts().barGroup->Alpha(), 0.0f);
}

TEST_F(BarTest, ACycleResetClosesTheBarAndTheNextEntryDrawsTheNewCycle) {
    data.shownProgress = 2;
    data.mission = 2;
    data.progress = 3;
    Enter();
    RunUntil(2.0);
    ASSERT_TRUE(MainMenuAnimationGate::IsStartButtonBlocked());
    // The data has to describe the new cycle before the reset is raised, as it would when the
    // service announces one.
    data.mission = 0;
    data.progress = 0;
    data.shownMission = 0;
    data.shownProgress = 0;
    data.RaiseCycleReset();
    // The button is freed within the call, while the view may take until the next check to
    // disappear.
    EXPECT_FALSE(MainMenuAnimationGate::IsStartButtonBlocked());
    RunUntil(3.0);
    EXPECT_EQ(ShownView(), nullptr);
    const std::size_t recorded = data.shown.size();
    Drop(bar);
    Enter();
    ASSERT_NE(ShownView(), nullptr);
    EXPECT_EQ(ProgressText(), "0/10");
    EXPECT_FALSE(Controller()->HasRoutine());
    RunUntil(2.0);
    // Shown and current state are equal in the new cycle, so a fresh entry has nothing to report.
    EXPECT_EQ(data.shown.size(), recorded);
}

TEST_F(BarTest, AnInactiveEventOpensNoBarButStillClearsTheStartButtonBlock) {
    data.active = false;
    // Stands for a block left over from an earlier visit to the screen, which no bar would
    // otherwise clear.
    MainMenuAnimationGate::SetIsStartButtonBlocked(true);
    Enter();
    // The cycle is evaluated on entry even though no bar opens, since that evaluation is what
    // could start a new cycle.
    EXPECT_EQ(data.evaluations, 1);
    EXPECT_FALSE(MainMenuAnimationGate::IsStartButtonBlocked());
    EXPECT_EQ(ShownView(), nullptr);
}

TEST_F(BarTest, TheSceneEndingMidSequenceLeavesNoBlockTickOrTween) {
    // The home screen may have listeners of its own, so the test compares with the count from
    // before the bar.
    const std::size_t ticks = Lexaline::Core::RoutineRunner::SecondTickListenerCount();
    data.shownProgress = 2;
    data.mission = 2;
    data.progress = 3;
    Enter();
    RunUntil(1.2);
    ASSERT_TRUE(ShownView()->IsFollowingTick());
    const int own = ShownView()->RunningTweenCount();
    // Without running tweens the comparison after the drop would prove nothing.
    ASSERT_GT(own, 0);
    const int tweens = Engine::TweenEngine::Require().ActiveTweeners();
    Drop(bar);
    // No frame has passed, so the difference is exactly the bar's own tweens, and those of the
    // home screen go on.
    EXPECT_EQ(Engine::TweenEngine::Require().ActiveTweeners(), tweens - own);
    driver.Step();
    EXPECT_FALSE(MainMenuAnimationGate::IsStartButtonBlocked());
    EXPECT_EQ(Lexaline::Core::RoutineRunner::SecondTickListenerCount(), ticks);
}

TEST_F(BarTest, TheTimerShowsTwoUnitsThenTheCountdownThenTheFinishedTextAndLeavesTheTick) {
    using Lexaline::Core::LocalDateUtility;
    struct Case {
        const char* what;
        Engine::TimeSpan left;
        float x;
    };
    const Case cases[] = {{"two days", Engine::TimeSpan::FromHours(53), 10.8f},
                          {"three hours", Engine::TimeSpan::FromHours(3), 5.54f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.cycleEnd = LocalDateUtility::UtcNow() + c.left;
        Drop(bar);
        Enter();
        // The clock stands still between setting the end and entering, so the text can be compared
        // exactly; 53 hours are two days and five hours.
        EXPECT_EQ(ShownView()->Parts().timerText->Text(), Bar::BarRules::TimerText(c.left));
        EXPECT_FLOAT_EQ(ShownView()->Parts().timerContainer->AnchoredPosition().x, c.x);
        EXPECT_TRUE(ShownView()->IsFollowingTick());
    }
    // An end between two whole seconds makes the timer pass zero between ticks instead of meeting
    // it exactly.
    data.cycleEnd = LocalDateUtility::UtcNow() + Engine::TimeSpan::FromSeconds(1.5);
    Drop(bar);
    Enter();
    EXPECT_NE(ShownView()->Parts().timerText->Text().find(':'), std::string::npos);
    RunUntil(3.5);
    EXPECT_EQ(ShownView()->Parts().timerText->Text(),
              Lexaline::Core::LocalizationController::GetLocalizedText(Lexaline::Core::DateFunctions::FinishedTextKey));
    // Once the finished text stands there is nothing left to count, and the view stops listening.
    EXPECT_FALSE(ShownView()->IsFollowingTick());
}

// The drawn view on its own: badge, reward icon look and border opacity by place.
class BarViewTest : public BarTest {
protected:
    // Builds a view by hand with only the parts these tests look at; the count text stays null, so
    // the badge has to work without it. With the flag set, place 3 gets a hint picture of its own,
    // the check mark, which cannot be confused with the coin or the hint.
    Bar::View* MakeView(bool withHintSprite) {
        Engine::GameObject* object = Engine::RectTransform::Create("LooseBarView", Scene()->GetGameObject())->GetGameObject();
        auto image = [object](const char* name) {
            return Engine::RectTransform::Create(name, object)->GetGameObject()->AddComponent<Engine::Image>();
        };
        Bar::View::Fields f;
        f.staticRewardIcon = image("Static");
        f.earnedRewardIcon = image("Earned");
        f.borderImages.push_back(image("Border"));
        f.rewardBadge = Engine::RectTransform::Create("Badge", object)->GetGameObject();
        f.rewardCountText = nullptr;
        f.rewardSprites.Set(CollectibleType::Coin, Lexaline::ProgressiveEvent::EventSprites::Coin());
        f.rewardSprites.Set(CollectibleType::Hint, Lexaline::ProgressiveEvent::EventSprites::Hint());
        if (withHintSprite) f.hintRewardSprites.Set(3, Lexaline::ProgressiveEvent::EventSprites::Check());
        // Registered for place 3 only, so a test of the tint has to set that place first.
        f.foregroundColors.Set(3, foreground);
        // Weak handles, because the scene may have destroyed an object before the clean-up gets to
        // it.
        _loose.emplace_back(object);
        return object->AddComponent<Bar::View>(std::move(f));
    }
    ~BarViewTest() override {
        for (auto& object : _loose) {
            if (object.Get()) Engine::Object::DestroyImmediate(object.Get());
        }
        // The place is static and would otherwise carry over into the next test.
        Lexaline::MetaContracts::MetaPlaceData::CurrentPlaceIndex = 0;
    }
    // Differs from white in each colour channel, so a tinted icon cannot pass for an untinted one.
    const Engine::Color foreground{0.1f, 0.2f, 0.3f, 1};

private:
    std::vector<Engine::WeakHandle<Engine::GameObject>> _loose;
};

TEST_F(BarViewTest, TheBadgeShowsFromTwoAndTheRewardIconTakesTheLookOfItsKindAndPlace) {
    // Set before the views are made; 3 is the place for which MakeView registers the hint sprite
    // and the colour.
    Lexaline::MetaContracts::MetaPlaceData::CurrentPlaceIndex = 3;
    Bar::View* view = MakeView(true);
    view->SetRewardAmountText(1);
    EXPECT_FALSE(view->Parts().rewardBadge->ActiveSelf());
    view->SetRewardAmountText(2);
    EXPECT_TRUE(view->Parts().rewardBadge->ActiveSelf());

    // A hint sprite made for the place wins over the general one and is drawn untinted, on both
    // icons.
    view->SetRewardType(static_cast<int>(CollectibleType::Hint));
    EXPECT_EQ(view->Parts().staticRewardIcon->GetSprite(), Lexaline::ProgressiveEvent::EventSprites::Check());
    EXPECT_EQ(view->Parts().staticRewardIcon->GetColor(), Engine::Color::White());
    EXPECT_EQ(view->Parts().earnedRewardIcon->GetSprite(), Lexaline::ProgressiveEvent::EventSprites::Check());

    // Without a sprite for the place the general hint sprite is used, tinted with the place's
    // foreground colour.
    Bar::View* plain = MakeView(false);
    plain->SetRewardType(static_cast<int>(CollectibleType::Hint));
    EXPECT_EQ(plain->Parts().staticRewardIcon->GetSprite(), Lexaline::ProgressiveEvent::EventSprites::Hint());
    EXPECT_EQ(plain->Parts().staticRewardIcon->GetColor(), foreground);
    // The coin after the hint also checks that the tint is taken back to white.
    plain->SetRewardType(static_cast<int>(CollectibleType::Coin));
    EXPECT_EQ(plain->Parts().staticRewardIcon->GetSprite(), Lexaline::ProgressiveEvent::EventSprites::Coin());
    EXPECT_EQ(plain->Parts().staticRewardIcon->GetColor(), Engine::Color::White());
    // A kind without a sprite leaves the icon as it was.
    plain->SetRewardType(99);
    EXPECT_EQ(plain->Parts().staticRewardIcon->GetSprite(), Lexaline::ProgressiveEvent::EventSprites::Coin());
}

TEST_F(BarViewTest, TheBorderIsLighterOnPlacesSixEightAndTwelve) {
    Bar::View* view = MakeView(false);
    // Place 7 comes last, so full opacity has to return after 0.7; a view that multiplied the old
    // value would fail.
    const std::pair<int, float> places[] = {{6, 0.8f}, {8, 0.8f}, {12, 0.7f}, {7, 1.0f}};
    for (const auto& [place, alpha] : places) {
        Lexaline::MetaContracts::MetaPlaceData::CurrentPlaceIndex = place;
        // Assigning the index tells nobody; the view changes its border when this event is raised.
        Lexaline::MetaContracts::MetaPlaceData::OnPlaceChanged.Invoke();
        EXPECT_FLOAT_EQ(view->Parts().borderImages[0]->GetColor().a, alpha) << "place " << place;
    }
}

// The bar as the frame renderer draws it on the home screen: a part's own pixels are those that change when it is
// hidden.
class BarDrawingTest : public BarTest {
protected:
    // The fixture's tall screen and the window's smaller one, whose scale puts the bar's edges between pixels.
    struct ScreenSize {
        int width, height;
        std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
    };
    static constexpr ScreenSize Screens[] = {{1080, 1920}, {540, 1170}};

    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, y down
        float Width() const { return x1 - x0; }
        float Height() const { return y1 - y0; }
        float CentreX() const { return (x0 + x1) / 2; }
    };
    struct Pixel {
        int x, y;
    };

    // Opens the bar showing `progress` of the first mission (paying `coins`) and lets its entry finish.
    void Show(int progress, int target, int coins) {
        data.missions = {Mission(target, CollectibleType::Coin, coins), Mission(target, CollectibleType::Coin, 30)};
        // With shown and current state equal, neither a delayed fill nor a sequence plays, and the
        // bar comes to rest.
        data.mission = data.shownMission = 0;
        data.progress = data.shownProgress = progress;
        Drop(bar);
        Enter();
        // 400 frames of 5 ms are 2 s, well beyond the open fade.
        driver.Step(400, Frame);
    }
    // Renders without advancing time. The reference points to the renderer's own frame, so pixels
    // needed after another Draw must be copied.
    const Engine::Render::Surface& Draw() {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        return renderer.Frame();
    }
    // Takes the height from the last rendered frame, so something has to be drawn at the current
    // screen size first; both tests call DrawnBy before this.
    Box BoxOf(Engine::GameObject* object) {
        const auto corners = Engine::RectTransform::Of(object)->GetWorldCorners();
        const Engine::Render::Surface& frame = Engine::Render::FrameRenderer::Of(driver.GetPlayer()).Frame();
        // Starts inside out, so the first corner replaces all four values.
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Engine::Vector3& corner : corners) {
            const Engine::Vector2 p = Engine::RectTransformUtility::WorldToScreenPoint(Engine::Camera::Main(), corner);
            // Screen points count upward from the bottom and frame rows downward from the top.
            const float y = static_cast<float>(frame.height) - p.y;
            box = {std::min(box.x0, p.x), std::min(box.y0, y), std::max(box.x1, p.x), std::max(box.y1, y)};
        }
        return box;
    }
    // The pixels that change when `object` is hidden.
    std::vector<Pixel> DrawnBy(Engine::GameObject* object) {
        // A copy on purpose: the second Draw replaces the frame that this came from.
        const std::vector<std::uint8_t> with = Draw().rgba;
        object->SetActive(false);
        const Engine::Render::Surface& without = Draw();
        // Shown again before the comparison, so the caller finds the bar as it was.
        object->SetActive(true);
        std::vector<Pixel> drawn;
        for (int y = 0; y < without.height; ++y) {
            for (int x = 0; x < without.width; ++x) {
                // Rows follow one another with four bytes to a pixel.
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(without.width) +
                                       static_cast<std::size_t>(x)) * 4;
                int difference = 0;
                // The greatest change among red, green and blue decides; alpha is left out.
                for (int c = 0; c < 3; ++c) difference = std::max(difference, std::abs(with[i + c] - without.rgba[i + c]));
                // Changes of up to 24 of 255 are ignored, so faint blending at an edge does not
                // count as drawn.
                if (difference > 24) drawn.push_back({x, y});
            }
        }
        return drawn;
    }
    // The far edges get one added so that the box covers whole pixels: a single pixel is 1 wide,
    // not 0. An empty list leaves the box inside out, so callers check for pixels first.
    static Box Extent(const std::vector<Pixel>& pixels) {
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Pixel& p : pixels) {
            box = {std::min(box.x0, static_cast<float>(p.x)), std::min(box.y0, static_cast<float>(p.y)),
                   std::max(box.x1, static_cast<float>(p.x + 1)), std::max(box.y1, static_cast<float>(p.y + 1))};
        }
        return box;
    }
};

TEST_F(BarDrawingTest, TheWholeFigureShowsCentredOnTheTrackOverTheFillAndTheEmptyTrack) {
    struct Case {
        int progress, target;
    };
    for (const ScreenSize& screen : Screens) {
        driver.SetScreen(screen.width, screen.height);
        // An empty track, a partly filled one, a full one and a longer figure, so the text is
        // tested over each background.
        for (const Case& c : {Case{0, 10}, Case{6, 10}, Case{10, 10}, Case{12, 30}}) {
            Show(c.progress, c.target, 20);
            const std::string figure = std::to_string(c.progress) + "/" + std::to_string(c.target);
            SCOPED_TRACE(figure + " on " + screen.Name());
            ASSERT_EQ(ProgressText(), figure);
            Engine::GameObject* text = ShownView()->Parts().progressText->GetGameObject();
            Engine::GameObject* track = ShownView()->Parts().progressTrack->GetGameObject();
            const std::vector<Pixel> drawn = DrawnBy(text);
            const Box trackBox = BoxOf(track);
            // Converts layout units to pixels for this screen size, since the two screens scale
            // the bar differently.
            const float pixelsPerUnit = trackBox.Width() / Engine::RectTransform::Of(track)->GetRect().width;
            const float wide = text->GetComponent<Engine::Text>()->PreferredWidth() * pixelsPerUnit;
            ASSERT_FALSE(drawn.empty()) << "no pixel of the figure differs from what is under it";
            const Box ink = Extent(drawn);
            // Drawn glyphs are a little narrower than the measured text width, so 0.8 leaves room
            // for that but fails when a digit is covered or cut off.
            EXPECT_GE(ink.Width(), 0.8f * wide) << "only part of the figure shows";
            EXPECT_LE(ink.Width(), wide + 2);
            // Off centre by at most one layout unit.
            EXPECT_NEAR(ink.CentreX(), trackBox.CentreX(), pixelsPerUnit);
            EXPECT_GE(ink.x0, trackBox.x0);
            EXPECT_LE(ink.x1, trackBox.x1);
            EXPECT_GE(ink.y0, trackBox.y0);
            EXPECT_LE(ink.y1, trackBox.y1);
        }
    }
}

TEST_F(BarDrawingTest, NothingOfTheShownBarIsDrawnOutsideItsRoundedBorder) {
    struct Case {
        int progress, target;
    };
    for (const ScreenSize& screen : Screens) {
        driver.SetScreen(screen.width, screen.height);
        for (const Case& c : {Case{6, 10}, Case{6, 12}}) {
            SCOPED_TRACE(std::to_string(c.progress) + "/" + std::to_string(c.target) + " on " + screen.Name());
            Show(c.progress, c.target, 40);
            // Without the badge the test would miss the part added at the reward's end of the bar.
            ASSERT_TRUE(ShownView()->Parts().rewardBadge->ActiveInHierarchy());
            // As after the intro: the emblem and the reward with its badge fully shown.
            for (auto* group : ShownView()->GetGameObject()->GetComponentsInChildren<Engine::CanvasGroup>(true)) {
                group->SetAlpha(1);
            }
            const std::vector<Pixel> drawn = DrawnBy(ShownView()->GetGameObject());
            const Box border = BoxOf(ShownView()->Parts().borderImages[0]->GetGameObject());
            // The border is taken as a bar with half-circle ends whose radius is half its height.
            const float radius = border.Height() / 2, middle = (border.y0 + border.y1) / 2;
            int outside = 0;
            for (const Pixel& p : drawn) {
                // Measured from the centre of the pixel.
                const float x = static_cast<float>(p.x) + 0.5f, y = static_cast<float>(p.y) + 0.5f;
                // Finds the nearest point on the centre line between the two round ends. For a
                // border from x 100 to 500 and y 0 to 80 the radius is 40 and the line runs from
                // 140 to 460. The pixel at (110, 10) is then 41.7 away from (140, 40) and lies
                // outside, as more than 41 does; the extra pixel allows for smoothed edges.
                const float nearest = std::clamp(x, border.x0 + radius, border.x1 - radius);
                if (std::hypot(x - nearest, y - middle) > radius + 1) ++outside;
            }
            // Guards the next check, which a bar that draws nothing would pass as well.
            EXPECT_GT(drawn.size(), 1000u);
            EXPECT_EQ(outside, 0) << "pixels of the bar outside the round ends of its border";
        }
    }
}

}  // namespace
