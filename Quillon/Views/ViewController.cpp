/*
 * Implements the untyped part of a controller: closing requests go to the current operator, and
 * the safe-area rectangle is created, measured and destroyed here. The viewer is reached through a
 * weak handle each time, so once it is gone closing does nothing and heights read 0.
 */
#include "Quillon/Views/ViewController.h"

#include "Engine/Ui/Canvas.h"
#include "Quillon/Views/SafeAreaAdjuster.h"

namespace Kovrin::Quillon::View {

ViewController<>::~ViewController() { DestroySafeAreaRect(); }

void ViewController<>::Close() {
    Viewer* host = LiveViewer();
    if (_viewOperator && host) _viewOperator->Close(*host);
}

void ViewController<>::CloseImmediately() {
    Viewer* host = LiveViewer();
    if (_viewOperator && host) _viewOperator->CloseImmediately(*host);
}

bool ViewController<>::isOpen() const { return _viewOperator && _viewOperator->State() != ViewState::Closed; }

Engine::Canvas* ViewController<>::canvas() const {
    Viewer* host = LiveViewer();
    return host ? host->Canvas() : nullptr;
}

float ViewController<>::topSafeAreaHeight() const {
    const Engine::RectTransform* rect = safeAreaRect.Get();
    const Viewer* host = LiveViewer();
    if (!rect || !host) return 0;
    // The share above the top anchor times the viewer's height: an anchor of 0.95 on a height of
    // 1000 gives 50.
    return (1 - rect->AnchorMax().y) * host->GetRectTransform()->Size().y;
}

float ViewController<>::bottomSafeAreaHeight() const {
    const Engine::RectTransform* rect = safeAreaRect.Get();
    const Viewer* host = LiveViewer();
    if (!rect || !host) return 0;
    return rect->AnchorMin().y * host->GetRectTransform()->Size().y;
}

Engine::RectTransform* ViewController<>::CreateSafeAreaAdjuster() {
    Viewer* host = LiveViewer();
    Engine::RectTransform* rect = Engine::RectTransform::Create("SafeAreaAdjuster", host ? host->GetRectTransform() : nullptr);
    rect->SetLocalScale(Engine::Vector3{1, 1, 1});
    rect->SetLocalPosition(Engine::Vector3{0, 0, 0});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    auto* adjuster = rect->GetGameObject()->AddComponent<SafeAreaAdjuster>();
    // Must be set before Calculate, which reads it while fitting the anchors.
    adjuster->isBannerAreaEnabled = affectedByBanner();
    adjuster->Calculate();
    return rect;
}

void ViewController<>::DestroySafeAreaRect() {
    // The handle is empty if the rectangle was never made or is already destroyed, so repeated
    // calls are harmless.
    if (Engine::RectTransform* rect = safeAreaRect.Get()) Engine::Object::Destroy(rect->GetGameObject());
    safeAreaRect.Reset();
}

}  // namespace Kovrin::Quillon::View
