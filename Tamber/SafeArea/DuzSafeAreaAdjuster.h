#pragma once
// The engine component that fits an SDK panel into the device safe area above the bottom strip, over
// SafeAreaFitter. When it starts it reads the device safe area (NativeData) and the screen afresh, applies with the
// strip's current fraction and follows the strip's visibility changes (a scene-scoped listener, registered once,
// however often ReapplyBannerArea runs). Every apply starts from the panel's size before the first one.
//
//   panel->AddComponent<DuzSafeAreaAdjuster>()->isAutoScale = true;

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/SafeArea/SafeAreaFitter.h"

namespace Engine {
class RectTransform;
}

namespace Kovrin::Tamber::Tools {

class DuzSafeAreaAdjuster : public Engine::Component {
public:
    bool isAutoScale = false;
    bool isBannerAreaDisabled = false;
    bool isScaleForIphone = false;

    // Fits the panel; only the first argument (the strip's fraction of the safe height) is used.
    void Apply(float relativeSafeHeight, float relativeBannerHeight);
    void ReapplyBannerArea(bool bannerAreaDisabled);
    // The device safe area moved up by the strip and shortened by as much.
    Engine::Rect SetSafeArea(float relativeBannerHeight) const;
    // The panel's scale from the area last applied.
    void AdjustScale();
    // The area's height over the screen's, 0..1.
    float GetHeightRate() const;
    Engine::RectTransform* PanelRectTrans();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Listen();
    SafeAreaFitter _fitter;
    Engine::Rect _safeArea{};
    Engine::Vector2Int _screenSize{};
    Engine::RectTransform* _panelRectTrans = nullptr;
    Listener<float, float>::Function _listener;
};

}  // namespace Kovrin::Tamber::Tools
