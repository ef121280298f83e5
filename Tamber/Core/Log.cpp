#include "Tamber/Core/Log.h"

#include <cstdio>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/AdminMode.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/RoutineManager.h"

namespace Kovrin::Tamber::Core {

namespace Internal {

namespace {
const Engine::TypeRegistrar<BaseLog> baseLogType{"Kovrin.Tamber.Core.Internal.BaseLog", "Tamber"};
const Engine::TypeRegistrar<LogPlaceholder, BaseLog> logPlaceholderType{"Kovrin.Tamber.Core.Internal.LogPlaceholder",
                                                                        "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry logService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::Log, Engine::TypeOf<BaseLog>(),
    Engine::TypeOf<LogPlaceholder>()};
}  // namespace

std::string BaseLog::Format(LogTag tag, const LogMessage& message) const {
    std::string text = DOMAIN_NAME;
    text += tag.Text();
    text += SEPARATOR;
    text += message.Text();
    return text;
}

void BaseLog::InfoLog(LogTag tag, const LogMessage& message) {
    Engine::Debug::Log(MessageWithTime(Format(tag, message)));
}

void BaseLog::WarningLog(LogTag tag, const LogMessage& message) {
    Engine::Debug::LogWarning(MessageWithTime(Format(tag, message)));
}

void BaseLog::ErrorLog(LogTag tag, const LogMessage& message) {
    Engine::Debug::LogError(MessageWithTime(Format(tag, message)));
}

void BaseLog::Exception(LogTag tag, const std::exception_ptr& exception) {
    if (!Admits(LogLevel::Error)) return;
    ErrorLog(tag, "Exception occurred:");
    if (exception) Engine::Debug::LogException(exception);
}

void BaseLog::CriticalError(LogTag tag, const LogMessage& message) {
    // Without a running engine there is no routine host: the line is written once.
    if (!Engine::Player::Current()) {
        ErrorLog(tag, message);
        return;
    }
    RoutineManager::Invoke(CriticalErrorRoutine(std::string(tag.Text()), message.Text()));
}

Engine::Routine BaseLog::CriticalErrorRoutine(std::string tag, std::string message) {
    // The repetition makes the line hard to miss in a device log; it stops after a minute so that a single call
    // cannot grow the log without end.
    for (int written = 1;; ++written) {
        ErrorLog(tag, message);
        if (written >= CriticalErrorRepeatLimit) co_return;
        co_await Engine::WaitForSecondsRealtime(0.1);
    }
}

LogPlaceholder::LogPlaceholder() { Level.store(LogLevel::Suppress, std::memory_order_relaxed); }

LogLevel LogPlaceholder::StartingLevel() {
    if (!DevelopmentFlag::IsDebug && !AdminMode::IsActive()) return LogLevel::Suppress;
    return AdminMode::VerboseModeActive() ? LogLevel::Verbose : LogLevel::Info;
}

std::string LogPlaceholder::MessageWithTime(const std::string& message) {
    const Engine::DateTime now = Engine::Time::LocalNow();
    char time[32];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d.%03d", now.Hour(), now.Minute(), now.Second(),
                  now.Millisecond());
    std::string line;
    line.reserve(message.size() + 13);
    line += message;
    line += '\n';
    line += time;
    return line;
}

}  // namespace Internal

Internal::BaseLog& Log::Instance() {
    // Never destroyed, so that lines written during the process's teardown (by worker threads, by destructors of
    // other static objects) still find their logger.
    union Kept {
        explicit Kept(std::shared_ptr<Internal::BaseLog> logger) : instance(std::move(logger)) {}
        ~Kept() {}
        std::shared_ptr<Internal::BaseLog> instance;
    };
    static Kept kept(Internal::ReflectionHelper::GetServiceInstance<Internal::BaseLog>());
    // The starting level follows the admin mode, which reads stored state that may itself log: it is chosen once the
    // logger exists, so such a line finds the logger (at its constructed level) instead of re-entering its creation.
    static std::atomic<int> startingLevel{0};  // 0 not chosen, 1 being chosen, 2 chosen
    if (startingLevel.load(std::memory_order_acquire) != 2) {
        int expected = 0;
        if (startingLevel.compare_exchange_strong(expected, 1)) {
            kept.instance->Level.store(Internal::LogPlaceholder::StartingLevel(), std::memory_order_relaxed);
            startingLevel.store(2, std::memory_order_release);
        }
    }
    return *kept.instance;
}

}  // namespace Kovrin::Tamber::Core
