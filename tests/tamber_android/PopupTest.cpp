/*
 * Tests the native Android popups over simulated dialogs: which action a button runs, on which
 * thread and how often, what a text form passes on, and what is left after a failed build. The
 * popup sends each dialog to the Java UI thread, the dialog knobs record what was shown, and a
 * simulated click comes back as an action on the main thread. The actions write their names into
 * one list, which the tests compare. Because the click and the action run on different threads,
 * the tests must let the Java side finish and then run frames before they read that list.
 */
#include <memory>
#include <string>
#include <vector>

#include "Tamber/Android/NativePopupAndroid.h"
#include "Tamber/AndroidJava/DevicePresets.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using Kovrin::Tamber::Tools::NativeButton;
using Kovrin::Tamber::Tools::NativeFormButton;
using Kovrin::Tamber::Tools::Internal::NativePopupAndroid;

class PopupTest : public AndroidTest {
protected:
    // The action captures this and writes into ran, so it may run only while the fixture is alive.
    // The name is copied, since the parameter is gone by the time of the click.
    NativeButton Button(const std::string& name) {
        return {name, [this, name] { ran.push_back(name); }};
    }
    NativeFormButton FormButton(const std::string& name) {
        return {name, [this, name](const std::string& text) { ran.push_back(name + ":" + text); }};
    }
    // Whether the shown form's OK button is enabled.
    bool OkEnabled(std::size_t dialog) {
        // Android numbers the positive button -1, and the field name ends in that number. A wrong
        // dialog index or field type throws here and does not read as a disabled button.
        const auto button = std::get<Java::JRef>(jvm.GetField(dialogs->shown.at(dialog).object, "button-1"));
        return std::get<bool>(jvm.GetField(button, "enabled"));
    }

    std::shared_ptr<Presets::DialogKnobs> dialogs = Presets::InstallDialogs(jvm);
    NativePopupAndroid popup;
    std::vector<std::string> ran;
};

TEST_F(PopupTest, EachButtonRunsItsOwnActionOnTheMainThreadOnce) {
    struct Case {
        int buttons;
        std::int32_t which;
        const char* expected;
    };
    // Android's codes are -1 positive, -2 negative and -3 neutral. The second button's place
    // depends on the count: with two buttons it is the negative one (-2), with three it is the
    // neutral one (-3) and the third takes -2.
    const Case cases[] = {{1, -1, "first"}, {2, -1, "first"}, {2, -2, "second"},
                          {3, -1, "first"}, {3, -3, "second"}, {3, -2, "third"}};
    std::size_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.buttons) + " buttons, which " + std::to_string(c.which));
        if (c.buttons == 1) popup.Show("T", "D", Button("first"));
        if (c.buttons == 2) popup.Show("T", "D", Button("first"), Button("second"));
        if (c.buttons == 3) popup.Show("T", "D", Button("first"), Button("second"), Button("third"));
        Answer();
        ASSERT_EQ(dialogs->shown.size(), index + 1);
        EXPECT_EQ(dialogs->shown[index].buttons.size(), static_cast<std::size_t>(c.buttons));
        // The list still holds the previous case's action; cleared, it must contain just this
        // click's result.
        ran.clear();
        dialogs->Click(jvm, index, c.which);
        // This waits for the Java side only and runs no main-thread frame, so an action already in
        // the list would have run on the UI thread.
        jvm.WaitIdle();
        EXPECT_TRUE(ran.empty()) << "the action runs on the main thread, not on the UI thread";
        Frames(1);
        EXPECT_EQ(ran, std::vector<std::string>{c.expected});
        dialogs->Click(jvm, index, c.which);  // a second press finds the pack taken
        Answer();
        EXPECT_EQ(ran.size(), 1u);
        ++index;
    }
    // Index 5 is the last case, the one with three buttons; the labels must sit in the same places
    // as the actions.
    EXPECT_EQ(dialogs->shown[5].buttons.at("neutral").first, "second");
    EXPECT_EQ(dialogs->shown[5].buttons.at("negative").first, "third");
    EXPECT_EQ(jvm.LiveHandles(), 1) << "only the cached activity stays";
}

TEST_F(PopupTest, OverlappingDialogsClickedOnTheUiThreadEachRunTheirOwnAction) {
    popup.Show("A", "first", Button("a-ok"), Button("a-no"));
    popup.Show("B", "second", Button("b-ok"), Button("b-no"));
    popup.ShowSingleTextBoxForm("F", "form", "x@y.z", FormButton("f-ok"), FormButton("f-no"));
    popup.ShowSingleTextBoxForm("G", "form", " g@h.i ", FormButton("g-ok"), FormButton("g-no"));
    // All four dialogs are open before the first click, so each click has to find its own dialog's
    // actions and not those of the one shown last.
    Answer();
    ASSERT_EQ(dialogs->shown.size(), 4u);
    dialogs->Click(jvm, 0, -2);
    dialogs->Click(jvm, 1, -1);
    dialogs->Click(jvm, 2, -1);
    dialogs->Click(jvm, 3, -2);
    Answer();
    EXPECT_EQ(ran, (std::vector<std::string>{"a-no", "b-ok", "f-ok:x@y.z", "g-no:g@h.i"}));
}

