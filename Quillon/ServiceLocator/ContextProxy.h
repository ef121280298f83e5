#pragma once
// A view of a context limited to the keys it exposes: what the context factory hands out for a context it spawned.

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "Quillon/ServiceLocator/Context.h"

namespace Kovrin::Quillon::ServiceLocator {

class ContextProxy {
public:
    using ExposedTypes = std::unordered_set<ServiceType, ServiceTypeHash>;

    ContextProxy(Context& context, ExposedTypes exposedTypes, const Engine::TypeInfo* resolverType)
        : _context(&context), _exposedTypes(std::move(exposedTypes)), _resolverType(resolverType) {}

    template <class T>
    T* Resolve(bool throwIfNotFound = true) {
        return Resolve<T>(std::nullopt, throwIfNotFound);
    }
    // Throws ServiceNotExposedException for a key the context does not expose.
    template <class T>
    T* Resolve(std::optional<std::string> id, bool throwIfNotFound = true) {
        ServiceType key = ServiceType::Of<T>(std::move(id));
        if (!_exposedTypes.count(key)) throw ServiceNotExposedException::Create(key, _context->ObjectName());
        return static_cast<T*>(_context->Resolve(key, _resolverType, throwIfNotFound));
    }

    Context& GetContext() const { return *_context; }

private:
    Context* _context;
    ExposedTypes _exposedTypes;
    const Engine::TypeInfo* _resolverType;
};

}  // namespace Kovrin::Quillon::ServiceLocator
