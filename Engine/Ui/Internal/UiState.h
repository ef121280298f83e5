#pragma once
// The UI's per-player state (Player::Extension<UiState>): canvases and cameras that are enabled, sorting layers, the
// layout queue and its counters. Made at the first use of the UI on a player; its constructor adds the layout pass
// (BeforeRender, order 0). Not for use outside Engine/Ui.

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Player.h"

namespace Engine {

class Camera;
class Canvas;
class RectTransform;

struct UiState {
    explicit UiState(Player& player);

    // The current player's state (made on first use); null when no player runs.
    static UiState* Current();
    // Null when no player runs or its UI state was never made (nothing to unregister from).
    static UiState* Existing();

    // The layout pass: canvases first (screen, scaler, camera), then the queued layout.
    void FramePass();
    void UpdateCanvases(bool force);
    void RunLayout();

    void Enqueue(RectTransform* root);

    std::vector<Canvas*> canvases;  // enabled canvases, in the order enabled
    std::vector<Camera*> cameras;   // enabled cameras, in the order enabled
    WeakHandle<Camera> mainCamera;
    std::vector<std::string> layerNames{"Default"};  // by id
    std::vector<int> layerOrder{0};                  // ids in drawing order

    std::vector<WeakHandle<RectTransform>> queue;
    std::vector<WeakHandle<RectTransform>> running;  // the queue being rebuilt (kept for its capacity)
    bool inLayout = false;
    RectTransform* currentRoot = nullptr;  // the layout root being rebuilt
    std::uint64_t rebuilds = 0;
    std::uint64_t busyPasses = 0;
};

template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
    for (auto it = list.begin(); it != list.end();) {
        it = *it == value ? list.erase(it) : it + 1;
    }
}

}  // namespace Engine
