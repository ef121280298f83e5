#pragma once
// Two process-wide flags of the home screen. IsStartButtonBlocked is set by the progressive-event bar while it plays
// a mission-completion sequence (the start button ignores taps meanwhile) and cleared by every scene load; IsUiHidden
// is set by home popups while they are open (home widgets that initialise meanwhile start faded out). Main thread.

namespace Lexaline::Core {

class MainMenuAnimationGate {
public:
    static bool IsStartButtonBlocked() { return _isStartButtonBlocked; }
    static void SetIsStartButtonBlocked(bool blocked) { _isStartButtonBlocked = blocked; }
    static bool IsUiHidden() { return _isUiHidden; }
    static void SetIsUiHidden(bool hidden) { _isUiHidden = hidden; }
    // Clears the start-button block only.
    static void Reset() { _isStartButtonBlocked = false; }
    static void ResetAll() {
        _isStartButtonBlocked = false;
        _isUiHidden = false;
    }

private:
    static inline bool _isStartButtonBlocked = false;
    static inline bool _isUiHidden = false;
};

// The launch-to-menu tint: marked by the launch controller when the launch view showed a stored meta background,
// consumed by the home background when it is built (it plays its tint fade-out only then). Main thread.
class LaunchToMainMenuTransitionState {
public:
    static void MarkPending() { shouldPlayMainMenuTint = true; }
    // The flag, cleared: true at most once per MarkPending.
    static bool ConsumePending() {
        const bool pending = shouldPlayMainMenuTint;
        shouldPlayMainMenuTint = false;
        return pending;
    }

    static inline bool shouldPlayMainMenuTint = false;
};

}  // namespace Lexaline::Core
