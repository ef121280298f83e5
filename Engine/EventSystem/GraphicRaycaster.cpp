#include "Engine/EventSystem/GraphicRaycaster.h"

#include "Engine/Graphics/Graphic.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Internal/ExactComponent.h"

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

namespace {
// Whether a node may take this raycaster's hits: the nearest raycaster on it or above is `owner` and no canvas group
// on it or above stops raycasts. Siblings share the answer of their parent, so a node without a raycaster or canvas
// group of its own reuses the answer computed for the previous node with the same parent (the hierarchy does not
// change during one raycast).
class Eligibility {
public:
    explicit Eligibility(const GraphicRaycaster* owner) : _owner(owner) {}

    bool For(const GameObject* node) {
        const bool plain = !UiDetail::FirstExact<GraphicRaycaster>(node) && !UiDetail::FirstExact<CanvasGroup>(node);
        const GameObject* parent = node->Parent();
        if (plain && parent && parent == _parent) return _eligible;
        const bool eligible = OwnedBy(node) && CanvasGroup::EffectiveFor(node).blocksRaycasts;
        if (plain && parent) {
            _parent = parent;
            _eligible = eligible;
        }
        return eligible;
    }

private:
    bool OwnedBy(const GameObject* node) const {
        for (const GameObject* o = node; o; o = o->Parent()) {
            if (const GraphicRaycaster* r = UiDetail::FirstExact<GraphicRaycaster>(o)) return r == _owner;
        }
        return false;
    }

    const GraphicRaycaster* _owner;
    const GameObject* _parent = nullptr;
    bool _eligible = false;
};
}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const Camera* camera = EventCamera();
    const std::vector<Graphic*> graphics = Graphic::GraphicsInDrawOrder();
    Eligibility eligibility(this);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->RaycastTarget() || !g->IsActiveAndEnabled() || g->IsMarkedForDestroy()) continue;
        GameObject* node = g->GetGameObject();
        if (!eligibility.For(node)) continue;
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
