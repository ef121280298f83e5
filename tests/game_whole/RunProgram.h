#pragma once
// Runs a shell command for the tests of the session program and hands back its exit status and everything it printed
// (standard output and error together).

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace WholeSession {

struct ProgramRun {
    bool exitedZero = false;
    std::string output;
};

inline ProgramRun RunProgram(const std::string& command) {
    ProgramRun run;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitedZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace WholeSession
