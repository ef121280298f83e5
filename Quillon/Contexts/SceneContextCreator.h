#pragma once
// The component that builds a scene's context when its scene loads: it instantiates the context template under its
// own object and registers the copy below the project context, the bootstrap context or nothing (BoundContext), then
// initialises it. The scene context is linked to its parent upward only; it is not one of the parent's children.
// When the scene unloads, the copy is destroyed with the scene and the stored scene context counts as absent.
//
//   auto* creator = sceneRoot->AddComponent<SceneContextCreator>(gameContextTemplate, BoundContext::Project);

#include <memory>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/Contexts/BoundContext.h"
#include "Quillon/ServiceLocator/Context.h"

namespace Kovrin::Quillon::ServiceLocator {

// What a creator's template field refers to: normally a template asset. A context object of a loaded scene put
// there instead is refused when the creator initialises.
struct ContextTemplateReference {
    Engine::TemplatePtr asset;
    Engine::WeakHandle<Context> sceneObject;

    ContextTemplateReference() = default;
    ContextTemplateReference(Engine::TemplatePtr templ) : asset(std::move(templ)) {}
    ContextTemplateReference(Context* sceneContext) : sceneObject(sceneContext) {}
};

class SceneContextCreator : public Engine::Component {
public:
    SceneContextCreator() = default;
    explicit SceneContextCreator(ContextTemplateReference templ, BoundContext bound = BoundContext::Project)
        : contextTemplate(std::move(templ)), boundContext(bound) {}

    // Builds and registers the scene context, once.
    void Initialize();
    // Initialises the stored scene context.
    static void RegisterSceneContext();
    // Framework only. The current scene context; when there is none, any creator of the loaded scenes builds and
    // registers it first.
    static Context* sceneContext();

    ContextTemplateReference contextTemplate;
    BoundContext boundContext = BoundContext::Project;

protected:
    void Awake() override;

private:
    static Engine::WeakHandle<Context>& _SceneContext();
    bool _isInitialized = false;
};

}  // namespace Kovrin::Quillon::ServiceLocator
