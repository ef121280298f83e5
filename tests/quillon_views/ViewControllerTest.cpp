// View controllers over a viewer: the popup queue, forced openings, reversal, children, and the lifetime of views,
// operators and controllers.

#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "tests/quillon_views/ViewsFixture.h"

namespace ViewsTest {
namespace {

using Engine::GameObject;
using Strings = std::vector<std::string>;

class ViewControllerTest : public ViewsFixture {
protected:
    // Registers the controllers and factories of panels 1 to 4 in one context with a viewer, so
    // every panel a test picks from it shares that viewer and its popup queue. A panel that is
    // never opened leaves nothing in the journal.
    Context& ThreePanels() {
        return MakeViewerContext("Scene", [](Context& c) {
            AddPanel<1>(c);
            AddPanel<2>(c);
            AddPanel<3>(c);
            AddPanel<4>(c);
        });
    }
    // Hands out the journal and empties it, so each check sees only what happened since the
    // previous call. Calling it without using the result discards the entries of a set-up phase.
    static Strings Taken() {
        Strings out = Journal();
        Journal().clear();
        return out;
    }
};

TEST_F(ViewControllerTest, QueuedPopupsOpenOneAtATimeLowestPriorityFirst) {
    Context& scene = ThreePanels();
    auto* p1 = Get<TestController<1>>(scene);
    auto* p2 = Get<TestController<2>>(scene);
    auto* p3 = Get<TestController<3>>(scene);
    auto* p4 = Get<TestController<4>>(scene);

    // The queue is idle: a queued opening starts at once, whatever its priority.
    p1->Open(false, 7);
    // Both durations of a test controller start at 0, so the whole opening, down to "opened",
    // happens inside the Open call and no frame has to run.
    EXPECT_EQ(Taken(), (Strings{"spawn P1", "build P1", "opened P1"}));

    // Requested while P1 shows: spawned and built at once, opened only in their turn.
    p2->Open(false, 5);
    p3->Open(false, 0);
    p4->Open(false, 0);
    // The absence of any "opened" entry is the point here: each view exists and has been built,
    // but its operator is still closed.
    EXPECT_EQ(Taken(), (Strings{"spawn P2", "build P2", "spawn P3", "build P3", "spawn P4", "build P4"}));
    EXPECT_FALSE(p2->isOpen());
    ASSERT_TRUE(p2->viewOperator());
    EXPECT_EQ(p2->viewOperator()->State(), ViewState::Closed);

    // Closing a queued opening that has not started does nothing; it still opens in its turn.
    p2->Close();
    p2->CloseImmediately();
    EXPECT_TRUE(Taken().empty());

    p1->Close();
    // Closing takes no time either, so one Close call runs the closing listeners, gives the view
    // back and then starts the next opening, in that order. P3 and P4 (priority 0) go before P2
    // (priority 5) although P2 asked first, and of the two equal ones the earlier request wins.
    EXPECT_EQ(Taken(), (Strings{"closed P1", "despawn P1", "opened P3"}));
    p3->Close();
    EXPECT_EQ(Taken(), (Strings{"closed P3", "despawn P3", "opened P4"}));
    p4->Close();
    EXPECT_EQ(Taken(), (Strings{"closed P4", "despawn P4", "opened P2"}));
    p2->Close();
    EXPECT_EQ(Taken(), (Strings{"closed P2", "despawn P2"}));

    // The run finished and dropped its followers: the next queued opening starts a new run at once.
    p1->Open(false, 3);
    EXPECT_EQ(Taken(), (Strings{"spawn P1", "build P1", "opened P1"}));
}

TEST_F(ViewControllerTest, ForcedOpeningShowsOnTopAndLeavesTheQueueAlone) {
    Context& scene = ThreePanels();
    auto* shown = Get<TestController<1>>(scene);
    auto* forced = Get<TestController<2>>(scene);
    auto* waiting = Get<TestController<3>>(scene);
    shown->Open(false, 0);
    waiting->Open(false, 0);
    // The queue is busy with P1 and holds P3, yet the forced opening runs to its end within the
    // call.
    forced->Open(true, 0);
    EXPECT_EQ(Taken(), (Strings{"spawn P1", "build P1", "opened P1", "spawn P3", "build P3", "spawn P2", "build P2",
                                "opened P2"}));
    forced->Close();
    // Closing the forced popup must not advance the queue: P1 still shows, so P3 keeps waiting
    // until P1 itself closes.
    EXPECT_EQ(Taken(), (Strings{"closed P2", "despawn P2"}));
    EXPECT_FALSE(waiting->isOpen());
    shown->Close();
    EXPECT_EQ(Taken(), (Strings{"closed P1", "despawn P1", "opened P3"}));
}

TEST_F(ViewControllerTest, OpenWhileClosingReversesFromTheCurrentProgressWithTheSameView) {
    Context& scene = ThreePanels();
    auto* panel = Get<TestController<1>>(scene);
    panel->openingDuration = 1;
    panel->closingDuration = 1;
    panel->Open(true, 0);
    // The step inside Open leaves the progress at 0, and ten steps of 0.1 then bring it to 1.
    Frames(10);  // 1 s in steps of 0.1 s
    ASSERT_EQ(panel->viewOperator()->State(), ViewState::Opened);
    GameObject* firstView = panel->ViewObject();

    panel->Close();
    Frames(3);
    // Three closing steps of 0.1 lead from 1 down to 0.7. The value is compared with a tolerance
    // because it is a sum of float steps.
    const float closingProgress = panel->viewOperator()->Progress();
    EXPECT_NEAR(closingProgress, 0.7f, 1e-4f);
    EXPECT_TRUE(panel->isOpen()) << "still open while closing";
    Taken();

    panel->Open(false, 9);  // neither forced nor queued: the closing turns back
    EXPECT_EQ(panel->viewOperator()->State(), ViewState::Opening);
    EXPECT_TRUE(Taken().empty()) << "no new view, no Build";
    // Traced: the first frame still closes, 0.7 to 0.6, and the second opens, 0.6 to 0.7. That is
    // why the progress after two frames equals the one measured before the reversal.
    Frames(1);  // the reversal takes effect from the next frame: one more closing step
    Frames(1);
    EXPECT_NEAR(panel->viewOperator()->Progress(), 0.7f, 1e-4f);
    // 0.8, 0.9, 1.0: the third step completes the opening.
    Frames(3);
    EXPECT_EQ(panel->viewOperator()->State(), ViewState::Opened);
    // The same object, together with a journal that holds only "opened P1", shows that the
    // reversal neither despawned nor spawned a view.
    EXPECT_EQ(panel->ViewObject(), firstView);
    EXPECT_EQ(Taken(), (Strings{"opened P1"}));
}

TEST_F(ViewControllerTest, IsOpenStaysTrueUntilTheClosingHasCompleted) {
    Context& scene = ThreePanels();
    auto* panel = Get<TestController<1>>(scene);
    panel->closingDuration = 0.5f;
    EXPECT_FALSE(panel->isOpen());
    // Without an earlier Open there is no operator, and Close must not create one.
    panel->Close();  // never opened: nothing
    EXPECT_FALSE(panel->viewOperator());
    panel->Open(true, 0);
    panel->Close();
    // The state is read before each step, at progress 1.0, 0.8, 0.6 and 0.4. With 0.5 s of
    // closing, each frame takes off 0.2.
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_TRUE(panel->isOpen()) << "frame " << frame;
        Frames(1);
    }
    // The fifth step reaches 0. The sixth leaves room for a float sum that ends just above it.
    Frames(2);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(panel->viewOperator()) << "the reset drops the operator";
    EXPECT_EQ(panel->view(), nullptr);
}

TEST_F(ViewControllerTest, ChildClosesAtOnceWhenItsParentCompletesClosing) {
    Context& scene = ThreePanels();
    auto* parent = Get<TestController<1>>(scene);
    auto* child = Get<TestController<2>>(scene);
    parent->closingDuration = 0.3f;
    child->closingDuration = 5;  // a child's own closing time does not matter: it closes immediately

    // A child of a parent that is not open: logged, nothing spawned, the operator stays closed.
    Engine::LogCapture log;
    // The refused call still leaves an operator behind, in the closed state. That it spawned
    // nothing is proved further down, where the first journal check starts with "spawn P1".
    child->Open(parent, Engine::RectTransform::Of(GameObject::Find("Scene")));
    EXPECT_TRUE(log.Contains("Parent view controller is not open. Cannot open child view."));
    ASSERT_TRUE(child->viewOperator());
    EXPECT_EQ(child->viewOperator()->State(), ViewState::Closed);

    parent->Open(true, 0);
    // The child names its parent controller and the rectangle to be placed under. It takes neither
    // a priority nor a forced flag, and it opens at once although the parent is showing.
    child->Open(parent, Engine::RectTransform::Of(parent->ViewObject()));
    EXPECT_EQ(Taken(), (Strings{"spawn P1", "build P1", "opened P1", "spawn P2", "build P2", "opened P2"}));
    EXPECT_EQ(child->ViewObject()->Parent(), parent->ViewObject());
    EXPECT_EQ(child->GetParentViewController(), parent);

    parent->Close();
    // Two of the three steps that 0.3 s of closing needs: the parent is still on its way, so the
    // child must not have been touched.
    Frames(2);
    EXPECT_TRUE(child->isOpen());
    Frames(2);
    // The order matters: the parent's own closing listeners run first, then the child closes and
    // gives back its view, and only then is the parent's view despawned. The child's view sits
    // below the parent's, so it has to go before it. None of the child's 5 s is waited for.
    EXPECT_EQ(Taken(), (Strings{"closed P1", "closed P2", "despawn P2", "despawn P1"}));
    EXPECT_FALSE(child->isOpen());
    EXPECT_EQ(child->GetParentViewController(), nullptr);

    // The unhooked child no longer follows a later opening of the parent.
    parent->Open(true, 0);
    parent->CloseImmediately();
    // There is no entry of P2, neither on the opening nor on the closing.
    EXPECT_EQ(Taken(), (Strings{"spawn P1", "build P1", "opened P1", "closed P1", "despawn P1"}));
}

TEST_F(ViewControllerTest, SafeAreaRectangleHoldsTheViewAndGoesWithTheReset) {
    // On the fixture's screen of 1080 x 2000 this leaves 100 pixels free at the bottom and 2000 -
    // 100 - 1800 = 100 at the top, each 100 / 2000 = 0.05 of the height. The flag and the area
    // have to be set before Open, which creates the rectangle.
    TestDevice::SafeArea() = {0, 100, 1080, 1800};
    Context& scene = ThreePanels();
    auto* panel = Get<TestController<1>>(scene);
    panel->safeArea = true;
    panel->Open(true, 0);
    Engine::RectTransform* rect = panel->GetSafeAreaRect();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetGameObject()->Name(), "SafeAreaAdjuster");
    EXPECT_EQ(panel->ViewObject()->Parent(), rect->GetGameObject());
    // No frame has run since the opening, so the canvases are updated by hand before the height is
    // read.
    Engine::Canvas::ForceUpdateCanvases();
    const float height = Engine::RectTransform::Of(rect->GetGameObject()->Parent())->Size().y;
    EXPECT_NEAR(panel->bottomSafeAreaHeight(), 0.05f * height, 1e-3f);
    EXPECT_NEAR(panel->topSafeAreaHeight(), 0.05f * height, 1e-3f);
    // The raw pointer must not be used after the closing. The weak handle can still be asked
    // whether the object exists.
    const Engine::WeakHandle<Engine::RectTransform> handle(rect);
    panel->CloseImmediately();
    Frames(1);
    EXPECT_FALSE(handle) << "the safe-area rectangle is destroyed with the reset";
    EXPECT_EQ(panel->GetSafeAreaRect(), nullptr);
}

