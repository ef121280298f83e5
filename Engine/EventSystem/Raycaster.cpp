/*
 * Enabling and disabling keep the current player's raycaster list up to date; All copies the live,
 * enabled ones out of it.
 */
#include "Engine/EventSystem/Raycaster.h"

#include "Engine/EventSystem/EventSystemState.h"

namespace Engine {

std::vector<BaseRaycaster*> BaseRaycaster::All() {
    std::vector<BaseRaycaster*> out;
    EventSystemState* state = EventSystemState::Find();
    if (!state) return out;
    for (const auto& h : state->raycasters) {
        if (BaseRaycaster* r = h.Get(); r && r->IsActiveAndEnabled()) out.push_back(r);
    }
    return out;
}

void BaseRaycaster::OnEnable() {
    // Add drops an earlier entry first, so enabling again moves the raycaster to the end.
    if (EventSystemState* state = EventSystemState::Find()) EventSystemState::Add(state->raycasters, this);
}

void BaseRaycaster::OnDisable() {
    if (EventSystemState* state = EventSystemState::Find()) EventSystemState::Remove(state->raycasters, this);
}

}  // namespace Engine
