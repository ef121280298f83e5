#pragma once
// How the consent services put their panels on screen: a developer's template (when the settings record names one)
// stays at the top level when it draws on a canvas of its own (Core::OwnCanvas on its root) and goes under the SDK
// canvas otherwise; the SDK's own template always goes under the SDK canvas. Main thread only.

#include "Engine/Runtime/GameObject.h"
#include "Tamber/Settings/SettingsValues.h"

namespace Kovrin::Tamber::Privacy::Internal {

// The new panel. Fails with an ArgumentException when the chosen template is not registered.
Engine::GameObject* InstantiatePanel(const Core::TemplateRef& custom, const Core::TemplateRef& builtIn);

// An open panel: kept, not destroyed and not marked for destruction.
inline bool IsOpen(const Engine::WeakHandle<Engine::GameObject>& panel) {
    Engine::GameObject* object = panel.Get();
    return object && !object->IsMarkedForDestroy();
}

}  // namespace Kovrin::Tamber::Privacy::Internal
