#include "Engine/EventSystem/GraphicRaycaster.h"

#include "Engine/Graphics/Graphic.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"

namespace Engine {

Canvas* GraphicRaycaster::OwnCanvas() const {
    if (Canvas* own = GetComponent<Canvas>()) return own;
    return Canvas::NearestAbove(GetGameObject());
}

const Camera* GraphicRaycaster::EventCamera() const {
    Canvas* canvas = OwnCanvas();
    if (!canvas || canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* camera = canvas->WorldCamera()) return camera;
    return Camera::Main();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const Camera* camera = EventCamera();
    const std::vector<Graphic*> graphics = Graphic::GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->RaycastTarget() || !g->IsActiveAndEnabled() || g->IsMarkedForDestroy()) continue;
        GameObject* node = g->GetGameObject();
        if (node->GetComponentInParent<GraphicRaycaster>() != this) continue;
        if (!CanvasGroup::EffectiveFor(node).blocksRaycasts) continue;
        if (!g->Raycast(eventData.position, camera)) continue;
        RaycastResult hit;
        hit.gameObject = WeakHandle<GameObject>(node);
        hit.depth = g->Depth();
        hit.screenPosition = eventData.position;
        if (Canvas* canvas = g->GetCanvas()) {
            hit.sortingLayer = canvas->EffectiveSortingLayerValue();
            hit.sortingOrder = canvas->EffectiveSortingOrder();
        }
        results.push_back(hit);
    }
}

}  // namespace Engine
