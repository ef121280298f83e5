#include "Quillon/Tamber/Log.h"

#include "Engine/Core/Debug.h"
#include "Quillon/Tamber/FacadeDiscovery.h"

namespace Kovrin::Quillon::Tamber {

namespace {
const Engine::TypeRegistrar<ILogWrapper> regInterface{"Kovrin.Quillon.Tamber.ILogWrapper", "Quillon",
                                                      Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<LogPlaceholder, ILogWrapper> regPlaceholder{"Kovrin.Quillon.Tamber.LogPlaceholder",
                                                                        "Quillon"};

void Write(Engine::LogType type, std::string_view tag, std::string_view message) {
    std::string line(tag);
    line += ": ";
    line += message;
    Engine::Debug::Write(type, line);
}
}  // namespace

void LogPlaceholder::Any(std::string_view tag, std::string_view message) { Write(Engine::LogType::Info, tag, message); }
void LogPlaceholder::AnySilent(std::string_view tag, std::string_view message) {
    Write(Engine::LogType::Info, tag, message);
}
void LogPlaceholder::Info(std::string_view tag, std::string_view message) { Write(Engine::LogType::Info, tag, message); }
void LogPlaceholder::InfoSilent(std::string_view tag, std::string_view message) {
    Write(Engine::LogType::Info, tag, message);
}
void LogPlaceholder::Warning(std::string_view tag, std::string_view message) {
    Write(Engine::LogType::Warning, tag, message);
}
void LogPlaceholder::WarningSilent(std::string_view tag, std::string_view message) {
    Write(Engine::LogType::Warning, tag, message);
}
void LogPlaceholder::Error(std::string_view tag, std::string_view message) {
    Write(Engine::LogType::Error, tag, message);
}
void LogPlaceholder::ErrorSilent(std::string_view tag, std::string_view message) {
    Write(Engine::LogType::Error, tag, message);
}
void LogPlaceholder::CriticalError(std::string_view tag, std::string_view message) {
    Write(Engine::LogType::Error, tag, message);
}
void LogPlaceholder::Exception(std::string_view tag, const std::exception_ptr& exception) {
    Write(Engine::LogType::Error, tag, "Exception occurred:");
    if (exception) Engine::Debug::LogException(exception);
}

ILogWrapper& Log::Wrapper() {
    static const auto slot = detail::Discover<ILogWrapper, LogPlaceholder>(
        std::string("Kovrin.Quillon.Tamber.LogWrapper") + detail::WrapperAssemblySuffix);
    return detail::Use(slot);
}

}  // namespace Kovrin::Quillon::Tamber
