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
    if (argumentTypes.empty()) return "(none)";
    std::string text;
    for (std::size_t i = 0; i < argumentTypes.size(); ++i) {
        if (i > 0) text += ", ";
        text += argumentTypes[i];
    }
    return text;
}
}  // namespace detail

class ContextAlreadyInitializedException : public Engine::Exception {
public:
    explicit ContextAlreadyInitializedException(const ServiceType& type)
        : Engine::Exception("Cannot register service '" + type.ToString() + "' after context initialization.") {}
    static ContextAlreadyInitializedException Create(const ServiceType& type) {
        ContextAlreadyInitializedException e(type);
        e.Data["Type"] = type;
        return e;
    }
};

class EventResolutionException : public Engine::Exception {
public:
    EventResolutionException(const Engine::TypeInfo* eventType, const Engine::TypeInfo* resolverType,
                             const std::string& contextName)
        : Engine::Exception("Event '" + detail::TypeText(eventType) + "' can not be resolved by service '" +
                            detail::TypeText(resolverType) + "' located in context '" + contextName + "'.") {}
    static EventResolutionException Create(const Engine::TypeInfo* eventType, const Engine::TypeInfo* resolverType,
                                           const std::string& contextName) {
        EventResolutionException e(eventType, resolverType, contextName);
        e.Data["EventType"] = eventType;
        e.Data["ResolverType"] = resolverType;
        e.Data["ContextName"] = contextName;
        return e;
    }
};

class IncompleteContextDefinitionException : public Engine::Exception {
public:
    IncompleteContextDefinitionException()
        : Engine::Exception("Initialization method of the context is not defined.") {}
    static IncompleteContextDefinitionException Create() { return IncompleteContextDefinitionException(); }
};

class IncompleteServiceDefinitionException : public Engine::Exception {
public:
    explicit IncompleteServiceDefinitionException(const ServiceType& type)
        : Engine::Exception("Initialization method of the service '" + type.ToString() + "' is not defined.") {}
    static IncompleteServiceDefinitionException Create(const ServiceType& type) {
        IncompleteServiceDefinitionException e(type);
        e.Data["Type"] = type;
        return e;
    }
};

class SceneContextCreationException : public Engine::Exception {
public:
    SceneContextCreationException() : Engine::Exception("SceneContextCreator can only be used with templates") {}
    static SceneContextCreationException Create() { return SceneContextCreationException(); }
};

class ServiceAlreadyAdoptedException : public Engine::Exception {
public:
    explicit ServiceAlreadyAdoptedException(const ServiceType& type)
        : Engine::Exception("Service '" + type.ToString() + "' is already adopted.") {}
    static ServiceAlreadyAdoptedException Create(const ServiceType& type) {
        ServiceAlreadyAdoptedException e(type);
        e.Data["Type"] = type;
        return e;
    }
};

class ServiceAlreadyRegisteredException : public Engine::Exception {
public:
    explicit ServiceAlreadyRegisteredException(const ServiceType& type)
        : Engine::Exception("Service '" + type.ToString() + "' is already registered.") {}
    static ServiceAlreadyRegisteredException Create(const ServiceType& type) {
        ServiceAlreadyRegisteredException e(type);
        e.Data["Type"] = type;
        return e;
    }
};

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

    static ServiceCreationFailureException Create(const ServiceType& type,
                                                  const std::vector<std::string>& argumentTypes) {
        ServiceCreationFailureException e(type, argumentTypes);
        e.Data["Type"] = type;
        return e;
    }
    static ServiceCreationFailureException Create(const ServiceType& type,
                                                  const std::vector<std::string>& argumentTypes,
                                                  std::exception_ptr inner) {
        ServiceCreationFailureException e(type, argumentTypes, std::move(inner));
        e.Data["Type"] = type;
        e.Data["ArgumentTypes"] = argumentTypes;
        return e;
    }
    static ServiceCreationFailureException Create(const ServiceType& type) {
        ServiceCreationFailureException e(type);
        e.Data["Type"] = type;
        return e;
    }
    static ServiceCreationFailureException Create(const ServiceType& type, const std::string& functionName,
                                                  std::exception_ptr inner) {
        ServiceCreationFailureException e(type, functionName, std::move(inner));
        e.Data["Type"] = type;
        e.Data["FunctionName"] = functionName;
        return e;
    }
};

class ServiceNotAssignableException : public Engine::Exception {
public:
    ServiceNotAssignableException(const ServiceType& registerType, const ServiceType& serviceType)
        : Engine::Exception("Register type '" + registerType.ToString() +
                            "' must be assignable from service type '" + serviceType.ToString() + "'.") {}
    static ServiceNotAssignableException Create(const ServiceType& registerType, const ServiceType& serviceType) {
        ServiceNotAssignableException e(registerType, serviceType);
        e.Data["RegisterType"] = registerType;
        e.Data["ServiceType"] = serviceType;
        return e;
    }
};

