/*
 * Drives the UI handlers from the pointer events and the Return key. Update feeds each pointer
 * event to ProcessPointerEvent, which first refreshes position and raycast through Hit, then
 * settles hover through EnterAndExit, and only then presses, drags, releases or scrolls. All these
 * steps share _pointer, so their order matters: each reads what the one before it stored. Handlers
 * may destroy objects or change the selection, which is why weak handles are often read again
 * after a call.
 */
#include "Engine/EventSystem/EventSystem.h"

#include <algorithm>

#include "Engine/EventSystem/EventSystemState.h"
#include "Engine/EventSystem/ExecuteEvents.h"
#include "Engine/EventSystem/Raycaster.h"
#include "Engine/Graphics/DrawOrderListing.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Runtime/Time.h"

namespace Engine {

using namespace ExecuteEvents;

EventSystem* EventSystem::Current() {
    EventSystemState* state = EventSystemState::Find();
    if (!state) return nullptr;
    // Searches from the back of the list and passes over inactive or disabled systems, so an
    // earlier one takes over when a later one cannot act.
    for (auto it = state->systems.rbegin(); it != state->systems.rend(); ++it) {
        if (EventSystem* s = it->Get(); s && s->IsActiveAndEnabled()) return s;
    }
    return nullptr;
}

float EventSystem::DragThresholdPixels() const {
    const float dpi = Screen::Dpi();
    // A density of 0 or less counts as unknown and leaves the threshold unscaled. With the default
    // of 10, a 320 dpi screen gives 10 * 320 / 160 = 20 pixels.
    const float scale = dpi > 0 ? dpi / ReferenceDpi : 1.0f;
    return static_cast<float>(_pixelDragThreshold) * scale;
}

void EventSystem::OnEnable() {
    if (EventSystemState* state = EventSystemState::Find()) EventSystemState::Add(state->systems, this);
}

void EventSystem::OnDisable() {
    // Runs before the removal so that a held press and the hovered objects get their closing
    // events. The selection is left as it is.
    Cancel();
    if (EventSystemState* state = EventSystemState::Find()) EventSystemState::Remove(state->systems, this);
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // A select or deselect handler that calls back into this method is ignored, which prevents
    // recursion and keeps the change in progress intact.
    if (_selecting) return;
    if (selected == _selected.Get()) return;
    _selecting = true;
    BaseEventData data;
    // The deselect handler still sees the old object as the current selection; the select handler
    // below already sees the new one.
    if (GameObject* old = _selected.Get()) Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
    _selected = WeakHandle<GameObject>(selected);
    // The same event object serves both calls, so a used mark left by the deselect handler must
    // not reach the select handler.
    data.Reset();
    if (selected) Execute<ISelectHandler>(selected, data, &ISelectHandler::OnSelect);
    _selecting = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    // The raycasters only read the tree: they share one draw-order listing.
    const GraphicListingPass pass;
    const auto raycasters = BaseRaycaster::All();
    for (BaseRaycaster* r : raycasters) {
        const std::size_t first = results.size();
        r->Raycast(eventData, results);
        for (std::size_t i = first; i < results.size(); ++i) {
            // Module and index are filled in here for every raycaster; the index restarts at 0
            // with each one's first hit.
            results[i].module = r;
            results[i].index = static_cast<int>(i - first);
        }
    }
    // The keys are compared strictly in turn: a hit with sorting order 5 and depth 1 comes before
    // one with order 0 and depth 40 in the same layer. The sort is stable, so full ties stay in
    // the order they were collected.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.distance < b.distance;
    });
}

