// The framework's button driven by the scripted pointer through the event system: which clicks press, the veto
// predicate, the pointer and selection lists, submits and the visual-state notices.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Engine/EventSystem/EventData.h"
#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/EventSystem/PointerScript.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Ui/Canvas.h"
#include "Quillon/Views/Button.h"
#include "tests/quillon_views/ViewsFixture.h"

namespace ViewsTest {
namespace {

using Engine::PointerScript;
using Strings = std::vector<std::string>;

// Lets the test run a visual transition itself.
class ProbeButton : public Button {
public:
    using Button::DoStateTransition;
};

// Without a default case, a compiler that checks enum switches can point out a state missing here.
// A value outside the list gives "?".
const char* StateName(Button::State state) {
    switch (state) {
        case Button::State::Normal: return "Normal";
        case Button::State::Highlighted: return "Highlighted";
        case Button::State::Pressed: return "Pressed";
        case Button::State::Selected: return "Selected";
        case Button::State::Disabled: return "Disabled";
    }
    return "?";
}

// A 200 x 200 button at (100, 100) on an overlay canvas of scale 1; every list of it writes to `log`.
class ButtonTest : public ViewsFixture {
protected:
    ButtonTest() {
        Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
        // Pointer events find the button through this raycaster, which needs a graphic to hit; the
        // Image added below is that graphic.
        canvasObject->AddComponent<Engine::GraphicRaycaster>();
        Engine::Canvas::ForceUpdateCanvases();
        Engine::RectTransform* rect = Engine::RectTransform::Create("Button", Engine::RectTransform::Of(canvasObject));
        // Anchors and pivot sit at the lower left, so the position is that corner and the button
        // covers 100 to 300 on both axes. The tests press at (150, 150), inside, and move to (900,
        // 900), well outside.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({200, 200});
        rect->SetAnchoredPosition({100, 100});
        rect->GetGameObject()->AddComponent<Engine::Image>();
        button = rect->GetGameObject()->AddComponent<ProbeButton>();
        // The name is kept as a bare pointer, which is fine for the string literals passed below.
        auto add = [this](ViewEvent<>& list, const char* name) {
            list.AddLambda([this, name] { log.push_back(name); });
        };
        add(button->ButtonClickEvent, "click");
        add(button->PointerDownEvent, "down");
        add(button->PointerUpEvent, "up");
        add(button->PointerEnterEvent, "enter");
        add(button->PointerExitEvent, "exit");
        add(button->SelectEvent, "select");
        add(button->DeselectEvent, "deselect");
        button->ButtonStateChangedEvent.AddLambda(
            [this](Button::State state) { log.push_back(std::string("state ") + StateName(state)); });
        // Runs before any test body, so the log shows what a test does and not how the button was
        // set up.
        Frames(1);  // the button starts
    }
    // The player shuts down after this fixture's members are gone: nothing of them may be called then.
    ~ButtonTest() override {
        button->ResetAllListeners();
        // The predicate can capture a local variable of a test, which is gone by now, so it is
        // dropped along with the listeners.
        button->SetInteractableChecker({});
    }
    // Runs an engine frame for each step of the script, so the event system gets to handle one
    // step before the next is made.
    void Play(PointerScript& script) {
        script.Run([this] { driver.Step(); });
    }
    // Hands over the log and leaves it empty, so each check sees only what happened since the last
    // one. Calling it without using the result discards earlier entries.
    Strings Taken() { return std::exchange(log, {}); }

