#pragma once
// The hidden admin mode, as far as the SDK core needs it until the admin-mode subsystem is built.
//
// Stand-in behaviour: the admin mode is on inside the editor and in a development build (no stored admin code is
// read yet); the verbose mode is on when the product name contains "Tamber" (no stored switch yet); there is no
// forced ad status; the activation listeners are kept but never called, as the mode is never switched on during a
// run.
//
// IsActive and VerboseModeActive run while the SDK logger is being made (they choose its starting level), so they
// must not write through Log themselves.

#include <optional>

#include "Tamber/Core/Listener.h"

namespace Kovrin::Tamber::Core {

class SuperUser {
public:
    static void Init() {}
    static bool IsActive();
    static bool VerboseModeActive();
    static void AddAdminActivatedListener(const Tools::Listener<>::Function& listener) {
        _adminActivated += listener;
    }
    static void RemoveAdminActivatedListener(const Tools::Listener<>::Function& listener) {
        _adminActivated -= listener;
    }
    static bool HasForcedAdsStatus() { return false; }
    static bool GetForcedAds() { return false; }

    // Test seams: the admin mode forced on or off (none: by the build), and its activation announced (the listeners
    // are called one by one, guarded).
    static inline std::optional<bool> ActiveForTesting;
    static void RaiseAdminActivatedForTesting();
    static void ResetForTesting() {
        ActiveForTesting.reset();
        _adminActivated = {};
    }

private:
    static inline Tools::Listener<> _adminActivated;
};

}  // namespace Kovrin::Tamber::Core
