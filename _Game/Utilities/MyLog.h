#pragma once
// The game's log front. Log marks the game's lines for a rich-text console by wrapping the message in "<color=aqua>"
// and "</color>" (the log file and standard error leave the markup out) and writes it at info level; LogWarning and
// LogError write the message unchanged. Nothing is filtered here: the engine's log settings decide what is recorded.
// Main thread only (one shared text buffer). LogDebug marks its line like Log and writes it as a debug entry; the
// text is made only while the engine's debug entries are on.
//
//   MyLog::Log("Popup Opened: " + name);
//   MyLog::LogDebug([&] { return "Drag direction: " + name; });

#include <string_view>
#include <type_traits>

#include "Engine/Core/Debug.h"

namespace Lexaline::Utilities {

class MyLog {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    template <class Make>
        requires std::is_invocable_v<Make&>
    static void LogDebug(Make&& make) {
        if (Engine::Debug::DebugEnabled()) WriteDebug(make());
    }

private:
    static void WriteDebug(std::string_view message);
};

}  // namespace Lexaline::Utilities
