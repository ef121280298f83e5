#pragma once
// A node of the tree of contexts. Each owns a registry of services and three buses (events, streams, timers), knows
// its parent and its child contexts, and is filled by installers during Register. Resolution and bus operations
// start at the asking context and go up the parent chain; Initialize creates the non-lazy services of the whole
// tree while event sending is paused; Teardown dismisses the created services once, in creation order.
//
// Main thread only. The set of active contexts, the map of objects whose Initialize is running and the event-send
// pause are process-wide.
//
// The buses are only forward-declared here: the typed bus operations below turn their payload and follower into the
// buses' type-erased forms and call out of line, so a file that names a context does not pull the buses in. Code that
// uses a bus itself (GetEventBus() and the like) includes that bus's header.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/Bus/Follower.h"
#include "Quillon/Bus/Fwd.h"
#include "Quillon/Kernel/SafeListenerExtensions.h"
#include "Quillon/ServiceLocator/ContextInitializer.h"
#include "Quillon/ServiceLocator/Exceptions.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lazy.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ServiceInitializer.h"
#include "Quillon/ServiceLocator/ServiceLocator.h"
#include "Quillon/ServiceLocator/ServiceType.h"

namespace Kovrin::Quillon::ServiceLocator {

// Fills the marked fields of one object. A class lists its [Resolve] fields, in declaration order, in a member
//   void Resolve(Injector& in) { in(_coins); in(_hints, "id"); in.Optional(_ads); in(_lazyMeta); Base::Resolve(in); }
// own fields first, then its base class's. Pointer fields are resolved now; Lazy<T> fields get an unresolved
// reference (their required flag is not used).
class Injector {
public:
    Injector(Context& context, const Engine::TypeInfo& resolverType) : _context(&context), _resolverType(&resolverType) {}

    // [Resolve] and [Resolve(id)].
    template <class T>
    void operator()(T*& field) {
        Fill(field, std::nullopt, true);
    }
    template <class T>
    void operator()(T*& field, std::string_view id) {
        Fill(field, std::string(id), true);
    }
    // [Resolve(false)] and [Resolve(id, false)]: a missing service leaves the field empty.
    template <class T>
    void Optional(T*& field) {
        Fill(field, std::nullopt, false);
    }
    template <class T>
    void Optional(T*& field, std::string_view id) {
        Fill(field, std::string(id), false);
    }
    template <class T>
    void operator()(Lazy<T>& field) {
        field = Lazy<T>(_context, _resolverType, std::nullopt);
    }
    template <class T>
    void operator()(Lazy<T>& field, std::string_view id) {
        field = Lazy<T>(_context, _resolverType, std::string(id));
    }
    template <class T>
    void Optional(Lazy<T>& field) {
        (*this)(field);
    }
    template <class T>
    void Optional(Lazy<T>& field, std::string_view id) {
        (*this)(field, id);
    }
    // Anything else is not an injectable field.
    template <class T>
    void operator()(T&, std::string_view = {}) {
        static_assert(sizeof(T) == 0, "a [Resolve] field is a plain pointer to the service or a Lazy<TService>");
    }
    template <class T>
    void Optional(T&, std::string_view = {}) {
        static_assert(sizeof(T) == 0, "a [Resolve] field is a plain pointer to the service or a Lazy<TService>");
    }

    Context& GetContext() const { return *_context; }
    const Engine::TypeInfo& ResolverType() const { return *_resolverType; }

private:
    template <class T>
    void Fill(T*& field, std::optional<std::string> id, bool throwIfNotFound);

