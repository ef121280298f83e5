#pragma once
// The data that travels with a UI event. One PointerEventData describes the single pointer and lives for as long as
// the event system: it keeps what the press began on (pointerPress, pointerDrag, rawPointerPress), what the pointer is
// over (pointerEnter, hovered), the raycast hits at the press and now, and the positions. Every object reference is a
// weak handle, so an object destroyed during a gesture reads as null from then on.
//
// Positions are screen pixels with the origin at the bottom left. The cameras are those of the raycasters that made
// the hits (null for overlay canvases, where screen space is world space).

#include <cstdint>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Ui/Camera.h"

namespace Engine {

class BaseRaycaster;
class EventSystem;

// One hit of a raycast: the object hit and how it sorts against the other hits (the event system takes the first
// after sorting, see EventSystem::RaycastAll).
struct RaycastResult {
    WeakHandle<GameObject> gameObject;
    BaseRaycaster* module = nullptr;  // the raycaster that made it; valid during the frame's processing only
    float distance = 0;
    int sortingLayer = 0;   // the layer value of the hit's canvas
    int sortingOrder = 0;   // the order of the hit's canvas
    int depth = 0;          // draw position within its canvas: larger is drawn later (on top)
    int index = 0;          // the position in the raycaster's own list
    Vector2 screenPosition{};
    Vector3 worldPosition{};

    GameObject* GameObjectHit() const { return gameObject.Get(); }
    bool IsValid() const { return gameObject.Get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    // A handler that marks the event used tells the sender not to act on it further (the event system then sends
    // no submit for a key an input field took).
    void Use() { _used = true; }
    void Reset() { _used = false; }
    bool Used() const { return _used; }

private:
    bool _used = false;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
public:
    Vector2 position{};
    Vector2 delta{};          // movement since the previous pointer event
    Vector2 pressPosition{};  // where the current press began
    Vector2 scrollDelta{};
    InputButton button = InputButton::Left;
    int clickCount = 0;       // presses in a row on the same object, each within ClickInterval of the last
    double clickTime = 0;     // real time of the last press, seconds since start-up
    bool dragging = false;
    bool eligibleForClick = false;
    // False lets a drag begin at the first movement (a handler may clear it in OnInitializePotentialDrag).
    bool useDragThreshold = true;
    bool touch = false;

    WeakHandle<GameObject> pointerEnter;     // the innermost object under the pointer that got the enter
    WeakHandle<GameObject> pointerPress;     // the object that handled the press (or would take the click)
    WeakHandle<GameObject> rawPointerPress;  // the object hit at the press, handler or not
    WeakHandle<GameObject> lastPress;        // pointerPress of the previous press
    WeakHandle<GameObject> pointerDrag;      // the object that captured the drag
    std::vector<WeakHandle<GameObject>> hovered;  // pointerEnter and its ancestors that got the enter

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // The press camera: the camera of the raycaster that hit the object under the press (null for overlay
    // canvases, and once that camera is gone).
    const Camera* PressEventCamera() const { return pressCamera.Get(); }
    // The camera of the raycaster of the current hit.
    const Camera* EnterEventCamera() const { return enterCamera.Get(); }
    // Whether the pointer has moved since the last event.
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }

    WeakHandle<const Camera> pressCamera;
    WeakHandle<const Camera> enterCamera;
};

}  // namespace Engine