    Strings log;
    // Belongs to its game object; the fixture only points at it.
    ProbeButton* button = nullptr;
};

TEST_F(ButtonTest, OnlyThePrimaryPointerButtonPresses) {
    EXPECT_TRUE(Taken().empty()) << "the state the button starts in is taken without a notice";
    // The 1 selects the secondary button; the later Press without it uses the primary one.
    Play(PointerScript().Press({150, 150}, 1).Release());
    const Strings secondary = Taken();
    EXPECT_EQ(std::count(secondary.begin(), secondary.end(), "click"), 0);
    EXPECT_EQ(std::count(secondary.begin(), secondary.end(), "down"), 1) << "the pointer lists still hear it";

    Play(PointerScript().Press({150, 150}).Release());
    const Strings primary = Taken();
    EXPECT_EQ(std::count(primary.begin(), primary.end(), "click"), 1);
    // Gives the index of the first match, or the list's size if there is none, so a missing "down"
    // or "up" fails its comparison too.
    const auto at = [&](const char* name) { return std::find(primary.begin(), primary.end(), name) - primary.begin(); };
    EXPECT_LT(at("down"), at("up"));
    EXPECT_LT(at("up"), at("click"));
}

TEST_F(ButtonTest, VetoedButtonNeitherClicksNorReportsItselfInteractable) {
    bool allowed = false;
    // Captures the variable by reference, so changing allowed later switches the answer without
    // setting a new predicate.
    button->SetInteractableChecker(Engine::Callback<bool()>::Lambda([&allowed] { return allowed; }));
    ASSERT_TRUE(button->Interactable()) << "its own flag stays set";
    // The capitalized getter reads the button's own flag; this one also asks the predicate.
    EXPECT_FALSE(button->interactable());
    Frames(1);
    EXPECT_EQ(Taken(), (Strings{"state Disabled"}));
    // All three routes to a click are tried: pointer, direct call and submit. Only clicks are
    // counted, since the pointer lists may still write their own entries.
    Play(PointerScript().Press({150, 150}).Release());
    button->Press();
    Engine::BaseEventData submit;
    button->OnSubmit(submit);
    Strings vetoed = Taken();
    EXPECT_EQ(std::count(vetoed.begin(), vetoed.end(), "click"), 0);

    allowed = true;
    EXPECT_TRUE(button->interactable());
    button->Press();
    // No frame has passed since the veto was lifted, so the click stands alone, without a notice
    // of a new visual state.
    EXPECT_EQ(Taken(), (Strings{"click"}));
    // No predicate: the own flag decides alone.
    button->SetInteractableChecker({});
    button->SetInteractable(false);
    EXPECT_FALSE(button->interactable());
}

TEST_F(ButtonTest, SameVisualStateTwiceNotifiesOnce) {
    button->DoStateTransition(Engine::SelectionState::Pressed, false);
    // Differs from the call before only in the second argument, which must not make the same state
    // count as new.
    button->DoStateTransition(Engine::SelectionState::Pressed, true);
    button->DoStateTransition(Engine::SelectionState::Normal, false);
    EXPECT_EQ(Taken(), (Strings{"state Pressed", "state Normal"}));
    EXPECT_EQ(button->CurrentState(), Button::State::Normal);
}

TEST_F(ButtonTest, SubmitPressesAndShowsPressedForTheFadeDuration) {
    Engine::ColorBlock colors = button->Colors();
    colors.fadeDuration = 0.25f;
    button->SetColors(colors);
    Engine::BaseEventData submit;
    button->OnSubmit(submit);
    EXPECT_EQ(Taken(), (Strings{"click", "state Pressed"}));
    // Two frames make 0.2 s, short of the 0.25 s fade, so Pressed holds; the third reaches 0.3 s
    // and brings Normal back.
    Frames(2, 0.1);
    EXPECT_TRUE(Taken().empty());
    Frames(1, 0.1);
    EXPECT_EQ(Taken(), (Strings{"state Normal"}));
}

TEST_F(ButtonTest, ResetAllListenersEmptiesEveryList) {
    button->ResetAllListeners();
    // Enter, down, up, click and exit would all be logged by this script if their lists still had
    // listeners; the transition below does the same for the state list.
    Play(PointerScript().Press({150, 150}).Release().MoveTo({900, 900}));
    button->DoStateTransition(Engine::SelectionState::Disabled, true);
    EXPECT_TRUE(Taken().empty());
}

}  // namespace
}  // namespace ViewsTest