    Context* _context;
    const Engine::TypeInfo* _resolverType;
};

// A class that lists marked fields.
template <class T>
concept HasResolveFields = requires(T& object, Injector& injector) { object.Resolve(injector); };

class Context;

// Raised when a context is torn down and when a context has injected an object with admin members.
class ContextChangeEvent {
public:
    using Listener = Engine::Callback<void(Context*)>;
    void Follow(const Listener& listener) {
        if (listener) _listeners.push_back(listener);
    }
    // Removes the first occurrence; nothing when absent.
    void Unfollow(const Listener& listener);
    void Invoke(Context* context) const { SafeListenerExtensions::SafeInvoke(_listeners, context); }
    std::size_t Count() const { return _listeners.size(); }

private:
    ListenerList<Context*> _listeners;
};

// How the admin registries take part in injection. Set by the admin module; both empty until then.
struct AdminRegistryHooks {
    // Registers the admin members of `object` (its most-derived address; `type` its run-time class) for `context`;
    // true when the class has any admin value or admin method.
    std::function<bool(void* object, const Engine::TypeInfo& type, Context& context)> registerMembers;
    // Forgets every entry registered for `context`.
    std::function<void(Context& context)> removeByContext;
};

// A component on an engine object (at most one per object); a context made outside an object (tests, tools) works the
// same way and takes its name from the constructor.
class Context : public Engine::Component {
public:
    Context() : Context("Context") {}
    explicit Context(std::string objectName);
    ~Context() override;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // ---- Set up before Register (editor data of the context's object) ----
    // Plain-class installers, each a registered class derived from Installer.
    std::vector<const Engine::TypeInfo*>& Installers() { return _installers; }
    template <class TInstaller>
    void AddInstaller() {
        static_assert(std::is_base_of_v<Installer, TInstaller>, "an installer class derives from Installer");
        _installers.push_back(&Engine::TypeOf<TInstaller>());
    }
    // Installer components that already exist; one destroyed meanwhile is skipped.
    std::vector<Engine::WeakHandle<ComponentInstaller>>& ComponentInstallers() { return _componentInstallers; }
    // Installer templates, instantiated under the context's object; the copy's ComponentInstaller installs.
    std::vector<Engine::TemplatePtr>& TemplateInstallers() { return _templateInstallers; }
    std::vector<std::shared_ptr<AssetInstaller>>& AssetInstallers() { return _assetInstallers; }
    bool HasViewer() const { return _hasViewer; }
    void SetHasViewer(bool hasViewer) { _hasViewer = hasViewer; }
    // The viewer registration of Register's installer pass (views fill it in); none: nothing is registered.
    static std::function<void(Context&)>& ViewerRegistration();

    // ---- For installers ----
    template <class TService>
    IncompleteServiceInitializer<TService>& Register(std::optional<std::string> id = std::nullopt) {
        static_assert(!(std::is_base_of_v<Context, TService> && !std::is_same_v<Context, TService>),
                      "a context type cannot be registered with Register; use RegisterContext");
        return Locator().Register<TService>(std::move(id));
    }
    IncompleteContextInitializer& RegisterContext();
    template <class TEvent>
    void RegisterEvent(bool includeInterfaces = false) {
        RegisterOn(*RequireBuses().eventBus, Engine::TypeOf<TEvent>(), includeInterfaces);
    }
    template <class TStream>
    void RegisterStream(bool includeInterfaces = false) {
        RegisterOn(*RequireBuses().streamBus, Engine::TypeOf<TStream>(), includeInterfaces);
    }
    template <class TTimer>
    void RegisterTimer(bool includeInterfaces = false) {
        RegisterOn(*RequireBuses().timerBus, Engine::TypeOf<TTimer>(), includeInterfaces);
    }

    static ContextChangeEvent OnContextChange;

    // ---- For the framework ----
    // Creates the registry and the buses, enters the active set, runs the installer pass and then the child pass.
    void Register(Context* parent = nullptr);
    // Creates the non-lazy services of this context, then of each child, while event sending is paused.
    void Initialize();
    // Appends, registers and initialises a child made at run time (no keys adopted).
    void LateRegisterContext(Context& child);

    template <class TService>
    TService* Resolve(const Engine::TypeInfo* resolverType, const std::optional<std::string>& id,
                      bool throwIfNotFound) {
        return static_cast<TService*>(Resolve(ServiceType::Of<TService>(id), resolverType, throwIfNotFound));
    }
    void* Resolve(const Engine::TypeInfo& serviceType, const Engine::TypeInfo* resolverType,
                  const std::optional<std::string>& id, bool throwIfNotFound) {
        return Resolve(ServiceType(&serviceType, id), resolverType, throwIfNotFound);
    }
    // The service under `key` in this context or the nearest one above; null (or ServiceResolutionException).
    void* Resolve(const ServiceType& key, const Engine::TypeInfo* resolverType, bool throwIfNotFound);
    // As Resolve, sharing the service's ownership, for holders that may outlive the service's context.
    std::shared_ptr<void> ResolveShared(const ServiceType& key, const Engine::TypeInfo* resolverType,
                                        bool throwIfNotFound);

    // Bus operations: carried out by the first context from here up whose bus has the type. The type of a send is
    // TEvent, the type named at the call, whatever the payload's own class; a payload given by value goes out from
    // this call's stack when it is delivered at once and is copied into a new shared object of its own class only
    // when it has to wait in the queue.
    template <class TEvent, class P>
    void SendEvent(P&& payload, const Engine::TypeInfo* resolverType) {
        const Engine::TypeInfo& type = Engine::TypeOf<TEvent>();
        EventBus& bus = EventBusFor(type, resolverType);
        using Value = std::remove_cvref_t<P>;
        if constexpr (std::is_base_of_v<TEvent, Value>) {
            Value local(std::forward<P>(payload));
            SendOn(bus, type, local, &ShareCopy<TEvent, Value>);
        } else {
            SendOn(bus, type, SharedPayload<TEvent, Event>(std::forward<P>(payload)));
        }
    }
    template <class TEvent, class Sig>
    void FollowEvent(const Engine::Callback<Sig>& callback, const Engine::TypeInfo* resolverType,
                     int invocationOrder = 0) {
        const Engine::TypeInfo& type = Engine::TypeOf<TEvent>();
        EventBus& bus = EventBusFor(type, resolverType);
        FollowOn(bus, type, Follower<Event>::Of(callback, Liveness(_alive)), invocationOrder);
    }
    template <class TEvent, class Sig>
    void UnfollowEvent(const Engine::Callback<Sig>& callback, const Engine::TypeInfo* resolverType) {
        const Engine::TypeInfo& type = Engine::TypeOf<TEvent>();
        EventBus& bus = EventBusFor(type, resolverType);
        UnfollowOn(bus, type, Follower<Event>::Of(callback));
    }
    template <class TStream>
    void PlayStream(std::shared_ptr<TStream> payload, const Engine::TypeInfo* resolverType) {
        const Engine::TypeInfo& type = Engine::TypeOf<TStream>();
        StreamBus& bus = StreamBusFor(type, resolverType);
        PlayOn(bus, type, std::static_pointer_cast<Stream>(std::move(payload)));
    }
    template <class TStream>
    void StopStream(const Engine::TypeInfo* resolverType) {
        ControlStream<TStream>(RunningControl::Stop, resolverType);
    }
    template <class TStream>
    void PauseStream(const Engine::TypeInfo* resolverType) {
        ControlStream<TStream>(RunningControl::Pause, resolverType);
    }
    template <class TStream>
    void UnpauseStream(const Engine::TypeInfo* resolverType) {
        ControlStream<TStream>(RunningControl::Unpause, resolverType);
    }
    template <class TStream, class P>
    void FollowStream(const Engine::Callback<void(P&)>& callback, const Engine::TypeInfo* resolverType,
                      int invocationOrder = 0) {
        const Engine::TypeInfo& type = Engine::TypeOf<TStream>();
        StreamBus& bus = StreamBusFor(type, resolverType);
        FollowOn(bus, type, Follower<Stream>::Of(callback, Liveness(_alive)), invocationOrder);
    }
    template <class TStream, class Sig>
    void UnfollowStream(const Engine::Callback<Sig>& callback, const Engine::TypeInfo* resolverType) {
        const Engine::TypeInfo& type = Engine::TypeOf<TStream>();
        StreamBus& bus = StreamBusFor(type, resolverType);
        UnfollowOn(bus, type, Follower<Stream>::Of(callback));
    }
    template <class TTimer>
    void StartTimer(std::shared_ptr<TTimer> timer, const Engine::TypeInfo* resolverType) {
        const Engine::TypeInfo& type = Engine::TypeOf<TTimer>();
        TimerBus& bus = TimerBusFor(type, resolverType);
        StartOn(bus, type, std::static_pointer_cast<Timer>(std::move(timer)));
    }
    template <class TTimer>
    void StopTimer(const Engine::TypeInfo* resolverType) {
        ControlTimer<TTimer>(RunningControl::Stop, resolverType);
    }
    template <class TTimer>
    void PauseTimer(const Engine::TypeInfo* resolverType) {
        ControlTimer<TTimer>(RunningControl::Pause, resolverType);
    }
    template <class TTimer>
    void UnpauseTimer(const Engine::TypeInfo* resolverType) {
        ControlTimer<TTimer>(RunningControl::Unpause, resolverType);
    }
    template <class TTimer, class Sig>
    void FollowTimer(const Engine::Callback<Sig>& callback, const Engine::TypeInfo* resolverType,
                     int invocationOrder = 0) {
        const Engine::TypeInfo& type = Engine::TypeOf<TTimer>();
        TimerBus& bus = TimerBusFor(type, resolverType);
        FollowOn(bus, type, Follower<Timer>::Of(callback, Liveness(_alive)), invocationOrder);
    }
    template <class TTimer, class Sig>
    void UnfollowTimer(const Engine::Callback<Sig>& callback, const Engine::TypeInfo* resolverType) {
        const Engine::TypeInfo& type = Engine::TypeOf<TTimer>();
        TimerBus& bus = TimerBusFor(type, resolverType);
        UnfollowOn(bus, type, Follower<Timer>::Of(callback));
    }

    // The context of an object: the first active context holding it as a created service, else the context running
    // its Initialize; otherwise ServiceNotFoundException with its class.
    static Context& GetContextForObject(const void* identity, const Engine::TypeInfo& type);
    template <class T>
    static Context& GetContextForObject(const T* object) {
        return GetContextForObject(IdentityOf(object), object ? Engine::RuntimeTypeOf(*object) : Engine::TypeOf<T>());
    }

    // Injects the object's marked fields from this context up the chain, registers its admin members and calls its
    // Initialize (guarded; while it runs the object may use ContextExtensions).
    template <class T>
    void FulfillDependencies(T* object);
    // Registers the object's admin members only.
    template <class T>
    void FulfillAdminDependencies(T* object);
    static AdminRegistryHooks& AdminHooks();
    // Registers the admin members of every component on each active context's object and its active descendants,
    // with that context (the admin registries' later pass).
    static void AdjustAllAdminAttributes();

    // The engine's per-frame call: the refresh list, each guarded, then the timers.
    void Update() override;
    // When the context's object is destroyed: dismiss, forget, leave the active set, raise OnContextChange.
    void Teardown();

    // ---- Queries ----
    [[nodiscard]] const std::string& ObjectName() const noexcept { return objectName; }
    [[nodiscard]] Context* ParentContext() const noexcept { return _parentContext; }
    [[nodiscard]] bool HasParent() const noexcept { return _hasParent; }
    [[nodiscard]] const std::vector<Context*>& ChildContexts() const noexcept { return _childContexts; }
    [[nodiscard]] bool IsRegistered() const noexcept { return static_cast<bool>(_serviceLocator); }
    [[nodiscard]] bool IsActive() const;
    // The registry (created by Register).
    ServiceLocator& Locator();
    [[nodiscard]] const std::shared_ptr<EventBus>& GetEventBus() const noexcept { return _eventBus; }
    [[nodiscard]] const std::shared_ptr<StreamBus>& GetStreamBus() const noexcept { return _streamBus; }
    [[nodiscard]] const std::shared_ptr<TimerBus>& GetTimerBus() const noexcept { return _timerBus; }
    // Lives exactly as long as the context may call its services; bus followers are tied to it.
    [[nodiscard]] Liveness Alive() const noexcept { return Liveness(_alive); }
    [[nodiscard]] static const std::vector<Context*>& ActiveContexts();

protected:
    // The engine destroys the context's object: tear the context down.
    void OnDestroy() override { Teardown(); }

private:
    friend class ServiceLocator;
    friend class IncompleteContextInitializer;

    struct Buses {
        EventBus* eventBus;
        StreamBus* streamBus;
        TimerBus* timerBus;
    };
    Buses RequireBuses();
    EventBus& EventBusFor(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType);
    StreamBus& StreamBusFor(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType);
    TimerBus& TimerBusFor(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType);

    // The type-erased bus calls behind the typed operations (Context.cpp, where the buses are complete).
    enum class RunningControl { Stop, Pause, Unpause };
    static void RegisterOn(EventBus& bus, const Engine::TypeInfo& type, bool includeInterfaces);
    static void RegisterOn(StreamBus& bus, const Engine::TypeInfo& type, bool includeInterfaces);
    static void RegisterOn(TimerBus& bus, const Engine::TypeInfo& type, bool includeInterfaces);
    static void SendOn(EventBus& bus, const Engine::TypeInfo& type, std::shared_ptr<Event> payload);
    static void SendOn(EventBus& bus, const Engine::TypeInfo& type, Event& payload,
                       std::shared_ptr<Event> (*share)(Event& payload));
    static void PlayOn(StreamBus& bus, const Engine::TypeInfo& type, std::shared_ptr<Stream> payload);
    static void StartOn(TimerBus& bus, const Engine::TypeInfo& type, std::shared_ptr<Timer> timer);
    static void Control(StreamBus& bus, const Engine::TypeInfo& type, RunningControl control);
    static void Control(TimerBus& bus, const Engine::TypeInfo& type, RunningControl control);
    template <class TBus>
    static void ControlRunning(TBus& bus, const Engine::TypeInfo& type, RunningControl control);
    static void FollowOn(EventBus& bus, const Engine::TypeInfo& type, const Follower<Event>& follower, int order);
    static void FollowOn(StreamBus& bus, const Engine::TypeInfo& type, const Follower<Stream>& follower, int order);
    static void FollowOn(TimerBus& bus, const Engine::TypeInfo& type, const Follower<Timer>& follower, int order);
    static void UnfollowOn(EventBus& bus, const Engine::TypeInfo& type, const Follower<Event>& follower);
    static void UnfollowOn(StreamBus& bus, const Engine::TypeInfo& type, const Follower<Stream>& follower);
    static void UnfollowOn(TimerBus& bus, const Engine::TypeInfo& type, const Follower<Timer>& follower);

    template <class TStream>
    void ControlStream(RunningControl control, const Engine::TypeInfo* resolverType) {
        const Engine::TypeInfo& type = Engine::TypeOf<TStream>();
        Control(StreamBusFor(type, resolverType), type, control);
    }
    template <class TTimer>
    void ControlTimer(RunningControl control, const Engine::TypeInfo* resolverType) {
        const Engine::TypeInfo& type = Engine::TypeOf<TTimer>();
        Control(TimerBusFor(type, resolverType), type, control);
    }
    // A send's payload as the bus keeps it: a shared pointer (to T or a class derived from it) as it is, a value of
    // a class derived from T copied or moved into a new shared object of its own class.
    // The queued copy of a payload held on the stack (of class Value, sent as T).
    template <class T, class Value>
    static std::shared_ptr<Event> ShareCopy(Event& payload) {
        return SharedPayload<T, Event>(static_cast<Value&&>(static_cast<Value&>(static_cast<T&>(payload))));
    }
    template <class T, class TBase, class P>
    static std::shared_ptr<TBase> SharedPayload(P&& payload) {
        using Value = std::remove_cvref_t<P>;
        if constexpr (std::is_base_of_v<T, Value>) {
            return std::static_pointer_cast<TBase>(
                std::static_pointer_cast<T>(std::make_shared<Value>(std::forward<P>(payload))));
        } else {
            return std::static_pointer_cast<TBase>(std::shared_ptr<T>(std::forward<P>(payload)));
        }
    }
    void AddRefreshable(IRefreshable& refreshable, const Engine::TypeInfo& type);
    void CompleteContextInitializer(ContextInitializer& incomplete, std::unique_ptr<ContextInitializer> completed);
    void RunInstallers();

