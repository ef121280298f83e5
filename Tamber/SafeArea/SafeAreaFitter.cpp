/*
 * Computes where a panel goes inside the safe area, as plain values in and out, without touching
 * an engine object. Apply picks the area, stores it for AppliedArea, and turns it into anchors
 * and, on request, a scale.
 */
#include "Tamber/SafeArea/SafeAreaFitter.h"

#include <algorithm>

namespace Kovrin::Tamber::Tools {

Engine::Rect SafeAreaFitter::SetSafeArea(const Engine::Rect& deviceSafeArea, float fraction) {
    // With y 100, height 2000 and fraction 0.1, d is 200: the area becomes y 300, height 1800, and
    // its top edge stays at 2100.
    const float d = deviceSafeArea.height * fraction;
    return {deviceSafeArea.x, deviceSafeArea.y + d, deviceSafeArea.width, deviceSafeArea.height - d};
}

float SafeAreaFitter::GetHeightRate(const Engine::Rect& area, Engine::Vector2Int screen) {
    if (screen.y <= 0) return 0;
    return std::clamp(area.height / static_cast<float>(screen.y), 0.0f, 1.0f);
}

PanelLayout SafeAreaFitter::Apply(const Engine::Rect& deviceSafeArea, Engine::Vector2Int screen,
                                  float relativeSafeHeight, const PanelLayout& panel, Engine::Vector2 parentSize) {
    _safeArea = _options.isBannerAreaDisabled ? deviceSafeArea : SetSafeArea(deviceSafeArea, relativeSafeHeight);
    // Taken before the screen check below, so the first call fixes the original offset even when
    // the screen is empty.
    if (!_hasOriginal) {
        _hasOriginal = true;
        _originalSizeDelta = panel.sizeDelta;
    }
    PanelLayout layout = panel;
    if (screen.x <= 0 || screen.y <= 0) return layout;
    const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    // On a screen 2400 high, an area from 300 to 2100 gives vertical anchors 0.125 and 0.875.
    layout.anchorMin = {_safeArea.x / w, _options.isScaleForIphone ? 0.0f : _safeArea.y / h};
    layout.anchorMax = {_safeArea.xMax() / w, _safeArea.yMax() / h};
    if (_options.isAutoScale) {
        // The unscaled size from the anchors and the original offset, not from what an earlier Apply produced.
        const float width = (layout.anchorMax.x - layout.anchorMin.x) * parentSize.x + _originalSizeDelta.x;
        const float height = (layout.anchorMax.y - layout.anchorMin.y) * parentSize.y + _originalSizeDelta.y;
        const float s = GetHeightRate(_safeArea, screen);
        layout.scale = s;
        layout.sizeDelta = {width - s * width, height - s * height};
    }
    return layout;
}

void SafeAreaFitter::RegisterListenerOnce(const std::function<void()>& add) {
    if (_listening) return;
    // Set before the call, so a nested registration from inside `add` does nothing.
    _listening = true;
    if (add) add();
}

}  // namespace Kovrin::Tamber::Tools
