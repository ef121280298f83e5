#include "Quillon/Tamber/Log.h"

#include "Quillon/Tamber/FacadeDiscovery.h"

namespace Kovrin::Quillon::Tamber {

namespace {
const Engine::TypeRegistrar<ILogWrapper> regInterface{"Kovrin.Quillon.Tamber.ILogWrapper", "Quillon",
                                                      Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<LogPlaceholder, ILogWrapper> regPlaceholder{"Kovrin.Quillon.Tamber.LogPlaceholder",
                                                                        "Quillon"};
}  // namespace

// Without the SDK nothing is logged.
void LogPlaceholder::Any(std::string_view, std::string_view) {}
void LogPlaceholder::AnySilent(std::string_view, std::string_view) {}
void LogPlaceholder::Info(std::string_view, std::string_view) {}
void LogPlaceholder::InfoSilent(std::string_view, std::string_view) {}
void LogPlaceholder::Warning(std::string_view, std::string_view) {}
void LogPlaceholder::WarningSilent(std::string_view, std::string_view) {}
void LogPlaceholder::Error(std::string_view, std::string_view) {}
void LogPlaceholder::ErrorSilent(std::string_view, std::string_view) {}
void LogPlaceholder::CriticalError(std::string_view, std::string_view) {}
void LogPlaceholder::Exception(std::string_view, const std::exception_ptr&) {}

ILogWrapper& Log::Wrapper() {
    static const auto slot = detail::Discover<ILogWrapper, LogPlaceholder>(
        std::string("Kovrin.Quillon.Tamber.LogWrapper") + detail::WrapperAssemblySuffix);
    return detail::Use(slot);
}

}  // namespace Kovrin::Quillon::Tamber