TEST_F(ViewControllerTest, SecondOpenOfAWaitingPopupReplacesItsViewInTheQueue) {
    Context& scene = ThreePanels();
    auto* shown = Get<TestController<1>>(scene);
    auto* waiting = Get<TestController<2>>(scene);
    shown->Open(false, 0);
    waiting->Open(false, 0);
    waiting->Open(false, 0);
    // The second Open gives back the waiting view before it spawns and builds another, so the
    // controller never holds two.
    EXPECT_EQ(Taken(), (Strings{"spawn P1", "build P1", "opened P1", "spawn P2", "build P2", "despawn P2", "spawn P2",
                                "build P2"}));
    shown->Close();
    EXPECT_EQ(Taken(), (Strings{"closed P1", "despawn P1", "opened P2"}));
    waiting->Close();
    // No second "opened P2" follows: the replaced request left no entry of its own in the queue.
    EXPECT_EQ(Taken(), (Strings{"closed P2", "despawn P2"}));
}

// ---- Lifetime ----

TEST_F(ViewControllerTest, ViewDestroyedWhileAnimatingEndsItsOperatorAndTheQueueMovesOn) {
    Context& scene = ThreePanels();
    auto* shown = Get<TestController<1>>(scene);
    auto* next = Get<TestController<2>>(scene);
    shown->openingDuration = 1;
    shown->Open(false, 0);
    next->Open(false, 0);
    Frames(3);
    // Held weakly, because a shared pointer in the test would itself keep the operator alive and
    // spoil the check below.
    const std::weak_ptr<ViewOperator> opening = shown->viewOperator();
    Taken();

    Engine::Object::Destroy(shown->ViewObject());
    // Destroy is given a frame to take effect before anything is checked, and that frame also lets
    // the queue move on.
    Frames(1);
    EXPECT_TRUE(opening.expired()) << "the operator ended with its view";
    EXPECT_FALSE(shown->isOpen());
    EXPECT_EQ(shown->view(), nullptr);
    EXPECT_EQ(Taken(), (Strings{"opened P2"})) << "no listener of the dead view ran; the queue moved on";
    // Two seconds, twice the opening time: an "opened P1" from a routine that had survived would
    // turn up in the last journal check.
    Frames(20);

    // A later opening builds a new view.
    next->CloseImmediately();
    // Build copies the duration into the new operator, so it has to be changed before Open.
    shown->openingDuration = 0;
    shown->Open(true, 0);
    EXPECT_EQ(Taken(), (Strings{"closed P2", "despawn P2", "spawn P1", "build P1", "opened P1"}));
}

