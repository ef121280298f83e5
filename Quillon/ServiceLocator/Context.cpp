/*
 * Builds and runs one node of the context tree and keeps the process-wide lists that tie the nodes
 * together. Register makes the registry and the three buses, runs the installers, then creates and
 * registers the child contexts; Initialize follows as a separate pass, and Teardown undoes the
 * registration. Service lookups and bus operations walk _parentContext upwards from the asking
 * context, so a nearer registration hides one further up. The lists hold raw pointers: a context
 * is live from constructor to destructor, but active just from Register to Teardown.
 */
#include "Quillon/ServiceLocator/Context.h"

#include <algorithm>

#include "Quillon/Bus/EventBus.h"
#include "Quillon/Bus/StreamBus.h"
#include "Quillon/Bus/TimerBus.h"
#include "Quillon/Kernel/SafeListenerExtensions.h"

namespace Kovrin::Quillon::ServiceLocator {

namespace {
// These constants exist for the effect of their constructors, which run during static
// initialisation; no code here reads them afterwards.
const Engine::TypeRegistrar<Context, Engine::Component> regContext{"Kovrin.Quillon.ServiceLocator.Context", "Quillon",
                                                                   Engine::TypeFlags::Context};
const Engine::TypeRegistrar<ServiceLocator> regLocator{"Kovrin.Quillon.ServiceLocator.ServiceLocator", "Quillon"};
const Engine::TypeRegistrar<IInitializable> regInit{"Kovrin.Quillon.ServiceLocator.IInitializable", "Quillon",
                                                    Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<IDismissible> regDismiss{"Kovrin.Quillon.ServiceLocator.IDismissible", "Quillon",
                                                     Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<IRefreshable> regRefresh{"Kovrin.Quillon.ServiceLocator.IRefreshable", "Quillon",
                                                     Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<IInstaller> regIInstaller{"Kovrin.Quillon.ServiceLocator.IInstaller", "Quillon",
                                                      Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<Installer, IInstaller> regInstaller{"Kovrin.Quillon.ServiceLocator.Installer", "Quillon"};
}  // namespace

ContextChangeEvent Context::OnContextChange;

// One call takes out one entry, so a listener followed twice needs two calls before it stops being
// told.
void ContextChangeEvent::Unfollow(const Listener& listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it != _listeners.end()) _listeners.erase(it);
}

// A function-local static is built at first use, so the list is ready whichever source file's
// static initialisers run first. Register appends and Teardown removes, which keeps the entries in
// registration order, a parent ahead of the children it registers.
std::vector<Context*>& Context::ActiveSet() {
    static std::vector<Context*> active;
    return active;
}

// Unlike the active set, this also holds contexts that were never registered or are already torn
// down; the destructor needs them to find those still pointing at the dying one.
std::vector<Context*>& Context::LiveContexts() {
    static std::vector<Context*> live;
    return live;
}

std::unordered_map<const void*, Context*>& Context::TempDependentObjects() {
    static std::unordered_map<const void*, Context*> objects;
    return objects;
}

const std::vector<Context*>& Context::ActiveContexts() { return ActiveSet(); }

// Handed out by mutable reference so that the hooks can be assigned at any time. Each use tests
// the hook it needs, so an empty one turns that step off.
AdminRegistryHooks& Context::AdminHooks() {
    static AdminRegistryHooks hooks;
    return hooks;
}

void Context::AdjustAllAdminAttributes() {
    // Walked as a copy: OnContextChange listeners run inside the loop, and a Register or Teardown
    // from one of them would change the set under the iteration.
    const std::vector<Context*> active = ActiveSet();
    for (Context* context : active) {
        Engine::GameObject* object = context->GetGameObject();
        if (!object) continue;
        for (Engine::Component* component : object->GetComponentsInChildren<Engine::Component>()) {
            context->FulfillAdminDependencies(component);
        }
        // The plain services the context has made (a component lives on an engine object and was met above): a
        // project-wide tool class would otherwise list its rows only after the next start.
        AdminRegistryHooks& hooks = AdminHooks();
        if (!hooks.registerMembers || !context->_serviceLocator) continue;
        for (const auto& instance : context->_serviceLocator->_createdInOrder) {
            // Entries without an address or a run-time class cannot be handed to the hook, which
            // needs both.
            if (instance->life || !instance->identity || !instance->type) continue;
            if (hooks.registerMembers(const_cast<void*>(instance->identity), *instance->type, *context)) {
                // Raised once per instance with admin members, so three such services in a context
                // mean three calls.
                context->OnContextChange.Invoke(context);
            }
        }
    }
}

std::function<void(Context&)>& Context::ViewerRegistration() {
    static std::function<void(Context&)> registration;
    return registration;
}

// The name given here lasts until Register, which replaces it with the engine object's name when
// there is one.
Context::Context(std::string name) : objectName(std::move(name)) { LiveContexts().push_back(this); }

Context::~Context() {
    // A context that never registered has nothing to dismiss, and one already torn down must not
    // be dismissed again.
    if (IsRegistered() && !_tornDown) {
        try {
            Teardown();
        } catch (...) {
            // Already reported; a destructor does not throw it on.
        }
    }
    // A context that outlives this one no longer walks through it: its parent becomes this one's parent.
    auto& live = LiveContexts();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // With root > middle > leaf, destroying middle makes leaf's parent root, so leaf's lookups go
    // on to root instead of following a dangling pointer. The same pass takes this context out of
    // the child lists that name it.
    for (Context* other : live) {
        if (other->_parentContext == this) other->_parentContext = _parentContext;
        auto& children = other->_childContexts;
        children.erase(std::remove(children.begin(), children.end(), this), children.end());
    }
    // GetContextForObject dereferences what it finds in this map, so no entry may still point at a
    // destroyed context.
    auto& temp = TempDependentObjects();
    for (auto it = temp.begin(); it != temp.end();) {
        it = it->second == this ? temp.erase(it) : std::next(it);
    }
}

bool Context::IsActive() const {
    const auto& active = ActiveSet();
    return std::find(active.begin(), active.end(), this) != active.end();
}

// Throws until Register has made the registry. Teardown leaves the registry in place, so
// afterwards this still returns it.
ServiceLocator& Context::Locator() {
    if (!_serviceLocator) {
        throw Engine::InvalidOperationException("Context '" + objectName + "' is not registered.");
    }
    return *_serviceLocator;
}

// Register makes the three buses together before any installer runs, so testing one stands for
// all. The returned pointers do not own the buses.
Context::Buses Context::RequireBuses() {
    if (!_eventBus) throw Engine::InvalidOperationException("Context '" + objectName + "' is not registered.");
    return Buses{_eventBus.get(), _streamBus.get(), _timerBus.get()};
}

// The builder lives on the heap, so the returned reference stays valid when the vector grows.
IncompleteContextInitializer& Context::RegisterContext() {
    auto builder = std::make_unique<IncompleteContextInitializer>(*this);
    IncompleteContextInitializer& ref = *builder;
    _contextInitializers.push_back(std::move(builder));
    return ref;
}

// Reached when a RegisterContext call was never followed by FromInstance or FromTemplate, which
// replace this builder with one that can create a context.
Context* IncompleteContextInitializer::CreateInstance() { throw IncompleteContextDefinitionException::Create(); }

InstancedObjectContextInitializer& IncompleteContextInitializer::FromInstance(Context& instance) {
    auto completed = std::make_unique<InstancedObjectContextInitializer>(*_owner, instance);
    // Taken before the move: moving the unique_ptr leaves the builder at its address, so the
    // reference can still be returned.
    InstancedObjectContextInitializer& ref = *completed;
    _owner->CompleteContextInitializer(*this, std::move(completed));
    return ref;
}

TemplateObjectContextInitializer& IncompleteContextInitializer::FromTemplate(Engine::TemplatePtr contextTemplate) {
    auto completed = std::make_unique<TemplateObjectContextInitializer>(*_owner, std::move(contextTemplate));
    TemplateObjectContextInitializer& ref = *completed;
    _owner->CompleteContextInitializer(*this, std::move(completed));
    return ref;
}

Context* TemplateObjectContextInitializer::CreateInstance() {
    if (!contextTemplate) throw Engine::NullReferenceException();
    Engine::GameObject* copy = _placement.Instantiate(*contextTemplate);
    Context* context = copy ? copy->GetComponent<Context>() : nullptr;
    // Covers both a missing copy and a copy without a Context on its root object.
    if (!context) throw ServiceNotFoundInTemplateException::Create(contextTemplate->Name(), &Engine::TypeOf<Context>());
    return context;
}

// The completed builder goes to the end of the list, so children are created in order of
// completion. With A and B begun in that order, completing B gives [A, B'] and completing A then
// gives [B', A'].
void Context::CompleteContextInitializer(ContextInitializer& incomplete, std::unique_ptr<ContextInitializer> completed) {
    auto it = std::find_if(_contextInitializers.begin(), _contextInitializers.end(),
                           [&](const auto& entry) { return entry.get() == &incomplete; });
    if (it != _contextInitializers.end()) {
        // The incomplete builder may still be running the completion call; keep it alive.
        _retiredContextInitializers.push_back(std::move(*it));
        _contextInitializers.erase(it);
    }
    _contextInitializers.push_back(std::move(completed));
}

// The order matters: registry and buses must exist before the installers, which register into
// them, and this context's installers finish before any child is created.
void Context::Register(Context* parent) {
    _serviceLocator = std::make_shared<ServiceLocator>(*this);
    _alive = std::make_shared<int>(0);
    _eventBus = EventBus::Create();
    _streamBus = StreamBus::Create();
    Liveness alive(_alive);
    // The provider is looked up when the bus asks for it, so it may be registered after the bus is
    // made. The `alive` check comes before any use of `this`, and yields null once Teardown has
    // dropped _alive.
    _timerBus = TimerBus::Create([this, alive]() -> std::shared_ptr<ITimerProvider> {
        if (alive.expired()) return nullptr;
        // Shared: the timer bus keeps its clock, which may outlive the provider's context.
        std::shared_ptr<void> provider =
            ResolveShared(ServiceType::Of<ITimerProvider>(), &Engine::TypeOf<TimerBus>(), false);
        return std::static_pointer_cast<ITimerProvider>(provider);
    });
    _tornDown = false;
    ActiveSet().push_back(this);
    _parentContext = parent;
    _hasParent = parent != nullptr;
    if (GetGameObject()) objectName = GetGameObject()->Name();

    RunInstallers();

    // Goes by index and rereads the size, so a builder appended during the pass is also handled
    // and a reallocation does no harm.
    for (std::size_t i = 0; i < _contextInitializers.size(); ++i) {
        ContextInitializer& registration = *_contextInitializers[i];
        Context* child = registration.Initialize();
        _childContexts.push_back(child);
        // The child registers its own subtree here and gets its registry; before this call there
        // would be no registry to adopt services from.
        child->Register(this);
        _serviceLocator->AdoptServices(child->_serviceLocator, registration.ExposedServiceTypes());
    }
}

void Context::RunInstallers() {
    for (const Engine::TypeInfo* installerType : _installers) {
        if (!installerType) continue;
        // The installer is released at the end of the iteration, so what it registers should not
        // rely on the installer object staying alive.
        std::shared_ptr<Installer> installer = installerType->CreateAs<Installer>();
        installer->Install(*this);
    }
    for (const auto& handle : _componentInstallers) {
        if (ComponentInstaller* installer = handle.Get()) installer->Install(*this);
    }
    for (const Engine::TemplatePtr& installerTemplate : _templateInstallers) {
        if (!installerTemplate) continue;
        // The copy is not removed after installing; it stays under the context's object.
        Engine::GameObject* copy = installerTemplate->Instantiate(GetGameObject());
        ComponentInstaller* installer = copy ? copy->GetComponent<ComponentInstaller>() : nullptr;
        if (!installer) {
            throw ServiceNotFoundInTemplateException::Create(installerTemplate->Name(),
                                                             &Engine::TypeOf<ComponentInstaller>());
        }
        installer->Install(*this);
    }
    for (const auto& installer : _assetInstallers) {
        if (installer) installer->Install(*this);
    }
    if (_hasViewer && ViewerRegistration()) ViewerRegistration()(*this);
    // Runs after the last installer and the viewer registration, so that their registrations are
    // in place when it starts.
    _serviceLocator->ProcessInstalls();
}

void Context::Initialize() {
    // Released also when an initialisation throws, so that sending is not held for the rest of the run.
    EventBus::SendPause pause;
    Locator().Initialize();
    // Copied because creating services in a child may call LateRegisterContext here, which appends
    // to _childContexts. A child added while the loop runs is initialised by that call and not a
    // second time by the loop.
    const std::vector<Context*> children = _childContexts;
    for (Context* child : children) child->Initialize();
}

// The child is kept as a raw pointer and not owned; its destructor takes it out of the list.
void Context::LateRegisterContext(Context& child) {
    _childContexts.push_back(&child);
    child.Register(this);
    child.Initialize();
}

// The nearest context wins: a key held by both a child and its parent gives the child's service
// when asked from the child. Contexts without a registry are passed over. The exception names the
// context that was asked, not the last one walked.
void* Context::Resolve(const ServiceType& key, const Engine::TypeInfo* resolverType, bool throwIfNotFound) {
    for (Context* context = this; context; context = context->_parentContext) {
        if (!context->_serviceLocator) continue;
        if (void* found = context->_serviceLocator->GetService(key)) return found;
    }
    if (throwIfNotFound) throw ServiceResolutionException::Create(key, resolverType, objectName);
    return nullptr;
}

// Keep this walk in step with Resolve, or the two could return different services for the same
// key.
std::shared_ptr<void> Context::ResolveShared(const ServiceType& key, const Engine::TypeInfo* resolverType,
                                             bool throwIfNotFound) {
    for (Context* context = this; context; context = context->_parentContext) {
        if (!context->_serviceLocator) continue;
        if (std::shared_ptr<void> found = context->_serviceLocator->GetSharedService(key)) return found;
    }
    if (throwIfNotFound) throw ServiceResolutionException::Create(key, resolverType, objectName);
    return nullptr;
}

// Picks a single bus: when a child and its parent both have the type, an operation started at the
// child stays on the child's bus. StreamBusFor and TimerBusFor follow the same rule.
EventBus& Context::EventBusFor(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) {
    for (Context* context = this; context; context = context->_parentContext) {
        if (context->_eventBus && context->_eventBus->HasType(type)) return *context->_eventBus;
    }
    throw EventResolutionException::Create(&type, resolverType, objectName);
}

StreamBus& Context::StreamBusFor(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) {
    for (Context* context = this; context; context = context->_parentContext) {
        if (context->_streamBus && context->_streamBus->HasType(type)) return *context->_streamBus;
    }
    throw StreamResolutionException::Create(&type, resolverType, objectName);
}

TimerBus& Context::TimerBusFor(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) {
    for (Context* context = this; context; context = context->_parentContext) {
        if (context->_timerBus && context->_timerBus->HasType(type)) return *context->_timerBus;
    }
    throw TimerResolutionException::Create(&type, resolverType, objectName);
}

void Context::RegisterOn(EventBus& bus, const Engine::TypeInfo& type, bool includeInterfaces) {
    bus.Register(type, includeInterfaces);
}
void Context::RegisterOn(StreamBus& bus, const Engine::TypeInfo& type, bool includeInterfaces) {
    bus.Register(type, includeInterfaces);
}
void Context::RegisterOn(TimerBus& bus, const Engine::TypeInfo& type, bool includeInterfaces) {
    bus.Register(type, includeInterfaces);
}

void Context::SendOn(EventBus& bus, const Engine::TypeInfo& type, std::shared_ptr<Event> payload) {
    bus.TrySend(type, std::move(payload));
}
// `share` is ShareCopy for the payload's own class. It moves out of `payload`, so the payload is
// left moved-from once it has been called.
void Context::SendOn(EventBus& bus, const Engine::TypeInfo& type, Event& payload,
                     std::shared_ptr<Event> (*share)(Event& payload)) {
    bus.TrySend(type, payload, share);
}
void Context::PlayOn(StreamBus& bus, const Engine::TypeInfo& type, std::shared_ptr<Stream> payload) {
    bus.Play(type, std::move(payload));
}
void Context::StartOn(TimerBus& bus, const Engine::TypeInfo& type, std::shared_ptr<Timer> timer) {
    bus.Start(type, std::move(timer));
}

// Defined here and not in the header, so it can be instantiated just in this file, where the bus
// classes are complete.
template <class TBus>
void Context::ControlRunning(TBus& bus, const Engine::TypeInfo& type, RunningControl control) {
    switch (control) {
        case RunningControl::Stop: bus.Stop(type); break;
        case RunningControl::Pause: bus.Pause(type); break;
        case RunningControl::Unpause: bus.Unpause(type); break;
    }
}

void Context::Control(StreamBus& bus, const Engine::TypeInfo& type, RunningControl control) {
    ControlRunning(bus, type, control);
}
void Context::Control(TimerBus& bus, const Engine::TypeInfo& type, RunningControl control) {
    ControlRunning(bus, type, control);
}

void Context::FollowOn(EventBus& bus, const Engine::TypeInfo& type, const Follower<Event>& follower, int order) {
    bus.Follow(type, follower, order);
}
void Context::FollowOn(StreamBus& bus, const Engine::TypeInfo& type, const Follower<Stream>& follower, int order) {
    bus.Follow(type, follower, order);
}
void Context::FollowOn(TimerBus& bus, const Engine::TypeInfo& type, const Follower<Timer>& follower, int order) {
    bus.Follow(type, follower, order);
}
void Context::UnfollowOn(EventBus& bus, const Engine::TypeInfo& type, const Follower<Event>& follower) {
    bus.Unfollow(type, follower);
}
void Context::UnfollowOn(StreamBus& bus, const Engine::TypeInfo& type, const Follower<Stream>& follower) {
    bus.Unfollow(type, follower);
}
void Context::UnfollowOn(TimerBus& bus, const Engine::TypeInfo& type, const Follower<Timer>& follower) {
    bus.Unfollow(type, follower);
}

// A null identity goes straight to the exception. Active contexts are asked in registration order,
// so a parent is asked before the children it registered.
Context& Context::GetContextForObject(const void* identity, const Engine::TypeInfo& type) {
    if (identity) {
        for (Context* context : ActiveSet()) {
            if (context->_serviceLocator && context->_serviceLocator->ContainsServiceInstance(identity)) return *context;
        }
        auto temp = TempDependentObjects().find(identity);
        if (temp != TempDependentObjects().end()) return *temp->second;
    }
    throw ServiceNotFoundException::Create(&type);
}

// Scopes for one object may nest. If A marks it and B marks it inside, B keeps A as _previous;
// leaving B restores A, and leaving A erases the entry. This works as long as scopes end in
// reverse order.
Context::TempDependent::TempDependent(const void* identity, Context& context) : _identity(identity) {
    auto& map = TempDependentObjects();
    auto found = map.find(identity);
    _previous = found == map.end() ? nullptr : found->second;
    map[identity] = &context;
}

Context::TempDependent::~TempDependent() {
    auto& map = TempDependentObjects();
    if (_previous) {
        map[_identity] = _previous;
    } else {
        map.erase(_identity);
    }
}

void Context::AddRefreshable(IRefreshable& refreshable, const Engine::TypeInfo& type) {
    // Reported as "<service class>/Refresh is broken.".
    IRefreshable* target = &refreshable;
    // Captures a plain pointer, so the service must stay alive until Teardown clears the list.
    _refreshActions.push_back(Engine::Callback<void()>::Lambda([target] { target->Refresh(); }, "Refresh",
                                                               IdentityOf(target), &type));
}

void Context::Update() {
    // IsRegistered stays true after Teardown because the registry is kept, hence the second test.
    if (!IsRegistered() || _tornDown) return;
    SafeListenerExtensions::SafeInvoke(_refreshActions);
    if (_timerBus) _timerBus->Refresh();
}

void Context::Teardown() {
    if (!IsRegistered() || _tornDown) return;
    // Set before any service is dismissed, so a Teardown reached again from a Dismiss or a
    // listener returns at once.
    _tornDown = true;
    std::exception_ptr thrownOn;
    try {
        // Runs while the context is still in the active set and _alive still holds, so code called
        // during dismissal meets a working context. An exception is kept for the end so that the
        // remaining steps still run.
        _serviceLocator->ResetServices();
    } catch (...) {
        thrownOn = std::current_exception();
    }
    _refreshActions.clear();
    // From here on, followers added through this context and the timer provider callback count as
    // expired.
    _alive.reset();
    AdminRegistryHooks& hooks = AdminHooks();
    if (hooks.removeByContext) hooks.removeByContext(*this);
    auto& active = ActiveSet();
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
    try {
        // Comes after the admin entries and the active-set entry are gone, so listeners see the
        // state without this context.
        OnContextChange.Invoke(this);
    } catch (...) {
        // The first exception wins; one from the listeners is passed on just when dismissal threw
        // nothing.
        if (!thrownOn) thrownOn = std::current_exception();
    }
    if (thrownOn) std::rethrow_exception(thrownOn);
}

}  // namespace Kovrin::Quillon::ServiceLocator
