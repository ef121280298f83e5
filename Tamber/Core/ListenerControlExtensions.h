#pragma once
// Guarded invocation of listener values. Every callback of the value runs once, in order, with the same arguments;
// a callback that fails is reported (an "EXEC" error line "<method> method is broken.", then the innermost failure
// to the engine's exception log and to crash analytics, through the report Tamber/Analytics sets when its library
// loads) and the next one runs. In a development build the failure
// is raised again after its line instead, so the pass stops there and the caller receives it.
//
//   ListenerControlExtensions::SafeInvoke(onPause, true);
//   onText = ListenerControlExtensions::CleanInvoke(onText, text);   // drops the callbacks that failed

#include <exception>
#include <string_view>
#include <type_traits>

#include "Tamber/Core/Listener.h"

namespace Kovrin::Tamber::Tools::Internal {

class ListenerControlExtensions {
public:
    template <class... A>
    static void SafeInvoke(const Listener<A...>& function, const std::type_identity_t<A>&... args) {
        if (!function) return;
        const Listener<A...> snapshot = function;  // keeps the list alive whatever the callbacks do
        for (const auto& callback : snapshot.Callbacks()) {
            try {
                callback(args...);
            } catch (...) {
                OnCatch(std::current_exception(), callback.MethodName());
            }
        }
    }

    // As SafeInvoke, and gives back the value without the callbacks that failed (each failure takes out one, the
    // last, occurrence); none when nothing is left.
    template <class... A>
    [[nodiscard]] static Listener<A...> CleanInvoke(const Listener<A...>& function,
                                                    const std::type_identity_t<A>&... args) {
        if (!function) return {};
        const Listener<A...> snapshot = function;
        Listener<A...> result = function;
        for (const auto& callback : snapshot.Callbacks()) {
            try {
                callback(args...);
            } catch (...) {
                result -= callback;
                OnCatch(std::current_exception(), callback.MethodName());
            }
        }
        return result;
    }

    // The report of one failed callback. Raises the failure again in a development build.
    static void OnCatch(const std::exception_ptr& exception, std::string_view methodName);

    // Where OnCatch hands the innermost failure for crash analytics: set once by the analytics module (the core
    // stands below it and never names it); none in a program without that module.
    using CrashReport = void (*)(const std::exception_ptr& exception) noexcept;
    static void SetCrashReport(CrashReport report);
};

}  // namespace Kovrin::Tamber::Tools::Internal
