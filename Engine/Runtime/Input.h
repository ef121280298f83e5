#pragma once
// Keyboard, pointer and text input of the current frame. Backends and tests queue events between frames; at the start
// of a frame the queued events become the frame's state: GetKeyDown is true in the frame in which the key went
// down, GetKeyUp in the frame in which it went up. The back key is Escape (the window backend also maps the device
// back button to it); BackKeyDownFrame tells the frame in which it last went down. There is one pointer: the mouse
// and the first finger of a touch screen both drive it (single touch).

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
};

enum class PointerEventKind { Down, Move, Up, Scroll };

// One pointer event; positions are in pixels with the origin at the bottom left.
struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Move;
    int button = 0;  // 0 primary, 1 secondary, 2 middle
    Vector2 position{};
    Vector2 scrollDelta{};  // Scroll only: wheel steps, positive up and right
    bool touch = false;     // from a finger: the pointer leaves what it was over when the finger lifts
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The back key went down this frame.
    static bool BackKeyDown() { return GetKeyDown(KeyCode::Escape); }
    // The frame number (Time::FrameCount) in which the back key last went down; -1 before it ever did.
    static std::int64_t BackKeyDownFrame();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    // The pointer events of this frame, in order.
    static const std::vector<PointerEvent>& PointerEvents();
    // The text typed this frame (UTF-8), in order.
    static const std::string& InputString();
    // What a text field edits by: every key that went down this frame (each press counts, also several presses of
    // one key within the frame) and every piece of typed text, in the order they came. `text` is empty for a key.
    struct TypingEvent {
        KeyCode key = KeyCode::None;
        std::string text;
    };
    static const std::vector<TypingEvent>& TypingEvents();

    // Whether more than one finger may act at once (default true). The engine drives one pointer either way (the
    // first finger of a touch); the flag records the app's choice for the code that asks.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Queues events for the next frame.
    static void QueueKey(KeyCode key, bool down);
    static void QueuePointer(PointerEvent event);
    static void QueueText(const std::string& text);
};

}  // namespace Engine
