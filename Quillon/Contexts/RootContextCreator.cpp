/*
 * Builds the two root-level contexts on demand and remembers them in weak slots. LoadContexts
 * makes the bootstrap context and registers a listener that makes the project context later; the
 * getters make whichever is absent. Both go through TryCreate, whose order of steps matters, and
 * asking for the project context makes the bootstrap context first if needed.
 */
#include "Quillon/Contexts/RootContextCreator.h"

#include <string>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Resources.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Exceptions.h"
#include "Quillon/Tamber/Initializer.h"
#include "Quillon/Tamber/Log.h"

namespace Kovrin::Quillon::ServiceLocator {

namespace {

// The slot is a weak handle, so it does not keep the context alive; being a local static, it is
// ready whenever the first caller comes.
Engine::WeakHandle<Context>& BootstrapSlot() {
    static Engine::WeakHandle<Context> slot;
    return slot;
}

Engine::WeakHandle<Context>& ProjectSlot() {
    static Engine::WeakHandle<Context> slot;
    return slot;
}

// A context already marked for destruction counts as absent although its handle still resolves, so
// a replacement can be made at once.
Context* Present(const Engine::WeakHandle<Context>& slot) {
    Context* context = slot.Get();
    return context && !context->IsMarkedForDestroy() ? context : nullptr;
}

// The copy of the built-in template `name`, or an empty context on a new object of that name.
Context* MakeRootContext(const std::string& name) {
    Engine::TemplatePtr templ = Engine::Resources::LoadTemplate(name);
    if (templ && *templ) {
        Engine::GameObject* copy = templ->Instantiate(nullptr);
        Context* context = copy->GetComponent<Context>();
        // A template that exists but lacks a Context is an error; the empty fallback below serves
        // only a missing template.
        if (!context) throw ServiceNotFoundInTemplateException::Create(name, &Engine::TypeOf<Context>());
        return context;
    }
    Engine::GameObject* object = Engine::GameObject::Create(name);
    return object->AddComponent<Context>();
}

// Stores, registers, initialises, checks and keeps a new root-level context, in this order.
template <class ParentGetter>
bool TryCreate(Engine::WeakHandle<Context>& slot, const std::string& name, ParentGetter parent) {
    if (Present(slot)) return false;
    Context* context = MakeRootContext(name);
    // Stored before registration and initialisation, so a request for the same context made during
    // those steps finds this one instead of building a second.
    slot = Engine::WeakHandle<Context>(context);
    // The parent is fetched only when a context is really made. For the project context this call
    // creates the bootstrap context if it is absent.
    context->Register(parent());
    context->Initialize();
    // Needs the child contexts, so it comes after Initialize.
    CheckPersistence(*context);
    Engine::Object::DontDestroyOnLoad(context->GetGameObject());
    return true;
}

// Walks up the parents. The object itself counts as under the ancestor; a null ancestor gives
// false.
bool IsUnder(const Engine::GameObject* object, const Engine::GameObject* ancestor) {
    if (!ancestor) return false;
    for (const Engine::GameObject* o = object; o; o = o->Parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

}  // namespace

void RootContextCreator::LoadContexts() {
    TryCreateBootstrapContext();
    static const Engine::Callback<void()> onHoldCompleted =
        ENGINE_STATIC_CALLBACK(RootContextCreator::OnLoaderHoldCompleted);
    Tamber::Initializer::AddLoaderHoldCompletedListener(onHoldCompleted);
}

void RootContextCreator::AddLoadHook() {
    Engine::Application::LoadHooks(Engine::LoadPhase::BeforeSceneLoad)
        .Add(ENGINE_STATIC_CALLBACK(RootContextCreator::LoadContexts));
}

void RootContextCreator::OnLoaderHoldCompleted() { TryCreateProjectContext(); }

bool RootContextCreator::TryCreateBootstrapContext() {
    return TryCreate(BootstrapSlot(), "BootstrapContext", []() -> Context* { return nullptr; });
}

bool RootContextCreator::TryCreateProjectContext() {
    return TryCreate(ProjectSlot(), "ProjectContext", [] { return BootstrapContext(); });
}

Context* RootContextCreator::BootstrapContext() {
    TryCreateBootstrapContext();
    return Present(BootstrapSlot());
}

Context* RootContextCreator::ProjectContext() {
    // True means this call had to make the context because none was present; the error is logged,
    // but the caller still gets the context.
    if (TryCreateProjectContext()) Tamber::Log::Error("CTX", EarlyProjectContextMessage);
    return Present(ProjectSlot());
}

void CheckPersistence(Context& rootContext) {
    Engine::GameObject* rootObject = rootContext.GetGameObject();
    for (Context* child : rootContext.ChildContexts()) {
        Engine::GameObject* object = child ? child->GetGameObject() : nullptr;
        if (!object) continue;
        // A child at the scene root has no parent to keep it, so it is kept by itself. One inside
        // the root context's subtree needs nothing here, since TryCreate keeps the root object.
        if (!object->Parent()) {
            Engine::Object::DontDestroyOnLoad(object);
        } else if (!IsUnder(object, rootObject)) {
            throw SubcontextImpersistenceException::Create(object->Name());
        }
    }
}

}  // namespace Kovrin::Quillon::ServiceLocator
