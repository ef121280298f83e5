#pragma once
// A lazy reference: a [Resolve] field of type Lazy<TService> is filled with an unresolved reference, which resolves
// its service from the injecting context up the chain on its first read and keeps that first answer (a "none" too).
// A read that throws leaves it unresolved. Only the injector makes one; an empty Lazy (never injected) throws.

#include <optional>
#include <string>
#include <utility>

#include "Engine/Core/TypeRegistry.h"
#include "Quillon/ServiceLocator/Fwd.h"

namespace Kovrin::Quillon::ServiceLocator {

template <class... T>
class Lazy;

// The untyped base of lazy references.
template <>
class Lazy<> {
public:
    Context* CallerContext() const { return callerContext; }

protected:
    Lazy() = default;
    Lazy(Context* context, const Engine::TypeInfo* resolver, std::optional<std::string> serviceId)
        : callerContext(context), resolverType(resolver), id(std::move(serviceId)) {}

    Context* callerContext = nullptr;
    const Engine::TypeInfo* resolverType = nullptr;
    std::optional<std::string> id;
};

template <class TService>
class Lazy<TService> : public Lazy<> {
public:
    Lazy() = default;

    TService* Value() { return GetValue(true); }
    // Defined in Context.h.
    TService* GetValue(bool throwIfNotFound = true);
    operator TService*() { return Value(); }
    TService* operator->() { return Value(); }
    bool IsResolved() const { return _isResolved; }

private:
    friend class Injector;
    Lazy(Context* context, const Engine::TypeInfo* resolver, std::optional<std::string> serviceId)
        : Lazy<>(context, resolver, std::move(serviceId)) {}

    TService* _value = nullptr;
    bool _isResolved = false;
};

}  // namespace Kovrin::Quillon::ServiceLocator
