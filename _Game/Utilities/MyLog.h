#pragma once
// The game's log front. Log marks the game's lines for a rich-text console by wrapping the message in "<color=aqua>"
// and "</color>" (the log file and standard error leave the markup out) and writes it at info level; LogWarning and LogError write the message unchanged. Nothing is filtered
// here: the engine's log settings decide what is recorded. Main thread only (one shared text buffer).
//
//   MyLog::Log("Popup Opened: " + name);

#include <string_view>

namespace Lexaline::Utilities {

class MyLog {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
};

}  // namespace Lexaline::Utilities
