#pragma once
// How each facade finds its forwarding wrapper: one look-up by module-qualified type name, made once before the
// facade's first use. No type under the name: the facade's placeholder. A type that does not implement the wrapper
// interface: the invalid-cast error is kept and raised again by every use.

#include <exception>
#include <memory>
#include <string>

#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Quillon::Tamber::detail {

// The module every wrapper lives in, and the suffix of its qualified names.
inline constexpr const char* WrapperAssemblySuffix =
    ", Quillon.Tamber, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

template <class I>
struct WrapperSlot {
    std::shared_ptr<I> wrapper;
    std::exception_ptr error;
};

template <class I, class Placeholder>
WrapperSlot<I> Discover(const std::string& qualifiedName) {
    WrapperSlot<I> slot;
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().FindByName(qualifiedName);
    if (!type) {
        slot.wrapper = std::make_shared<Placeholder>();
        return slot;
    }
    try {
        slot.wrapper = type->CreateAs<I>();
    } catch (...) {
        slot.error = std::current_exception();
    }
    return slot;
}

template <class I>
I& Use(const WrapperSlot<I>& slot) {
    if (slot.error) std::rethrow_exception(slot.error);
    return *slot.wrapper;
}

// The wrapper of the facade over interface I: the type named `wrapperFullName` in the wrappers' module, looked up on
// the first call only and kept for the process.
template <class I, class Placeholder>
I& WrapperOf(const char* wrapperFullName) {
    static const WrapperSlot<I> slot = Discover<I, Placeholder>(std::string(wrapperFullName) + WrapperAssemblySuffix);
    return Use(slot);
}

}  // namespace Kovrin::Quillon::Tamber::detail
