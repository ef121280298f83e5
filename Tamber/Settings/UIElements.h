#pragma once
// The SDK's own canvas, an overlay kept across scene loads, and the SDK objects that live on it. Each is made from
// its template of the settings records on first read and kept; one that has been destroyed is made again at the
// next read. Main thread only.

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"

namespace Kovrin::Tamber::Core {

// Marks the root of a template that draws on a canvas of its own: a custom loading blocker carrying it stays at the
// top level instead of going under the SDK canvas.
class OwnCanvas : public Engine::Component {};

class UIElements {
public:
    // The name under which RegisterBuiltInTemplates registers the SDK canvas.
    static constexpr const char* CanvasTemplateName = "TamberCanvas";

    // The SDK canvas: ResourceData.Canvas instantiated at the top level and kept across scene loads. Fails with an
    // ArgumentException when the record names no registered template.
    static Engine::GameObject* CanvasTransform();
    // DeveloperData.CustomLoadingBlocker when set (under the SDK canvas unless it has a canvas of its own), else
    // ResourceData.LoadingBlocker under the SDK canvas.
    static Engine::GameObject* LoadingBlocker();
    static Engine::GameObject* AdminPanelButton();
    // Made inactive.
    static Engine::GameObject* AdminPanel();
    static Engine::GameObject* ScreenShotButton();
    static Engine::GameObject* HeaderArea();

    // Registers the SDK's own templates with the current engine: the canvas ("TamberCanvas"), an empty full-screen
    // overlay. The start-up calls it once per engine.
    static void RegisterBuiltInTemplates();

    // Forgets the kept objects (they are not destroyed). For tests.
    static void ResetForTesting();
};

}  // namespace Kovrin::Tamber::Core
