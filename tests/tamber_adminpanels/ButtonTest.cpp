/*
 * Checks the admin panel button's press, drag, clamp and stored-position logic, and the toggle
 * button's state changes, without a scene or a real clock. Press times and pointer positions are
 * passed in as plain numbers, so a hold lasts exactly as long as the difference between two
 * arguments. Within a test the steps build on each other, since each press starts from the look
 * and position the previous one left.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Tamber/AdminPanels/AdminPanelButton.h"

namespace {

using namespace Kovrin::Tamber::Admin;
using Engine::Vector2;

TEST(AdminPanelButtonTest, ShortTapTogglesAndLongHoldSwitchesTheLookBackAndForth) {
    AdminPanelButtonLogic button({10, 20});
    // Held for 5.4 - 5.0 = 0.4 s, which counts as a tap; the next press lasts 1.1 s and counts as
    // a long hold.
    button.PointerDown(5.0f, {12, 22});
    EXPECT_EQ(button.PointerUp(5.4f), ReleaseResult::TogglePanel);
    EXPECT_EQ(button.Position(), (Vector2{10, 20}));

    button.PointerDown(6.0f, {12, 22});
    EXPECT_EQ(button.PointerUp(7.1f), ReleaseResult::SwitchLook);
    EXPECT_TRUE(button.Look().invisible);
    EXPECT_TRUE(button.Look().dragLock);
    EXPECT_EQ(button.Look().anchorMin, (Vector2{0, 1}));
    EXPECT_EQ(button.Look().sizeDelta, (Vector2{0, 40}));
    EXPECT_EQ(button.Position(), (Vector2{0, 0}));

    // The strip: a drag does not move it and toggles the panel.
    button.PointerDown(8.0f, {500, 1900});
    // With dragLock set the drag is ignored, so this 0.3 s press still ends as a tap, where a drag
    // of the unlocked button would give None.
    button.BeginDrag();
    button.Drag({300, 1000});
    EXPECT_EQ(button.Position(), (Vector2{0, 0}));
    EXPECT_EQ(button.PointerUp(8.3f), ReleaseResult::TogglePanel);

    button.PointerDown(9.0f, {500, 1900});
    EXPECT_EQ(button.PointerUp(10.5f), ReleaseResult::SwitchLook);
    EXPECT_FALSE(button.Look().invisible);
    EXPECT_EQ(button.Look().sizeDelta, (Vector2{110, 110}));
    EXPECT_EQ(button.Look().anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(button.Look().alpha, 0.6f);
}

TEST(AdminPanelButtonTest, ADragMovesByThePressOffsetAndDoesNotToggleEvenWhenLong) {
    AdminPanelButtonLogic button({100, 100});
    button.PointerDown(1.0f, {110, 90});
    button.BeginDrag();
    // The press offset from the button is kept: 100 + (210 - 110) = 200 across and 100 + (190 -
    // 90) = 200 up.
    button.Drag({210, 190});
    EXPECT_EQ(button.Position(), (Vector2{200, 200}));
    EXPECT_EQ(button.PointerUp(3.0f), ReleaseResult::None);  // long, but a drag: no look switch
    EXPECT_FALSE(button.IsDragging());
    EXPECT_FALSE(button.Look().invisible);
}

TEST(AdminPanelButtonTest, TheDraggableButtonIsKeptWholeInsideItsAreaTheStripIsNot) {
    struct Case {
        Vector2 position, kept;
    };
    // The button is 110 x 110, so in a 500 x 800 area its position may run from 0 to 390 and from
    // 0 to 690.
    for (const Case& c : {Case{{50, 60}, {50, 60}}, Case{{-30, 900}, {0, 690}}, Case{{2000, -1}, {390, 0}}}) {
        AdminPanelButtonLogic button(c.position);
        button.ClampInside({500, 800});
        EXPECT_EQ(button.Position(), c.kept) << c.position.x << "," << c.position.y;
    }
    // Here the upper limit would be 60 - 110 = -50, below the lower one; the lower limit of 0
    // wins.
    AdminPanelButtonLogic tooSmall({20, 20});
    tooSmall.ClampInside({60, 60});
    EXPECT_EQ(tooSmall.Position(), (Vector2{0, 0}));
    AdminPanelButtonLogic strip;
    strip.Apply(AdminButtonLook::Invisible());
    strip.ClampInside({500, 800});
    EXPECT_EQ(strip.Position(), (Vector2{0, 0}));
}

TEST(AdminPanelButtonTest, PositionIsStoredInvariantAndABadEntryLeavesTheTemplatePosition) {
    const auto dir = std::filesystem::temp_directory_path() / "lexaline_admin_button";
    // The folder name is fixed, so leftovers of an interrupted run must go first or the default
    // position would not be seen.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        Engine::PrefsStore prefs(dir.string());
        EXPECT_EQ(AdminPanelButtonLogic::LoadPosition(prefs), (Vector2{0, 0}));  // default "0,0"
        AdminPanelButtonLogic::SavePosition(prefs, {-12.5f, 300.25f});
        EXPECT_EQ(prefs.GetString(AdminPanelButtonLogic::POSITION_KEY), "-12.5,300.25");
        ASSERT_TRUE(prefs.Save());
    }
    // A second store on the same folder shows that the value comes back from disk, not from the
    // first store's memory.
    Engine::PrefsStore reloaded(dir.string());
    EXPECT_EQ(AdminPanelButtonLogic::LoadPosition(reloaded), (Vector2{-12.5f, 300.25f}));
    for (const char* bad : {"", "1", "1;2", "1,2,3", "a,2", "1,nan", "1 ,2x"})
        EXPECT_FALSE(AdminPanelButtonLogic::ParsePosition(bad).has_value()) << bad;
    std::filesystem::remove_all(dir);
}

TEST(ToggleButtonStateTest, PendingRemembersAndChangeStateFlipsTheRememberedState) {
    ToggleButtonState toggle;
    toggle.ChangeStateOfButtonUI();
    EXPECT_EQ(toggle.Current(), ButtonState::Pending);
    EXPECT_EQ(toggle.Colour(), ToggleButtonState::PendingColor);
    toggle.ChangeStateOfButtonUI();
    EXPECT_EQ(toggle.Current(), ButtonState::Enabled);
    // ChangeState works from the remembered state, not the current one, and does not rewrite it,
    // so repeating the call gives Disabled again.
    toggle.ChangeState();
    EXPECT_EQ(toggle.Current(), ButtonState::Disabled);
    EXPECT_EQ(toggle.Colour(), ToggleButtonState::DisabledColor);
    toggle.ChangeState();  // the remembered state is still Enabled
    EXPECT_EQ(toggle.Current(), ButtonState::Disabled);
}

}  // namespace
