// The select transition's own context on the manual clock: the layer is open (idle, transparent, letting input pass)
// as soon as the context is built, its durations come from the context, a forward zoom runs to its end, and tearing
// the context down in the middle of a zoom reaches no callback.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/Views/Viewer.h"
#include "_Game/AnimationConstants/MetaPopupAnimationConstants.h"
#include "_Game/MetaWidgets/SelectTransition.h"
#include "tests/game_metawidgets/MetaWidgetsFixture.h"
#include "tests/quillon_container/ContainerFixture.h"

namespace MetaWidgetsTest {
namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Lexaline::Meta::Popup::SelectTransitionView;
using Lexaline::Meta::Popup::SelectTransitionViewController;
using Lexaline::Meta::Popup::SelectTransitionViewTemplate;
namespace Installers = Lexaline::Meta::Popup::Installers;

class SelectTransitionContextTest : public MetaWidgetsFixture {
protected:
    // Builds a complete context without running a frame. The viewer settings and the installer go
    // in before Register, and Initialize comes last, so a caller gets a context whose layer should
    // already be open.
    SL::Context& MakeContext() {
        Engine::GameObject* object = Engine::GameObject::Create("SelectTransitionContext");
        Kovrin::Quillon::View::ViewerProperties properties;
        properties.renderSpace = Kovrin::Quillon::View::RenderSpace::Overlay;
        object->AddComponent<Kovrin::Quillon::View::ViewerSettings>()->properties = properties;
        auto* context = object->AddComponent<SL::Context>();
        context->SetHasViewer(true);
        context->AssetInstallers().push_back(std::make_shared<ContainerTest::FunctionInstaller>([this](SL::Context& c) {
            // Hands over the fixture's own constants by address. Durations that a test sets before
            // it calls MakeContext are the ones the zoom then uses, and anim has to outlive the
            // context.
            c.Register<Lexaline::AnimationConstants::MetaPopupAnimationConstants>().FromInstance(&anim).ToSelf();
            Installers::SelectTransitionComponentInstaller{SelectTransitionViewTemplate()}.Install(c);
            Installers::SelectTransitionInstaller{}.Install(c);
        }));
        context->Register(nullptr);
        context->Initialize();
        return *context;
    }

    // Opens nothing itself: it only fetches the view that the controller already holds. The result
    // is null if there is no controller or no open view, so callers assert on it first.
    SelectTransitionView* OpenLayer(SL::Context& context) {
        auto* controller = context.Resolve<SelectTransitionViewController>(nullptr, std::nullopt, true);
        return controller ? controller->TransitionView() : nullptr;
    }

    // A 100 x 400 card in the middle of the screen: s = 2, widened to 200, with an active frame.
    Engine::RectTransform* SourceCard() {
        // The centre is (150 + 50, 200 + 200) = (200, 400). The scale is 800 / 400 = 2, and the
        // width has to become 400 / 2 = 200 to fill the screen once doubled.
        Engine::RectTransform* card = Place("BackgroundContainer", {150, 200}, {100, 400});
        // Without this active frame there would be no flare, and the zoom would end 0.6 s earlier
        // than the timing test expects.
        Place("FrameImage", {0, 0}, {100, 400}, card);
        return card;
    }

    Lexaline::AnimationConstants::MetaPopupAnimationConstants anim;
    int completed = 0;
};

TEST_F(SelectTransitionContextTest, TheLayerIsOpenIdleAndUnobtrusiveOnceTheContextIsBuilt) {
    SL::Context& context = MakeContext();
    auto* controller = context.Resolve<SelectTransitionViewController>(nullptr, std::nullopt, true);
    ASSERT_NE(controller, nullptr) << "created with its context, not on first use";
    EXPECT_FALSE(controller->hasSafeArea());
    EXPECT_FALSE(controller->hasFade());
    EXPECT_FALSE(controller->affectedByBanner());
    SelectTransitionView* view = controller->TransitionView();
    ASSERT_NE(view, nullptr) << "opened forced at initialisation";
    ASSERT_NE(view->CardContainer(), nullptr);
    ASSERT_NE(view->Group(), nullptr);
    // An idle layer must satisfy all three: container hidden, alpha 0 and raycasts let through.
    // Otherwise it would cover the screen or swallow its input while nothing plays.
    EXPECT_FALSE(view->CardContainer()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(view->Group()->Alpha(), 0);
    EXPECT_FALSE(view->Group()->BlocksRaycasts());
    Frames(8);
    EXPECT_EQ(controller->TransitionView(), view) << "nothing closes the layer";
    EXPECT_TRUE(view->GetGameObject()->ActiveInHierarchy());
}

TEST_F(SelectTransitionContextTest, AForwardZoomUsesTheContextsDurations) {
    // Both values differ from the defaults, so the timeline below only fits if the view really
    // reads the context's constants.
    anim.SetSelectScaleDuration(0.5f);
    anim.SetSelectHoldDuration(0.25f);
    SL::Context& context = MakeContext();
    SelectTransitionView* view = OpenLayer(context);
    ASSERT_NE(view, nullptr);
    view->PlayTransition(SourceCard(), nullptr, [this] { ++completed; });
    EXPECT_TRUE(view->Group()->BlocksRaycasts());
    EXPECT_FLOAT_EQ(view->LastPlan().FlareDuration, 1.2f * 0.5f);
    // Zoom 0.5 + flare 0.6 + hold 0.25 = 1.35 s, then the fade of 0.2 s.
    Seconds(1.3);
    EXPECT_TRUE(view->IsZooming());
    Seconds(0.1);
    EXPECT_FALSE(view->IsZooming());
    EXPECT_TRUE(view->IsFadingOut());
    Seconds(0.3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(view->Group()->Alpha(), 0);
    EXPECT_FALSE(view->Group()->BlocksRaycasts());
}

TEST_F(SelectTransitionContextTest, DestroyingTheContextDuringAZoomReachesNoCallback) {
    SL::Context& context = MakeContext();
    SelectTransitionView* view = OpenLayer(context);
    ASSERT_NE(view, nullptr);
    view->PlayTransition(SourceCard(), nullptr, [this] { ++completed; });
    Seconds(0.3);
    // Destroys at once, so the search on the next line needs no frame in between.
    Engine::Object::DestroyImmediate(context.GetGameObject());
    EXPECT_EQ(Engine::GameObject::Find("SelectTransitionView"), nullptr) << "the layer goes with its context";
    // Longer than a whole transition with default durations, so a tween that survived would have
    // reached its callback by now. The counter lives in the fixture, so such a call would be
    // counted.
    Seconds(3);
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace MetaWidgetsTest
