#pragma once
// The floating admin button's rules, apart from the image that shows them. A press notes the real time and, unless
// the button is locked (the invisible look), the button's position and its offset from the pointer; a drag moves it
// by that offset, and the button never leaves its area (ClampInside). A release that was no drag and came more than 1
// real second after the press switches the look (a draggable 110 x 110 button, anchored by its lower-left corner at
// the lower-left corner of its area, where it covers the least of a screen <-> a transparent strip 40 units high along
// the top edge); otherwise a locked button, or one that has not moved, toggles the admin panel. Every release stores the anchored position
// under POSITION_KEY as two invariant decimal numbers joined by ",". The look itself is never stored.
//
//   AdminPanelButtonLogic button(AdminPanelButtonLogic::LoadPosition(Engine::PlayerPrefs::Store()));
//   button.PointerDown(now, pointer); ...; switch (button.PointerUp(now)) { case ReleaseResult::TogglePanel: ... }

#include <optional>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/PlayerPrefs.h"

namespace Kovrin::Tamber::Admin {

// The geometry of one look of the button, as the image takes it.
struct AdminButtonLook {
    float alpha = 0.6f;
    bool sprite = true;
    Engine::Vector2 anchorMin{0, 0}, anchorMax{0, 0}, pivot{0, 0}, sizeDelta{110, 110};
    bool dragLock = false;
    bool invisible = false;

    static AdminButtonLook Draggable();
    static AdminButtonLook Invisible();
};

enum class ReleaseResult { None, SwitchLook, TogglePanel };

class AdminPanelButtonLogic {
public:
    static constexpr const char* POSITION_KEY = "DUZ.SuperUser.ButtonPosition";
    static constexpr float HOLD_SECONDS = 1.0f;

    // The stored anchored position; nullopt when the entry is missing or not two numbers joined by "," (the button
    // then keeps its template position).
    static std::optional<Engine::Vector2> LoadPosition(const Engine::PrefsStore& prefs);
    static void SavePosition(Engine::PrefsStore& prefs, Engine::Vector2 position);
    static std::string FormatPosition(Engine::Vector2 position);
    static std::optional<Engine::Vector2> ParsePosition(const std::string& text);

    explicit AdminPanelButtonLogic(Engine::Vector2 position = {}) : _position(position) {}

    void PointerDown(float realTime, Engine::Vector2 pointer);
    void BeginDrag() { _isDragging = true; }
    void Drag(Engine::Vector2 pointer);
    // Decides what the release does; a look switch is applied here (position (0, 0)). The caller stores Position().
    ReleaseResult PointerUp(float realTime);

    void Apply(const AdminButtonLook& look);
    // Keeps the draggable button whole inside an area of `size` (its position counts from the area's lower-left
    // corner); the strip is left as it is.
    void ClampInside(Engine::Vector2 size);
    Engine::Vector2 Position() const { return _position; }
    const AdminButtonLook& Look() const { return _look; }
    bool IsDragging() const { return _isDragging; }

private:
    Engine::Vector2 _position;
    Engine::Vector2 _startingPoint{};
    Engine::Vector2 _holdingPointDiff{};
    float _downInitTime = 0;
    bool _isDragging = false;
    AdminButtonLook _look = AdminButtonLook::Draggable();
};

// The three-state indicator of the admin pages: Pending marks a change not yet confirmed.
enum class ButtonState { Disabled = 0, Pending = 1, Enabled = 2 };

class ToggleButtonState {
public:
    static constexpr Engine::Color EnabledColor{0.569f, 0.569f, 0.569f, 1};
    static constexpr Engine::Color PendingColor{0.603f, 0.502f, 0.490f, 1};
    static constexpr Engine::Color DisabledColor{0.636f, 0.440f, 0.426f, 1};

    // Pending -> the remembered state; otherwise remembers the state and turns Pending.
    void ChangeStateOfButtonUI();
    // From the remembered state: Enabled -> Disabled, Disabled -> Enabled (the remembered state stays).
    void ChangeState();

    ButtonState Current() const { return _currentState; }
    Engine::Color Colour() const { return _colour; }

private:
    static Engine::Color ColourOf(ButtonState state);
    ButtonState _currentState = ButtonState::Enabled;
    ButtonState _tempState = ButtonState::Enabled;
    Engine::Color _colour = EnabledColor;
};

}  // namespace Kovrin::Tamber::Admin
