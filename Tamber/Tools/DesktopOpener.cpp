/*
 * Launches the desktop opener as a child process and leaves a detached thread to wait for it, so
 * the caller returns at once and no zombie remains.
 */
#include "Tamber/Tools/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace Kovrin::Tamber::Tools {

bool StartDesktopOpener(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace Kovrin::Tamber::Tools
