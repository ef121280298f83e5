/*
 * Builds the scene's context from a template and links it below the chosen parent. Awake does this
 * in two steps, Initialize and then RegisterSceneContext, while sceneContext can run the first
 * step earlier for a caller that comes before Awake. The stored handle is shared by all creators,
 * so the last one to build sets the current scene context.
 */
#include "Quillon/Contexts/SceneContextCreator.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Quillon/Contexts/RootContextCreator.h"
#include "Quillon/ServiceLocator/Exceptions.h"

namespace Kovrin::Quillon::ServiceLocator {

namespace {
const Engine::TypeRegistrar<SceneContextCreator, Engine::Component> regCreator{
    "Kovrin.Quillon.ServiceLocator.SceneContextCreator", "Quillon", Engine::TypeFlags::Component};
}  // namespace

Engine::WeakHandle<Context>& SceneContextCreator::_SceneContext() {
    static Engine::WeakHandle<Context> slot;
    return slot;
}

void SceneContextCreator::Awake() {
    Initialize();
    RegisterSceneContext();
}

void SceneContextCreator::Initialize() {
    if (_isInitialized) return;
    // Set before the work, so a nested call returns at once; a build that throws is not repeated
    // by this creator either.
    _isInitialized = true;
    if (contextTemplate.sceneObject) throw SceneContextCreationException::Create();
    if (!contextTemplate.asset || !*contextTemplate.asset) {
        throw Engine::ArgumentNullException("The context template of the scene's SceneContextCreator is missing.");
    }
    Engine::GameObject* copy = contextTemplate.asset->Instantiate(GetGameObject());
    Context* context = copy->GetComponent<Context>();
    if (!context) {
        throw ServiceNotFoundInTemplateException::Create(contextTemplate.asset->Name(), &Engine::TypeOf<Context>());
    }
    // Stored before Register, so sceneContext finds the copy while it is being registered.
    _SceneContext() = Engine::WeakHandle<Context>(context);
    Context* parent = nullptr;
    switch (boundContext) {
        case BoundContext::Project:
            parent = RootContextCreator::ProjectContext();
            break;
        case BoundContext::Bootstrap:
            parent = RootContextCreator::BootstrapContext();
            break;
        case BoundContext::None:
            break;
    }
    context->Register(parent);
}

void SceneContextCreator::RegisterSceneContext() {
    // Does nothing when no live context is stored.
    if (Context* context = _SceneContext().Get(); context && !context->IsMarkedForDestroy()) context->Initialize();
}

Context* SceneContextCreator::sceneContext() {
    auto present = [] {
        Context* context = _SceneContext().Get();
        return context && !context->IsMarkedForDestroy() ? context : nullptr;
    };
    if (!present()) {
        // Only builds and registers; the context is initialised when Awake reaches
        // RegisterSceneContext. Without a creator the result stays null.
        if (auto* creator = Engine::GameObject::FindObjectOfType<SceneContextCreator>()) creator->Initialize();
    }
    return present();
}

}  // namespace Kovrin::Quillon::ServiceLocator
