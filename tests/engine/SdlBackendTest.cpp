// The SDL backend's mapping of window events to the player, on SDL's display-less "dummy" video driver.

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "Engine/Graphics/Png.h"
#include "Engine/Render/Surface.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Sdl/SdlBackend.h"
#include "tests/support/TestDriver.h"

using namespace Engine;

namespace {

// The event is zeroed first, so fields a helper leaves alone hold no stray values. SDL_PushEvent
// copies it into SDL's queue, which is why a local is enough; the player sees nothing until the
// fixture's Pump drains that queue.
void PushWindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    e.window.data1 = data1;
    e.window.data2 = data2;
    SDL_PushEvent(&e);
}

// A repeat is a further down event for a key already held, told apart from a fresh press just by
// the repeat field.
void PushKey(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// Positions are SDL window coordinates, with y counted down from the top edge. Input counts y up
// from the bottom, so expected values have to be flipped.
void PushButton(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Each test gets a booted player and an open window whose start-up events are already used up. The
// window is declared after the driver and is therefore destroyed before it.
struct SdlBackendTest : ::testing::Test {
    Testing::TestDriver driver;
    Sdl::SdlBackend window;
    // SDL picks its video driver when video is initialised, so the variable has to be set before
    // Open.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        // GTEST_SKIP returns from SetUp at once, so the player is not booted and the test body
        // does not run on a machine without the driver.
        if (!window.Open("test", 90, 160)) GTEST_SKIP() << "no SDL dummy video driver: " << window.Error();
        driver.Boot();
        window.PumpEvents(driver.GetPlayer());  // what the window's creation announced
        // Input pumped above belongs to the next frame. This step uses it up, so a test's own Step
        // shows just the events that the test pushed.
        driver.Step();
    }
    // Pumping does not advance the frame: pause, focus and quit can be read straight afterwards,
    // while keys and pointer events also need a driver.Step().
    void Pump() { window.PumpEvents(driver.GetPlayer()); }
};

TEST_F(SdlBackendTest, MinimiseFocusAndCloseReachTheLifecycle) {
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Pump();
    EXPECT_TRUE(Application::IsPaused());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Pump();
    EXPECT_FALSE(Application::IsPaused());
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);  // a redraw of a window that was not minimised is no resume
    // Losing focus and being paused are separate states: the window is unfocused here and the
    // application still runs.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Pump();
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_FALSE(Application::IsFocused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
    EXPECT_TRUE(Application::IsFocused());
    // Checked just before the close event, so the quit request below can come from nothing but
    // that event.
    EXPECT_FALSE(Application::QuitRequested());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Pump();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(SdlBackendTest, KeysAndMouseBecomeInputOfTheNextFrame) {
    const int w = window.PixelWidth(), h = window.PixelHeight();
    // The expected positions use h - 1, which needs a window at least one pixel high.
    ASSERT_GT(h, 0);
    PushKey(SDLK_ESCAPE, true);
    PushKey(SDLK_a, true);
    PushKey(SDLK_a, true, true);  // auto-repeat is not a new press
    PushKey(SDLK_7, true);
    PushKey(SDLK_F13, true);      // keys without a code are dropped
    PushButton(SDL_BUTTON_LEFT, true, 0, 0);
    PushButton(SDL_BUTTON_X1, true, 5, 5);  // buttons without a number are dropped
    // A release without an earlier press is still delivered. SDL numbers the right button 3, while
    // Input calls it 1.
    PushButton(SDL_BUTTON_RIGHT, false, w - 1, h - 1);
    Pump();
    EXPECT_FALSE(Input::BackKeyDown()) << "queued for the next frame";
    driver.Step();
    EXPECT_TRUE(Input::BackKeyDown());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha7));
    // Three button events went in and the X1 press is gone. This is an ASSERT because the lines
    // below index entries 0 and 1.
    ASSERT_EQ(Input::PointerEvents().size(), 2u);
    const PointerEvent& down = Input::PointerEvents()[0];
    EXPECT_EQ(down.kind, PointerEventKind::Down);
    EXPECT_EQ(down.button, 0);
    // The flip is h - 1 - y: in a window 160 pixels high, SDL's y of 0 becomes 159, and the
    // release at y 159 becomes 0.
    EXPECT_EQ(down.position, (Vector2{0, static_cast<float>(h - 1)})) << "the origin is at the bottom left";
    const PointerEvent& up = Input::PointerEvents()[1];
    EXPECT_EQ(up.kind, PointerEventKind::Up);
    EXPECT_EQ(up.button, 1);
    EXPECT_EQ(up.position, (Vector2{static_cast<float>(w - 1), 0}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    PushKey(SDLK_ESCAPE, false);
    Pump();
    driver.Step();
    // Escape is visible both as the back key, checked on the press above, and as an ordinary key
    // code.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::A)) << "a held key stays held";
}

// SDL gives touch positions as fractions of the window from 0 to 1, measured from the top left,
// not as pixels.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

// For events that carry no data beyond their type, such as the application moving to the
// background.
void PushEventOfType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

// Seven touch and mouse events, one text and one wheel event go in. Four pointer events come out:
// down, move and up of finger 7, then the scroll. The text arrives separately through InputString.
TEST_F(SdlBackendTest, TheFirstFingerDrivesTheOnePointerAndTextAndWheelArrive) {
    const float w = static_cast<float>(window.PixelWidth()), h = static_cast<float>(window.PixelHeight());
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // a second finger is ignored
    SDL_Event copy{};  // SDL's mouse copy of the touch would press twice
    copy.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it makes from touches with this id, which is how the backend can tell
    // them from a real mouse.
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&copy);
    PushFinger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
    PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    // Finger 8 lifts while finger 7 is still down, so this must not release the pointer.
    PushFinger(SDL_FINGERUP, 8, 0.2f, 0.2f);
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The literal is in two pieces because a hex escape takes in every hex digit that follows:
    // written together, the letter a would become part of the second escape. The size argument
    // keeps the copy inside SDL's fixed text array.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xC3\xA9" "a");
    SDL_PushEvent(&text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    SDL_PushEvent(&wheel);
    Pump();
    driver.Step();
    const auto& events = Input::PointerEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, PointerEventKind::Down);
    EXPECT_TRUE(events[0].touch);
    // Finger 7 landed a quarter of the way down, so it is three quarters of the way up. In a
    // window of 90 by 160 pixels that is (45, 120).
    EXPECT_EQ(events[0].position, (Vector2{0.5f * w, 0.75f * h})) << "fractions of the window, origin bottom left";
    EXPECT_EQ(events[1].kind, PointerEventKind::Move);
    EXPECT_EQ(events[2].kind, PointerEventKind::Up);
    EXPECT_EQ(events[2].position, (Vector2{0.5f * w, 0.5f * h}));
    EXPECT_EQ(events[3].kind, PointerEventKind::Scroll);
    EXPECT_EQ(events[3].scrollDelta, (Vector2{0, -2}));
    EXPECT_EQ(Input::InputString(), "\xC3\xA9" "a");

    // After the first finger lifted, the next first finger takes over.
    PushFinger(SDL_FINGERDOWN, 9, 0, 0);
    Pump();
    driver.Step();
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    // A touch also counts as mouse button 0, so code that polls the mouse works with fingers.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(SdlBackendTest, APhoneSendingTheAppAwayAndBackPausesAndResumes) {
    // These application events lead to the same paused state as minimising the window does, with
    // no window event involved.
    PushEventOfType(SDL_APP_WILLENTERBACKGROUND);
    Pump();
    EXPECT_TRUE(Application::IsPaused());
    PushEventOfType(SDL_APP_DIDENTERFOREGROUND);
    Pump();
    EXPECT_FALSE(Application::IsPaused());
}

// The window shows the drawn frame, stretched to the window when the frame's size differs (a resize reaches the
// frame one frame later), and its screenshot is what it shows.
TEST_F(SdlBackendTest, TheWindowShowsTheDrawnFrameAtAnySize) {
    // The first frame has the window's own size and the second is smaller with other proportions,
    // so the second has to be scaled.
    struct Case {
        int width, height;
        Color32 color;
    } cases[] = {{window.PixelWidth(), window.PixelHeight(), {200, 40, 90, 255}}, {30, 20, {10, 220, 120, 255}}};
    Testing::TempDir dir;
    for (const Case& c : cases) {
        Render::Surface frame;
        frame.Resize(c.width, c.height);
        frame.Clear(c.color);
        window.Present(frame);
        const std::string file = (dir.Path() / "shot.png").string();
        // Both passes write to the same file name. If a failed save did not stop the test, the
        // second pass could decode the picture left by the first.
        ASSERT_TRUE(window.SaveScreenshot(file, frame)) << window.Error();
        std::string error;
        const std::optional<DecodedImage> shot = DecodeImageFile(file, error);
        ASSERT_TRUE(shot) << error;
        EXPECT_EQ(shot->width, window.PixelWidth());
        EXPECT_EQ(shot->height, window.PixelHeight());
        // The buffer has four bytes a pixel, so size / 8 is half the pixel count, and multiplying
        // by 4 afterwards lands on the first byte of a pixel. For 90 by 160: 57600 / 8 = 7200,
        // times 4 is 28800, the start of row 80. Any pixel would do, as the frame has one colour.
        const std::uint8_t* middle = shot->rgba.data() + (shot->rgba.size() / 8) * 4;
        EXPECT_EQ((Color32{middle[0], middle[1], middle[2], middle[3]}), c.color) << c.width << "x" << c.height;
    }
}

}  // namespace
