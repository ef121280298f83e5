#pragma once
// The engine's log sink: info, warning, error and exception entries, and debug entries while those are on. By
// default each entry goes to standard error and, once a log file is opened, to that file, both without rich-text
// markup (PlainText); a sink and the mirror get the entry as written. Tests install a capturing sink.
//
// Debug entries are the diagnostics of paths run at every gesture or frame (a drag's start, a drop, a haptic
// request). They are off unless turned on (a development build does); LogDebug takes a function that makes the text,
// called only when they are on, so a release run neither formats nor writes them.
//
//   Debug::LogDebug([&] { return "Drag direction: " + name; });

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

enum class LogType { Info, Warning, Error, Exception, Debug };

struct LogEntry {
    LogType type;
    std::string text;
};

class Debug {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Log(std::string_view text) { Write(LogType::Info, text); }
    static void LogWarning(std::string_view text) { Write(LogType::Warning, text); }
    static void LogError(std::string_view text) { Write(LogType::Error, text); }
    // A debug entry of the text that `make` returns, made and written only while debug entries are on.
    template <class Make>
        requires std::is_invocable_v<Make&>
    static void LogDebug(Make&& make) {
        if (DebugEnabled()) Write(LogType::Debug, make());
    }
    static bool DebugEnabled() { return _debugEnabled.load(std::memory_order_relaxed); }
    // Turns debug entries on or off, for the whole process (any thread).
    static void SetDebugEnabled(bool enabled) { _debugEnabled.store(enabled, std::memory_order_relaxed); }
    // Writes the exception's text form ("Type: message ---> ...").
    static void LogException(const std::exception_ptr& error);
    static void Write(LogType type, std::string_view text);

    // The text without the rich-text tags a line may carry for an on-screen console: <b>, <i>, <color=VALUE>,
    // <size=VALUE> and their closing tags. Any other "<...>" stays as written.
    static std::string PlainText(std::string_view text);

    // Replaces the sink; an empty function restores the default (standard error and the log file).
    static void SetSink(Sink sink);
    // Opens (appending) the log file that the default sink also writes to; an empty path closes it.
    static bool OpenLogFile(const std::string& path);
    // Whether the default sink writes to standard error (off for quiet runs).
    static void SetConsoleEnabled(bool enabled);
    // A second receiver of every entry, whatever the sink (an on-screen log viewer); empty removes it. It may be
    // called from any thread that logs.
    static void SetMirror(Sink mirror);

private:
    friend class LogCapture;
    static std::mutex& Mutex();
    static constinit inline std::atomic<bool> _debugEnabled{false};
};

// Turns debug entries on or off while it lives, then back to what they were. For tests.
class DebugLogScope {
public:
    explicit DebugLogScope(bool enabled) : _previous(Debug::DebugEnabled()) { Debug::SetDebugEnabled(enabled); }
    ~DebugLogScope() { Debug::SetDebugEnabled(_previous); }
    DebugLogScope(const DebugLogScope&) = delete;
    DebugLogScope& operator=(const DebugLogScope&) = delete;

private:
    bool _previous;
};

// Collects every entry while it lives, then restores the previous sink. For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Entries of one type, texts only.
    std::vector<std::string> Texts(LogType type) const;
    std::vector<std::string> AllTexts() const;
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
    Debug::Sink _previous;
};

}  // namespace Engine
