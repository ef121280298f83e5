#pragma once
// Fits an SDK panel (admin panels, SDK popups) into the device safe area, above the ad flow's bottom strip. The
// bottom strip takes `fraction` of the safe area's height: the fitted area starts that much higher and is that much
// shorter (unless the strip is ignored). The panel's anchors are the area divided by the screen size; with
// `scaleForIphone` the lower anchor is 0 (the panel reaches the screen's bottom edge). With `autoScale` the panel is
// also scaled by the area's height over the screen's (clamped to 0..1) and its size offset set so the scaled panel
// fills the anchored area.
//
// Every Apply starts from the panel's size offset as it was before the first Apply, so repeated applies (one per
// bottom-strip change) give the same panel instead of growing it step by step; and the bottom-strip listener is
// registered once however often ReapplyBannerArea runs.
//
//   SafeAreaFitter fitter(options);
//   fitter.RegisterListenerOnce([&] { bottomArea.AddListener(...); });
//   PanelLayout layout = fitter.Apply(deviceSafeArea, screen, fraction, panel, parentSize);

#include <functional>

#include "Engine/Core/Math.h"

namespace Kovrin::Tamber::Tools {

struct SafeAreaOptions {
    bool isAutoScale = false;
    bool isBannerAreaDisabled = false;
    bool isScaleForIphone = false;
};

// The parts of the panel's layout rectangle the fitter sets.
struct PanelLayout {
    Engine::Vector2 anchorMin{0, 0};
    Engine::Vector2 anchorMax{1, 1};
    Engine::Vector2 sizeDelta{0, 0};
    float scale = 1;
    friend bool operator==(const PanelLayout&, const PanelLayout&) = default;
};

class SafeAreaFitter {
public:
    explicit SafeAreaFitter(SafeAreaOptions options = {}) : _options(options) {}

    // The device safe area moved up by its height x `fraction` and shortened by as much.
    static Engine::Rect SetSafeArea(const Engine::Rect& deviceSafeArea, float fraction);
    // The area's height over the screen's, clamped to 0..1 (0 for an empty screen).
    static float GetHeightRate(const Engine::Rect& area, Engine::Vector2Int screen);

    // Fits `panel` (whose parent is `parentSize` units) and returns its new layout; remembers the area applied.
    PanelLayout Apply(const Engine::Rect& deviceSafeArea, Engine::Vector2Int screen, float relativeSafeHeight,
                      const PanelLayout& panel, Engine::Vector2 parentSize);
    // Changes whether the strip is ignored; the caller then applies again.
    void ReapplyBannerArea(bool isBannerAreaDisabled) { _options.isBannerAreaDisabled = isBannerAreaDisabled; }
    // Takes the switches as they are now (a component's fields may change after it was made).
    void SetOptions(const SafeAreaOptions& options) { _options = options; }
    // Runs `add` the first time only.
    void RegisterListenerOnce(const std::function<void()>& add);

    const Engine::Rect& AppliedArea() const { return _safeArea; }
    const SafeAreaOptions& Options() const { return _options; }

private:
    SafeAreaOptions _options;
    Engine::Rect _safeArea{};
    bool _hasOriginal = false;
    Engine::Vector2 _originalSizeDelta{};
    bool _listening = false;
};

}  // namespace Kovrin::Tamber::Tools
