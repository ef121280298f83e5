#pragma once
// The container errors that the buses raise themselves (a type registered twice on a bus, a stream ending in a wrong
// state, a timer started twice). Same family and namespace as the other container errors; header-only, so that the
// buses need not link the container.

#include <any>
#include <string>
#include <utility>

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Quillon::ServiceLocator {

namespace detail {
// A type as message text: its full name, or empty when there is none.
inline std::string TypeText(const Engine::TypeInfo* type) { return type ? type->FullName() : std::string(); }
}  // namespace detail

class BusAlreadyRegisteredException : public Engine::Exception {
public:
    explicit BusAlreadyRegisteredException(const Engine::TypeInfo* type)
        : Engine::Exception("Bus '" + detail::TypeText(type) + "' is already registered.") {}
    static BusAlreadyRegisteredException Create(const Engine::TypeInfo* type) {
        BusAlreadyRegisteredException e(type);
        e.Data["Type"] = type;
        return e;
    }
};

class StreamStateException : public Engine::Exception {
public:
    // `stateName` is the state's enumerator name; `state` the state value itself, kept in the data map.
    StreamStateException(const Engine::TypeInfo* type, const std::string& stateName)
        : Engine::Exception("Stream '" + detail::TypeText(type) + "' is in an invalid state '" + stateName + "'.") {}
    static StreamStateException Create(const Engine::TypeInfo* type, const std::string& stateName, std::any state) {
        StreamStateException e(type, stateName);
        e.Data["Type"] = type;
        e.Data["State"] = std::move(state);
        return e;
    }
};

class TimerAlreadyStartedException : public Engine::Exception {
public:
    explicit TimerAlreadyStartedException(const Engine::TypeInfo* type)
        : Engine::Exception("Timer '" + detail::TypeText(type) + "' is already started.") {}
    static TimerAlreadyStartedException Create(const Engine::TypeInfo* type) {
        TimerAlreadyStartedException e(type);
        e.Data["Type"] = type;
        return e;
    }
};

}  // namespace Kovrin::Quillon::ServiceLocator