void EventSystem::Update() {
    if (Current() != this) return;
    for (const PointerEvent& e : Input::PointerEvents()) ProcessPointerEvent(e);
    // Read after the pointer events, since a press among them may have changed the selection.
    GameObject* selected = _selected.Get();
    if (!selected || !selected->ActiveInHierarchy()) return;
    BaseEventData data;
    Execute<IUpdateSelectedHandler>(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    if (data.Used() || !Input::GetKeyDown(KeyCode::Return)) return;
    BaseEventData submit;
    // The selection is read again because the update handler may have changed or destroyed it;
    // submit goes to whatever is selected now.
    if (GameObject* s = _selected.Get()) Execute<ISubmitHandler>(s, submit, &ISubmitHandler::OnSubmit);
}

void EventSystem::Hit(Vector2 position) {
    // Must come before the position is overwritten. The very first event has no earlier position
    // and gets a zero delta, not a jump from the origin.
    _pointer.delta = _hasPosition ? position - _pointer.position : Vector2{};
    _pointer.position = position;
    _hasPosition = true;
    RaycastAll(_pointer, _hits);
    _pointer.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
    _pointer.pointerCurrentRaycast.module = nullptr;  // not kept past this call
    // Taken from _hits because the module pointer in the stored copy has just been cleared.
    const Camera* camera = _hits.empty() || !_hits.front().module ? nullptr : _hits.front().module->EventCamera();
    _pointer.enterCamera = WeakHandle<const Camera>(camera);
}

void EventSystem::ProcessPointerEvent(const PointerEvent& event) {
    _pointer.touch = event.touch;
    // The one event object is reused, so a used mark from the previous event is cleared first.
    _pointer.Reset();
    switch (event.kind) {
        case PointerEventKind::Move:
            Hit(event.position);
            EnterAndExit(_pointer.pointerCurrentRaycast.GameObjectHit());
            Drag();
            break;
        case PointerEventKind::Down:
            if (_pressed) {
                // Another button pressed during a hold is dropped whole: not even the position is
                // updated.
                if (event.button != static_cast<int>(_pointer.button)) break;
                // The release of the last press was lost (it happened outside the window): that press ends here,
                // without a click.
                EndPress();
            }
            Hit(event.position);
            EnterAndExit(_pointer.pointerCurrentRaycast.GameObjectHit());
            Press(event.button);
            break;
        case PointerEventKind::Up:
            if (!_pressed || event.button != static_cast<int>(_pointer.button)) break;
            {
                // Has to be worked out before Hit stores the new position. A release at a new
                // place thus sends a last drag, while one at the same place adds none.
                const bool moved = event.position != _pointer.position;
                Hit(event.position);
                EnterAndExit(_pointer.pointerCurrentRaycast.GameObjectHit());
                if (moved) Drag();
            }
            Release();
            if (event.touch) EnterAndExit(nullptr);
            break;
        case PointerEventKind::Scroll:
            Hit(event.position);
            EnterAndExit(_pointer.pointerCurrentRaycast.GameObjectHit());
            // Set only around the scroll dispatch, so handlers of other events see a zero scroll.
            _pointer.scrollDelta = event.scrollDelta;
            ExecuteHierarchy<IScrollHandler>(_pointer.pointerCurrentRaycast.GameObjectHit(), _pointer,
                                             &IScrollHandler::OnScroll);
            _pointer.scrollDelta = {};
            break;
    }
}

namespace {
// The node counts as its own ancestor here; EnterAndExit relies on this to keep the common object
// itself out of the exits.
bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* node) {
    for (const GameObject* o = node; o; o = o->Parent()) {
        if (o == ancestor) return true;
    }
    return false;
}
}  // namespace

