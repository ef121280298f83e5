#pragma once
// The framework's log facade. Every call goes to the SDK's log through the wrapper "Kovrin.Quillon.Tamber.LogWrapper"
// of module "Quillon.Tamber" when the game links it; without it, the placeholder writes the lines to the engine log.

#include <exception>
#include <string>
#include <string_view>

#include "Quillon/Tamber/LogText.h"

namespace Kovrin::Quillon::Tamber {

class ILogWrapper {
public:
    virtual ~ILogWrapper() = default;
    virtual void Any(std::string_view tag, std::string_view message) = 0;
    virtual void AnySilent(std::string_view tag, std::string_view message) = 0;
    virtual void Info(std::string_view tag, std::string_view message) = 0;
    virtual void InfoSilent(std::string_view tag, std::string_view message) = 0;
    virtual void Warning(std::string_view tag, std::string_view message) = 0;
    virtual void WarningSilent(std::string_view tag, std::string_view message) = 0;
    virtual void Error(std::string_view tag, std::string_view message) = 0;
    virtual void ErrorSilent(std::string_view tag, std::string_view message) = 0;
    virtual void CriticalError(std::string_view tag, std::string_view message) = 0;
    virtual void Exception(std::string_view tag, const std::exception_ptr& exception) = 0;
};

// Used when no log wrapper is linked: writes "tag: message" to the engine log at the matching severity.
class LogPlaceholder : public ILogWrapper {
public:
    void Any(std::string_view tag, std::string_view message) override;
    void AnySilent(std::string_view tag, std::string_view message) override;
    void Info(std::string_view tag, std::string_view message) override;
    void InfoSilent(std::string_view tag, std::string_view message) override;
    void Warning(std::string_view tag, std::string_view message) override;
    void WarningSilent(std::string_view tag, std::string_view message) override;
    void Error(std::string_view tag, std::string_view message) override;
    void ErrorSilent(std::string_view tag, std::string_view message) override;
    void CriticalError(std::string_view tag, std::string_view message) override;
    void Exception(std::string_view tag, const std::exception_ptr& exception) override;
};

class Log {
public:
    template <class T>
    static void Any(std::string_view tag, const T& message) { Wrapper().Any(tag, ToLogText(message)); }
    template <class T>
    static void AnySilent(std::string_view tag, const T& message) { Wrapper().AnySilent(tag, ToLogText(message)); }
    template <class T>
    static void Info(std::string_view tag, const T& message) { Wrapper().Info(tag, ToLogText(message)); }
    template <class T>
    static void InfoSilent(std::string_view tag, const T& message) { Wrapper().InfoSilent(tag, ToLogText(message)); }
    template <class T>
    static void Warning(std::string_view tag, const T& message) { Wrapper().Warning(tag, ToLogText(message)); }
    template <class T>
    static void WarningSilent(std::string_view tag, const T& message) {
        Wrapper().WarningSilent(tag, ToLogText(message));
    }
    template <class T>
    static void Error(std::string_view tag, const T& message) { Wrapper().Error(tag, ToLogText(message)); }
    template <class T>
    static void ErrorSilent(std::string_view tag, const T& message) { Wrapper().ErrorSilent(tag, ToLogText(message)); }
    template <class T>
    static void CriticalError(std::string_view tag, const T& message) {
        Wrapper().CriticalError(tag, ToLogText(message));
    }
    static void Exception(std::string_view tag, const std::exception_ptr& exception) {
        Wrapper().Exception(tag, exception);
    }

private:
    // The wrapper or placeholder, found on first use and kept for the process.
    static ILogWrapper& Wrapper();
};

}  // namespace Kovrin::Quillon::Tamber
