#pragma once
// The container errors that the buses raise themselves (a type registered twice on a bus, a stream ending in a wrong
// state, a timer started twice). Same family and namespace as the other container errors; header-only, so that the
// buses need not link the container.

#include <any>
#include <initializer_list>
#include <string>
#include <utility>

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Quillon::ServiceLocator {

namespace detail {
// A type as message text: its full name, or empty when there is none.
inline std::string TypeText(const Engine::TypeInfo* type) { return type ? type->FullName() : std::string(); }

// What every Create returns: the exception with its named data entries added.
template <class E>
E WithData(E exception, std::initializer_list<std::pair<const char*, std::any>> entries) {
    for (const auto& [key, value] : entries) exception.Data[key] = value;
    return exception;
}

// "<Kind> '<subject>' can not be resolved by service '<resolver>' located in context '<context>'."
inline std::string UnresolvedText(const char* kind, const std::string& subject, const Engine::TypeInfo* resolverType,
                                  const std::string& contextName) {
    return std::string(kind) + " '" + subject + "' can not be resolved by service '" + TypeText(resolverType) +
           "' located in context '" + contextName + "'.";
}
}  // namespace detail

class BusAlreadyRegisteredException : public Engine::Exception {
public:
    explicit BusAlreadyRegisteredException(const Engine::TypeInfo* type)
        : Engine::Exception("Bus '" + detail::TypeText(type) + "' is already registered.") {}
    static BusAlreadyRegisteredException Create(const Engine::TypeInfo* type) {
        return detail::WithData(BusAlreadyRegisteredException(type), {{"Type", type}});
    }
};

class StreamStateException : public Engine::Exception {
public:
    // `stateName` is the state's enumerator name; `state` the state value itself, kept in the data map.
    StreamStateException(const Engine::TypeInfo* type, const std::string& stateName)
        : Engine::Exception("Stream '" + detail::TypeText(type) + "' is in an invalid state '" + stateName + "'.") {}
    static StreamStateException Create(const Engine::TypeInfo* type, const std::string& stateName, std::any state) {
        return detail::WithData(StreamStateException(type, stateName), {{"Type", type}, {"State", std::move(state)}});
    }
};

class TimerAlreadyStartedException : public Engine::Exception {
public:
    explicit TimerAlreadyStartedException(const Engine::TypeInfo* type)
        : Engine::Exception("Timer '" + detail::TypeText(type) + "' is already started.") {}
    static TimerAlreadyStartedException Create(const Engine::TypeInfo* type) {
        return detail::WithData(TimerAlreadyStartedException(type), {{"Type", type}});
    }
};

}  // namespace Kovrin::Quillon::ServiceLocator
