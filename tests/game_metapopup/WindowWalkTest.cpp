// The walk through the explore screen and the place popup in a real SDL window under a virtual display: the walk
// program presses through SDL's event queue, ends with the selected place current, and keeps one picture per step.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/TestDriver.h"

namespace {

TEST(MetaPopupWindowWalk, ExploreStorySwipeAndSelectInAWindow) {
    ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0) << "xvfb-run is not installed (scripts/setup)";
    Engine::Testing::TempDir dir;
    const char* keep = std::getenv("LEXALINE_METAPOPUP_PICTURES");
    const std::string pictures = keep && *keep ? std::string(keep) : (dir.Path() / "pictures").string();
    // The display libraries keep allocations of their own to the end of the process.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 timeout 240 xvfb-run -a -s '-screen 0 600x1240x24' '") +
                                METAPOPUP_WALK_PROGRAM + "' --data-dir '" + (dir.Path() / "data").string() +
                                "' --pictures '" + pictures + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("walk complete"), std::string::npos) << output;
    EXPECT_NE(output.find("picture meta-walk-6-home-themed.png"), std::string::npos) << output;
    EXPECT_EQ(output.find("PROBLEM"), std::string::npos) << output;
}

}  // namespace
