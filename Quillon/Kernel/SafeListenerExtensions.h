#pragma once
// Guarded calls into code the framework does not own (bus followers, per-frame refresh, view and button callbacks,
// factory and pool hooks ...). Each listener of a list is called on its own; a failure is reported with tag "CTX"
// as "<class full name>/<method> is broken." (or "<method> static method is broken." for a function without a target)
// and the next listener runs. In a development or editor build the failure is thrown on after the report, so a pass
// stops at its first failure.
//
// Failures are reported through the FailureReporter that the framework's facades set (FailureReporter.h), so the
// kernel includes nothing of them. Header-only on purpose: the facades' placeholders call it too, and it must not add
// a link edge between them.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Core/Callback.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Kernel/FailureReporter.h"

namespace Kovrin::Quillon {

// A listener list: listeners in the order they were added.
template <class... A>
using ListenerList = std::vector<Engine::Callback<void(A...)>>;

class SafeListenerExtensions {
public:
    // True when a failure is thrown on after its report: in the editor and in development builds.
    static bool RethrowsFailures() {
        const Engine::BuildInfo& build = Engine::BuildInfo::Current();
        return build.isEditor || build.isDevelopmentBuild;
    }

    // The report line for a failure of `methodName` on an object of class `targetType` (none: a static function).
    static std::string BrokenMessage(const Engine::TypeInfo* targetType, std::string_view methodName) {
        std::string text;
        if (targetType) {
            text = targetType->FullName();
            text += '/';
            text += methodName;
            text += " is broken.";
        } else {
            text = std::string(methodName);
            text += " static method is broken.";
        }
        return text;
    }

    // Reports a failure of `methodName` on an object of class `targetType` (null for a static function). Rethrows
    // `error` in development builds; otherwise logs its innermost exception and reports that for the crash reports.
    static void OnCatch(const std::exception_ptr& error, const Engine::TypeInfo* targetType,
                        std::string_view methodName) {
        FailureReporter::Error("CTX", BrokenMessage(targetType, methodName));
        if (!error) return;
        if (RethrowsFailures()) std::rethrow_exception(error);
        std::exception_ptr innermost = Engine::InnermostException(error);
        Engine::Debug::LogException(innermost);
        FailureReporter::LogException(innermost);
    }

    // Reports a failure of the callback's function, named after its target and method.
    template <class Sig>
    static void OnCatch(const std::exception_ptr& error, const Engine::Callback<Sig>& method) {
        OnCatch(error, method.IsStatic() ? nullptr : method.TargetType(), method.MethodName());
    }

    // Calls every listener of a copy of the list, in order, each on its own, with the arguments.
    template <class... A, class... Args>
    static void SafeInvoke(const ListenerList<A...>& listeners, const Args&... args) {
        if (listeners.empty()) return;
        InvokeEach(ListenerList<A...>(listeners), [](const Engine::Callback<void(A...)>&) {}, args...);
    }

    // As SafeInvoke over a list; returns the list without the listeners that failed. In a development build the
    // first failure leaves it (the caller's list is unchanged).
    template <class... A, class... Args>
    static ListenerList<A...> CleanInvoke(const ListenerList<A...>& listeners, const Args&... args) {
        ListenerList<A...> kept;
        kept.reserve(listeners.size());
        InvokeEach(ListenerList<A...>(listeners),
                   [&kept](const Engine::Callback<void(A...)>& listener) { kept.push_back(listener); }, args...);
        return kept;
    }

    // One guarded call of a single function; its result, or the empty value of the result type after a failure.
    template <class R, class... A, class... Args>
    static R SafeInvoke(const Engine::Callback<R(A...)>& function, Args&&... args) {
        if (function) {
            try {
                return function(std::forward<Args>(args)...);
            } catch (...) {
                OnCatch(std::current_exception(), function);
            }
        }
        if constexpr (!std::is_void_v<R>) return R{};
    }

private:
    // The pass over a copy taken before the first call: each listener on its own; `succeeded` is told of every
    // listener that returned normally.
    template <class... A, class Succeeded, class... Args>
    static void InvokeEach(const ListenerList<A...>& pass, Succeeded&& succeeded, const Args&... args) {
        for (const auto& listener : pass) {
            if (!listener) continue;
            try {
                listener(args...);
            } catch (...) {
                OnCatch(std::current_exception(), listener);
                continue;
            }
            succeeded(listener);
        }
    }
};

}  // namespace Kovrin::Quillon
