#pragma once
// One guarded call of a caller's callback: an empty callback is skipped; a failure is reported the way every
// listener failure of the SDK is (and raised again in a development build).

#include <exception>
#include <functional>
#include <string_view>
#include <utility>

#include "Tamber/Core/ListenerControlExtensions.h"

namespace Kovrin::Tamber::Tools::Internal {

template <class... A>
void GuardedCall(const std::function<void(A...)>& callback, std::string_view methodName, A... args) {
    if (!callback) return;
    try {
        callback(std::forward<A>(args)...);
    } catch (...) {
        ListenerControlExtensions::OnCatch(std::current_exception(), methodName);
    }
}

}  // namespace Kovrin::Tamber::Tools::Internal
