#pragma once
// Running the lexaline executable as a separate process from the program tests: its command line, its exit code and
// what it printed. The executables started here ask no time server, no geolocation service and no remote
// configuration unless a test says otherwise: no address but loopback is contacted.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace AppTesting {

inline const bool offlinePeers = [] {
    ::setenv("LEXALINE_NTP_SERVERS", "", 1);
    ::setenv("LEXALINE_GEOLOCATION_URL", "", 1);
    ::unsetenv("LEXALINE_REMOTE_CONFIG_URL");
    // No test's game listens for links in the user's own runtime folder: a test that wants links names its own.
    ::unsetenv("XDG_RUNTIME_DIR");
    return true;
}();

struct Result {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

inline std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

// Runs a shell command line, its standard error joined to its output.
inline Result RunCommand(const std::string& commandLine) {
    const std::string command = commandLine + " 2>&1";
    Result result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Runs `prefix` (environment settings or a wrapper) then the executable with `args`.
inline Result RunLexaline(const std::string& args, const std::string& prefix = "") {
    return RunCommand(prefix + " " + Quote(LEXALINE_EXE) + " " + args);
}

inline bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace AppTesting
