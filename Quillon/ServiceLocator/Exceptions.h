/*
 * Defines the exception classes that report failed registration, creation, adoption and lookup in
 * the container. A constructor only builds the message; Create calls it and, where there are
 * values to report, passes the result through detail::WithData, so code that throws a directly
 * constructed object loses the data entries. Create returns the concrete class by value, which
 * keeps "throw X::Create(...)" catchable as X. The classes derive straight from Engine::Exception
 * with no shared base between, so a handler for several of them must name each or catch
 * Engine::Exception. The four resolution errors share their wording through
 * detail::UnresolvedText.
 */
#pragma once
// The container's typed errors. Each composes its fixed message from its arguments; its static Create builds it and
// fills the data map with the values themselves (types as const Engine::TypeInfo*, keys as ServiceType, names as
// text). Every raise site uses Create.
//
// Header-only; the errors the buses raise themselves are in Quillon/Kernel/BusExceptions.h.

#include <any>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Kernel/BusExceptions.h"
#include "Quillon/ServiceLocator/ServiceType.h"

namespace Kovrin::Quillon::ServiceLocator {

namespace detail {
// The argument list of a creation error: each argument's run-time type name ("null" for an empty one), joined by
// ", "; "(none)" when there are none.
inline std::string ArgumentsText(const std::vector<std::string>& argumentTypes) {
    // Without this case the message would end right after its colon, with nothing to show that the
    // list was empty.
    if (argumentTypes.empty()) return "(none)";
    std::string text;
    for (std::size_t i = 0; i < argumentTypes.size(); ++i) {
        // The separator goes before every entry but the first, so none trails: {"Coins", "null"}
        // gives "Coins, null" and {"Coins"} gives "Coins".
        if (i > 0) text += ", ";
        text += argumentTypes[i];
    }
    return text;
}
}  // namespace detail

// Reports a registration that comes too late, after the context has been initialized. The key
// appears twice: as text in the message and as a ServiceType under "Type", so a handler need not
// parse the message.
class ContextAlreadyInitializedException : public Engine::Exception {
public:
    explicit ContextAlreadyInitializedException(const ServiceType& type)
        : Engine::Exception("Cannot register service '" + type.ToString() + "' after context initialization.") {}
    static ContextAlreadyInitializedException Create(const ServiceType& type) {
        return detail::WithData(ContextAlreadyInitializedException(type), {{"Type", type}});
    }
};

// Reports an event type that could not be resolved for the asking type in the named context.
// Argument order matters: the first two parameters are both TypeInfo pointers, so swapping them
// compiles but blames the wrong type.
class EventResolutionException : public Engine::Exception {
public:
    EventResolutionException(const Engine::TypeInfo* eventType, const Engine::TypeInfo* resolverType,
                             const std::string& contextName)
        : Engine::Exception(detail::UnresolvedText("Event", detail::TypeText(eventType), resolverType, contextName)) {}
    static EventResolutionException Create(const Engine::TypeInfo* eventType, const Engine::TypeInfo* resolverType,
                                           const std::string& contextName) {
        // The TypeInfo pointers go into the data as pointers, not as copies of what they point to,
        // so they must stay valid for as long as a handler may read them.
        return detail::WithData(EventResolutionException(eventType, resolverType, contextName),
                                {{"EventType", eventType}, {"ResolverType", resolverType}, {"ContextName", contextName}});
    }
};

// Takes no arguments and so has nothing to put in the data: Create returns the bare exception, and
// a handler can rely only on its type and fixed message.
class IncompleteContextDefinitionException : public Engine::Exception {
public:
    IncompleteContextDefinitionException()
        : Engine::Exception("Initialization method of the context is not defined.") {}
    static IncompleteContextDefinitionException Create() { return IncompleteContextDefinitionException(); }
};

// The service counterpart of the error above. Here the key is known, so it is put in the message
// and the data, which tells the reader which registration was left without a way to make its
// service.
class IncompleteServiceDefinitionException : public Engine::Exception {
public:
    explicit IncompleteServiceDefinitionException(const ServiceType& type)
        : Engine::Exception("Initialization method of the service '" + type.ToString() + "' is not defined.") {}
    static IncompleteServiceDefinitionException Create(const ServiceType& type) {
        return detail::WithData(IncompleteServiceDefinitionException(type), {{"Type", type}});
    }
};

// Like IncompleteContextDefinitionException, it has a constant message and no data entries.
class SceneContextCreationException : public Engine::Exception {
public:
    SceneContextCreationException() : Engine::Exception("SceneContextCreator can only be used with templates") {}
    static SceneContextCreationException Create() { return SceneContextCreationException(); }
};

// Adoption is a parent context taking over a key that a child exposes through Expose. This error
// is about a key that was already taken over that way, and is kept apart from a clash between
// registrations, which has its own class below.
class ServiceAlreadyAdoptedException : public Engine::Exception {
public:
    explicit ServiceAlreadyAdoptedException(const ServiceType& type)
        : Engine::Exception("Service '" + type.ToString() + "' is already adopted.") {}
    static ServiceAlreadyAdoptedException Create(const ServiceType& type) {
        return detail::WithData(ServiceAlreadyAdoptedException(type), {{"Type", type}});
    }
};

// Reports a second registration of the same key. A key can carry an id besides the type, so the
// message uses the key's own ToString rather than just the type name.
class ServiceAlreadyRegisteredException : public Engine::Exception {
public:
    explicit ServiceAlreadyRegisteredException(const ServiceType& type)
        : Engine::Exception("Service '" + type.ToString() + "' is already registered.") {}
    static ServiceAlreadyRegisteredException Create(const ServiceType& type) {
        return detail::WithData(ServiceAlreadyRegisteredException(type), {{"Type", type}});
    }
};

// One class for four ways in which making a service can fail, told apart by the constructor's
// parameters: key and argument types, the same plus an inner exception, key alone, or key,
// function name and inner exception. Callers should pass typed values: a bare {} as the second of
// three arguments fits both the vector and the string, and the call is ambiguous.
class ServiceCreationFailureException : public Engine::Exception {
public:
    // Component form: a component made by FromNew needs exactly one engine-object argument.
    ServiceCreationFailureException(const ServiceType& type, const std::vector<std::string>& argumentTypes)
        : Engine::Exception("Service '" + type.ToString() +
                            "' (Component) requires a single Object argument. Use FromNew().WithArguments(object). "
                            "Given arguments: " +
                            detail::ArgumentsText(argumentTypes)) {}
    // Constructor form: the constructor for the given arguments failed (its exception is the inner one).
    ServiceCreationFailureException(const ServiceType& type, const std::vector<std::string>& argumentTypes,
                                    std::exception_ptr inner)
        : Engine::Exception("Service '" + type.ToString() + "' can't be created with the given ctor arguments: " +
                                detail::ArgumentsText(argumentTypes),
                            std::move(inner)) {}
    // Null-getter form: FromInstance or FromTemplate completed without a getter.
    explicit ServiceCreationFailureException(const ServiceType& type)
        : Engine::Exception("Service '" + type.ToString() + "' can't be created with null getter.") {}
    // Getter form: the instance or template getter threw (its exception is the inner one).
    ServiceCreationFailureException(const ServiceType& type, const std::string& functionName, std::exception_ptr inner)
        : Engine::Exception("Service '" + type.ToString() + "' can't be created with the given getter: " + functionName,
                            std::move(inner)) {}

