#pragma once
// The framework's log facade. Every call goes to the SDK's log through the wrapper "Kovrin.Quillon.Tamber.LogWrapper"
// of module "Quillon.Tamber" when the game links it; without it, the placeholder drops every line.

#include <exception>
#include <string>
#include <string_view>

#include "Quillon/Tamber/LogText.h"

// The text levels, once, in the interface's order; each takes a tag and a message. Exception follows them.
#define QUILLON_LOG_LEVELS(LEVEL) \
    LEVEL(Any)                    \
    LEVEL(AnySilent)              \
    LEVEL(Info)                   \
    LEVEL(InfoSilent)             \
    LEVEL(Warning)                \
    LEVEL(WarningSilent)          \
    LEVEL(Error)                  \
    LEVEL(ErrorSilent)            \
    LEVEL(CriticalError)

namespace Kovrin::Quillon::Tamber {

class ILogWrapper {
public:
    virtual ~ILogWrapper() = default;
#define QUILLON_LOG_WRAPPER_LEVEL(Level) virtual void Level(std::string_view tag, std::string_view message) = 0;
    QUILLON_LOG_LEVELS(QUILLON_LOG_WRAPPER_LEVEL)
#undef QUILLON_LOG_WRAPPER_LEVEL
    virtual void Exception(std::string_view tag, const std::exception_ptr& exception) = 0;
};

// Used when no log wrapper is linked: every operation does nothing.
class LogPlaceholder : public ILogWrapper {
public:
#define QUILLON_LOG_PLACEHOLDER_LEVEL(Level) \
    void Level(std::string_view, std::string_view) override {}
    QUILLON_LOG_LEVELS(QUILLON_LOG_PLACEHOLDER_LEVEL)
#undef QUILLON_LOG_PLACEHOLDER_LEVEL
    void Exception(std::string_view, const std::exception_ptr&) override {}
};

// Each message becomes text (ToLogText) before it reaches the wrapper.
class Log {
public:
#define QUILLON_LOG_FACADE_LEVEL(Level)                              \
    template <class T>                                               \
    static void Level(std::string_view tag, const T& message) {      \
        Wrapper().Level(tag, ToLogText(message));                    \
    }
    QUILLON_LOG_LEVELS(QUILLON_LOG_FACADE_LEVEL)
#undef QUILLON_LOG_FACADE_LEVEL
    static void Exception(std::string_view tag, const std::exception_ptr& exception) {
        Wrapper().Exception(tag, exception);
    }

private:
    // The wrapper or placeholder, found on first use and kept for the process.
    static ILogWrapper& Wrapper();
};

}  // namespace Kovrin::Quillon::Tamber
