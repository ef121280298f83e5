/*
 * Builds a context's viewer object, sets its canvas up from the settings, and sends view openings
 * either straight to their operator or through a queue. A static initialiser installs RegisterFor
 * as the context's hook; RegisterFor makes the object and registers its instances, and Initialize
 * later resolves the settings through the same context. For a queued opening the first Open
 * follows the stream, the second one runs when its turn comes, and a reset action on the operator
 * ends that turn after the closing.
 */
#include "Quillon/Views/Viewer.h"

#include <utility>

#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Bus/StreamBus.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/Tamber/NativeData.h"
#include "Quillon/Views/ViewOperator.h"

namespace Kovrin::Quillon::View {

namespace {
using ServiceLocator::Context;

const Engine::TypeRegistrar<ViewStream, ServiceLocator::Stream> regStream{"Kovrin.Quillon.View.ViewStream", "Quillon"};
const Engine::TypeRegistrar<Viewer, Engine::Component, ServiceLocator::IInitializable> regViewer{
    "Kovrin.Quillon.View.Viewer", "Quillon", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<ViewerSettings, Engine::Component> regSettings{"Kovrin.Quillon.View.ViewerSettings",
                                                                            "Quillon", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<ViewerProperties> regProperties{"Kovrin.Quillon.View.ViewerProperties", "Quillon"};

// Every context with a viewer flag gets its viewer through this registration.
const bool viewerRegistration = [] {
    // Assigned while the program's statics are initialised, so contexts made after that find the
    // hook set.
    Context::ViewerRegistration() = &Viewer::RegisterFor;
    return true;
}();

// Every value other than Narrow9195 yields 375 x 667, a stored number outside the enum included.
Engine::Vector2Int StandardReference(ReferenceScreen screen) {
    return screen == ReferenceScreen::Narrow9195 ? Engine::Vector2Int{375, 813} : Engine::Vector2Int{375, 667};
}
}  // namespace

Engine::Vector2Int ViewerProperties::ReferenceResolution() const {
    // One non-zero component is enough for the manual size to win, and it is then taken whole:
    // (800, 0) stays (800, 0) and borrows no height from the standard screen.
    Engine::Vector2Int reference = manualReferenceScreen.x != 0 || manualReferenceScreen.y != 0
                                       ? manualReferenceScreen
                                       : StandardReference(referenceScreen);
    // Of the standard sizes, 375 x 667 becomes 374 x 666 and 375 x 813 becomes 374 x 812.
    if (makeReferenceEven) {
        reference.x -= reference.x % 2;
        reference.y -= reference.y % 2;
    }
    return reference;
}

Engine::Rect ViewerProperties::SafeArea() { return Tamber::NativeData::SafeArea(); }
Engine::Vector2Int ViewerProperties::ScreenSize() { return Tamber::NativeData::ScreenSize(); }

void Viewer::RegisterFor(Context& context) {
    Engine::RectTransform* rect = Engine::RectTransform::Create("Viewer", context.GetGameObject());
    Engine::GameObject* object = rect->GetGameObject();
    object->AddComponent<Engine::Canvas>();
    object->AddComponent<Engine::CanvasScaler>();
    Viewer* viewer = object->AddComponent<Viewer>();
    // Must be set before Initialize runs, which reaches the settings and the camera through it.
    viewer->_context = &context;
    const ViewerSettings* stored =
        context.GetGameObject() ? context.GetGameObject()->GetComponent<ViewerSettings>() : nullptr;
    // A copy, so later changes to the ViewerSettings component do not reach the viewer.
    auto properties = std::make_shared<ViewerProperties>(stored ? stored->properties : ViewerProperties{});
    context.Register<ViewerProperties>().FromInstance(std::move(properties)).NonLazy();
    context.Register<Viewer>().FromInstance(viewer).NonLazy();
    context.RegisterStream<ViewStream>();
}

void Viewer::Initialize() {
    const Engine::TypeInfo* asker = &Engine::TypeOf<Viewer>();
    const ViewerProperties& properties = *_context->Resolve<ViewerProperties>(asker, std::nullopt, true);
    Engine::GameObject* object = GetGameObject();
    _canvas = object->GetComponent<Engine::Canvas>();
    // The cast relies on RenderSpace having the same numbers as the engine's enum; reordering
    // either one would change the mode without a compile error.
    _canvas->SetRenderMode(static_cast<Engine::RenderMode>(properties.renderSpace));
    // The camera is resolved for Camera and World only, so an Overlay viewer asks for no Camera
    // service.
    if (properties.renderSpace != RenderSpace::Overlay) {
        _canvas->SetWorldCamera(_context->Resolve<Engine::Camera>(asker, std::nullopt, true));
        if (properties.overridePlaneDistance) _canvas->SetPlaneDistance(properties.planeDistance);
    }
    if (properties.sortingLayerId != 0) {
        _canvas->SetSortingLayerId(properties.sortingLayerId);
    } else if (!properties.sortingLayerName.empty()) {
        _canvas->SetSortingLayerName(properties.sortingLayerName);
    }
    _canvas->SetOverrideSorting(properties.overrideSorting);
    _canvas->SetSortingOrder(properties.sortingOrder);
    _canvas->SetPixelPerfect(properties.pixelPerfect);

    auto* scaler = object->GetComponent<Engine::CanvasScaler>();
    scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
    const Engine::Vector2Int reference = properties.ReferenceResolution();
    scaler->SetReferenceResolution({static_cast<float>(reference.x), static_cast<float>(reference.y)});

    // A raycaster already on the object is kept, so there is never a second one from here.
    if (properties.hasRaycaster && !object->GetComponent<Engine::GraphicRaycaster>()) {
        object->AddComponent<Engine::GraphicRaycaster>();
    }
    _rectTransform = Engine::RectTransform::Of(object);
}

// Both paths reach the state check at the end, so a forced opening can also set a waiting queue
// going. A forced opening adds no hand-over to the reset actions, so its closing does not end a
// turn of the queue.
void Viewer::Open(const std::shared_ptr<ViewOperator>& viewOperator, bool forceOpen, int queuePriority) {
    const Engine::TypeInfo* asker = &Engine::TypeOf<Viewer>();
    if (forceOpen) {
        viewOperator->Open(*this);
    } else {
        // The queue may serve the opening after its controller, or this viewer, has gone: then it moves on.
        const std::weak_ptr<ViewOperator> waiting = viewOperator;
        // Weak like the operator's pointer: a strong capture would keep an operator alive in the
        // queue after its controller had dropped it.
        const Engine::WeakHandle<Viewer> self(this);
        auto turn = Engine::Callback<void(ViewStream&)>::Lambda(
            [waiting, self](ViewStream& stream) {
                Viewer* viewer = self.Get();
                const std::shared_ptr<ViewOperator> opening = waiting.lock();
                // A turn that opens nothing has no closing to end it, so it is ended here;
                // otherwise the openings behind it would keep waiting.
                if (!viewer || !opening) {
                    stream.End();
                    return;
                }
                viewer->Open(opening, stream);
            },
            "Open", this, asker);
        _context->FollowStream<ViewStream>(turn, asker, queuePriority);
    }
    // In any other state the stream is left alone: while one queued popup shows, a second request
    // only adds a follower and opens after the first has handed on. A finished stream is played
    // again because the follower just added needs a new run.
    const ServiceLocator::StreamState state = _stream->State;
    if (state == ServiceLocator::StreamState::PendingPlay || state == ServiceLocator::StreamState::Finished) {
        _context->PlayStream<ViewStream>(_stream, asker);
    }
}

void Viewer::Open(const std::shared_ptr<ViewOperator>& viewOperator, ViewStream& stream) {
    // The hand-over is added before the opening starts, so that an opening closed from its own listeners still
    // hands the queue on; it runs after the controller's reset, which was added when the view was built.
    std::weak_ptr<ServiceLocator::Stream> played =
        _stream.get() == &stream ? std::weak_ptr<ServiceLocator::Stream>(_stream) : std::weak_ptr<ServiceLocator::Stream>();
    // The action holds the stream weakly and ends it only when it is the viewer's own; for another
    // stream the pointer is empty and nothing is called. Reset actions are emptied after they run,
    // so one opening ends one turn.
    viewOperator->ResetViewAction.push_back(Engine::Callback<void()>::Lambda(
        [played] {
            if (const auto queue = played.lock()) queue->End();
        },
        "End", this, &Engine::TypeOf<Viewer>()));
    viewOperator->Open(*this);
}

// The cached pointer is filled at the end of Initialize; until then the rectangle is looked up on
// each call.
Engine::RectTransform* Viewer::GetRectTransform() const {
    return _rectTransform ? _rectTransform : Engine::RectTransform::Of(GetGameObject());
}

Engine::Canvas* Viewer::Canvas() const { return _canvas ? _canvas : GetComponent<Engine::Canvas>(); }

}  // namespace Kovrin::Quillon::View