TEST_F(PopupTest, TheFormPassesTheTrimmedTextAndEnablesOkOnlyForAnAddress) {
    popup.ShowSingleTextBoxForm("Mail", "Your <b>address</b>", "", FormButton("ok"), FormButton("cancel"));
    Answer();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].message, "Your <b>address</b>");
    EXPECT_EQ(jvm.GetField(dialogs->shown[0].view, "inputType"), Java::JValue(NativePopupAndroid::EmailInputType));
    // The empty start text is judged when the form opens, before anything is typed.
    EXPECT_FALSE(OkEnabled(0));

    const struct {
        const char* text;
        // The table fixes a loose rule. There must be text before the @ and a dot later on, but
        // nothing has to follow the dot ("a@b."), and a doubled @ or words in front are accepted.
        // A digit right after the @ or a line break before the dot is refused.
        bool valid;
    } cases[] = {{"a@b.c", true},  {"ab.c", false},     {"@b.c", false},   {"a@1b.c", false},
                 {"a@b.", true},   {"a@@b.c", true},    {"  a@b.c  ", true}, {"a@b\n.c", false},
                 {"x a@b.c", true}, {"A@B.C", true},   {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dialogs->Type(jvm, 0, c.text);
        jvm.WaitIdle();
        EXPECT_EQ(OkEnabled(0), c.valid);
    }
    // The watcher logs the length and the verdict, never the text.
    EXPECT_EQ(Count("a@b.c"), 0);
    EXPECT_GE(Count("Text changed: 7 characters"), 1);
    EXPECT_GE(Count("Is valid: True"), 1);

    dialogs->Type(jvm, 0, "  me@here.org \t");
    dialogs->Click(jvm, 0, -2);
    Answer();
    EXPECT_EQ(ran, std::vector<std::string>{"cancel:me@here.org"});
    // On Android the back key does not close a dialog that is not cancelable, so the form is left
    // through one of its buttons.
    EXPECT_EQ(jvm.GetField(dialogs->shown[0].object, "cancelable"), Java::JValue(false));
}

TEST_F(PopupTest, TheAddressTestIsLinearOnAHostileText) {
    std::string hostile = "a";
    // The text grows to 400,001 characters with 200,000 @ signs, each followed by a digit, so none
    // of them can start a match. A matcher that scanned the rest again for every @ would need time
    // in the square of the length.
    for (int i = 0; i < 200000; ++i) hostile += "@1";
    EXPECT_FALSE(NativePopupAndroid::LooksLikeEmail(hostile));
    // With "@b." added only the very last @ fits, so the scan must reach the end and may not give
    // up early.
    EXPECT_TRUE(NativePopupAndroid::LooksLikeEmail(hostile + "@b."));
}

TEST_F(PopupTest, LinksAreWrittenIntoTheTextAndImagesAreNotOffered) {
    // The word occurs twice and both places become links. In the second call it does not occur,
    // and the text must stay as it is.
    popup.ShowWithLink("T", "Read the terms. The terms apply.", "terms", "https://x.example/t", Button("ok"));
    popup.ShowWithLink("T", "Nothing to link", "terms", "https://x.example/t", Button("ok"));
    Answer();
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0].message,
              "Read the <a href=\"https://x.example/t\">terms</a>. The <a href=\"https://x.example/t\">terms</a> apply.");
    EXPECT_EQ(dialogs->shown[1].message, "Nothing to link");
    dialogs->Click(jvm, 0, -1);
    Answer();
    EXPECT_EQ(ran, std::vector<std::string>{"ok"});

    popup.ShowWithImage("T", "D", "/tmp/x.png", Button("a"));
    popup.ShowWithImage("T", "D", "/tmp/x.png", Button("a"), Button("b"));
    popup.ShowWithImage("T", "D", "/tmp/x.png", Button("a"), Button("b"), Button("c"));
    Answer();
    // The count is still the 2 from the link popups: the three image overloads open nothing and
    // log one line each.
    EXPECT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(Count("ShowWithImage is not implemented in this platform"), 3);
}

TEST_F(PopupTest, AFailedBuildShowsNothingAndLeaksNoHandle) {
    // This replaces the text conversion that the dialogs use with one that throws, so the build
    // breaks off halfway, after Java objects may already have been made.
    jvm.DefineClass("android.text.Html").Static("fromHtml", 2, [](const Java::JArgs&) -> Java::JValue {
        throw Java::JavaException("java.lang.RuntimeException", "bad html");
    });
    popup.Show("T", "<b", Button("ok"));
    popup.ShowSingleTextBoxForm("T", "<b", "", FormButton("ok"), FormButton("no"));
    Answer();
    EXPECT_TRUE(dialogs->shown.empty());
    // A dialog that could not be built counts as no answer: neither the ok nor the cancel action
    // runs in its place.
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(jvm.LiveHandles(), 1) << "only the cached activity stays";
}

}  // namespace
}  // namespace AndroidTesting
