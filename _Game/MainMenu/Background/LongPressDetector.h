#pragma once
// The long-press rule of the home background, on times the caller reads (seconds of unscaled time): a press that has
// lasted its hold duration triggers once; a new press starts over; a cancelled press never triggers.

namespace Lexaline::MainMenu::Background {

class LongPressDetector {
public:
    explicit LongPressDetector(float holdDuration) : _holdDuration(holdDuration) {}

    bool IsPressing() const { return _isPressing; }
    bool HasTriggered() const { return _hasTriggered; }
    float HoldDuration() const { return _holdDuration; }
    void SetHoldDuration(float holdDuration) { _holdDuration = holdDuration; }
    void BeginPress(float startTime) {
        _pressStartTime = startTime;
        _isPressing = true;
        _hasTriggered = false;
    }
    // True exactly once per press, at the first update at least the hold duration after its start.
    bool Update(float currentTime) {
        if (!_isPressing || _hasTriggered || currentTime - _pressStartTime < _holdDuration) return false;
        _hasTriggered = true;
        return true;
    }
    void CancelPress() {
        _isPressing = false;
        _hasTriggered = false;
    }

private:
    bool _isPressing = false;
    bool _hasTriggered = false;
    float _pressStartTime = 0;
    float _holdDuration;
};

}  // namespace Lexaline::MainMenu::Background
