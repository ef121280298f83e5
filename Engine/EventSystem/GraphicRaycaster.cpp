#include "Engine/EventSystem/GraphicRaycaster.h"

#include <cstdint>

#include "Engine/Graphics/DrawOrderListing.h"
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
// Which raycaster may take a node's hits: the nearest GraphicRaycaster on it or above, and whether the canvas groups on
// it and above let raycasts through. Siblings share the answer of their parent, so a node without a raycaster or
// canvas group of its own reuses the answer computed for the previous node with the same parent (the hierarchy does
// not change during one raycast).
struct Claim {
    const GraphicRaycaster* owner = nullptr;
    bool blocksRaycasts = false;
};

class Claims {
public:
    Claim For(const GameObject* node) {
        const bool plain = !UiDetail::FirstExact<GraphicRaycaster>(node) && !UiDetail::FirstExact<CanvasGroup>(node);
        const GameObject* parent = node->Parent();
        if (plain && parent && parent == _parent) return _claim;
        const Claim claim{NearestRaycaster(node), CanvasGroup::EffectiveFor(node).blocksRaycasts};
        if (plain && parent) {
            _parent = parent;
            _claim = claim;
        }
        return claim;
    }

private:
    static const GraphicRaycaster* NearestRaycaster(const GameObject* node) {
        for (const GameObject* o = node; o; o = o->Parent()) {
            if (const GraphicRaycaster* r = UiDetail::FirstExact<GraphicRaycaster>(o)) return r;
        }
        return nullptr;
    }

    const GameObject* _parent = nullptr;
    Claim _claim;
};

// The claims of the graphics of a listing, index for index; a graphic that takes no raycasts has no owner. Within a
// listing pass every raycaster reads the table made by the first one.
const std::vector<Claim>& ClaimsOf(const std::vector<Graphic*>& graphics) {
    static std::uint64_t madeIn = 0;
    static std::vector<Claim> table;
    const std::uint64_t pass = GraphicListingPassId();
    if (pass != 0 && pass == madeIn && table.size() == graphics.size()) return table;
    table.assign(graphics.size(), Claim{});
    Claims claims;
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const Graphic* g = graphics[i];
        if (!g->RaycastTarget() || !g->IsActiveAndEnabled() || g->IsMarkedForDestroy()) continue;
        table[i] = claims.For(g->GetGameObject());
    }
    madeIn = pass;
    return table;
}
}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const Camera* camera = EventCamera();
    const std::vector<Graphic*>& graphics = SharedGraphicsInDrawOrder();
    const std::vector<Claim>& claims = ClaimsOf(graphics);
    for (std::size_t i = graphics.size(); i-- > 0;) {
        if (claims[i].owner != this || !claims[i].blocksRaycasts) continue;
        Graphic* g = graphics[i];
        if (!g->Raycast(eventData.position, camera)) continue;
        GameObject* node = g->GetGameObject();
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
