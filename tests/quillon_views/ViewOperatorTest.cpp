// The operator alone: whole phases in one call, the animation routine step by step, reversal, listener failures and
// the end of the operator with its view or its owner.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Quillon/Views/ViewOperator.h"
#include "tests/quillon_views/ViewsFixture.h"

namespace ViewsTest {
namespace {

using Engine::GameObject;
using Strings = std::vector<std::string>;

// An operator whose every list writes to a log, on a viewer of a context of the fixture.
class ViewOperatorTest : public ViewsFixture {
protected:
    // The operator needs a viewer to run its phases on, so the context holds a viewer but no
    // panels. The empty function means that no installer is added.
    ViewOperatorTest() {
        Context& context = MakeViewerContext("Scene", {});
        viewer = Get<Viewer>(context);
    }

    // The test holds the returned pointer itself, so resetting it shows whether anything else
    // keeps the operator alive.
    std::shared_ptr<ViewOperator> Recorded() {
        auto op = ViewOperator::Create();
        Record(*op);
        return op;
    }
    // The listeners capture the fixture and write to its log, so an operator recorded here must
    // not call them after the fixture is gone. The tests keep their operators in local variables,
    // which end first.
    void Record(ViewOperator& op) {
        op.OnStartedOpening.AddLambda([this] { log.push_back("started opening"); });
        op.OnCompletedOpening.AddLambda([this] { log.push_back("completed opening"); });
        op.OnStartedClosing.AddLambda([this] { log.push_back("started closing"); });
        op.OnCompletedClosing.AddLambda([this] { log.push_back("completed closing"); });
        op.WhileOpening.AddLambda([this](float p) { log.push_back("opening " + Format(p)); });
        op.WhileClosing.AddLambda([this](float p) { log.push_back("closing " + Format(p)); });
        // The reset actions are a plain list of callbacks rather than an event, and they are
        // emptied once they have run. An operator opened again after a closing would therefore log
        // no second "reset".
        op.ResetViewAction.push_back(Engine::Callback<void()>::Lambda([this] { log.push_back("reset"); }));
    }
    // Two decimals hide the rounding of summed float steps, so progress values can be compared as
    // text, such as "opening 0.25".
    static std::string Format(float p) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", p);
        return text;
    }
    // Moves the entries out and leaves an empty log, so every check starts from the previous one.
    Strings Taken() { return std::exchange(log, {}); }

