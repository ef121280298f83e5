#pragma once
// The event system's per-player registry: enabled raycasters and event systems, in the order they were enabled.

#include <algorithm>
#include <vector>

#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Player.h"

namespace Engine {

class BaseRaycaster;
class EventSystem;

struct EventSystemState {
    std::vector<WeakHandle<BaseRaycaster>> raycasters;
    std::vector<WeakHandle<EventSystem>> systems;

    // The current player's registry, or null without a player.
    static EventSystemState* Find() {
        Player* player = Player::Current();
        return player ? &player->Extension<EventSystemState>() : nullptr;
    }

    template <class T>
    static void Add(std::vector<WeakHandle<T>>& list, T* item) {
        Remove(list, item);
        list.emplace_back(item);
    }
    template <class T>
    static void Remove(std::vector<WeakHandle<T>>& list, T* item) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [item](const WeakHandle<T>& h) { return !h.Get() || h.Get() == item; }),
                   list.end());
    }
};

}  // namespace Engine
