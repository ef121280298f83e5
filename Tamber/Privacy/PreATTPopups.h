#pragma once
// The pre-prompts shown before the system tracking prompt, as components of their templates. Each carries the
// contract IPreATTPopup: the action to run when the user continues. DefaultATTPopup runs it from its continue
// button; PreATTEmptyPopup shows nothing and runs it as soon as it is given (removing itself); PreATTNativePopup shows
// a native dialog with the privacy-policy link one frame after it becomes active.
//
// PreATTContentSizeFitter spreads the children of its vertical layout on tall screens: the spacing is 15, plus, when
// the screen is taller than 1080 x 1920 scaled to its width, 0.53 of the extra height shared among the children and
// divided by the screen's scale to the 1080 x 1920 reference. It follows orientation changes while enabled.
//
// Main thread only.

#include <functional>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Screen.h"

namespace Engine {
class Button;
}

namespace Kovrin::Tamber::Privacy {

class IPreATTPopup {
public:
    using Action = std::function<void()>;
    virtual ~IPreATTPopup() = default;
    virtual Action GetPopupCallback() const { return _popupCallback; }
    virtual void SetPopupCallback(Action action) { _popupCallback = std::move(action); }

protected:
    Action _popupCallback;
};

class DefaultATTPopup : public Engine::Component, public IPreATTPopup {
public:
    Engine::Button* _continueButton = nullptr;
    // Played by the continue button; null: silent.
    std::function<void()> _clickSound;

    void Start() override;
    // The continue button's action: the click sound, then the callback when set.
    void OnContinue();
};

class PreATTEmptyPopup : public Engine::Component, public IPreATTPopup {
public:
    Action GetPopupCallback() const override { return {}; }
    // Removes this component and runs the action at once (guarded).
    void SetPopupCallback(Action action) override;
};

class PreATTNativePopup : public Engine::Component, public IPreATTPopup {
public:
    void Start() override;
    void OnContinueClicked();
};

class PreATTContentSizeFitter : public Engine::Component {
public:
    static constexpr float DEFAULT_SPACING = 15.f;

    // The spacing for a screen of that size in pixels, shared among `childCount` children.
    static float Spacing(Engine::Vector2 screenSize, std::size_t childCount);

    void OnEnable() override;
    void OnDisable() override;
    void SetSpacing(Engine::ScreenOrientation orientation, Engine::Vector2 screenSize);
};

}  // namespace Kovrin::Tamber::Privacy