    Strings log;
    Viewer* viewer = nullptr;
};

TEST_F(ViewOperatorTest, ZeroDurationRunsAWholePhaseInOneCall) {
    struct Case {
        const char* name;
        std::function<void(ViewOperator&, Viewer&)> act;
        Strings expected;
        ViewState state;
    };
    // No case sets a duration, so each phase reports its end value once, 1.00 or 0.00, between its
    // started and completed entries. A call that asks for the state already reached adds nothing.
    const Case cases[] = {
        {"Open", [](ViewOperator& op, Viewer& v) { op.Open(v); },
         {"started opening", "opening 1.00", "completed opening"}, ViewState::Opened},
        {"OpenImmediately", [](ViewOperator& op, Viewer& v) { op.OpenImmediately(v); },
         {"started opening", "opening 1.00", "completed opening"}, ViewState::Opened},
        {"Open then Close", [](ViewOperator& op, Viewer& v) { op.Open(v), op.Close(v); },
         {"started opening", "opening 1.00", "completed opening", "started closing", "closing 0.00",
          "completed closing", "reset"},
         ViewState::Closed},
        {"Open then CloseImmediately", [](ViewOperator& op, Viewer& v) { op.Open(v), op.CloseImmediately(v); },
         {"started opening", "opening 1.00", "completed opening", "started closing", "closing 0.00",
          "completed closing", "reset"},
         ViewState::Closed},
        {"Close when closed: nothing", [](ViewOperator& op, Viewer& v) { op.Close(v), op.CloseImmediately(v); }, {},
         ViewState::Closed},
        {"Open twice: once", [](ViewOperator& op, Viewer& v) { op.Open(v), op.Open(v), op.OpenImmediately(v); },
         {"started opening", "opening 1.00", "completed opening"}, ViewState::Opened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new operator for each case, while the viewer is shared: a finished phase must leave
        // nothing on the viewer that disturbs the next case.
        auto op = Recorded();
        c.act(*op, *viewer);
        EXPECT_EQ(Taken(), c.expected);
        EXPECT_EQ(op->State(), c.state);
        EXPECT_FALSE(op->IsAnimating());
    }
}

TEST_F(ViewOperatorTest, StateIsSetBeforeTheStartedListenersAndResetActionsRunOnce) {
    auto op = ViewOperator::Create();
    // Starts with a value the listener must not see, so a listener that never ran would fail the
    // check too.
    ViewState seen = ViewState::Closed;
    op->OnStartedOpening.AddLambda([&] { seen = op->State(); });
    int resets = 0;
    op->ResetViewAction.push_back(Engine::Callback<void()>::Lambda([&] { ++resets; }));
    op->Open(*viewer);
    EXPECT_EQ(seen, ViewState::Opening);
    op->CloseImmediately(*viewer);
    // Completes the closing a second time by hand. The count stays at 1 because the list was
    // already emptied.
    op->CompleteClosing();
    EXPECT_EQ(resets, 1) << "the reset actions are emptied after they ran";
}

TEST_F(ViewOperatorTest, AnimationStepsLinearlyAndReversesFromWhereItStands) {
    auto op = Recorded();
    // With frames of 0.1 s, 0.4 s makes steps of 0.25, which print exactly with two decimals.
    op->OpeningDuration = 0.4f;
    op->ClosingDuration = 0.4f;
    op->Open(*viewer);
    // The first step (inside Open) leaves the progress alone.
    EXPECT_EQ(Taken(), (Strings{"started opening", "opening 0.00"}));
    EXPECT_TRUE(op->IsAnimating());
    Frames(2);
    EXPECT_EQ(Taken(), (Strings{"opening 0.25", "opening 0.50"}));
    op->Close(*viewer);
    // Unlike the first Open, a reversal takes no step inside the call: the routine is already
    // running and only its direction changes.
    EXPECT_EQ(Taken(), (Strings{"started closing"}));
    // The progress goes from 0.50 up to 0.75 but is reported as closing, because the state has
    // already changed. The next two frames then lead down to 0.25.
    Frames(1);  // the step after an opening step still moves up once
    Frames(2);
    EXPECT_EQ(Taken(), (Strings{"closing 0.75", "closing 0.50", "closing 0.25"}));
    op->Open(*viewer);
    // The mirror image: one more step down, from 0.25 to 0.00. Reaching 0 here does not complete a
    // closing, since the state is already Opening, and the next three frames climb to 0.75.
    Frames(1);
    Frames(3);
    EXPECT_EQ(Taken(), (Strings{"started opening", "opening 0.00", "opening 0.25", "opening 0.50", "opening 0.75"}));
    Frames(1);
    EXPECT_EQ(Taken(), (Strings{"opening 1.00", "completed opening"}));
    EXPECT_FALSE(op->IsAnimating());
}

TEST_F(ViewOperatorTest, ZeroDurationDuringAnAnimationStopsTheRoutine) {
    auto op = Recorded();
    op->OpeningDuration = 1;
    op->Open(*viewer);
    Frames(2);
    Taken();
    // The progress stands at 0.2 and jumps to 0 within the call. The routine has to stop as well,
    // or the frames that follow would go on reporting progress.
    op->CloseImmediately(*viewer);
    EXPECT_EQ(Taken(), (Strings{"started closing", "closing 0.00", "completed closing", "reset"}));
    EXPECT_FALSE(op->IsAnimating());
    Frames(5);
    EXPECT_TRUE(Taken().empty());
}

TEST_F(ViewOperatorTest, FailingListenerIsReportedAndTheOthersStillRun) {
    auto op = ViewOperator::Create();
    // The second argument is the name under which the failure is logged. The throwing listener is
    // added first, so the one behind it runs only if the exception is caught for each listener.
    op->OnCompletedOpening.AddLambda([] { throw std::runtime_error("broken listener"); }, "OnBroken");
    op->OnCompletedOpening.AddLambda([this] { log.push_back("second"); });
    Engine::LogCapture capture;
    op->Open(*viewer);
    EXPECT_TRUE(capture.Contains("OnBroken static method is broken."));
    EXPECT_EQ(Taken(), (Strings{"second"}));
    // The exception does not reach the caller of Open, and the phase still ends in its final
    // state.
    EXPECT_EQ(op->State(), ViewState::Opened);
}

TEST_F(ViewOperatorTest, DroppedOperatorEndsItsRoutine) {
    auto op = Recorded();
    op->OpeningDuration = 1;
    op->Open(*viewer);
    const std::weak_ptr<ViewOperator> weak = op;
    // This was the last owner although an animation is under way, so the running routine must not
    // hold a shared pointer to its operator.
    op.reset();
    EXPECT_TRUE(weak.expired());
    // Two seconds, longer than the opening would have taken. The log keeps only what Open wrote.
    Frames(20);
    EXPECT_EQ(Taken(), (Strings{"started opening", "opening 0.00"}));
}

TEST_F(ViewOperatorTest, DestroyedViewEndsTheOperatorWithoutCallingItsLists) {
    auto op = Recorded();
    GameObject* view = GameObject::Create("View");
    // Ties the operator to the view object, so that the end of the object ends the operator's
    // phase.
    op->BindView(view);
    op->OpeningDuration = 1;
    op->Open(*viewer);
    Frames(2);
    Taken();
    Engine::Object::DestroyImmediate(view);
    // Only the reset actions run. No closing is reported, since there is no view left to close.
    EXPECT_EQ(Taken(), (Strings{"reset"}));
    EXPECT_EQ(op->State(), ViewState::Closed);
    EXPECT_FALSE(op->IsAnimating());
    Frames(10);
    EXPECT_TRUE(Taken().empty());
}

TEST_F(ViewOperatorTest, HostGoneCompletesThePhaseAtOnce) {
    auto op = Recorded();
    op->OpeningDuration = 1;
    op->ClosingDuration = 1;
    op->Open(*viewer);
    // From here on the fixture's viewer pointer refers to a destroyed object, so the second half
    // takes a viewer from another context.
    Engine::Object::DestroyImmediate(viewer->GetGameObject());
    Frames(3);
    EXPECT_FALSE(op->IsAnimating()) << "the routine ended with its host";
    Taken();
    Context& other = MakeViewerContext("Other", {});
    Viewer* inactive = Get<Viewer>(other);
    inactive->GetGameObject()->SetActive(false);
    op->Close(*inactive);
    // ClosingDuration is 1, yet everything happens inside Close: a host that is not active gets no
    // routine, and the phase jumps to its end instead of hanging.
    EXPECT_EQ(Taken(), (Strings{"started closing", "closing 0.00", "completed closing", "reset"}));
}

}  // namespace
}  // namespace ViewsTest
