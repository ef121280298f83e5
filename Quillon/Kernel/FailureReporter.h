#pragma once
// Where the kernel's guarded calls send what they report: the log line of a failure and the innermost exception, for
// the crash reports. The kernel knows only this interface; the framework's facades over the SDK (Quillon/Tamber) set
// the reporter when they are linked, so the kernel never includes them. With no reporter set, nothing is reported:
// the same as the facades' placeholders, which drop every line.
//
// Header-only, like the rest of the kernel. Set once at start-up (before main), then read from the main thread.

#include <exception>
#include <string_view>

namespace Kovrin::Quillon {

class IFailureReporter {
public:
    virtual ~IFailureReporter() = default;
    // An error line with its tag.
    virtual void Error(std::string_view tag, std::string_view message) = 0;
    // A non-fatal exception for the crash reports.
    virtual void LogException(const std::exception_ptr& exception) = 0;
};

class FailureReporter {
public:
    FailureReporter() = delete;

    // The reporter in use, or null.
    [[nodiscard]] static IFailureReporter* Current() noexcept { return Slot(); }
    // Sets the reporter (null: none); the object must outlive every guarded call.
    static void Set(IFailureReporter* reporter) noexcept { Slot() = reporter; }

    static void Error(std::string_view tag, std::string_view message) {
        if (IFailureReporter* reporter = Slot()) reporter->Error(tag, message);
    }
    static void LogException(const std::exception_ptr& exception) {
        if (IFailureReporter* reporter = Slot()) reporter->LogException(exception);
    }

private:
    static IFailureReporter*& Slot() noexcept {
        static IFailureReporter* reporter = nullptr;
        return reporter;
    }
};

}  // namespace Kovrin::Quillon
