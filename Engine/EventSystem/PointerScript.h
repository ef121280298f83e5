#pragma once
// A scripted pointer for tests and headless runs: a press at a point, moves along a path over frames, a release.
// The script is a list of frames, each with the pointer events it queues; QueueNextFrame queues one frame's events
// (they act in the next frame the player runs), Run plays the whole script through a step function.
//
//   PointerScript script;
//   script.Press({100, 200}).MoveTo({160, 200}, 6).Release();
//   script.Run([&] { driver.Step(); });   // 8 frames: press, 6 moves of 10 pixels, release
//
// Positions are screen pixels with the origin at the bottom left.

#include <cstddef>
#include <functional>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Input.h"

namespace Engine {

class PointerScript {
public:
    // Events from a finger rather than the mouse (the pointer leaves what it was over when the finger lifts).
    explicit PointerScript(bool touch = false) : _touch(touch) {}

    // One frame: the pointer goes down at `at` with `button` (0 primary).
    PointerScript& Press(Vector2 at, int button = 0);
    // `frames` frames, each moving the pointer an equal step closer to `to` (at least one frame).
    PointerScript& MoveTo(Vector2 to, int frames = 1);
    // MoveTo through each point in turn, `framesPerPoint` frames each.
    PointerScript& Path(const std::vector<Vector2>& points, int framesPerPoint = 1);
    // One frame: the pointer goes up where it is, with `button` (-1: the button of the last press).
    PointerScript& Release(int button = -1);
    // One frame: the pointer goes up at `at` (moved there in the same frame).
    PointerScript& ReleaseAt(Vector2 at);
    // `frames` frames without pointer events.
    PointerScript& Wait(int frames = 1);
    // One frame: a wheel step of `delta` at `at`.
    PointerScript& Scroll(Vector2 at, Vector2 delta);

    std::size_t FrameCount() const { return _frames.size(); }
    bool Done() const { return _next >= _frames.size(); }
    // Queues the next frame's events on the current player's input; false when the script is done.
    bool QueueNextFrame();
    // Queues each frame and runs `stepFrame` after it, until the script is done.
    void Run(const std::function<void()>& stepFrame);
    // Where the pointer is at the end of the frames added so far.
    Vector2 Position() const { return _position; }

private:
    PointerEvent Event(PointerEventKind kind, Vector2 at, int button) const;

    bool _touch;
    int _button = 0;
    Vector2 _position{};
    std::vector<std::vector<PointerEvent>> _frames;
    std::size_t _next = 0;
};

}  // namespace Engine
