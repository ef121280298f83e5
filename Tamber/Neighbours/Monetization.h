#pragma once
// The parts of monetisation the SDK core and the ad flow call until they are built: the store purchaser, the banner
// and fullscreen ad configurations, and the bottom area with its blocker.
//
// Stand-in behaviour: there is no subscription; the ad configurations keep their defaults (Refresh reads nothing;
// tests set the fields): banners from level 10 and day 0, interstitials from level 0 and day 0, both with AND, no
// first-session skip; the bottom area is never shown (its height is 0 and its lists run only when told to announce
// a change); the bottom-area blocker placeholder does nothing.

#include <string>

#include "Tamber/Core/Listener.h"

namespace Kovrin::Tamber::Core {

// The store purchaser, as far as these services ask it.
class Purchaser {
public:
    // Whether the store reports an active subscription (a test sets it; none in this build).
    static inline bool Subscribed = false;
    static bool IsSubscribed() { return Subscribed; }
};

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

struct BannerConfig {
    static inline int BannerMinLevel = 10;
    static inline int BannerMinDays = 0;
    static inline std::string ConstraintConfig = "AND";
    static void Refresh() {}
};

// The strip at the bottom of the screen that holds the banner.
class BottomArea {
public:
    using VisibilityListener = Tools::Listener<float, float>;  // (strip fraction, banner-area fraction)

    // The strip's height as a fraction of the screen height; 0 while no bottom area is shown.
    static float RelativeSafeHeight() { return 0; }
    static void AddListener(const VisibilityListener::Function& listener) { _listeners += listener; }
    static void RemoveListener(const VisibilityListener::Function& listener) { _listeners -= listener; }
    static void AddPersistentListener(const VisibilityListener::Function& listener) { _persistent += listener; }
    static void RemovePersistentListener(const VisibilityListener::Function& listener) { _persistent -= listener; }
    static void AddCloseButtonListener(const Tools::Listener<>::Function& listener) { _closeButton += listener; }
    static void RemoveCloseButtonListener(const Tools::Listener<>::Function& listener) { _closeButton -= listener; }
    // Calls the plain (not persistent) visibility listeners with (0, 0), each guarded.
    static void TriggerVisibilityChanged();

private:
    static inline VisibilityListener _listeners;
    static inline VisibilityListener _persistent;
    static inline Tools::Listener<> _closeButton;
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
