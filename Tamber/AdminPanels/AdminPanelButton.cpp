/*
 * Holds the admin button's press, drag and release rules and the toggle indicator's state, as
 * plain values without scene objects. PointerDown records when and where a press began, Drag
 * derives the position from that record, and PointerUp compares against it to choose the result,
 * so a press must come before both. Positions are stored as text through FormatPosition and read
 * back through ParsePosition.
 */
#include "Tamber/AdminPanels/AdminPanelButton.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Kovrin::Tamber::Admin {

// The member initialisers of AdminButtonLook are this look, so changing a default there changes it
// too.
AdminButtonLook AdminButtonLook::Draggable() { return {}; }

AdminButtonLook AdminButtonLook::Invisible() {
    AdminButtonLook look;
    look.alpha = 0;
    look.sprite = false;
    // Anchors at x 0 and 1 stretch the strip over the area's width, to which sizeDelta.x adds
    // nothing; 40 is the plain height.
    look.anchorMin = {0, 1};
    look.anchorMax = {1, 1};
    look.pivot = {0.5f, 1};
    look.sizeDelta = {0, 40};
    look.dragLock = true;
    look.invisible = true;
    return look;
}

namespace {

// std::to_chars ignores the locale, so the decimal sign is never the comma that separates the two
// numbers.
std::string Number(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<float> ParseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars takes no leading plus sign; with this step " +12.5 " gives 12.5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12px" fails; isfinite turns down "inf" and "nan", which
    // from_chars accepts.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

std::string AdminPanelButtonLogic::FormatPosition(Engine::Vector2 position) {
    return Number(position.x) + "," + Number(position.y);
}

// "12.5,-3" gives (12.5, -3); "7", "7," and "1,2,3" give nullopt.
std::optional<Engine::Vector2> AdminPanelButtonLogic::ParsePosition(const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return std::nullopt;
    const auto x = ParseNumber(std::string_view(text).substr(0, comma));
    const auto y = ParseNumber(std::string_view(text).substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Engine::Vector2{*x, *y};
}

std::optional<Engine::Vector2> AdminPanelButtonLogic::LoadPosition(const Engine::PrefsStore& prefs) {
    return ParsePosition(prefs.GetString(POSITION_KEY, "0,0"));
}

void AdminPanelButtonLogic::SavePosition(Engine::PrefsStore& prefs, Engine::Vector2 position) {
    prefs.SetString(POSITION_KEY, FormatPosition(position));
}

void AdminPanelButtonLogic::PointerDown(float realTime, Engine::Vector2 pointer) {
    // Noted before the lock check, because the hold that leaves the locked look is timed too.
    _downInitTime = realTime;
    if (_look.dragLock) return;
    _startingPoint = _position;
    _holdingPointDiff = {_position.x - pointer.x, _position.y - pointer.y};
}

void AdminPanelButtonLogic::Drag(Engine::Vector2 pointer) {
    if (_look.dragLock) return;
    // Pressed at (130, 240) with the button at (100, 200), the offset is (-30, -40), and a pointer
    // at (180, 240) puts it at (150, 200). The last position is not used, so clamping between
    // drags builds up no error.
    _position = pointer + _holdingPointDiff;
}

ReleaseResult AdminPanelButtonLogic::PointerUp(float realTime) {
    ReleaseResult result = ReleaseResult::None;
    // A press of exactly HOLD_SECONDS still counts as short.
    if (!_isDragging && realTime - _downInitTime > HOLD_SECONDS) {
        Apply(_look.invisible ? AdminButtonLook::Draggable() : AdminButtonLook::Invisible());
        result = ReleaseResult::SwitchLook;
    } else {
        const float dx = _position.x - _startingPoint.x, dy = _position.y - _startingPoint.y;
        if (_look.dragLock || std::sqrt(dx * dx + dy * dy) < 0.00001f) result = ReleaseResult::TogglePanel;
    }
    _isDragging = false;
    return result;
}

void AdminPanelButtonLogic::ClampInside(Engine::Vector2 size) {
    if (_look.dragLock) return;
    // An area of 400 x 800 leaves 0 to 290 and 0 to 690 for the 110 x 110 look. The lower limit of
    // 0 keeps the bounds of std::clamp in order when the area is smaller than the button.
    const float maxX = std::max(0.0f, size.x - _look.sizeDelta.x);
    const float maxY = std::max(0.0f, size.y - _look.sizeDelta.y);
    _position = {std::clamp(_position.x, 0.0f, maxX), std::clamp(_position.y, 0.0f, maxY)};
}

void AdminPanelButtonLogic::Apply(const AdminButtonLook& look) {
    _look = look;
    _position = {0, 0};
}

Engine::Color ToggleButtonState::ColourOf(ButtonState state) {
    switch (state) {
        case ButtonState::Disabled: return DisabledColor;
        case ButtonState::Pending: return PendingColor;
        case ButtonState::Enabled: return EnabledColor;
    }
    return EnabledColor;
}

void ToggleButtonState::ChangeStateOfButtonUI() {
    // The remembered state is written only from a state that is not Pending, so ChangeState always
    // finds a matching case.
    if (_currentState == ButtonState::Pending) {
        _currentState = _tempState;
    } else {
        _tempState = _currentState;
        _currentState = ButtonState::Pending;
    }
    _colour = ColourOf(_currentState);
}

void ToggleButtonState::ChangeState() {
    // From Enabled, ChangeStateOfButtonUI gives Pending and ChangeState then gives Disabled; a
    // second ChangeState gives Disabled again.
    if (_tempState == ButtonState::Enabled) {
        _currentState = ButtonState::Disabled;
    } else if (_tempState == ButtonState::Disabled) {
        _currentState = ButtonState::Enabled;
    }
    _colour = ColourOf(_currentState);
}

}  // namespace Kovrin::Tamber::Admin
