#pragma once
// Two process-wide flags of the home screen. IsStartButtonBlocked is set by the progressive-event bar while it plays
// a mission-completion sequence (the start button ignores taps meanwhile) and cleared by every scene load. IsUiHidden
// is true while any popup or transition covers the home interface: each cover hides the interface under its own
// owner (HideUi) and gives it back (ShowUi), so the interface comes back only when the last cover has gone, however
// the covers overlap; home widgets that initialise meanwhile start faded out. ResetAll (every scene load) forgets
// every owner, so a cover destroyed with its scene never leaves the next visit faded out. Main thread.

#include <algorithm>
#include <vector>

namespace Lexaline::Core {

class MainMenuAnimationGate {
public:
    static bool IsStartButtonBlocked() { return _isStartButtonBlocked; }
    static void SetIsStartButtonBlocked(bool blocked) { _isStartButtonBlocked = blocked; }
    static bool IsUiHidden() { return !_hideOwners.empty(); }
    // Hides for `owner` (once per owner; null is the owner of the plain flag below).
    static void HideUi(const void* owner) {
        if (std::find(_hideOwners.begin(), _hideOwners.end(), owner) == _hideOwners.end()) _hideOwners.push_back(owner);
    }
    // Gives `owner`'s hide back; true when no other owner still hides the interface.
    static bool ShowUi(const void* owner) {
        _hideOwners.erase(std::remove(_hideOwners.begin(), _hideOwners.end(), owner), _hideOwners.end());
        return _hideOwners.empty();
    }
    static int HideOwnerCount() { return static_cast<int>(_hideOwners.size()); }
    // The plain flag: a hide (or its giving back) under the null owner.
    static void SetIsUiHidden(bool hidden) {
        if (hidden) {
            HideUi(nullptr);
        } else {
            ShowUi(nullptr);
        }
    }
    // Clears the start-button block only.
    static void Reset() { _isStartButtonBlocked = false; }
    static void ResetAll() {
        _isStartButtonBlocked = false;
        _hideOwners.clear();
    }

private:
    static inline bool _isStartButtonBlocked = false;
    static inline std::vector<const void*> _hideOwners;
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
