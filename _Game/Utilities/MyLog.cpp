#include "_Game/Utilities/MyLog.h"

#include <string>

#include "Engine/Core/Debug.h"

namespace Lexaline::Utilities {

namespace {
// Reused by every Log call, so that a line costs no new allocation once the buffer has grown.
std::string& SharedBuffer() {
    static std::string buffer;
    return buffer;
}
}  // namespace

namespace {
const std::string& Marked(std::string_view message) {
    std::string& sb = SharedBuffer();
    sb.clear();
    sb.append("<color=aqua>").append(message).append("</color>");
    return sb;
}
}  // namespace

void MyLog::Log(std::string_view message) { Engine::Debug::Log(Marked(message)); }

void MyLog::WriteDebug(std::string_view message) { Engine::Debug::Write(Engine::LogType::Debug, Marked(message)); }

void MyLog::LogWarning(std::string_view message) { Engine::Debug::LogWarning(message); }

void MyLog::LogError(std::string_view message) { Engine::Debug::LogError(message); }

}  // namespace Lexaline::Utilities