class ServiceNotExposedException : public Engine::Exception {
public:
    ServiceNotExposedException(const ServiceType& type, const std::string& contextName)
        : Engine::Exception("Service '" + type.ToString() +
                            "' can not be found in any of the exposed types in context '" + contextName + "'.") {}
    static ServiceNotExposedException Create(const ServiceType& type, const std::string& contextName) {
        ServiceNotExposedException e(type, contextName);
        e.Data["Type"] = type;
        e.Data["ContextName"] = contextName;
        return e;
    }
};

class ServiceNotFoundException : public Engine::Exception {
public:
    explicit ServiceNotFoundException(const Engine::TypeInfo* type)
        : Engine::Exception("Service '" + detail::TypeText(type) + "' can not be found in any of the active contexts.") {}
    static ServiceNotFoundException Create(const Engine::TypeInfo* type) {
        ServiceNotFoundException e(type);
        e.Data["Type"] = type;
        return e;
    }
};

class ServiceNotFoundInTemplateException : public Engine::Exception {
public:
    ServiceNotFoundInTemplateException(const std::string& templateName, const Engine::TypeInfo* type)
        : Engine::Exception("Template '" + templateName + "' does not contain component '" + detail::TypeText(type) +
                            "'.") {}
    static ServiceNotFoundInTemplateException Create(const std::string& templateName, const Engine::TypeInfo* type) {
        ServiceNotFoundInTemplateException e(templateName, type);
        e.Data["TemplateName"] = templateName;
        e.Data["Type"] = type;
        return e;
    }
};

class ServiceResolutionException : public Engine::Exception {
public:
    ServiceResolutionException(const ServiceType& serviceType, const Engine::TypeInfo* resolverType,
                               const std::string& contextName)
        : Engine::Exception("Service '" + serviceType.ToString() + "' can not be resolved by service '" +
                            detail::TypeText(resolverType) + "' located in context '" + contextName + "'.") {}
    static ServiceResolutionException Create(const ServiceType& serviceType, const Engine::TypeInfo* resolverType,
                                             const std::string& contextName) {
        ServiceResolutionException e(serviceType, resolverType, contextName);
        e.Data["ServiceType"] = serviceType;
        e.Data["ResolverType"] = resolverType;
        e.Data["ContextName"] = contextName;
        return e;
    }
};

class ServiceTypeException : public Engine::Exception {
public:
    explicit ServiceTypeException(const ServiceType& type)
        : Engine::Exception("Service type '" + type.ToString() +
                            "' cannot be registered with Register method, use other suitable methods.") {}
    static ServiceTypeException Create(const ServiceType& type) {
        ServiceTypeException e(type);
        e.Data["Type"] = type;
        return e;
    }
};

class StreamResolutionException : public Engine::Exception {
public:
    StreamResolutionException(const Engine::TypeInfo* streamType, const Engine::TypeInfo* resolverType,
                              const std::string& contextName)
        : Engine::Exception("Stream '" + detail::TypeText(streamType) + "' can not be resolved by service '" +
                            detail::TypeText(resolverType) + "' located in context '" + contextName + "'.") {}
    static StreamResolutionException Create(const Engine::TypeInfo* streamType, const Engine::TypeInfo* resolverType,
                                            const std::string& contextName) {
        StreamResolutionException e(streamType, resolverType, contextName);
        e.Data["StreamType"] = streamType;
        e.Data["ResolverType"] = resolverType;
        e.Data["ContextName"] = contextName;
        return e;
    }
};

class SubcontextImpersistenceException : public Engine::Exception {
public:
    explicit SubcontextImpersistenceException(const std::string& subcontextName)
        : Engine::Exception("Subcontext '" + subcontextName +
                            "' of the project context must be placed at root or as a child of project context.") {}
    static SubcontextImpersistenceException Create(const std::string& subcontextName) {
        SubcontextImpersistenceException e(subcontextName);
        e.Data["SubcontextName"] = subcontextName;
        return e;
    }
};

class TimerResolutionException : public Engine::Exception {
public:
    TimerResolutionException(const Engine::TypeInfo* timerType, const Engine::TypeInfo* resolverType,
                             const std::string& contextName)
        : Engine::Exception("Timer '" + detail::TypeText(timerType) + "' can not be resolved by service '" +
                            detail::TypeText(resolverType) + "' located in context '" + contextName + "'.") {}
    static TimerResolutionException Create(const Engine::TypeInfo* timerType, const Engine::TypeInfo* resolverType,
                                           const std::string& contextName) {
        TimerResolutionException e(timerType, resolverType, contextName);
        e.Data["TimerType"] = timerType;
        e.Data["ResolverType"] = resolverType;
        e.Data["ContextName"] = contextName;
        return e;
    }
};

}  // namespace Kovrin::Quillon::ServiceLocator
