#pragma once
// A log wrapper for test programs of the framework that read its log lines without the SDK: it writes
// "tag: message" to the engine log sink, where Engine::LogCapture sees it. Include this header in a source file
// of a test program (more is harmless); the facade finds the wrapper by its name.

#include <exception>
#include <string>
#include <string_view>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Tamber/Log.h"

namespace Kovrin::Quillon::Tamber {

class LogWrapper final : public ILogWrapper {
public:
    void Any(std::string_view tag, std::string_view message) override { Write(Engine::LogType::Info, tag, message); }
    void AnySilent(std::string_view tag, std::string_view message) override { Any(tag, message); }
    void Info(std::string_view tag, std::string_view message) override { Any(tag, message); }
    void InfoSilent(std::string_view tag, std::string_view message) override { Any(tag, message); }
    void Warning(std::string_view tag, std::string_view message) override {
        Write(Engine::LogType::Warning, tag, message);
    }
    void WarningSilent(std::string_view tag, std::string_view message) override { Warning(tag, message); }
    void Error(std::string_view tag, std::string_view message) override { Write(Engine::LogType::Error, tag, message); }
    void ErrorSilent(std::string_view tag, std::string_view message) override { Error(tag, message); }
    void CriticalError(std::string_view tag, std::string_view message) override { Error(tag, message); }
    void Exception(std::string_view tag, const std::exception_ptr& exception) override {
        Write(Engine::LogType::Error, tag, "Exception occurred:");
        if (exception) Engine::Debug::LogException(exception);
    }

private:
    static void Write(Engine::LogType type, std::string_view tag, std::string_view message) {
        std::string line(tag);
        line += ": ";
        line += message;
        Engine::Debug::Write(type, line);
    }
};

inline const Engine::TypeRegistrar<LogWrapper, ILogWrapper> testLogWrapperRegistration{
    "Kovrin.Quillon.Tamber.LogWrapper", "Quillon.Tamber"};

}  // namespace Kovrin::Quillon::Tamber
