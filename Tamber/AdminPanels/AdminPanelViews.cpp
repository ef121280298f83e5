/*
 * Connects the admin button's and the toggle indicator's rules to their scene objects. Pointer
 * events are turned into the parent's coordinates and passed to _logic, whose position and look
 * are then written to the rectangle, image and caption. _logic leads and the rectangle follows, so
 * a change goes through _logic first. ToggleButton does the same with _state and the image's
 * colour.
 */
#include "Tamber/AdminPanels/AdminPanelViews.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/EventSystem/EventData.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/RectTransform.h"
#include "Tamber/Settings/UIElements.h"

namespace Kovrin::Tamber::Admin {

namespace {

const Engine::TypeRegistrar<AdminPanelButton, Engine::Component> regButton{
    "Kovrin.Tamber.Admin.AdminPanelButton", "Tamber.AdminPanels", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<ToggleButton, Engine::Component> regToggle{
    "Kovrin.Tamber.Admin.ToggleButton", "Tamber.AdminPanels", Engine::TypeFlags::Component};

float RealNow() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }

}  // namespace

Engine::RectTransform* AdminPanelButton::Rect() const { return Engine::RectTransform::Of(GetGameObject()); }

void AdminPanelButton::Awake() {
    if (!_image) _image = GetGameObject()->GetComponent<Engine::Image>();
    // A stored position replaces the template's; without one the rectangle is left alone. The
    // logic is then built from the rectangle, so both start from the same point.
    if (const auto stored = AdminPanelButtonLogic::LoadPosition(Engine::PlayerPrefs::Store())) {
        Rect()->SetAnchoredPosition(*stored);
    }
    _logic = AdminPanelButtonLogic(Rect()->AnchoredPosition());
}

void AdminPanelButton::Start() { KeepInside(); }

void AdminPanelButton::OnRectTransformDimensionsChange() { KeepInside(); }

void AdminPanelButton::KeepInside() {
    Engine::RectTransform* parent = Rect()->ParentRect();
    if (!parent) return;
    const Engine::Rect area = parent->GetRect();
    // An area without size would clamp the position to (0, 0) and lose the one just loaded, so
    // clamping waits for a real size.
    if (area.width <= 0 || area.height <= 0) return;
    _logic.ClampInside({area.width, area.height});
    // The strip's position is not clamped, so there is nothing to write back for it.
    if (!_logic.Look().dragLock) Rect()->SetAnchoredPosition(_logic.Position());
}

// Press and drag must both use this conversion: the logic works with the difference between the
// two points, so the origin cancels out but the scale does not. Without a parent the screen
// position serves for both.
Engine::Vector2 AdminPanelButton::PointerInParent(const Engine::PointerEventData& eventData) const {
    Engine::Vector2 local = eventData.position;
    if (Engine::RectTransform* parent = Rect()->ParentRect()) {
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, eventData.position,
                                                                         eventData.PressEventCamera(), local);
    }
    return local;
}

void AdminPanelButton::OnPointerDown(Engine::PointerEventData& eventData) {
    _logic.PointerDown(RealNow(), PointerInParent(eventData));
}

void AdminPanelButton::OnBeginDrag(Engine::PointerEventData&) { _logic.BeginDrag(); }

void AdminPanelButton::OnDrag(Engine::PointerEventData& eventData) {
    _logic.Drag(PointerInParent(eventData));
    KeepInside();
    // KeepInside returns early without a parent or a sized area; this write makes the button
    // follow the pointer in those cases too.
    Rect()->SetAnchoredPosition(_logic.Position());
}

void AdminPanelButton::OnPointerUp(Engine::PointerEventData&) {
    const ReleaseResult result = _logic.PointerUp(RealNow());
    // PointerUp has already put the new look into the logic; only the scene objects are still to
    // be changed.
    if (result == ReleaseResult::SwitchLook) ApplyLook();
    if (result == ReleaseResult::TogglePanel) TogglePanel();
    // Saved after the look has been applied, so a hold that switches the look stores the new
    // position, "0,0", and not the old one.
    AdminPanelButtonLogic::SavePosition(Engine::PlayerPrefs::Store(), Rect()->AnchoredPosition());
}

// Applying a look also resets the position to (0, 0). Nothing is stored here; the next release
// does that.
void AdminPanelButton::MakeDraggable() {
    _logic.Apply(AdminButtonLook::Draggable());
    ApplyLook();
}

void AdminPanelButton::MakeInvisible() {
    _logic.Apply(AdminButtonLook::Invisible());
    ApplyLook();
}

void AdminPanelButton::ApplyLook() {
    const AdminButtonLook& look = _logic.Look();
    Engine::RectTransform* rect = Rect();
    // The position and size count from the anchors and pivot, so all four are set together;
    // leaving one from the other look would misplace the button.
    rect->SetAnchors(look.anchorMin, look.anchorMax);
    rect->SetPivot(look.pivot);
    rect->SetSizeDelta(look.sizeDelta);
    rect->SetAnchoredPosition(_logic.Position());
    if (_image) _image->SetColor({1, 1, 1, look.alpha});
    if (_caption) _caption->GetGameObject()->SetActive(look.sprite);
}

void AdminPanelButton::TogglePanel() {
    Engine::GameObject* panel = Core::UIElements::AdminPanel();
    // Flips the panel's own active flag and keeps no copy here, so a panel closed elsewhere opens
    // on the next press.
    panel->SetActive(!panel->ActiveSelf());
}

void ToggleButton::Awake() {
    _image = GetGameObject()->GetComponent<Engine::Image>();
    // Shows the starting state, or one set before the image was found.
    Paint();
}

void ToggleButton::ChangeStateOfButtonUI() {
    _state.ChangeStateOfButtonUI();
    Paint();
}

void ToggleButton::ChangeState() {
    _state.ChangeState();
    Paint();
}

void ToggleButton::Paint() {
    // Without an image the state still changes; it is only not shown.
    if (_image) _image->SetColor(_state.Colour());
}

}  // namespace Kovrin::Tamber::Admin