TEST_F(ViewControllerTest, WaitingPopupWhoseViewIsDestroyedIsSkippedByTheQueue) {
    Context& scene = ThreePanels();
    auto* shown = Get<TestController<1>>(scene);
    auto* gone = Get<TestController<2>>(scene);
    auto* next = Get<TestController<3>>(scene);
    shown->Open(false, 0);
    gone->Open(false, 0);
    // Priority 1 places P3 behind the popup that is about to lose its view, so the queue has to
    // pass over that entry to reach P3.
    next->Open(false, 1);
    Engine::Object::DestroyImmediate(gone->ViewObject());
    EXPECT_FALSE(gone->viewOperator()) << "the controller forgot the opening with its view";
    Taken();
    shown->Close();
    EXPECT_EQ(Taken(), (Strings{"closed P1", "despawn P1", "opened P3"}));
}

TEST_F(ViewControllerTest, ControllerDismissedWithItsViewOpenTakesViewAndRoutineAlong) {
    Context& scene = MakeViewerContext("Scene", [](Context& c) { AddPanel<1>(c); });
    // The feature context has no viewer of its own and lies below the scene, so its panel opens on
    // the scene's viewer and shares the queue with P1.
    Context& feature = MakeContext("Feature", [](Context& c) { AddPanel<2>(c); }, &scene);
    auto* queued = Get<TestController<1>>(scene);
    auto* featurePanel = Get<TestController<2>>(feature);
    featurePanel->openingDuration = 2;
    featurePanel->Open(false, 0);
    queued->Open(false, 0);
    Frames(3);
    const Engine::WeakHandle<GameObject> view(featurePanel->ViewObject());
    const std::weak_ptr<ViewOperator> opening = featurePanel->viewOperator();
    ASSERT_TRUE(view);
    Taken();

    // The feature's context ends while its popup animates: the view goes at once, the routine with the operator,
    // and the queue of the scene's viewer moves on to the next popup.
    Engine::Object::DestroyImmediate(GameObject::Find("Feature"));
    EXPECT_FALSE(view);
    EXPECT_TRUE(opening.expired());
    // Neither "closed P2" nor "despawn P2" appears: the dismissed controller's listeners are not
    // run.
    EXPECT_EQ(Taken(), (Strings{"opened P1"}));
    Frames(30);  // nothing of the feature is called again (the sanitizers watch)
    queued->Close();
    EXPECT_EQ(Taken(), (Strings{"closed P1", "despawn P1"}));
}

// Three states are caught at once: a parent in the middle of closing, a child open below it and a
// popup waiting in the queue.
TEST_F(ViewControllerTest, SceneEndingWithViewsOpenAndAnimatingLeavesNoCallBehind) {
    Context& scene = ThreePanels();
    auto* parent = Get<TestController<1>>(scene);
    auto* child = Get<TestController<2>>(scene);
    auto* waiting = Get<TestController<3>>(scene);
    parent->closingDuration = 1;
    parent->Open(false, 0);
    child->Open(parent, Engine::RectTransform::Of(parent->ViewObject()));
    waiting->Open(false, 0);
    parent->Close();
    // Two steps of 0.1 s out of 1 s: the closing stands at about 0.8 when the scene is destroyed.
    Frames(2);
    Engine::Object::Destroy(GameObject::Find("Scene"));
    Frames(20);
    // The panel template gives every view object this same name, so a single search covers all
    // three views.
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
}

}  // namespace
}  // namespace ViewsTest