// Compares the ancestor chains of the old and new objects. For siblings A and B under Panel,
// moving from A to B sends exit to A and enter to B, and Panel, the common object, gets neither.
void EventSystem::EnterAndExit(GameObject* newEnter) {
    GameObject* oldEnter = _pointer.pointerEnter.Get();
    // A null newEnter goes on even when the old handle is null too, so that ancestors still listed
    // as hovered get their exit.
    if (newEnter && newEnter == oldEnter) return;
    // The nearest object that was and stays under the pointer: it and its ancestors get neither exit nor enter.
    GameObject* common = nullptr;
    if (newEnter && oldEnter) {
        for (GameObject* o = newEnter; o; o = o->Parent()) {
            if (IsSelfOrAncestor(o, oldEnter)) {
                common = o;
                break;
            }
        }
    }
    // Exits, innermost first, to every hovered object that is not `common` or above it.
    auto hovered = _pointer.hovered;
    // Walks a copy, so a handler that leads to a change of the hovered list does not disturb the
    // loop.
    for (const auto& h : hovered) {
        GameObject* o = h.Get();
        if (!o || (common && IsSelfOrAncestor(o, common))) continue;
        Execute<IPointerExitHandler>(o, _pointer, &IPointerExitHandler::OnPointerExit);
    }
    auto& list = _pointer.hovered;
    // Keeps just the common object and its ancestors; without a common object the list becomes
    // empty.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [common](const WeakHandle<GameObject>& h) {
                                  return !h.Get() || !common || !IsSelfOrAncestor(h.Get(), common);
                              }),
               list.end());
    _pointer.pointerEnter = WeakHandle<GameObject>(newEnter);
    if (!newEnter) return;
    std::vector<GameObject*> entering;
    for (GameObject* o = newEnter; o && o != common; o = o->Parent()) entering.push_back(o);
    // Innermost first in the list, as the exits read it.
    std::vector<WeakHandle<GameObject>> added;
    for (GameObject* o : entering) added.emplace_back(o);
    // Going in at the front keeps the whole list innermost first: [Panel, Root] becomes [B, Panel,
    // Root]. This happens before the enter handlers run, so they see the finished state.
    list.insert(list.begin(), added.begin(), added.end());
    for (const auto& h : added) {
        // Checked for each object, as an earlier enter handler may have destroyed a later one.
        if (GameObject* o = h.Get()) Execute<IPointerEnterHandler>(o, _pointer, &IPointerEnterHandler::OnPointerEnter);
    }
}

// A press on nothing, or on something without a select handler, gives null here and so clears the
// selection too. A press inside the selected object resolves to that object and keeps it. Nothing
// new is selected here.
void EventSystem::DeselectIfSelectionChanged(GameObject* hit) {
    GameObject* selectable = GetEventHandler<ISelectHandler>(hit);
    if (selectable != _selected.Get()) SetSelectedGameObject(nullptr);
}

