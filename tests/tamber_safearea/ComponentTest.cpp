// The safe-area component and the header strip on the engine.
#include <gtest/gtest.h>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Tamber/BottomArea/BottomArea.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/SafeArea/DuzSafeAreaAdjuster.h"
#include "Tamber/SafeArea/HeaderArea.h"
#include "Tamber/Settings/UIElements.h"
#include "tests/support/TestDriver.h"

namespace {

using namespace Kovrin::Tamber::Tools;
using Kovrin::Tamber::Core::StaticState;

// Runs the component on a real canvas and steps the test player, so the start of components and
// the event from the bottom area are covered along with the arithmetic.
class SafeAreaComponentTest : public ::testing::Test {
protected:
    // The static state is reset on both sides so that no test sees another's strips or listeners.
    // The driver is a member, so it already exists when this body runs and still exists when the
    // destructor body does.
    SafeAreaComponentTest() { StaticState::ResetAllForTesting(); }
    ~SafeAreaComponentTest() override { StaticState::ResetAllForTesting(); }

    // A panel filling an overlay canvas, with the component.
    DuzSafeAreaAdjuster* Panel(bool autoScale) {
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        Engine::RectTransform::Ensure(canvas);
        canvas->AddComponent<Engine::Canvas>();
        Engine::RectTransform* panel = Engine::RectTransform::Create("Panel", canvas);
        // Anchors from 0 to 1 with a zero size delta make the panel exactly as large as its
        // parent, so later differences come from the component.
        panel->SetAnchors({0, 0}, {1, 1});
        panel->SetSizeDelta({0, 0});
        auto* adjuster = panel->GetGameObject()->AddComponent<DuzSafeAreaAdjuster>();
        // Set before the first Step of the driver, since that is when the component fits the
        // panel.
        adjuster->isAutoScale = autoScale;
        return adjuster;
    }

    Engine::Testing::TestDriver driver;
};

TEST_F(SafeAreaComponentTest, StartsFittedToTheSafeAreaAndReappliesWithoutGrowing) {
    Engine::Screen::SetSafeArea({0, 96, 1080, 1728});  // 90 % of the 1920 pixels
    DuzSafeAreaAdjuster* adjuster = Panel(true);
    driver.Step();
    Engine::RectTransform* rect = adjuster->PanelRectTrans();
    // The area runs from pixel 96 to 96 + 1728 = 1824, and the anchors are these edges divided by
    // 1920.
    EXPECT_FLOAT_EQ(rect->AnchorMin().y, 96.0f / 1920);
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, 1824.0f / 1920);
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 0.9f);
    EXPECT_FLOAT_EQ(adjuster->GetHeightRate(), 0.9f);
    const Engine::Vector2 once = rect->SizeDelta();
    // Each call has to start from the original size. If it built on the enlarged one, the size
    // delta would grow over these ten rounds.
    for (int i = 0; i < 10; ++i) adjuster->ReapplyBannerArea(false);
    Kovrin::Tamber::Monetization::BottomArea::TriggerVisibilityChanged();
    EXPECT_EQ(rect->SizeDelta(), once);
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 0.9f);

    adjuster->isScaleForIphone = true;
    adjuster->Apply(0, 0);
    // The bottom anchor was 96 / 1920 = 0.05 before the flag; with it the panel reaches the lower
    // screen edge.
    EXPECT_EQ(rect->AnchorMin().y, 0);
}

TEST_F(SafeAreaComponentTest, HeaderItemsGoUnderTheStripThatStartedLast) {
    const Engine::TemplatePtr item = Engine::MakeTemplate(
        "Item", [](Engine::GameObject* parent) { return Engine::RectTransform::Create("Item", parent)->GetGameObject(); });
    EXPECT_EQ(HeaderArea::AddItem(item), nullptr);  // no strip yet
    Kovrin::Tamber::Core::UIElements::RegisterBuiltInTemplates();
    // Templates have to be registered before the strip is requested, as it is built from them.
    HeaderArea::RegisterBuiltInTemplate();
    Engine::GameObject* strip = Kovrin::Tamber::Core::UIElements::HeaderArea();
    // The strip takes items once it has started, which needs this frame.
    driver.Step();
    Engine::GameObject* made = HeaderArea::AddItem(item);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Parent()->Parent(), strip);
    EXPECT_EQ(made->Parent()->Name(), "Items");
}

}  // namespace
