#pragma once
// Raycasters find what lies under a screen point. Each enabled raycaster of an active object takes part; the event
// system asks all of them and sorts their hits (EventSystem::RaycastAll). A raycaster fills hits in its own order,
// topmost first, and says how its hits sort against those of other raycasters through the hits' sorting fields.

#include <vector>

#include "Engine/EventSystem/EventData.h"
#include "Engine/Runtime/Component.h"

namespace Engine {

class BaseRaycaster : public Component {
public:
    // Appends the hits under eventData.position.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // The camera that maps screen points for this raycaster (null: screen space is world space).
    virtual const Camera* EventCamera() const { return nullptr; }

    // The enabled raycasters of active objects of the current player, in the order they were enabled.
    static std::vector<BaseRaycaster*> All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
