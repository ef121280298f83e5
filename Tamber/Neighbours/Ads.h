#pragma once
// The ad flow, as far as the SDK core calls it until that subsystem is built.
//
// Stand-in behaviour: there are no ads. The Init steps set the analytics custom key "last_tamber_event" as the ad
// flow does and nothing else; no interstitial skips the first session; the bottom-area blocker placeholder does
// nothing.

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
