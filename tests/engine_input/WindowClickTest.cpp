// The real window under a virtual display: xdotool moves the mouse over the button drawn in the window and clicks;
// the program reports the click. Without a display server this fails, saying why.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

struct Result {
    int exitCode = -1;
    std::string output;
};

Result RunShell(const std::string& command) {
    Result result;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(WindowClickTest, AMouseClickInTheRealWindowPressesTheButton) {
    for (const char* tool : {"xvfb-run", "Xvfb", "xdotool"}) {
        ASSERT_TRUE(OnPath(tool)) << tool << " is not installed (scripts/setup installs it): the window test cannot run";
    }
    // Inside the virtual display: start the program, wait for its window, click the middle of it (the button), and
    // hand back the program's exit code. The display libraries keep allocations of their own to the end of the
    // process, so leak checking is left to the headless tests.
    const std::string inner = std::string("ASAN_OPTIONS=detect_leaks=0 ") + INPUT_WINDOW_CLICK +
                              " & P=$!; "
                              "W=$(timeout 10 xdotool search --sync --onlyvisible --name input-window-click | head -n 1); "
                              "if [ -z \"$W\" ]; then echo \"the window did not appear\"; kill $P; wait $P; exit 4; fi; "
                              "sleep 0.5; "
                              "xdotool mousemove --window \"$W\" 150 150; sleep 0.2; xdotool click 1; "
                              "wait $P";
    const Result r = RunShell("timeout 40 xvfb-run -a -s '-screen 0 640x480x24' sh -c '" + inner + "'");
    ASSERT_EQ(r.output.find("xvfb-run: error"), std::string::npos) << "no display server could start:\n" << r.output;
    ASSERT_NE(r.output.find("ready"), std::string::npos) << "the window did not run:\n" << r.output;
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("clicked"), std::string::npos) << r.output;
}

}  // namespace
