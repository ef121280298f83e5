/*
 * Fits a panel's RectTransform to the device's safe area, at Start and again whenever BottomArea
 * notifies its listener. Apply gathers the native area, the screen size and the panel's current
 * layout, lets _fitter compute the new layout and writes it back. It also leaves _safeArea and
 * _screenSize behind for GetHeightRate, so Apply has to run before AdjustScale.
 */
#include "Tamber/SafeArea/DuzSafeAreaAdjuster.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/RectTransform.h"
#include "Tamber/BottomArea/BottomArea.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Tools {

namespace {

const Engine::TypeRegistrar<DuzSafeAreaAdjuster, Engine::Component> regAdjuster{
    "Kovrin.Tamber.Tools.DuzSafeAreaAdjuster", "Tamber.SafeArea", Engine::TypeFlags::Component};

using Monetization::BottomArea;

}  // namespace

Engine::RectTransform* DuzSafeAreaAdjuster::PanelRectTrans() {
    if (!_panelRectTrans) _panelRectTrans = Engine::RectTransform::Ensure(GetGameObject());
    return _panelRectTrans;
}

void DuzSafeAreaAdjuster::Start() {
    Apply(BottomArea::RelativeSafeHeight(), BottomArea::RelativeBannerHeight());
    Listen();
}

void DuzSafeAreaAdjuster::OnDestroy() {
    // The handle is still empty if the component is destroyed before Listen has registered
    // anything.
    if (_listener) BottomArea::RemoveListener(_listener);
}

// Reached from both Start and ReapplyBannerArea, hence the once-only registration. The callback is
// kept in _listener so that OnDestroy can remove it, and its weak handle makes a call after the
// component is gone do nothing.
void DuzSafeAreaAdjuster::Listen() {
    _fitter.RegisterListenerOnce([this] {
        _listener = Listener<float, float>::Function::Lambda(
            [self = Engine::WeakHandle<DuzSafeAreaAdjuster>(this)](float safe, float banner) {
                if (self) self->Apply(safe, banner);
            },
            "DuzSafeAreaAdjuster.Apply", this);
        BottomArea::AddListener(_listener);
    });
}

void DuzSafeAreaAdjuster::Apply(float relativeSafeHeight, float) {
    // Read afresh each time, because the last line of this method replaces _safeArea with the
    // fitted area.
    _safeArea = NativeData::SafeArea();
    _screenSize = {Engine::Screen::Width(), Engine::Screen::Height()};
    // Set on every pass, so a flag changed since the last one, as by ReapplyBannerArea, takes
    // effect.
    _fitter.SetOptions({isAutoScale, isBannerAreaDisabled, isScaleForIphone});
    Engine::RectTransform* rect = PanelRectTrans();
    PanelLayout panel;
    panel.anchorMin = rect->AnchorMin();
    panel.anchorMax = rect->AnchorMax();
    panel.sizeDelta = rect->SizeDelta();
    panel.scale = rect->LocalScale().x;
    const Engine::RectTransform* parent = rect->ParentRect();
    const Engine::Vector2 parentSize = parent ? parent->Size() : Engine::Vector2{static_cast<float>(_screenSize.x),
                                                                                  static_cast<float>(_screenSize.y)};
    const PanelLayout layout = _fitter.Apply(_safeArea, _screenSize, relativeSafeHeight, panel, parentSize);
    rect->SetAnchors(layout.anchorMin, layout.anchorMax);
    // Without auto scale only the anchors change, and the panel keeps its own scale and size.
    if (isAutoScale) {
        rect->SetLocalScale(Engine::Vector3{layout.scale, layout.scale, 1});
        rect->SetSizeDelta(layout.sizeDelta);
    }
    _safeArea = _fitter.AppliedArea();
}

void DuzSafeAreaAdjuster::ReapplyBannerArea(bool bannerAreaDisabled) {
    isBannerAreaDisabled = bannerAreaDisabled;
    Apply(BottomArea::RelativeSafeHeight(), BottomArea::RelativeBannerHeight());
    Listen();
}

// Works from a fresh native reading and leaves the stored _safeArea alone.
Engine::Rect DuzSafeAreaAdjuster::SetSafeArea(float relativeBannerHeight) const {
    return SafeAreaFitter::SetSafeArea(NativeData::SafeArea(), relativeBannerHeight);
}

void DuzSafeAreaAdjuster::AdjustScale() {
    const float s = GetHeightRate();
    PanelRectTrans()->SetLocalScale(Engine::Vector3{s, s, 1});
}

float DuzSafeAreaAdjuster::GetHeightRate() const { return SafeAreaFitter::GetHeightRate(_safeArea, _screenSize); }

}  // namespace Kovrin::Tamber::Tools
