#pragma once
// Canvas groups: alpha, raycast blocking and interactivity for a whole subtree. A node's effective values combine
// every active, enabled group on it and above it: alphas multiply, blocksRaycasts and interactable are and-ed. A group
// with ignoreParentGroups ends the walk (it counts, the groups above it do not). Nodes with no group read alpha 1,
// blocking and interactable.

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"

namespace Engine {

class CanvasGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    // Clamped to [0, 1]; NaN is ignored.
    void SetAlpha(float alpha);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    struct Effect {
        float alpha = 1;
        bool blocksRaycasts = true;
        bool interactable = true;
    };
    // The combined effect of the groups on `node` and above it (see above). Allocation-free.
    static Effect EffectiveFor(const GameObject* node);

private:
    float _alpha = 1;
    bool _blocksRaycasts = true;
    bool _interactable = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine
