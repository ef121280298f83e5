#pragma once
// Registration builders. A registration is started by Context::Register<TService>(id), given keys with To/ToSelf,
// made eager with NonLazy and completed with FromNew, FromInstance or FromTemplate; its CreateInstance is the one
// place where the service is made. Every builder of one registration shares its key set; a completion replaces the
// incomplete builder in the registry, keeping its place, laziness and keys.
//
// Include "Quillon/ServiceLocator/Context.h" to use the builders: the registry and the injection they rely on are
// defined there.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Exceptions.h"
#include "Quillon/ServiceLocator/Fwd.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ServiceType.h"
#include "Quillon/ServiceLocator/TemplatePlacement.h"

namespace Kovrin::Quillon::ServiceLocator {

// The address that identifies an object (its most-derived address), whatever base it is seen through.
template <class T>
const void* IdentityOf(const T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
        return object ? dynamic_cast<const void*>(object) : nullptr;
    } else {
        return object;
    }
}

// The object viewed as I when its class implements I (statically, or at run time for polymorphic classes).
template <class I, class T>
I* AsInterface(T* object) {
    if constexpr (std::is_base_of_v<I, T>) {
        return object;
    } else if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<I*>(object);
    } else {
        return nullptr;
    }
}

// Injects, registers admin members and initialises an object of static type T (defined in Context.h).
template <class T>
void FulfillServiceDependencies(Context& context, void* object);

// A created service as its registry keeps it.
struct ServiceInstance {
    std::shared_ptr<void> owner;       // keeps the service alive while its registry holds it
    void* service = nullptr;           // the object as its registration's service type
    const void* identity = nullptr;    // most-derived address
    const Engine::TypeInfo* type = nullptr;  // run-time class
    void (*fulfill)(Context&, void*) = nullptr;
    IDismissible* dismissible = nullptr;
    IRefreshable* refreshable = nullptr;
    // For engine objects (components): their life, so that a destroyed one counts as absent.
    std::shared_ptr<const Engine::ObjectLife> life;

    bool IsGone() const { return life && !life->object; }
};

template <class T>
ServiceInstance MakeServiceInstance(std::shared_ptr<T> object) {
    ServiceInstance made;
    T* raw = object.get();
    made.service = const_cast<std::remove_const_t<T>*>(raw);
    made.identity = IdentityOf(raw);
    made.type = raw ? &Engine::RuntimeTypeOf(*raw) : &Engine::TypeOf<T>();
    made.fulfill = &FulfillServiceDependencies<T>;
    made.dismissible = AsInterface<IDismissible>(made.service ? static_cast<T*>(made.service) : nullptr);
    made.refreshable = AsInterface<IRefreshable>(made.service ? static_cast<T*>(made.service) : nullptr);
    if constexpr (std::is_base_of_v<Engine::Object, T>) {
        if (raw) made.life = static_cast<const Engine::Object*>(raw)->Life();
    }
    made.owner = std::move(object);
    return made;
}

// One key of a registration, with the conversion from the service type to the key's type.
struct RegisterTarget {
    ServiceType key;
    void* (*cast)(void* service);
};
using RegisterTargets = std::vector<RegisterTarget>;

template <class... T>
class ServiceInitializer;

// The untyped base of every service builder.
template <>
class ServiceInitializer<> {
public:
    // What the registry hands a builder it stores: its locator, main key and the registration's shared key set.
    struct Init {
        ServiceLocator* locator = nullptr;
        ServiceType mainKey;
        std::shared_ptr<RegisterTargets> targets;
        bool isLazy = true;
    };

    virtual ~ServiceInitializer() = default;
    ServiceInitializer(const ServiceInitializer&) = delete;
    ServiceInitializer& operator=(const ServiceInitializer&) = delete;

    virtual bool IsInitialized() const { return _instance.has_value(); }
    virtual bool IsLazy() const { return isLazy; }
    // Makes the service; the registry records and enters it.
    virtual ServiceInstance CreateServiceInstance() = 0;
    // Creates through CreateServiceInstance and records the instance.
    void Initialize() { _instance = CreateServiceInstance(); }

    const ServiceType& MainKey() const { return mainInitializerType; }
    const RegisterTargets& Targets() const { return *registerTargets; }
    const std::optional<ServiceInstance>& Instance() const { return _instance; }

protected:
    explicit ServiceInitializer(Init init)
        : registerTargets(std::move(init.targets)),
          _locator(init.locator),
          mainInitializerType(std::move(init.mainKey)),
          isLazy(init.isLazy) {}

    // The Init for a builder that completes this registration.
    Init Continuation() const { return Init{_locator, mainInitializerType, registerTargets, isLazy}; }
    ServiceLocator& Locator() const { return *_locator; }
    Context& OwnerContext() const;

    bool HasTarget(const ServiceType& key) const;
    // Adds a key to the registration and enters its lazy entry (a key held by another registration of the same
    // registry is a duplicate-key error).
    void AddTarget(const ServiceType& key, void* (*cast)(void*));
    // Puts `next` in this registration's place in the registry; this builder stays alive but out of use.
    ServiceInitializer<>& ReplaceWith(std::unique_ptr<ServiceInitializer<>> next);

    std::shared_ptr<RegisterTargets> registerTargets;
    ServiceLocator* _locator;
    ServiceType mainInitializerType;
    bool isLazy = true;
    std::optional<ServiceInstance> _instance;

    friend class ServiceLocator;
};

// The typed base: key naming and laziness, chained on the concrete builder type.
template <class TInitializer, class TService>
class ServiceInitializer<TInitializer, TService> : public ServiceInitializer<> {
public:
    using Service = TService;

    // Makes the service resolvable as (TRegister, id).
    template <class TRegister>
    TInitializer& To(std::optional<std::string> id = std::nullopt) {
        static_assert(std::is_convertible_v<TService*, TRegister*>,
                      "To<TRegister>: the service type must be TRegister or derive from it");
        ServiceType key = ServiceType::Of<TRegister>(std::move(id));
        if (HasTarget(key)) throw ServiceAlreadyRegisteredException::Create(key);
        AddTarget(key, &CastTo<TRegister>);
        return Self();
    }

    // Makes the service resolvable as (TService, id); the id may differ from the main key's.
    TInitializer& ToSelf(std::optional<std::string> id = std::nullopt) { return To<TService>(std::move(id)); }

    // The service is created when its context initialises.
    TInitializer& NonLazy() {
        isLazy = false;
        return Self();
    }

    // Makes the service (the concrete builder's creation method).
    virtual std::shared_ptr<TService> CreateInstance() = 0;

    ServiceInstance CreateServiceInstance() final { return MakeServiceInstance<TService>(CreateInstance()); }

protected:
    explicit ServiceInitializer(Init init) : ServiceInitializer<>(std::move(init)) {}
    TInitializer& Self() { return static_cast<TInitializer&>(*this); }

    template <class TRegister>
    static void* CastTo(void* service) {
        return static_cast<TRegister*>(static_cast<TService*>(service));
    }
};

namespace detail {
// The run-time type name of a constructor argument ("null" for an empty pointer).
template <class A>
std::string ArgumentTypeName(const A& argument) {
    if constexpr (std::is_pointer_v<A>) {
        if (!argument) return "null";
        return Engine::RuntimeTypeOf(*argument).FullName();
    } else if constexpr (requires { argument.get(); *argument; }) {
        if (!argument) return "null";
        return Engine::RuntimeTypeOf(*argument).FullName();
    } else if constexpr (std::is_null_pointer_v<A>) {
        return "null";
    } else {
        return Engine::RuntimeTypeOf(argument).FullName();
    }
}
}  // namespace detail

// FromNew: made by the constructor matching the arguments given with WithArguments (the parameterless one without).
// A component type is instead added to the one engine object given with WithArguments(gameObject).
template <class TService>
class ConstructorObjectServiceInitializer final
    : public ServiceInitializer<ConstructorObjectServiceInitializer<TService>, TService> {
    using Base = ServiceInitializer<ConstructorObjectServiceInitializer<TService>, TService>;
    static constexpr bool IsComponent = std::is_base_of_v<Engine::Component, TService>;

public:
    explicit ConstructorObjectServiceInitializer(ServiceInitializer<>::Init init) : Base(std::move(init)) {}

    // The constructor arguments; each creation gets copies of them.
    template <class... Args>
    ConstructorObjectServiceInitializer& WithArguments(Args&&... arguments) {
        _argTypes = {detail::ArgumentTypeName(arguments)...};
        if constexpr (IsComponent) {
            static_assert(sizeof...(Args) == 1 && (std::is_convertible_v<std::decay_t<Args>, Engine::GameObject*> && ...),
                          "a component made by FromNew takes exactly one engine object: WithArguments(gameObject)");
            Engine::WeakHandle<Engine::GameObject> owner(static_cast<Engine::GameObject*>(arguments)...);
            _make = [this, owner]() -> std::shared_ptr<TService> {
                Engine::GameObject* object = owner.Get();
                if (!object) throw ServiceCreationFailureException::Create(this->MainKey(), std::vector<std::string>{"null"});
                // Owned by its engine object.
                return std::shared_ptr<TService>(std::shared_ptr<void>(), object->template AddComponent<TService>());
            };
        } else {
            static_assert(std::is_constructible_v<TService, std::decay_t<Args>&...>,
                          "WithArguments: the service has no constructor for these arguments");
            _make = [stored = std::make_tuple(std::decay_t<Args>(std::forward<Args>(arguments))...)]() mutable {
                return std::apply([](auto&... a) { return std::make_shared<TService>(a...); }, stored);
            };
        }
        return *this;
    }

    std::shared_ptr<TService> CreateInstance() override {
        if constexpr (IsComponent) {
            if (!_make) throw ServiceCreationFailureException::Create(this->MainKey(), _argTypes);
            return _make();
        } else {
            try {
                if (_make) return _make();
                if constexpr (std::is_default_constructible_v<TService> && !std::is_abstract_v<TService>) {
                    return std::make_shared<TService>();
                }
            } catch (...) {
                throw ServiceCreationFailureException::Create(this->MainKey(), _argTypes, std::current_exception());
            }
            throw ServiceCreationFailureException::Create(this->MainKey(), _argTypes, nullptr);
        }
    }

private:
    std::function<std::shared_ptr<TService>()> _make;
    std::vector<std::string> _argTypes;
};

// FromTemplate: a copy of the template; the service is the copy itself (an engine-object service) or its component
// of the service type.
template <class TService>
class TemplateObjectServiceInitializer final
    : public ServiceInitializer<TemplateObjectServiceInitializer<TService>, TService> {
    using Base = ServiceInitializer<TemplateObjectServiceInitializer<TService>, TService>;

public:
    using TemplateGetter = Engine::Callback<Engine::TemplatePtr()>;

    TemplateObjectServiceInitializer(ServiceInitializer<>::Init init, TemplateGetter getter)
        : Base(std::move(init)), templateGetter(std::move(getter)) {}

    TemplateObjectServiceInitializer& WithParent(Engine::GameObject* parent) {
        _placement.SetParent(parent);
        return *this;
    }
    TemplateObjectServiceInitializer& WithPositionAndRotation(Engine::Vector3 position, Engine::Quaternion rotation) {
        _placement.SetPose(position, rotation);
        return *this;
    }

    std::shared_ptr<TService> CreateInstance() override {
        Engine::TemplatePtr source;
        try {
            source = templateGetter();
        } catch (...) {
            throw ServiceCreationFailureException::Create(this->MainKey(), std::string(templateGetter.MethodName()),
                                                          std::current_exception());
        }
        if (!source) throw Engine::NullReferenceException();
        Engine::GameObject* copy = _placement.Instantiate(*source);
        TService* service = nullptr;
        if constexpr (std::is_same_v<TService, Engine::GameObject>) {
            service = copy;
        } else {
            static_assert(std::is_polymorphic_v<TService>, "FromTemplate needs a component (or interface) service");
            service = copy ? copy->template GetComponent<TService>() : nullptr;
        }
        // The copy stays where it was made.
        if (!service) throw ServiceNotFoundInTemplateException::Create(source->Name(), &Engine::TypeOf<TService>());
        return std::shared_ptr<TService>(std::shared_ptr<void>(), service);  // owned by its engine object
    }

private:
    TemplateGetter templateGetter;
    detail::TemplatePlacement _placement;
};

// FromInstance: the getter's result (a fixed instance is wrapped into a getter returning it).
template <class TService>
class InstancedObjectServiceInitializer final
    : public ServiceInitializer<InstancedObjectServiceInitializer<TService>, TService> {
    using Base = ServiceInitializer<InstancedObjectServiceInitializer<TService>, TService>;

public:
    using Getter = Engine::Callback<std::shared_ptr<TService>()>;

    InstancedObjectServiceInitializer(ServiceInitializer<>::Init init, Getter getter)
        : Base(std::move(init)), instanceGetter(std::move(getter)) {}

    std::shared_ptr<TService> CreateInstance() override {
        try {
            return instanceGetter();
        } catch (...) {
            throw ServiceCreationFailureException::Create(this->MainKey(), std::string(instanceGetter.MethodName()),
                                                          std::current_exception());
        }
    }

private:
    Getter instanceGetter;
};

// Context::Register<TService>(id): a registration not yet completed.
template <class TService>
class IncompleteServiceInitializer final : public ServiceInitializer<IncompleteServiceInitializer<TService>, TService> {
    using Base = ServiceInitializer<IncompleteServiceInitializer<TService>, TService>;

public:
    using Getter = typename InstancedObjectServiceInitializer<TService>::Getter;

    explicit IncompleteServiceInitializer(ServiceInitializer<>::Init init) : Base(std::move(init)) {}

    std::shared_ptr<TService> CreateInstance() override {
        throw IncompleteServiceDefinitionException::Create(this->MainKey());
    }

    // Made by its constructor.
    ConstructorObjectServiceInitializer<TService>& FromNew() {
        return Complete<ConstructorObjectServiceInitializer<TService>>();
    }

    // A fixed instance, shared with the caller.
    InstancedObjectServiceInitializer<TService>& FromInstance(std::shared_ptr<TService> instance) {
        return Complete<InstancedObjectServiceInitializer<TService>>(Getter::Lambda(
            [instance = std::move(instance)] { return instance; }, "FromInstance"));
    }
    // A fixed instance owned elsewhere (an engine object's component, a longer-lived object).
    InstancedObjectServiceInitializer<TService>& FromInstance(TService* instance) {
        return Complete<InstancedObjectServiceInitializer<TService>>(Getter::Lambda(
            [instance] { return std::shared_ptr<TService>(std::shared_ptr<void>(), instance); }, "FromInstance"));
    }
    // A getter called when the service is created. An empty getter fails at once.
    InstancedObjectServiceInitializer<TService>& FromInstance(Getter getter) {
        if (!getter) throw ServiceCreationFailureException::Create(this->MainKey());
        return Complete<InstancedObjectServiceInitializer<TService>>(std::move(getter));
    }
    template <class F>
        requires std::is_invocable_r_v<std::shared_ptr<TService>, F&>
    InstancedObjectServiceInitializer<TService>& FromInstance(F getter, const char* name = "<lambda>") {
        return FromInstance(Getter::Lambda(std::move(getter), name));
    }

    // A template instantiated when the service is created.
    TemplateObjectServiceInitializer<TService>& FromTemplate(Engine::TemplatePtr source) {
        return Complete<TemplateObjectServiceInitializer<TService>>(
            TemplateObjectServiceInitializer<TService>::TemplateGetter::Lambda(
                [source = std::move(source)] { return source; }, "FromTemplate"));
    }
    // A template getter called when the service is created. An empty getter fails at once.
    TemplateObjectServiceInitializer<TService>& FromTemplate(
        typename TemplateObjectServiceInitializer<TService>::TemplateGetter getter) {
        if (!getter) throw ServiceCreationFailureException::Create(this->MainKey());
        return Complete<TemplateObjectServiceInitializer<TService>>(std::move(getter));
    }

private:
    template <class TNext, class... A>
    TNext& Complete(A&&... arguments) {
        auto next = std::make_unique<TNext>(this->Continuation(), std::forward<A>(arguments)...);
        TNext& ref = *next;
        this->ReplaceWith(std::move(next));
        return ref;
    }
};

}  // namespace Kovrin::Quillon::ServiceLocator
