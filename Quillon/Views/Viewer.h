#pragma once
// The viewer: the canvas root under which one context's views (and their safe-area rectangles) are placed, and the
// queue of its popups.
//
// A context whose HasViewer() is set gets, after its installers have run, a child object "Viewer" with a Canvas, a
// CanvasScaler and this component. The settings come from a ViewerSettings component on the context's object (the
// defaults of ViewerProperties without one); the ViewerProperties and the Viewer are registered as non-lazy
// instances and ViewStream on the context's stream bus. Initialize then sets the canvas up from the settings.
//
// Openings: a forced one opens at once, on top of whatever shows. Any other follows the ViewStream at invocation
// order `queuePriority`, so queued popups open one at a time, lowest priority first (equal priorities in request
// order), each only after the one shown has completed its closing and been despawned. Main thread only.

#include <memory>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Quillon/Bus/Stream.h"
#include "Quillon/ServiceLocator/Fwd.h"
#include "Quillon/ServiceLocator/Lifecycle.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Kovrin::Quillon::View {

class ViewOperator;

enum class ReferenceScreen { Standard916 = 0, Narrow9195 = 1 };
// The engine's canvas render modes, value for value.
enum class RenderSpace { Overlay = 0, Camera = 1, World = 2 };

// The settings of one context's viewer.
struct ViewerProperties {
    bool overrideSorting = false;
    int sortingLayerId = 0;            // by id when not 0; the id wins over the name
    std::string sortingLayerName;      // by name when the id is 0 and the name is not empty
    short sortingOrder = 0;
    bool hasRaycaster = true;
    bool pixelPerfect = false;
    bool forceGammaColorSpace = false;  // kept for the stored settings; the draw pass works in gamma space anyway
    RenderSpace renderSpace = RenderSpace::Camera;  // Camera and World need a Camera service up the context chain
    Engine::Vector2Int manualReferenceScreen{0, 0};  // wins over referenceScreen when not (0, 0)
    ReferenceScreen referenceScreen = ReferenceScreen::Standard916;
    bool makeReferenceEven = false;    // lowers each odd reference component by 1
    bool overridePlaneDistance = false;
    float planeDistance = 1;           // applied when overridePlaneDistance and the render space is not Overlay

    // The canvas scaler's reference resolution for these settings.
    [[nodiscard]] Engine::Vector2Int ReferenceResolution() const;

    // The device safe area (screen pixels, origin bottom left) and screen size, from the framework's NativeData.
    static Engine::Rect SafeArea();
    static Engine::Vector2Int ScreenSize();
};

// The stored viewer settings of a context: put on the context's object before the context registers.
class ViewerSettings final : public Engine::Component {
public:
    ViewerProperties properties;
};

// The popup queue: single-use, so its followers are dropped whenever a run finishes.
class ViewStream final : public ServiceLocator::Stream {};

class Viewer final : public Engine::Component, public ServiceLocator::IInitializable {
public:
    void Initialize() override;

    // Starts (forced) or queues an opening; see the header note.
    void Open(const std::shared_ptr<ViewOperator>& viewOperator, bool forceOpen, int queuePriority);
    // The queue's turn for an opening: opens it and hands the queue on once its closing has completed.
    void Open(const std::shared_ptr<ViewOperator>& viewOperator, ViewStream& stream);

    [[nodiscard]] Engine::RectTransform* GetRectTransform() const;
    [[nodiscard]] Engine::Canvas* Canvas() const;
    [[nodiscard]] const std::shared_ptr<ViewStream>& Stream() const noexcept { return _stream; }
    [[nodiscard]] ServiceLocator::Context* OwnerContext() const noexcept { return _context; }

    // Makes the viewer of `context` (the context's viewer registration).
    static void RegisterFor(ServiceLocator::Context& context);

private:
    std::shared_ptr<ViewStream> _stream = std::make_shared<ViewStream>();
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Canvas* _canvas = nullptr;
    ServiceLocator::Context* _context = nullptr;
};

}  // namespace Kovrin::Quillon::View