    // Marks an object as being initialised by this context for the duration of the scope.
    class TempDependent {
    public:
        TempDependent(const void* identity, Context& context);
        ~TempDependent();
        TempDependent(const TempDependent&) = delete;
        TempDependent& operator=(const TempDependent&) = delete;

    private:
        const void* _identity;
        Context* _previous;
    };

    std::shared_ptr<ServiceLocator> _serviceLocator;
    std::shared_ptr<EventBus> _eventBus;
    std::shared_ptr<StreamBus> _streamBus;
    std::shared_ptr<TimerBus> _timerBus;
    std::vector<const Engine::TypeInfo*> _installers;
    std::vector<Engine::WeakHandle<ComponentInstaller>> _componentInstallers;
    std::vector<Engine::TemplatePtr> _templateInstallers;
    std::vector<std::shared_ptr<AssetInstaller>> _assetInstallers;
    bool _hasViewer = false;
    ListenerList<> _refreshActions;
    Context* _parentContext = nullptr;
    std::vector<Context*> _childContexts;
    std::vector<std::unique_ptr<ContextInitializer>> _contextInitializers;
    std::vector<std::unique_ptr<ContextInitializer>> _retiredContextInitializers;
    std::string objectName;
    bool _hasParent = false;
    bool _tornDown = false;
    std::shared_ptr<const void> _alive;

    static std::vector<Context*>& ActiveSet();
    static std::vector<Context*>& LiveContexts();
    static std::unordered_map<const void*, Context*>& TempDependentObjects();
};

// ---- Template definitions ----

template <class T>
void Injector::Fill(T*& field, std::optional<std::string> id, bool throwIfNotFound) {
    field = static_cast<T*>(_context->Resolve(ServiceType::Of<std::remove_const_t<T>>(std::move(id)), _resolverType,
                                              throwIfNotFound));
}

template <class T>
void Context::FulfillDependencies(T* object) {
    if (!object) return;
    const Engine::TypeInfo& type = Engine::RuntimeTypeOf(*object);
    if constexpr (HasResolveFields<T>) {
        Injector injector(*this, type);
        object->Resolve(injector);
    }
    FulfillAdminDependencies(object);
    if (IInitializable* initializable = AsInterface<IInitializable>(object)) {
        TempDependent entry(IdentityOf(object), *this);
        try {
            initializable->Initialize();
        } catch (...) {
            SafeListenerExtensions::OnCatch(std::current_exception(), &type, "Initialize");
        }
    }
}

template <class T>
void Context::FulfillAdminDependencies(T* object) {
    if (!object) return;
    AdminRegistryHooks& hooks = AdminHooks();
    if (!hooks.registerMembers) return;
    void* mostDerived = const_cast<void*>(IdentityOf(object));
    if (hooks.registerMembers(mostDerived, Engine::RuntimeTypeOf(*object), *this)) OnContextChange.Invoke(this);
}

template <class T>
void FulfillServiceDependencies(Context& context, void* object) {
    context.FulfillDependencies(static_cast<T*>(object));
}

template <class TService>
TService* Lazy<TService>::GetValue(bool throwIfNotFound) {
    if (!_isResolved) {
        if (!callerContext) throw Engine::NullReferenceException();
        TService* found = callerContext->template Resolve<TService>(resolverType, id, throwIfNotFound);
        _value = found;
        _isResolved = true;
    }
    return _value;
}

}  // namespace Kovrin::Quillon::ServiceLocator