// Expects Hit to have run for this event, since it copies the current position, raycast and camera
// as those of the press.
void EventSystem::Press(int button) {
    _pressed = true;
    _pointer.button = static_cast<InputButton>(button);
    _pointer.eligibleForClick = true;
    _pointer.delta = {};
    _pointer.dragging = false;
    _pointer.useDragThreshold = true;
    _pointer.pressPosition = _pointer.position;
    _pointer.pointerPressRaycast = _pointer.pointerCurrentRaycast;
    _pointer.pressCamera = _pointer.enterCamera;
    GameObject* hit = _pointer.pointerCurrentRaycast.GameObjectHit();
    // Comes before the down event, so that a selection made by a down handler is not cleared
    // again.
    DeselectIfSelectionChanged(hit);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, _pointer, &IPointerDownHandler::OnPointerDown);
    // Lets an object that handles only clicks count as pressed; Release needs it in pointerPress
    // to send the click.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    const double now = Time::RealtimeSinceStartup();
    // Each press is compared with the one before it, not with the first: presses at 1.0, 1.2 and
    // 1.4 s count 1, 2, 3, and another at 1.8 s starts again at 1.
    if (pressed && pressed == _pointer.lastPress.Get() && now - _pointer.clickTime < ClickInterval) {
        ++_pointer.clickCount;
    } else {
        _pointer.clickCount = 1;
    }
    _pointer.clickTime = now;
    _pointer.pointerPress = WeakHandle<GameObject>(pressed);
    _pointer.rawPointerPress = WeakHandle<GameObject>(hit);

    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    _pointer.pointerDrag = WeakHandle<GameObject>(drag);
    if (drag) {
        // The drag is only a candidate at this point. The handler may clear useDragThreshold,
        // which was set back to true above, for this press alone.
        Execute<IInitializePotentialDragHandler>(drag, _pointer,
                                                 &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::Drag() {
    if (!_pressed) return;
    GameObject* drag = _pointer.pointerDrag.Get();
    if (!drag) return;
    if (!_pointer.dragging) {
        const Vector2 moved = _pointer.position - _pointer.pressPosition;
        const float threshold = DragThresholdPixels();
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // begins the drag, while (6, 7) gives 85 and does not.
        const bool far = moved.x * moved.x + moved.y * moved.y >= threshold * threshold;
        if (!far && _pointer.useDragThreshold) return;
        Execute<IBeginDragHandler>(drag, _pointer, &IBeginDragHandler::OnBeginDrag);
        _pointer.dragging = true;
    }
    // The drag was taken by another object than the press: the press ends here, without a click.
    if (GameObject* pressed = _pointer.pointerPress.Get(); pressed && pressed != _pointer.pointerDrag.Get()) {
        // Clearing pointerPress below makes this happen once per drag and keeps Release from
        // sending a second up.
        Execute<IPointerUpHandler>(pressed, _pointer, &IPointerUpHandler::OnPointerUp);
        _pointer.eligibleForClick = false;
        _pointer.lastPress = _pointer.pointerPress;
        _pointer.pointerPress = nullptr;
        _pointer.rawPointerPress = nullptr;
    }
    // Read again, as the begin-drag or up handler may have destroyed the object.
    if (GameObject* d = _pointer.pointerDrag.Get()) Execute<IDragHandler>(d, _pointer, &IDragHandler::OnDrag);
}

void EventSystem::Release() {
    GameObject* hit = _pointer.pointerCurrentRaycast.GameObjectHit();
    if (GameObject* pressed = _pointer.pointerPress.Get()) {
        Execute<IPointerUpHandler>(pressed, _pointer, &IPointerUpHandler::OnPointerUp);
    }
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    GameObject* pressed = _pointer.pointerPress.Get();
    // The object that took the press must itself be the click handler found under the release. A
    // child that took the down event but has no click handler gets no click, and neither does its
    // clickable parent. A drag by the pressed object itself leaves the click possible.
    if (pressed && pressed == clickHandler && _pointer.eligibleForClick) {
        Execute<IPointerClickHandler>(pressed, _pointer, &IPointerClickHandler::OnPointerClick);
    }
    if (_pointer.dragging && _pointer.pointerDrag.Get()) {
        ExecuteHierarchy<IDropHandler>(hit, _pointer, &IDropHandler::OnDrop);
    }
    if (_pointer.dragging) {
        if (GameObject* d = _pointer.pointerDrag.Get()) Execute<IEndDragHandler>(d, _pointer, &IEndDragHandler::OnEndDrag);
    }
    _pressed = false;
    _pointer.eligibleForClick = false;
    // Saved before pointerPress is cleared, because the next Press compares against it to count
    // clicks.
    _pointer.lastPress = _pointer.pointerPress;
    _pointer.pointerPress = nullptr;
    _pointer.rawPointerPress = nullptr;
    _pointer.pointerDrag = nullptr;
    _pointer.dragging = false;
}

void EventSystem::Cancel() {
    EndPress();
    // With null there is no common object, so every object still hovered gets its exit.
    EnterAndExit(nullptr);
}

void EventSystem::EndPress() {
    // Without a held press this does nothing, so Cancel can call it at any time.
    if (_pressed) {
        // Cleared before the up event, so the up handler can see that no click will follow.
        _pointer.eligibleForClick = false;
        if (GameObject* pressed = _pointer.pointerPress.Get()) {
            Execute<IPointerUpHandler>(pressed, _pointer, &IPointerUpHandler::OnPointerUp);
        }
        if (_pointer.dragging) {
            if (GameObject* d = _pointer.pointerDrag.Get()) {
                Execute<IEndDragHandler>(d, _pointer, &IEndDragHandler::OnEndDrag);
            }
        }
        _pressed = false;
        _pointer.pointerPress = nullptr;
        _pointer.pointerDrag = nullptr;
        _pointer.dragging = false;
    }
}

}  // namespace Engine
