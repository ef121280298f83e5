/*
 * Turns a failed callback into an error line, then either raises the failure again or passes its
 * innermost cause to the engine log and the registered report.
 */
#include "Tamber/Core/ListenerControlExtensions.h"

#include <atomic>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"

namespace Kovrin::Tamber::Tools::Internal {

namespace {
// A function-local static is built on first use, so a report set during another file's static
// initialisation still finds it.
std::atomic<ListenerControlExtensions::CrashReport>& Report() {
    static std::atomic<ListenerControlExtensions::CrashReport> report{nullptr};
    return report;
}
}  // namespace

void ListenerControlExtensions::SetCrashReport(CrashReport report) { Report().store(report); }

void ListenerControlExtensions::OnCatch(const std::exception_ptr& exception, std::string_view methodName) {
    Core::Log::Error(Core::Internal::Tag::EXECUTION, std::string(methodName) + " method is broken.");
    if (!exception) return;
    if (Core::DevelopmentFlag::IsDebug) std::rethrow_exception(exception);
    const std::exception_ptr innermost = Engine::InnermostException(exception);
    Engine::Debug::LogException(innermost);
    // Loaded once, so the pointer tested is the pointer called even if another thread replaces it
    // meanwhile.
    if (const CrashReport report = Report().load()) report(innermost);
}

}  // namespace Kovrin::Tamber::Tools::Internal
