/*
 * Turns pointer events into a tap, a hold or a drag, and runs the routines that follow from them.
 * The handlers keep the state of the press in `_pointerId`, `_buttonClicked` and `_isDragging`;
 * the press animation reads the last two every frame, and the hold timer reads them once when it
 * expires. The capture path is separate: static routines on the shared host, holding the button
 * only weakly. The template builder supplies the image that gets tinted, while the button sets its
 * own position and colour in Start.
 */
#include "Tamber/Screenshots/ScreenShotButton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/EventSystem/EventData.h"
#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Screenshots/ScreenShotCapturer.h"
#include "Tamber/Settings/ScreenShotData.h"

namespace Kovrin::Tamber::Tools {

namespace {

const Engine::TypeRegistrar<ScreenShotButton, Engine::Component> regButton{
    "Kovrin.Tamber.Tools.ScreenShotButton", "Tamber.Screenshots", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<TestSceneChange, Engine::Component> regSceneChange{
    "Kovrin.Tamber.Tools.TestSceneChange", "Tamber.Screenshots", Engine::TypeFlags::Component};

float RealNow() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }

// Stays squared to avoid a root, so limits compared with it must be squared too.
float SquaredDistance(Engine::Vector2 a, Engine::Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

Engine::Vector3 Scaled(Engine::Vector3 v, float f) { return {v.x * f, v.y * f, v.z * f}; }

}  // namespace

Engine::RectTransform* ScreenShotButton::Rect() const { return Engine::RectTransform::Of(GetGameObject()); }

// The pointer in the parent's local space, where moving the button by a difference of two such
// points is valid under canvas scaling. Without a parent the screen position is returned.
Engine::Vector2 ScreenShotButton::PointerInParent(const Engine::PointerEventData& eventData) const {
    Engine::Vector2 local = eventData.position;
    if (Engine::RectTransform* parent = Rect()->ParentRect()) {
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, eventData.position,
                                                                         eventData.PressEventCamera(), local);
    }
    return local;
}

void ScreenShotButton::Start() {
    setSSButton();
    SetButtonColor();
}

void ScreenShotButton::setSSButton() {
    Engine::RectTransform* rect = Rect();
    // Both anchors are the same corner point, so the anchored position is a plain offset from it:
    // 20 units in from the right edge and 80 up from the bottom.
    rect->SetAnchors({1, 0}, {1, 0});
    rect->SetPivot({1, 0});
    rect->SetAnchoredPosition({-20, 80});
}

void ScreenShotButton::SetButtonColor() {
    auto* image = GetGameObject()->GetComponent<Engine::Image>();
    if (!image) return;
    // The alpha is carried over, so the tint does not undo the transparency given by the template
    // (0.8).
    const float alpha = image->GetColor().a;
    image->SetColor(ScreenShotCapturer::TransparentMode() ? Engine::Color{0, 1, 0, alpha} : Engine::Color{1, 1, 1, alpha});
}

void ScreenShotButton::RemoveBackgroundSwitch() {
    // The mode lives in ScreenShotCapturer, not in the button, so the colour is refreshed from
    // there after the switch.
    ScreenShotCapturer::SetTransparentMode(!ScreenShotCapturer::TransparentMode());
    SetButtonColor();
}

void ScreenShotButton::OnPointerDown(Engine::PointerEventData& eventData) {
    // -1 means that no press is tracked. While one is, further presses are ignored and cannot
    // overwrite its start time and position.
    if (_pointerId != -1) return;
    _pointerId = static_cast<int>(eventData.button);
    _downInitTime = RealNow();
    const Engine::Vector2 position = Rect()->AnchoredPosition();
    _startingPoint = position;
    _buttonClicked = true;
    // The offset from pointer to button, added back in OnDrag so the button does not jump to the
    // pointer. With the button at (-20, 80) and the pointer at (500, -900) it is (-520, 980);
    // dragging to (450, -800) puts the button at (-70, 180), the same movement as the pointer's.
    // The differing origins of the two positions cancel out.
    _holdingPointDiff = position - PointerInParent(eventData);
    // Only one animation may run, or two routines would write the scale in the same frame.
    if (_animationRoutine.IsRunning()) StopRoutine(_animationRoutine);
    _animationRoutine = StartRoutine(AnimateButton(true));
    // The timer of an earlier press must not serve this one: after a press at 0 s, a release at
    // 0.3 s and a new press at 0.5 s, it would expire at 1 s, only half a second into the new
    // hold.
    if (_holdRoutine.IsRunning()) StopRoutine(_holdRoutine);
    _holdRoutine = StartRoutine(HoldAndPerformOperation());
}

// Ends the press animation and rules out both the tap and the hold action until OnPointerUp clears
// it.
void ScreenShotButton::OnBeginDrag(Engine::PointerEventData&) { _isDragging = true; }

void ScreenShotButton::OnDrag(Engine::PointerEventData& eventData) {
    Rect()->SetAnchoredPosition(PointerInParent(eventData) + _holdingPointDiff);
}

void ScreenShotButton::OnPointerUp(Engine::PointerEventData& eventData) {
    _buttonClicked = false;
    if (static_cast<int>(eventData.button) != _pointerId) return;
    // The limit is on the squared distance, so 1e-10 allows a shift of 0.00001 units, which is
    // only rounding noise. `_isDragging` is cleared after this test because the test reads it.
    const bool tap = !_isDragging && RealNow() - _downInitTime <= TAP_SECONDS &&
                     SquaredDistance(Rect()->AnchoredPosition(), _startingPoint) <= 1e-10f;
    if (tap) CaptureScreenshots();
    _isDragging = false;
    _pointerId = -1;
}

void ScreenShotButton::CaptureScreenshots() {
    // On the routine host, not on the button: the capture hides the button.
    Core::RoutineManager::Invoke(CaptureScreenshotsWithAnimation(Engine::WeakHandle<ScreenShotButton>(this)));
}

// Static and given a weak handle, because it can outlive the button. If the button disappears, the
// countdown ends early and the capture still runs.
Engine::Routine ScreenShotButton::CaptureScreenshotsWithAnimation(Engine::WeakHandle<ScreenShotButton> button) {
    co_await Core::RoutineManager::Invoke(AnimateButtonForScreenshot(button));
    ScreenShotCapturer::CaptureScreenshots("def");
}

Engine::Routine ScreenShotButton::AnimateButtonForScreenshot(Engine::WeakHandle<ScreenShotButton> button) {
    if (!button) co_return;
    const Engine::Vector3 resting = button->Rect()->LocalScale();
    // A third of the configured delay for each pulse. A delay of 0 skips the loops, and the
    // capture follows without a pulse.
    const float pulse = Core::ScreenShotData::Require().SecondsBeforeScreenShot / 3;
    for (int i = 0; i < 3; ++i) {
        float t = 0;
        while (t < pulse) {
            // Checked again after every frame wait, since the button may have been destroyed
            // meanwhile.
            if (!button) co_return;
            // `t` is in seconds, not a share of the pulse. With a delay of 3 s each pulse lasts 1
            // s and peaks at 0.5 s with scale 1.3. With 6 s the sine is negative in the second
            // half of each 2 s pulse, and the clamp holds the button at rest there.
            const float grow = std::clamp(std::sin(std::numbers::pi_v<float> * t), 0.f, 1.f);
            button->Rect()->SetLocalScale(Scaled(resting, 1 + (SCALE_FACTOR - 1) * grow));
            co_await Engine::WaitForNextFrame();
            t += Engine::Time::DeltaTime();
        }
        // The last frame seldom falls exactly on the end of the swell, so the scale is put back
        // explicitly.
        if (button) button->Rect()->SetLocalScale(resting);
    }
}

// Interpolates linearly over one second, so half a second into a press the factor is 1.15. The
// loop ends on release, on a drag or when the second is over, and in each case the starting scale
// is restored.
Engine::Routine ScreenShotButton::AnimateButton(bool scaleUp) {
    const Engine::Vector3 resting = Rect()->LocalScale();
    const Engine::Vector3 from = scaleUp ? resting : Scaled(resting, SCALE_FACTOR);
    const Engine::Vector3 to = scaleUp ? Scaled(resting, SCALE_FACTOR) : resting;
    float elapsed = 0;
    while (_buttonClicked && !_isDragging) {
        const float t = std::clamp(elapsed, 0.f, 1.f);
        if (t >= 1) break;
        Rect()->SetLocalScale({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                               from.z + (to.z - from.z) * t});
        co_await Engine::WaitForNextFrame();
        elapsed += Engine::Time::DeltaTime();
    }
    Rect()->SetLocalScale(resting);
}

Engine::Routine ScreenShotButton::HoldAndPerformOperation() {
    co_await Engine::WaitForSeconds(PRESS_AND_HOLD_DUR);
    // Looks at the press only when the wait is over; a release or a drag before then leaves the
    // mode as it was.
    if (_buttonClicked && !_isDragging) RemoveBackgroundSwitch();
}

void TestSceneChange::Start() {
    if (_changeSceneButton) _changeSceneButton->onClick.AddLambda([this] { ChangeScene(); });
}

void TestSceneChange::ChangeScene() { Engine::SceneManager::LoadScene(sceneToLoad); }

void ScreenShotTemplates::RegisterBuiltInTemplates() {
    // Makes repeated registration harmless: the existing template stays.
    if (Engine::Resources::LoadTemplate(ScreenShotButtonTemplateName)) return;
    Engine::Resources::RegisterTemplate(ScreenShotButtonTemplateName, [](Engine::GameObject* parent) {
        Engine::RectTransform* root = Engine::RectTransform::Create(ScreenShotButtonTemplateName, parent);
        root->SetAnchors({0, 0}, {1, 1});
        root->SetSizeDelta({0, 0});
        Engine::GameObject* object = root->GetGameObject();
        auto* canvas = object->AddComponent<Engine::Canvas>();
        canvas->SetSortingOrder(SortingOrder);
        auto* scaler = object->AddComponent<Engine::CanvasScaler>();
        scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(0);
        object->AddComponent<Engine::GraphicRaycaster>();

        Engine::RectTransform* rect = Engine::RectTransform::Create("ScreenShotButton", root);
        rect->SetSizeDelta({140, 140});
        rect->GetGameObject()->AddComponent<Engine::Image>()->SetColor({1, 1, 1, 0.8f});
        Engine::RectTransform* label = Engine::RectTransform::Create("Label", rect);
        label->SetAnchors({0, 0}, {1, 1});
        label->SetSizeDelta({0, 0});
        auto* text = label->GetGameObject()->AddComponent<Engine::Text>();
        text->SetText("SS");
        text->SetFontSize(44);
        text->SetAlignment(Engine::TextAnchor::MiddleCenter);
        text->SetColor({0.1f, 0.1f, 0.12f, 1});
        // The label covers the whole button, so it is taken out of hit testing and presses land on
        // the button's image.
        text->SetRaycastTarget(false);
        rect->GetGameObject()->AddComponent<ScreenShotButton>();
        return object;
    });
}

}  // namespace Kovrin::Tamber::Tools
