#pragma once
// The floating screenshot button of the admin mode and the scene-change test component.
// - ScreenShotButton: sits at the bottom-right corner of its canvas (anchors and pivot (1, 0), position (-20, 80)),
//   green while transparent mode is on, else white. It tracks one pointer from press to release: a tap (no drag, at
//   most 0.5 real seconds, the button where it was) starts the countdown of three pulses over
//   ScreenShotData.SecondsBeforeScreenShot on the SDK routine host, then a run for the language "def"; a press held
//   for 1 s of game time without dragging switches transparent mode; a drag moves the button with the pointer. While
//   pressed it grows towards 1.3 times its size over one second and snaps back when the press ends or a drag begins.
// - TestSceneChange: its button loads the scene `sceneToLoad` ("Test").
//
// ScreenShotTemplates::RegisterBuiltInTemplates registers "TamberScreenShotButton" (the button on a canvas of its
// own, above the admin panel).

#include <string>

#include "Engine/Core/Math.h"
#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Routine.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
}  // namespace Engine

namespace Kovrin::Tamber::Tools {

class ScreenShotButton : public Engine::Component,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler {
public:
    static constexpr float PRESS_AND_HOLD_DUR = 1.0f;
    static constexpr float SCALE_FACTOR = 1.3f;
    static constexpr float TAP_SECONDS = 0.5f;

    // Starts the countdown and the capture on the SDK routine host.
    void CaptureScreenshots();
    void RemoveBackgroundSwitch();
    void SetButtonColor();
    void setSSButton();

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;

    bool IsPressed() const { return _buttonClicked; }
    bool IsDragging() const { return _isDragging; }
    int TrackedPointer() const { return _pointerId; }

protected:
    void Start() override;

private:
    static Engine::Routine CaptureScreenshotsWithAnimation(Engine::WeakHandle<ScreenShotButton> button);
    static Engine::Routine AnimateButtonForScreenshot(Engine::WeakHandle<ScreenShotButton> button);
    Engine::Routine AnimateButton(bool scaleUp);
    Engine::Routine HoldAndPerformOperation();
    Engine::RectTransform* Rect() const;
    Engine::Vector2 PointerInParent(const Engine::PointerEventData& eventData) const;

    int _pointerId = -1;
    float _downInitTime = 0;
    Engine::Vector2 _startingPoint{};
    Engine::Vector2 _holdingPointDiff{};
    bool _buttonClicked = false;
    bool _isDragging = false;
    Engine::RoutineHandle _animationRoutine;
    Engine::RoutineHandle _holdRoutine;
};

class TestSceneChange : public Engine::Component {
public:
    Engine::Button* _changeSceneButton = nullptr;
    std::string sceneToLoad = "Test";

    void ChangeScene();

protected:
    void Start() override;
};

class ScreenShotTemplates {
public:
    static constexpr const char* ScreenShotButtonTemplateName = "TamberScreenShotButton";
    static constexpr int SortingOrder = 20006;

    static void RegisterBuiltInTemplates();
};

}  // namespace Kovrin::Tamber::Tools
