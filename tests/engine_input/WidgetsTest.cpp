// The widgets: selectable states and tints, buttons, toggles, text fields and drop-downs, driven by the pointer.

#include <functional>

#include "Engine/Graphics/Text.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Dropdown.h"
#include "Engine/Widgets/InputField.h"
#include "Engine/Widgets/Toggle.h"
#include "tests/engine_input/InputFixture.h"

namespace InputTests {
namespace {

using WidgetsTest = InputFixture;

// A button that reports every state it is told to show.
class StateButton : public Button {
public:
    std::vector<SelectionState> shown;

protected:
    void DoStateTransition(SelectionState state, bool instant) override {
        shown.push_back(state);
        Button::DoStateTransition(state, instant);
    }
};

// Indexes the table by the enum's value, so the names must stay in SelectionState's order, one for
// each value.
std::string Names(const std::vector<SelectionState>& states) {
    static const char* const names[] = {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
    std::string out;
    for (SelectionState s : states) out += (out.empty() ? "" : " ") + std::string(names[static_cast<int>(s)]);
    return out;
}

TEST_F(WidgetsTest, SelectableStatesFollowThePointerTheSelectionAndInteractability) {
    Image* image = Box("Button", root, {100, 100}, {100, 100});
    auto* button = image->GetGameObject()->AddComponent<StateButton>();
    driver.Step();
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* states;  // shown, in order
    };
    // One gesture told in steps, each starting in the state the last one left: the button pressed
    // in "press" is held until "release inside". A press also selects, so the button shows
    // Selected rather than Normal when the pointer slides off, and goes back to Normal when a
    // press elsewhere takes the selection. That press leaves the pointer at (300, 300), which is
    // why the button later returns as Normal and not Highlighted.
    const std::vector<Case> cases = {
        {"hover", [&] { Play(PointerScript().Press({300, 300}).Release().MoveTo({150, 150})); }, "Highlighted"},
        {"press", [&] { Play(PointerScript().Press({150, 150})); }, "Pressed"},
        {"out while held: selected by the press", [&] { Play(PointerScript().MoveTo({300, 150})); }, "Selected"},
        {"back in while held", [&] { Play(PointerScript().MoveTo({150, 150})); }, "Pressed"},
        {"release inside", [&] { Play(PointerScript().ReleaseAt({150, 150})); }, "Selected"},
        {"a press elsewhere deselects",
         [&] { Play(PointerScript().Press({300, 300}).Release()); }, "Normal"},
        {"not interactable", [&] { button->SetInteractable(false); }, "Disabled"},
        {"interactable again", [&] { button->SetInteractable(true); }, "Normal"},
        {"a canvas group stops interaction: disabled at the next frame",
         [&] {
             // SetInteractable on the button itself shows at once, but a group's change is noticed
             // with the next frame, hence the step.
             image->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
             driver.Step();
         },
         "Disabled"},
    };
    for (const auto& c : cases) {
        button->shown.clear();
        c.act();
        EXPECT_EQ(Names(button->shown), c.states) << c.name;
    }
}

TEST_F(WidgetsTest, ColourTintFadesOverTheFadeDurationInRealTime) {
    Image* image = Box("Button", root, {100, 100}, {100, 100});
    auto* button = image->GetGameObject()->AddComponent<Button>();
    ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.fadeDuration = 0.2f;
    button->SetColors(colors);
    driver.Step();
    Time::SetTimeScale(0);  // the fade runs on real time
    Play(PointerScript().Press({150, 150}));
    // The tint runs from 1 to 0.5 in 0.2 s, which is 12 of these frames; six give 0.75. One frame
    // is worth about 0.04, so the tolerance of 0.02 fails a fade that is a frame early or late.
    driver.Step(6, 1.0 / 60);  // 0.1 s: half way
    EXPECT_NEAR(image->CurrentTint().r, 0.75f, 0.02f);
    driver.Step(12, 1.0 / 60);
    EXPECT_NEAR(image->CurrentTint().r, 0.5f, 1e-4f);
    EXPECT_EQ(image->GetColor(), Color::White()) << "the tint leaves the graphic's own colour alone";
    Time::SetTimeScale(1);
}

TEST_F(WidgetsTest, ButtonsClickOnlyWhenInteractableAndWithThePrimaryButton) {
    Image* image = Box("Button", root, {100, 100}, {100, 100});
    auto* button = image->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddLambda([&] { ++clicks; });
    driver.Step();
    struct Case {
        const char* name;
        std::function<void()> before;
        int button;
        int clicks;
    };
    // Rows run on one button, and a row first undoes an earlier block before it sets its own, so
    // that a single cause is tested: the group row makes the button interactable again before it
    // adds the group. The secondary button's click is the button's own to ignore, as the event
    // system sends it like the primary one's.
    const std::vector<Case> cases = {
        {"a click", [] {}, 0, 1},
        {"the secondary button", [] {}, 1, 0},
        {"not interactable", [&] { button->SetInteractable(false); }, 0, 0},
        {"in a group that stops interaction",
         [&] {
             button->SetInteractable(true);
             image->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
         },
         0, 0},
        {"the component disabled",
         [&] {
             image->GetGameObject()->GetComponent<CanvasGroup>()->SetInteractable(true);
             button->SetEnabled(false);
         },
         0, 0},
        {"enabled again", [&] { button->SetEnabled(true); }, 0, 1},
    };
    for (const auto& c : cases) {
        c.before();
        driver.Step();
        clicks = 0;
        Play(PointerScript().Press({150, 150}, c.button).Release());
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(WidgetsTest, SubmitPressesTheSelectedButtonAndShowsPressedForTheFadeDuration) {
    Image* image = Box("Button", root, {100, 100}, {100, 100});
    auto* button = image->GetGameObject()->AddComponent<StateButton>();
    ColorBlock colors;
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    int clicks = 0;
    button->onClick.AddLambda([&] { ++clicks; });
    driver.Step();
    button->Select();
    // Drops the state shown by Select itself; the selection is needed, as Return goes to the
    // selected object.
    button->shown.clear();
    driver.KeyDown(KeyCode::Return);
    driver.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Names(button->shown), "Pressed");
    // The click comes in the key's own frame, and only the look lasts. At 60 frames a second the
    // 0.1 s fade is 6 frames: five later (0.083 s) Pressed still shows, seven later (0.117 s) it
    // has given way to Selected.
    driver.Step(5);
    EXPECT_EQ(Names(button->shown), "Pressed") << "held for the fade duration";
    driver.Step(2);
    EXPECT_EQ(Names(button->shown), "Pressed Selected");
}

TEST_F(WidgetsTest, TogglesFlipAndAGroupKeepsOneOn) {
    GameObject* holder = GameObject::Create("Group", canvas->GetGameObject());
    auto* group = holder->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto* t = Box("T" + std::to_string(i), root, {100.0f * static_cast<float>(i), 0}, {90, 90})
                      ->GetGameObject()
                      ->AddComponent<Toggle>();
        // The index is captured by value, as each handler must keep its own toggle's number after
        // the loop has moved on; the entry "1+" means toggle 1 went on.
        t->onValueChanged.AddLambda([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    auto click = [&](int i) { Play(PointerScript().Press({100.0f * static_cast<float>(i) + 45, 45}).Release()); };
    // Alone, a toggle flips both ways.
    click(0);
    click(0);
    EXPECT_EQ(Join(changes), "0+ 0-");
    changes.clear();
    // The toggles join while off, and joining turns none of them on: the first entry comes from
    // the click.
    for (Toggle* t : toggles) t->SetGroup(group);
    click(1);
    click(2);
    click(2);  // the last one on stays on
    // Choosing 2 first switches 1 off and then reports 2 on; the second click on 2 changes nothing
    // and logs nothing.
    EXPECT_EQ(Join(changes), "1+ 1- 2+");
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
    changes.clear();
    group->SetAllowSwitchOff(true);
    click(2);
    EXPECT_EQ(Join(changes), "2-");
    EXPECT_FALSE(group->AnyTogglesOn());
}

// A field with its text label, and helpers that type text and press keys one frame at a time. The
// list changes collects the text after each reported change, ended the text at the end of each
// edit.
class InputFieldTest : public InputFixture {
protected:
    InputFieldTest() {
        Image* image = Box("Field", root, {100, 100}, {200, 40});
        field = image->GetGameObject()->AddComponent<InputField>();
        text = Box("Text", RectTransform::Of(image->GetGameObject()), {0, 0}, {200, 40})->GetGameObject()->AddComponent<Text>();
        // The Image made by Box is replaced by the text as the label's graphic.
        Object::DestroyImmediate(text->GetGameObject()->GetComponent<Image>());
        field->SetTextComponent(text);
        field->onValueChanged.AddLambda([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddLambda([this](const std::string& t) { ended.push_back(t); });
        driver.Step();
    }
    ~InputFieldTest() override {
        // The lists below go before the player, whose shutdown ends the edit.
        field->onValueChanged.Clear();
        field->onEndEdit.Clear();
    }
    void Type(const std::string& typed) {
        Input::QueueText(typed);
        driver.Step();
    }
    void Key(KeyCode key) {
        driver.KeyDown(key);
        driver.Step();
        driver.KeyUp(key);
    }

    InputField* field = nullptr;
    Text* text = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, AnIntegerFieldRefusesLettersAndReportsTheEndOfTheEdit) {
    field->SetContentType(InputField::ContentType::IntegerNumber);
    Play(PointerScript().Press({150, 120}).Release());
    ASSERT_TRUE(field->IsFocused());
    // Refused characters are dropped and the rest of the text kept: "1a2" leaves 12, and in "b-3"
    // the minus goes too, since it counts only at the start. Each Type is one frame and so one
    // change.
    Type("1a2");
    Type("b-3");
    EXPECT_EQ(field->GetText(), "123");
    EXPECT_EQ(text->GetText(), "123|") << "the caret shows while editing";
    EXPECT_EQ(Join(changes), "12 123");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(text->GetText(), "123");
    EXPECT_EQ(ended, std::vector<std::string>{"123"});
}

// A fast typist's keys arrive within one frame: each acts on the text the ones before it left, in their order, and
// every press counts.
TEST_F(InputFieldTest, KeysTypedWithinOneFrameActInTheOrderTheyCame) {
    field->SetContentType(InputField::ContentType::IntegerNumber);
    // Set without notifying, so that changes holds only what the keys do. The four presses then
    // delete from the end, 1234 down to nothing, before 2 and 5 go in.
    field->SetTextWithoutNotify("1234");
    field->ActivateInputField();
    for (int i = 0; i < 4; ++i) {
        driver.KeyDown(KeyCode::Backspace);
        driver.KeyUp(KeyCode::Backspace);
    }
    Input::QueueText("2");
    Input::QueueText("5");
    driver.Step();
    EXPECT_EQ(field->GetText(), "25");
    EXPECT_EQ(Join(changes), "25") << "one change for the frame";

    // Keys and text share one order: the arrow moves the caret between 2 and 5, 0 goes in there
    // and gives 205, Return ends the edit, and 9 comes too late.
    driver.KeyDown(KeyCode::LeftArrow);
    Input::QueueText("0");
    driver.KeyUp(KeyCode::LeftArrow);
    driver.KeyDown(KeyCode::Return);
    Input::QueueText("9");  // after the edit ended
    driver.Step();
    driver.KeyUp(KeyCode::Return);
    EXPECT_EQ(field->GetText(), "205");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"205"});
    EXPECT_EQ(text->GetText(), "205");
}

TEST_F(InputFieldTest, ContentTypesAndTheLimitFilterTypedAndSetText) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    };
    using T = InputField::ContentType;
    // A limit of 0 means none. In "-12-a.5" the integer field keeps the leading minus and the
    // digits, giving -125; the decimal field also lets one point through, so "-1.2.3a" becomes
    // -1.23.
    const std::vector<Case> cases = {
        {T::Standard, 0, "a-1.5\tx", "a-1.5x"},  // control characters are not typed
        {T::IntegerNumber, 0, "-12-a.5", "-125"},
        {T::DecimalNumber, 0, "-1.2.3a", "-1.23"},
        {T::DecimalNumber, 0, "3-.", "3."},
        {T::Standard, 3, "abcdef", "abc"},
        {T::Standard, 2, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t"},  // the limit counts characters, not bytes
    };
    for (const auto& c : cases) {
        field->DeactivateInputField();
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->ActivateInputField();
        Type(c.typed);
        EXPECT_EQ(field->GetText(), c.kept) << "typed " << c.typed;
        field->SetText(c.typed);
        // Set text passes the same filter with one exception, the first row: a standard field
        // without a limit takes the tab that typing refuses.
        EXPECT_EQ(field->GetText(), c.type == T::Standard && c.limit == 0 ? c.typed : c.kept)
            << "set " << c.typed;
    }
}

TEST_F(InputFieldTest, EditingKeysMoveTheCaretAndSelectingElsewhereEndsTheEdit) {
    field->ActivateInputField();
    // The caret stands at 3 after "abd", the arrow takes it to 2, and typing c puts it back to 3
    // in "abcd". Backspace then removes the c before the caret and Delete the d after it.
    Type("abd");
    Key(KeyCode::LeftArrow);
    Type("c");
    EXPECT_EQ(field->GetText(), "abcd");
    EXPECT_EQ(field->CaretPosition(), 3);
    Key(KeyCode::Backspace);
    Key(KeyCode::Delete);
    EXPECT_EQ(field->GetText(), "ab");
    Play(PointerScript().Press({350, 700}).Release());
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"ab"});
    Type("zz");
    EXPECT_EQ(field->GetText(), "ab") << "typing reaches only a focused field";
}

TEST_F(WidgetsTest, DropdownValueCaptionAndList) {
    Image* image = Box("Dropdown", root, {100, 500}, {200, 40});
    auto* dropdown = image->GetGameObject()->AddComponent<Dropdown>();
    auto* caption = Box("Caption", RectTransform::Of(image->GetGameObject()), {0, 0}, {200, 40})
                        ->GetGameObject()
                        ->AddComponent<Text>();
    dropdown->SetCaptionText(caption);
    std::vector<int> changes;
    dropdown->onValueChanged.AddLambda([&](int v) { changes.push_back(v); });
    EXPECT_EQ(dropdown->Value(), -1);
    EXPECT_EQ(caption->GetText(), "");

    dropdown->AddOptions(std::vector<std::string>{"Alpha", "Beta", "Gamma"});
    struct Case {
        int set;
        int value;
        const char* caption;
    };
    // Values past the end are held to the last option (7 becomes 2) and those below -1 to -1,
    // which stands for no choice and an empty caption. -5 comes when the value is already -1, so
    // it adds nothing to changes.
    for (const Case c : {Case{1, 1, "Beta"}, Case{7, 2, "Gamma"}, Case{-1, -1, ""}, Case{-5, -1, ""}, Case{0, 0, "Alpha"}}) {
        dropdown->SetValue(c.set);
        EXPECT_EQ(dropdown->Value(), c.value) << c.set;
        EXPECT_EQ(caption->GetText(), c.caption) << c.set;
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 2, -1, 0})) << "a repeated value does not notify";

