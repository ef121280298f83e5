/*
 * Routes log entries to their receivers. Write copies the installed sink and mirror under one
 * process-wide mutex; with no sink set it prints the text, stripped of markup, to standard error
 * and the log file, and then calls the copied receivers after unlocking. The setters change the
 * same shared state under the same mutex. LogCapture swaps itself in as the sink and puts the
 * earlier one back when it ends, so nested captures must end in reverse order of creation.
 */
#include "Engine/Core/Debug.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

#include "Engine/Core/Exceptions.h"

namespace Engine {

namespace {
struct SinkState {
    Debug::Sink sink;
    Debug::Sink mirror;
    std::unique_ptr<std::ofstream> file;
    bool console = true;
};
SinkState& State() {
    static SinkState* state = new SinkState();  // usable during static teardown
    return *state;
}
const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning:
            return "warning: ";
        case LogType::Error:
            return "error: ";
        case LogType::Exception:
            return "exception: ";
        case LogType::Debug:
            return "debug: ";
        default:
            return "";
    }
}
}  // namespace

// Allocated once and not deleted, so a static destructor that logs can still lock it. It is not
// recursive: code holding it must not call Write or a setter.
std::mutex& Debug::Mutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

// A null pointer gives an empty text, so the default sink then prints just the prefix.
void Debug::LogException(const std::exception_ptr& error) { Write(LogType::Exception, ExceptionText(error)); }

std::string Debug::PlainText(std::string_view text) {
    static constexpr std::string_view Plain[] = {"b", "/b", "i", "/i", "/color", "/size"};
    static constexpr std::string_view Valued[] = {"color=", "size="};
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find_first_of("<>", open + 1);
        // A '<' met before any '>' means the earlier one opened no tag. In "a < <b>x</b>" the scan
        // keeps "a < ", restarts at the second '<', drops both tags and returns "a < x".
        if (close == std::string_view::npos || text[close] != '>') {
            out.append(text.substr(at, close == std::string_view::npos ? text.size() - at : close - at));
            at = close == std::string_view::npos ? text.size() : close;
            continue;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        bool markup = false;
        for (std::string_view plain : Plain) markup = markup || tag == plain;
        for (std::string_view valued : Valued) {
            // The value must not be empty: "<color=red>" is removed, while "<color=>" stays as
            // text.
            markup = markup || (tag.size() > valued.size() && tag.substr(0, valued.size()) == valued);
        }
        out.append(text.substr(at, open - at));
        if (!markup) out.append(text.substr(open, close + 1 - open));
        at = close + 1;
    }
    out.append(text.substr(std::min(at, text.size())));
    return out;
}

void Debug::Write(LogType type, std::string_view text) {
    Sink sink;
    Sink mirror;
    {
        std::lock_guard lock(Mutex());
        sink = State().sink;
        mirror = State().mirror;
        // The default output runs under the lock, so lines from two threads do not mix and
        // OpenLogFile cannot close the stream in the middle of a write.
        if (!sink) {
            SinkState& s = State();
            const std::string plain = PlainText(text);
            if (s.console) std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(plain.size()), plain.data());
            if (s.file && *s.file) {
                *s.file << Prefix(type) << plain << '\n';
                s.file->flush();
            }
        }
    }
    // Called with the mutex released, so a receiver may itself log or replace the sink without
    // deadlock.
    if (sink) sink(LogEntry{type, std::string(text)});
    if (mirror) mirror(LogEntry{type, std::string(text)});
}

void Debug::SetSink(Sink sink) {
    std::lock_guard lock(Mutex());
    State().sink = std::move(sink);
}

bool Debug::OpenLogFile(const std::string& path) {
    std::lock_guard lock(Mutex());
    // The old file is closed before the new one is tried, so a failed open returns false and
    // leaves no log file.
    State().file.reset();
    if (path.empty()) return true;
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) return false;
    State().file = std::move(file);
    return true;
}

void Debug::SetMirror(Sink mirror) {
    std::lock_guard lock(Mutex());
    State().mirror = std::move(mirror);
}

void Debug::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(Mutex());
    State().console = enabled;
}

LogCapture::LogCapture() {
    {
        // This lock has to end before SetSink, which takes the same mutex.
        std::lock_guard lock(Debug::Mutex());
        _previous = State().sink;
    }
    Debug::SetSink([this](const LogEntry& entry) {
        std::lock_guard lock(_mutex);
        _entries.push_back(entry);
    });
}

LogCapture::~LogCapture() { Debug::SetSink(_previous); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    // The copy is made while the lock is held, so the caller can walk it while other threads go on
    // logging.
    return _entries;
}

std::vector<std::string> LogCapture::Texts(LogType type) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const auto& e : _entries) {
        if (e.type == type) out.push_back(e.text);
    }
    return out;
}

std::vector<std::string> LogCapture::AllTexts() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const auto& e : _entries) out.push_back(e.text);
    return out;
}

// Case-sensitive; an empty fragment matches as soon as one entry exists.
bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    for (const auto& e : _entries) {
        if (e.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace Engine
