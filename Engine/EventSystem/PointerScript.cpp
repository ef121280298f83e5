/*
 * Builder calls append frames and move a remembered pointer position on, so each call starts where
 * the one before it ended. Playback goes through those frames once, handing their events to Input;
 * frames added after the end are played by the next call.
 */
#include "Engine/EventSystem/PointerScript.h"

namespace Engine {

PointerEvent PointerScript::Event(PointerEventKind kind, Vector2 at, int button) const {
    PointerEvent e{kind, button, at};
    e.touch = _touch;
    return e;
}

PointerScript& PointerScript::Press(Vector2 at, int button) {
    _button = button;
    _position = at;
    _frames.push_back({Event(PointerEventKind::Down, at, button)});
    return *this;
}

PointerScript& PointerScript::MoveTo(Vector2 to, int frames) {
    if (frames < 1) frames = 1;
    const Vector2 from = _position;
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // The last step takes the target itself, so rounding cannot leave the pointer beside it.
        // From x 100 to 160 in 6 frames, step 3 has t = 0.5 and lands on 130.
        const Vector2 at = i == frames ? to : Vector2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        _frames.push_back({Event(PointerEventKind::Move, at, _button)});
    }
    _position = to;
    return *this;
}

PointerScript& PointerScript::Path(const std::vector<Vector2>& points, int framesPerPoint) {
    for (const Vector2& p : points) MoveTo(p, framesPerPoint);
    return *this;
}

PointerScript& PointerScript::Release(int button) {
    _frames.push_back({Event(PointerEventKind::Up, _position, button < 0 ? _button : button)});
    return *this;
}

PointerScript& PointerScript::ReleaseAt(Vector2 at) {
    _position = at;
    return Release();
}

PointerScript& PointerScript::Wait(int frames) {
    // An empty frame still counts: QueueNextFrame queues nothing but returns true, so Run steps
    // once for it.
    for (int i = 0; i < frames; ++i) _frames.emplace_back();
    return *this;
}

PointerScript& PointerScript::Scroll(Vector2 at, Vector2 delta) {
    _position = at;
    PointerEvent e = Event(PointerEventKind::Scroll, at, 0);
    e.scrollDelta = delta;
    _frames.push_back({e});
    return *this;
}

bool PointerScript::QueueNextFrame() {
    if (Done()) return false;
    for (const PointerEvent& e : _frames[_next]) Input::QueuePointer(e);
    ++_next;
    return true;
}

void PointerScript::Run(const std::function<void()>& stepFrame) {
    while (QueueNextFrame()) stepFrame();
}

}  // namespace Engine