    // Component form. With an empty list the message ends in "Given arguments: (none)"; with two
    // entries it shows both, so the reader sees how the call differed from the single argument
    // required.
    static ServiceCreationFailureException Create(const ServiceType& type,
                                                  const std::vector<std::string>& argumentTypes) {
        return detail::WithData(ServiceCreationFailureException(type, argumentTypes), {{"Type", type}});
    }
    static ServiceCreationFailureException Create(const ServiceType& type,
                                                  const std::vector<std::string>& argumentTypes,
                                                  std::exception_ptr inner) {
        // Only inner is moved. The data list beside it reads argumentTypes but never inner, so the
        // order in which the two arguments of WithData are evaluated does not matter.
        return detail::WithData(ServiceCreationFailureException(type, argumentTypes, std::move(inner)),
                                {{"Type", type}, {"ArgumentTypes", argumentTypes}});
    }
    static ServiceCreationFailureException Create(const ServiceType& type) {
        return detail::WithData(ServiceCreationFailureException(type), {{"Type", type}});
    }
    // Getter form. The function name is stored under "FunctionName" as well as in the text, and
    // the getter's own exception travels as the inner one, so the original cause is not lost.
    static ServiceCreationFailureException Create(const ServiceType& type, const std::string& functionName,
                                                  std::exception_ptr inner) {
        return detail::WithData(ServiceCreationFailureException(type, functionName, std::move(inner)),
                                {{"Type", type}, {"FunctionName", functionName}});
    }
};

// Reports a service type that cannot stand in for the type it is registered under. Both parameters
// are ServiceType, so a swapped call compiles and yields a message with the relation reversed: the
// registered type comes first, the service type second.
class ServiceNotAssignableException : public Engine::Exception {
public:
    ServiceNotAssignableException(const ServiceType& registerType, const ServiceType& serviceType)
        : Engine::Exception("Register type '" + registerType.ToString() +
                            "' must be assignable from service type '" + serviceType.ToString() + "'.") {}
    static ServiceNotAssignableException Create(const ServiceType& registerType, const ServiceType& serviceType) {
        return detail::WithData(ServiceNotAssignableException(registerType, serviceType),
                                {{"RegisterType", registerType}, {"ServiceType", serviceType}});
    }
};

// Thrown by ContextProxy::Resolve before it asks the context at all. Passing throwIfNotFound as
// false therefore does not suppress it: that flag covers only the lookup of a key that is exposed.
class ServiceNotExposedException : public Engine::Exception {
public:
    ServiceNotExposedException(const ServiceType& type, const std::string& contextName)
        : Engine::Exception("Service '" + type.ToString() +
                            "' can not be found in any of the exposed types in context '" + contextName + "'.") {}
    static ServiceNotExposedException Create(const ServiceType& type, const std::string& contextName) {
        return detail::WithData(ServiceNotExposedException(type, contextName),
                                {{"Type", type}, {"ContextName", contextName}});
    }
};

// Takes a plain TypeInfo rather than a ServiceType, so no id can appear in the text. It names no
// context either, because the message speaks of all the active ones.
class ServiceNotFoundException : public Engine::Exception {
public:
    explicit ServiceNotFoundException(const Engine::TypeInfo* type)
        : Engine::Exception("Service '" + detail::TypeText(type) + "' can not be found in any of the active contexts.") {}
    static ServiceNotFoundException Create(const Engine::TypeInfo* type) {
        return detail::WithData(ServiceNotFoundException(type), {{"Type", type}});
    }
};

// The template's name comes first and the wanted component type second, both in the message and in
// the parameters. The name is stored as text, so the data does not refer to the template itself.
class ServiceNotFoundInTemplateException : public Engine::Exception {
public:
    ServiceNotFoundInTemplateException(const std::string& templateName, const Engine::TypeInfo* type)
        : Engine::Exception("Template '" + templateName + "' does not contain component '" + detail::TypeText(type) +
                            "'.") {}
    static ServiceNotFoundInTemplateException Create(const std::string& templateName, const Engine::TypeInfo* type) {
        return detail::WithData(ServiceNotFoundInTemplateException(templateName, type),
                                {{"TemplateName", templateName}, {"Type", type}});
    }
};

// Differs from the event, stream and timer versions in that it takes a ServiceType, so the key's
// own text, not just a type name, goes into the message. In the data the key is a ServiceType
// while the asker is a TypeInfo pointer.
class ServiceResolutionException : public Engine::Exception {
public:
    ServiceResolutionException(const ServiceType& serviceType, const Engine::TypeInfo* resolverType,
                               const std::string& contextName)
        : Engine::Exception(detail::UnresolvedText("Service", serviceType.ToString(), resolverType, contextName)) {}
    static ServiceResolutionException Create(const ServiceType& serviceType, const Engine::TypeInfo* resolverType,
                                             const std::string& contextName) {
        return detail::WithData(
            ServiceResolutionException(serviceType, resolverType, contextName),
            {{"ServiceType", serviceType}, {"ResolverType", resolverType}, {"ContextName", contextName}});
    }
};

// Reports a type that the Register method does not accept; the message sends the caller to the
// other registration methods.
class ServiceTypeException : public Engine::Exception {
public:
    explicit ServiceTypeException(const ServiceType& type)
        : Engine::Exception("Service type '" + type.ToString() +
                            "' cannot be registered with Register method, use other suitable methods.") {}
    static ServiceTypeException Create(const ServiceType& type) {
        return detail::WithData(ServiceTypeException(type), {{"Type", type}});
    }
};

// Follows the event version, but the data entry is named "StreamType". A handler shared between
// the resolution errors must look up the name that belongs to the class it caught.
class StreamResolutionException : public Engine::Exception {
public:
    StreamResolutionException(const Engine::TypeInfo* streamType, const Engine::TypeInfo* resolverType,
                              const std::string& contextName)
        : Engine::Exception(detail::UnresolvedText("Stream", detail::TypeText(streamType), resolverType, contextName)) {}
    static StreamResolutionException Create(const Engine::TypeInfo* streamType, const Engine::TypeInfo* resolverType,
                                            const std::string& contextName) {
        return detail::WithData(StreamResolutionException(streamType, resolverType, contextName),
                                {{"StreamType", streamType}, {"ResolverType", resolverType}, {"ContextName", contextName}});
    }
};

// Reports a subcontext of the project context that sits elsewhere than at the root or under the
// project context. It keeps only the subcontext's name, so a handler gets text and not the context
// object.
class SubcontextImpersistenceException : public Engine::Exception {
public:
    explicit SubcontextImpersistenceException(const std::string& subcontextName)
        : Engine::Exception("Subcontext '" + subcontextName +
                            "' of the project context must be placed at root or as a child of project context.") {}
    static SubcontextImpersistenceException Create(const std::string& subcontextName) {
        return detail::WithData(SubcontextImpersistenceException(subcontextName), {{"SubcontextName", subcontextName}});
    }
};

// The timer version of the same pattern, with the type under "TimerType"; "ResolverType" and
// "ContextName" have the same names in all four resolution errors.
class TimerResolutionException : public Engine::Exception {
public:
    TimerResolutionException(const Engine::TypeInfo* timerType, const Engine::TypeInfo* resolverType,
                             const std::string& contextName)
        : Engine::Exception(detail::UnresolvedText("Timer", detail::TypeText(timerType), resolverType, contextName)) {}
    static TimerResolutionException Create(const Engine::TypeInfo* timerType, const Engine::TypeInfo* resolverType,
                                           const std::string& contextName) {
        return detail::WithData(TimerResolutionException(timerType, resolverType, contextName),
                                {{"TimerType", timerType}, {"ResolverType", resolverType}, {"ContextName", contextName}});
    }
};

}  // namespace Kovrin::Quillon::ServiceLocator