    // The list: a click opens it, a click on an option chooses it and closes it.
    driver.Step();
    Play(PointerScript().Press({150, 520}).Release());
    ASSERT_TRUE(dropdown->IsExpanded());
    driver.Step();
    // Items hang below the dropdown, 20 units each: "Gamma" spans y 440..460.
    Play(PointerScript().Press({150, 450}).Release());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->GetText(), "Gamma");
    driver.Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    // A click outside closes the list without a choice.
    Play(PointerScript().Press({150, 520}).Release());
    driver.Step();
    Play(PointerScript().Press({350, 100}).Release());
    driver.Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);

    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), -1) << "no options, no value";
}

TEST_F(WidgetsTest, ALongDropdownListScrollsAndADragOnItChoosesNothing) {
    Image* image = Box("Dropdown", root, {100, 600}, {200, 40});
    auto* dropdown = image->GetGameObject()->AddComponent<Dropdown>();
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) names.push_back("Option " + std::to_string(i));
    dropdown->AddOptions(names);
    // Opening scrolls the chosen option to the top row, so the value fixes which option each row
    // shows: with 20 on top, row 2 is 22.
    dropdown->SetValue(20);
    driver.Step();
    Play(PointerScript().Press({150, 620}).Release());
    ASSERT_TRUE(dropdown->IsExpanded());
    driver.Step();
    // Eight rows of 20 units below the dropdown (y 440..600), the chosen option 20 in the top row.
    auto rowY = [](int row) { return 600 - 20.0f * static_cast<float>(row) - 10; };
    Play(PointerScript().Press({150, rowY(9)}).Release());  // below the list: closes it, nothing chosen
    driver.Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 20);

    Play(PointerScript().Press({150, 620}).Release());
    driver.Step();
    Play(PointerScript().Press({150, rowY(2)}).Release());
    EXPECT_EQ(dropdown->Value(), 22);
    driver.Step();

    // Dragging the list down by three rows shows three earlier options; the drag itself chooses nothing.
    Play(PointerScript().Press({150, 620}).Release());
    // The drag covers 70 pixels, of which the first 10 only reach the threshold; the remaining 60
    // are three rows of 20. Option 22 starts on top, as far as 30 options in eight rows can
    // scroll, and the top row then shows 19.
    driver.Step();
    // (The drag begins at the threshold, 10 pixels into the move; the list follows from there.)
    Play(PointerScript().Press({150, rowY(4)}).MoveTo({150, rowY(4) - 10}).MoveTo({150, rowY(4) - 70}, 2).Release());
    // The drag was pressed on an option, so its release must be told from a click: the list stays
    // open and the value stands.
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 22);
    Play(PointerScript().Press({150, rowY(0)}).Release());
    EXPECT_EQ(dropdown->Value(), 19) << "the list opened with 22 on top and moved down by three rows";
}

TEST_F(WidgetsTest, ADropdownDestroyedWithItsListOpenTakesTheListAndTheBlockerAlong) {
    Image* image = Box("Dropdown", root, {100, 500}, {200, 40});
    auto* dropdown = image->GetGameObject()->AddComponent<Dropdown>();
    dropdown->AddOptions(std::vector<std::string>{"Alpha", "Beta"});
    driver.Step();
    Play(PointerScript().Press({150, 520}).Release());
    ASSERT_TRUE(dropdown->IsExpanded());
    // Destroyed while open, so the list is not closed by a click first. After one step the blocker
    // must be gone as well.
    Object::Destroy(image->GetGameObject());
    driver.Step();
    EXPECT_EQ(GameObject::Find("Blocker"), nullptr);
    // Nothing is checked after this press; it only has to run without reaching an object that went
    // with the dropdown.
    Play(PointerScript().Press({350, 100}).Release());  // where the blocker was
}

}  // namespace
}  // namespace InputTests
