#pragma once
// The ad flow, as far as the SDK core calls it until that subsystem is built.
//
// Stand-in behaviour: there are no ads. The Init steps set the analytics custom key "last_tamber_event" as the ad
// flow does and nothing else; no interstitial skips the first session; the bottom area is never shown (its height is
// 0 and its lists run only when told to announce a change); the bottom-area blocker placeholder does nothing.

#include "Tamber/Core/Listener.h"
#include "Tamber/Neighbours/Analytics.h"

namespace Kovrin::Tamber::Core {

class Ads {
public:
    static void EarlyInit() { Analytics::SetCustomKey("last_tamber_event", "ads_early_init"); }
    static void Init() { Analytics::SetCustomKey("last_tamber_event", "ads_init"); }
};

struct InterstitialAdSettings {
    // No interstitial in the very first session.
    bool FirstSessionSkip = false;
};

struct FullscreenAdConfig {
    static inline InterstitialAdSettings InterstitialConfig;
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
