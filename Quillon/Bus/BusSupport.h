#pragma once
// The guarded call of a follower, as every framework call into code it does not own.

#include <exception>
#include <string>

#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Bus/Follower.h"

namespace Kovrin::Quillon::ServiceLocator::detail {

// Reports a follower's failure like every guarded framework call ("CTX" error naming the class and method; in
// development builds the failure is thrown on).
void ReportFollowerFailure(std::exception_ptr error, const Engine::TypeInfo* targetType, const char* method);

[[noreturn]] void ThrowBusAlreadyRegistered(const Engine::TypeInfo& type);

// Calls one follower with the payload under guard: a failure is reported and, outside development builds, the
// caller goes on. Returns false when the follower failed (and the failure was not thrown on).
// Nothing but the call stands on the path without failure (the delivery loop runs it for every follower).
template <class TBase>
[[gnu::always_inline]] inline bool InvokeGuarded(const Follower<TBase>& follower, TBase& payload) {
    try {
        follower.Invoke(payload);
        return true;
    } catch (...) {
        ReportFollowerFailure(std::current_exception(), follower.TargetType(), follower.MethodName());
    }
    return false;
}

}  // namespace Kovrin::Quillon::ServiceLocator::detail
