#pragma once
// The parts of monetisation the SDK core and the ad flow call until they are built: the fullscreen ad
// configuration; and the platform's bottom-area blocker service, whose Linux placeholder does nothing.
//
// Stand-in behaviour: the fullscreen configuration keeps its defaults (Refresh reads
// nothing; tests set the fields): interstitials from level 0 and day 0 with AND, no first-session skip.

#include <string>

#include "Tamber/Core/Listener.h"

namespace Kovrin::Tamber::Core {

struct InterstitialAdSettings {
    // No interstitial in the very first session.
    bool FirstSessionSkip = false;
    int MinLevel = 0;
    int MinRequiredDays = 0;
    std::string ConstraintLogic = "AND";
};

struct FullscreenAdConfig {
    static inline InterstitialAdSettings InterstitialConfig;
    static void Refresh() {}
};

namespace Internal {

// The native blocker strip at the bottom of the screen.
class BaseBottomAreaBlocker {
public:
    virtual ~BaseBottomAreaBlocker() = default;
    virtual void Create(float height) = 0;
    virtual void Destroy() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class BottomAreaBlockerPlaceholder : public BaseBottomAreaBlocker {
public:
    void Create(float height) override { (void)height; }
    void Destroy() override {}
    void Show() override {}
    void Hide() override {}
};

}  // namespace Internal

}  // namespace Kovrin::Tamber::Core
