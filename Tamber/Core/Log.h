#pragma once
// The SDK's one logging front. Every line carries an area tag and goes to the engine's log as
//
//   TAMBER/<tag>: <message>
//   HH:mm:ss.fff            (the device's local time)
//
// Lines are filtered by one process-wide level. A filtered call costs one comparison: the message keeps its own type
// and is turned into text only by the writer, after the level test. Callers with costly messages test CompareLevel
// first.
//
//   Log::Info(Tag::DATA, "session started");
//   if (Log::CompareLevel(LogLevel::Verbose)) Log::Verbose(Tag::DATA, BuildDump());

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>

#include "Tamber/Core/LogText.h"

namespace Engine {
class Routine;
}

namespace Kovrin::Tamber::Core {

enum class LogLevel : int {
    Suppress = 0,  // nothing but Any lines and the critical-error repeater
    Error = 1,
    Warning = 2,
    Info = 3,
    Verbose = 4,
};

namespace Internal {

// The platform logger. The operations ending in Silent are override points for a platform; by default each writes
// exactly what its plain form writes.
class BaseLog {
public:
    static constexpr const char* DOMAIN_NAME = "TAMBER/";
    static constexpr const char* SEPARATOR = ": ";
    // How many lines one CriticalError call writes at most (one every 0.1 s of real time, a minute in all).
    static constexpr int CriticalErrorRepeatLimit = 600;

    BaseLog() = default;
    virtual ~BaseLog() = default;
    BaseLog(const BaseLog&) = delete;
    BaseLog& operator=(const BaseLog&) = delete;

    // The current level: set by the implementation's constructor, afterwards only through Log::SetLogRate.
    // Read from any thread.
    std::atomic<LogLevel> Level{LogLevel::Suppress};

    // The finished entry of a formatted text.
    virtual std::string MessageWithTime(const std::string& message) = 0;
    virtual void AnySilent(LogTag tag, const LogMessage& message) { Any(tag, message); }
    virtual void VerboseSilent(LogTag tag, const LogMessage& message) { Verbose(tag, message); }
    virtual void InfoSilent(LogTag tag, const LogMessage& message) { Info(tag, message); }
    virtual void WarningSilent(LogTag tag, const LogMessage& message) { Warning(tag, message); }
    virtual void ErrorSilent(LogTag tag, const LogMessage& message) { Error(tag, message); }
    // Writes the error line at once and then every 0.1 s of real time, whatever the level, on the SDK's routine
    // host (once only when no engine runs). Main thread only.
    virtual void CriticalError(LogTag tag, const LogMessage& message);
    // At level Error or above: the error line "Exception occurred:", then the exception itself to the engine's
    // exception log.
    virtual void Exception(LogTag tag, const std::exception_ptr& exception);

    // Writers: format and write, no level test.
    void InfoLog(LogTag tag, const LogMessage& message);
    void WarningLog(LogTag tag, const LogMessage& message);
    void ErrorLog(LogTag tag, const LogMessage& message);

    // Filters.
    void Any(LogTag tag, const LogMessage& message) { InfoLog(tag, message); }
    void Verbose(LogTag tag, const LogMessage& message) {
        if (Admits(LogLevel::Verbose)) InfoLog(tag, message);
    }
    void Info(LogTag tag, const LogMessage& message) {
        if (Admits(LogLevel::Info)) InfoLog(tag, message);
    }
    void Warning(LogTag tag, const LogMessage& message) {
        if (Admits(LogLevel::Warning)) WarningLog(tag, message);
    }
    void Error(LogTag tag, const LogMessage& message) {
        if (Admits(LogLevel::Error)) ErrorLog(tag, message);
    }

    bool Admits(LogLevel level) const { return Level.load(std::memory_order_relaxed) >= level; }

    // The repeater behind CriticalError: writes `text` (tag and message already joined) through ErrorLog, then
    // waits 0.1 s of real time, up to CriticalErrorRepeatLimit lines.
    Engine::Routine CriticalErrorRoutine(std::string tag, std::string message);

private:
    std::string Format(LogTag tag, const LogMessage& message) const;
};

// The logger of every platform: the local time under the text. It is made at Suppress; Log::Instance then gives it
// the starting level once (the admin mode reads stored state, which may log, so it is not asked while the logger is
// being made).
class LogPlaceholder : public BaseLog {
public:
    LogPlaceholder();
    std::string MessageWithTime(const std::string& message) override;

    // Info in a development build or in admin mode (Verbose when the admin verbose mode is on), else Suppress.
    static LogLevel StartingLevel();
};

}  // namespace Internal

// The SDK's static logging front.
class Log {
public:
    // The logger, made through the platform service locator on first use and kept for the life of the process.
    static Internal::BaseLog& Instance();
    static LogLevel Level() { return Instance().Level.load(std::memory_order_relaxed); }
    static bool CompareLevel(LogLevel logLevel) { return Instance().Admits(logLevel); }
    static void SetLogRate(LogLevel logLevel) { Instance().Level.store(logLevel, std::memory_order_relaxed); }

    template <class T>
    static void Any(LogTag tag, const T& message) {
        Instance().Any(tag, LogMessage(message));
    }
    template <class T>
    static void AnySilent(LogTag tag, const T& message) {
        Instance().AnySilent(tag, LogMessage(message));
    }
    template <class T>
    static void Verbose(LogTag tag, const T& message) {
        Instance().Verbose(tag, LogMessage(message));
    }
    template <class T>
    static void VerboseSilent(LogTag tag, const T& message) {
        Instance().VerboseSilent(tag, LogMessage(message));
    }
    template <class T>
    static void Info(LogTag tag, const T& message) {
        Instance().Info(tag, LogMessage(message));
    }
    template <class T>
    static void InfoSilent(LogTag tag, const T& message) {
        Instance().InfoSilent(tag, LogMessage(message));
    }
    template <class T>
    static void Warning(LogTag tag, const T& message) {
        Instance().Warning(tag, LogMessage(message));
    }
    template <class T>
    static void WarningSilent(LogTag tag, const T& message) {
        Instance().WarningSilent(tag, LogMessage(message));
    }
    template <class T>
    static void Error(LogTag tag, const T& message) {
        Instance().Error(tag, LogMessage(message));
    }
    template <class T>
    static void ErrorSilent(LogTag tag, const T& message) {
        Instance().ErrorSilent(tag, LogMessage(message));
    }
    template <class T>
    static void CriticalError(LogTag tag, const T& message) {
        Instance().CriticalError(tag, LogMessage(message));
    }
    static void Exception(LogTag tag, const std::exception_ptr& exception) { Instance().Exception(tag, exception); }
    // An exception object (of its own static type).
    template <class E>
        requires std::is_base_of_v<std::exception, E>
    static void Exception(LogTag tag, const E& exception) {
        Instance().Exception(tag, std::make_exception_ptr(exception));
    }
};

}  // namespace Kovrin::Tamber::Core
